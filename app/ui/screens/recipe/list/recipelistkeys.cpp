#include "app/ui/screens/recipe/list/recipelistkeys.h"

#include <algorithm>

namespace bw::recipelist {

std::optional<QString> movedCursor(const QStringList &visibleIds, const std::optional<QString> &cursor, int step)
{
    if (visibleIds.isEmpty()) {
        return cursor;
    }
    const qsizetype current = cursor ? visibleIds.indexOf(*cursor) : -1;
    const qsizetype next = std::clamp<qsizetype>(current + step, 0, visibleIds.size() - 1);
    return visibleIds.at(next);
}

bool isPagingKey(int key)
{
    return key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_Home || key == Qt::Key_End;
}

std::optional<qsizetype> pagedIndex(int key, qsizetype current, qsizetype count, int pageSize)
{
    if (count <= 0 || !isPagingKey(key)) {
        return std::nullopt;
    }
    const qsizetype page = std::max(pageSize, 1);
    switch (key) {
    case Qt::Key_PageDown:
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

std::optional<QString> cursorAfterTrash(const QStringList &visibleIds, const QString &trashedId)
{
    const qsizetype index = visibleIds.indexOf(trashedId);
    QStringList remaining = visibleIds;
    remaining.removeAll(trashedId);
    if (remaining.isEmpty()) {
        return std::nullopt;
    }
    return remaining.at(std::clamp<qsizetype>(index, 0, remaining.size() - 1));
}

ListKeyOutcome handleListKey(
    const QStringList &visibleIds, const std::optional<QString> &cursor, bool selecting, int key, Qt::KeyboardModifiers modifiers, int pageSize)
{
    using Action = ListKeyOutcome::Action;
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const std::optional<QString> moved = movedCursor(visibleIds, cursor, key == Qt::Key_Down ? 1 : -1);
        if (visibleIds.isEmpty() || !moved) {
            return { .handled = true, .action = Action::None, .id = {} };
        }
        return { .handled = true, .action = Action::MoveCursor, .id = *moved };
    }
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End: {
        const std::optional<qsizetype> index = pagedIndex(key, cursor ? visibleIds.indexOf(*cursor) : -1, visibleIds.size(), pageSize);
        if (!index) {
            return { .handled = true, .action = Action::None, .id = {} };
        }
        return { .handled = true, .action = Action::MoveCursor, .id = visibleIds.at(*index), .atTop = true };
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cursor) {
            return { .handled = true, .action = Action::Open, .id = *cursor };
        }
        return {};
    case Qt::Key_Delete:
        if (cursor) {
            return { .handled = true, .action = Action::Trash, .id = *cursor };
        }
        return { .handled = true, .action = Action::None, .id = {} };
    case Qt::Key_Escape:
        if (selecting) {
            return { .handled = true, .action = Action::ExitSelection, .id = {} };
        }
        if (cursor) {
            return { .handled = true, .action = Action::ClearCursor, .id = {} };
        }
        return {};
    case Qt::Key_A:
        if (modifiers.testFlag(Qt::ControlModifier)) {
            return { .handled = true, .action = Action::SelectAll, .id = {} };
        }
        return {};
    default:
        return {};
    }
}

} // namespace bw::recipelist
