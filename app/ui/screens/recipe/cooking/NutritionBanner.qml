pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The nutrient strip of one serving: evenly spaced pills of calories, protein, carbohydrates and fat,
// each its value over its label, on a faint tint of the text colour. The pills take the text colour:
// the white they were drawn in for a dark photo would vanish on a light background.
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

            NutrientPill {
                id: pill

                required property var modelData

                objectName: "nutrientPill"
                Layout.fillWidth: true
                value: pill.modelData.value
                label: pill.modelData.label
                color: banner.colors.text
            }
        }
    }
}
