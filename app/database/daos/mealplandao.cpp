/*
 * Reads, changes and removes meal plan entries, joining them with their recipes where asked. The
 * single-entry updates end in updateFields, which stamps the update time, and the bulk ones repeat
 * them inside one transaction. Deletions erase the row and leave a tombstone in the sync journal,
 * which restoreMealPlans withdraws again. Watched queries fix their bounds when the watch is
 * created and run on the executor they are handed each time.
 */
#include "app/database/daos/mealplandao.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/watchedquery.h"
#include "app/platform/clock.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The local midnight of the date-time's calendar day.
QDateTime startOfDay(const QDateTime &dateTime)
{
    // Where a clock change skips midnight, Qt gives the first moment that exists on that day
    // instead of an invalid time.
    return dateTime.date().startOfDay();
}

// The next local midnight: a day with a daylight-saving change is not 24 hours long.
QDateTime startOfNextDay(const QDateTime &dateTime)
{
    return dateTime.date().addDays(1).startOfDay();
}

// A date-time as the date columns store it, for comparing with them.
SqlValue stored(const QDateTime &dateTime)
{
    // Bounds must pass through the same codec as the columns, since SQLite compares the stored
    // forms and not date-times.
    return FieldCodec<QDateTime>::toSql(dateTime);
}

// The time of day of time on the calendar day of date.
QDateTime sameTimeOfDayOn(const QDateTime &date, const QDateTime &time)
{
    // An entry timed 18:30 gets 18:30 on the new day. The result is in local time, whatever zone
    // the arguments carry.
    return QDateTime(date.date(), time.time());
}

MealPlanWithRecipe withRecipeOf(const ResultRow &row)
{
    // The outer join fills the recipe columns with null when an entry has no recipe or its recipe
    // row does not exist; testing the recipe's id tells this from a recipe with empty fields. The
    // prefixes here must be those given to aliasedColumns in withRecipesBetween.
    const bool hasRecipe = !row.value(u"recipes.id").isNull();
    return {
        MealPlansTable::read(row, u"meal_plans"),
        hasRecipe ? std::optional<Recipe>(RecipesTable::read(row, u"recipes")) : std::nullopt,
    };
}

} // namespace

qint64 MealPlanDao::insertMealPlan(const MealPlansCompanion &mealPlan)
{
    MealPlansTable::insert(m_executor, mealPlan);
    // This is SQLite's numeric row id, not the string id that the other methods take.
    return m_executor.lastInsertRowId();
}

void MealPlanDao::deleteMealPlan(const QString &mealPlanId)
{
    // The tombstone is written whether or not a row was deleted, unlike in deleteMealPlans, which
    // records the ids it found.
    m_executor.transaction([&mealPlanId](Executor &executor) {
        executor.execute(u"DELETE FROM \"meal_plans\" WHERE \"id\" = ?"_s, { mealPlanId });
        SyncJournal::recordDeletion(executor, JournalEntity::mealPlans, mealPlanId);
    });
}

QList<MealPlan> MealPlanDao::deleteMealPlans(const QStringList &mealPlanIds)
{
    return m_executor.transaction([&mealPlanIds](Executor &executor) {
        QList<MealPlan> removed;
        QStringList removedIds;
        for (const QString &id : mealPlanIds) {
            // The row is read before it is deleted, because the caller gets it back and can hand
            // it to restoreMealPlans.
            const QList<MealPlan> rows = MealPlansTable::select(executor, u"WHERE \"id\" = ?"_s, { id });
            // Unknown and repeated ids are passed over: for a, a, x with just a in the table, the
            // result holds one entry and one tombstone is written.
            if (rows.isEmpty() || removedIds.contains(id)) {
                continue;
            }
            executor.execute(u"DELETE FROM \"meal_plans\" WHERE \"id\" = ?"_s, { id });
            removed.append(rows.first());
            removedIds.append(id);
        }
        SyncJournal::recordDeletions(executor, JournalEntity::mealPlans, removedIds);
        return removed;
    });
}

