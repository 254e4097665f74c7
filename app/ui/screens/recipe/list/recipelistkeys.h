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
};

// The list's keys as a function of the visible ids, the cursor and the selection mode: Down and Up move the
// cursor (from the first recipe when it is unset or not visible), Enter opens the cursor, Delete trashes it,
// Escape ends the selection and then clears the cursor, Control+A selects every visible recipe. Only
// presses and repeats count; no other modifier is looked at.
[[nodiscard]] ListKeyOutcome handleListKey(
    const QStringList &visibleIds, const std::optional<QString> &cursor, bool selecting, int key, Qt::KeyboardModifiers modifiers);

// The cursor after a step of +1 or -1: clamped to the list; nothing for an empty list.
[[nodiscard]] std::optional<QString> movedCursor(const QStringList &visibleIds, const std::optional<QString> &cursor, int step);

// The cursor after its recipe went to the trash: the recipe now at its index, clamped to the last; nothing
// when none remain. visibleIds is the list as it was before the trash.
[[nodiscard]] std::optional<QString> cursorAfterTrash(const QStringList &visibleIds, const QString &trashedId);

} // namespace bw::recipelist
