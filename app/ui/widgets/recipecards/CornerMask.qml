pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// Rounds the corners of what lies under it by covering them in the colour behind: the four corner
// pieces outside a rounded rectangle of the radius, the size of the parent. Pictures are drawn by
// several kinds of items (Image, the tile's shape), so one mask rounds them all, on every renderer.
Shape {
    id: mask

    property real radius: 8
    property color color: "transparent"
    // Which corners are rounded.
    property bool roundTop: true
    property bool roundBottom: true

    anchors.fill: parent

    component Corner: ShapePath {
        id: corner

        // The corner's point, and the two ends of its arc.
        property point tip
        property point from
        property point to

        strokeWidth: -1
        fillColor: mask.color
        startX: corner.tip.x
        startY: corner.tip.y
        PathLine {
            x: corner.from.x
            y: corner.from.y
        }
        PathArc {
            x: corner.to.x
            y: corner.to.y
            radiusX: mask.radius
            radiusY: mask.radius
            direction: PathArc.Counterclockwise
        }
        PathLine {
            x: corner.tip.x
            y: corner.tip.y
        }
    }

    Corner {
        tip: Qt.point(0, 0)
        from: Qt.point(mask.roundTop ? mask.radius : 0, 0)
        to: Qt.point(0, mask.roundTop ? mask.radius : 0)
    }
    Corner {
        tip: Qt.point(mask.width, 0)
        from: Qt.point(mask.width, mask.roundTop ? mask.radius : 0)
        to: Qt.point(mask.width - (mask.roundTop ? mask.radius : 0), 0)
    }
    Corner {
        tip: Qt.point(mask.width, mask.height)
        from: Qt.point(mask.width - (mask.roundBottom ? mask.radius : 0), mask.height)
        to: Qt.point(mask.width, mask.height - (mask.roundBottom ? mask.radius : 0))
    }
    Corner {
        tip: Qt.point(0, mask.height)
        from: Qt.point(0, mask.height - (mask.roundBottom ? mask.radius : 0))
        to: Qt.point(mask.roundBottom ? mask.radius : 0, mask.height)
    }
}