int MealPlanDao::deleteMealPlansInRange(const QDateTime &start, const QDateTime &end)
{
    // Finding and deleting share a transaction, so the entries removed are those just found.
    // deleteMealPlans opens its own inside it.
    return m_executor.transaction([&start, &end](Executor &executor) {
        QStringList ids;
        for (const MealPlan &plan : MealPlanDao(executor).getMealPlansInRange(start, end)) {
            ids.append(plan.id());
        }
        return int(MealPlanDao(executor).deleteMealPlans(ids).size());
    });
}

void MealPlanDao::restoreMealPlans(const QList<MealPlan> &mealPlans)
{
    m_executor.transaction([&mealPlans](Executor &executor) {
        QStringList ids;
        for (const MealPlan &plan : mealPlans) {
            MealPlansTable::insert(executor, MealPlansTable::toCompanion(plan));
            ids.append(plan.id());
        }
        // The entries are back under their old ids, so a tombstone left pending would have the
        // sync delete entries that exist again.
        SyncJournal::withdrawDeletions(executor, JournalEntity::mealPlans, ids);
    });
}

QList<MealPlan> MealPlanDao::getMealPlansInRange(const QDateTime &start, const QDateTime &end)
{
    // The lower bound is included and the upper one is not, so ranges that meet at one moment
    // neither share an entry nor miss one. The bounds apply to the exact time given and are not
    // moved to the start of a day.
    return MealPlansTable::select(m_executor, u"WHERE \"date\" >= ? AND \"date\" < ?"_s, { stored(start), stored(end) });
}

QList<MealPlanWithRecipe> MealPlanDao::getMealPlansWithRecipesInRange(const QDateTime &start, const QDateTime &end)
{
    // The end is moved back to the start of its day, which leaves that day out: Monday 15:00 to
    // Thursday 10:00 covers Monday to Wednesday.
    return withRecipesBetween(startOfDay(start), startOfDay(end), u"date");
}

WatchedQuery<QList<MealPlanWithRecipe>> MealPlanDao::watchMealPlansWithRecipesForRange(AppDatabase &database, QDateTime start, QDateTime end)
{
    // The recipes table is watched as well, because the result carries recipe fields that can
    // change while the plan does not. The bounds are captured by value, as the query runs after
    // this function has returned.
    return { database, { MealPlansTable::name(), RecipesTable::name() }, [lower = startOfDay(start), upper = startOfDay(end)](Executor &executor) {
                // SQLite sorts nulls first in ascending order, so entries without a time lead the
                // list.
                return MealPlanDao(executor).withRecipesBetween(lower, upper, u"time");
            } };
}

WatchedQuery<QList<MealPlanWithRecipe>> MealPlanDao::watchMealPlansWithRecipesForDate(AppDatabase &database, QDateTime date)
{
    // The bounds belong to the date passed in: a watch still open after midnight goes on showing
    // that date.
    return { database, { MealPlansTable::name(), RecipesTable::name() }, [lower = startOfDay(date), upper = startOfNextDay(date)](Executor &executor) {
                return MealPlanDao(executor).withRecipesBetween(lower, upper, u"time");
            } };
}

WatchedQuery<QMap<QDateTime, int>> MealPlanDao::watchMealCountsForDateRangeAlt(AppDatabase &database, QDateTime start, QDateTime end)
{
    // The moments are passed on as they are, not moved to day starts, so a start at noon leaves
    // out entries stored earlier that day.
    return { database, { MealPlansTable::name() }, [start = std::move(start), end = std::move(end)](Executor &executor) {
                return MealPlanDao(executor).mealCountsBetween(start, end);
            } };
}

QList<PlannedRecipeDay> MealPlanDao::getPlannedRecipeDays()
{
    const QList<MealPlan> plans = MealPlansTable::select(m_executor, u"WHERE \"deleted_at\" IS NULL AND \"recipe_id\" IS NOT NULL"_s, {});
    QList<PlannedRecipeDay> days;
    days.reserve(plans.size());
    for (const MealPlan &plan : plans) {
        // Dereferencing is valid because the query leaves out rows whose recipe id is null. A
        // recipe planned several times appears once for each entry.
        days.append({ *plan.recipeId(), plan.date() });
    }
    return days;
}

