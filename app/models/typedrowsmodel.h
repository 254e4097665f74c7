#pragma once

#include "app/models/keyedlistmodel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace bw {

// A list model of typed rows as QML sees them: each row is one value type, read by a delegate as its
// required property row (and key), and a new list goes out by key through the keyed diff, so a row that
// comes back after an undo or leaves after a move animates in place.
// The base is named with its namespace for the QML type registration, which does not look it up.
class TypedRowsModel : public bw::KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowsChanged FINAL)

public:
    enum Role { RowRole = Qt::UserRole + 1, KeyRole };

    using KeyedListModel::KeyedListModel;

    [[nodiscard]] virtual int count() const = 0;
    // The row at the index, or an empty value.
    Q_INVOKABLE [[nodiscard]] virtual QVariant at(int index) const = 0;
    Q_INVOKABLE [[nodiscard]] virtual int indexOf(const QString &key) const = 0;
    [[nodiscard]] virtual QString keyAt(int index) const = 0;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void rowsChanged();
};

// The rows of one type, held as they are, keyed by the member Key.
template<typename Row, QString Row::*Key = &Row::key>
class TypedRows : public TypedRowsModel
{
public:
    using TypedRowsModel::TypedRowsModel;

    [[nodiscard]] const QList<Row> &rows() const
    {
        return m_rows;
    }
    // A key that occurs more than once is matched in order.
    void setRows(const QList<Row> &rows)
    {
        if (publish(m_rows, rows, [](const Row &row) { return row.*Key; })) {
            Q_EMIT rowsChanged();
        }
    }
    // The row at the index, or an empty row.
    [[nodiscard]] Row row(int index) const
    {
        return index >= 0 && index < m_rows.size() ? m_rows[index] : Row();
    }
    [[nodiscard]] int count() const override
    {
        return int(m_rows.size());
    }
    [[nodiscard]] QVariant at(int index) const override
    {
        return QVariant::fromValue(row(index));
    }
    [[nodiscard]] QString keyAt(int index) const override
    {
        return index >= 0 && index < m_rows.size() ? m_rows[index].*Key : QString();
    }
    [[nodiscard]] int indexOf(const QString &key) const override
    {
        for (int index = 0; index < m_rows.size(); ++index) {
            if (m_rows[index].*Key == key) {
                return index;
            }
        }
        return -1;
    }

private:
    QList<Row> m_rows;
};

} // namespace bw
