/*
 * Turns a recipe, a list of planned meals or a span of calendar days into an open generator view
 * model. The day span is read from the database first and then takes the planned-meal path; recipe
 * and planned-meal launches both go through launch(), which awaits the resolver and hands its
 * result to open(). A counter of running steps drives the loading property, so overlapping
 * launches keep it true until the last one ends. After each await the coroutines check that the
 * launcher and then the caller still exist before they go on. At most one generator is held:
 * open() closes the previous one first.
 */
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"
#include "app/utils/diagnostics.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QList<PlannedMealServings> servingsOf(const QList<MealPlanWithRecipe> &entries)
{
    QList<PlannedMealServings> meals;
    for (const MealPlanWithRecipe &entry : entries) {
        // A meal without a recipe still gets its entry, with neither a recipe id nor recipe
        // servings, so the result has one entry per planned meal in the same order.
        meals.append({ entry.recipe ? std::optional<QString>(entry.recipe->id()) : std::nullopt,
            entry.mealPlan.servings(),
            entry.recipe ? entry.recipe->servings() : std::nullopt });
    }
    return meals;
}

} // namespace

ShoppingListGeneratorLauncher::ShoppingListGeneratorLauncher(Services services, QObject *parent) : QObject(parent), m_services(services)
{
}

// Defined here because destroying the unique_ptr member needs the complete view model type, which
// the header only forward-declares.
ShoppingListGeneratorLauncher::~ShoppingListGeneratorLauncher() = default;

ShoppingListGeneratorViewModel *ShoppingListGeneratorLauncher::generator() const
{
    return m_generator.get();
}

void ShoppingListGeneratorLauncher::launchShoppingListGenerator(const QString &recipeId, double scale, QObject *caller)
{
    // The closure holds a QPointer, which turns null if the database object is destroyed, rather
    // than a raw pointer that would dangle.
    QPointer<AppDatabase> database(&m_services.databases.database());
    launch([database, recipeId, scale] { return IngredientResolverService::resolveRecipe(database, recipeId, scale); }, false, caller);
}

void ShoppingListGeneratorLauncher::launchShoppingListGeneratorFromMealPlan(const QList<MealPlanWithRecipe> &entries, QObject *caller)
{
    QPointer<AppDatabase> database(&m_services.databases.database());
    const QList<PlannedRecipe> planned = plannedRecipesFor(servingsOf(entries));
    launch([database, planned] { return IngredientResolverService::resolvePlannedRecipes(database, planned); }, true, caller);
}

void ShoppingListGeneratorLauncher::launchShoppingListGeneratorForDays(QDate firstDay, int dayCount, QObject *caller)
{
    // An invalid date or a count below 1 ends here without any signal, and the loading count is
    // not touched.
    if (!firstDay.isValid() || dayCount < 1) {
        return;
    }
    launchForDays(firstDay, dayCount, caller);
}

QCoro::Task<> ShoppingListGeneratorLauncher::launchForDays(QDate firstDay, int dayCount, QPointer<QObject> caller)
{
    QPointer<ShoppingListGeneratorLauncher> guard(this);
    // Local midnights of calendar days, so a week across a change of the clocks still has seven days.
    const QDateTime start = firstDay.startOfDay();
    // With 7 days from a Monday, the end is the start of the following Monday.
    const QDateTime end = firstDay.addDays(dayCount).startOfDay();
    ++m_loading;
    Q_EMIT loadingChanged();
    std::optional<QList<MealPlanWithRecipe>> entries;
    QString failure;
    try {
        QCoro::Task<QList<MealPlanWithRecipe>> reading = m_services.databases.database().run(
            [start, end](Executor &executor) { return MealPlanDao(executor).getMealPlansWithRecipesInRange(start, end); });
        entries = co_await std::move(reading);
    } catch (...) {
        failure = failureMessage(std::current_exception());
    }
    // Must come before any member is touched, since the launcher may have been destroyed during
    // the await.
    if (!guard) {
        co_return;
    }
    // Counted down on success and failure alike, before the caller is checked; an early return
    // above this line would leave the overlay up.
    --m_loading;
    Q_EMIT loadingChanged();
    if (!caller) {
        co_return;
    }
    if (!entries) {
        failResolving(failure);
        co_return;
    }
    // Custom meals alone give the resolver nothing to open; one entry with a recipe is enough to
    // pass the whole list on.
    const bool anyRecipe = std::any_of(entries->cbegin(), entries->cend(), [](const MealPlanWithRecipe &entry) { return entry.recipe.has_value(); });
    if (!anyRecipe) {
        Q_EMIT nothingPlanned();
        co_return;
    }
    launchShoppingListGeneratorFromMealPlan(*entries, caller);
}

