/*
 * Checks which steps a PullToRefresh run takes and in what order: the screen's own refresh first,
 * then a sync when signed in, or a pause when there is neither. The fake account, the screen's
 * refresh and the pause handed in all append to one list, so comparing that list checks both. The
 * pause only records its length, so no test waits for it. The row count text is checked at its
 * limit as well.
 */
#include "app/ui/widgets/pulltorefresh.h"

#include "app/ui/widgets/controltexts.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

class FakeAccount final : public RefreshAccount
{
public:
    bool signedIn = false;
    bool syncFails = false;
    // Not owned, and sync() writes through it unchecked, so it must be set before a run.
    QStringList *steps = nullptr;

    [[nodiscard]] bool isSignedIn() const override
    {
        return signedIn;
    }

    QCoro::Task<> sync() override
    {
        // Noted before the throw, so a failed sync still leaves its step in the list.
        steps->append(u"sync"_s);
        if (syncFails) {
            throw std::runtime_error("offline");
        }
        co_return;
    }
};

class PullToRefreshTest : public testing::Test
{
protected:
    PullToRefreshTest()
    {
        account.steps = &steps;
    }

    [[nodiscard]] std::function<QCoro::Task<>()> screenRefresh(bool fails = false)
    {
        // The coroutine reads its captures from the closure, so the returned function has to stay
        // alive until its task ends.
        return [this, fails]() -> QCoro::Task<> {
            steps.append(u"refresh"_s);
            if (fails) {
                throw std::runtime_error("no network");
            }
            co_return;
        };
    }

    QStringList steps;
    FakeAccount account;
    // Declared last because it is built with the account, and its pause writes to the steps.
    PullToRefresh refresh { account, [this](std::chrono::milliseconds delay) -> QCoro::Task<> {
                               steps.append(u"pause "_s + QString::number(delay.count()));
                               co_return;
                           } };
};

TEST_F(PullToRefreshTest, SignedOutWithoutARefreshOfItsOwnPausesSoTheIndicatorIsSeen)
{
    QCoro::waitFor(refresh.run({}));
    EXPECT_EQ(steps, QStringList { u"pause 400"_s });
}

TEST_F(PullToRefreshTest, SignedOutRunsOnlyTheScreensRefresh)
{
    QCoro::waitFor(refresh.run(screenRefresh()));
    EXPECT_EQ(steps, QStringList { u"refresh"_s });
}

TEST_F(PullToRefreshTest, SignedInSyncsAfterTheScreensRefreshAndIgnoresASyncFailure)
{
    account.signedIn = true;
    account.syncFails = true;
    QCoro::waitFor(refresh.run(screenRefresh()));
    EXPECT_EQ(steps, (QStringList { u"refresh"_s, u"sync"_s }));

    steps.clear();
    // With no refresh of the screen's own, the sync takes the place of the pause.
    QCoro::waitFor(refresh.run({}));
    EXPECT_EQ(steps, QStringList { u"sync"_s });
}

TEST_F(PullToRefreshTest, AFailingRefreshEndsTheRunWithoutASync)
{
    account.signedIn = true;
    bool failed = false;
    // Caught inside a coroutine: waiting on a task that throws never returns with this QCoro.
    const auto attempt = [&]() -> QCoro::Task<> {
        try {
            co_await refresh.run(screenRefresh(true));
        } catch (const std::runtime_error &) {
            failed = true;
        }
    };
    QCoro::waitFor(attempt());
    EXPECT_TRUE(failed);
    EXPECT_EQ(steps, QStringList { u"refresh"_s });
}

TEST(RowCountText, CapsAt9999)
{
    EXPECT_EQ(rowCountText(0), u"0"_s);
    EXPECT_EQ(rowCountText(9999), u"9999"_s);
    EXPECT_EQ(rowCountText(10000), u"9999+"_s);
    EXPECT_EQ(rowCountText(123456), u"9999+"_s);
}

} // namespace
} // namespace bw
