/*
 * Keeps an observable list state fed from a database watch: the first use() and any later change
 * of database both go through subscribe(), whose listener passes lists to setValue and failures to
 * setError.
 */
#include "app/ui/screens/recipe/favorites/favoriterecipesfeed.h"

#include "app/database/daos/recipedao.h"
#include "app/database/watchedquery.h"

namespace bw {

FavoriteRecipesFeed::FavoriteRecipesFeed(QObject *parent) : ObservableState<QList<Recipe>>(parent)
{
}

FavoriteRecipesFeed::~FavoriteRecipesFeed() = default;

AppDatabase *FavoriteRecipesFeed::database() const
{
    return m_database;
}

void FavoriteRecipesFeed::setDatabase(AppDatabase *database)
{
    if (database == m_database) {
        return;
    }
    m_database = database;
    // Before the first use() the pointer is only stored; use() then subscribes to whichever
    // database is set.
    if (m_used) {
        subscribe();
    }
}

FavoriteRecipesFeed &FavoriteRecipesFeed::use()
{
    if (!m_used) {
        m_used = true;
        subscribe();
    }
    return *this;
}

void FavoriteRecipesFeed::subscribe()
{
    // The QPointer reads null after this delete, so the early return below leaves no stale watch
    // behind.
    delete m_watch;
    if (status() != Status::Loading) {
        setLoading();
    }
    if (!m_database) {
        return;
    }
    m_watch = RecipeDao::watchFavoriteRecipes(*m_database)
                  .listen(
                      this, [this](const QList<Recipe> &recipes) { setValue(recipes); }, [this](std::exception_ptr failure) { setError(failure); });
}

} // namespace bw
