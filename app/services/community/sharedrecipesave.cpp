/*
 * Defines saveSharedRecipe as a coroutine that uses none of its arguments and ends in a
 * std::runtime_error.
 */
#include "app/services/community/sharedrecipesave.h"

#include <stdexcept>

namespace bw::community {

QCoro::Task<SharedRecipeSaved> saveSharedRecipe(
    AppDatabase &database, SharedRecipePhotos photos, Json recipe, QList<Json> shownRecipes, QString cookbookId, QString code)
{
    // Built by the community saver's step.
    Q_UNUSED(database);
    Q_UNUSED(photos);
    Q_UNUSED(recipe);
    Q_UNUSED(shownRecipes);
    Q_UNUSED(cookbookId);
    Q_UNUSED(code);
    throw std::runtime_error("not built yet");
    // Makes the function a coroutine, so the exception reaches whoever awaits the task.
    co_return SharedRecipeSaved {};
}

} // namespace bw::community
