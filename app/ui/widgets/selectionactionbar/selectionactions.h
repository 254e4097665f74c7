#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <type_traits>

namespace bw {

// One action of the multi-selection bar.
struct SelectionAction
{
    // The icon's name in the app's icon set.
    QString icon;
    // A catalogue text.
    QString label;
    std::function<void()> onTap;
    // Deleting actions only: drawn in the error colour.
    bool destructive = false;
};

// The one multi-selection action bar of the application, as a screen in selection mode builds it and
// publishes it for the shell to show. It holds no state: the form (cells below 900 pixels of window
// width, a floating toolbar from there) is chosen anew whenever the window's width changes.
struct SelectionActionBar
{
    // The main actions, in display order.
    QList<SelectionAction> actions;
    // Always last, after a divider; every bar of the application passes its delete action here.
    SelectionAction trailingAction;
    // The most main actions that the narrow form shows as cells.
    int maxVisible = 4;
    // Shown only in the narrow form's "More" sheet, and inline after the main actions in the wide form.
    QList<SelectionAction> overflowActions;
    // Only the wide form shows the count and offers the clear button.
    std::optional<int> selectedCount;
    std::function<void()> onClear;
};

// What the narrow form lays out, left to right: the cells, then a "More" cell when the more list is not
// empty, then the divider and the trailing cell.
struct NarrowSelectionLayout
{
    QList<SelectionAction> cells;
    // What the "More" sheet lists, in order.
    QList<SelectionAction> more;
};

// The narrow form's split: up to maxVisible main actions all become cells and the more list is the
// overflow; with more than that, one cell is given up to "More" (the first maxVisible - 1 are cells) and
// the more list is the remaining main actions followed by the overflow.
[[nodiscard]] NarrowSelectionLayout narrowSelectionLayout(const SelectionActionBar &bar);

// The wide form's items before the trailing button: every main action, then every overflow action.
[[nodiscard]] QList<SelectionAction> wideSelectionItems(const SelectionActionBar &bar);

// One action of a bar that QML describes (SelectionBarModel::describe): { icon, label, destructive,
// action }, where action is the screen's id of it, which the bar hands back when it is tapped.
[[nodiscard]] QVariantMap describedAction(const QString &icon, const QString &label, int action, bool destructive = false);

template<typename Id>
requires std::is_enum_v<Id>
[[nodiscard]] QVariantMap describedAction(const QString &icon, const QString &label, Id action, bool destructive = false)
{
    return describedAction(icon, label, static_cast<int>(action), destructive);
}

} // namespace bw
