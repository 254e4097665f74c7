/*
 * Checks that guardedJob reports the end of a coroutine job to its callbacks while the owner
 * object exists, and calls none of them once the owner is gone. Small jobs sleep briefly and then
 * succeed or throw; the parameterised test starts them, may destroy the owner meanwhile, and runs
 * the event loop until a watcher coroutine sets a flag. The callbacks append to one list, which
 * also checks their order.
 */
#include "app/utils/guardedjob.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace bw {
namespace {

// A job that ends on the event loop, after the caller went on, with 42 or a failure.
QCoro::Task<int> answerLater(bool throws)
{
    // The sleep suspends the job, which gives the test time to destroy the owner before the job
    // ends.
    co_await QCoro::sleepFor(5ms);
    if (throws) {
        throw std::runtime_error("disk full");
    }
    co_return 42;
}

QCoro::Task<> finishLater(bool throws)
{
    co_await QCoro::sleepFor(5ms);
    if (throws) {
        throw std::runtime_error("disk full");
    }
}

// Takes the task by value so that this coroutine keeps it alive while suspended. If the job let an
// exception out, co_await would rethrow it here and the flag would stay false, so the wait in the
// test would fail.
QCoro::Task<> markOver(QCoro::Task<> job, bool *over)
{
    co_await std::move(job);
    *over = true;
}

// Needs a pointer that holds an exception; one not derived from std::exception passes through to
// the caller.
QString textOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

struct EndCase
{
    const char *name;
    bool throws;
    // The owner goes while the job runs.
    bool ownerGoes;
    // What the end saw, in order: "done 42", "failed disk full", "finished".
    QStringList expected;
};

class GuardedJobTest : public testing::TestWithParam<EndCase>
{
};

TEST_P(GuardedJobTest, HandsTheEndToAnOwnerThatStillExists)
{
    const EndCase &given = GetParam();
    // Both forms share one expected list, so the void job's done callback writes the literal "done
    // 42" although it receives no value.
    for (const bool withResult : { true, false }) {
        SCOPED_TRACE(withResult ? "a job with a result" : "a job without one");
        auto owner = std::make_unique<QObject>();
        QStringList seen;
        bool over = false;
        const auto failed = [&seen](const std::exception_ptr &failure) { seen.append(u"failed " + textOf(failure)); };
        const auto finished = [&seen] { seen.append(QStringLiteral("finished")); };
        QCoro::Task<> running = withResult
            ? guardedJob<int>(owner.get(),
                answerLater(given.throws),
                { .done = [&seen](const int &value) { seen.append(u"done " + QString::number(value)); }, .failed = failed, .finished = finished })
            : guardedJob<void>(owner.get(),
                finishLater(given.throws),
                { .done = [&seen] { seen.append(QStringLiteral("done 42")); }, .failed = failed, .finished = finished });
        // With the owner gone no callback runs, so `seen` cannot tell when the job is over. The
        // separate flag can.
        QCoro::Task<> watching = markOver(std::move(running), &over);
        EXPECT_TRUE(seen.isEmpty()) << "nothing ends before the job";
        if (given.ownerGoes) {
            owner.reset();
        }
        // The jobs' timers fire only while events are processed, which qWaitFor does until the
        // flag is set or five seconds have passed.
        EXPECT_TRUE(QTest::qWaitFor([&over] { return over; }, 5000));
        EXPECT_EQ(seen, given.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends,
    GuardedJobTest,
    testing::Values(EndCase { "Succeeded", false, false, { QStringLiteral("done 42"), QStringLiteral("finished") } },
        EndCase { "Failed", true, false, { QStringLiteral("failed disk full"), QStringLiteral("finished") } },
        EndCase { "SucceededAfterTheOwnerWent", false, true, {} },
        EndCase { "FailedAfterTheOwnerWent", true, true, {} }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
