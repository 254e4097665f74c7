#pragma once

#include "app/ui/shell/shortcutdispatcher.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace bw {

class AppRouter;

// The application-wide keyboard bindings as QML sees them. The page area passes the key presses that
// nothing inside it handled: Keys.onPressed: event => event.accepted = shortcuts.handleKey(event.key,
// event.modifiers). Overlays keep their keys away by holding the focus outside the page area. The base is
// named with its namespace so that Qt 6.4's type registrar finds it (see L10n).
class AppShortcuts : public bw::ShortcutDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    // The router the bindings navigate with.
    Q_PROPERTY(bw::AppRouter *router READ appRouter WRITE setAppRouter NOTIFY routerChanged FINAL)

public:
    explicit AppShortcuts(QObject *parent = nullptr);

    [[nodiscard]] AppRouter *appRouter() const;
    void setAppRouter(AppRouter *router);

    // True when the key with these modifiers triggered a binding.
    Q_INVOKABLE bool handleKey(int key, int modifiers);

Q_SIGNALS:
    void routerChanged();

private:
    QPointer<AppRouter> m_appRouter;
};

} // namespace bw
