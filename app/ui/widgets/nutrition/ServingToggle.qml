pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Per serving or the whole recipe: two segments on a tray, the chosen one raised. It only draws the
// flag it is given and reports a click on the other segment.
Rectangle {
    id: servingToggle

    property bool perServing: true
    property string perServingLabel
    property string totalLabel

    readonly property Appearance colors: App.appearance

    // The segment clicked: true for per serving.
    signal chosen(bool perServing)

    component Segment: AbstractButton {
        id: segment

        required property bool value

        readonly property bool selected: servingToggle.perServing === segment.value

        height: servingToggle.height - 6
        leftPadding: 14
        rightPadding: 14
        checkable: false
        checked: segment.selected
        Accessible.role: Accessible.Button
        Accessible.name: segment.text
        Accessible.checkable: true
        Accessible.checked: segment.selected
        onClicked: {
            if (!segment.selected) {
                servingToggle.chosen(segment.value);
            }
        }
        background: Rectangle {
            radius: height / 2
            color: segment.selected ? (servingToggle.colors.dark ? servingToggle.colors.surfaceHigh : servingToggle.colors.background) : "transparent"
            border.width: segment.selected ? 1 : 0
            border.color: servingToggle.colors.hairline

            Behavior on color {
                ColorAnimation {
                    duration: 120
                }
            }
        }
        contentItem: Text {
            text: segment.text
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            font.weight: segment.selected ? Font.Bold : Font.Normal
            color: segment.selected ? servingToggle.colors.text : servingToggle.colors.textMuted
        }
    }

    implicitWidth: segments.implicitWidth + 6
    implicitHeight: 34
    radius: height / 2
    color: Qt.rgba(servingToggle.colors.text.r, servingToggle.colors.text.g, servingToggle.colors.text.b, 0.055)

    Row {
        id: segments

        x: 3
        anchors.verticalCenter: parent.verticalCenter

        Segment {
            objectName: "perServingSegment"
            value: true
            text: servingToggle.perServingLabel
        }
        Segment {
            objectName: "totalSegment"
            value: false
            text: servingToggle.totalLabel
        }
    }
}
