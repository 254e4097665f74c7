#pragma once

#include "app/database/tables/mealplans.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace bw {
class AppLocalizations;
}

// The choices the planning sheets start from and offer: a meal type's default time, the meal type a
// recipe's course suggests, the quick dates of a day and the words for a planned day. All of them are
// calendar days and wall-clock times; they become instants only where the entry is written.
namespace bw::planner {

// The time a meal of that type is shown at when it has none of its own: 08:00, 12:00, 18:00, 17:00,
// 19:30 and 15:00 for the six types (compared in lower case), 12:00 for any other text.
[[nodiscard]] QTime defaultTimeForMeal(const QString &mealType);

// The stored meal type a recipe of that course id is planned as: breakfast, brunch (as Lunch),
// appetizer, dessert, snack and beverage (as Snack) compared exactly; Dinner for anything else.
[[nodiscard]] QString mealTypeForCourse(const std::optional<QString> &courseId);

// The meal types as the add-to-meal-plan sheet offers them: Breakfast, Lunch, Dinner, Snack,
// Appetizer, Dessert.
[[nodiscard]] const QStringList &quickPlanMealTypes();

// How the weekend button is worded.
enum class WeekendPick { ThisWeekend, WeekdayName, NextWeekend };

// The days of the quick buttons for a day: the day itself, the next calendar day and the coming
// weekend (the Saturday of the week from Monday to Thursday, the Sunday on a Friday, whose Saturday is
// tomorrow, and the next Saturday on a weekend).
struct QuickPlanDates
{
    QDate today;
    QDate tomorrow;
    QDate weekend;
    WeekendPick pick = WeekendPick::ThisWeekend;

    [[nodiscard]] static QuickPlanDates forDay(QDate day);

    friend bool operator==(const QuickPlanDates &, const QuickPlanDates &) = default;
};

// The weekend button's words: "This weekend", "Next weekend" or the weekend day's full weekday name
// in the catalogue's language with its first letter upper-cased as that language does it.
[[nodiscard]] QString weekendLabel(const AppLocalizations &localizations, const QuickPlanDates &dates);

// A planned day in words: "Today", "Tomorrow" (the next calendar day, however long today is) or
// "Monday, Oct 26".
[[nodiscard]] QString planDateText(const AppLocalizations &localizations, QDate day, QDate today);

// A time of day in the catalogue language's clock ("6:30 PM", "18:30").
[[nodiscard]] QString timeOfDayText(const AppLocalizations &localizations, QTime time);

// What a planning sheet has chosen for a new entry.
struct PlannedMealChoice
{
    // "meal_" and the clock's milliseconds, unique within the process (newTimeId).
    QString id;
    QDate day;
    QString mealType;
    QString recipeId;
    // None: the entry has no time and is shown at its type's default.
    std::optional<QTime> time;
    // The number of people chosen, or none for the recipe's own.
    std::optional<qint64> servings;
    // The recipe's servings text, against which a count equal to its own is stored as none.
    std::optional<QString> recipeServings;
};

// The insert record of the choice: the day's local midnight as its date, the time as that day's
// wall clock (a time the day skips moved forward by the gap) or null, the servings normalised, every
// other column left to its default.
[[nodiscard]] MealPlansCompanion plannedMealRecord(const PlannedMealChoice &choice);

} // namespace bw::planner
