/*
 * Turns meal plan reads into the rows of the timeline, the week's days, the week's columns and the
 * month's cells. Each model's follow cuts the connection to the earlier read, takes the new one,
 * connects its changed signal to rebuild and rebuilds at once. A rebuild makes the whole row list
 * anew from the read's current value and the PlannerState, then passes it to setRows. The models
 * hold the state by reference, so it must outlive them, and a change in the state alone needs a
 * call to rebuild.
 */
#include "app/ui/screens/planner/plannerlayouts.h"

#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"
#include "app/providers/databaseproviders.h"
#include "app/theme/mealcolorpalette.h"
#include "app/theme/qtcolor.h"
#include "app/ui/screens/planner/plannercalendar.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/planner/plannerstate.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/text/datetext.h"
#include "app/utils/text/textutils.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString statusName(ObservableStateBase::Status status)
{
    switch (status) {
    case ObservableStateBase::Status::Loading:
        return u"loading"_s;
    case ObservableStateBase::Status::Data:
        return u"data"_s;
    case ObservableStateBase::Status::Error:
        return u"error"_s;
    }
    return u"loading"_s;
}

QString cleaned(const QString &title)
{
    return normalizeTitle(title).title;
}

QString dayKey(QDate day)
{
    // ISO text does not depend on the language, so a day keeps its key when the locale changes.
    return day.toString(Qt::ISODate);
}

QColor cardColor(const MealPlan &plan, QColor accent)
{
    // The accent takes the place of the primary colour, and the other colours keep their defaults.
    // The meal type's block colour goes along with the plan's own colour for resolveMealCardColor
    // to choose from.
    AppColors colors;
    colors.primary = Argb(accent.rgba());
    return toQColor(resolveMealCardColor(plan.cardColor(), colors, mealTypeInfo(plan.mealType()).blockColor));
}

// What a meal shows the same in every layout; each layout adds its own title.
PlannerCard cardRow(const MealPlanWithRecipe &entry, const PlannerState &state)
{
    const MealPlan &plan = entry.mealPlan;
    const std::optional<QString> recipeServings = entry.recipe ? entry.recipe->servings() : std::nullopt;
    const std::optional<qint64> badge = plannedServingsToShow(plan.servings(), entry.recipe.has_value(), recipeServings);
    // Both are needed: a plan can carry a recipe id without a recipe having come with the entry,
    // and then the card gets no location to open.
    const bool opensRecipe = plan.recipeId().has_value() && entry.recipe.has_value();
    PlannerCard card;
    card.key = plan.id();
    card.id = plan.id();
    card.mealType = plan.mealType();
    card.emoji = mealTypeInfo(plan.mealType()).emoji;
    card.color = cardColor(plan, state.accent());
    card.tint = card.color;
    // The same colour at 16 % opacity, set on the copy so that card.color stays as it was.
    card.tint.setAlphaF(0.16f);
    card.hasRecipe = opensRecipe;
    card.recipeId = entry.recipe ? entry.recipe->id() : QString();
    card.recipeTitle = entry.recipe ? entry.recipe->title() : QString();
    card.imagePath = entry.recipe ? entry.recipe->imagePath().value_or(QString()) : QString();
    card.courseId = entry.recipe ? entry.recipe->courseId().value_or(QString()) : QString();
    card.categoryId = entry.recipe ? entry.recipe->categoryId().value_or(QString()) : QString();
    card.location = opensRecipe ? plannedRecipeLocation(*plan.recipeId(), plan.servings()) : QString();
    // 0 together with an empty badgeText means no badge; the timeline tests the text to choose
    // what it tells about servings.
    card.badge = badge ? int(*badge) : 0;
    card.badgeText = badge ? state.l10n().plannedServingsBadge(int(*badge)) : QString();
    return card;
}

} // namespace

PlannerTimelineModel::PlannerTimelineModel(const PlannerState &state) : m_state(state)
{
}

QString PlannerTimelineModel::status() const
{
    // Having no read yet is told as loading, the same as a read that has not delivered.
    return m_day ? statusName(m_day->status()) : u"loading"_s;
}

