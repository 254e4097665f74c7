pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The body of the timer picker's sheet: "Set Timer" and a chip per length; a tap closes the sheet
// with the length in seconds.
Column {
    id: picker

    // Maps of text ("5 min") and seconds.
    required property var choices

    readonly property Appearance colors: App.appearance

    objectName: "timerPicker"
    width: parent ? parent.width : 360
    padding: 24
    spacing: 16

    Text {
        text: L10n.cookingSetTimer
        textFormat: Text.PlainText
        color: picker.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(20)
    }

    Flow {
        width: picker.width - picker.leftPadding - picker.rightPadding
        spacing: 8

        Repeater {
            model: picker.choices

            Button {
                id: choice

                required property var modelData

                objectName: "timerChoice"
                text: choice.modelData.text
                flat: true
                focusPolicy: Qt.NoFocus
                onClicked: choice.Sheet.close(choice.modelData.seconds)

                background: Rectangle {
                    implicitHeight: 36
                    radius: 18
                    color: choice.hovered ? picker.colors.hoverFill : picker.colors.surface
                    border.color: picker.colors.border
                }
            }
        }
    }
}