WatchedQuery<QList<PlannedRecipeDay>> MealPlanDao::watchPlannedRecipeDays(AppDatabase &database)
{
    return { database, { MealPlansTable::name() }, [](Executor &executor) { return MealPlanDao(executor).getPlannedRecipeDays(); } };
}

int MealPlanDao::updateMealPlanType(const QString &mealPlanId, const QString &mealType)
{
    // A field not named in the companion is absent and leaves its column alone; the same goes for
    // the other short updates below.
    return updateFields(mealPlanId, { .mealType = mealType });
}

int MealPlanDao::updateMealPlanDate(const QString &mealPlanId, const QDateTime &date)
{
    // The present time is read and the new one written in one transaction, so the moved time is
    // built from the value it replaces.
    return m_executor.transaction([this, &mealPlanId, &date](Executor &executor) {
        const QList<MealPlan> plans = MealPlansTable::select(executor, u"WHERE \"id\" = ?"_s, { mealPlanId });
        if (plans.isEmpty()) {
            return 0;
        }
        MealPlansCompanion changes { .date = date };
        // The time column holds a full date-time, so it has to move with the date, or sorting by
        // it would still use the old day. Monday 18:30 moved to Thursday becomes Thursday 18:30;
        // an entry without a time stays without one.
        if (const std::optional<QDateTime> &time = plans.first().time()) {
            changes.time = sameTimeOfDayOn(date, *time);
        }
        return updateFields(mealPlanId, changes);
    });
}

int MealPlanDao::updateMealPlansType(const QStringList &mealPlanIds, const QString &mealType)
{
    return m_executor.transaction([&mealPlanIds, &mealType](Executor &executor) {
        int changed = 0;
        for (const QString &id : mealPlanIds) {
            // An unknown id adds 0, and an id listed twice is counted twice.
            changed += MealPlanDao(executor).updateMealPlanType(id, mealType);
        }
        return changed;
    });
}

int MealPlanDao::updateMealPlansDate(const QStringList &mealPlanIds, const QDateTime &date)
{
    return m_executor.transaction([&mealPlanIds, &date](Executor &executor) {
        int changed = 0;
        for (const QString &id : mealPlanIds) {
            // Each entry keeps its own time of day, since the move is worked out for one entry at
            // a time.
            changed += MealPlanDao(executor).updateMealPlanDate(id, date);
        }
        return changed;
    });
}

int MealPlanDao::updateMealPlanTime(const QString &mealPlanId, const std::optional<QDateTime> &time)
{
    // An empty optional is a present field holding null, so it clears the column instead of
    // leaving it as it was.
    return updateFields(mealPlanId, { .time = time });
}

int MealPlanDao::updateMealPlanSchedule(const QString &mealPlanId, const QDateTime &date, const std::optional<QDateTime> &time)
{
    // Both values are written as given. Unlike updateMealPlanDate, this does not carry the time
    // over to the new day, so the two must already agree.
    return updateFields(mealPlanId, { .date = date, .time = time });
}

int MealPlanDao::updateMealPlanRecipe(const QString &mealPlanId, const std::optional<QString> &recipeId)
{
    return updateFields(mealPlanId, { .recipeId = recipeId });
}

int MealPlanDao::updateMealPlanServings(const QString &mealPlanId, std::optional<qint64> servings)
{
    return updateFields(mealPlanId, { .servings = servings });
}

int MealPlanDao::updateMealPlanCardColor(const QString &mealPlanId, const std::optional<QString> &cardColor)
{
    return updateFields(mealPlanId, { .cardColor = cardColor });
}

bool MealPlanDao::isRecipePlanned(const QDateTime &day, const QString &mealType, const QString &recipeId)
{
    // Entries that arrive by sync or import may carry the meal type in another case.
    const QString sql = u"SELECT 1 FROM \"meal_plans\" WHERE \"recipe_id\" = ? AND lower(\"meal_type\") = lower(?) AND \"date\" >= ? AND \"date\" < ? "
                        "AND \"deleted_at\" IS NULL LIMIT 1"_s;
    // The values follow the order of the placeholders: recipe, meal type, start of the day, start
    // of the next day. The statement selects a constant, so having a row at all is the answer.
    return m_executor.selectFirst(sql, { recipeId, mealType, stored(startOfDay(day)), stored(startOfNextDay(day)) }).has_value();
}