QString PlannerTimelineModel::error() const
{
    return m_day && m_day->status() == ObservableStateBase::Status::Error ? m_state.l10n().errorDetail(m_day->errorText()) : QString();
}

bool PlannerTimelineModel::hasRecipe() const
{
    // Works on the meals kept by the last rebuild and asks for the plan's recipe id alone, whether
    // or not the recipe itself came with the entry.
    return std::any_of(m_dayMeals.cbegin(), m_dayMeals.cend(), [](const MealPlanWithRecipe &entry) { return entry.mealPlan.recipeId().has_value(); });
}

QString PlannerTimelineModel::revealKey() const
{
    return m_revealKey;
}

const QList<MealPlanWithRecipe> &PlannerTimelineModel::dayMeals() const
{
    return m_dayMeals;
}

void PlannerTimelineModel::follow(ObservableState<QList<MealPlanWithRecipe>> *day)
{
    // Without this the earlier read would go on triggering rebuilds. The model does not own the
    // read it is given, which must stay alive until follow is called with another or with null.
    disconnect(m_followed);
    m_day = day;
    if (m_day) {
        m_followed = connect(m_day, &ObservableStateBase::changed, this, &PlannerTimelineModel::rebuild);
    }
    // The signal tells of later changes only, so a value the read already holds has to be taken
    // here. With no read the hour lines from 6 to 22 still appear, 17 rows without meals.
    rebuild();
}

void PlannerTimelineModel::rebuild()
{
    // Set before anything else, because hasRecipe below and the timeline's hours are worked out
    // from it.
    m_dayMeals = m_day && m_day->value() ? *m_day->value() : QList<MealPlanWithRecipe>();
    const AppLocalizations &l10n = m_state.l10n();
    const QString locale = l10n.localeName();
    const QList<planner::TimelineHour> hours = planner::timelineOf(m_dayMeals);
    QList<PlannerTimelineRow> rows;
    m_revealKey.clear();
    // Read once for all rows. It also guards the lookup further down, which goes to the services'
    // selection only while selecting.
    const bool selectingNow = m_state.selecting();
    // The add-day-to-shopping-list button heads the list and scrolls with it; timelines without the
    // button draw the row empty.
    if (hasRecipe()) {
        PlannerTimelineRow shopping;
        shopping.key = u"shopping"_s;
        shopping.kind = u"shopping"_s;
        rows.append(shopping);
    }
    for (const planner::TimelineHour &hour : hours) {
        PlannerTimelineRow line;
        // The prefix gives hour rows keys of their own, such as "hour-7", beside the "shopping"
        // row and the meals, which use their plan ids.
        line.key = u"hour-"_s % QString::number(hour.hour);
        line.kind = u"hour"_s;
        line.hour = hour.hour;
        // The wall-clock hour itself: on a day that skips or repeats an hour every row still reads its
        // own hour once.
        line.label = timeSkeletonText(QTime(hour.hour, 0), u"jm", locale);
        rows.append(line);
        for (const MealPlanWithRecipe &entry : hour.entries) {
            // The hours run upwards and their entries are sorted by start, so the first meal met
            // here is the day's earliest.
            if (m_revealKey.isEmpty()) {
                m_revealKey = entry.mealPlan.id();
            }
            PlannerTimelineRow row;
            row.card = cardRow(entry, m_state);
            row.key = row.card.key;
            const QString title = planner::entryTitle(entry, true);
            row.kind = u"meal"_s;
            row.hour = hour.hour;
            row.card.title = title.isEmpty() ? l10n.mealFallbackTitle() : cleaned(title);
            row.typeLabel = mealTypeLabel(l10n, entry.mealPlan.mealType()).toUpper();
            // A time is told only if the plan has its own; a meal standing at its type's default
            // time shows none. After it comes the planned servings badge or, failing that, the
            // recipe's own servings, so the two do not appear together.
            QStringList meta;
            if (const std::optional<QDateTime> &time = entry.mealPlan.time()) {
                meta.append(timeSkeletonText(time->toLocalTime().time(), u"jm", locale));
            }
            if (!row.card.badgeText.isEmpty()) {
                meta.append(row.card.badgeText);
            } else if (entry.recipe) {
                if (const std::optional<QString> servings = servingsLabel(l10n, entry.recipe->servings())) {
                    meta.append(*servings);
                }
            }
            row.meta = meta.join(u"  ·  "_s);
            row.selected = selectingNow && m_state.services()->selection()->contains(entry.mealPlan.id());
            row.selecting = selectingNow;
            rows.append(row);
        }
    }
    setRows(rows);
    // Sent after the rows are in, so a view that reacts to a new revealKey can already find its
    // row. Status, error and hasRecipe notify through this signal too.
    Q_EMIT changed();
}

