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
        // Set the cursor to the recipe at row (the detail pane opens on two-pane windows).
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
    // For MoveCursor: the row of the visible list the cursor goes to.
    qsizetype row = -1;
    // For MoveCursor: the view shows the cursor's row at its top (after a page key, Home or End), not
    // merely somewhere in view (after an arrow), so that a page key turns a whole page.
    bool atTop = false;
};

// The list's keys over count visible recipes, the cursor's row among them (-1 when it is unset or not
// visible), whether there is a cursor and the selection mode: Down and Up move the cursor (from the
// first recipe when it is unset or not visible), Page Down and Page Up move it by pageSize (the recipes
// one page of the view shows) the same way, Home and End to the first and last recipe, Enter opens the
// cursor, Delete trashes it, Escape ends the selection and then clears the cursor, Control+A selects
// every visible recipe. Only presses and repeats count; no other modifier is looked at.
[[nodiscard]] ListKeyOutcome handleListKey(
    qsizetype count, qsizetype cursorRow, bool hasCursor, bool selecting, int key, Qt::KeyboardModifiers modifiers, int pageSize);

// Page Down, Page Up, Home and End.
[[nodiscard]] bool isPagingKey(int key);
// Down, Up and the paging keys: the keys that move the cursor to another row.
[[nodiscard]] bool isMovingKey(int key);

// Where a paging key leads from the row at current (-1 for none) in a list of count rows: Page Down
// and Page Up a page of pageSize rows on or back, Home to the first row and End to the last, clamped;
// nothing for another key or an empty list. Views without a cursor scroll by it from their first row
// shown.
[[nodiscard]] std::optional<qsizetype> pagedIndex(int key, qsizetype current, qsizetype count, int pageSize);

// The row, in the list of count rows as it was before the trash, whose recipe takes the cursor after
// the recipe at row (-1 when it was not visible) went to the trash: the one that comes to stand at
// its row, the one before it when it was the last, the first when it was not visible; -1 when none
// remain.
[[nodiscard]] qsizetype rowAfterTrash(qsizetype row, qsizetype count);

} // namespace bw::recipelist
