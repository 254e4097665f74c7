/*
 * Answers Qt's list-model queries through count(), at() and keyAt(), which the subclass holding
 * the rows implements.
 */
#include "app/models/typedrowsmodel.h"

namespace bw {

int TypedRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant TypedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    switch (role) {
    case RowRole:
        return at(index.row());
    case KeyRole:
        return keyAt(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> TypedRowsModel::roleNames() const
{
    return { { RowRole, "row" }, { KeyRole, "key" } };
}

} // namespace bw

#include "moc_typedrowsmodel.cpp"
