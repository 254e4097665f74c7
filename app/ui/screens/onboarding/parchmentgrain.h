#pragma once

#include <QList>
#include <QPointF>
#include <QRgb>
#include <QSizeF>

namespace bw::onboarding {

// One speck of the parchment's grain: a filled circle.
struct GrainDot
{
    QPointF centre;
    double radius = 0;
    // The colour with its opacity, 3 % to 7 %.
    QRgb color = 0;

    friend bool operator==(const GrainDot &, const GrainDot &) = default;
};

// The grain of a parchment of this size: one dot per 900 square pixels, at least 400 and at most 2,600,
// from a generator seeded with 7, so the same size always gets the same grain.
[[nodiscard]] QList<GrainDot> parchmentGrain(QSizeF size);

} // namespace bw::onboarding
