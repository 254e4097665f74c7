#include "app/root/rootobjects.h"

#include "app/utils/diagnostics.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

RootObjects *theInstance = nullptr;

} // namespace

RootObjects::RootObjects(AppRouter &router, LinkNavigation &links, Appearance &appearance) : m_router(router), m_links(links), m_appearance(appearance)
{
    Q_ASSERT_X(!theInstance, "RootObjects", "there is one composition root per process");
    theInstance = this;
    // The objects belong to the composition root: no engine may collect them when it lets go of them.
    for (QObject *object :
        { static_cast<QObject *>(this), static_cast<QObject *>(&router), static_cast<QObject *>(&links), static_cast<QObject *>(&appearance) }) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    }
}

RootObjects::~RootObjects()
{
    theInstance = nullptr;
}

RootObjects *RootObjects::create(QQmlEngine *, QJSEngine *)
{
    if (!theInstance) {
        diag(u"Init", u"App was used before the composition root was made"_s);
    }
    return theInstance;
}

AppRouter *RootObjects::router() const
{
    return &m_router;
}

LinkNavigation *RootObjects::links() const
{
    return &m_links;
}

Appearance *RootObjects::appearance() const
{
    return &m_appearance;
}

} // namespace bw
