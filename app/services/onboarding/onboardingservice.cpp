#include "app/services/onboarding/onboardingservice.h"

#include "app/data/defaultrecipedata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/platform/preferences.h"
#include "app/services/onboarding/onboardingseeding.h"
#include "app/utils/diagnostics.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

enum class StarterOutcome { Inserted, AlreadyPresent };

const QString headingNotes = u"__header__"_s;
const QString starterCookbookId = u"starter"_s;

bool recipeRowExists(Executor &executor, const QString &recipeId)
{
    return executor.selectFirst(u"SELECT 1 FROM recipes WHERE id = ?"_s, { recipeId }).has_value();
}

// One starter with its rows; the caller runs it as one transaction, so a failure writes nothing.
StarterOutcome insertStarter(Executor &executor, const DefaultRecipeData &starter)
{
    // A starter in the trash still holds its row and stays there: restoring the starters does not
    // undo a deletion the user has not finished.
    if (recipeRowExists(executor, starter.id)) {
        return StarterOutcome::AlreadyPresent;
    }
    RecipeDao(executor).insertRecipe({
        .id = starter.id,
        .cookbookId = starterCookbookId,
        .title = starter.title,
        .description = starter.description,
        .servings = starter.servings,
        .prepTimeMinutes = qint64(starter.prepMinutes),
        .cookTimeMinutes = qint64(starter.cookMinutes),
        .courseId = onboarding::mapCourse(starter.course),
        .categoryId = onboarding::mapCategory(starter.category),
        .notes = starter.notes,
        .nutritionJson = onboarding::starterNutritionJson(starter),
        .isFavorite = false,
        .isPinned = false,
        .lastViewedAt = executor.clock().nowLocal(),
    });
    for (qsizetype position = 0; position < starter.ingredients.size(); ++position) {
        const DefaultIngredient &line = starter.ingredients[position];
        IngredientsTable::insert(executor,
            {
                .id = onboarding::ingredientRowId(starter.id, position),
                .recipeId = starter.id,
                .sortOrder = qint64(position),
                .amount = line.amount,
                .unit = line.unit,
                .name = line.name,
                .notes = line.isHeading ? std::optional(headingNotes) : std::nullopt,
            });
    }
    for (qsizetype position = 0; position < starter.steps.size(); ++position) {
        StepsTable::insert(executor,
            {
                .id = onboarding::stepRowId(starter.id, position),
                .recipeId = starter.id,
                .sortOrder = qint64(position),
                .instruction = starter.steps[position],
            });
    }
    return StarterOutcome::Inserted;
}

// Links whose recipes or ingredient line are missing (a starter that failed, or one the user deleted
// for good while keeping the other) are left out rather than pointing at nothing. The first failure
// ends the linking; the recipes themselves are in place by then.
void linkStarters(Executor &executor)
{
    RecipeDao recipes(executor);
    for (const onboarding::StarterLink &link : onboarding::starterLinks) {
        const QString recipeId = link.recipeId.toString();
        const QString ingredientId = link.ingredientId.toString();
        const QString linkedRecipeId = link.linkedRecipeId.toString();
        const bool rowsExist = recipeRowExists(executor, recipeId) && recipeRowExists(executor, linkedRecipeId)
            && executor.selectFirst(u"SELECT 1 FROM ingredients WHERE id = ? AND recipe_id = ?"_s, { ingredientId, recipeId }).has_value();
        if (rowsExist) {
            recipes.addIngredientRecipeLink(recipeId, ingredientId, linkedRecipeId);
        }
    }
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError &error) {
        // The message without the statement, for the diagnostic log.
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return u"unknown error"_s;
}

} // namespace

OnboardingService::OnboardingService(Preferences &preferences) : m_preferences(preferences)
{
}

bool OnboardingService::hasOfferedDefaultRecipes() const
{
    return m_preferences.boolean(offeredKey.toString()).value_or(false);
}

void OnboardingService::declineDefaultRecipes()
{
    m_preferences.setBoolean(offeredKey.toString(), true);
    m_preferences.setBoolean(completeKey.toString(), true);
}

void OnboardingService::completeOnboarding()
{
    m_preferences.setBoolean(completeKey.toString(), true);
    m_preferences.setBoolean(offeredKey.toString(), true);
}

QCoro::Task<StarterSeedResult> OnboardingService::seedDefaultRecipes(QPointer<AppDatabase> database)
{
    StarterSeedResult result;
    for (const DefaultRecipeData &starter : defaultRecipes()) {
        if (!database) {
            ++result.failed;
            if (result.error.isEmpty()) {
                result.error = u"The database is closed"_s;
            }
            continue;
        }
        // The job is made outside the awaiting expression: GCC 12 destroys temporaries of a co_await
        // expression twice, which here would release the starter's texts once too often.
        QCoro::Task<StarterOutcome> job = database->transaction([starter](Executor &executor) { return insertStarter(executor, starter); });
        std::exception_ptr failure;
        try {
            const StarterOutcome outcome = co_await std::move(job);
            ++(outcome == StarterOutcome::Inserted ? result.inserted : result.alreadyPresent);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const QString text = failureText(failure);
            diag(u"Onboarding", u"The starter recipe "_s + starter.id + u" could not be added: "_s + text);
            ++result.failed;
            if (result.error.isEmpty()) {
                result.error = text;
            }
        }
    }
    if (!database) {
        co_return result;
    }
    QCoro::Task<> linking = database->run([](Executor &executor) { linkStarters(executor); });
    std::exception_ptr failure;
    try {
        co_await std::move(linking);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diag(u"Onboarding", u"Linking the starter recipes stopped: "_s + failureText(failure));
    }
    co_return result;
}

} // namespace bw
