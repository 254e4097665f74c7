#pragma once

#include "app/models/keyedlistmodel.h"

#include <QVariantList>
#include <QVariantMap>

namespace bw {

// Rows that a view model rebuilds whole (a day's meals, a month's cells, a shopping list's rows) as a list
// model that keeps its delegates: each row is a map with a "key" text, and a new list goes out by key as
// KeyedListModel tells it, so a block that comes back after an undo or leaves after a move animates in
// place. Delegates read the map as row.
// The base is named with its namespace for the QML type registration, which does not look it up.
class KeyedRowsModel : public bw::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY rowsChanged FINAL)

public:
    enum Role { RowRole = Qt::UserRole + 1, KeyRole };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariantList rows() const;
    // A key that occurs more than once is matched in order.
    void setRows(const QVariantList &rows);
    [[nodiscard]] int count() const
    {
        return int(m_rows.size());
    }
    // The row at the index, or an empty map.
    Q_INVOKABLE [[nodiscard]] QVariantMap at(int index) const;
    Q_INVOKABLE [[nodiscard]] int indexOf(const QString &key) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void rowsChanged();

private:
    QList<QVariantMap> m_rows;
};

} // namespace bw
