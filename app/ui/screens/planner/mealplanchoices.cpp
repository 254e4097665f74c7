/*
 * Works out what the planning sheets offer and turns a finished choice into an insert record. The
 * functions keep no changing state: days, course ids and the catalogue come in as arguments, and
 * values or texts go out. QuickPlanDates::forDay picks the weekend day and its wording together,
 * and weekendLabel relies on that pairing. Days stay calendar dates until plannedMealRecord turns
 * them into date-times.
 */
#include "app/ui/screens/planner/mealplanchoices.h"

#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"
#include "app/ui/screens/planner/plannercalendar.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/text/datetext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace bw::planner {

QTime defaultTimeForMeal(const QString &mealType)
{
    return mealTypeInfo(mealType).defaultTime;
}

QString mealTypeForCourse(const std::optional<QString> &courseId)
{
    if (!courseId) {
        return u"Dinner"_s;
    }
    if (*courseId == u"breakfast") {
        return u"Breakfast"_s;
    }
    // Brunch is not one of the six stored meal types, so it needs a mapping of its own; a beverage
    // goes to Snack below for the same reason.
    if (*courseId == u"brunch") {
        return u"Lunch"_s;
    }
    if (*courseId == u"appetizer") {
        return u"Appetizer"_s;
    }
    if (*courseId == u"dessert") {
        return u"Dessert"_s;
    }
    if (*courseId == u"snack" || *courseId == u"beverage") {
        return u"Snack"_s;
    }
    return u"Dinner"_s;
}

const QStringList &quickPlanMealTypes()
{
    // Built on the first call and kept for the process, so the returned reference stays valid. The
    // order differs from that of mealTypes(), which ends with Snack.
    static const QStringList order { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Snack"_s, u"Appetizer"_s, u"Dessert"_s };
    return order;
}

QuickPlanDates QuickPlanDates::forDay(QDate day)
{
    QuickPlanDates dates { .today = day, .tomorrow = day.addDays(1) };
    const int weekday = day.dayOfWeek();
    // Qt counts Monday as 1 and Sunday as 7, so 6 - weekday is the distance to Saturday: a
    // Wednesday (3) adds 3 days.
    if (weekday <= 4) {
        dates.weekend = day.addDays(6 - weekday);
        dates.pick = WeekendPick::ThisWeekend;
    } else if (weekday == 5) {
        dates.weekend = day.addDays(2);
        dates.pick = WeekendPick::WeekdayName;
    } else {
        // Both cases land on the following Saturday: 7 days from a Saturday, 6 from a Sunday.
        dates.weekend = day.addDays(weekday == 6 ? 7 : 6);
        dates.pick = WeekendPick::NextWeekend;
    }
    return dates;
}

QString weekendLabel(const AppLocalizations &localizations, const QuickPlanDates &dates)
{
    switch (dates.pick) {
    case WeekendPick::ThisWeekend:
        return localizations.mealPlanThisWeekend();
    case WeekendPick::NextWeekend:
        return localizations.mealPlanNextWeekend();
    case WeekendPick::WeekdayName:
        break;
    }
    const QString name = dateSkeletonText(dates.weekend, u"EEEE", localizations.localeName());
    // Taking the first character below needs a text that is not empty.
    if (name.isEmpty()) {
        return name;
    }
    // The first letter as a whole code point, cased by the language (a Turkish i becomes İ).
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    const QLocale locale(localizations.localeName());
    return locale.toUpper(name.left(firstLength)) + name.mid(firstLength);
}

QString planDateText(const AppLocalizations &localizations, QDate day, QDate today)
{
    if (day == today) {
        return localizations.actionToday();
    }
    if (day == today.addDays(1)) {
        return localizations.dateTomorrow();
    }
    const QString &locale = localizations.localeName();
    return localizations.mealPlanDateFormat(dateSkeletonText(day, u"EEEE", locale), dateSkeletonText(day, u"MMM", locale), day.day());
}

QString timeOfDayText(const AppLocalizations &localizations, QTime time)
{
    return timeSkeletonText(time, u"jm", localizations.localeName());
}

MealPlansCompanion plannedMealRecord(const PlannedMealChoice &choice)
{
    MealPlansCompanion record { .id = choice.id, .date = choice.day.startOfDay(), .mealType = choice.mealType, .recipeId = choice.recipeId };
    // Present and null without a time, so the row says so rather than leaving it to a default.
    record.time = choice.time ? std::optional<QDateTime>(wallClockOn(choice.day, *choice.time)) : std::optional<QDateTime>();
    // The recipe's own servings text goes into the normalising, so the result can be none even
    // when a count was chosen. An empty optional is still assigned below, which writes null as for
    // the time.
    const std::optional<int> servings = normalizePlannedServings(choice.servings, choice.recipeServings);
    record.servings = servings ? std::optional<qint64>(*servings) : std::optional<qint64>();
    return record;
}

} // namespace bw::planner
