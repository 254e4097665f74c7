import QtQuick
import QtQuick.Layouts
import Brindlewick

// A titled group of the account screen: the icon and the title in the primary colour, and under them
// one card that holds the rows given as its children.
ColumnLayout {
    id: section

    required property string title
    required property string icon
    readonly property Appearance colors: App.appearance
    default property alias rows: card.data

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        spacing: 8

        AppIcon {
            name: section.icon
            size: 16
            color: section.colors.primary
        }
        Text {
            objectName: "cardSectionTitle"
            Layout.fillWidth: true
            text: section.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: section.colors.primary
            font.family: section.colors.typography.titleSmall.family
            font.pixelSize: section.colors.typography.titleSmall.pixelSize
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight
        radius: 12
        color: section.colors.surface
        border.width: 1
        border.color: section.colors.hairline

        ColumnLayout {
            id: card

            width: parent.width
            spacing: 0
        }
    }
}
