/*
 * Binds the shortcut dispatcher to the application's router and converts QML's plain integers into
 * Qt's key modifiers.
 */
#include "app/ui/shell/appshortcuts.h"

#include "app/router/approuter.h"

namespace bw {

AppShortcuts::AppShortcuts(QObject *parent) : ShortcutDispatcher(parent)
{
}

AppRouter *AppShortcuts::appRouter() const
{
    return m_appRouter;
}

void AppShortcuts::setAppRouter(AppRouter *router)
{
    if (router == m_appRouter) {
        return;
    }
    m_appRouter = router;
    // The base navigates with the inner router, which is replaced before routerChanged() tells QML
    // about it.
    setRouter(router ? &router->router() : nullptr);
    Q_EMIT routerChanged();
}

bool AppShortcuts::handleKey(int key, int modifiers)
{
    return handleKeyPress(key, Qt::KeyboardModifiers::fromInt(modifiers));
}

} // namespace bw

#include "moc_appshortcuts.cpp"
