#include "app/services/barcode/productmanners.h"

#include <gtest/gtest.h>

using namespace bw::productmanners;
using namespace std::chrono_literals;

namespace {

constexpr qint64 Second = 1000;

TEST(RequestBudget, AtMostTenInAnySixtySeconds)
{
    RequestBudget budget(10, 60s);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(budget.book(i * Second, 10s), i * Second);
    }
    // The oldest leaves the window at 60 s: too late for a request that may wait 10 s at 49 s.
    EXPECT_EQ(budget.book(49 * Second, 10s), std::nullopt);
    EXPECT_EQ(budget.book(50 * Second, 10s), 60 * Second);
    // The next waits for the second oldest, and none is booked before one booked earlier.
    EXPECT_EQ(budget.book(50 * Second, 10s), std::nullopt);
    EXPECT_EQ(budget.book(51 * Second, 10s), 61 * Second);
    EXPECT_EQ(budget.book(200 * Second, 0s), 200 * Second);
}

BackOff::Limits limits()
{
    return { .firstWait = 30s, .longestWait = 600s, .longestRetryAfter = 3600s, .jitter = 0.2 };
}

// Whether the back-off still holds at the given seconds after a pause began at start.
bool holdsAfter(const BackOff &backOff, qint64 start, double seconds)
{
    return backOff.holds(start + qint64(seconds * Second));
}

TEST(BackOff, DoublesFromThirtySecondsToTenMinutesWithinTheJitter)
{
    // The shortest and the longest pause the jitter allows, for each in a row.
    const std::vector<std::pair<double, double>> bounds {
        { 24, 36 },
        { 48, 72 },
        { 96, 144 },
        { 192, 288 },
        { 384, 576 },
        { 480, 720 },
        { 480, 720 },
    };
    for (const double random : { 0.0, 0.5, 0.999999 }) {
        BackOff backOff(limits());
        qint64 now = 1'000'000;
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "random " << random << ", pause " << i + 1);
            backOff.answered(503, {}, now, random);
            EXPECT_TRUE(holdsAfter(backOff, now, bounds[i].first - 0.01));
            EXPECT_FALSE(holdsAfter(backOff, now, bounds[i].second + 0.01));
            now += qint64(bounds[i].second + 1) * Second;
        }
    }
}

TEST(BackOff, AnyOtherAnswerEndsTheSeries)
{
    BackOff backOff(limits());
    backOff.answered(429, {}, 0, 0.5);
    EXPECT_TRUE(backOff.holds(29 * Second));
    EXPECT_FALSE(backOff.holds(30 * Second));
    backOff.answered(404, {}, 40 * Second, 0.5);
    backOff.answered(503, {}, 50 * Second, 0.5);
    EXPECT_FALSE(backOff.holds(80 * Second)) << "a fresh series starts at 30 s again";
    backOff.answered(500, {}, 90 * Second, 0.5);
    EXPECT_FALSE(backOff.holds(90 * Second));
}

TEST(BackOff, HonoursRetryAfterUpToAnHour)
{
    struct Case
    {
        QByteArray retryAfter;
        // The pause in seconds, with the jitter at its middle.
        qint64 pause;
    };
    const std::vector<Case> cases {
        { "120", 120 },
        // Shorter than our own pause: ours holds.
        { "5", 30 },
        { "7200", 3600 },
        { "99999999999999999999", 30 },
        { "-5", 30 },
        { "soon", 30 },
        { "Thu, 01 Jan 1970 00:10:00 GMT", 600 - 100 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.retryAfter.toStdString());
        BackOff backOff(limits());
        backOff.answered(503, c.retryAfter, 100 * Second, 0.5);
        EXPECT_TRUE(backOff.holds((100 + c.pause) * Second - 1));
        EXPECT_FALSE(backOff.holds((100 + c.pause) * Second));
    }
}

} // namespace
