#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace bw::pantry {

// One item on hand, as the pantry's screens show it.
struct PantryEntry
{
    // The normalised name.
    QString name;
    // A local date-time: when the item was added, last kept, frozen or thawed.
    QDateTime added;
    bool frozen = false;

    // Past its shelf life at now (pantryItemIsDue).
    [[nodiscard]] bool isDue(const QDateTime &now) const;
    // Calendar days from the day it was added to now's day (pantryAgeInDays).
    [[nodiscard]] int ageInDays(const QDateTime &now) const;

    // Equal added times are the same instant in the same kind of time (local, UTC, offset or zone).
    friend bool operator==(const PantryEntry &left, const PantryEntry &right);
};

[[nodiscard]] size_t qHash(const PantryEntry &entry, size_t seed = 0);

} // namespace bw::pantry
