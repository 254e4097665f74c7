/*
 * Brings a held list of row maps in line with a new list through single removals, inserts, moves
 * and updates, so a view keeps its items for keys that stay. A row is identified by the text under
 * "key" alone, and setRows expects that text to be unique within a list. The model's roles, at and
 * indexOf read the same held list.
 */
#include "app/ui/screens/planner/keyedrowsmodel.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString keyOf(const QVariantMap &row)
{
    return row.value(u"key"_s).toString();
}

} // namespace

QVariantList KeyedRowsModel::rows() const
{
    QVariantList rows;
    rows.reserve(m_rows.size());
    for (const QVariantMap &row : m_rows) {
        rows.append(row);
    }
    return rows;
}

void KeyedRowsModel::setRows(const QVariantList &rows)
{
    QList<QVariantMap> target;
    QSet<QString> keys;
    target.reserve(rows.size());
    for (const QVariant &row : rows) {
        target.append(row.toMap());
        keys.insert(keyOf(target.last()));
    }
    bool changed = false;
    // Runs from the back so that a removal does not shift the indexes still to be visited.
    for (int index = int(m_rows.size()) - 1; index >= 0; --index) {
        if (!keys.contains(keyOf(m_rows[index]))) {
            beginRemoveRows({}, index, index);
            m_rows.removeAt(index);
            endRemoveRows();
            changed = true;
        }
    }
    // Rows before index already match the target. Held a, b, c with target c, a, d: b went in the
    // pass above, c moves from 1 to 0, a then matches at 1, and d is inserted at 2.
    for (int index = 0; index < target.size(); ++index) {
        const QString key = keyOf(target[index]);
        if (index >= m_rows.size() || keyOf(m_rows[index]) != key) {
            int found = -1;
            for (int later = index + 1; later < m_rows.size(); ++later) {
                if (keyOf(m_rows[later]) == key) {
                    found = later;
                    break;
                }
            }
            if (found < 0) {
                beginInsertRows({}, index, index);
                m_rows.insert(index, target[index]);
                endInsertRows();
                changed = true;
                continue;
            }
            // The row only ever moves towards the front (found > index), so the destination passed
            // to beginMoveRows is simply its final position.
            beginMoveRows({}, found, found, {}, index);
            m_rows.move(found, index);
            endMoveRows();
            changed = true;
        }
        // A row that kept its key may still carry new values; dataChanged without a role list
        // tells views to read both roles again.
        if (m_rows[index] != target[index]) {
            m_rows[index] = target[index];
            const QModelIndex at = this->index(index);
            Q_EMIT dataChanged(at, at);
            changed = true;
        }
    }
    // Emitted once after the last step, when the list is consistent again, and not at all if
    // nothing differed.
    if (changed) {
        Q_EMIT rowsChanged();
    }
}

QVariantMap KeyedRowsModel::at(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index] : QVariantMap();
}

int KeyedRowsModel::indexOf(const QString &key) const
{
    for (int index = 0; index < m_rows.size(); ++index) {
        if (keyOf(m_rows[index]) == key) {
            return index;
        }
    }
    return -1;
}

int KeyedRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    switch (role) {
    case RowRole:
        return m_rows[index.row()];
    case KeyRole:
        return keyOf(m_rows[index.row()]);
    default:
        return {};
    }
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const
{
    return { { RowRole, "row" }, { KeyRole, "key" } };
}

} // namespace bw

#include "moc_keyedrowsmodel.cpp"
