/*
 * Keeps rows as maps in m_rows and serves them to a view by role: setRows converts the incoming
 * list and passes it with m_rows to publish, keyed by each row's "key" text, while the read
 * methods answer from m_rows.
 */
#include "app/models/keyedrowsmodel.h"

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
    target.reserve(rows.size());
    for (const QVariant &row : rows) {
        // An entry that cannot convert to a map becomes an empty map, so positions still match the
        // incoming list.
        target.append(row.toMap());
    }
    // rowsChanged notifies both rows and count, and goes out only when publish returns true.
    if (publish(m_rows, target, keyOf)) {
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
        // With a repeated key the first row wins.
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
