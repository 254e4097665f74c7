// The copies behind one-time links and the recipe's share forms, on 2 cores:
// - a cookbook of 500 recipes (bench/benchlibrary.h's rows, cut to what fits the copy's size limit, each
//   recipe with a photo file) read, built, encoded and measured, its uploads answering at once (goal:
//   under 250 ms);
// - a recipe of 100 steps whose ingredients link six recipes, the copy with "linkedRecipes" (goal: under
//   20 ms);
// - that recipe's share text and "3.0" export file, read in their one database job and made (goal:
//   under 5 ms), and made alone from rows already read.
// --library=FILE builds from a copy of that library file instead: its largest cookbook, and the long
// recipe added to the copy with links to six of its recipes.
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/l10n/applocalizations.h"
#include "app/services/recipeshare/recipeshareformats.h"
#include "app/services/sharesnapshot/sharesnapshotbuilder.h"
#include "app/utils/json.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/folderlibrary.h"
#include "bench/twocores.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Must be set before the first call of library(), which hands it to the one ShareLibrary; a later
// change has no effect.
QString g_libraryFile;
// The uploads the builder asked for, all answered at once.
std::atomic<int> g_uploads { 0 };

// A fixed id lets the constructor delete the recipe a former run left behind, and lets the share
// benchmarks read it without asking for its row. Ingredient and step ids are built from it, such
// as bench_long_recipe_i0.
const QString longRecipeId = u"bench_long_recipe"_s;
// The photo loop, writeLibrary and the UPDATE loop share this count, so recipe i always finds its
// file dish_i.jpg.
constexpr int cookbookRecipes = 500;

