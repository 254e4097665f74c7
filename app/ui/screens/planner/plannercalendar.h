#pragma once

#include "app/database/daos/mealplandao.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

// The planner's calendar rules. Everything is a local calendar day (QDate) or a wall-clock time
// (QTime); a day becomes an instant only where the meal plan is read or written, so no step ever
// adds 24 hours and a daylight-saving day is one day like any other.
namespace bw::planner {

// The three calendars, in the switcher's order; stored by these names.
enum class ViewMode { Month, Week, Day };

[[nodiscard]] QString viewModeName(ViewMode mode);
// "month", "week" or "day"; any other text is no mode.
[[nodiscard]] std::optional<ViewMode> viewModeFromName(const QString &name);

// The window widths at which the planner changes its layout.
inline constexpr double stripLayoutBelow = 600;
inline constexpr double expandedFrom = 900;

// The mode shown at the window width: below 600 always the week (the strip), else the chosen mode,
// else the month from 900 and the week (the rail) below.
[[nodiscard]] ViewMode effectiveViewMode(double windowWidth, std::optional<ViewMode> chosen);

// The first day of the week that holds the day, weeks starting on weekStartDay (1 Monday .. 7 Sunday).
[[nodiscard]] QDate weekStartOf(QDate day, int weekStartDay);
// One step of the mode away: the first of the month delta months on, delta weeks or delta days.
[[nodiscard]] QDate shiftedDay(QDate day, ViewMode mode, int delta);
[[nodiscard]] QDate monthAnchorOf(QDate day);
// The month view's 42 days: six weeks from the week start of the anchor month's first day.
[[nodiscard]] QList<QDate> monthGridDays(QDate anchor, int weekStartDay);

// An instant's calendar day and wall-clock time, read in local time as the meal plan stores them.
[[nodiscard]] QDate dayOf(const QDateTime &instant);
// The local instant of a wall-clock time on a day. A time that the day skips (the hour a change to
// summer time leaves out) is moved forward by the gap, 02:30 to 03:30, rather than made invalid.
[[nodiscard]] QDateTime wallClockOn(QDate day, QTime time);

// Where an entry stands on the day: its time of day in minutes, else its meal type's default time.
[[nodiscard]] int startMinutes(const MealPlan &plan);

struct HourRange
{
    int first = 6;
    int last = 22;

    friend bool operator==(const HourRange &, const HourRange &) = default;
};

// The timeline's hours: from the earlier of 6 and the first entry's hour to the later of 22 and the
// last entry's hour.
[[nodiscard]] HourRange timelineHours(const QList<MealPlanWithRecipe> &entries);

// The timeline's entries of each hour in the order they are shown: by start minute, ties kept in the
// query's order.
struct TimelineHour
{
    int hour = 0;
    QList<MealPlanWithRecipe> entries;
};
[[nodiscard]] QList<TimelineHour> timelineOf(const QList<MealPlanWithRecipe> &entries);

// A day column's order: grouped by the stored meal type compared exactly, the six types in their
// order first, any other text after them in the order it first appears; the query's order within a
// group.
[[nodiscard]] QList<MealPlanWithRecipe> groupedByMealType(const QList<MealPlanWithRecipe> &entries);

// How many chip lines a month cell of that height has room for, at the user's text scale (0 to 4).
[[nodiscard]] int monthChipLines(double cellHeight, double textScale);

struct MonthCellFill
{
    Q_GADGET
    Q_PROPERTY(int chips MEMBER chips FINAL)
    Q_PROPERTY(int overflow MEMBER overflow FINAL)

public:
    int chips = 0;
    // The entries not shown as chips, told as "+n"; 0 shows no such line.
    int overflow = 0;

    friend bool operator==(const MonthCellFill &, const MonthCellFill &) = default;
};
[[nodiscard]] MonthCellFill monthCellFill(int lines, int entryCount);

// The week grid's columns in the width: equal columns when seven of 120 fit, else 120-pixel columns
// (with one-pixel dividers) that scroll sideways.
struct WeekGridColumns
{
    Q_GADGET
    Q_PROPERTY(double columnWidth MEMBER columnWidth FINAL)
    Q_PROPERTY(bool scrolls MEMBER scrolls FINAL)
    Q_PROPERTY(double rowWidth MEMBER rowWidth FINAL)

public:
    double columnWidth = 120;
    bool scrolls = false;
    // The row's whole width, dividers included.
    double rowWidth = 0;

    friend bool operator==(const WeekGridColumns &, const WeekGridColumns &) = default;
};
[[nodiscard]] WeekGridColumns weekGridColumns(double width, int days = 7);

// The number of dots a day's meal count shows in the strip and the rail.
[[nodiscard]] int mealDots(int count);

// The recipe's title, else the entry's name (and, where the view allows it, its custom meal text);
// empty when there is none, which the views word as "Meal".
[[nodiscard]] QString entryTitle(const MealPlanWithRecipe &entry, bool withCustomMeal);

} // namespace bw::planner
