import QtQuick
import Brindlewick

// One open item of the shopping card: a row 30 high with an empty circle and the item's name as stored
// on one line; the hover fill under the pointer. A tap ticks the item off (tapped), after which it
// leaves the card through the list's query.
Clickable {
    id: item

    required property string name

    readonly property Appearance colors: App.appearance

    semanticLabel: item.name
    implicitHeight: 30

    background: Rectangle {
        radius: 6
        color: item.highlighted ? item.colors.hoverFill : "transparent"
    }
    // A child of the row rather than its content item, so that its parts can be named.
    Item {
        anchors.fill: parent

        AppIcon {
            id: circle

            x: 4
            anchors.verticalCenter: parent.verticalCenter
            name: "radio_button_unchecked"
            size: 17
            color: item.colors.textMuted
        }
        Text {
            objectName: "glanceItemName"
            anchors.left: circle.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: item.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: item.colors.text
            font.pointSize: TextSizes.points(13 * item.colors.textScale)
        }
    }
}
