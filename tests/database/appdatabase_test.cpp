/*
 * Sends jobs to an AppDatabase and checks what they leave in the tables, what the two change
 * signals report, and in which order results and failures come back. Jobs run on a worker thread
 * while the test waits on its own, so the fixture delivers posted events after waiting and before
 * signals are counted. Several tests finish an empty job before they start to listen, which keeps
 * reports from the opening of the database out of their counts. A new database already holds one
 * cookbook, so a cookbook count of 1 means that a job added none.
 */
#include "app/database/appdatabase.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/tags.h"
#include "tests/database/databasetesting.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class AppDatabaseTest : public testing::Test
{
protected:
    // Waits for the task, then delivers what the worker posted to this thread before the task ended.
    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        if constexpr (std::is_void_v<T>) {
            QCoro::waitFor(std::move(task));
            QCoreApplication::sendPostedEvents();
        } else {
            // The result is held back until the posted signals are delivered, so a caller can
            // check its spies as soon as it has the value.
            T result = QCoro::waitFor(std::move(task));
            QCoreApplication::sendPostedEvents();
            return result;
        }
    }
    // The argument is evaluated before the call, so the job has ended by the time the events are
    // delivered. A signal count of 0 afterwards therefore means that none was posted, not that one
    // is still waiting.
    std::exception_ptr failureAfterDelivery(std::exception_ptr failure)
    {
        QCoreApplication::sendPostedEvents();
        return failure;
    }
    // The table name goes into the SQL text as it is, so pass only fixed names. The row can be
    // used without a check because count(*) gives one row even for an empty table.
    qint64 count(const QString &table)
    {
        return finish(
            m_database.run([table](Executor &executor) { return executor.selectFirst(u"SELECT count(*) AS n FROM "_s % table)->value(u"n").toInteger(); }));
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    // Declared last because it is built from the folders and the clock; members are destroyed in
    // reverse order, so it also goes before them.
    AppDatabase m_database { m_folders.folders(), m_clock };
};

// Writes to two tables, so that a report has to gather both names into one set.
void insertCookbookAndTag(Executor &executor)
{
    CookbooksTable::insert(executor, { .id = u"book"_s, .name = u"Book"_s });
    TagsTable::insert(executor, { .id = u"tag"_s, .name = u"Tag"_s });
}

TEST_F(AppDatabaseTest, ACommittedJobReportsItsTablesOnce)
{
    finish(m_database.run([](Executor &) {}));
    QSignalSpy changes(&m_database, &AppDatabase::tablesChanged);

    finish(m_database.transaction(insertCookbookAndTag));
    // A job that only reads must add no report, so the count below stays at 1.
    finish(m_database.run([](Executor &executor) { (void)executor.select(u"SELECT * FROM cookbooks"_s); }));

    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().value<QSet<QString>>(), QSet<QString>({ u"cookbooks"_s, u"tags"_s }));
}

