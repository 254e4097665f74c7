pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The nutrient strip of one serving: evenly spaced pills of calories, protein, carbohydrates and fat,
// each its value over its label, on a faint tint of the text colour (white on the dark photo it was
// drawn for would vanish on a light background).
Rectangle {
    id: banner

    // Maps of value ("413", "30g") and label.
    required property var pills

    readonly property Appearance colors: App.appearance

    implicitHeight: 64
    color: Qt.rgba(banner.colors.text.r, banner.colors.text.g, banner.colors.text.b, 0.06)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16

        Repeater {
            model: banner.pills

            Column {
                id: pill

                required property var modelData

                objectName: "nutrientPill"
                Layout.fillWidth: true
                spacing: 2

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pill.modelData.value
                    textFormat: Text.PlainText
                    color: banner.colors.text
                    font.bold: true
                    font.pointSize: TextSizes.points(16)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pill.modelData.label
                    textFormat: Text.PlainText
                    color: Qt.rgba(banner.colors.text.r, banner.colors.text.g, banner.colors.text.b, 0.7)
                    font.pointSize: TextSizes.points(12)
                }
            }
        }
    }
}
