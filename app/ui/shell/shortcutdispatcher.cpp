/*
 * Turns a key press into a shell action: handleKeyPress looks it up among the offered bindings,
 * then emits a signal for another part of the shell or starts a guarded navigation on the router.
 * Navigation can go on after handleKeyPress has returned, so true means that the press was taken,
 * not that the location changed.
 */
#include "app/ui/shell/shortcutdispatcher.h"

#include "app/router/router.h"
#include "app/ui/shell/shellnavigation.h"
#include "app/ui/shell/shortcuts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

ShortcutDispatcher::ShortcutDispatcher(QObject *parent) : QObject(parent)
{
}

void ShortcutDispatcher::setRouter(Router *router)
{
    m_router = router;
}

Router *ShortcutDispatcher::router() const
{
    return m_router;
}

QString ShortcutDispatcher::selectedCookbookId() const
{
    return m_selectedCookbookId;
}

void ShortcutDispatcher::setSelectedCookbookId(const QString &cookbookId)
{
    if (cookbookId != m_selectedCookbookId) {
        m_selectedCookbookId = cookbookId;
        Q_EMIT selectedCookbookIdChanged();
    }
}

bool ShortcutDispatcher::handleKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    // A binding to a screen not built yet does nothing, and the press goes on as if it had none.
    const QList<ShortcutBinding> bindings = offeredShortcutBindings();
    // The first match in table order wins.
    const auto binding
        = std::find_if(bindings.cbegin(), bindings.cend(), [&](const ShortcutBinding &candidate) { return isPrimaryShortcut(candidate.key, key, modifiers); });
    if (binding == bindings.cend()) {
        return false;
    }
    switch (binding->command) {
    case ShortcutCommand::OpenCommandPalette:
        Q_EMIT commandPaletteRequested();
        break;
    case ShortcutCommand::ToggleShortcutsCheatSheet:
        Q_EMIT shortcutsCheatSheetToggleRequested();
        break;
    case ShortcutCommand::NewRecipe:
        Q_EMIT newRecipeRequested(m_selectedCookbookId.isEmpty() ? u"starter"_s : m_selectedCookbookId);
        break;
    case ShortcutCommand::Search:
        // Search calls the router directly and needs the check; the two navigation commands below
        // pass the pointer on, null or not.
        if (m_router) {
            m_router->guardedGo(searchLocation.toString());
        }
        break;
    case ShortcutCommand::ToggleSidebar:
        Q_EMIT sidebarToggleRequested();
        break;
    case ShortcutCommand::GoToDestination:
        // The destination is set here, because isBindingOffered refuses a GoToDestination binding
        // without one.
        goToDestination(*binding->destination);
        break;
    case ShortcutCommand::Back:
        goBack();
        break;
    }
    return true;
}

QCoro::Task<> ShortcutDispatcher::goToDestination(ShellDestination destination)
{
    const QPointer<ShortcutDispatcher> self(this);
    // The tab changes only together with the location, so a user who stays in the editor keeps both.
    QCoro::Task<bool> going = bw::goToDestination(m_router, destination, [self, destination] {
        // The dispatcher may be gone by the time the guard has answered, hence self. A destination
        // without a tab index leaves the current tab as it is.
        if (const std::optional<int> tab = mobileTabIndex(destination); self && tab) {
            Q_EMIT self->mobileTabSelected(*tab);
        }
    });
    // Nothing after this may touch members without checking self again.
    co_await going;
}

QCoro::Task<> ShortcutDispatcher::goBack()
{
    co_await guardedPop(m_router);
}

} // namespace bw

#include "moc_shortcutdispatcher.cpp"
