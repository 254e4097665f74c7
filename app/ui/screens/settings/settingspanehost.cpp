/*
 * Routes a settings page's wish to close to whatever shows the page. A host marks a page by
 * writing itself into the page's attached object; that object's close() then goes to the host,
 * which emits closeRequested, or, with no host, pops the router.
 */
#include "app/ui/screens/settings/settingspanehost.h"

#include "app/router/approuter.h"

#include <QtQml/qqml.h>

namespace bw {

SettingsPaneHost::SettingsPaneHost(QObject *parent) : QObject(parent)
{
}

SettingsPaneHost::~SettingsPaneHost() = default;

AppRouter *SettingsPaneHost::router() const
{
    return m_router;
}

void SettingsPaneHost::setRouter(AppRouter *router)
{
    if (m_router == router) {
        return;
    }
    m_router = router;
    Q_EMIT routerChanged();
}

void SettingsPaneHost::adopt(QObject *page)
{
    // The true creates the attached object when the page has not used it yet; otherwise such a
    // page would stay unmarked.
    if (auto *attached = qobject_cast<SettingsPanePage *>(qmlAttachedPropertiesObject<SettingsPaneHost>(page, true))) {
        attached->setHost(this);
    }
}

bool SettingsPaneHost::close()
{
    // A page's unsaved changes refuse the pane's close as they refuse the router's back, and the page
    // is told so it can ask about them.
    if (m_router && m_router->refuseBack()) {
        return false;
    }
    Q_EMIT closeRequested();
    return true;
}

SettingsPanePage *SettingsPaneHost::qmlAttachedProperties(QObject *object)
{
    return new SettingsPanePage(object);
}

SettingsPanePage::SettingsPanePage(QObject *parent) : QObject(parent)
{
}

SettingsPanePage::~SettingsPanePage() = default;

SettingsPaneHost *SettingsPanePage::host() const
{
    return m_host;
}

void SettingsPanePage::setHost(SettingsPaneHost *host)
{
    if (m_host == host) {
        return;
    }
    m_host = host;
    Q_EMIT hostChanged();
}

bool SettingsPanePage::inPane() const
{
    return m_host != nullptr;
}

bool SettingsPanePage::canClose(AppRouter *router) const
{
    return inPane() || (router && router->canPop());
}

void SettingsPanePage::close(AppRouter *router)
{
    // The router passed in is not consulted here: the host asks its own.
    if (m_host) {
        m_host->close();
        return;
    }
    // canPop goes first, so a page is not asked to refuse a step that could not happen anyway.
    if (router && router->canPop() && !router->refuseBack()) {
        router->pop();
    }
}

} // namespace bw