PlannerWeekDaysModel::PlannerWeekDaysModel(const PlannerState &state) : m_state(state)
{
}

void PlannerWeekDaysModel::follow(ObservableState<QMap<QDateTime, int>> *counts)
{
    // Ends the old connection first, so one change in the counts leads to one rebuild and a
    // dropped read to none.
    disconnect(m_followed);
    m_counts = counts;
    if (m_counts) {
        m_followed = connect(m_counts, &ObservableStateBase::changed, this, &PlannerWeekDaysModel::rebuild);
    }
    rebuild();
}

void PlannerWeekDaysModel::rebuild()
{
    QList<PlannerWeekDay> rows;
    // Until the state has services and a window width the list is empty. After that the seven days
    // show even with no counts read, each then without dots.
    if (m_state.services() && m_state.windowWidth() > 0) {
        const QString locale = m_state.l10n().localeName();
        const QDate first = m_state.weekStart();
        const QMap<QDateTime, int> counts = m_counts && m_counts->value() ? *m_counts->value() : QMap<QDateTime, int>();
        for (int offset = 0; offset < 7; ++offset) {
            const QDate day = first.addDays(offset);
            PlannerWeekDay row;
            row.key = dayKey(day);
            row.date = day;
            row.weekday = dateSkeletonText(day, u"E", locale);
            row.weekdayShort = row.weekday.left(3);
            row.dayNumber = QString::number(day.day());
            // The counts are looked up by the local start of the day, so their keys must be that
            // same instant. startOfDay also copes with days on which midnight is skipped. A day
            // missing from the map counts as 0.
            row.dots = planner::mealDots(counts.value(day.startOfDay()));
            row.selected = day == m_state.selectedDay();
            row.today = day == m_state.today();
            row.accessibleName = dateSkeletonText(day, u"MMMMEEEEd", locale);
            rows.append(row);
        }
    }
    setRows(rows);
}

PlannerWeekColumnsModel::PlannerWeekColumnsModel(const PlannerState &state) : m_state(state)
{
}

// The reads must be in day order from the state's week start, as rebuild gives each column its
// date by position: the read at index 2 is the week start plus two days. The state's week
// therefore has to be set before this call. The pointers are not owned and none may be null. An
// empty list leaves no columns.
void PlannerWeekColumnsModel::follow(const QList<ObservableState<QList<MealPlanWithRecipe>> *> &days)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_followed)) {
        disconnect(connection);
    }
    m_followed.clear();
    m_days = days;
    for (ObservableState<QList<MealPlanWithRecipe>> *day : days) {
        // Any one day's change rebuilds all columns.
        m_followed.append(connect(day, &ObservableStateBase::changed, this, &PlannerWeekColumnsModel::rebuild));
    }
    rebuild();
}

