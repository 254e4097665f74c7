#pragma once

#include <QRectF>

#include <array>

namespace bw {

// The splash screen's title card is one timeline of 2,800 ms: the picture fades and grows in from 0 ms,
// its glow starts pulsing at 400 ms, the title fades in and slides up from 700 ms, the shimmer sweeps
// the picture from 1,100 ms, the divider, tagline and sparkles fade in from 1,260 ms, and everything
// fades out from 2,296 ms to the end.
inline constexpr double splashDurationMs = 2800;

// The picture box that the sparkles circle, in pixels.
inline constexpr double splashPictureBox = 300;

inline constexpr int splashSparkleCount = 8;

// The animated values of the title card at one moment of its run.
struct SplashFrame
{
    // The picture's opacity and scale.
    double iconFade = 0;
    double iconScale = 0.7;
    // The title's opacity, and how far in pixels it sits below its place.
    double titleFade = 0;
    double titleSlide = 24;
    // The opacity of the divider, the tagline and the sparkles.
    double subtitleFade = 0;
    // The opacity of everything.
    double exitFade = 1;
    // The strength of the picture's glow, between 0.3 and 0.7.
    double glowPulse = 0.3;
    // Where the band of light crossing the picture is, from -1 (before it) to 2 (past it).
    double shimmerPosition = -1;
    bool shimmerStarted = false;
    bool sparklesShown = false;
    double sparkleOpacity = 0;

    friend bool operator==(const SplashFrame &, const SplashFrame &) = default;
};

// The frame at elapsedMs from the start of the splash; the values hold still before 0 and past the end.
[[nodiscard]] SplashFrame splashFrameAt(double elapsedMs);

// One of the gold dots around the picture: its distance from the picture's centre and its size.
struct SplashSparkle
{
    double radius = 0;
    double size = 0;

    friend bool operator==(const SplashSparkle &, const SplashSparkle &) = default;
};

// The dots, drawn from a generator seeded with 42, so they keep their sizes and places in every frame
// and every run: radius 120 to 140 and size 2.5 to 6 pixels.
[[nodiscard]] std::array<SplashSparkle, splashSparkleCount> splashSparkles();

// Where dot index sits inside the picture box: spread evenly round the circle and turned a little
// with the glow.
[[nodiscard]] QRectF splashSparkleRect(int index, const SplashSparkle &sparkle, double glowPulse);

} // namespace bw
