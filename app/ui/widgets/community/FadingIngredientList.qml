pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The preview sheet's first ingredients: up to eight lines of the amount in semi-bold and the name in
// the secondary colour, at most 132 pixels high, the rest clipped. From 58 % of its height down a
// gradient into the colour behind it covers the lines, so they fade out without a shader. Nothing, and
// no space, for no rows.
Item {
    id: list

    // { amount, name } each (amount empty: the name alone).
    property var rows: []
    // What the list lies on, for the fade.
    property color fadeColor: App.appearance.scheme.surface

    readonly property Appearance colors: App.appearance

    objectName: "fadingIngredientList"
    visible: list.rows.length > 0
    implicitHeight: list.rows.length > 0 ? Math.min(CommunityPreviewFormat.fadingMaxHeight, lines.implicitHeight) : 0
    clip: true

    ColumnLayout {
        id: lines

        width: list.width
        spacing: 4

        Repeater {
            model: list.rows

            RowLayout {
                id: line

                required property var modelData

                objectName: "fadingIngredient"
                Layout.fillWidth: true
                spacing: 0

                Text {
                    objectName: "fadingAmount"
                    visible: line.modelData.amount !== ""
                    Layout.alignment: Qt.AlignTop
                    text: line.modelData.amount + " "
                    textFormat: Text.PlainText
                    color: list.colors.text
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "fadingName"
                    Layout.fillWidth: true
                    text: line.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: list.colors.textSecondary
                    font.pixelSize: 14
                }
            }
        }
    }

    Rectangle {
        objectName: "fadingCover"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: list.height * (1 - CommunityPreviewFormat.fadingStart)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(list.fadeColor.r, list.fadeColor.g, list.fadeColor.b, 0)
            }
            GradientStop {
                position: 1
                color: list.fadeColor
            }
        }
    }
}
