import QtQuick
import QtQuick.Layouts
import Brindlewick

// One suggestion of the add page: the food's emoji on a tinted square, its name with the part that
// matches what was typed in the accent colour (the rest dimmed), its food category below, and a button
// that adds it. A tap anywhere else on the row does the same as the caller says.
Clickable {
    id: tile

    // { name, category, emoji, before, match, after } as ShoppingAddModel gives them.
    required property var suggestion
    readonly property Appearance colors: App.appearance
    readonly property bool matched: tile.suggestion.match.length > 0

    signal addRequested

    implicitHeight: 56
    semanticLabel: tile.suggestion.name

    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    Rectangle {
        anchors.fill: parent
        visible: tile.highlighted
        color: tile.colors.hoverFill
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 10
            color: tile.colors.dark ? Qt.rgba(tile.colors.primary.r, tile.colors.primary.g, tile.colors.primary.b, 0.22) : Qt.rgba(tile.colors.primary.r, tile.colors.primary.g, tile.colors.primary.b, 0.12)

            Text {
                anchors.centerIn: parent
                text: tile.suggestion.emoji
                textFormat: Text.PlainText
                font.pointSize: TextSizes.points(16)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Text {
                objectName: "suggestionName"
                Layout.fillWidth: true
                // The name as three parts: dimmed, bold in the accent colour, dimmed.
                text: tile.matched ? "<span style=\"color:" + tile.colors.textSecondary + "\">" + tile.escaped(tile.suggestion.before) + "</span>"
                                     + "<b><span style=\"color:" + tile.colors.primary + "\">" + tile.escaped(tile.suggestion.match) + "</span></b>"
                                     + "<span style=\"color:" + tile.colors.textSecondary + "\">" + tile.escaped(tile.suggestion.after) + "</span>"
                                   : tile.escaped(tile.suggestion.name)
                textFormat: Text.StyledText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: tile.colors.text
                font.pointSize: TextSizes.points(14 * tile.colors.textScale)
            }
            Text {
                Layout.fillWidth: true
                visible: tile.suggestion.category.length > 0
                text: tile.suggestion.category
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: tile.colors.textMuted
                font.pointSize: TextSizes.points(11 * tile.colors.textScale)
            }
        }
        ToolbarIconButton {
            objectName: "addSuggestion"
            icon: "add_circle_outline"
            tooltip: L10n.addToList
            boxSize: 36
            iconSize: 22
            onClicked: tile.addRequested()
        }
    }
}
