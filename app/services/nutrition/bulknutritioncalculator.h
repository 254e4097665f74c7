#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/models/nutritiondata.h"
#include "app/services/nutrition/bulknutritioncontrol.h"
#include "app/services/nutrition/nutritioncalculation.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

// The bulk nutrition run: estimates the nutrition of many recipes (a cookbook's, or every one the
// account may write to) and stores each estimate in the recipe, sub-recipes before the recipes that
// use them, in transactions of a few recipes, so that a stop, a crash or one bad recipe loses at most
// the pending batch. Plus the loaders of a run's recipes and the survey of what they already hold.
namespace bw {

class AppDatabase;

namespace nutrition {

class UsdaService;

// Which recipes of the selection a run calculates.
enum class BulkNutritionScope {
    MissingOnly, // only recipes without nutrition; the sheet's default
    All, // every recipe of the selection
};

// "BulkNutritionScope.missingOnly", "BulkNutritionScope.all".
[[nodiscard]] QString textOf(BulkNutritionScope scope);

// What a recipe's stored nutrition JSON holds.
enum class StoredNutrition {
    None, // no usable nutrition
    Calculated, // an estimate (isEstimated is true)
    Entered, // values typed by hand or brought along by an import
};

// The stored text read as a record; nothing for no text, a text that is not a JSON object, or one
// that holds a value of the wrong type.
[[nodiscard]] std::optional<NutritionData> parseStoredNutrition(const std::optional<QString> &json);
// None also when none of the thirty main nutrients is present: the fat breakdown and water alone
// do not count.
[[nodiscard]] StoredNutrition storedNutritionOf(const std::optional<QString> &json);

// Reported before every recipe, and once more when the run ends (without a title).
struct BulkNutritionProgress
{
    // The recipes of the work list before the one about to be calculated.
    int done = 0;
    // The length of the work list.
    int total = 0;
    // The recipe about to be calculated; none in the last report.
    std::optional<QString> title;

    // 1 for an empty work list, else done / total within 0..1.
    [[nodiscard]] double fraction() const;

    friend bool operator==(const BulkNutritionProgress &, const BulkNutritionProgress &) = default;
};

// One recipe of the report.
struct BulkNutritionRecipe
{
    QString id;
    QString title;
    // The ingredients whose nutrition entered the estimate; 0 when none was made.
    int matched = 0;
    // The ingredient lines that are not headings.
    int total = 0;
    // Not in the selection: taken in as a linked sub-recipe of one that is.
    bool external = false;

    friend bool operator==(const BulkNutritionRecipe &, const BulkNutritionRecipe &) = default;
};

struct BulkNutritionReport
{
    // In run order, with those whose stored estimate was already the same.
    QList<BulkNutritionRecipe> calculated;
    // Without one ingredient line (headings do not count).
    QList<BulkNutritionRecipe> noIngredients;
    // Whose rows could not be read, whose calculation threw, or in which nothing matched.
    QList<BulkNutritionRecipe> failed;
    // Recipes of the selection that needed no calculation.
    int skippedBefore = 0;
    // Recipes of the selection still waiting when the run stopped.
    int notReached = 0;
    bool stopped = false;
    // A written recipe lies in a shared cookbook the account may edit: the sync should carry it.
    bool sharedChanged = false;

    // skippedBefore + notReached + the recipes of the selection in noIngredients and failed.
    [[nodiscard]] int skipped() const;
    // The recipes of calculated taken in as sub-recipes.
    [[nodiscard]] int externalCount() const;
    // noIngredients followed by failed.
    [[nodiscard]] QList<BulkNutritionRecipe> notCalculated() const;
    // The recipes of calculated, in order, with fewer than 70 % of their lines matched.
    [[nodiscard]] QList<BulkNutritionRecipe> lowMatch() const;

    friend bool operator==(const BulkNutritionReport &, const BulkNutritionReport &) = default;
};

// What a set of recipes already holds.
struct BulkNutritionSurvey
{
    int total = 0;
    // Whose nutrition is none.
    int missing = 0;
    // total - missing.
    int existing = 0;
    // Whose nutrition was typed by hand or imported.
    int entered = 0;

    [[nodiscard]] static BulkNutritionSurvey of(const QList<Recipe> &recipes);

