/*
 * Shows the recently viewed recipes of whichever cookbook is selected through one lasting state.
 * Callers hold that mirror; when the selection changes, it is pointed at the watched list of the
 * new cookbook, which the family makes once per id and keeps.
 */
#include "app/providers/cookbookprovider.h"

#include "app/database/watchedquery.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"

namespace bw {

CookbookRecipeProviders::CookbookRecipeProviders(DatabaseProviders &databases, SelectedCookbook &selected) : m_databases(databases), m_selected(selected)
{
    QObject::connect(&m_selected, &SelectedCookbook::changed, &m_context, [this] { followSelection(); });
}

CookbookRecipeProviders::~CookbookRecipeProviders() = default;

ObservableState<QList<Recipe>> &CookbookRecipeProviders::allRecentRecipes()
{
    if (!m_recent) {
        m_recent = std::make_unique<MirroredState<QList<Recipe>>>();
        followSelection();
    }
    return *m_recent;
}

void CookbookRecipeProviders::followSelection()
{
    // Before the first request there is no mirror, and a changed selection starts no query.
    if (m_recent) {
        m_recent->follow(m_recentByCookbook.get(m_selected.idOrStarter(), [this](const QString &cookbookId) {
            return std::make_unique<WatchedState<QList<Recipe>>>(RecipeDao::watchRecentlyViewed(m_databases.database(), cookbookId, recentLimit));
        }));
    }
}

} // namespace bw
