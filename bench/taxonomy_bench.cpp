// The screens that manage tags, categories and courses, on two cores (--library=FILE runs every part
// over a copy of that file instead of a fresh library):
// - BM_TagReorder: 300 tags numbered 0 to 299, the first dropped below the last; the time from the drop
//   until its one transaction has committed (goal: under 20 ms). "written" counts the tags whose row was
//   written (every one changes its number here: 300), "transactions" the committed jobs (goal: 1).
// - BM_TagsListed: 1,000 tags; the time from a new tags model until the list holds them all (goal:
//   under 20 ms).
// - BM_CustomCategoriesLoad: a cookbook with 1,000 custom categories; the time from a new categories
//   model until the list holds them after the 17 built-in ones (goal: under 10 ms).
#include "app/database/appdatabase.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/l10n/catalogue.h"
#include "app/platform/folders.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/settings/taxonomy/managetagsmodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomymanagemodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/twocores.h"
#include "tests/support/platform/fakeclock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Set once in main before a benchmark runs and read by each Library constructor. While it is
// empty, no file is copied and the benchmark starts from a fresh library.
QString g_library;

// Runs this thread's event loop until the condition holds. The condition is tested before the
// clock, so one that is already true returns without handling an event. The timeout is looked at
// only between rounds, so one slow handler can overrun it.
bool waitUntil(const std::function<bool()> &condition, qint64 timeoutMs = 10'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        // Without WaitForMoreEvents this returns as soon as nothing is pending, so the loop polls
        // instead of sleeping and adds little delay to the times measured around it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// A library in folders of its own, a copy of --library or a fresh one, with the screens' services.
class Library
{
public:
    Library()
    {
        m_folders = bw::Folders::under(m_base.path());
        (void)m_folders.ensureExist();
        if (!g_library.isEmpty()) {
            // The copy has to be in place under the database's file name before the providers
            // below are made. A failed copy doesn't stop the construction, so callers check
            // ready() first.
            m_ready = bw::bench::copyLibrary(g_library, QDir(m_folders.documents).filePath(bw::AppDatabase::fileName.toString()));
        }
        m_databases = std::make_unique<bw::DatabaseProviders>(m_folders, m_clock);
        m_services = std::make_unique<bw::TaxonomyServices>(
            bw::TaxonomyServices::Dependencies { .database = [this]() -> bw::AppDatabase & { return m_databases->database(); },
                .selectedCookbookId = [] { return u"bench_cookbook"_s; },
                .clock = m_clock,
                .catalogue = m_catalogue,
                .snackbar = m_snackbar });
    }

    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    // Blocks the caller until the job's transaction is over and hands back what the job returned.
    // The wait runs an event loop, so queued signals can be delivered meanwhile.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(m_databases->database().run([job](bw::Executor &executor) { return job(executor); }, bw::JobOptions { .transaction = true }));
    }
    bw::AppDatabase &database()
    {
        return m_databases->database();
    }
    bw::TaxonomyServices &services()
    {
        return *m_services;
    }
    bw::FakeClock &clock()
    {
        return m_clock;
    }

    // The tags table holds count tags of the user's own, numbered from 0.
    void writeTags(int count)
    {
        run([count](bw::Executor &executor) {
            executor.execute(u"DELETE FROM recipe_tags"_s);
            executor.execute(u"DELETE FROM tags"_s);
            bw::TagsDao dao(executor);
            for (int index = 0; index < count; ++index) {
                // The id is padded to four digits and the name is not: index 7 gives
                // "tag_bench_0007" and "Tag 7".
                dao.insertTag({ .id = u"tag_bench_%1"_s.arg(index, 4, 10, QChar(u'0')),
                    .name = u"Tag %1"_s.arg(index),
                    .color = u"#4CAF50"_s,
                    .icon = u"🏷️"_s,
                    .sortOrder = index });
            }
            return 0;
        });
    }

private:
    // Members are destroyed in reverse order, so the services go first, then the databases, then
    // the clock and snackbar they were given, and the temporary folder is removed last.
    QTemporaryDir m_base;
    bw::Folders m_folders;
    bw::FakeClock m_clock { 1772355600000 };
    bw::ManualTimers m_timers;
    bw::AppSnackbar m_snackbar { m_timers };
    bw::Catalogue m_catalogue;
    std::unique_ptr<bw::DatabaseProviders> m_databases;
    std::unique_ptr<bw::TaxonomyServices> m_services;
    // Starts true because a fresh library needs no copy; only a copy's result changes it.
    bool m_ready = true;
};

