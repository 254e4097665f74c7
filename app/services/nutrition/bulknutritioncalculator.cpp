#include "app/services/nutrition/bulknutritioncalculator.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/services/nutrition/nutritioncalculator.h"
#include "app/services/nutrition/usdaservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QCoro/QCoroFuture>
#include <QElapsedTimer>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

constexpr QStringView headingNotes = u"__header__";
constexpr QStringView diagnosticComponent = u"BulkNutrition";

// How many recipes' links one read job takes when the run orders its work: small enough that the
// results arriving on the UI thread are sorted in well under a frame.
constexpr qsizetype linksPerJob = 200;
// The longest the UI thread orders the work before it lets the loop run once.
constexpr qint64 orderingSliceNanos = 2'000'000;

// The nutrients whose presence makes a stored record count as nutrition at all; the fat breakdown and
// water alone do not.
constexpr std::array<NutritionData::Nutrient, 30> countedNutrients {
    NutritionData::Calories,
    NutritionData::Protein,
    NutritionData::Carbohydrates,
    NutritionData::Fat,
    NutritionData::Fiber,
    NutritionData::Sugar,
    NutritionData::Sodium,
    NutritionData::Cholesterol,
    NutritionData::VitaminA,
    NutritionData::VitaminC,
    NutritionData::VitaminD,
    NutritionData::VitaminE,
    NutritionData::VitaminK,
    NutritionData::VitaminB1,
    NutritionData::VitaminB2,
    NutritionData::VitaminB3,
    NutritionData::VitaminB5,
    NutritionData::VitaminB6,
    NutritionData::VitaminB12,
    NutritionData::Folate,
    NutritionData::Choline,
    NutritionData::Calcium,
    NutritionData::Iron,
    NutritionData::Magnesium,
    NutritionData::Phosphorus,
    NutritionData::Potassium,
    NutritionData::Zinc,
    NutritionData::Copper,
    NutritionData::Manganese,
    NutritionData::Selenium,
};

// A JSON object text without its calculation time, or nothing when the text is no object.
std::optional<Json> withoutTime(const QString &text)
{
    JsonParseResult parsed = parseJson(QStringView(text));
    if (!parsed.value || !parsed.value->is_object()) {
        return std::nullopt;
    }
    parsed.value->erase("calculatedAt");
    return std::move(parsed.value);
}

// Lets the UI loop run once whenever the UI thread has worked a slice without a break.
class Slicer
{
public:
    Slicer()
    {
        m_clock.start();
    }

    [[nodiscard]] bool due() const
    {
        return m_clock.nsecsElapsed() > orderingSliceNanos;
    }
    QCoro::Task<> yield()
    {
        co_await nextEvent();
        m_clock.restart();
    }

private:
    QElapsedTimer m_clock;
};

// What one read job gives of one recipe: its rows, or why they could not be read.
struct RecipeRows
{
    QList<Ingredient> rows;
    QString error;
};

// The links of several recipes read in one job; a recipe whose links cannot be read is named with the
// error instead, and the others are read on.
struct LinksRead
{
    QHash<QString, IngredientLinksMap> links;
    QHash<QString, QString> errors;
};

LinksRead readLinks(Executor &executor, const QStringList &recipeIds)
{
    LinksRead read;
    RecipeDao dao(executor);
    for (const QString &id : recipeIds) {
        try {
            read.links.insert(id, dao.getIngredientLinksMap(id));
        } catch (...) {
            read.errors.insert(id, exceptionText(std::current_exception()));
        }
    }
    return read;
}

[[noreturn]] void throwClosed()
{
    throw std::runtime_error("The library was closed");
}

QCoro::Task<NutritionCalculationResult> calculateOnThreadPool(
    std::shared_ptr<UsdaService> foodList, QList<Ingredient> rows, QString languageCode, LinkedRecipes linkedRecipes, QString servings)
{
    // The snapshot is taken on the UI thread, where the food list lives; the matching over it runs on a
    // thread of the pool.
    std::shared_ptr<FoodListSource> snapshot = co_await foodList->snapshot();
    co_return co_await QtConcurrent::run(
        [snapshot = std::move(snapshot), rows = std::move(rows), languageCode = std::move(languageCode), linkedRecipes = std::move(linkedRecipes), servings]() {
            return calculateNow(snapshot, rows, languageCode, linkedRecipes, servings);
        });
}

} // namespace

QString textOf(BulkNutritionScope scope)
{
    return scope == BulkNutritionScope::All ? u"BulkNutritionScope.all"_s : u"BulkNutritionScope.missingOnly"_s;
}

