/*
 * Asks the page readers in turn and merges their partial results. parseFromHtml parses the page
 * once and returns at the first source that yields anything: an app export, then JSON-LD recipes
 * with content, then the merged result of tryPageMarkup and the page text. Within a merge
 * fillMissing gives the earlier source precedence, and later readers run only while isComplete
 * finds a list empty. Picture addresses are resolved on the way out, apart from those of exports.
 */
#include "pagemarkup.h"

#include "appexports.h"
#include "jsonldrecipes.h"
#include "microdata.h"
#include "pagelines.h"
#include "pagetext.h"

#include "app/services/import/limits/importlimits.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// The recipe with its picture address made absolute against the page, or dropped.
ImportedRecipe withAbsoluteImage(const ImportedRecipe &recipe, const std::optional<QString> &pageAddress)
{
    std::optional<QString> image = absoluteUrl(recipe.imageUrl(), pageAddress);
    // Also holds when there is no picture, since both sides are then empty; the copy is made only
    // when the address changed.
    if (image == recipe.imageUrl()) {
        return recipe;
    }
    ImportedRecipeDetails details = recipeDetails(recipe);
    details.imageUrl = std::move(image);
    return rebuiltRecipe(recipe, recipe.title(), recipe.ingredients(), recipe.instructions(), std::move(details));
}

std::optional<ImportedRecipe> withAbsoluteImage(const std::optional<ImportedRecipe> &recipe, const std::optional<QString> &pageAddress)
{
    return recipe ? std::optional(withAbsoluteImage(*recipe, pageAddress)) : std::nullopt;
}

// Fills only a field that holds no value at all; a present but empty text counts as given.
template<typename T>
void fillField(std::optional<T> &field, const std::optional<T> &other)
{
    if (!field) {
        field = other;
    }
}

} // namespace

QList<ImportedRecipe> parseFromHtml(const QString &html, const std::optional<QString> &pageAddress, const std::stop_token &stop)
{
    using recipeimport::throwIfStopped;
    if (!recipeimport::withinImportLimit(html.size(), u"page")) {
        return {};
    }
    throwIfStopped(stop);
    const HtmlDocument document = HtmlDocument::parse(html, stop);
    const HtmlNode page = document.root();

    throwIfStopped(stop);
    if (QList<ImportedRecipe> exported = tryAppSpecificHtml(page, html); !exported.isEmpty()) {
        return exported;
    }
    throwIfStopped(stop);

    QList<ImportedRecipe> recipes;
    for (const ImportedRecipe &recipe : jsonLdRecipes(page)) {
        if (hasContent(recipe)) {
            recipes.append(withAbsoluteImage(recipe, pageAddress));
        }
    }
    // Recipes from JSON-LD are returned as they are, even with one list empty; only the single
    // recipe below is completed from other readers.
    if (!recipes.isEmpty()) {
        return recipes;
    }

    throwIfStopped(stop);
    std::optional<ImportedRecipe> recipe = tryPageMarkup(page, pageAddress);
    if (!isComplete(recipe)) {
        throwIfStopped(stop);
        recipe = fillMissing(std::move(recipe), tryGenericHtml(page, stop));
    }
    if (!hasContent(recipe)) {
        return {};
    }
    // The picture is resolved once more because fillMissing may have taken one from the page text.
    return { withAbsoluteImage(*recipe, pageAddress) };
}

std::optional<ImportedRecipe> tryPageMarkup(const HtmlNode &page, const std::optional<QString> &pageAddress)
{
    std::optional<ImportedRecipe> recipe = tryJsonLd(page);
    if (!isComplete(recipe)) {
        recipe = fillMissing(std::move(recipe), tryMicrodata(page));
    }
    if (!isComplete(recipe)) {
        // Taken before the call, because the order in which arguments are evaluated is not fixed
        // and recipe could already be moved from.
        const bool contentSoFar = hasContent(recipe);
        recipe = fillMissing(std::move(recipe), tryCommonSelectors(page, contentSoFar));
    }
    return withAbsoluteImage(recipe, pageAddress);
}

std::optional<ImportedRecipe> fillMissing(std::optional<ImportedRecipe> first, const std::optional<ImportedRecipe> &second)
{
    if (!first) {
        return second;
    }
    if (!second) {
        return first;
    }
    ImportedRecipeDetails details = recipeDetails(*first);
    fillField(details.description, second->description());
    fillField(details.imageUrl, second->imageUrl());
    fillField(details.servings, second->servings());
    fillField(details.prepTimeMinutes, second->prepTimeMinutes());
    fillField(details.cookTimeMinutes, second->cookTimeMinutes());
    // The lists are taken whole, not mixed line by line: a first with ingredients alone keeps them
    // and gains the steps of second.
    return rebuiltRecipe(*first,
        first->title() == u"Imported Recipe"_s ? second->title() : first->title(),
        first->ingredients().isEmpty() ? second->ingredients() : first->ingredients(),
        first->instructions().isEmpty() ? second->instructions() : first->instructions(),
        std::move(details));
}

} // namespace bw::webimport
