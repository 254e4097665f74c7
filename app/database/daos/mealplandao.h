#pragma once

#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppDatabase;
// Only named in the watch* declarations; their callers include watchedquery.h.
template<typename T>
class WatchedQuery;
class Executor;

// A meal-plan entry with its recipe: null when the entry has none or the recipe row no longer exists.
// A recipe in the trash still comes with its entries.
struct MealPlanWithRecipe
{
    MealPlan mealPlan;
    std::optional<Recipe> recipe;

    friend bool operator==(const MealPlanWithRecipe &, const MealPlanWithRecipe &) = default;
};

// A recipe planned on a day: the entry's recipe id and date (the day's local midnight).
struct PlannedRecipeDay
{
    QString recipeId;
    QDateTime date;

    friend bool operator==(const PlannedRecipeDay &, const PlannedRecipeDay &) = default;
};

// The data access of the meal plan, over the executor of one job. Days are local calendar days: a
// day runs from its local midnight to the next day's, however long that is on a daylight-saving day.
// Deleting an entry records its tombstone in the same transaction; updates only stamp updated_at.
class MealPlanDao
{
public:
    explicit MealPlanDao(Executor &executor) : m_executor(executor)
    {
    }

    // Answers the row id of the new row.
    qint64 insertMealPlan(const MealPlansCompanion &mealPlan);
    // The tombstone is recorded even for an id that names no entry.
    void deleteMealPlan(const QString &mealPlanId);

    // Removes the entries in one transaction with their tombstones and answers the rows as they were,
    // in the order of the ids, for an undo; ids without an entry are passed over.
    QList<MealPlan> deleteMealPlans(const QStringList &mealPlanIds);
    // Removes every entry dated at or after start and before end (the bounds taken exactly as given)
    // in one transaction with their tombstones; answers how many went.
    int deleteMealPlansInRange(const QDateTime &start, const QDateTime &end);
    // Brings removed entries back exactly as they were (id, fields and time stamps) and takes back
    // their tombstones, all in one transaction; an entry whose id exists again makes it fail whole.
    void restoreMealPlans(const QList<MealPlan> &mealPlans);

    // Entries dated at or after start and before end, the bounds taken exactly as given; no order.
    [[nodiscard]] QList<MealPlan> getMealPlansInRange(const QDateTime &start, const QDateTime &end);
    // Entries from the day of start up to, not including, the day of end, by date.
    [[nodiscard]] QList<MealPlanWithRecipe> getMealPlansWithRecipesInRange(const QDateTime &start, const QDateTime &end);
    // The same entries by time, entries without a time first.
    [[nodiscard]] static WatchedQuery<QList<MealPlanWithRecipe>> watchMealPlansWithRecipesForRange(AppDatabase &database, QDateTime start, QDateTime end);
    // The entries of the day of date, by time, entries without a time first.
    [[nodiscard]] static WatchedQuery<QList<MealPlanWithRecipe>> watchMealPlansWithRecipesForDate(AppDatabase &database, QDateTime date);
    // Local midnight of each day to the number of its entries dated from start to end, both included
    // and taken exactly as given; days without entries have no key.
    [[nodiscard]] static WatchedQuery<QMap<QDateTime, int>> watchMealCountsForDateRangeAlt(AppDatabase &database, QDateTime start, QDateTime end);
    // Every entry with a recipe and without a deletion time, whatever its day and meal type; no order.
    [[nodiscard]] QList<PlannedRecipeDay> getPlannedRecipeDays();
    [[nodiscard]] static WatchedQuery<QList<PlannedRecipeDay>> watchPlannedRecipeDays(AppDatabase &database);

    // Each update sets its field(s) and updated_at, and answers the number of rows changed.
    int updateMealPlanType(const QString &mealPlanId, const QString &mealType);
    // Moves the time along to the same time of day on the new date, so that lists ordered by time
    // keep the entry on its new day.
    int updateMealPlanDate(const QString &mealPlanId, const QDateTime &date);
    // The same for several entries in one transaction: all of them change or none.
    int updateMealPlansType(const QStringList &mealPlanIds, const QString &mealType);
    int updateMealPlansDate(const QStringList &mealPlanIds, const QDateTime &date);
    // Null clears the time.
    int updateMealPlanTime(const QString &mealPlanId, const std::optional<QDateTime> &time);
    int updateMealPlanSchedule(const QString &mealPlanId, const QDateTime &date, const std::optional<QDateTime> &time);
    // Null makes it a meal without recipe.
    int updateMealPlanRecipe(const QString &mealPlanId, const std::optional<QString> &recipeId);
    // Null: the recipe's own number of servings.
    int updateMealPlanServings(const QString &mealPlanId, std::optional<qint64> servings);
    // Null: the automatic colour.
    int updateMealPlanCardColor(const QString &mealPlanId, const std::optional<QString> &cardColor);

    // Whether an entry without a deletion time plans the recipe on the day of the given date-time
    // for the meal type, whatever the case of its letters.
    [[nodiscard]] bool isRecipePlanned(const QDateTime &day, const QString &mealType, const QString &recipeId);
    // For each recipe planned on or after the day of from (entries without a deletion time), the
    // local midnight of the earliest such day; recipes not planned then have no key.
    [[nodiscard]] QHash<QString, QDateTime> nextPlannedDays(const QStringList &recipeIds, const QDateTime &from);

private:
    // Entries dated from lower (included) to upper (excluded) with their recipes, ordered by the
    // meal_plans column given.
    [[nodiscard]] QList<MealPlanWithRecipe> withRecipesBetween(const QDateTime &lower, const QDateTime &upper, QStringView orderColumn);
    [[nodiscard]] QMap<QDateTime, int> mealCountsBetween(const QDateTime &start, const QDateTime &end);
    // Writes the changes and updated_at into the entry.
    int updateFields(const QString &mealPlanId, MealPlansCompanion changes);

    Executor &m_executor;
};

} // namespace bw

Q_DECLARE_TYPEINFO(bw::MealPlanWithRecipe, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(bw::PlannedRecipeDay, Q_RELOCATABLE_TYPE);