std::optional<NutritionData> parseStoredNutrition(const std::optional<QString> &json)
{
    if (!json) {
        return std::nullopt;
    }
    const JsonParseResult parsed = parseJson(QStringView(*json));
    if (!parsed.value || !parsed.value->is_object()) {
        return std::nullopt;
    }
    return NutritionData::fromJson(*parsed.value);
}

StoredNutrition storedNutritionOf(const std::optional<QString> &json)
{
    const std::optional<NutritionData> stored = parseStoredNutrition(json);
    if (!stored || std::ranges::none_of(countedNutrients, [&stored](NutritionData::Nutrient nutrient) { return stored->value(nutrient).has_value(); })) {
        return StoredNutrition::None;
    }
    return stored->isEstimated.value_or(false) ? StoredNutrition::Calculated : StoredNutrition::Entered;
}

double BulkNutritionProgress::fraction() const
{
    return total == 0 ? 1.0 : std::clamp(double(done) / double(total), 0.0, 1.0);
}

int BulkNutritionReport::skipped() const
{
    const auto ofSelection = [](const QList<BulkNutritionRecipe> &recipes) {
        return int(std::ranges::count_if(recipes, [](const BulkNutritionRecipe &recipe) { return !recipe.external; }));
    };
    return skippedBefore + notReached + ofSelection(noIngredients) + ofSelection(failed);
}

int BulkNutritionReport::externalCount() const
{
    return int(std::ranges::count_if(calculated, [](const BulkNutritionRecipe &recipe) { return recipe.external; }));
}

QList<BulkNutritionRecipe> BulkNutritionReport::notCalculated() const
{
    return noIngredients + failed;
}

QList<BulkNutritionRecipe> BulkNutritionReport::lowMatch() const
{
    QList<BulkNutritionRecipe> low;
    for (const BulkNutritionRecipe &recipe : calculated) {
        if (recipe.total == 0 || double(recipe.matched) / double(recipe.total) * 100 < 70) {
            low.append(recipe);
        }
    }
    return low;
}

BulkNutritionSurvey BulkNutritionSurvey::of(const QList<Recipe> &recipes)
{
    BulkNutritionSurvey survey { .total = int(recipes.size()) };
    for (const Recipe &recipe : recipes) {
        switch (storedNutritionOf(recipe.nutritionJson())) {
        case StoredNutrition::None:
            ++survey.missing;
            break;
        case StoredNutrition::Entered:
            ++survey.entered;
            break;
        case StoredNutrition::Calculated:
            break;
        }
    }
    survey.existing = survey.total - survey.missing;
    return survey;
}

struct BulkNutritionCalculator::Parts
{
    QPointer<AppDatabase> database;
    BulkRecipeCalculation calculator;
    BulkNutritionCollaboration &collaboration;
    Pause pause;
    int batchSize = 20;

    [[nodiscard]] AppDatabase &openDatabase() const
    {
        if (!database) {
            throwClosed();
        }
        return *database;
    }
};

// One run: everything it builds lives here, for the run's duration only.
struct BulkNutritionCalculator::Run
{
    std::shared_ptr<const Parts> parts;
    QString languageCode;
    BulkNutritionScope scope = BulkNutritionScope::MissingOnly;

    // The selection as given, and each id's place in it (a later duplicate wins). The run keeps ids and
    // places rather than copies of the rows, which a large library would double.
    QList<Recipe> given;
    QHash<QString, qsizetype> selection;
    // The linked recipes outside the selection that the run takes in, as their links read them.
    QHash<QString, Recipe> takenIn;
    QHash<QString, Cookbook> cookbooks;
    // The recipes another recipe's estimate counts, and the nutrition JSON this run decided to write
    // for them.
    QSet<QString> linkTargets;
    QHash<QString, QString> written;
    // Each recipe's links, read at most once; a recipe whose links could not be read has its error.
    QHash<QString, IngredientLinksMap> links;
    QHash<QString, QString> readErrors;
    // The recipe ids in calculation order.
    QStringList workList;
    QSet<QString> visited;
    QList<std::pair<Recipe, QString>> pending;
    BulkNutritionReport report;
    Slicer slicer;

    // Lets go of the run's tables on the thread pool: freeing the rows of a large library takes the UI
    // thread longer than a frame.
    void release()
    {
        QThreadPool::globalInstance()->start([selection = std::exchange(selection, {}),
                                                 links = std::exchange(links, {}),
                                                 workList = std::exchange(workList, {}),
                                                 visited = std::exchange(visited, {})]() {});
    }