// The bench's library, made once: the cookbook and the long recipe with its six linked recipes.
class ShareLibrary : public bw::bench::FolderLibrary
{
public:
    ShareLibrary() : FolderLibrary(g_libraryFile)
    {
        // The base class has set m_ready by now. It is lowered below and raised again only as the
        // last act of the database job, so every early return leaves the library marked as not
        // ready.
        if (!m_ready) {
            return;
        }
        m_ready = false;
        const QString images = photoFolder() + u"/images"_s;
        // Only a generated library gets photo files and the rows pointing to them; a copied one
        // keeps its recipes and image paths as they are.
        const bool generated = !copied();
        if (generated) {
            // A photo file of its own for every recipe, so that each is one upload.
            QDir().mkpath(images);
            for (int i = 0; i < cookbookRecipes; ++i) {
                QFile photo(images + u"/dish_"_s + QString::number(i) + u".jpg"_s);
                // The 16 counts four escaped bytes and twelve characters. The space after the last
                // escape also ends it: a hex escape takes in every hex digit that follows, so "be"
                // of "bench" would join it.
                if (!photo.open(QIODevice::WriteOnly) || photo.write(QByteArray("\xFF\xD8\xFF\xE0 bench photo", 16)) != 16) {
                    return;
                }
            }
        }
        // An outcome rather than waitFor, which never returns for a job that throws.
        const bw::test::TaskOutcome<void> made = bw::test::outcomeOf(m_database->run([this, generated, images](bw::Executor &executor) {
            // One time for all rows written below, so the long recipe is created and updated at
            // the same moment.
            const QDateTime now = QDateTime::currentDateTime();
            if (generated) {
                // Rows of this length keep 500 recipes with a photo each below the copy's size limit.
                bw::bench::writeLibrary(executor, { .recipeCount = cookbookRecipes, .ingredientsPerRecipe = 3, .stepsPerRecipe = 2 });
                executor.transaction([&](bw::Executor &transaction) {
                    for (int i = 0; i < cookbookRecipes; ++i) {
                        // Gathers the generated recipes in one cookbook, which the count below
                        // then finds as the largest, and gives each its own photo.
                        transaction.execute(u"UPDATE recipes SET cookbook_id = ?, image_path = ? WHERE id = ?"_s,
                            { u"starter"_s, QString(images + u"/dish_"_s + QString::number(i) + u".jpg"_s), bw::bench::libraryRecipeId(i) });
                    }
                });
            }
            // Counted before the long recipe is added, and without deleted recipes. With no recipe
            // left, the return leaves only the job: no failure is recorded, but m_ready stays
            // false.
            const QList<bw::ResultRow> largest = executor.select(u"SELECT cookbook_id FROM recipes WHERE deleted_at IS NULL GROUP BY cookbook_id "
                                                                 u"ORDER BY COUNT(*) DESC LIMIT 1"_s);
            if (largest.isEmpty()) {
                return;
            }
            const QList<bw::Cookbook> cookbooks = bw::CookbooksTable::select(executor, u"WHERE id = ?"_s, { largest.first().value(u"cookbook_id").toText() });
            if (cookbooks.isEmpty()) {
                return;
            }
            m_cookbook = cookbooks.first();
            // A file from a former run may hold the long recipe, which must not link to itself and
            // is deleted just below. The order by id picks the same recipes on every run; a
            // library with fewer than six gives fewer links.
            const QList<bw::ResultRow> linked
                = executor.select(u"SELECT id FROM recipes WHERE deleted_at IS NULL AND id != ? ORDER BY id LIMIT 6"_s, { longRecipeId });
            // Removing the old long recipe and writing the new one form one transaction, so a
            // failure between them does not leave half a recipe.
            executor.transaction([&](bw::Executor &transaction) {
                // A library this bench made before (a file it was given) holds the long recipe already.
                transaction.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { longRecipeId });
                transaction.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { longRecipeId });
                transaction.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { longRecipeId });
                // Rows go before what they name: links before ingredients, both and the steps
                // before the recipe, and the recipe before its cookbook. The inserts below run the
                // other way round.
                transaction.execute(u"DELETE FROM recipes WHERE id = ?"_s, { longRecipeId });
                transaction.execute(u"DELETE FROM cookbooks WHERE id = 'bench_long'"_s);
                // A cookbook of its own, so that the measured cookbook keeps its count.
                bw::CookbooksTable::insert(transaction, { .id = u"bench_long"_s, .name = u"Sunday dishes"_s, .createdAt = now });
                bw::RecipesTable::insert(transaction,
                    { .id = longRecipeId,
                        .cookbookId = u"bench_long"_s,
                        .title = u"Long braise"_s,
                        .description = u"A slow Sunday dish."_s,
                        .servings = u"6"_s,
                        .prepTimeMinutes = 40,
                        .cookTimeMinutes = 240,
                        .notes = u"Better the next day."_s,
                        .createdAt = now,
                        .updatedAt = now });
                for (int i = 0; i < 12; ++i) {
                    const QString ingredientId = QString(longRecipeId + u"_i"_s + QString::number(i));
                    bw::IngredientsTable::insert(transaction,
                        { .id = ingredientId,
                            .recipeId = longRecipeId,
                            .sortOrder = i,
                            .amount = u"2"_s,
                            .unit = u"cups"_s,
                            .name = QString(u"ingredient "_s + QString::number(i)) });
                    // With six recipes found, ingredients 0 to 5 each get a link and 6 to 11 stay
                    // plain. The link follows its ingredient because it names the ingredient's id.
                    if (i < linked.size()) {
                        bw::RecipeLinksTable::insert(transaction,
                            { .sourceRecipeId = longRecipeId,
                                .ingredientId = ingredientId,
                                .linkedRecipeId = linked.at(i).value(u"id").toText(),
                                .createdAt = now });
                    }
                }
                // Every fifth step (0, 5, up to 95) has a duration, which makes 20 of the 100; the
                // others have none.
                for (int i = 0; i < 100; ++i) {
                    bw::StepsTable::insert(transaction,
                        { .id = QString(longRecipeId + u"_s"_s + QString::number(i)),
                            .recipeId = longRecipeId,
                            .sortOrder = i,
                            .instruction = u"Stir the pot gently, scrape the bottom and let it simmer for a few more minutes before the next step."_s,
                            .durationMinutes = i % 5 == 0 ? std::optional<qint64>(10) : std::nullopt });
                }
            });
            // Read back through the DAO once the transaction is done, so the builder is given the
            // recipe as it was stored rather than the values typed above.
            m_recipe = bw::RecipeDao(executor).getRecipeById(longRecipeId);
            m_ready = m_recipe.has_value();
        }));
        // The reason is printed here, once; the benchmarks themselves only report that the library
        // could not be made.
        if (made.failure) {
            std::fprintf(stderr, "share_bench: the library could not be made: %s\n", bw::test::failureText(made.failure).c_str());
            m_ready = false;
        }
    }

    [[nodiscard]] bw::AppDatabase &database()
    {
        return *m_database;
    }
    // Call this and recipe() only when ready() is true: both dereference an optional that stays
    // empty if the job stopped early.
    [[nodiscard]] const bw::Cookbook &cookbook() const
    {
        return *m_cookbook;
    }
    [[nodiscard]] const bw::Recipe &recipe() const
    {
        return *m_recipe;
    }
    // Uploads that answer at once; the library's photos count as its own.
    [[nodiscard]] bw::family::SnapshotPhotos photos() const
    {
        // Changes a copy, so the library's own folders stay as they were.
        bw::Folders folders = m_folders;
        folders.documents = photoFolder();
        // Only the path is used and no file is opened here: a path ending in images/dish_7.jpg
        // answers community/dish_7.jpg. The time measured therefore holds no network wait.
        return { .upload = [](QString path) -> QCoro::Task<std::optional<QString>> {
                    ++g_uploads;
                    co_return u"community/"_s + QFileInfo(path).fileName();
                },
            .localCopy = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
            .folders = folders };
    }

private:
    std::optional<bw::Cookbook> m_cookbook;
    std::optional<bw::Recipe> m_recipe;
};

// Built on the first call, after main has read the option and made the application; a global
// object would be built before both. The benchmarks share it and call this ahead of their timed
// loops. A failed build is kept and not tried again.
ShareLibrary &library()
{
    static ShareLibrary made;
    return made;
}

// The encoded copy as the link request sends it.
qsizetype encodedSize(const bw::family::ShareSnapshot &built)
{
    return bw::toJsonBytes(built.snapshot).size();
}

