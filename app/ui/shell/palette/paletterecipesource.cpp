/*
 * Feeds the palette two cached lists of recipe ids and titles, copied from the database's shared
 * observable lists. The first call of either getter runs watch(), which connects to both lists and
 * fills both caches; later calls return what is cached. From then on a change signal from either
 * list runs refresh(), which rebuilds both and emits changed() only when one of them differs.
 */
#include "app/ui/shell/palette/paletterecipesource.h"

#include "app/providers/databaseproviders.h"

#include <utility>

namespace bw {

namespace {

// A state without a value gives an empty list, the same result as a loaded list with no recipes in
// it.
QList<PaletteRecipe> entriesOf(const ObservableState<QList<Recipe>> &state)
{
    QList<PaletteRecipe> entries;
    if (const std::optional<QList<Recipe>> &recipes = state.value()) {
        entries.reserve(recipes->size());
        for (const Recipe &recipe : *recipes) {
            entries.append({ recipe.id(), recipe.title() });
        }
    }
    return entries;
}

QList<PaletteRecipe> entriesOf(const ObservableState<QList<RecipeTitle>> &state)
{
    QList<PaletteRecipe> entries;
    if (const std::optional<QList<RecipeTitle>> &recipes = state.value()) {
        entries.reserve(recipes->size());
        for (const RecipeTitle &recipe : *recipes) {
            entries.append({ recipe.id, recipe.title });
        }
    }
    return entries;
}

} // namespace

DatabasePaletteRecipes::DatabasePaletteRecipes(DatabaseProviders &databases, QObject *parent) : PaletteRecipeSource(parent), m_databases(databases)
{
}

QList<PaletteRecipe> DatabasePaletteRecipes::allRecipes()
{
    watch();
    return m_all;
}

QList<PaletteRecipe> DatabasePaletteRecipes::recentRecipes()
{
    watch();
    return m_recent;
}

void DatabasePaletteRecipes::watch()
{
    if (m_watching) {
        return;
    }
    m_watching = true;
    connect(&m_databases.allRecipeTitles(), &ObservableStateBase::changed, this, &DatabasePaletteRecipes::refresh);
    connect(&m_databases.recentRecipes(), &ObservableStateBase::changed, this, &DatabasePaletteRecipes::refresh);
    // This first fill emits nothing, because the getter that called watch() returns the lists
    // itself.
    m_all = entriesOf(m_databases.allRecipeTitles());
    m_recent = entriesOf(m_databases.recentRecipes());
}

void DatabasePaletteRecipes::refresh()
{
    QList<PaletteRecipe> all = entriesOf(m_databases.allRecipeTitles());
    QList<PaletteRecipe> recent = entriesOf(m_databases.recentRecipes());
    // Recent recipes arrive as whole Recipe objects, so an edit that leaves the ids, titles and
    // order alone ends here without a signal.
    if (all == m_all && recent == m_recent) {
        return;
    }
    m_all = std::move(all);
    m_recent = std::move(recent);
    Q_EMIT changed();
}

} // namespace bw

#include "moc_paletterecipesource.cpp"