    [[nodiscard]] bool needsCalculation(const Recipe &recipe) const
    {
        if (const auto cookbook = cookbooks.constFind(recipe.cookbookId());
            cookbook != cookbooks.cend() && !canCalculateNutritionIn(*cookbook, parts->collaboration)) {
            return false;
        }
        if (selection.contains(recipe.id()) && scope == BulkNutritionScope::All) {
            return true;
        }
        return storedNutritionOf(recipe.nutritionJson()) == StoredNutrition::None;
    }

    [[nodiscard]] const Recipe *selected(const QString &id) const
    {
        const auto place = selection.constFind(id);
        return place == selection.cend() ? nullptr : &given.at(*place);
    }

    [[nodiscard]] const Recipe &recipeOf(const QString &id) const
    {
        const Recipe *chosen = selected(id);
        return chosen ? *chosen : *takenIn.constFind(id);
    }

    // The selection's record of a linked recipe, else the row the link read.
    [[nodiscard]] const Recipe &targetOf(const RecipeLinkInfo &link) const
    {
        const Recipe *chosen = selected(link.recipe.id());
        return chosen ? *chosen : link.recipe;
    }

    // Reads the links of the recipes not read yet, a few recipes to a job.
    QCoro::Task<> readLinksOf(QStringList recipeIds)
    {
        recipeIds.removeIf([this](const QString &id) { return links.contains(id) || readErrors.contains(id); });
        for (qsizetype start = 0; start < recipeIds.size(); start += linksPerJob) {
            LinksRead read
                = co_await parts->openDatabase().run([ids = recipeIds.mid(start, linksPerJob)](Executor &executor) { return readLinks(executor, ids); });
            links.insert(read.links);
            readErrors.insert(read.errors);
            slicer = Slicer();
        }
    }

    QCoro::Task<IngredientLinksMap> linksOf(QString recipeId)
    {
        if (!links.contains(recipeId) && !readErrors.contains(recipeId)) {
            co_await readLinksOf({ recipeId });
        }
        co_return links.value(recipeId);
    }

    // Depth first, sub-recipes before the recipes that use them. A recipe is marked before its links
    // are followed, so a cycle ends at the recipe met again, which the one closing the cycle then
    // counts with its stored values.
    QCoro::Task<> visit(Recipe recipe)
    {
        if (visited.contains(recipe.id())) {
            co_return;
        }
        visited.insert(recipe.id());
        if (!selection.contains(recipe.id())) {
            takenIn.insert(recipe.id(), recipe);
        }
        const IngredientLinksMap map = co_await linksOf(recipe.id());
        for (const QString &ingredientId : map.ingredientIds()) {
            const QList<RecipeLinkInfo> ingredientLinks = map.value(ingredientId);
            if (ingredientLinks.isEmpty()) {
                continue;
            }
            const Recipe target = targetOf(ingredientLinks.front());
            linkTargets.insert(target.id());
            if (needsCalculation(target)) {
                co_await visit(target);
            }
        }
        workList.append(recipe.id());
        if (slicer.due()) {
            co_await slicer.yield();
        }
    }

    QCoro::Task<> order()
    {
        const QList<Cookbook> read = co_await parts->openDatabase().run([](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); });
        for (const Cookbook &cookbook : read) {
            cookbooks.insert(cookbook.id(), cookbook);
        }
        // Tables grown one row at a time would now and then copy themselves whole, longer than a frame
        // for a large library.
        selection.reserve(given.size());
        for (qsizetype place = 0; place < given.size(); ++place) {
            selection.insert(given.at(place).id(), place);
            if (slicer.due()) {
                co_await slicer.yield();
            }
        }

