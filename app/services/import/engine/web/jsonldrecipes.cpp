/*
 * Finds recipe objects in a page's JSON-LD scripts and maps their schema.org fields to imported
 * recipes. Each script is decoded, collectJsonLdRecipes() gathers pointers to the matching
 * objects, and recipeFromJsonLd() reads each one through the shared field readers. tryJsonLd()
 * picks one result from that list, preferring a recipe with content. The pointers stay valid only
 * while the decoded script lives, so collecting and reading happen within the same loop pass.
 */
#include "jsonldrecipes.h"

#include "cssselector.h"
#include "jsonfieldreaders.h"
#include "jsonrecipemap.h"
#include "pagejson.h"
#include "pagetext.h"

#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/timevalues.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// The "author" value as a name: a text, an object's "name", or the first entry of a list.
std::optional<QString> authorName(const Json &author)
{
    // Only the first author of a list is used. A bare number, a boolean or null gives no author.
    const Json &first = author.is_array() && !author.empty() ? author.front() : author;
    const Json &name = first.is_object() ? member(first, "name") : first;
    return author.is_string() || author.is_object() || author.is_array() ? jsonLdText(name) : std::nullopt;
}

} // namespace

QList<ImportedRecipe> jsonLdRecipes(const HtmlNode &page)
{
    static const CssSelector scripts(u"script[type=\"application/ld+json\"]");
    QList<ImportedRecipe> recipes;
    for (const HtmlNode &script : scripts.selectAll(page)) {
        const std::optional<Json> decoded = decodeJsonLd(script.textContent());
        if (!decoded) {
            continue;
        }
        // These point into decoded, so they must not be kept beyond this pass of the loop.
        std::vector<const Json *> objects;
        collectJsonLdRecipes(*decoded, objects);
        for (const Json *object : objects) {
            recipes.append(recipeFromJsonLd(*object));
        }
    }
    return recipes;
}

std::optional<ImportedRecipe> tryJsonLd(const HtmlNode &page)
{
    const QList<ImportedRecipe> recipes = jsonLdRecipes(page);
    for (const ImportedRecipe &recipe : recipes) {
        if (hasContent(recipe)) {
            return recipe;
        }
    }
    return recipes.isEmpty() ? std::nullopt : std::optional(recipes.first());
}

void collectJsonLdRecipes(const Json &value, std::vector<const Json *> &target, int depth, bool inItemList)
{
    // Lists count as levels too: a recipe inside a top-level "@graph" list is at depth 2, as the
    // graph's list itself is at depth 1. Values at depth 7 and below are ignored.
    constexpr int maxDepth = 7;
    if (depth >= maxDepth) {
        return;
    }
    if (value.is_array()) {
        for (const Json &element : value) {
            collectJsonLdRecipes(element, target, depth + 1, inItemList);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    if (isRecipeType(member(value, "@type"))) {
        if (!inItemList || !member(value, "recipeIngredient").is_null() || !member(value, "recipeInstructions").is_null()) {
            target.push_back(&value);
        }
        return;
    }
    for (std::string_view key : { "@graph", "mainEntity", "item" }) {
        collectJsonLdRecipes(member(value, key), target, depth + 1, inItemList);
    }
    // From here down the flag stays set, so a recipe nested deeper inside an item list has to show
    // ingredients or instructions as well.
    collectJsonLdRecipes(member(value, "itemListElement"), target, depth + 1, true);
}

bool isRecipeType(const Json &type)
{
    if (type.is_null()) {
        return false;
    }
    // A type that is a list, such as ["Recipe", "NewsArticle"], is searched in its JSON text, so
    // no loop over its elements is needed.
    const QString text = type.is_string() ? toQString(type) : toJsonText(type);
    return text.contains(u"recipe"_s, Qt::CaseInsensitive);
}

ImportedRecipe recipeFromJsonLd(const Json &object)
{
    ImportedRecipeDetails details;
    details.description = jsonLdText(member(object, "description"));
    details.imageUrl = extractImage(member(object, "image"));

    details.prepTimeMinutes = recipetext::parseTimeValue(member(object, "prepTime"));
    details.cookTimeMinutes = recipetext::parseTimeValue(member(object, "cookTime"));
    // This has to come before applyTotalTime(), which would otherwise fill the missing cooking
    // time from the total and hide "performTime".
    if (!details.cookTimeMinutes) {
        details.cookTimeMinutes = recipetext::parseTimeValue(member(object, "performTime"));
    }
    applyTotalTime(details.prepTimeMinutes, details.cookTimeMinutes, recipetext::parseTimeValue(member(object, "totalTime")));

    if (const std::optional<QString> servings = extractServings(member(object, "recipeYield"))) {
        // extractServings() may return markup, so its text is wrapped as JSON again for
        // jsonLdText() to clean. The bw:: prefix selects the function that makes JSON from a
        // QString, not this namespace's reader of the same name.
        details.servings = jsonLdText(bw::jsonString(*servings));
    }

    const Json &recipeIngredient = member(object, "recipeIngredient");
    // Only an absent or null "recipeIngredient" leads to the older key; an empty list does not.
    const QStringList ingredients = filterIngredientProse(jsonLdLines(recipeIngredient.is_null() ? member(object, "ingredients") : recipeIngredient));
    const QStringList instructions = extractJsonInstructions(member(object, "recipeInstructions"));

    QStringList noteLines;
    if (const std::optional<QString> author = authorName(member(object, "author"))) {
        noteLines.append(u"By "_s % *author);
    }
    if (const std::optional<QString> nutrition = nutritionLine(member(object, "nutrition"))) {
        noteLines.append(*nutrition);
    }
    if (!noteLines.isEmpty()) {
        details.notes = noteLines.join(u'\n');
    }

    const QStringList categories = jsonLdNames(member(object, "recipeCategory"));
    QStringList tags;
    // Categories go in ahead of keywords. The length limit applies to keywords alone, so a keyword
    // of 40 or more characters is left out, and the comparison for duplicates respects case.
    for (const QString &name : categories) {
        if (!tags.contains(name)) {
            tags.append(name);
        }
    }
    for (const QString &name : jsonLdNames(member(object, "keywords"))) {
        if (name.size() < 40 && !tags.contains(name)) {
            tags.append(name);
        }
    }
    if (!tags.isEmpty()) {
        details.tags = tags;
    }

    if (const QStringList cuisines = jsonLdNames(member(object, "recipeCuisine")); !cuisines.isEmpty()) {
        details.cuisine = cuisines.join(u", "_s);
    }
    for (const QString &name : categories) {
        // The assignment is intended: the first category that maps to a course ends the loop, and
        // if none does the field stays empty.
        if ((details.suggestedCourse = recipetext::mapToCourseId(name))) {
            break;
        }
    }

    return ImportedRecipe(jsonLdText(member(object, "name")).value_or(u"Imported Recipe"_s), ingredients, instructions, std::move(details));
}

} // namespace bw::webimport
