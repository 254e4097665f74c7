/*
 * Makes a recipe from a browser clip, preferring the JSON-LD the clip carries because that needs
 * no request. When it gives no recipe with content, loadClip() imports the page address instead,
 * and in both cases the clip's title may stand in for a missing one.
 */
#include "app/services/import/engine/linkimport/clipimporter.h"

#include "app/services/import/engine/text/coursedetection.h"
#include "app/services/import/engine/web/jsonldrecipes.h"
#include "app/services/import/engine/web/pagejson.h"
#include "app/services/import/engine/web/pagelines.h"
#include "app/services/import/engine/web/pagetext.h"
#include "app/utils/json.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace bw::webimport {

std::optional<ImportedRecipe> parseFromJsonLd(const QString &text, const QString &pageAddress)
{
    const std::optional<Json> decoded = decodeJsonLd(text);
    if (!decoded) {
        return std::nullopt;
    }
    std::vector<const Json *> objects;
    collectJsonLdRecipes(*decoded, objects);
    for (const Json *object : objects) {
        std::optional<ImportedRecipe> recipe;
        // The catch sits inside the loop so that one malformed object does not cost the recipes
        // that follow it.
        try {
            recipe = recipeFromJsonLd(*object);
        } catch (const std::exception &) {
            continue;
        }
        if (!hasContent(recipe)) {
            continue;
        }
        const QString link = weblinks::normalizeUrl(pageAddress);
        ImportedRecipeDetails details = recipeDetails(*recipe);
        details.sourceUrl = link;
        // The normalised page address is the base, so a picture given as a mere path can be
        // completed.
        details.imageUrl = absoluteUrl(details.imageUrl, link);
        // Saved first because detection writes into the same details; a course stated by the data
        // outranks one derived from the title.
        const std::optional<QString> course = details.suggestedCourse;
        recipetext::detectCourseAndCategory(recipe->title(), details);
        if (course) {
            details.suggestedCourse = course;
        }
        return rebuiltRecipe(*recipe, recipe->title(), recipe->ingredients(), recipe->instructions(), details);
    }
    return std::nullopt;
}

QCoro::Task<ImportedRecipe> loadClip(ClipRequest request, LinkImportSettings settings)
{
    std::optional<ImportedRecipe> recipe = request.jsonLd() ? parseFromJsonLd(*request.jsonLd(), request.url()) : std::nullopt;
    if (!recipe) {
        // Errors of the link road are not caught here and reach the awaiting caller.
        recipe = co_await parseFromUrl(request.url(), false, std::move(settings));
    }
    // Trimming lets a title made of blanks count as empty; both placeholder titles are treated the
    // same way.
    const QString title = recipe->title().trimmed();
    if (request.title() && (title.isEmpty() || title == u"Imported Recipe" || title == u"Untitled Recipe")) {
        co_return rebuiltRecipe(*recipe, *request.title(), recipe->ingredients(), recipe->instructions(), recipeDetails(*recipe));
    }
    co_return *recipe;
}

} // namespace bw::webimport
