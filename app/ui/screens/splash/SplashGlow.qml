import QtQuick
import QtQuick.Shapes

// The blurred shadow that a circle casts all round, drawn without an effect: the colour fades out
// across the blur around the circle's edge, pushed out by the spread. Centre it on the circle.
Shape {
    id: glow

    required property color color
    // The circle that casts the glow.
    required property real diameter
    required property real blur
    required property real spread

    // The blur's standard deviation, as a blur radius converts to one.
    readonly property real sigma: glow.blur * 0.57735 + 0.5
    readonly property real edge: glow.diameter / 2 + glow.spread
    readonly property real extent: glow.edge + 3 * glow.sigma

    function shade(strength: real): color {
        return Qt.rgba(glow.color.r, glow.color.g, glow.color.b, glow.color.a * strength);
    }

    function stop(offset: real): real {
        return Math.min(1, Math.max(0, (glow.edge + offset * glow.sigma) / glow.extent));
    }

    width: 2 * glow.extent
    height: 2 * glow.extent

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        // A Gaussian edge: the share of the blurred circle that covers each distance from the centre.
        fillGradient: RadialGradient {
            centerX: glow.extent
            centerY: glow.extent
            centerRadius: glow.extent
            focalX: glow.extent
            focalY: glow.extent

            GradientStop {
                position: glow.stop(-2)
                color: glow.shade(0.977)
            }
            GradientStop {
                position: glow.stop(-1)
                color: glow.shade(0.841)
            }
            GradientStop {
                position: glow.stop(0)
                color: glow.shade(0.5)
            }
            GradientStop {
                position: glow.stop(1)
                color: glow.shade(0.159)
            }
            GradientStop {
                position: glow.stop(2)
                color: glow.shade(0.023)
            }
            GradientStop {
                position: 1
                color: glow.shade(0)
            }
        }

        PathAngleArc {
            centerX: glow.extent
            centerY: glow.extent
            radiusX: glow.extent
            radiusY: glow.extent
            startAngle: 0
            sweepAngle: 360
        }
    }
}
