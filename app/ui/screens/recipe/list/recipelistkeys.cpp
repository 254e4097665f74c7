/*
 * Turns a key press in the recipe list into a description of what should happen, without changing
 * any state itself. handleListKey takes the list's size, cursor row and modes as plain values and
 * returns an outcome for the caller to carry out. Its page keys go through pagedIndex, which
 * answers only the keys isPagingKey accepts, so the two must name the same keys. An outcome that
 * is handled with the action None uses the key up, while a default outcome reports it as not
 * handled.
 */
#include "app/ui/screens/recipe/list/recipelistkeys.h"

#include <algorithm>

namespace bw::recipelist {

bool isPagingKey(int key)
{
    return key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Home || key == Qt::Key_End;
}

bool isMovingKey(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_Up || isPagingKey(key);
}

std::optional<qsizetype> pagedIndex(int key, qsizetype current, qsizetype count, int pageSize)
{
    if (count <= 0 || !isPagingKey(key)) {
        return std::nullopt;
    }
    // A page of zero or fewer rows would leave Page Down standing still or send it backwards.
    const qsizetype page = std::max(pageSize, 1);
    switch (key) {
    case Qt::Key_PageDown:
        // From no row (-1) with a page of 10, this gives 9 in a list of 50 and 4 in a list of 5.
        return std::clamp<qsizetype>(current + page, 0, count - 1);
    case Qt::Key_PageUp:
        return std::clamp<qsizetype>(current - page, 0, count - 1);
    case Qt::Key_Home:
        return 0;
    default:
        // End.
        return count - 1;
    }
}

qsizetype rowAfterTrash(qsizetype row, qsizetype count)
{
    if (row < 0) {
        return count > 0 ? 0 : -1;
    }
    if (count <= 1) {
        return -1;
    }
    // Of 5 rows, trashing row 2 gives 3, and trashing the last, row 4, also gives 3.
    return row + 1 < count ? row + 1 : row - 1;
}

ListKeyOutcome handleListKey(qsizetype count, qsizetype cursorRow, bool hasCursor, bool selecting, int key, Qt::KeyboardModifiers modifiers, int pageSize)
{
    using Action = ListKeyOutcome::Action;
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (count <= 0) {
            return { .handled = true, .action = Action::None };
        }
        // The check above keeps count - 1 from falling below the lower bound. From -1, Down gives
        // 0 and Up gives -2, clamped to 0.
        const qsizetype row = std::clamp<qsizetype>(cursorRow + (key == Qt::Key_Down ? 1 : -1), 0, count - 1);
        return { .handled = true, .action = Action::MoveCursor, .row = row };
    }
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const std::optional<qsizetype> row = pagedIndex(key, cursorRow, count, pageSize);
        if (!row) {
            return { .handled = true, .action = Action::None };
        }
        return { .handled = true, .action = Action::MoveCursor, .row = *row, .atTop = true };
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hasCursor) {
            return { .handled = true, .action = Action::Open };
        }
        return {};
    case Qt::Key_Delete:
        if (hasCursor) {
            return { .handled = true, .action = Action::Trash };
        }
        return { .handled = true, .action = Action::None };
    case Qt::Key_Escape:
        // Tested before the cursor, so that leaving the selection keeps the cursor for a second
        // Escape.
        if (selecting) {
            return { .handled = true, .action = Action::ExitSelection };
        }
        if (hasCursor) {
            return { .handled = true, .action = Action::ClearCursor };
        }
        return {};
    case Qt::Key_A:
        if (modifiers.testFlag(Qt::ControlModifier)) {
            return { .handled = true, .action = Action::SelectAll };
        }
        return {};
    default:
        return {};
    }
}

} // namespace bw::recipelist
