import QtQuick
import Brindlewick

// A framed panel of the narrow home: a hairline box with a header row 40 high (the icon in the primary
// colour, the bold title on one line taking the free width, the header action) over the body, which
// the children make.
Rectangle {
    id: panel

    required property string title
    required property string icon
    required property string actionLabel
    // The body, laid out below the header at the panel's width.
    default property alias body: bodyColumn.data

    readonly property Appearance colors: App.appearance

    signal actionTriggered

    implicitHeight: 40 + bodyColumn.implicitHeight + 8
    radius: 16
    color: "transparent"
    border.width: 1
    border.color: panel.colors.hairline

    Item {
        id: header

        x: 14
        width: parent.width - 14 - 4
        height: 40

        AppIcon {
            id: headerIcon

            anchors.verticalCenter: parent.verticalCenter
            name: panel.icon
            size: 20
            color: panel.colors.primary
        }

        Text {
            objectName: "panelTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: headerIcon.width + 8
            width: Math.max(0, headerAction.x - x - 4)
            text: panel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: panel.colors.text
            font.pointSize: TextSizes.points(15 * panel.colors.textScale)
            font.weight: Font.Bold
        }

        MobilePanelAction {
            id: headerAction

            objectName: "panelAction"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: panel.actionLabel
            onClicked: panel.actionTriggered()
        }
    }

    Column {
        id: bodyColumn

        y: 40
        width: parent.width
    }
}