        QStringList chosenIds;
        for (const Recipe &recipe : std::as_const(given)) {
            if (needsCalculation(recipe)) {
                chosenIds.append(recipe.id());
            } else {
                ++report.skippedBefore;
            }
            if (slicer.due()) {
                co_await slicer.yield();
            }
        }
        // The links of the recipes that will be visited anyway, read ahead in a few jobs; those of the
        // sub-recipes met on the way are read as they are met.
        links.reserve(chosenIds.size());
        visited.reserve(chosenIds.size());
        workList.reserve(chosenIds.size());
        report.calculated.reserve(chosenIds.size());
        co_await readLinksOf(chosenIds);
        for (const QString &id : std::as_const(chosenIds)) {
            co_await visit(*selected(id));
        }
    }

    // The recipe's rows, in one job; a recipe whose links could not be read fails with that error.
    QCoro::Task<RecipeRows> rowsOf(QString recipeId)
    {
        if (const auto error = readErrors.constFind(recipeId); error != readErrors.cend()) {
            co_return RecipeRows { .rows = {}, .error = *error };
        }
        co_return co_await parts->openDatabase().run([recipeId](Executor &executor) {
            try {
                return RecipeRows { .rows = RecipeDao(executor).getIngredientsForRecipe(recipeId), .error = {} };
            } catch (...) {
                return RecipeRows { .rows = {}, .error = exceptionText(std::current_exception()) };
            }
        });
    }

    [[nodiscard]] LinkedRecipes linkedRecipesOf(const QString &recipeId, const QList<Ingredient> &rows) const
    {
        LinkedRecipes linked;
        const IngredientLinksMap map = links.value(recipeId);
        if (map.isEmpty()) {
            return linked;
        }
        for (qsizetype position = 0; position < rows.size(); ++position) {
            const Ingredient &row = rows[position];
            const QList<RecipeLinkInfo> rowLinks = map.value(row.id());
            if (rowLinks.isEmpty()) {
                continue;
            }
            const RecipeLinkInfo &link = rowLinks.front();
            const Recipe target = targetOf(link);
            const auto fresh = written.constFind(target.id());
            std::optional<NutritionData> nutrition = parseStoredNutrition(fresh != written.cend() ? std::optional<QString>(*fresh) : target.nutritionJson());
            const qint64 servings = servingsCountOf(target.servings()).value_or(1);
            // A whole-recipe record is handed on as one serving of it.
            if (nutrition && nutrition->calculatedServings && servings > 1) {
                nutrition = nutrition->scaled(1.0 / double(servings));
            }
            linked.insert(IngredientRowKey::of(row, position),
                LinkedRecipeNutrition { .recipeId = target.id(), .title = target.title(), .nutrition = nutrition, .servings = servings, .scale = link.scale });
        }
        return linked;
    }

    void fail(const Recipe &recipe, int total, bool external, const QString &error)
    {
        diag(diagnosticComponent, recipe.id() + u": "_s + error);
        report.failed.append({ .id = recipe.id(), .title = recipe.title(), .matched = 0, .total = total, .external = external });
    }

    QCoro::Task<> calculate(Recipe recipe)
    {
        const bool external = !selection.contains(recipe.id());
        RecipeRows read = co_await rowsOf(recipe.id());
        if (!read.error.isEmpty()) {
            fail(recipe, 0, external, read.error);
            co_return;
        }
        QList<Ingredient> rows = std::move(read.rows);
        rows.removeIf([](const Ingredient &row) { return row.notes() == headingNotes; });
        if (rows.isEmpty()) {
            report.noIngredients.append({ .id = recipe.id(), .title = recipe.title(), .matched = 0, .total = 0, .external = external });
            co_return;
        }

        const QString servings = recipe.servings().value_or(u"1"_s);
        NutritionCalculationResult result;
        try {
            result = co_await parts->calculator(rows, languageCode, linkedRecipesOf(recipe.id(), rows), servings);
        } catch (...) {
            fail(recipe, int(rows.size()), external, exceptionText(std::current_exception()));
            co_return;
        }
        const int matched = int(result.matchedCount());
        const int total = int(result.ingredients.size());
        if (matched == 0) {
            report.failed.append({ .id = recipe.id(), .title = recipe.title(), .matched = 0, .total = total, .external = external });
            co_return;
        }

        const NutritionData estimate = result.total.copyWith({ .calculatedServings = servingsCountOf(servings).value_or(1) });
        QString json = toJsonText(estimate.toJson());
        report.calculated.append({ .id = recipe.id(), .title = recipe.title(), .matched = matched, .total = total, .external = external });
        if (sameButForTime(recipe.nutritionJson(), json)) {
            co_return;
        }
        if (linkTargets.contains(recipe.id())) {
            written.insert(recipe.id(), json);
        }
        pending.append({ recipe, std::move(json) });
        if (pending.size() >= parts->batchSize) {
            co_await flush();
        }
    }

    // The pending batch in one transaction; then the written recipes of shared cookbooks this account
    // may edit are marked for the sync.
    QCoro::Task<> flush()
    {
        if (pending.isEmpty()) {
            co_return;
        }
        const QList<std::pair<Recipe, QString>> batch = std::exchange(pending, {});
        QList<std::pair<QString, QString>> writes;
        writes.reserve(batch.size());
        for (const auto &[recipe, json] : batch) {
            writes.append({ recipe.id(), json });
        }
        co_await parts->openDatabase().transaction([writes = std::move(writes)](Executor &executor) {
            RecipeDao dao(executor);
            for (const auto &[id, json] : writes) {
                dao.updateRecipeNutrition(id, json);
            }
        });
        for (const auto &[recipe, json] : batch) {
            if (parts->collaboration.canEditCookbook(recipe.cookbookId())) {
                parts->collaboration.markRecipeDirty(recipe.id());
                report.sharedChanged = true;
            }
        }
    }
};

