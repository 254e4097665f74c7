pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// What lies under a window-wide overlay: the covered items blurred, under the scrim colour at 32 %
// opacity. It takes every pointer event, so nothing underneath reacts while the overlay is up; a tap
// on it reports tapped().
Item {
    id: root

    // The items the overlay covers, shown blurred; the overlay itself must not be among them.
    property list<Item> covered
    // About the blur's radius in logical pixels.
    property real blurRadius: 10

    signal tapped

    Repeater {
        model: root.covered

        // Qt Quick 6.4 has no blur without shader tools: each covered item is sampled at a fraction of
        // its size, and that picture is drawn five times, shifted about the blur's radius and averaged,
        // which softens it about as much as a blur.
        delegate: Item {
            id: blurred

            required property Item modelData
            readonly property point origin: {
                root.width;
                root.height;
                return blurred.modelData.mapToItem(root, 0, 0);
            }
            readonly property real shift: root.blurRadius / 2

            x: blurred.origin.x
            y: blurred.origin.y
            width: blurred.modelData.width
            height: blurred.modelData.height
            clip: true

            ShaderEffectSource {
                id: sampled

                anchors.fill: parent
                visible: false
                sourceItem: blurred.modelData
                textureSize.width: Math.max(1, Math.round(blurred.width / blurred.shift))
                textureSize.height: Math.max(1, Math.round(blurred.height / blurred.shift))
                smooth: true
                mipmap: true
            }

            Repeater {
                // Drawn one over the other at 1, 1/2, 1/3 ... opacity, the taps end as their average.
                model: [Qt.point(0, 0), Qt.point(-1, 0), Qt.point(1, 0), Qt.point(0, -1), Qt.point(0, 1)]

                delegate: ShaderEffect {
                    required property point modelData
                    required property int index
                    readonly property var source: sampled

                    x: modelData.x * blurred.shift
                    y: modelData.y * blurred.shift
                    width: blurred.width
                    height: blurred.height
                    opacity: 1 / (index + 1)
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        readonly property color scrim: App.appearance.scheme.scrim
        color: Qt.rgba(scrim.r, scrim.g, scrim.b, 0.32)
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: root.tapped()
        onWheel: wheel => wheel.accepted = true
    }
}
