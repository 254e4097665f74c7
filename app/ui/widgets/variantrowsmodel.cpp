/*
 * Serves a flat list of values under a single role, with updates going through the base class's
 * publish().
 */
#include "app/ui/widgets/variantrowsmodel.h"

namespace bw {

namespace {

constexpr int valueRole = Qt::UserRole + 1;

} // namespace

void VariantRowsModel::setValues(const QVariantList &values)
{
    if (publish(m_values, values, [](const QVariant &) { return 0; })) {
        Q_EMIT valuesChanged();
    }
}

int VariantRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_values.size());
}

QVariant VariantRowsModel::data(const QModelIndex &index, int role) const
{
    // A foreign, nested or out-of-range index yields an empty value.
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