    friend bool operator==(const BulkNutritionSurvey &, const BulkNutritionSurvey &) = default;
};

// What the run asks of the account: the rights over shared cookbooks and the dirty marks that make
// the sync push a written recipe. The composition root adapts the account's collaboration to it.
class BulkNutritionCollaboration
{
public:
    virtual ~BulkNutritionCollaboration() = default;
    // A cookbook another account shares with this one.
    [[nodiscard]] virtual bool isCollabCookbook(const QString &cookbookId) const = 0;
    // Whether a shared cookbook grants this account "edit" or "add"; false for one not shared.
    [[nodiscard]] virtual bool canEditCookbook(const QString &cookbookId) const = 0;
    virtual void markRecipeDirty(const QString &recipeId) = 0;
};

// One recipe's estimate as the run asks for it: the rows without headings, the program's language,
// the linked sub-recipes by row and the servings text ("1" when the recipe has none). The program's
// form is the nutrition calculator with its row matching on the thread pool; a failure is thrown.
using BulkRecipeCalculation
    = std::function<QCoro::Task<NutritionCalculationResult>(QList<Ingredient> rows, QString languageCode, LinkedRecipes linkedRecipes, QString servings)>;

// The calculation of the program: the nutrition calculator over the food list's tables and saved
// choices as they stand when a recipe starts, its row matching run on the thread pool.
[[nodiscard]] BulkRecipeCalculation threadPoolCalculation(std::shared_ptr<UsdaService> foodList);

// Receives every progress report of a run, on the UI thread.
using BulkNutritionProgressReceiver = std::function<void(const BulkNutritionProgress &)>;

// What the bulk nutrition sheet asks of the run; the sheet's tests script it.
class BulkNutritionRunner
{
public:
    virtual ~BulkNutritionRunner() = default;
    // The cookbook's recipes out of the trash, by title. The cookbook's rights are the run's to test.
    [[nodiscard]] virtual QCoro::Task<QList<Recipe>> recipesOfCookbook(QString cookbookId) = 0;
    // Every recipe out of the trash, by title, whose cookbook exists, is not deleted and may be
    // written to (canCalculateNutritionIn).
    [[nodiscard]] virtual QCoro::Task<QList<Recipe>> recipesOfLibrary() = 0;
    // Calculates and stores what the scope asks of the selection. Stopping the control (or its
    // destruction) ends the run before its next recipe; the pending batch is still written. A recipe
    // that cannot be read or calculated is reported and the run goes on; a failing write ends it
    // with that error (thrown from the task), what was written before staying.
    [[nodiscard]] virtual QCoro::Task<BulkNutritionReport> run(QList<Recipe> selection,
        QPointer<BulkNutritionControl> control,
        QString languageCode,
        BulkNutritionProgressReceiver onProgress,
        BulkNutritionScope scope)
        = 0;
};

// The run over the library. Everything one run builds lives in that run's coroutine, which keeps its
// own share of what the calculator was made with: a run goes on to its end (or its stop) when the
// calculator or the sheet that started it goes away first. The collaboration must outlive the runs; a
// run whose library is closed under it ends with that failure.
class BulkNutritionCalculator final : public BulkNutritionRunner
{
public:
    // Awaited before every recipe, so that painting and a stop are handled between two recipes.
    using Pause = std::function<QCoro::Task<>()>;

    BulkNutritionCalculator(
        AppDatabase &database, BulkRecipeCalculation calculator, BulkNutritionCollaboration &collaboration, Pause pause = nextEvent, int batchSize = 20);
    ~BulkNutritionCalculator() override;

    [[nodiscard]] QCoro::Task<QList<Recipe>> recipesOfCookbook(QString cookbookId) override;
    [[nodiscard]] QCoro::Task<QList<Recipe>> recipesOfLibrary() override;
    [[nodiscard]] QCoro::Task<BulkNutritionReport> run(QList<Recipe> selection,
        QPointer<BulkNutritionControl> control,
        QString languageCode,
        BulkNutritionProgressReceiver onProgress,
        BulkNutritionScope scope) override;

private:
    struct Parts;
    struct Run;

    // The estimate stored and the new one differ at most in their calculation time, and the stored one
    // is an estimate: then the new one is not written.
    [[nodiscard]] static bool sameButForTime(const std::optional<QString> &stored, const QString &fresh);

    std::shared_ptr<const Parts> m_parts;
};

// The program's run over a library, the food list in use and the account's rights.
[[nodiscard]] std::unique_ptr<BulkNutritionCalculator> makeBulkNutritionCalculator(
    AppDatabase &database, std::shared_ptr<UsdaService> foodList, BulkNutritionCollaboration &collaboration);

} // namespace nutrition
} // namespace bw
