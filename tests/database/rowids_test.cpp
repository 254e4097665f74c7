/*
 * Checks that ids made from a prefix and the clock's time stay unique while the clock stands
 * still, by counting on from the last one given for that prefix.
 */
#include "app/database/rowids.h"
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(RowIds, KeepTheirFormAndAreUniquePerPrefixWithinOneMillisecond)
{
    FakeClock clock(5'000'000'000'000);
    EXPECT_EQ(newTimeId(u"probe_", clock), u"probe_5000000000000"_s);
    EXPECT_EQ(newTimeId(u"probe_", clock), u"probe_5000000000001"_s);
    // Another prefix still gets the clock's own millisecond.
    EXPECT_EQ(newTimeId(u"other_probe_", clock), u"other_probe_5000000000000"_s);
    // The clock is now past the last id given, 5000000000001, so its own time is used again.
    clock.advanceMillis(10);
    EXPECT_EQ(newTimeId(u"probe_", clock), u"probe_5000000000010"_s);

    clock.setMicros(6'000'000'000'000'000);
    QSet<QString> ids;
    for (int i = 0; i < 100; ++i) {
        ids.insert(newMicrosTimeId(u"probe_m", clock));
    }
    EXPECT_EQ(ids.size(), 100);
    EXPECT_TRUE(ids.contains(u"probe_m6000000000000000"_s));
}

} // namespace
} // namespace bw
