pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Segmented choices on a soft track: the segment whose value equals selectedValue is raised. Tapping
// another segment gives a selection click and emits activated with its value; the owner then passes
// the new selectedValue. Tapping the selected segment does nothing. With expand, the segments share
// the whole width; otherwise the track is only as wide as they need.
Item {
    id: segmented

    // The TouchSegments, in order. Declared as plain objects: Qt 6.4's compiled bindings read the
    // elements of a list of a QML-made type as null.
    property list<QtObject> segments
    property var selectedValue
    property bool expand: false
    // The haptic feedback; the application's unless a test gives its own.
    property Haptics haptics: App.haptics

    readonly property Appearance colors: App.appearance

    signal activated(var value)

    implicitWidth: row.implicitWidth + 6
    implicitHeight: 36 + 6

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: Qt.rgba(segmented.colors.text.r, segmented.colors.text.g, segmented.colors.text.b, 0.055)
    }

    Row {
        id: row

        x: 3
        y: 3

        Repeater {
            id: repeater

            // By index: a list of objects as the model gives the delegates nothing in this Qt.
            model: segmented.segments.length

            AbstractButton {
                id: segment

                required property int index
                readonly property var entry: segmented.segments[segment.index]
                readonly property bool selected: segment.entry.value === segmented.selectedValue

                objectName: "touchSegment"
                // An equal share of the track when expanding; else the width the content needs.
                width: segmented.expand ? (segmented.width - 6) / Math.max(1, repeater.count) : implicitWidth
                implicitWidth: 12 + segmentIcon.width + 6 + segmentLabel.implicitWidth + 12
                height: 36
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: segment.entry.label
                Accessible.selected: segment.selected
                onClicked: {
                    if (segment.selected)
                        return;
                    if (segmented.haptics)
                        segmented.haptics.selectionClick();
                    segmented.activated(segment.entry.value);
                }

                background: Rectangle {
                    radius: 8
                    color: segment.selected ? (segmented.colors.dark ? segmented.colors.surfaceHigh : segmented.colors.background) : "transparent"
                    border.width: segment.selected ? 1 : 0
                    border.color: segmented.colors.hairline

                    Behavior on color  {
                        ColorAnimation {
                            duration: 120
                        }
                    }
                }

                contentItem: content

                Item {
                    id: content

                    Row {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, segment.width - 24)
                        spacing: 6

                        AppIcon {
                            id: segmentIcon

                            anchors.verticalCenter: parent.verticalCenter
                            name: segment.entry.icon
                            size: 16
                            color: segment.selected ? segmented.colors.primary : segmented.colors.textMuted
                        }

                        Text {
                            id: segmentLabel

                            anchors.verticalCenter: parent.verticalCenter
                            // The label gives way first when the segment is short of room.
                            width: Math.max(0, Math.min(implicitWidth, segment.width - 24 - segmentIcon.width - 6))
                            text: segment.entry.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: segment.selected ? segmented.colors.text : segmented.colors.textSecondary
                            font.pointSize: TextSizes.points(13.5 * segmented.colors.textScale)
                            font.weight: segment.selected ? Font.DemiBold : Font.Medium
                        }
                    }
                }
            }
        }
    }
}
