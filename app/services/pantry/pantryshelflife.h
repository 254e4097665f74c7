#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace bw {
class AppLocalizations;
}

namespace bw::pantry {

struct PantryEntry;

// The oldest age pantryAgeInDays gives.
inline constexpr int maxPantryAgeDays = 1'048'576;

// How many days an item keeps: 180 when frozen, whatever it is; otherwise by the first word table that
// names it (long-life foods never go off, then 4, 28, 60 and 21 days), else by its shopping aisle
// (seafood 2, meat 3, deli and bakery 5, produce 7, dairy 10, frozen 180). A pack item in any of its
// languages is looked up by its English name. Nothing for a food that is never due, and for an empty
// name that is not frozen.
[[nodiscard]] std::optional<int> pantryShelfLifeDays(QStringView name, bool frozen);

// Whether now is at or past added plus the shelf life, counted in exact 24-hour days (not calendar
// days: across a clock change the item is due an hour earlier or later by the clock).
[[nodiscard]] bool pantryItemIsDue(QStringView name, const QDateTime &added, bool frozen, const QDateTime &now);

// The number of calendar days between added's local date and now's, 0 for an added time in the
// future, at most maxPantryAgeDays.
[[nodiscard]] int pantryAgeInDays(const QDateTime &added, const QDateTime &now);

// The line under an item: "Added today", "Added yesterday", "Added 13 days ago", then in weeks from 14
// days on ("Added 2 weeks ago"); "Frozen ..." for a frozen item.
[[nodiscard]] QString pantryAgeLabel(const AppLocalizations &texts, const PantryEntry &entry, const QDateTime &now);

} // namespace bw::pantry
