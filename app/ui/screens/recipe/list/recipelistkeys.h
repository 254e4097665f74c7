#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

namespace bw::recipelist {

// What a key of the list's focus area asks the screen to do.
struct ListKeyOutcome
{
    enum class Action {
        None,
        // Set the cursor to id (the detail pane opens on two-pane windows).
        MoveCursor,
        // Open the cursor's recipe.
        Open,
        // Move the cursor's recipe to the trash with an undo; without a cursor nothing happens.
        Trash,
        ExitSelection,
        ClearCursor,
        // Selection on, then every visible recipe selected.
        SelectAll,
    };
    bool handled = false;
    Action action = Action::None;
    QString id;
    // For MoveCursor: the view shows the cursor's row at its top (after a page key, Home or End), not
    // merely somewhere in view (after an arrow), so that a page key turns a whole page.
    bool atTop = false;
};

// The list's keys as a function of the visible ids, the cursor and the selection mode: Down and Up move the
// cursor (from the first recipe when it is unset or not visible), Page Down and Page Up move it by
// pageSize (the recipes one page of the view shows) the same way, Home and End to the first and last
// recipe, Enter opens the cursor, Delete trashes it, Escape ends the selection and then clears the
// cursor, Control+A selects every visible recipe. Only presses and repeats count; no other modifier
// is looked at.
[[nodiscard]] ListKeyOutcome handleListKey(
    const QStringList &visibleIds, const std::optional<QString> &cursor, bool selecting, int key, Qt::KeyboardModifiers modifiers, int pageSize);

// The cursor after a step of +1 or -1: clamped to the list; nothing for an empty list.
[[nodiscard]] std::optional<QString> movedCursor(const QStringList &visibleIds, const std::optional<QString> &cursor, int step);

// Page Down, Page Up, Home and End.
[[nodiscard]] bool isPagingKey(int key);

// Where a paging key leads from the row at current (-1 for none) in a list of count rows: Page Down
// and Page Up a page of pageSize rows on or back, Home to the first row and End to the last, clamped;
// nothing for another key or an empty list. Views without a cursor scroll by it from their first row
// shown.
[[nodiscard]] std::optional<qsizetype> pagedIndex(int key, qsizetype current, qsizetype count, int pageSize);

// The cursor after its recipe went to the trash: the recipe now at its index, clamped to the last; nothing
// when none remain. visibleIds is the list as it was before the trash.
[[nodiscard]] std::optional<QString> cursorAfterTrash(const QStringList &visibleIds, const QString &trashedId);

} // namespace bw::recipelist
