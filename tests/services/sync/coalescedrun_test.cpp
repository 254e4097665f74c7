/*
 * Checks how CoalescedRun answers overlapping requests: the first starts a run, those arriving
 * meanwhile share one follow-up, and a failure reaches only the requests waiting for that run.
 * Gates hold a run open, and ask() turns each outcome into an Asked to read later. Opening a gate
 * resumes the waiting coroutines within the call, so checks can follow directly.
 */
#include "app/services/sync/coalescedrun.h"
#include "tests/support/sync/syncfakes.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bw::sync {
namespace {

// Runs that wait at a gate each until the test opens it, recording the argument each was started with.
struct GatedRuns
{
    // Grows in step with gates: entry 0 of both belongs to run number 1.
    QList<bool> arguments;
    QList<std::shared_ptr<test::Gate>> gates;

    QCoro::Task<int> run(bool argument)
    {
        arguments.append(argument);
        const auto gate = std::make_shared<test::Gate>();
        gates.append(gate);
        // Taken before the wait, because later runs lengthen the list while this one is held.
        const int number = int(arguments.size());
        co_await *gate;
        co_return number;
    }
};

// A request's outcome once it has one.
struct Asked
{
    // Empty together with failure while the request is still unanswered.
    std::optional<int> value;
    std::exception_ptr failure;
};

QCoro::Task<> ask(CoalescedRun<int, bool> &runs, bool argument, std::shared_ptr<Asked> asked)
{
    try {
        const int value = co_await runs.request(argument);
        asked->value = value;
    } catch (...) {
        asked->failure = std::current_exception();
    }
}

TEST(CoalescedRun, TheFollowUpTakesTheMergedArgumentOfEveryRequestThatJoinedIt)
{
    GatedRuns gated;
    CoalescedRun<int, bool> runs([&gated](bool argument) { return gated.run(argument); }, [](bool queued, bool joining) { return queued || joining; });

    QList<std::shared_ptr<Asked>> asked;
    std::vector<QCoro::Task<>> asking;
    // The first request starts run 1 with false; the other three merge as false, true, false into
    // true.
    for (const bool argument : { false, false, true, false }) {
        asked.append(std::make_shared<Asked>());
        asking.push_back(ask(runs, argument, asked.constLast()));
    }
    EXPECT_TRUE(runs.running());
    EXPECT_TRUE(runs.followUpQueued());
    gated.gates[0]->open();
    EXPECT_EQ(asked[0]->value, 1);
    // One follow-up for the three later requests, with their flags ORed.
    ASSERT_EQ(gated.arguments, (QList<bool> { false, true }));
    EXPECT_FALSE(runs.followUpQueued());
    gated.gates[1]->open();
    for (int index = 1; index < 4; ++index) {
        EXPECT_EQ(asked[index]->value, 2);
    }
    EXPECT_FALSE(runs.running());
}

TEST(CoalescedRun, AFailedRunFailsEveryRequestWaitingForItOnly)
{
    int started = 0;
    const auto gate = std::make_shared<test::Gate>();
    CoalescedRun<int, bool> runs([&started, gate](bool) -> QCoro::Task<int> {
        ++started;
        // The number and the gate are parameters, so the coroutine frame holds its own copies and
        // a later ++started cannot change them.
        return [](int number, std::shared_ptr<test::Gate> waitAt) -> QCoro::Task<int> {
            if (number == 1) {
                co_await *waitAt;
                throw std::runtime_error("first run broke");
            }
            co_return number;
        }(started, gate);
    });
    const auto first = std::make_shared<Asked>();
    const auto second = std::make_shared<Asked>();
    const auto third = std::make_shared<Asked>();
    QCoro::Task<> askingFirst = ask(runs, false, first);
    QCoro::Task<> askingSecond = ask(runs, false, second);
    QCoro::Task<> askingThird = ask(runs, false, third);
    // Run 1 throws here; the follow-up does not wait, so it has answered 2 before open() returns.
    gate->open();
    EXPECT_TRUE(first->failure);
    EXPECT_FALSE(first->value);
    EXPECT_EQ(second->value, 2);
    EXPECT_EQ(third->value, 2);
    EXPECT_FALSE(runs.running());
}

TEST(CoalescedRun, ARunThatNeverWaitsAnswersAtOnce)
{
    int started = 0;
    CoalescedRun<int> runs([&started](std::monostate) -> QCoro::Task<int> { return [](int number) -> QCoro::Task<int> { co_return number; }(++started); });
    EXPECT_EQ(QCoro::waitFor(runs.request()), 1);
    // Run 1 has already ended, so this starts run 2 instead of joining.
    EXPECT_EQ(QCoro::waitFor(runs.request()), 2);
    EXPECT_FALSE(runs.running());
}

} // namespace
} // namespace bw::sync
