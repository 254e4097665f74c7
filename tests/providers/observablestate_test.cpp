/*
 * Checks that a failed query ends in the Error state with the database's own message and no value,
 * both for a watched query and for one read once.
 */
#include "app/providers/observablestate.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Status = ObservableStateBase::Status;

// Names a table that does not exist, so the select fails and no row is ever read from it.
qint64 countOfMissingTable(Executor &executor)
{
    return executor.selectFirst(u"SELECT count(*) AS n FROM no_such_table"_s)->value(u"n").toInteger();
}

// Waits for the state to fail and checks that it shows the failure as it came.
void expectFailureOfMissingTable(const ObservableState<qint64> &state)
{
    ASSERT_TRUE(QTest::qWaitFor([&state] { return state.status() == Status::Error; }));
    EXPECT_TRUE(state.errorText().contains(u"no such table: no_such_table"_s)) << state.errorText().toStdString();
    EXPECT_FALSE(state.value().has_value());
}

TEST(ObservableStateTest, AFailedReadShowsTheFailuresOwnMessage)
{
    TestFolders folders;
    FakeClock clock(1710072000000);
    AppDatabase database(folders.folders(), clock);

    // The watched table is a real one and differs from the one the query reads, so the failure
    // comes from the read itself.
    WatchedState<qint64> watched(WatchedQuery<qint64>(database, { u"cookbooks"_s }, countOfMissingTable));
    ReadOnceState<qint64> readOnce(database, countOfMissingTable);

    {
        SCOPED_TRACE("watched");
        expectFailureOfMissingTable(watched);
    }
    {
        SCOPED_TRACE("read once");
        expectFailureOfMissingTable(readOnce);
    }
}

} // namespace
} // namespace bw::test