// Which of a job's writes are local is told per statement, whatever transaction they share.
TEST_F(AppDatabaseTest, AJobsLocalTablesAreThoseWrittenOutsideTheRemoteApplyScopeAndTheSyncsBookkeeping)
{
    // Returns a job instead of running it. The id is captured by value because the job runs after
    // this call has returned.
    const auto tag = [](const QString &id) { return [id](Executor &executor) { TagsTable::insert(executor, { .id = id, .name = id }); }; };
    const auto cookbook = [](Executor &executor) { CookbooksTable::insert(executor, { .id = u"book"_s, .name = u"Book"_s }); };
    struct Case
    {
        const char *name;
        std::function<void(Executor &)> job;
        JobOptions options;
        // The tables localTablesChanged has to name; empty means that the signal must not come at
        // all.
        QSet<QString> local;
    };
    const QList<Case> cases {
        { "a plain job", insertCookbookAndTag, {}, { u"cookbooks"_s, u"tags"_s } },
        { "a job applying the server's changes", insertCookbookAndTag, { .applyingRemote = true }, {} },
        { "a job of the sync's bookkeeping", insertCookbookAndTag, { .transaction = true, .syncBookkeeping = true }, {} },
        { "one transaction, part of it in the scope",
            [cookbook, tag](Executor &executor) {
                // Only what is written inside this callback counts as remote. The cookbook written
                // after it, in the same transaction, is local, so the expected set holds cookbooks
                // but not tags.
                SyncJournal::applyingRemote(executor, tag(u"remote"_s));
                cookbook(executor);
            },
            { .transaction = true },
            { u"cookbooks"_s } },
        { "the same table written in the scope, then outside it",
            [tag](Executor &executor) {
                SyncJournal::applyingRemote(executor, tag(u"remote"_s));
                tag(u"local"_s)(executor);
            },
            { .transaction = true },
            { u"tags"_s } },
        { "the same table written outside the scope, then in it",
            [tag](Executor &executor) {
                // One write outside the scope makes the table local, and the remote write that
                // follows does not take that back. The case before this one has the two in the
                // other order.
                tag(u"local"_s)(executor);
                SyncJournal::applyingRemote(executor, tag(u"remote"_s));
            },
            { .transaction = true },
            { u"tags"_s } },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The cases write the same ids, so their rows are removed first. This happens before the
        // spies exist, which keeps the report of the clean-up out of the counts.
        finish(m_database.run([](Executor &executor) {
            executor.execute(u"DELETE FROM tags"_s);
            executor.execute(u"DELETE FROM cookbooks WHERE id = 'book'"_s);
        }));
        QSignalSpy changes(&m_database, &AppDatabase::tablesChanged);
        QSignalSpy local(&m_database, &AppDatabase::localTablesChanged);

        finish(m_database.run(testCase.job, testCase.options));

        // Writes that are not local are still reported here, once for each job; the cases differ
        // only in the local signal.
        ASSERT_EQ(changes.count(), 1);
        EXPECT_FALSE(changes.first().first().value<QSet<QString>>().isEmpty());
        if (testCase.local.isEmpty()) {
            EXPECT_EQ(local.count(), 0);
        } else {
            ASSERT_EQ(local.count(), 1);
            EXPECT_EQ(local.first().first().value<QSet<QString>>(), testCase.local);
        }
    }
}

