/*
 * Reads one recipe and its rows through awaited database jobs and keeps the result for a screen,
 * along with a scale and a unit conversion. open() runs load() and starts the view timer, whose
 * callback writes the viewed mark. load() swaps in a complete new set of data before it announces
 * it with one recipeChanged. A favourite change writes first and then goes through load() again,
 * so the flag shown is the one the database returns.
 */
#include "app/ui/screens/recipe/recipescreenmodel.h"

#include "app/database/appdatabase.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/providers/daoentry.h"
#include "app/ui/screens/recipe/recipescreenlayout.h"
#include "app/ui/screens/recipe/recipeviewtimer.h"
#include "app/utils/numbertext.h"

#include <QDebug>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Takes the id by value so the coroutine keeps its own copy across the wait, and touches nothing
// of the model, which may be destroyed meanwhile.
QCoro::Task<> markViewed(AppDatabase &database, QString recipeId)
{
    QCoro::Task<int> marking = DaoEntry<RecipeDao>(database).run([recipeId](RecipeDao &dao) { return dao.updateLastViewed(recipeId); });
    co_await std::move(marking);
}

} // namespace

struct RecipeScreenModel::Rows
{
    QList<Ingredient> ingredients;
    QList<Step> steps;
    IngredientLinksMap links;
};

// m_conversion reads m_options, not the moved-from parameter. This relies on m_options being
// declared before m_conversion in the class.
RecipeScreenModel::RecipeScreenModel(AppDatabase &database, OneShotTimers &timers, Options options, QObject *parent)
    : QObject(parent), m_database(database), m_options(std::move(options)), m_conversion(m_options.conversion)
{
    m_viewTimer = new RecipeViewTimer(
        timers,
        [this](const QString &recipeId) {
            // The mark finishes on its own; the screen may be gone by then.
            reportingFailureAsUncaught(markViewed(m_database, recipeId), u"RecipeScreenModel.markViewed"_s);
        },
        this);
}

RecipeScreenModel::~RecipeScreenModel() = default;

void RecipeScreenModel::open()
{
    reload();
    m_viewTimer->start(m_options.recipeId);
}

QString RecipeScreenModel::recipeId() const
{
    return m_options.recipeId;
}

bool RecipeScreenModel::isEmbedded() const
{
    return m_options.embedded;
}

bool RecipeScreenModel::isLoading() const
{
    return m_loading;
}

double RecipeScreenModel::scale() const
{
    return m_scale;
}

void RecipeScreenModel::setScale(double scale)
{
    // Written as a negation so that NaN is refused along with zero and negative factors; scale <=
    // 0 would let NaN through.
    if (!(scale > 0) || scale == m_scale) {
        return;
    }
    m_scale = scale;
    Q_EMIT scaleChanged();
}

UnitConversion RecipeScreenModel::conversion() const
{
    return m_conversion;
}

void RecipeScreenModel::setConversion(UnitConversion conversion)
{
    if (conversion == m_conversion) {
        return;
    }
    m_conversion = conversion;
    Q_EMIT conversionChanged();
}

const std::optional<Recipe> &RecipeScreenModel::recipe() const
{
    return m_recipe;
}

const QList<Ingredient> &RecipeScreenModel::ingredients() const
{
    return m_ingredients;
}

const QList<Step> &RecipeScreenModel::steps() const
{
    return m_steps;
}

const IngredientLinksMap &RecipeScreenModel::ingredientLinks() const
{
    return m_links;
}

const std::optional<NutritionData> &RecipeScreenModel::nutrition() const
{
    return m_nutrition;
}

void RecipeScreenModel::setNutrition(NutritionData nutrition)
{
    // Changes memory only. The next load() replaces this value with what the recipe's stored JSON
    // gives.
    m_nutrition = std::move(nutrition);
    Q_EMIT nutritionChanged();
}

QList<Ingredient> RecipeScreenModel::sortedIngredients() const
{
    return recipescreen::sortedIngredients(m_ingredients, m_links);
}

void RecipeScreenModel::reload()
{
    // A failing read is nobody's to handle here: it is reported as uncaught and the screen keeps its
    // loading page.
    reportingFailureAsUncaught(load(), u"RecipeScreenModel.load"_s);
}

