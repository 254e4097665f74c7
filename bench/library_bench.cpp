// The library at scale: 10,000 and 100,000 recipes of 12 ingredient and 8 step rows each, spread over
// cookbooks, courses and tags (bench/benchlibrary.h). Each case is what one screen waits for, through
// the asynchronous face as the screens use it: the library list's first page, one keystroke of a
// search by title or by ingredient, the tag and course filters, opening a recipe, the editor's link
// page's two lists of candidates, and a watched list's re-read after one edit. A library is written when the first case of its size runs, once per
// run. Times are wall times; the CPU column counts the worker thread too.

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/recipelistpages.h"
#include "app/database/watchedquery.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int pageSize = 50;

struct Library
{
    QTemporaryDir folder;
    std::unique_ptr<bw::AppDatabase> database;
};

bw::AppDatabase &libraryOf(int recipeCount)
{
    static std::map<int, std::unique_ptr<Library>> libraries;
    std::unique_ptr<Library> &library = libraries[recipeCount];
    if (!library) {
        library = std::make_unique<Library>();
        library->database = std::make_unique<bw::AppDatabase>(library->folder.filePath(u"brindlewick.sqlite"_s));
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(library->database->run([recipeCount](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = recipeCount }); }));
        std::fprintf(stderr, "Wrote a library of %d recipes in %.1f s\n", recipeCount, double(timer.elapsed()) / 1000.0);
    }
    return *library->database;
}

QList<bw::Recipe> page(bw::AppDatabase &database, const bw::RecipeListFilter &filter)
{
    return QCoro::waitFor(database.run([filter](bw::Executor &executor) { return bw::RecipeDao(executor).getRecipeListPage(filter, std::nullopt, pageSize); }));
}

void firstPage(benchmark::State &state, bw::RecipeListFilter filter)
{
    bw::AppDatabase &database = libraryOf(int(state.range(0)));
    qsizetype listed = 0;
    for (auto _ : state) {
        listed = page(database, filter).size();
    }
    state.counters["listed"] = double(listed);
}

// One query per keystroke of the text, the letters typed one after another, round and round.
void perKeystroke(benchmark::State &state, bw::RecipeListFilter filter, QString typed, QString bw::RecipeListFilter::*field)
{
    bw::AppDatabase &database = libraryOf(int(state.range(0)));
    qsizetype length = 0;
    qsizetype listed = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        filter.*field = typed.left(length);
        listed += page(database, filter).size();
    }
    state.counters["listed per keystroke"] = benchmark::Counter(double(listed), benchmark::Counter::kAvgIterations);
}

// The link page's reads for one search: the first page and the count of the candidates of the edited
// recipe's cookbook and of the other cookbooks', every word of the search in the title. The text is
// typed a letter at a time, round and round, after a first read without words as the page opens.
void linkCandidates(benchmark::State &state, QString typed)
{
    bw::AppDatabase &database = libraryOf(int(state.range(0)));
    qsizetype length = -1;
    qint64 counted = 0;
    for (auto _ : state) {
        length = (length + 1) % (typed.size() + 1);
        const QStringList words = typed.left(length).split(u' ', Qt::SkipEmptyParts);
        counted += QCoro::waitFor(database.run([words](bw::Executor &executor) {
            bw::RecipeListPages pages(executor);
            qint64 count = 0;
            for (const bool others : { false, true }) {
                const bw::RecipePageQuery query {
                    .cookbookId = u"starter"_s, .otherCookbooks = others, .titleWords = words, .excludedIds = { bw::bench::libraryRecipeId(0) }
                };
                benchmark::DoNotOptimize(pages.page(query, std::nullopt, bw::RecipeListPages::Direction::Forward, 50));
                count += pages.count(query);
            }
            return count;
        }));
    }
    state.counters["candidates per read"] = benchmark::Counter(double(counted), benchmark::Counter::kAvgIterations);
}

void openRecipe(benchmark::State &state)
{
    const int recipeCount = int(state.range(0));
    bw::AppDatabase &database = libraryOf(recipeCount);
    int index = 0;
    for (auto _ : state) {
        const QString id = bw::bench::libraryRecipeId(index);
        index = (index + 7919) % recipeCount;
        benchmark::DoNotOptimize(QCoro::waitFor(database.run([id](bw::Executor &executor) {
            bw::RecipeDao dao(executor);
            return std::make_tuple(dao.getRecipeById(id), dao.getIngredientsForRecipe(id), dao.getStepsForRecipe(id));
        })));
    }
}

