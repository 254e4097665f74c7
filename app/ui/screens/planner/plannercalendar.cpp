/*
 * Does the planner's date, time-of-day and layout-size arithmetic in free functions that keep no
 * state between calls. Those that read an instant or build one also depend on the system time
 * zone. startMinutes places a meal in its day, and both timelineHours and timelineOf build on it,
 * so the range of hours and the rows filled into it agree. The order of meal types and their
 * default times come from the shared meal type table.
 */
#include "app/ui/screens/planner/plannercalendar.h"

#include "app/models/mealtypes.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::planner {

QString viewModeName(ViewMode mode)
{
    switch (mode) {
    case ViewMode::Month:
        return u"month"_s;
    case ViewMode::Week:
        return u"week"_s;
    case ViewMode::Day:
        return u"day"_s;
    }
    return u"week"_s;
}

std::optional<ViewMode> viewModeFromName(const QString &name)
{
    // Compares with the names viewModeName gives, so the spelling lives in one place. The match is
    // exact: "Month" with a capital gives nullopt. A mode left out of this list could be stored
    // but not read back.
    for (const ViewMode mode : { ViewMode::Month, ViewMode::Week, ViewMode::Day }) {
        if (viewModeName(mode) == name) {
            return mode;
        }
    }
    return std::nullopt;
}

ViewMode effectiveViewMode(double windowWidth, std::optional<ViewMode> chosen)
{
    if (windowWidth < stripLayoutBelow) {
        return ViewMode::Week;
    }
    if (chosen) {
        return *chosen;
    }
    return windowWidth >= expandedFrom ? ViewMode::Month : ViewMode::Week;
}

QDate weekStartOf(QDate day, int weekStartDay)
{
    const int first = std::clamp(weekStartDay, 1, 7);
    // The + 7 keeps the dividend from going negative, since % keeps the sign in C++. For a
    // Wednesday (3) and weeks starting on Sunday (7), (3 - 7 + 7) % 7 = 3 days back.
    return day.addDays(-((day.dayOfWeek() - first + 7) % 7));
}

QDate shiftedDay(QDate day, ViewMode mode, int delta)
{
    switch (mode) {
    case ViewMode::Month:
        // Going to the first before adding months keeps short months out of it: 31 January plus
        // one is 1 February.
        return monthAnchorOf(day).addMonths(delta);
    case ViewMode::Week:
        return day.addDays(7 * qint64(delta));
    case ViewMode::Day:
        return day.addDays(delta);
    }
    return day;
}

QDate monthAnchorOf(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

QList<QDate> monthGridDays(QDate anchor, int weekStartDay)
{
    const QDate start = weekStartOf(monthAnchorOf(anchor), weekStartDay);
    QList<QDate> days;
    days.reserve(42);
    // Six weeks hold any month: at most 6 leading days and 31 of its own make 37.
    for (int offset = 0; offset < 42; ++offset) {
        days.append(start.addDays(offset));
    }
    return days;
}

QDate dayOf(const QDateTime &instant)
{
    // The conversion comes before the date is taken: 23:30 UTC is already the next day at an
    // offset of +2.
    return instant.toLocalTime().date();
}

int startMinutes(const MealPlan &plan)
{
    if (const std::optional<QDateTime> &time = plan.time()) {
        const QTime clock = time->toLocalTime().time();
        return clock.hour() * 60 + clock.minute();
    }
    const QTime defaultTime = mealTypeInfo(plan.mealType()).defaultTime;
    return defaultTime.hour() * 60 + defaultTime.minute();
}

namespace {

int hourOf(int minutes)
{
    return std::clamp(minutes / 60, 0, 23);
}

} // namespace

HourRange timelineHours(const QList<MealPlanWithRecipe> &entries)
{
    HourRange range;
    for (const MealPlanWithRecipe &entry : entries) {
        // The range starts at its defaults and can only widen. A meal at 05:30 moves first to 5,
        // and one at 12:00 changes nothing.
        const int hour = hourOf(startMinutes(entry.mealPlan));
        range.first = std::min(range.first, hour);
        range.last = std::max(range.last, hour);
    }
    return range;
}

QList<TimelineHour> timelineOf(const QList<MealPlanWithRecipe> &entries)
{
    QList<MealPlanWithRecipe> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const MealPlanWithRecipe &left, const MealPlanWithRecipe &right) {
        return startMinutes(left.mealPlan) < startMinutes(right.mealPlan);
    });
    const HourRange range = timelineHours(entries);
    QList<TimelineHour> hours;
    for (int hour = range.first; hour <= range.last; ++hour) {
        hours.append(TimelineHour { .hour = hour, .entries = {} });
    }
    for (const MealPlanWithRecipe &entry : sorted) {
        // The index stays inside the list because timelineHours took its range from the same
        // hourOf values. With a first hour of 5, a meal at 18:45 (1125 minutes, hour 18) goes to
        // index 13.
        hours[hourOf(startMinutes(entry.mealPlan)) - range.first].entries.append(entry);
    }
    return hours;
}

