#pragma once

#include "app/models/keyedlistmodel.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace bw {

// A list of values (the QVariantList a view model gives) as a model that keeps its rows: a new list
// changes the rows whose value differs and adds or removes rows at the end, so a view keeps its
// delegates and its scroll position, where a script array as the model would rebuild every delegate
// and scroll back to the top. Rows are matched by position: every row has the same key, whose
// occurrences KeyedListModel matches in order. Delegates read a row as modelData.
// The base is named with its namespace for the QML type registration, which does not look it up.
class VariantRowsModel : public bw::KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY valuesChanged FINAL)

public:
    using KeyedListModel::KeyedListModel;

    [[nodiscard]] QVariantList values() const
    {
        return m_values;
    }
    void setValues(const QVariantList &values);
    [[nodiscard]] int count() const
    {
        return int(m_values.size());
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void valuesChanged();

private:
    QVariantList m_values;
};

} // namespace bw
