#pragma once

#include "app/ui/shell/shelldestination.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace bw {

class Router;

// Carries out the application-wide keyboard bindings of shortcuts.h. Navigation goes through the
// router and asks the unsaved-editor guard first; what belongs to other parts of the shell (the
// command palette, the shortcut sheet, the sidebar and the new-recipe dialog) is asked for by signal.
class ShortcutDispatcher : public QObject
{
    Q_OBJECT
    // The cookbook that Ctrl+N opens a new recipe for; empty when none is selected.
    Q_PROPERTY(QString selectedCookbookId READ selectedCookbookId WRITE setSelectedCookbookId NOTIFY selectedCookbookIdChanged FINAL)

public:
    explicit ShortcutDispatcher(QObject *parent = nullptr);

    // Without a router the navigation bindings do nothing.
    void setRouter(Router *router);
    [[nodiscard]] Router *router() const;

    [[nodiscard]] QString selectedCookbookId() const;
    void setSelectedCookbookId(const QString &cookbookId);

    // Carries out the binding that the key press triggers; false when it triggers none (a binding to a
    // screen not built yet triggers nothing), so the press can go on to whoever handles it next. Navigation finishes on its own once the guard has answered.
    bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers);

    // Once the unsaved-editor guard agrees and a view shows the router: selects the destination's tab
    // in the narrow layouts, then goes to the destination.
    QCoro::Task<> goToDestination(ShellDestination destination);
    // Once the unsaved-editor guard agrees, pops the top page; nothing when there is none to pop.
    QCoro::Task<> goBack();

Q_SIGNALS:
    void selectedCookbookIdChanged();
    void commandPaletteRequested();
    void shortcutsCheatSheetToggleRequested();
    void newRecipeRequested(const QString &cookbookId);
    void sidebarToggleRequested();
    // The narrow layouts' tab to show, as MobileTab's index, just before the go to its destination.
    void mobileTabSelected(int index);

private:
    QPointer<Router> m_router;
    QString m_selectedCookbookId;
};

} // namespace bw
