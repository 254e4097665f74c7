/*
 * Samples the splash animation at chosen moments and compares the numbers of the frame with the
 * intended timeline. splashFrameAt is given nothing but the elapsed milliseconds, so the tests
 * need no clock or event loop. The sparkles are tested apart from the frames: splashSparkles gives
 * their sizes and distances, and splashSparkleRect turns one of them into a rectangle beside the
 * picture.
 */
#include "app/ui/screens/splash/splashtimeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw::test {
namespace {

struct ValueCase
{
    const char *name;
    double elapsedMs;
    // Pointer to the SplashFrame field under test, so that one test body can read a different
    // field in each case.
    double SplashFrame::*value;
    double expected;
};

class SplashValue : public testing::TestWithParam<ValueCase>
{
};

TEST_P(SplashValue, FollowsTheTimeline)
{
    EXPECT_NEAR(splashFrameAt(GetParam().elapsedMs).*GetParam().value, GetParam().expected, 1e-6);
}

// The cases fix the ends of the ramps, not the curve between them: the title fades from 0 at 700
// ms to 1 at 1540 ms, and the glow swings from 0.3 to 0.7 and back within 4000 ms, counted from
// 400 ms.
INSTANTIATE_TEST_SUITE_P(Splash,
    SplashValue,
    ::testing::Values(ValueCase { "picture_invisible_at_the_start", 0, &SplashFrame::iconFade, 0 },
        ValueCase { "picture_in_after_980_ms", 980, &SplashFrame::iconFade, 1 },
        ValueCase { "picture_small_at_the_start", 0, &SplashFrame::iconScale, 0.7 },
        ValueCase { "picture_full_size_after_1120_ms", 1120, &SplashFrame::iconScale, 1 },
        ValueCase { "title_still_out_at_700_ms", 700, &SplashFrame::titleFade, 0 },
        ValueCase { "title_in_after_1540_ms", 1540, &SplashFrame::titleFade, 1 },
        ValueCase { "title_below_its_place_at_700_ms", 700, &SplashFrame::titleSlide, 24 },
        ValueCase { "title_in_place_after_1680_ms", 1680, &SplashFrame::titleSlide, 0 },
        ValueCase { "tagline_still_out_at_1260_ms", 1260, &SplashFrame::subtitleFade, 0 },
        ValueCase { "tagline_in_after_1960_ms", 1960, &SplashFrame::subtitleFade, 1 },
        ValueCase { "card_shown_until_2296_ms", 2296, &SplashFrame::exitFade, 1 },
        ValueCase { "card_gone_at_2800_ms", 2800, &SplashFrame::exitFade, 0 },
        ValueCase { "glow_at_rest_before_400_ms", 399, &SplashFrame::glowPulse, 0.3 },
        ValueCase { "glow_strongest_2_s_after_it_starts", 2400, &SplashFrame::glowPulse, 0.7 },
        ValueCase { "glow_back_at_rest_after_2_s_more", 4400, &SplashFrame::glowPulse, 0.3 },
        ValueCase { "shimmer_before_the_picture_at_1100_ms", 1100, &SplashFrame::shimmerPosition, -1 },
        ValueCase { "shimmer_past_the_picture_after_1800_ms_more", 2900, &SplashFrame::shimmerPosition, 2 }),
    [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST(SplashTimeline, ThePictureOvershootsALittleBeforeItSettles)
{
    double largest = 0;
    // Ends at 1120 ms, where the scale is 1 again, so a maximum above 1 must come from an earlier
    // sample.
    for (double elapsed = 0; elapsed <= 1120; elapsed += 10) {
        largest = std::max(largest, splashFrameAt(elapsed).iconScale);
    }
    EXPECT_GT(largest, 1.0);
    EXPECT_LT(largest, 1.05);
}

TEST(SplashTimeline, TheShimmerStartsAt1100Ms)
{
    EXPECT_FALSE(splashFrameAt(1099).shimmerStarted);
    EXPECT_TRUE(splashFrameAt(1100).shimmerStarted);
}

TEST(SplashTimeline, SparklesShowOnceTheTaglineIsATenthIn)
{
    // Starts before the tagline does at 1260 ms and runs past its end at 1960 ms, so both hidden
    // and shown sparkles occur. With the tagline fully in, a glow of 0.3 gives an opacity of 0.38
    // and a glow of 0.7 gives 0.62.
    for (double elapsed = 1200; elapsed <= 2000; elapsed += 5) {
        const SplashFrame frame = splashFrameAt(elapsed);
        EXPECT_EQ(frame.sparklesShown, frame.subtitleFade >= 0.1) << elapsed;
        if (frame.sparklesShown) {
            EXPECT_NEAR(frame.sparkleOpacity, frame.subtitleFade * (0.6 * frame.glowPulse + 0.2), 1e-9);
        }
    }
}

TEST(SplashTimeline, SparklesKeepTheirSizesAndPlacesInEveryRun)
{
    const auto sparkles = splashSparkles();
    // A second call must give equal values, so numbers drawn afresh on each call would fail.
    EXPECT_EQ(splashSparkles(), sparkles);
    for (const SplashSparkle &sparkle : sparkles) {
        EXPECT_GE(sparkle.radius, 120);
        EXPECT_LT(sparkle.radius, 140);
        EXPECT_GE(sparkle.size, 2.5);
        EXPECT_LT(sparkle.size, 6);
    }
    EXPECT_NE(sparkles[0], sparkles[1]);
}

TEST(SplashTimeline, ASparkleCirclesThePictureAndTurnsWithTheGlow)
{
    const SplashSparkle sparkle { .radius = 130, .size = 4 };
    for (int index = 0; index < splashSparkleCount; ++index) {
        const QRectF place = splashSparkleRect(index, sparkle, 0.5);
        EXPECT_EQ(place.size(), QSizeF(4, 4));
        const QPointF offset = place.center() - QPointF(150, 150);
        EXPECT_NEAR(std::hypot(offset.x(), offset.y()), 130, 1e-9);
        // atan2 answers between -pi and pi, so remainder folds the expected angle into the same
        // range: sparkle 4 sits at pi + 0.3 = 3.44, which becomes -2.84. The 0.3 is the turn that
        // belongs to a glow of 0.5.
        EXPECT_NEAR(std::atan2(offset.y(), offset.x()), std::remainder(index * 2 * std::numbers::pi / 8 + 0.3, 2 * std::numbers::pi), 1e-9);
    }
}

} // namespace
} // namespace bw::test
