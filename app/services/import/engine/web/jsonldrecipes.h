#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"
#include "app/utils/json.h"

#include <QList>

#include <optional>
#include <vector>

// The schema.org Recipe objects of a page's JSON-LD scripts, read into imported recipes. Scripts that
// do not decode, even after repair, are passed over; nothing here throws on page data.
namespace bw::webimport {

// One recipe per Recipe object of the page's "application/ld+json" scripts, in document order. page
// is the document node of a parsed page (or any node whose scripts are to be read).
[[nodiscard]] QList<ImportedRecipe> jsonLdRecipes(const HtmlNode &page);

// The page's first JSON-LD recipe with an ingredient or a step line, else its first one; nothing
// without any. A recipe without lines still carries its title, picture and times to the caller.
[[nodiscard]] std::optional<ImportedRecipe> tryJsonLd(const HtmlNode &page);

// Appends the Recipe objects found in value: inside "@graph", "mainEntity", "item" and
// "itemListElement", down to 7 levels. A Recipe object in an item list counts only with ingredients or
// instructions (a bare summary linking to the recipe's page does not), and one inside another Recipe
// is not collected. The pointers point into value.
void collectJsonLdRecipes(const Json &value, std::vector<const Json *> &target, int depth = 0, bool inItemList = false);

// Whether an "@type" value names a recipe: its text form holds "recipe" in any letter case.
[[nodiscard]] bool isRecipeType(const Json &type);

// One Recipe object as an imported recipe. The source link, and resolving a relative picture address
// against the page, are left to the caller.
[[nodiscard]] ImportedRecipe recipeFromJsonLd(const Json &object);

} // namespace bw::webimport
