import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// The frame of the desktop home's glance cards: a rounded box with a hairline border; inside, a header
// row 30 high (the icon in the primary colour, the bold title cut to one line, the compact action), 8
// of space and the body, which fills the rest of the card's height.
Rectangle {
    id: panel

    required property string title
    required property string icon
    required property string actionLabel
    // The body, placed under the header; it takes the rest of the height.
    default property alias body: bodyArea.data
    readonly property real bodyWidth: bodyArea.width
    readonly property real bodyHeight: bodyArea.height

    readonly property Appearance colors: App.appearance

    signal actionTriggered

    radius: 12
    color: panel.colors.background
    border.width: 1
    border.color: panel.colors.hairline

    Item {
        id: header

        x: 14
        y: 10
        width: panel.width - 28
        height: 30

        AppIcon {
            id: headerIcon

            anchors.verticalCenter: parent.verticalCenter
            name: panel.icon
            size: 17
            color: panel.colors.primary
        }
        Text {
            objectName: "glancePanelTitle"
            anchors.left: headerIcon.right
            anchors.leftMargin: 8
            anchors.right: action.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: panel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: panel.colors.text
            font.weight: Font.Bold
            font.pointSize: TextSizes.points(14 * panel.colors.textScale)
        }
        Button {
            id: action

            objectName: "glancePanelAction"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            topInset: 0
            bottomInset: 0
            leftPadding: 8
            rightPadding: 8
            implicitHeight: 30
            text: panel.actionLabel
            Material.foreground: panel.colors.primary
            font.pointSize: TextSizes.points(12.5 * panel.colors.textScale)
            onClicked: panel.actionTriggered()
        }
    }
    Item {
        id: bodyArea

        x: 14
        y: header.y + header.height + 8
        width: panel.width - 28
        height: Math.max(0, panel.height - bodyArea.y - 12)
        clip: true
    }
}
