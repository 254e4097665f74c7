#pragma once

#include "app/database/tables/recipes.h"
#include "app/ui/screens/recipe/libraryenums.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The recipe list's own rules over a cookbook's recipes: the search, the tag filter's key and the sort
// orders. Pure functions, so a keystroke costs one pass over the sorted list.
namespace bw::recipelist {

// Whether the title or the description, lower-cased, contains the search text (already lower-cased,
// neither trimmed nor folded: spaces count). An empty text keeps every recipe.
[[nodiscard]] bool matchesSearch(const Recipe &recipe, const QString &lowerSearch);

// The tag filter's key: the tag ids sorted ascending and joined by line feeds, so that the same set
// always gives the same key.
[[nodiscard]] QString tagFilterKey(const QSet<QString> &tagIds);

// Sorts in place by the mode: titles lower-cased and compared by code unit, times and ratings with an
// absent value as 0, favourites first.
void sortRecipes(QList<Recipe> &recipes, RecipeSortMode mode);
// The same order over pointers to recipes that stay where they are: nothing is copied.
void sortRecipePointers(QList<const Recipe *> &recipes, RecipeSortMode mode);

// The sorted list narrowed to the search and, when given, to the recipes whose id is in the tag set.
[[nodiscard]] QList<Recipe> visibleRecipes(const QList<Recipe> &sorted, const QString &lowerSearch, const QSet<QString> *taggedIds);
[[nodiscard]] QList<const Recipe *> visibleRecipePointers(const QList<const Recipe *> &sorted, const QString &lowerSearch, const QSet<QString> *taggedIds);

} // namespace bw::recipelist