// From sending one edit of a recipe's title until the listener has the list read after it.
template<typename T>
void reReadAfterEdit(benchmark::State &state, std::function<bw::WatchedQuery<T>(bw::AppDatabase &)> watch)
{
    const int recipeCount = int(state.range(0));
    bw::AppDatabase &database = libraryOf(recipeCount);
    QEventLoop loop;
    QObject context;
    int delivered = 0;
    qsizetype listed = 0;
    watch(database).listen(&context, [&](const T &value) {
        listed = value.size();
        ++delivered;
        loop.quit();
    });
    loop.exec();
    int index = 0;
    for (auto _ : state) {
        const int before = delivered;
        const QString id = bw::bench::libraryRecipeId(index);
        index = (index + 7919) % recipeCount;
        // The edit's own result is not waited for: the re-read is what the screen waits for. It has
        // come by the time the re-read has, since the worker runs the edit first.
        const auto edit
            = database.run([id](bw::Executor &executor) { return bw::RecipeDao(executor).updateRecipeFields(id, { .title = QString(u"Aaa edited " % id) }); });
        while (delivered == before) {
            loop.exec();
        }
    }
    state.counters["listed"] = double(listed);
}

// The sidebar's counts: from sending the reads, or one edit of a recipe's title, until every count
// has arrived.
using CountQuery = std::function<bw::WatchedQuery<qint64>(bw::AppDatabase &)>;

// The counts' first reads, as at the start.
void countsFirstRead(benchmark::State &state, QList<CountQuery> queries)
{
    bw::AppDatabase &database = libraryOf(int(state.range(0)));
    QEventLoop loop;
    qint64 counted = 0;
    for (auto _ : state) {
        QObject context;
        qsizetype arrived = 0;
        for (const CountQuery &query : queries) {
            query(database).listen(&context, [&](qint64 count) {
                counted = count;
                ++arrived;
                loop.quit();
            });
        }
        while (arrived < queries.size()) {
            loop.exec();
        }
    }
    state.counters["last count"] = double(counted);
}

// The counts of recipes re-read after an edit of one.
void countsAfterEdit(benchmark::State &state, QList<CountQuery> queries)
{
    const int recipeCount = int(state.range(0));
    bw::AppDatabase &database = libraryOf(recipeCount);
    QEventLoop loop;
    QObject context;
    qsizetype delivered = 0;
    for (const CountQuery &query : queries) {
        query(database).listen(&context, [&](qint64) {
            ++delivered;
            loop.quit();
        });
    }
    while (delivered < queries.size()) {
        loop.exec();
    }
    int index = 0;
    for (auto _ : state) {
        const qsizetype before = delivered;
        const QString id = bw::bench::libraryRecipeId(index);
        index = (index + 7919) % recipeCount;
        const auto edit
            = database.run([id](bw::Executor &executor) { return bw::RecipeDao(executor).updateRecipeFields(id, { .title = QString(u"Aaa edited " % id) }); });
        while (delivered < before + queries.size()) {
            loop.exec();
        }
    }
}

// With --explain=yes, prints SQLite's plan of every statement the cases ran, once per text, before the
// table of times: each should search an index, never scan ingredients.
struct PlanPrinter
{
    QStringList seen;