QList<MealPlanWithRecipe> groupedByMealType(const QList<MealPlanWithRecipe> &entries)
{
    // Other types keep the order of their first entry after the six.
    QHash<QString, int> ranks;
    const QList<MealTypeInfo> &types = mealTypes();
    for (int index = 0; index < types.size(); ++index) {
        ranks.insert(types[index].storedValue, index);
    }
    // Starts far above the indexes of the known types, so other types sort after them.
    int nextOther = 1000;
    for (const MealPlanWithRecipe &entry : entries) {
        if (!ranks.contains(entry.mealPlan.mealType())) {
            ranks.insert(entry.mealPlan.mealType(), nextOther++);
        }
    }
    QList<MealPlanWithRecipe> grouped = entries;
    std::stable_sort(grouped.begin(), grouped.end(), [&ranks](const MealPlanWithRecipe &left, const MealPlanWithRecipe &right) {
        return ranks.value(left.mealPlan.mealType()) < ranks.value(right.mealPlan.mealType());
    });
    return grouped;
}

int monthChipLines(double cellHeight, double textScale)
{
    const double inner = cellHeight - 2 * 5;
    // At scale 1 a cell of 100 has 90 inside, a day line of 25.8 and chip lines of 20.7: 64.2 /
    // 20.7 is 3.1, so 3 lines. A cell too low for the day line gives a negative number, which ends
    // as 0.
    const double dayLine = 1.4 * 12 * textScale + 9;
    const double chipLine = 1.4 * 10.5 * textScale + 6;
    const double lines = std::floor((inner - dayLine) / chipLine);
    // Must come before the cast, as turning NaN or infinity into an int is undefined.
    if (!std::isfinite(lines)) {
        return 0;
    }
    return std::clamp(int(lines), 0, 4);
}

MonthCellFill monthCellFill(int lines, int entryCount)
{
    if (lines <= 0 || entryCount <= 0) {
        return {};
    }
    if (entryCount <= lines) {
        return { .chips = entryCount, .overflow = 0 };
    }
    // The last line is given up for the "+n" text: 5 entries on 3 lines make 2 chips and +3, and 4
    // entries on 1 line make no chip and +4.
    return { .chips = lines - 1, .overflow = entryCount - (lines - 1) };
}

WeekGridColumns weekGridColumns(double width, int days)
{
    const double dividers = days - 1;
    if (width >= days * 120.0) {
        // The dividers come off before the split: 1056 wide with 7 days gives (1056 - 6) / 7 =
        // 150.
        return { .columnWidth = (width - dividers) / days, .scrolls = false, .rowWidth = width };
    }
    return { .columnWidth = 120, .scrolls = true, .rowWidth = days * 120.0 + dividers };
}

int mealDots(int count)
{
    return std::clamp(count, 0, 3);
}

QString entryTitle(const MealPlanWithRecipe &entry, bool withCustomMeal)
{
    if (entry.recipe && !entry.recipe->title().trimmed().isEmpty()) {
        // Trimming serves the emptiness test alone; the text goes back with its spaces.
        return entry.recipe->title();
    }
    if (const std::optional<QString> &name = entry.mealPlan.name(); name && !name->trimmed().isEmpty()) {
        return *name;
    }
    if (withCustomMeal) {
        if (const std::optional<QString> &custom = entry.mealPlan.customMeal(); custom && !custom->trimmed().isEmpty()) {
            return *custom;
        }
    }
    return {};
}

QDateTime wallClockOn(QDate day, QTime time)
{
    const QDateTime local(day, time);
    if (local.isValid() || !day.isValid() || !time.isValid()) {
        return local;
    }
    // Read the wall clock with the offset in force just before the gap, then turn it into local time.
    int offset = day.startOfDay().offsetFromUtc();
    // Steps back a minute at a time to the last valid time. QTime wraps at midnight, so before
    // then exceeds time, the loop ends and the start of the day's offset stands.
    for (QTime before = time.addSecs(-60); before < time; before = before.addSecs(-60)) {
        const QDateTime earlier(day, before);
        if (earlier.isValid()) {
            offset = earlier.offsetFromUtc();
            break;
        }
    }
    // For 02:30 in a gap from 02:00 to 03:00 with +1 before it, 02:30 less one hour is 01:30 UTC,
    // which reads as 03:30 at the new +2.
    return QDateTime(day, time, QTimeZone::utc()).addSecs(-offset).toLocalTime();
}

} // namespace bw::planner
