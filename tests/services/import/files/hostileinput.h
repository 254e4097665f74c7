#pragma once

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

// The bounds of a reading of a hostile input built in a test. They are generous, for a loaded CI
// machine and the sanitizer build, since the point is "linear, not quadratic": the readings these
// inputs once met took minutes and gigabytes.
namespace bw::test {

constexpr qint64 HostileReadMilliseconds = 30'000;
constexpr long HostileReadPeakGrowthKiB = 512L * 1024L;

inline long peakMemoryKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The answer of read, checked against both bounds. A process's peak memory only grows, so the check
// holds for what the reading needs above the highest peak before it: all of it in a test run alone.
template<typename Read>
auto readWithinBounds(const char *what, const Read &read)
{
    const long peakBefore = peakMemoryKiB();
    QElapsedTimer clock;
    clock.start();
    auto answer = read();
    EXPECT_LT(clock.elapsed(), HostileReadMilliseconds) << what;
    EXPECT_LT(peakMemoryKiB() - peakBefore, HostileReadPeakGrowthKiB) << what;
    return answer;
}

} // namespace bw::test
