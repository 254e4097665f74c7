/*
 * Filters and orders recipes held in memory. sortRecipePointers does the sorting: it builds one
 * key per recipe, sorts the keys and writes the pointers back in the new order. sortRecipes runs
 * it over pointers into its own list and then copies the recipes out. The two filters keep the
 * order of the list they are given, so sorting comes first and a changed search needs no new sort.
 */
#include "app/ui/screens/recipe/list/recipelistorder.h"

#include <QStringList>

#include <algorithm>

namespace bw::recipelist {

bool matchesSearch(const Recipe &recipe, const QString &lowerSearch)
{
    if (lowerSearch.isEmpty()) {
        return true;
    }
    if (recipe.title().toLower().contains(lowerSearch)) {
        return true;
    }
    const std::optional<QString> &description = recipe.description();
    // A recipe without a description can match by its title only.
    return description && description->toLower().contains(lowerSearch);
}

QString tagFilterKey(const QSet<QString> &tagIds)
{
    QStringList ids(tagIds.cbegin(), tagIds.cend());
    // A set has no fixed order of iteration, so without the sort equal sets could give different
    // keys.
    ids.sort();
    return ids.join(u'\n');
}

namespace {

// What one recipe is sorted by. A mode fills only the fields its comparison reads, and the recipe
// is pointed to, not owned.
struct Keyed
{
    QString lowerTitle;
    qint64 number = 0;
    const Recipe *recipe = nullptr;
};

qint64 minutes(const std::optional<qint64> &value)
{
    return value.value_or(0);
}

} // namespace

void sortRecipePointers(QList<const Recipe *> &recipes, RecipeSortMode mode)
{
    // The keys are made once per recipe, not once per comparison.
    QList<Keyed> keyed;
    keyed.reserve(recipes.size());
    for (const Recipe *pointer : recipes) {
        const Recipe &recipe = *pointer;
        Keyed key { .lowerTitle = {}, .number = 0, .recipe = pointer };
        switch (mode) {
        case RecipeSortMode::AToZ:
        case RecipeSortMode::ZToA:
            key.lowerTitle = recipe.title().toLower();
            break;
        case RecipeSortMode::Favorites:
            key.lowerTitle = recipe.title().toLower();
            // Favourites get 0 and the others 1, so an ascending sort puts favourites first, with
            // titles ordering each group.
            key.number = recipe.isFavorite() ? 0 : 1;
            break;
        case RecipeSortMode::Newest:
        case RecipeSortMode::Oldest:
            key.number = recipe.createdAt().toMSecsSinceEpoch();
            break;
        case RecipeSortMode::Rating:
            // Negated so that the ascending sort puts the best first: ratings 5, 3 and none become
            // -5, -3 and 0.
            key.number = -minutes(recipe.rating());
            break;
        case RecipeSortMode::Quickest:
            // A recipe with 10 minutes of preparation and no cooking time counts as 10; one with
            // neither counts as 0 and comes first.
            key.number = minutes(recipe.prepTimeMinutes()) + minutes(recipe.cookTimeMinutes());
            break;
        }
        keyed.append(std::move(key));
    }
    const auto byTitle = [](const Keyed &a, const Keyed &b) { return a.lowerTitle < b.lowerTitle; };
    switch (mode) {
    case RecipeSortMode::AToZ:
        std::sort(keyed.begin(), keyed.end(), byTitle);
        break;
    case RecipeSortMode::ZToA:
        // The operands are swapped rather than the result negated, as std::sort needs equal titles
        // to compare false both ways. It is not stable, so recipes with equal keys may land in any
        // order among themselves.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return b.lowerTitle < a.lowerTitle; });
        break;
    case RecipeSortMode::Favorites:
        std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
            return a.number != b.number ? a.number < b.number : a.lowerTitle < b.lowerTitle;
        });
        break;
    case RecipeSortMode::Newest:
        std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return b.number < a.number; });
        break;
    case RecipeSortMode::Oldest:
    case RecipeSortMode::Rating:
    case RecipeSortMode::Quickest:
        std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.number < b.number; });
        break;
    }
    for (qsizetype index = 0; index < keyed.size(); ++index) {
        recipes[index] = keyed.at(index).recipe;
    }
}

void sortRecipes(QList<Recipe> &recipes, RecipeSortMode mode)
{
    QList<const Recipe *> pointers;
    pointers.reserve(recipes.size());
    for (const Recipe &recipe : recipes) {
        pointers.append(&recipe);
    }
    sortRecipePointers(pointers, mode);
    QList<Recipe> sorted;
    sorted.reserve(recipes.size());
    for (const Recipe *recipe : pointers) {
        sorted.append(*recipe);
    }
    // Replaced only after the copying, because the pointers lead into the old list's storage.
    recipes = std::move(sorted);
}

QList<Recipe> visibleRecipes(const QList<Recipe> &sorted, const QString &lowerSearch, const QSet<QString> *taggedIds)
{
    QList<Recipe> visible;
    for (const Recipe &recipe : sorted) {
        // A null set means no tag filter, while an empty set lets no recipe through. The id lookup
        // comes first and spares the lower-casing of texts for recipes it rejects.
        if ((!taggedIds || taggedIds->contains(recipe.id())) && matchesSearch(recipe, lowerSearch)) {
            visible.append(recipe);
        }
    }
    return visible;
}

QList<const Recipe *> visibleRecipePointers(const QList<const Recipe *> &sorted, const QString &lowerSearch, const QSet<QString> *taggedIds)
{
    QList<const Recipe *> visible;
    // Room for the case where every recipe passes. The result borrows its recipes, so it is valid
    // only as long as they stay in place.
    visible.reserve(sorted.size());
    for (const Recipe *recipe : sorted) {
        if ((!taggedIds || taggedIds->contains(recipe->id())) && matchesSearch(*recipe, lowerSearch)) {
            visible.append(recipe);
        }
    }
    return visible;
}

} // namespace bw::recipelist