QHash<QString, QDateTime> MealPlanDao::nextPlannedDays(const QStringList &recipeIds, const QDateTime &from)
{
    // Repeated ids would bind needless parameters. The set's arbitrary order does no harm, as the
    // result is looked up by id.
    const QSet<QString> distinctIds(recipeIds.cbegin(), recipeIds.cend());
    if (distinctIds.isEmpty()) {
        return {};
    }
    QStringList placeholders;
    SqlValues parameters;
    for (const QString &recipeId : distinctIds) {
        placeholders.append(u"?"_s);
        parameters.append(recipeId);
    }
    // The day comes last because its placeholder follows the IN list: three ids make four
    // parameters.
    parameters.append(stored(startOfDay(from)));
    const QString clauses = u"WHERE \"recipe_id\" IN ("_s % placeholders.join(u", "_s) % u") AND \"date\" >= ? AND \"deleted_at\" IS NULL ORDER BY \"date\""_s;
    QHash<QString, QDateTime> days;
    for (const MealPlan &plan : MealPlansTable::select(m_executor, clauses, parameters)) {
        // Rows come by ascending date, so the first one seen for a recipe is its earliest and
        // later ones are passed over. Planned on Tuesday and Friday and asked from Wednesday, a
        // recipe gets Friday; one with nothing ahead is missing from the result. IN matches no
        // null, so the id is there to dereference.
        if (!days.contains(*plan.recipeId())) {
            days.insert(*plan.recipeId(), startOfDay(plan.date()));
        }
    }
    return days;
}

// The order column is spliced into the statement, so it must be a constant name of a meal_plans
// column; the callers here pass date or time.
QList<MealPlanWithRecipe> MealPlanDao::withRecipesBetween(const QDateTime &lower, const QDateTime &upper, QStringView orderColumn)
{
    // Each column gets an alias with its table's prefix, so that same-named columns such as the
    // two ids stay apart in one row.
    const QString sql = u"SELECT "_s % MealPlansTable::aliasedColumns(u"meal_plans") % u", "_s % RecipesTable::aliasedColumns(u"recipes")
        % u" FROM \"meal_plans\" LEFT OUTER JOIN \"recipes\" ON \"recipes\".\"id\" = \"meal_plans\".\"recipe_id\""
          u" WHERE \"meal_plans\".\"date\" >= ? AND \"meal_plans\".\"date\" < ? ORDER BY \"meal_plans\".\""_s
        % orderColumn % u'"';
    QList<MealPlanWithRecipe> plans;
    for (const ResultRow &row : m_executor.select(sql, { stored(lower), stored(upper) })) {
        plans.append(withRecipeOf(row));
    }
    return plans;
}

QMap<QDateTime, int> MealPlanDao::mealCountsBetween(const QDateTime &start, const QDateTime &end)
{
    QMap<QDateTime, int> counts;
    // Here the upper bound is included: an entry stored at exactly the end counts, unlike in the
    // other range queries.
    for (const MealPlan &plan : MealPlansTable::select(m_executor, u"WHERE \"date\" >= ? AND \"date\" <= ?"_s, { stored(start), stored(end) })) {
        // A day not yet in the map starts at 0, and entries at different hours of one day share
        // its key. Days without entries have no key, so a reader must take a missing day as 0.
        ++counts[startOfDay(plan.date())];
    }
    return counts;
}

// The changes are taken by value, so the stamp goes into a copy and replaces any update time the
// caller set. The result is 0 when no entry has the id.
int MealPlanDao::updateFields(const QString &mealPlanId, MealPlansCompanion changes)
{
    changes.updatedAt = m_executor.clock().nowLocal();
    return MealPlansTable::update(m_executor, changes, u"\"id\" = ?"_s, { mealPlanId });
}

} // namespace bw