TEST_F(AppDatabaseTest, ARolledBackJobReportsNothingAndItsFailureReachesTheCaller)
{
    finish(m_database.run([](Executor &) {}));
    QSignalSpy changes(&m_database, &AppDatabase::tablesChanged);
    QSignalSpy localChanges(&m_database, &AppDatabase::localTablesChanged);

    // The job fails after both inserts, so there are real writes to take back and table names that
    // must not be reported.
    const std::exception_ptr failure = failureAfterDelivery(failureOf(m_database.transaction([](Executor &executor) {
        insertCookbookAndTag(executor);
        throw std::runtime_error("changed my mind");
    })));

    ASSERT_NE(failure, nullptr);
    // Comparing with a std::string compares the characters; two char pointers would be compared by
    // address.
    EXPECT_EQ(errorAs<std::runtime_error>(failure).value().what(), std::string("changed my mind"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(localChanges.count(), 0);
    EXPECT_EQ(count(u"cookbooks"_s), 1);
}

TEST_F(AppDatabaseTest, ARefusedRecordFailsItsJobAndTheNextJobRuns)
{
    const std::exception_ptr failure = failureOf(m_database.run([](Executor &executor) { CookbooksTable::insert(executor, { .id = u"nameless"_s }); }));

    const auto error = errorAs<InvalidDataError>(failure);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problems().first().field, u"name"_s);
    // The count is itself a job, so getting an answer also shows that the worker goes on after a
    // failed job.
    EXPECT_EQ(count(u"cookbooks"_s), 1);
}

// Runs the same job with and without a transaction around it, since savepoints have to work in
// both. Of the five tags written, "undone" and "nested" must go, while "kept", "released" and
// "after" stay.
TEST_F(AppDatabaseTest, AFailedSavepointUndoesOnlyItsOwnWritesWhileTheTransactionAroundItGoesOn)
{
    struct Case
    {
        const char *name;
        bool insideTransaction;
    };
    for (const Case &c : { Case { "inside a transaction", true }, Case { "on its own", false } }) {
        SCOPED_TRACE(c.name);
        finish(m_database.run([](Executor &executor) { executor.execute(u"DELETE FROM tags"_s); }));
        const auto job = [](Executor &executor) {
            TagsTable::insert(executor, { .id = u"kept"_s, .name = u"Kept"_s });
            executor.savepoint([](Executor &inner) { TagsTable::insert(inner, { .id = u"released"_s, .name = u"Released"_s }); });
            try {
                executor.savepoint([](Executor &inner) {
                    TagsTable::insert(inner, { .id = u"undone"_s, .name = u"Undone"_s });
                    // A savepoint inside a savepoint is undone with the one around it.
                    inner.savepoint([](Executor &innermost) { TagsTable::insert(innermost, { .id = u"nested"_s, .name = u"Nested"_s }); });
                    // The exception leaves the savepoint, which takes back its writes and passes
                    // the failure on to the catch below. "nested" goes too, although its own
                    // savepoint ended without a failure.
                    throw std::runtime_error("unreadable");
                });
                // Reached only if the savepoint swallowed the exception.
                ADD_FAILURE() << "the failure goes on to the caller";
            } catch (const std::runtime_error &) {
            }
            TagsTable::insert(executor, { .id = u"after"_s, .name = u"After"_s });
        };
        if (c.insideTransaction) {
            finish(m_database.transaction(job));
        } else {
            finish(m_database.run(job));
        }
        const QStringList ids = finish(m_database.run([](Executor &executor) {
            QStringList ids;
            for (const Tag &tag : TagsTable::select(executor, u"ORDER BY id"_s)) {
                ids.append(tag.id());
            }
            return ids;
        }));
        // The select sorts by id, so "after" comes first although it was written last.
        EXPECT_EQ(ids, QStringList({ u"after"_s, u"kept"_s, u"released"_s }));
    }
}

// Releasing a savepoint inside a transaction does not commit anything; its writes still depend on
// the outcome of the transaction around it.
TEST_F(AppDatabaseTest, ATransactionThatFailsAfterAReleasedSavepointTakesItsWritesBackToo)
{
    const std::exception_ptr failure = failureOf(m_database.transaction([](Executor &executor) {
        executor.savepoint([](Executor &inner) { TagsTable::insert(inner, { .id = u"released"_s, .name = u"Released"_s }); });
        throw std::runtime_error("the merge failed");
    }));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(finish(m_database.run([](Executor &executor) { return TagsTable::select(executor, u"WHERE id = 'released'"_s).size(); })), 0);
}

TEST_F(AppDatabaseTest, AJobThatLeavesItsTransactionOpenIsRolledBack)
{
    // Has to exist before the job runs, so that the line logged on the way is caught.
    const DiagnosticCapture diagnostics;

    finish(m_database.run([](Executor &executor) {
        // The transaction is begun by hand and never committed. The job itself does not fail; the
        // open transaction shows up only in the missing rows and the logged line.
        executor.execute(u"BEGIN"_s);
        insertCookbookAndTag(executor);
    }));

    // Only the cookbook of a new database is left, so the inserted one was rolled back.
    EXPECT_EQ(count(u"cookbooks"_s), 1);
    EXPECT_EQ(diagnostics.linesOf(u"Database"), QStringList({ u"[Database] A job left its transaction open; it was rolled back"_s }));
}

// Fast jobs are done before their caller begins to wait; each result must still come after the
// job's tablesChanged, without any help from the test.
QCoro::Task<QList<int>> writeTagsCountingReports(AppDatabase *database, int writes, const int *reportsHeard)
{
    // Holds the number of reports heard at the moment each write's result arrived. The database
    // and the counter are passed as pointers, so both must live until the task has ended.
    QList<int> heardAtEachResult;
    for (int index = 0; index < writes; ++index) {
        co_await database->run([index](Executor &executor) { TagsTable::insert(executor, { .id = u"written_%1"_s.arg(index), .name = u"Written"_s }); });
        // Read directly after co_await resumes, with nothing in between that would deliver a late
        // report.
        heardAtEachResult.append(*reportsHeard);
    }
    co_return heardAtEachResult;
}

TEST_F(AppDatabaseTest, ACallerHearsOfItsJobsChangesBeforeItsResult)
{
    finish(m_database.run([](Executor &) {}));
    int reportsHeard = 0;
    QObject::connect(&m_database, &AppDatabase::tablesChanged, &m_database, [&reportsHeard] { ++reportsHeard; });
    constexpr int writes = 50;

    const QList<int> heard = QCoro::waitFor(writeTagsCountingReports(&m_database, writes, &reportsHeard));

    QList<int> expected;
    // The first result must find 1 report, the last one 50. A report that came after its result
    // would leave an entry one too low.
    for (int index = 1; index <= writes; ++index) {
        expected.append(index);
    }
    EXPECT_EQ(heard, expected);
}

TEST_F(AppDatabaseTest, JobsRunInTheOrderSentOnOneWorkerThreadAndTheirCallersResumeInThatOrder)
{
    constexpr int jobs = 200;
    // Shared between the test and the jobs, and captured by value, so that the list lives as long
    // as any job that holds it. It needs no lock while jobs run one after another on a single
    // thread.
    auto ran = std::make_shared<QList<int>>();
    auto threads = std::make_shared<QSet<QThread *>>();
    QList<int> resumed;
    for (int index = 0; index < jobs; ++index) {
        QCoro::connect(m_database.run([index, ran, threads](Executor &) {
            ran->append(index);
            threads->insert(QThread::currentThread());
            return index;
        }),
            &m_database,
            [&resumed](int index) { resumed.append(index); });
    }
    // Sent after the 200 jobs, so it copies the full list if jobs run in the order sent. Waiting
    // for it also lets the earlier callers resume before "resumed" is checked.
    const QList<int> order = finish(m_database.run([ran](Executor &) { return *ran; }));

    QList<int> expected;
    for (int index = 0; index < jobs; ++index) {
        expected.append(index);
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(resumed, expected);
    ASSERT_EQ(threads->size(), 1) << "one worker runs every job";
    EXPECT_NE(*threads->begin(), QThread::currentThread());
}

TEST_F(AppDatabaseTest, AJobSentAfterCloseFails)
{
    finish(m_database.run([](Executor &) {}));
    m_database.close();

    // The task has to end with an error of kind Closed; a job that was silently dropped would
    // leave its caller waiting.
    const auto error = errorAs<DatabaseError>(failureOf(m_database.run([](Executor &) {})));

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DatabaseError::Kind::Closed);
}

// Does without the fixture because the database has to be destroyed and opened again over the same
// folders within one test.
TEST(AppDatabaseCloseTest, JobsSentBeforeCloseStillRun)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    auto database = std::make_unique<AppDatabase>(folders.folders(), clock);
    // The task is kept without waiting for it, so close() is called while its result has not been
    // collected yet.
    auto insert = database->run([](Executor &executor) { return CookbooksTable::insert(executor, { .id = u"book"_s, .name = u"Book"_s }); });

    database->close();

    EXPECT_EQ(QCoro::waitFor(insert), 1);
    // The first database is gone before the second one opens, so the row found below must come
    // from what was stored in the folders.
    database.reset();
    AppDatabase reopened(folders.folders(), clock);
    EXPECT_EQ(QCoro::waitFor(reopened.run([](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = 'book'"_s).size(); })), 1);
}

} // namespace
} // namespace bw::test