void BM_TagReorder(benchmark::State &state)
{
    Library library;
    if (!library.ready()) {
        state.SkipWithError("the library could not be copied");
        return;
    }
    constexpr int tags = 300;
    library.writeTags(tags);
    bw::ManageTagsModel model;
    model.setServices(&library.services());
    if (!waitUntil([&model] { return !model.loading() && model.count() == tags; })) {
        state.SkipWithError("the tags did not arrive");
        return;
    }
    qint64 written = 0;
    qint64 transactions = 0;
    for (auto _ : state) {
        // Gives each drop a time of its own, so that the count below doesn't take in rows stamped
        // by an earlier pass.
        library.clock().advanceMillis(1000);
        QSignalSpy committed(&library.database(), &bw::AppDatabase::tablesChanged);
        QElapsedTimer timer;
        timer.start();
        // The target is one past the last index, 299. The first tag takes the last place and the
        // other 299 each move up by one, which is why all 300 numbers change.
        model.move(0, tags);
        if (!waitUntil([&model] { return !model.reordering(); })) {
            state.SkipWithError("the drop was not written");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Read before the counting job below, which runs a transaction of its own on the same
        // database.
        transactions = committed.count();
        const QDateTime now = library.clock().nowLocal();
        written = library.run([now](bw::Executor &executor) {
            // Iterating the hash yields its values, the times, so the count is of entries stamped
            // with this pass's clock time.
            const QHash<QString, QDateTime> touched = bw::SyncJournal::touched(executor, bw::JournalEntity::tags);
            return qint64(std::count(touched.cbegin(), touched.cend(), now));
        });
        // The list follows the table before the next drop.
        waitUntil([&model] { return model.running() == 0; });
        // Five more milliseconds of event handling, outside the timed span, for deliveries still
        // queued.
        QTest::qWait(5);
    }
    // Both figures are overwritten in each pass, so the counters report the last drop, not a sum
    // or an average.
    state.counters["written"] = double(written);
    state.counters["transactions"] = double(transactions);
}
BENCHMARK(BM_TagReorder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_TagsListed(benchmark::State &state)
{
    Library library;
    if (!library.ready()) {
        state.SkipWithError("the library could not be copied");
        return;
    }
    constexpr int tags = 1000;
    library.writeTags(tags);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bw::ManageTagsModel model;
        model.setServices(&library.services());
        // The count is read only once loading has ended. It also catches a wait that ended early
        // with a list that isn't full.
        if (!waitUntil([&model] { return !model.loading(); }) || model.count() != tags) {
            state.SkipWithError("the tags did not arrive");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_TagsListed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_CustomCategoriesLoad(benchmark::State &state)
{
    Library library;
    if (!library.ready()) {
        state.SkipWithError("the library could not be copied");
        return;
    }
    constexpr int categories = 1000;
    library.run([](bw::Executor &executor) {
        // A copied library may already have this cookbook, whose row is then kept; the next
        // statement clears its categories so that the expected total stays exact.
        executor.execute(u"INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('bench_cookbook', 'Bench')"_s);
        executor.execute(u"DELETE FROM custom_categories WHERE cookbook_id = 'bench_cookbook'"_s);
        bw::CustomTaxonomyDao dao(executor);
        for (int index = 0; index < categories; ++index) {
            // 7919 shares no factor with 1,000, so each number from 0 to 999 occurs once but out
            // of order: indexes 0, 1 and 2 give "Category 0000", "Category 0919" and "Category
            // 0838". Rows are thus not inserted in name order.
            dao.insertCustomCategory({ .id = u"custom_category_bench_%1"_s.arg(index),
                .cookbookId = u"bench_cookbook"_s,
                .name = u"Category %1"_s.arg((index * 7919) % categories, 4, 10, QChar(u'0')),
                .emoji = u"📁"_s });
        }
        return 0;
    });
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bw::TaxonomyManageModel model;
        model.setServices(&library.services());
        // The model's count includes the built-in categories, so 1,017 entries are expected.
        if (!waitUntil([&model] { return !model.loading(); }) || model.count() != 17 + categories) {
            state.SkipWithError("the categories did not arrive");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_CustomCategoriesLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    // Taken before the benchmark library reads the arguments and before the first Library is
    // constructed.
    g_library = bw::bench::takeOption(argc, argv, "--library=");
    bw::bench::holdToTwoCores();
    // Must exist before the benchmarks run, since their waits depend on its event loop.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