    void explain(bw::AppDatabase &database)
    {
        const QStringList texts = seen;
        const QStringList plans = QCoro::waitFor(database.run([texts](bw::Executor &executor) {
            QStringList lines;
            for (const QString &sql : texts) {
                if (!sql.startsWith(u"SELECT"_s)) {
                    continue;
                }
                lines.append(sql);
                for (const bw::ResultRow &row : executor.select(u"EXPLAIN QUERY PLAN "_s % sql, bw::SqlValues(sql.count(u'?'), bw::SqlValue(u"x"_s)))) {
                    lines.append(u"    "_s % row.value(u"detail").toText());
                }
            }
            return lines;
        }));
        for (const QString &line : plans) {
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const bool explain = bw::bench::takeOption(argc, argv, "--explain=") == u"yes"_s;
    const bw::RecipeListFilter library { .cookbookId = u"starter"_s };
    const bw::RecipeListFilter everything;
    // The sidebar's counts: the selected cookbook's recipes and the favourites, which an edit of a
    // recipe reads again, and the cookbooks.
    const QList<CountQuery> recipeCounts {
        [](bw::AppDatabase &database) { return bw::RecipeDao::watchRecipeCountForCookbook(database, u"starter"_s); },
        &bw::RecipeDao::watchFavoriteCount,
    };
    const QList<CountQuery> sidebarCounts = recipeCounts + QList<CountQuery> { &bw::CookbookDao::watchCookbookCount };
    std::vector<benchmark::internal::Benchmark *> cases {
        benchmark::RegisterBenchmark("libraryList/first page", firstPage, library),
        benchmark::RegisterBenchmark("libraryList/first page of every cookbook", firstPage, everything),
        benchmark::RegisterBenchmark("titleSearch/per keystroke", perKeystroke, library, u"chicken curry"_s, &bw::RecipeListFilter::titleText),
        benchmark::RegisterBenchmark("titleSearch/per keystroke, no match", perKeystroke, library, u"quinoa"_s, &bw::RecipeListFilter::titleText),
        benchmark::RegisterBenchmark("ingredientSearch/per keystroke", perKeystroke, library, u"coconut milk"_s, &bw::RecipeListFilter::ingredientText),
        benchmark::RegisterBenchmark("ingredientSearch/per keystroke, no match", perKeystroke, library, u"saffron"_s, &bw::RecipeListFilter::ingredientText),
        // The rarest name of the vocabulary, in about one row of 1,600: found through the search index.
        benchmark::RegisterBenchmark("ingredientSearch/per keystroke, rare", perKeystroke, library, u"shallots"_s, &bw::RecipeListFilter::ingredientText),
        benchmark::RegisterBenchmark("tagFilter/first page", firstPage, bw::RecipeListFilter { .cookbookId = u"starter"_s, .tagId = u"tag_spicy"_s }),
        benchmark::RegisterBenchmark("courseFilter/first page", firstPage, bw::RecipeListFilter { .cookbookId = u"starter"_s, .courseId = u"breakfast"_s }),
        benchmark::RegisterBenchmark("openRecipe", openRecipe),
        benchmark::RegisterBenchmark("linkCandidates/per keystroke", linkCandidates, u"chicken curry"_s),
        benchmark::RegisterBenchmark("watchedList/first page re-read after an edit",
            reReadAfterEdit<QList<bw::Recipe>>,
            [](bw::AppDatabase &database) {
                return bw::WatchedQuery<QList<bw::Recipe>>(database, { u"recipes"_s }, [](bw::Executor &executor) {
                    return bw::RecipeDao(executor).getRecipeListPage({ .cookbookId = u"starter"_s }, std::nullopt, pageSize);
                });
            }),
        benchmark::RegisterBenchmark("paletteTitles/re-read after an edit", reReadAfterEdit<QList<bw::RecipeTitle>>, &bw::RecipeDao::watchAllRecipeTitles),
        benchmark::RegisterBenchmark("allRecipesGlobal/re-read after an edit", reReadAfterEdit<QList<bw::Recipe>>, &bw::RecipeDao::watchAllRecipesGlobal),
        // The browse screen's and the cookbooks screen's counts by group, and the planner's picker:
        // its first page, and a search that matches no title, which tests every one.
        benchmark::RegisterBenchmark("browseCounts/re-read after an edit",
            reReadAfterEdit<QList<bw::RecipeTaxonomyCount>>,
            [](bw::AppDatabase &database) { return bw::RecipeDao::watchTaxonomyCounts(database, u"starter"_s); }),
        benchmark::RegisterBenchmark(
            "cookbookCounts/re-read after an edit", reReadAfterEdit<QHash<QString, qint64>>, &bw::RecipeDao::watchRecipeCountsByCookbook),
        benchmark::RegisterBenchmark("plannerList/first page re-read after an edit",
            reReadAfterEdit<QList<bw::Recipe>>,
            [](bw::AppDatabase &database) {
                return bw::WatchedQuery<QList<bw::Recipe>>(
                    database, { u"recipes"_s }, [](bw::Executor &executor) { return bw::RecipeDao(executor).getRecipesByUpdate({}, std::nullopt, pageSize); });
            }),
        benchmark::RegisterBenchmark("plannerList/search, no match, re-read after an edit",
            reReadAfterEdit<QList<bw::Recipe>>,
            [](bw::AppDatabase &database) {
                return bw::WatchedQuery<QList<bw::Recipe>>(database, { u"recipes"_s }, [](bw::Executor &executor) {
                    return bw::RecipeDao(executor).getRecipesByUpdate(u"quinoa"_s, std::nullopt, pageSize);
                });
            }),
        benchmark::RegisterBenchmark("sidebarCounts/first read", countsFirstRead, sidebarCounts),
        benchmark::RegisterBenchmark("sidebarCounts/re-read after an edit", countsAfterEdit, recipeCounts),
    };
    for (auto *registered : cases) {
        registered->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    PlanPrinter plans;
    if (explain) {
        bw::AppDatabase &database = libraryOf(10'000);
        auto seen = std::make_shared<QStringList>();
        database.setStatementObserver([seen](const QString &sql) {
            if (!seen->contains(sql)) {
                seen->append(sql);
            }
        });
        benchmark::RunSpecifiedBenchmarks();
        database.setStatementObserver({});
        plans.seen = QCoro::waitFor(database.run([seen](bw::Executor &) { return *seen; }));
        plans.explain(database);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
