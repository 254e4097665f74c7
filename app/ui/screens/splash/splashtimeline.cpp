/*
 * Turns the milliseconds played into the animated values of the title card, with no state kept
 * between calls. Most values come from the elapsed time as a fraction of the splash's length, cut
 * to a window and bent by an easing curve; glow and shimmer run on their own clocks in
 * milliseconds. The glow also feeds the sparkles, setting their opacity and how far their ring has
 * turned.
 */
#include "app/ui/screens/splash/splashtimeline.h"

#include "app/utils/seededrandom.h"

#include <QEasingCurve>
#include <QPointF>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {

namespace {

constexpr double glowStartMs = 400;
// The glow runs up and then down again, this long each way.
constexpr double glowSwingMs = 2000;
constexpr double shimmerStartMs = 1100;
constexpr double shimmerMs = 1800;

// The curves of the title card, as cubic Bezier segments from (0, 0) to (1, 1).
QEasingCurve cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

const QEasingCurve &easeIn()
{
    static const QEasingCurve curve = cubic(0.42, 0.0, 1.0, 1.0);
    return curve;
}

const QEasingCurve &easeOut()
{
    static const QEasingCurve curve = cubic(0.0, 0.0, 0.58, 1.0);
    return curve;
}

const QEasingCurve &easeInOut()
{
    static const QEasingCurve curve = cubic(0.42, 0.0, 0.58, 1.0);
    return curve;
}

const QEasingCurve &easeOutCubic()
{
    static const QEasingCurve curve = cubic(0.215, 0.61, 0.355, 1.0);
    return curve;
}

// Overshoots a little before it settles.
const QEasingCurve &easeOutBack()
{
    static const QEasingCurve curve = cubic(0.175, 0.885, 0.32, 1.275);
    return curve;
}

// The curve's value at progress, exactly 0 and 1 at the ends.
double eased(const QEasingCurve &curve, double progress)
{
    // Only the progress is clamped, not the curve's result, so an overshooting curve may still
    // pass 1 on the way.
    if (progress <= 0.0 || progress >= 1.0) {
        return std::clamp(progress, 0.0, 1.0);
    }
    return curve.valueForProgress(progress);
}

// An animation that moves only between the fractions begin and end of its timeline.
double interval(double progress, double begin, double end, const QEasingCurve &curve)
{
    // Before the window this is negative and after it above 1, which eased() turns into 0 and 1.
    // For the title's fade, 0.25 to 0.55, a progress of 0.4 gives 0.5 before easing. The end must
    // lie after the begin, or the division fails.
    return eased(curve, (progress - begin) / (end - begin));
}

double tween(double from, double to, double value)
{
    return from + (to - from) * value;
}

// 0 until the glow starts, then up to 1 and back down, again and again.
double glowSwing(double elapsedMs)
{
    if (elapsedMs < glowStartMs) {
        return 0.0;
    }
    // One full swing takes 4,000 ms. At 2,800 ms the phase is 2,400 / 2,000 = 1.2, on the way
    // down, so the result is 0.8.
    const double phase = std::fmod(elapsedMs - glowStartMs, 2 * glowSwingMs) / glowSwingMs;
    return phase <= 1.0 ? phase : 2.0 - phase;
}

} // namespace

SplashFrame splashFrameAt(double elapsedMs)
{
    const double progress = std::clamp(elapsedMs / splashDurationMs, 0.0, 1.0);
    SplashFrame frame;
    frame.iconFade = interval(progress, 0.0, 0.35, easeOut());
    // The curve overshoots, so the picture grows slightly past its full size before it settles at
    // 1.
    frame.iconScale = tween(0.7, 1.0, interval(progress, 0.0, 0.4, easeOutBack()));
    frame.titleFade = interval(progress, 0.25, 0.55, easeOut());
    frame.titleSlide = tween(24, 0, interval(progress, 0.25, 0.6, easeOutCubic()));
    frame.subtitleFade = interval(progress, 0.45, 0.7, easeOut());
    frame.exitFade = tween(1, 0, interval(progress, 0.82, 1.0, easeIn()));
    frame.glowPulse = tween(0.3, 0.7, eased(easeInOut(), glowSwing(elapsedMs)));
    frame.shimmerStarted = elapsedMs >= shimmerStartMs;
    frame.shimmerPosition = tween(-1, 2, eased(easeInOut(), (elapsedMs - shimmerStartMs) / shimmerMs));
    frame.sparklesShown = frame.subtitleFade >= 0.1;
    // With the subtitle fully in, this moves between 0.38 and 0.62 as the glow goes from 0.3 to
    // 0.7.
    frame.sparkleOpacity = std::clamp(frame.subtitleFade * (0.6 * frame.glowPulse + 0.2), 0.0, 1.0);
    return frame;
}

std::array<SplashSparkle, splashSparkleCount> splashSparkles()
{
    SeededRandom random(42);
    std::array<SplashSparkle, splashSparkleCount> sparkles;
    for (SplashSparkle &sparkle : sparkles) {
        // Radius and then size are drawn from one sequence, so swapping or adding a draw changes
        // the dots.
        sparkle.radius = 120 + 20 * random.nextDouble();
        sparkle.size = 2.5 + 3.5 * random.nextDouble();
    }
    return sparkles;
}

QRectF splashSparkleRect(int index, const SplashSparkle &sparkle, double glowPulse)
{
    // Dots stand 45 degrees apart, and the glow turns them all by 0.18 to 0.42 radians. The cast
    // keeps the division from being done in integers.
    const double angle = double(index) / splashSparkleCount * 2 * std::numbers::pi + 0.6 * glowPulse;
    const double centre = splashPictureBox / 2;
    return {
        centre + std::cos(angle) * sparkle.radius - sparkle.size / 2, centre + std::sin(angle) * sparkle.radius - sparkle.size / 2, sparkle.size, sparkle.size
    };
}

} // namespace bw
