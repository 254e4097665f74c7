#pragma once

#include "app/database/daos/recipedao.h"
#include "app/providers/observablestate.h"
#include "app/services/pantry/recipelibrary.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>

#include <memory>
#include <optional>

namespace bw {

class AppDatabase;
class RecipeLibraryVersion;

// The recipe library snapshot that cook-from-pantry, the dinner ideas and the home card read, built
// again whenever the version rises. The recipes and, when they are out of date, the ingredient rows are
// read on the database worker; from poolThreshold recipes on the build runs on the thread pool, so
// that however large the collection, the UI thread only hands the work over and takes the result.
//
// The recipes and the lines of the ingredient rows read last, and the cache of line keys, travel with
// the one build that runs: moved into it and back, never copied or merged. So a build after an edit of
// ingredient rows reads and makes again only the lines of the recipes whose rows changed (all of them
// when the rows cannot be followed), keying only the lines it has not met, and one after an edit of
// recipes alone reads only the recipes changed and reuses every line. A build
// started for a version that is no longer the latest never publishes; the latest version is built
// after it. A failed read or build makes the state an error and leaves the caches as they were (a build
// that failed on the pool takes them with it: the next one reads and keys afresh).
class RecipeLibraryProvider final : public ObservableState<std::shared_ptr<const pantry::RecipeLibrary>>
{
public:
    static constexpr qsizetype poolThreshold = 300;

    // The database and the version must outlive the provider. The first build starts at once.
    RecipeLibraryProvider(AppDatabase &database, RecipeLibraryVersion &version, QObject *parent = nullptr);

    // The number of cached line keys, while no build holds the cache; nothing while one does.
    [[nodiscard]] std::optional<qsizetype> cachedKeyCount() const;

private:
    struct Caches
    {
        // Kept up to date by the database jobs (one at a time), read by the build.
        std::shared_ptr<LiveRecipeRows> recipes = std::make_shared<LiveRecipeRows>();
        // The same for the ingredient rows, whose lines follow.
        std::shared_ptr<LiveIngredientRows> ingredients = std::make_shared<LiveIngredientRows>();
        // The lines of the ingredient rows read so far.
        std::optional<pantry::RecipeLines> lines;
        pantry::IngredientKeyCache keys;
    };
    struct Built
    {
        std::shared_ptr<const pantry::RecipeLibrary> library;
        Caches caches;
    };

    QCoro::Task<> rebuild();
    [[nodiscard]] static Built build(std::optional<IngredientRowsRead> read, Caches caches);

    AppDatabase &m_database;
    RecipeLibraryVersion &m_version;
    // Empty while a build holds them.
    std::optional<Caches> m_caches { Caches {} };
    bool m_rowsOutOfDate = false;
    bool m_building = false;
    bool m_again = false;
};

// Lets go of a value whose last holder may be this one on the thread pool, where freeing a large
// library or list of matches does not hold the UI thread.
template<typename T>
void releaseOnPool(std::shared_ptr<const T> value);

// The result of the future once it is done, taken out of it (its failure rethrown). Awaiting the future
// itself gives a copy and leaves the future's own copy in place until its last holder goes, the
// awaiter's watcher, deleted later on this thread: what the caller then lets go of on the pool would
// still be freed here.
template<typename T>
QCoro::Task<T> resultOf(QFuture<T> future);

} // namespace bw

#include <QThreadPool>

template<typename T>
void bw::releaseOnPool(std::shared_ptr<const T> value)
{
    if (value && value.use_count() == 1) {
        QThreadPool::globalInstance()->start([held = std::move(value)]() mutable { held.reset(); });
    }
}

template<typename T>
QCoro::Task<T> bw::resultOf(QFuture<T> future)
{
    co_await QFuture<void>(future);
    co_return future.takeResult();
}