void RecipeScreenModel::toggleFavorite()
{
    // flipFavorite() dereferences m_recipe without a check of its own, so this test has to come
    // first.
    if (m_recipe) {
        reportingFailureAsUncaught(flipFavorite(), u"RecipeScreenModel.toggleFavorite"_s);
    }
}

void RecipeScreenModel::leave()
{
    m_viewTimer->cancel();
}

void RecipeScreenModel::requestLeave()
{
    Q_EMIT(m_options.embedded ? closeRequested() : leaveRequested());
}

QCoro::Task<> RecipeScreenModel::load()
{
    QPointer<RecipeScreenModel> guard(this);
    // Copied into the coroutine, as m_options goes away with the model.
    const QString id = m_options.recipeId;
    const DaoEntry<RecipeDao> dao(m_database);
    // Each awaited task is a named object: GCC 12 destroys a job's captures twice when the job is made
    // inside the co_await expression.
    QCoro::Task<std::optional<Recipe>> reading = dao.run([id](RecipeDao &recipes) { return recipes.getRecipeById(id); });
    std::optional<Recipe> recipe = co_await std::move(reading);
    if (!guard) {
        co_return;
    }
    // The old data and m_loading stay as they were; on a first read the screen is still loading
    // when it is asked to close.
    if (!recipe) {
        requestLeave();
        co_return;
    }
    QCoro::Task<Rows> readingRows = dao.run([id](RecipeDao &recipes) {
        return Rows { recipes.getIngredientsForRecipe(id), recipes.getStepsForRecipe(id), recipes.getIngredientLinksMap(id) };
    });
    Rows rows = co_await std::move(readingRows);
    if (!guard) {
        co_return;
    }
    std::optional<NutritionData> nutrition;
    if (const std::optional<QString> json = recipe->nutritionJson(); json && !json->isEmpty()) {
        NutritionJsonRead read = readNutritionJson(*json);
        if (read.value) {
            nutrition = std::move(read.value);
        } else {
            // The recipe shows without nutrition; the line tells why.
            qDebug().noquote() << u"Failed to parse nutrition JSON: "_s + read.error;
        }
    }
    // The flag is set by the first load that gets this far, planned servings or not, so a later
    // reload never overwrites a scale the user has chosen.
    if (!m_plannedScaleApplied) {
        m_plannedScaleApplied = true;
        if (m_options.plannedServings && m_options.plannedServingsScale) {
            // A factor of 0.666666 becomes the text 0.6667 and then the scale 0.6667. Text that
            // does not parse falls back to 1.
            const double planned = m_options.plannedServingsScale(*m_options.plannedServings, recipe->servings());
            if (planned != 1) {
                // Four decimals, as the factor is shown and handed on.
                setScale(numbertext::parseReal(numbertext::toFixed(planned, 4)).value_or(1));
            }
        }
    }
    // Moved only now, since the servings and the nutrition JSON were still read from the local
    // recipe above.
    m_recipe = std::move(recipe);
    m_ingredients = std::move(rows.ingredients);
    m_steps = std::move(rows.steps);
    m_links = std::move(rows.links);
    m_nutrition = std::move(nutrition);
    // Cleared before the signal, because recipeChanged also notifies the loading property.
    m_loading = false;
    Q_EMIT recipeChanged();
}

QCoro::Task<> RecipeScreenModel::flipFavorite()
{
    QPointer<RecipeScreenModel> guard(this);
    const QString id = m_options.recipeId;
    // The new value is fixed before the wait: a loaded favourite writes false, whatever happens to
    // the model afterwards.
    const bool favorite = !m_recipe->isFavorite();
    auto toggling = DaoEntry<RecipeDao>(m_database).run([id, favorite](RecipeDao &dao) { return dao.toggleFavorite(id, favorite); });
    co_await std::move(toggling);
    // load() is a member call, so it may run only while the model still exists.
    if (guard) {
        QCoro::Task<> loading = load();
        co_await std::move(loading);
    }
}

} // namespace bw

#include "moc_recipescreenmodel.cpp"
