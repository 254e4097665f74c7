#include "app/database/tables/cookbooks.h"
#include "app/database/tables/tags.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"
#include "tests/support/databasesettling.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

qint64 cookbookCount(Executor &executor)
{
    return executor.selectFirst(u"SELECT count(*) AS n FROM cookbooks"_s)->value(u"n").toInteger();
}

class WatchedQueryTest : public testing::Test
{
protected:
    WatchedQuery<qint64> cookbookCounts()
    {
        return WatchedQuery<qint64>(m_database, { u"cookbooks"_s }, cookbookCount);
    }
    void insertCookbook(const QString &id)
    {
        QCoro::waitFor(m_database.run([id](Executor &executor) { CookbooksTable::insert(executor, { .id = id, .name = id }); }));
    }
    void settle()
    {
        settleDatabase(m_database);
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    AppDatabase m_database { m_folders.folders(), m_clock };
    QObject m_context;
};

TEST_F(WatchedQueryTest, EmitsAtOnceAndAfterEachCommittedChangeOfItsTables)
{
    QList<qint64> counts;
    cookbookCounts().listen(&m_context, [&counts](const qint64 &count) { counts.append(count); });
    ASSERT_TRUE(QTest::qWaitFor([&counts] { return counts.size() == 1; }));
    EXPECT_EQ(counts, QList<qint64> { 1 }) << "the seeded starter cookbook";

    insertCookbook(u"second"_s);
    ASSERT_TRUE(QTest::qWaitFor([&counts] { return counts.size() == 2; }));
    EXPECT_EQ(counts.last(), 2);

    // A rolled-back job and a change to a table the query does not read leave it alone.
    const auto failed = failureOf(m_database.transaction([](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"doomed"_s, .name = u"Doomed"_s });
        throw std::runtime_error("no");
    }));
    EXPECT_TRUE(failed);
    QCoro::waitFor(m_database.run([](Executor &executor) { TagsTable::insert(executor, { .id = u"tag_x"_s, .name = u"X"_s }); }));
    settle();
    EXPECT_EQ(counts.size(), 2);
}

TEST_F(WatchedQueryTest, ABurstOfChangesEndsOnTheLatestStateInOrder)
{
    QList<qint64> counts;
    cookbookCounts().listen(&m_context, [&counts](const qint64 &count) { counts.append(count); });
    // All five writes are queued on the worker before this thread hears of any of them, so the read the
    // first change starts runs behind the last write and every later change arrives while it runs.
    for (int i = 0; i < 5; ++i) {
        m_database.run([i](Executor &executor) { CookbooksTable::insert(executor, { .id = u"book%1"_s.arg(i), .name = u"Book"_s }); });
    }
    ASSERT_TRUE(QTest::qWaitFor([&counts] { return !counts.isEmpty() && counts.last() == 6; }));
    settle();
    EXPECT_EQ(counts.last(), 6);
    EXPECT_TRUE(std::is_sorted(counts.cbegin(), counts.cend()));
    // The first read, the one the first change starts and one more for the four changes folded into it;
    // a read for each change would deliver six.
    EXPECT_LE(counts.size(), 3) << counts.size();
}

TEST_F(WatchedQueryTest, StopsWithItsContextAndReportsFailures)
{
    QList<qint64> counts;
    auto context = std::make_unique<QObject>();
    cookbookCounts().listen(context.get(), [&counts](const qint64 &count) { counts.append(count); });
    ASSERT_TRUE(QTest::qWaitFor([&counts] { return counts.size() == 1; }));
    context.reset();
    insertCookbook(u"after"_s);
    settle();
    EXPECT_EQ(counts.size(), 1);

    bool failed = false;
    WatchedQuery<qint64>(m_database,
        { u"cookbooks"_s },
        [](Executor &executor) { return executor.selectFirst(u"SELECT count(*) AS n FROM no_such_table"_s)->value(u"n").toInteger(); })
        .listen(
            &m_context, [](const qint64 &) {}, [&failed](std::exception_ptr) { failed = true; });
    EXPECT_TRUE(QTest::qWaitFor([&failed] { return failed; }));
}

} // namespace
} // namespace bw::test