BulkNutritionCalculator::BulkNutritionCalculator(
    AppDatabase &database, BulkRecipeCalculation calculator, BulkNutritionCollaboration &collaboration, Pause pause, int batchSize)
    : m_parts(std::make_shared<const Parts>(Parts { &database, std::move(calculator), collaboration, std::move(pause), std::max(batchSize, 1) }))
{
}

BulkNutritionCalculator::~BulkNutritionCalculator() = default;

QCoro::Task<QList<Recipe>> BulkNutritionCalculator::recipesOfCookbook(QString cookbookId)
{
    const std::shared_ptr<const Parts> parts = m_parts;
    co_return co_await parts->openDatabase().run([cookbookId](Executor &executor) { return RecipeDao(executor).getRecipesForCookbook(cookbookId); });
}

QCoro::Task<QList<Recipe>> BulkNutritionCalculator::recipesOfLibrary()
{
    const std::shared_ptr<const Parts> parts = m_parts;
    const QList<Cookbook> cookbooks = co_await parts->openDatabase().run([](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); });
    // The rights are the account's, asked here; the recipes, many more, are sorted out on the worker.
    QSet<QString> writable;
    for (const Cookbook &cookbook : cookbooks) {
        if (!cookbook.deletedAt() && canCalculateNutritionIn(cookbook, parts->collaboration)) {
            writable.insert(cookbook.id());
        }
    }
    co_return co_await parts->openDatabase().run([writable = std::move(writable)](Executor &executor) {
        QList<Recipe> recipes = RecipeDao(executor).getAllRecipes();
        recipes.removeIf([&writable](const Recipe &recipe) { return !writable.contains(recipe.cookbookId()); });
        return recipes;
    });
}

QCoro::Task<BulkNutritionReport> BulkNutritionCalculator::run(
    QList<Recipe> selection, QPointer<BulkNutritionControl> control, QString languageCode, BulkNutritionProgressReceiver onProgress, BulkNutritionScope scope)
{
    Run run { .parts = m_parts, .languageCode = std::move(languageCode), .scope = scope, .given = std::move(selection) };
    co_await run.order();

    const qsizetype total = run.workList.size();
    qsizetype index = 0;
    for (; index < total; ++index) {
        // A control gone with its sheet asks no more recipes.
        if (!control || control->isStopped()) {
            run.report.notReached
                = int(std::count_if(run.workList.cbegin() + index, run.workList.cend(), [&run](const QString &id) { return run.selection.contains(id); }));
            run.report.stopped = true;
            break;
        }
        Recipe recipe = run.recipeOf(run.workList.at(index));
        if (onProgress) {
            onProgress(BulkNutritionProgress { .done = int(index), .total = int(total), .title = recipe.title() });
        }
        co_await run.parts->pause();
        co_await run.calculate(std::move(recipe));
    }
    co_await run.flush();
    if (onProgress) {
        onProgress(BulkNutritionProgress { .done = int(index), .total = int(total), .title = std::nullopt });
    }
    BulkNutritionReport report = std::move(run.report);
    run.release();
    co_return report;
}

bool BulkNutritionCalculator::sameButForTime(const std::optional<QString> &stored, const QString &fresh)
{
    if (!stored) {
        return false;
    }
    const std::optional<Json> before = withoutTime(*stored);
    const std::optional<Json> after = withoutTime(fresh);
    if (!before || !after) {
        return false;
    }
    const auto estimated = before->find("isEstimated");
    if (estimated == before->end() || !estimated->is_boolean() || !estimated->get<bool>()) {
        return false;
    }
    return toJsonText(*before) == toJsonText(*after);
}

BulkRecipeCalculation threadPoolCalculation(std::shared_ptr<UsdaService> foodList)
{
    return [foodList = std::move(foodList)](QList<Ingredient> rows, QString languageCode, LinkedRecipes linkedRecipes, QString servings) {
        return calculateOnThreadPool(foodList, std::move(rows), std::move(languageCode), std::move(linkedRecipes), std::move(servings));
    };
}

std::unique_ptr<BulkNutritionCalculator> makeBulkNutritionCalculator(
    AppDatabase &database, std::shared_ptr<UsdaService> foodList, BulkNutritionCollaboration &collaboration)
{
    return std::make_unique<BulkNutritionCalculator>(database, threadPoolCalculation(std::move(foodList)), collaboration);
}

} // namespace bw::nutrition
