/*
 * Checks the fake clock's conversions between microseconds, milliseconds and local time, and
 * compares the system clock with Qt's own.
 */
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Plain integer division would round towards zero and turn -1001 microseconds into -1. Rounding
// down gives -2.
TEST(FakeClock, MillisecondsRoundTowardsThePastEvenBeforeTheEpoch)
{
    struct Case
    {
        qint64 micros;
        qint64 millis;
    };
    for (const Case &c : { Case { 0, 0 }, Case { 999, 0 }, Case { 1'000, 1 }, Case { -1, -1 }, Case { -1'000, -1 }, Case { -1'001, -2 } }) {
        SCOPED_TRACE(c.micros);
        FakeClock clock;
        clock.setMicros(c.micros);
        EXPECT_EQ(clock.nowMillis(), c.millis);
    }
}

TEST(FakeClock, StandsStillUntilMovedAndReadsBackInLocalTime)
{
    FakeClock clock(1'700'000'000'000);
    EXPECT_EQ(clock.nowMillis(), 1'700'000'000'000);
    clock.advanceMillis(1'500);
    clock.advanceMicros(250);
    // The start is given in milliseconds: 1'700'000'000'000 * 1000, plus 1'500'000 and 250
    // microseconds.
    EXPECT_EQ(clock.nowMicros(), 1'700'000'001'500'250);

    clock.setDateTime(QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC));
    EXPECT_EQ(clock.nowLocal().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(clock.nowLocal().toUTC(), QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC));
}

TEST(SystemClock, FollowsTheWallClock)
{
    // The reading must lie between two others, so no tolerance is needed.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 now = systemClock().nowMillis();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentMSecsSinceEpoch());
}

} // namespace
} // namespace bw
