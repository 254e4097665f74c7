/*
 * Answers whether a pantry entry is due and how old it is by handing its stored fields to the
 * shelf-life functions, and gives entries value equality with a hash to match.
 */
#include "app/services/pantry/pantryentry.h"

#include "app/services/pantry/pantryshelflife.h"

#include <QHashFunctions>

namespace bw::pantry {

bool PantryEntry::isDue(const QDateTime &now) const
{
    return pantryItemIsDue(name, added, frozen, now);
}

int PantryEntry::ageInDays(const QDateTime &now) const
{
    return pantryAgeInDays(added, now);
}

bool operator==(const PantryEntry &left, const PantryEntry &right)
{
    return left.name == right.name && left.frozen == right.frozen && left.added == right.added && left.added.timeSpec() == right.added.timeSpec();
}

size_t qHash(const PantryEntry &entry, size_t seed)
{
    // Built from the four parts equality compares, so equal entries hash alike.
    return qHashMulti(seed, entry.name, entry.added.toMSecsSinceEpoch(), int(entry.added.timeSpec()), entry.frozen);
}

} // namespace bw::pantry
