#include "app/ui/screens/shopping/shoppingrows.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

template<typename Row>
int indexOfKey(const QList<Row> &rows, const QString &key, QString Row::*field)
{
    for (int index = 0; index < rows.size(); ++index) {
        if (rows[index].*field == key) {
            return index;
        }
    }
    return -1;
}

} // namespace

QVariantList ShoppingRow::sourceList() const
{
    QVariantList list;
    list.reserve(sources.size());
    for (const ShoppingRowSource &source : sources) {
        list.append(QVariant::fromValue(source));
    }
    return list;
}

QVariantList ShoppingMenuSheet::entryList() const
{
    QVariantList list;
    list.reserve(entries.size());
    for (const ShoppingMenuEntry &entry : entries) {
        list.append(QVariant::fromValue(entry));
    }
    return list;
}

QString ShoppingRow::sourceLine() const
{
    QStringList names;
    for (const ShoppingRowSource &source : sources) {
        if (!source.name.isEmpty()) {
            names.append(source.name);
        }
    }
    return names.join(u" · "_s);
}

const QList<ShoppingRow> &ShoppingRowsModel::rows() const
{
    return m_rows;
}

void ShoppingRowsModel::setRows(const QList<ShoppingRow> &rows)
{
    if (publish(m_rows, rows, [](const ShoppingRow &row) { return row.key; })) {
        Q_EMIT rowsChanged();
    }
}

int ShoppingRowsModel::count() const
{
    return int(m_rows.size());
}

ShoppingRow ShoppingRowsModel::at(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index] : ShoppingRow();
}

int ShoppingRowsModel::indexOf(const QString &key) const
{
    return indexOfKey(m_rows, key, &ShoppingRow::key);
}

int ShoppingRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShoppingRowsModel::data(const QModelIndex &index, int role) const
{
    const ShoppingRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case RowRole:
        return QVariant::fromValue(*row);
    case KeyRole:
        return row->key;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShoppingRowsModel::roleNames() const
{
    return { { RowRole, "row" }, { KeyRole, "key" } };
}

const QList<ShoppingListRow> &ShoppingListsModel::rows() const
{
    return m_rows;
}

void ShoppingListsModel::setRows(const QList<ShoppingListRow> &rows)
{
    if (publish(m_rows, rows, [](const ShoppingListRow &row) { return row.id; })) {
        Q_EMIT rowsChanged();
    }
}

int ShoppingListsModel::count() const
{
    return int(m_rows.size());
}

ShoppingListRow ShoppingListsModel::at(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index] : ShoppingListRow();
}

int ShoppingListsModel::indexOf(const QString &id) const
{
    return indexOfKey(m_rows, id, &ShoppingListRow::id);
}

int ShoppingListsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShoppingListsModel::data(const QModelIndex &index, int role) const
{
    const ShoppingListRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case RowRole:
        return QVariant::fromValue(*row);
    case KeyRole:
        return row->id;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShoppingListsModel::roleNames() const
{
    return { { RowRole, "row" }, { KeyRole, "key" } };
}

} // namespace bw

#include "moc_shoppingrows.cpp"
