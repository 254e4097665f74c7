import QtQuick
import QtQuick.Controls
import Brindlewick

// A meal type as a pill of emoji and label: selected it is filled with the accent and its label is
// white and bold, else it sits on the surface container; the change fades over 200 ms.
AbstractButton {
    id: chip

    required property string emoji
    required property string label
    property bool selected: false

    readonly property Appearance colors: App.appearance

    leftPadding: 12
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: chip.label
    Accessible.selected: chip.selected

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? chip.colors.primary : chip.colors.scheme.surfaceContainerHigh

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: chip.hovered || chip.pressed
            color: chip.colors.hoverFill
        }
    }

    contentItem: Row {
        spacing: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.emoji
            textFormat: Text.PlainText
            font.pointSize: TextSizes.points(14)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            color: chip.selected ? "white" : chip.colors.text
            font.bold: chip.selected
            font.pointSize: TextSizes.points(13 * chip.colors.textScale)

            Behavior on color {
                ColorAnimation {
                    duration: 200
                }
            }
        }
    }
}
