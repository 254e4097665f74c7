#pragma once

#include "app/database/tables/recipes.h"
#include "app/providers/observablestate.h"

#include <QList>
#include <QPointer>

namespace bw {

class AppDatabase;
class QueryWatchBase;

// The favourites screen's own feed: every favourite of every cookbook that is not in the trash, the
// most recently updated first, watched. It is a value of its own, apart from the database providers'
// list of favourites, with its own subscription; a replaced database object is subscribed anew, and
// the old one is no longer heard. Nothing is read before its first use.
class FavoriteRecipesFeed final : public ObservableState<QList<Recipe>>
{
public:
    explicit FavoriteRecipesFeed(QObject *parent = nullptr);
    ~FavoriteRecipesFeed() override;

    [[nodiscard]] AppDatabase *database() const;
    // Once in use, loading until the new database's first list; none stays loading.
    void setDatabase(AppDatabase *database);
    // The first call subscribes; later ones do nothing.
    FavoriteRecipesFeed &use();

private:
    void subscribe();

    bool m_used = false;
    QPointer<AppDatabase> m_database;
    QPointer<QueryWatchBase> m_watch;
};

} // namespace bw
