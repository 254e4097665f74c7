// The cloud sync's own work: the order of pushed recipes (goal: a chain of 10,000 recipes listed in
// reverse, the walks' worst case, under 20 ms) and the acknowledgement of the journal after a push
// (goal: 50,000 tombstones with 200 collaborative lists under 50 ms). --library=FILE names a library
// file for the parts that work on a copy of a user's library.
#include "app/database/syncjournal.h"
#include "app/services/sync/recipeorder.h"
#include "app/utils/json.h"

#include "bench/benchoptions.h"
#include "bench/scratchdatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace {

QString g_libraryFile;

// recipe_i uses recipe_(i-1) as its sub-recipe, and the list starts with the last of them: every walk
// of the plain order would place one recipe.
QList<bw::Json> reverseChain(int count)
{
    QList<bw::Json> recipes;
    recipes.reserve(count);
    for (int index = count - 1; index >= 0; --index) {
        const std::string id = "recipe_" + std::to_string(index);
        bw::Json links = bw::Json::array();
        if (index > 0) {
            links.push_back({ { "sourceRecipeId", id },
                { "ingredientId", id + "_ing_0" },
                { "linkedRecipeId", "recipe_" + std::to_string(index - 1) },
                { "scale", 1.0 },
                { "sortOrder", 0 } });
        }
        recipes.append(bw::Json { { "id", id }, { "title", "Layer " + std::to_string(index) }, { "recipeLinks", links } });
    }
    return recipes;
}

void subRecipeOrderOfAReverseChain(benchmark::State &state)
{
    const QList<bw::Json> listed = reverseChain(int(state.range(0)));
    // The copy is made, and the last round's list freed, outside the measured time.
    QList<bw::Json> recipes;
    for (auto _ : state) {
        state.PauseTiming();
        recipes = listed;
        recipes.detach();
        state.ResumeTiming();
        bw::sync::topologicalSortRecipes(recipes);
        benchmark::DoNotOptimize(recipes.constData());
    }
}
BENCHMARK(subRecipeOrderOfAReverseChain)->Arg(10'000)->Unit(benchmark::kMillisecond);

constexpr int tombstoneCount = 50'000;
constexpr int collaborativeListCount = 200;
constexpr qint64 firstRemovalMillis = 1'790'000'000'000;

// Tombstones as a busy account leaves them between two pushes: most of them shopping-list items, over
// 400 lists of which half are collaborative, the rest recipes and plans; their removal times spread
// over a day, so a part of the collaborative items is newer than what the list exchange has sent.
void writeTombstones(bw::Executor &executor)
{
    executor.transaction([](bw::Executor &transaction) {
        const QString sql = u"INSERT OR REPLACE INTO sync_tombstones (entity, entity_id, deleted_at, parent_id) VALUES (?, ?, ?, ?)"_s;
        for (int index = 0; index < tombstoneCount; ++index) {
            const qint64 removedAt = firstRemovalMillis + qint64(index) * 1'700;
            if (index % 5 < 3) {
                transaction.execute(sql, { u"shoppingListItems"_s, u"item_%1"_s.arg(index), removedAt, u"list_%1"_s.arg(index % 400) });
            } else {
                transaction.execute(sql, { index % 5 == 3 ? u"recipes"_s : u"mealPlans"_s, u"row_%1"_s.arg(index), removedAt, bw::SqlValue() });
            }
        }
        for (int index = 0; index < 2'000; ++index) {
            transaction.execute(u"INSERT OR REPLACE INTO sync_touched (entity, entity_id, touched_at) VALUES (?, ?, ?)"_s,
                { index % 2 == 0 ? u"tags"_s : u"recipeTags"_s, u"touched_%1"_s.arg(index), firstRemovalMillis + qint64(index) * 40'000 });
        }
    });
}

void acknowledgeAfterAPush(benchmark::State &state)
{
    bw::bench::ScratchDatabase library;
    QSet<QString> collaborativeLists;
    for (int index = 0; index < collaborativeListCount; ++index) {
        collaborativeLists.insert(u"list_%1"_s.arg(index * 2));
    }
    const QDateTime cutoff = QDateTime::fromMSecsSinceEpoch(firstRemovalMillis + qint64(tombstoneCount) * 1'700);
    const QDateTime sentUntil = QDateTime::fromMSecsSinceEpoch(firstRemovalMillis + qint64(tombstoneCount) * 1'700 / 2);
    for (auto _ : state) {
        state.PauseTiming();
        bw::SyncJournal::clear(library.executor());
        writeTombstones(library.executor());
        state.ResumeTiming();
        bw::SyncJournal::acknowledge(library.executor(), cutoff, collaborativeLists, sentUntil);
    }
    state.counters["kept"] = double(bw::SyncJournal::pendingDeletions(library.executor()).size());
}
BENCHMARK(acknowledgeAfterAPush)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
