#pragma once

#include "app/theme/argb.h"

#include <QList>
#include <QString>
#include <QTime>

namespace bw {

class AppLocalizations;

// One of the six meal types a meal plan stores ("Breakfast" ... "Snack"), or the fallback row that
// any other stored text gets.
struct MealTypeInfo
{
    // The value a meal plan stores, capitalised.
    QString storedValue;
    QString emoji;
    // The colour of the meal's block and, without a card colour of its own, of its card.
    Argb blockColor;
    QTime defaultTime;
};

// The six meal types in their canonical order, the order of the planner's pickers.
[[nodiscard]] const QList<MealTypeInfo> &mealTypes();

// The label of a stored meal type: the catalogue's label for one of the six, compared exactly and
// case-sensitively; any other text as it is stored ("dinner" shows "dinner").
[[nodiscard]] QString mealTypeLabel(const AppLocalizations &localizations, const QString &mealType);

// The emoji, block colour and default time, compared after lower-casing ("dinner" has the dinner
// colour); any other text gets 🍽️, 0xFF8A6D3B and 12:00.
[[nodiscard]] const MealTypeInfo &mealTypeInfo(const QString &mealType);

// The stored meal type a meal planned at an hour (0 to 23) gets: Breakfast to 10, Lunch 11 to 14, Snack
// 15 and 16, Dinner 17 to 20, Dessert from 21. Appetizer is never chosen by the hour.
[[nodiscard]] QString mealTypeForHour(int hour);

} // namespace bw
