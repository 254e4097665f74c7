#include "app/ui/widgets/variantrowsmodel.h"

namespace bw {

namespace {

constexpr int valueRole = Qt::UserRole + 1;

} // namespace

void VariantRowsModel::setValues(const QVariantList &values)
{
    if (values.size() < m_values.size()) {
        beginRemoveRows({}, int(values.size()), int(m_values.size()) - 1);
        m_values.resize(values.size());
        endRemoveRows();
    }
    for (qsizetype row = 0; row < m_values.size(); ++row) {
        if (m_values.at(row) != values.at(row)) {
            m_values[row] = values.at(row);
            const QModelIndex changed = index(int(row));
            Q_EMIT dataChanged(changed, changed, { valueRole });
        }
    }
    if (values.size() > m_values.size()) {
        const qsizetype first = m_values.size();
        beginInsertRows({}, int(first), int(values.size()) - 1);
        m_values.append(values.mid(first));
        endInsertRows();
    }
    Q_EMIT valuesChanged();
}

int VariantRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_values.size());
}

QVariant VariantRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != valueRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    return m_values.at(index.row());
}

QHash<int, QByteArray> VariantRowsModel::roleNames() const
{
    return { { valueRole, QByteArrayLiteral("modelData") } };
}

} // namespace bw

#include "moc_variantrowsmodel.cpp"