// Times the building of the copy together with its encoding. The builder is made once, outside the
// loop.
void BM_CookbookSnapshot(benchmark::State &state)
{
    ShareLibrary &shared = library();
    if (!shared.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const bw::family::ShareSnapshotBuilder builder(shared.database(), shared.photos());
    qsizetype bytes = 0;
    qsizetype recipes = 0;
    int leftOut = 0;
    // The library runs this function several times while it looks for a fitting iteration count;
    // without the reset, uploads of earlier runs would be added to this one.
    g_uploads = 0;
    for (auto _ : state) {
        bw::test::TaskOutcome<bw::family::ShareSnapshot> built = bw::test::outcomeOf(builder.cookbook(shared.cookbook()));
        // A failed build ends the benchmark with its own message, since there is no value to
        // encode or measure.
        if (!built.value) {
            state.SkipWithError(bw::test::failureText(built.failure).c_str());
            return;
        }
        // These values are overwritten each time, so the counters show the last copy built, while
        // the uploads add up over all iterations.
        bytes = encodedSize(*built.value);
        recipes = qsizetype(bw::memberOrNull(built.value->snapshot, "recipes").size());
        leftOut = built.value->photosLeftOut;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["recipes"] = double(recipes);
    // Divided by the iterations: 10 copies with 500 uploads each count 5000 and are reported as
    // 500.
    state.counters["uploads"] = benchmark::Counter(double(g_uploads), benchmark::Counter::kAvgIterations);
    state.counters["photos_left_out"] = double(leftOut);
    state.counters["encoded_bytes"] = double(bytes);
}
// Real time, because the processor time of this thread alone would miss work done on other threads
// and time spent waiting for it.
BENCHMARK(BM_CookbookSnapshot)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_LongRecipeSnapshot(benchmark::State &state)
{
    ShareLibrary &shared = library();
    if (!shared.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const bw::family::ShareSnapshotBuilder builder(shared.database(), shared.photos());
    qsizetype linked = 0;
    for (auto _ : state) {
        bw::test::TaskOutcome<bw::family::ShareSnapshot> built = bw::test::outcomeOf(builder.recipe(shared.recipe()));
        if (!built.value) {
            state.SkipWithError(bw::test::failureText(built.failure).c_str());
            return;
        }
        // Encoding is part of the measured time here too, as for the cookbook.
        benchmark::DoNotOptimize(encodedSize(*built.value));
        linked = qsizetype(bw::memberOrNull(built.value->snapshot, "linkedRecipes").size());
    }
    // Shows whether the links were followed: 6 when the library had six other recipes to link and
    // the copy holds them all.
    state.counters["linked_recipes"] = double(linked);
}
BENCHMARK(BM_LongRecipeSnapshot)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Each iteration reads the rows again, so the time covers the database job as well as making both
// forms.
void BM_ShareTextAndFile(benchmark::State &state)
{
    ShareLibrary &shared = library();
    if (!shared.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const std::unique_ptr<bw::AppLocalizations> texts = bw::lookupAppLocalizations(u"en");
    // Milliseconds times 1000 gives microseconds. Taken once before the loop, so every iteration
    // exports with the same time.
    const qint64 exportedAt = QDateTime::currentMSecsSinceEpoch() * 1000;
    for (auto _ : state) {
        bw::test::TaskOutcome<bw::recipeshare::RecipeShareContent> content
            = bw::test::outcomeOf(bw::recipeshare::readRecipeShareContent(shared.database(), longRecipeId));
        if (!content.value) {
            state.SkipWithError(bw::test::failureText(content.failure).c_str());
            return;
        }
        benchmark::DoNotOptimize(bw::recipeshare::recipeShareText(*content.value, *texts));
        benchmark::DoNotOptimize(bw::recipeshare::recipeExportFile(*content.value, true, exportedAt));
    }
}
BENCHMARK(BM_ShareTextAndFile)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Reads the rows once before the loop and times only the making. The gap to BM_ShareTextAndFile is
// roughly the cost of the read; mind the units, as 0.5 ms there is 500 µs here.
void BM_ShareTextAndFileFromRows(benchmark::State &state)
{
    ShareLibrary &shared = library();
    if (!shared.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    const std::unique_ptr<bw::AppLocalizations> texts = bw::lookupAppLocalizations(u"en");
    const qint64 exportedAt = QDateTime::currentMSecsSinceEpoch() * 1000;
    bw::test::TaskOutcome<bw::recipeshare::RecipeShareContent> content
        = bw::test::outcomeOf(bw::recipeshare::readRecipeShareContent(shared.database(), longRecipeId));
    if (!content.value) {
        state.SkipWithError(bw::test::failureText(content.failure).c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::recipeshare::recipeShareText(*content.value, *texts));
        benchmark::DoNotOptimize(bw::recipeshare::recipeExportFile(*content.value, true, exportedAt));
    }
}
BENCHMARK(BM_ShareTextAndFileFromRows)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Taken out ahead of benchmark::Initialize, which handles the benchmark library's own options.
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    QCoreApplication application(argc, argv);
    // Comes before any benchmark runs, and so before the library is built and its database opened.
    bw::bench::holdToTwoCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