// The resolve function is taken by value so that it and its captures live in the coroutine frame
// until the resolver has finished. A null caller counts as one that has gone, so nothing opens for
// it.
QCoro::Task<> ShoppingListGeneratorLauncher::launch(std::function<QCoro::Task<RecipeResolutionResult>()> resolve, bool fromMealPlan, QPointer<QObject> caller)
{
    QPointer<ShoppingListGeneratorLauncher> guard(this);
    ++m_loading;
    Q_EMIT loadingChanged();
    std::optional<RecipeResolutionResult> result;
    QString failure;
    try {
        QCoro::Task<RecipeResolutionResult> resolving = resolve();
        result = co_await std::move(resolving);
    } catch (...) {
        failure = failureMessage(std::current_exception());
    }
    if (!guard) {
        co_return;
    }
    --m_loading;
    Q_EMIT loadingChanged();
    // The screen that asked may have gone meanwhile: then nothing opens and nothing is said.
    if (!caller) {
        co_return;
    }
    if (!result) {
        failResolving(failure);
        co_return;
    }
    open(std::move(*result), fromMealPlan);
}

void ShoppingListGeneratorLauncher::failResolving(const QString &reason)
{
    // The reason (an exception's text) is for the log; the banner only says, in the language the
    // program shows, that the generator could not open.
    diag(u"IngredientResolver", u"Error resolving ingredients: "_s + reason);
    const AppLocalizations &texts = m_services.catalogue ? m_services.catalogue->texts() : Catalogue::unconnected();
    Q_EMIT failed(texts.listGenResolveFailed());
}

void ShoppingListGeneratorLauncher::open(RecipeResolutionResult result, bool fromMealPlan)
{
    // Announces a null generator before the next one is built, so bindings let go of the old
    // object first.
    close();
    m_generator = std::make_unique<ShoppingListGeneratorViewModel>(
        ShoppingListGeneratorViewModel::Services {
            &m_services.databases.database(),
            m_services.preferences,
            m_services.clock,
            m_services.pantry,
            &m_services.databases.userIngredientMappings(),
            m_services.settings,
            m_services.catalogue,
        },
        std::move(result),
        fromMealPlan);
    ShoppingListGeneratorViewModel *generator = m_generator.get();
    connect(generator, &ShoppingListGeneratorViewModel::added, this, [this](const QString &message) {
        const AppLocalizations &texts = m_services.catalogue ? m_services.catalogue->texts() : Catalogue::unconnected();
        Q_EMIT added(message, texts.viewList());
    });
    connect(generator, &ShoppingListGeneratorViewModel::addFailed, this, &ShoppingListGeneratorLauncher::failed);
    // Dropped once control is back in the event loop: the signal comes from inside the generator.
    connect(generator, &ShoppingListGeneratorViewModel::closed, this, &ShoppingListGeneratorLauncher::close, Qt::QueuedConnection);
    // Started after the connections are made, so no signal of its first loads is missed, and
    // announced last, when it is ready to be read.
    generator->start();
    Q_EMIT generatorChanged();
}

void ShoppingListGeneratorLauncher::close()
{
    if (!m_generator) {
        return;
    }
    // Ownership moves out first, so whoever reacts to generatorChanged already reads null while
    // the old object is still alive. deleteLater then defers the destruction to the event loop.
    std::unique_ptr<ShoppingListGeneratorViewModel> closing = std::move(m_generator);
    Q_EMIT generatorChanged();
    closing.release()->deleteLater();
}

} // namespace bw

#include "moc_shoppinglistgeneratorlauncher.cpp"
