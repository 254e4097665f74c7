/*
 * Takes a drag from the rows' middles to a drop index, from there to the row's final place, and
 * from the new order to the stored numbers that differ.
 */
#include "app/ui/screens/settings/droporder.h"

#include "app/ui/widgets/instructions/steprules.h"

namespace bw::droporder {

int dropIndex(const QVariantList &rowMiddles, int from, double draggedMiddle)
{
    QList<double> middles;
    middles.reserve(rowMiddles.size());
    for (const QVariant &middle : rowMiddles) {
        middles.append(middle.toDouble());
    }
    return instructions::dropPosition(middles, from, draggedMiddle);
}

std::optional<int> landing(qsizetype size, int from, int dropIndex)
{
    if (from < 0 || from >= size || dropIndex < 0 || dropIndex > size) {
        return std::nullopt;
    }
    // Taking out row 1 moves the rows below it up by one: dropIndex 3 lands at 2, dropIndex 2 at
    // 1, where it was.
    return dropIndex > from ? dropIndex - 1 : dropIndex;
}

QList<std::pair<QString, qint64>> renumbering(const QStringList &order, const QHash<QString, qint64> &stored)
{
    QList<std::pair<QString, qint64>> changes;
    for (qsizetype position = 0; position < order.size(); ++position) {
        const auto found = stored.constFind(order.at(position));
        // With a, b, c stored as 0, 2, 1, only b and c come out, with 1 and 2.
        if (found != stored.cend() && *found != position) {
            changes.append({ order.at(position), position });
        }
    }
    return changes;
}

} // namespace bw::droporder
