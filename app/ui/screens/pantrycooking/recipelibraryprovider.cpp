#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"

#include "app/database/appdatabase.h"
#include "app/ui/screens/pantrycooking/recipelibraryversion.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace bw {

RecipeLibraryProvider::RecipeLibraryProvider(AppDatabase &database, RecipeLibraryVersion &version, QObject *parent)
    : ObservableState(parent), m_database(database), m_version(version)
{
    connect(&m_version, &RecipeLibraryVersion::changed, this, [this] { rebuild(); });
    // The lines are replaced by the next build, which reads the rows again: freeing them here could hold
    // the UI thread, and a build under way holds them anyway.
    connect(&m_version, &RecipeLibraryVersion::ingredientRowsChanged, this, [this] { m_rowsOutOfDate = true; });
    rebuild();
}

std::optional<qsizetype> RecipeLibraryProvider::cachedKeyCount() const
{
    return m_caches ? std::optional<qsizetype>(m_caches->keys.size()) : std::nullopt;
}

RecipeLibraryProvider::Built RecipeLibraryProvider::build(std::optional<IngredientRowsRead> read, Caches caches)
{
    // New rows replace the lines here, off the UI thread, where the old ones and the rows are freed. A
    // whole read still shares the old lines of the recipes whose rows did not change.
    if (read) {
        caches.keys.trim();
        if (read->whole || !caches.lines) {
            caches.lines = pantry::RecipeLines(read->rows, caches.keys, caches.lines ? &*caches.lines : nullptr);
        } else {
            caches.lines->replaceRecipes(read->changedRecipeIds, read->rows, caches.keys);
        }
    }
    auto library = std::make_shared<const pantry::RecipeLibrary>(pantry::buildRecipeLibrary(caches.recipes->recipes(), *caches.lines));
    return { std::move(library), std::move(caches) };
}

QCoro::Task<> RecipeLibraryProvider::rebuild()
{
    if (m_building) {
        m_again = true;
        co_return;
    }
    m_building = true;
    const QPointer<RecipeLibraryProvider> guard(this);
    do {
        m_again = false;
        const int version = m_version.value();
        Caches caches = std::move(*m_caches);
        m_caches.reset();
        const bool readRows = m_rowsOutOfDate || !caches.lines;
        m_rowsOutOfDate = false;
        std::exception_ptr failure;
        std::optional<Built> built;
        bool cachesHandedOver = false;
        try {
            // Without lines, the rows are read whole whatever was followed before.
            const bool readAll = !caches.lines;
            std::optional<IngredientRowsRead> rows
                = co_await m_database.run([readRows, readAll, recipes = caches.recipes, ingredients = caches.ingredients](Executor &executor) {
                      recipes->refresh(executor);
                      return readRows ? std::optional(ingredients->refresh(executor, readAll)) : std::nullopt;
                  });
            if (!guard) {
                co_return;
            }
            cachesHandedOver = true;
            if (caches.recipes->recipes().size() < poolThreshold) {
                built = build(std::move(rows), std::move(caches));
            } else {
                built = co_await resultOf(
                    QtConcurrent::run([rows = std::move(rows), caches = std::move(caches)]() mutable { return build(std::move(rows), std::move(caches)); }));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard) {
            co_return;
        }
        if (!built) {
            // A failed read gives the caches back; a build that failed took them along. They were moved
            // only after cachesHandedOver was set.
            m_caches = cachesHandedOver ? Caches {} : std::move(caches); // NOLINT(bugprone-use-after-move)
            m_rowsOutOfDate = m_rowsOutOfDate || readRows;
            setError(failure);
            continue;
        }
        m_caches = std::move(built->caches);
        if (version != m_version.value()) {
            releaseOnPool(std::move(built->library));
            continue;
        }
        std::shared_ptr<const pantry::RecipeLibrary> previous = value().value_or(nullptr);
        setValue(std::move(built->library));
        releaseOnPool(std::move(previous));
    } while (m_again);
    m_building = false;
}

} // namespace bw
