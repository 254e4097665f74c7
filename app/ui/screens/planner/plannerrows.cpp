#include "app/ui/screens/planner/plannerrows.h"

namespace bw {

int PlannerRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PlannerRowsModel::data(const QModelIndex &index, int role) const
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

QHash<int, QByteArray> PlannerRowsModel::roleNames() const
{
    return { { RowRole, "row" }, { KeyRole, "key" } };
}

} // namespace bw

#include "moc_plannerrows.cpp"
