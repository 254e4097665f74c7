import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One cookbook of the choose step: a card with a book icon, the name and the recipe count. Only a
// cookbook of 5 recipes or more is chosen by a tap; a smaller one says how many it has in the error
// colour, has no chevron and takes no tap.
Rectangle {
    id: tile

    required property cookbookTile row

    readonly property bool eligible: tile.row.eligible
    readonly property Appearance colors: App.appearance

    signal chosen

    objectName: "cookbookTile_" + tile.row.id
    implicitHeight: 68
    radius: 12
    color: tapArea.containsMouse && tile.eligible ? tile.colors.hoverFill : tile.colors.scheme.surfaceContainerLow
    border.width: 1
    border.color: tile.colors.hairline
    Accessible.role: Accessible.Button
    Accessible.name: tile.row.name + ", " + tile.row.subtitle
    Accessible.onPressAction: {
        if (tile.eligible)
            tile.chosen();
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 16

        AppIcon {
            objectName: "tileIcon"
            name: "menu_book"
            size: 24
            color: tile.eligible ? tile.colors.primary : tile.colors.scheme.outline
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: tile.row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: App.appearance.bodyPixelSize + 1
                font.weight: Font.Medium
                color: tile.colors.text
            }
            Label {
                objectName: "tileSubtitle"
                Layout.fillWidth: true
                text: tile.row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: tile.eligible ? tile.colors.textSecondary : tile.colors.error
            }
        }
        AppIcon {
            objectName: "tileChevron"
            visible: tile.eligible
            name: "chevron_right"
            size: 24
            color: tile.colors.textSecondary
        }
    }

    MouseArea {
        id: tapArea

        anchors.fill: parent
        enabled: tile.eligible
        hoverEnabled: true
        cursorShape: tile.eligible ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: tile.chosen()
    }
}