void PlannerWeekColumnsModel::rebuild()
{
    QList<PlannerWeekColumn> rows;
    const AppLocalizations &l10n = m_state.l10n();
    const QString locale = l10n.localeName();
    for (int offset = 0; offset < m_days.size(); ++offset) {
        const QDate day = m_state.weekStart().addDays(offset);
        const ObservableState<QList<MealPlanWithRecipe>> *state = m_days[offset];
        PlannerWeekColumn column;
        if (state->value()) {
            for (const MealPlanWithRecipe &entry : planner::groupedByMealType(*state->value())) {
                PlannerCard card = cardRow(entry, m_state);
                // Custom meal text is left out here, unlike in the timeline, so a meal with
                // nothing but that gets the fallback title. rawTitle keeps the wording that
                // cleaned may alter.
                const QString title = planner::entryTitle(entry, false);
                card.rawTitle = title.isEmpty() ? l10n.mealFallbackTitle() : title;
                card.title = title.isEmpty() ? l10n.mealFallbackTitle() : cleaned(title);
                column.cards.append(card);
            }
        }
        column.key = dayKey(day);
        column.date = day;
        column.weekday = dateSkeletonText(day, u"EEEE", locale);
        column.dayNumber = QString::number(day.day());
        column.month = dateSkeletonText(day, u"MMM", locale);
        column.today = day == m_state.today();
        // Cards already shown stay while a new read loads.
        column.status = state->value() ? u"data"_s : statusName(state->status());
        rows.append(column);
    }
    setRows(rows);
}

PlannerMonthModel::PlannerMonthModel(const PlannerState &state) : m_state(state)
{
}

void PlannerMonthModel::follow(DatabaseProviders &databases, QDate gridStart)
{
    disconnect(m_followed);
    // Moving the selected day within the same grid thus starts no new read. gridStart must be the
    // first day that monthGridDays gives for the state's anchor and week start, because rebuild
    // lays out its cells from those and not from this date.
    if (!m_month || gridStart != m_monthStart) {
        // The end is found by counting calendar days, not hours: a grid from 27 April runs to the
        // start of 8 June, whatever clock change lies between.
        m_month = databases.mealPlansForRange(gridStart.startOfDay(), gridStart.addDays(42).startOfDay());
        m_monthStart = gridStart;
    }
    // Needed for a kept read as well, since its connection was cut above.
    m_followed = connect(m_month.get(), &ObservableStateBase::changed, this, &PlannerMonthModel::rebuild);
    rebuild();
}

void PlannerMonthModel::drop()
{
    // Cut before the read is released, as another owner may keep it alive and changing. The
    // rebuild then finds no read and empties the rows.
    disconnect(m_followed);
    m_month.reset();
    rebuild();
}

void PlannerMonthModel::rebuild()
{
    QList<PlannerMonthCell> rows;
    if (m_month) {
        // Sorts the meals into days in one pass, so that each cell needs a single lookup. While
        // the read has no value the cells still appear, without chips.
        QHash<QDate, QList<PlannerCard>> chips;
        if (m_month->value()) {
            for (const MealPlanWithRecipe &entry : *m_month->value()) {
                PlannerCard chip = cardRow(entry, m_state);
                // The order differs from entryTitle: the recipe's title, then the custom text,
                // then the emoji. The plan's own name is not used.
                if (entry.recipe) {
                    chip.title = cleaned(entry.recipe->title());
                } else if (const std::optional<QString> &custom = entry.mealPlan.customMeal(); custom && !custom->isEmpty()) {
                    chip.title = *custom;
                } else {
                    chip.title = chip.emoji;
                }
                // dayOf gives the local day, the same calendar as the cells. Appending keeps the
                // read's order within a day.
                chips[planner::dayOf(entry.mealPlan.date())].append(chip);
            }
        }
        const QDate anchor = m_state.monthAnchor();
        for (const QDate &day : planner::monthGridDays(anchor, m_state.weekStartDay())) {
            PlannerMonthCell cell;
            cell.key = dayKey(day);
            cell.date = day;
            cell.dayNumber = QString::number(day.day());
            cell.inMonth = day.month() == anchor.month() && day.year() == anchor.year();
            cell.today = day == m_state.today();
            cell.selected = day == m_state.selectedDay();
            // Unlike operator[], value adds no entry for a day without meals. The cell gets all
            // chips of the day, not just those that fit its height.
            cell.chips = chips.value(day);
            cell.count = int(cell.chips.size());
            rows.append(cell);
        }
    }
    setRows(rows);
}

} // namespace bw

#include "moc_plannerlayouts.cpp"
