/*
 * Gathers the import readers behind one set of static entries that keep no state between calls.
 * Most pass their arguments straight to a reader in importfiles or webimport and return its answer
 * unchanged. The scanned-text entry is the one that works in several steps: it cleans, parses,
 * rebuilds and then scores.
 */
#include "recipeimportengine.h"

#include "app/services/import/engine/files/multipaste.h"
#include "app/services/import/engine/files/textfiles.h"
#include "app/services/import/engine/text/scannedtext.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/services/import/engine/text/titlerecovery.h"
#include "app/services/import/engine/web/melapaprika.h"
#include "app/services/import/engine/web/pagelines.h"

namespace bw {

QList<ImportedRecipe> RecipeImportEngine::parseFromFileBulk(const QString &content, const QString &fileName, qsizetype maxRecipes)
{
    return importfiles::parseFromFileBulk(content, fileName, maxRecipes);
}

ImportedRecipe RecipeImportEngine::parseFromFile(const QString &content, const QString &fileName)
{
    return importfiles::parseFromFile(content, fileName);
}

ImportedRecipe RecipeImportEngine::parseFromText(const QString &text)
{
    return importfiles::parseFromText(text);
}

QList<ImportedRecipe> RecipeImportEngine::parseTextMulti(const QString &text)
{
    return importfiles::parseTextMulti(text);
}

ImportedRecipe RecipeImportEngine::parseOcrText(const QString &text)
{
    // Parsing and scoring both work on the cleaned text; the text as recognised goes into the
    // details alone.
    const QString cleaned = recipetext::cleanOcrText(text);
    recipetext::StructuredTextOptions options;
    options.wrapped = true;
    const ImportedRecipe parsed = recipetext::parseStructuredText(cleaned, options);
    // The details are taken from the parsed recipe, extended and put into a rebuilt one, while
    // title, ingredients and instructions are handed over as parsed.
    ImportedRecipeDetails details = webimport::recipeDetails(parsed);
    details.rawOcrText = text;
    ImportedRecipe recipe = webimport::rebuiltRecipe(parsed, parsed.title(), parsed.ingredients(), parsed.instructions(), std::move(details));
    // The score is worked out from the rebuilt recipe, so this step has to follow the rebuild.
    recipe.setConfidence(recipetext::scoreParseConfidence(recipe, cleaned));
    return recipe;
}

ImportedRecipe RecipeImportEngine::parseMelaRecipe(const Json &object)
{
    return webimport::parseMelaRecipe(object);
}

ImportedRecipe RecipeImportEngine::parsePaprikaRecipe(const Json &object)
{
    return webimport::parsePaprikaRecipe(object);
}

std::optional<ImportedRecipe> RecipeImportEngine::parseVideoText(
    const QString &text, const std::optional<QString> &fallbackTitle, const std::optional<QString> &title)
{
    return webimport::parseVideoText(text, fallbackTitle, title);
}

std::optional<webimport::InstagramPost> RecipeImportEngine::instagramPostText(const QString &page)
{
    return webimport::instagramPostText(page);
}

} // namespace bw
