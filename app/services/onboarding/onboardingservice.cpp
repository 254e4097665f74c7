/*
 * Records in the preferences whether the starter recipes were offered and the introduction
 * finished, and seeds the starters into a library. Seeding runs as one transaction job: each
 * starter is inserted unless its id is present, then the sub-recipe links are made between the
 * rows that exist. An exception from the job is turned into a text, logged and handed back in the
 * result. Seeding itself touches neither flag, so the caller has to set them.
 */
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

// Marks an ingredient row as a heading. The craving search compares notes with the same text to
// leave headings out of its previews and counts, so the two must stay equal.
const QString headingNotes = u"__header__"_s;
const QString starterCookbookId = u"starter"_s;

bool recipeRowExists(Executor &executor, const QString &recipeId)
{
    // Asks by id alone, with no condition on the trash, so a trashed recipe counts as present.
    return executor.selectFirst(u"SELECT 1 FROM recipes WHERE id = ?"_s, { recipeId }).has_value();
}

// One starter with its rows, unless the library holds it; true when it was inserted.
bool insertStarter(Executor &executor, const DefaultRecipeData &starter)
{
    // A starter in the trash still holds its row and stays there: restoring the starters does not
    // undo a deletion the user has not finished.
    if (recipeRowExists(executor, starter.id)) {
        return false;
    }
    // The recipe goes in before its ingredient and step rows, which refer to it by id.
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
    // Headings are numbered along with the other lines, so the fifth line of the white pizza gets
    // the id ending in "_ing_4" that its sauce link names.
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
    return true;
}

// Links whose recipes or ingredient line are missing (a starter the user deleted for good while
// keeping the other) are left out rather than pointing at nothing.
void linkStarters(Executor &executor)
{
    RecipeDao recipes(executor);
    for (const onboarding::StarterLink &link : onboarding::starterLinks) {
        const QString recipeId = link.recipeId.toString();
        const QString ingredientId = link.ingredientId.toString();
        const QString linkedRecipeId = link.linkedRecipeId.toString();
        // The ingredient must belong to this very recipe, not merely exist. The checks stop at the
        // first one that fails.
        const bool rowsExist = recipeRowExists(executor, recipeId) && recipeRowExists(executor, linkedRecipeId)
            && executor.selectFirst(u"SELECT 1 FROM ingredients WHERE id = ? AND recipe_id = ?"_s, { ingredientId, recipeId }).has_value();
        if (rowsExist) {
            recipes.addIngredientRecipeLink(recipeId, ingredientId, linkedRecipeId);
        }
    }
}

// Rethrows the stored exception to sort it by type. Handlers are tried in order, so the one for
// DatabaseError stands before the general one; anything that is no std::exception falls through to
// the fixed text.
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
    // A flag that was never stored reads as not offered.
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
    // A QPointer turns null when its object is destroyed, so a database that has already gone is
    // reported here instead of being called.
    if (!database) {
        co_return StarterSeedResult { .error = u"The database is closed"_s };
    }
    // The job captures nothing and builds its own counts, so it depends on no local variable of
    // this coroutine.
    QCoro::Task<StarterSeedResult> job = database->transaction([](Executor &executor) {
        StarterSeedResult added;
        for (const DefaultRecipeData &starter : defaultRecipes()) {
            // Both branches name an int member, so the conditional yields the member itself and
            // the increment lands in the chosen count.
            ++(insertStarter(executor, starter) ? added.inserted : added.alreadyPresent);
        }
        // Linking waits until the loop is done, since a link needs both of its recipes, whatever
        // order the starters come in. It also runs when no starter was new.
        linkStarters(executor);
        return added;
    });
    std::exception_ptr failure;
    try {
        StarterSeedResult added = co_await std::move(job);
        co_return added;
    } catch (...) {
        failure = std::current_exception();
    }
    const QString text = failureText(failure);
    diag(u"Onboarding", u"The starter recipes could not be added; none was: "_s + text);
    // The counts stay 0 here, because those gathered in the job are lost with the exception.
    co_return StarterSeedResult { .error = text };
}

} // namespace bw
