/*
 * Two flat list models for a cooking view: a checklist whose rows can be ticked, and a list of
 * bars that mirrors the running timers. The checklist keeps its ticks as a set of row ids apart
 * from the rows, so toggle touches one role of one row. The timer list keeps a copy of what its
 * bars show; refresh compares it with the timers and signals just the differences, so the bars
 * stand still between calls.
 */
#include "app/ui/screens/recipe/cooking/cookingmodelists.h"

#include "app/ui/screens/recipe/cooking/cookingtimers.h"

namespace bw {

// The ticks are cleared within the reset, so no view sees old ticks on new rows, even where a new
// row has an id that was ticked before.
void CookingChecklistModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_checked.clear();
    endResetModel();
}

void CookingChecklistModel::toggle(const QString &rowId)
{
    // An id that no row has changes nothing, so the set only ever holds ids of present rows.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id != rowId) {
            continue;
        }
        // remove() tells whether the id was there: a ticked row is unticked by the call itself, an
        // unticked one is then inserted.
        if (!m_checked.remove(rowId)) {
            m_checked.insert(rowId);
        }
        const QModelIndex changed = index(int(i));
        Q_EMIT dataChanged(changed, changed, { CheckedRole });
        return;
    }
}

bool CookingChecklistModel::isChecked(const QString &rowId) const
{
    return m_checked.contains(rowId);
}

int CookingChecklistModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CookingChecklistModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Row &row = m_rows[index.row()];
    switch (role) {
    case RowIdRole:
        return row.id;
    case TextRole:
        return row.text;
    case HeadingRole:
        return row.heading;
    case CheckedRole:
        return m_checked.contains(row.id);
    default:
        return {};
    }
}

// Two names differ from their roles: the text is "label" and the tick is "ticked" in QML.
QHash<int, QByteArray> CookingChecklistModel::roleNames() const
{
    return { { RowIdRole, "rowId" }, { TextRole, "label" }, { HeadingRole, "heading" }, { CheckedRole, "ticked" } };
}

void CookingTimerListModel::refresh(const cooking::CookingTimers &running)
{
    const QList<cooking::CookTimer> &timers = running.timers();
    // Bars of timers that are gone leave first; timers only ever join at the end.
    for (qsizetype i = m_bars.size() - 1; i >= 0; --i) {
        // Running from the end keeps the indices still to be visited valid after a removal.
        const quint64 id = m_bars[i].id;
        const bool running = std::any_of(timers.cbegin(), timers.cend(), [id](const cooking::CookTimer &timer) { return timer.id == id; });
        if (!running) {
            beginRemoveRows({}, int(i), int(i));
            m_bars.removeAt(i);
            endRemoveRows();
        }
    }
    // The bars left now match the first timers in order, so one index serves both lists. With bars
    // 1, 2, 3 and timers 2, 3, 4, bar 1 has gone, bars 2 and 3 are updated here, and 4 is added
    // below.
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const qint64 left = running.secondsLeft(timers[i]);
        if (left != m_bars[i].secondsLeft) {
            m_bars[i].secondsLeft = left;
            const QModelIndex changed = index(int(i));
            // These three roles derive from the seconds left; the id, label and total are set when
            // a bar is added and stay.
            Q_EMIT dataChanged(changed, changed, { TimeTextRole, ProgressRole, UrgentRole });
        }
    }
    // The new bars go in as one block, whose last row is inclusive: two bars and three timers
    // insert rows 2 to 2.
    if (timers.size() > m_bars.size()) {
        beginInsertRows({}, int(m_bars.size()), int(timers.size() - 1));
        for (qsizetype i = m_bars.size(); i < timers.size(); ++i) {
            const cooking::CookTimer &timer = timers[i];
            m_bars.append({ timer.id, timer.label, running.secondsLeft(timer), timer.totalSeconds });
        }
        endInsertRows();
    }
}

int CookingTimerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_bars.size());
}

QVariant CookingTimerListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Bar &bar = m_bars[index.row()];
    switch (role) {
    case TimerIdRole:
        return bar.id;
    case LabelRole:
        return bar.label;
    case TimeTextRole:
        return cooking::CookingTimers::formatTime(bar.secondsLeft);
    case ProgressRole:
        // A total below one second gives 0 and avoids dividing by zero. Otherwise it is the share
        // still left, so 45 of 60 seconds gives 0.75 and the value falls as time runs.
        return bar.totalSeconds < 1 ? 0.0 : double(bar.secondsLeft) / bar.totalSeconds;
    case UrgentRole:
        // The limit is included: 10 seconds left is urgent, 11 is not.
        return bar.secondsLeft <= 10;
    default:
        return {};
    }
}

QHash<int, QByteArray> CookingTimerListModel::roleNames() const
{
    return { { TimerIdRole, "timerId" }, { LabelRole, "label" }, { TimeTextRole, "timeText" }, { ProgressRole, "progress" }, { UrgentRole, "urgent" } };
}

} // namespace bw

#include "moc_cookingmodelists.cpp"
