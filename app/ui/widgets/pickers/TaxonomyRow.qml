import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One entry of a course or category sheet: the emoji, the name, a badge for a custom entry and, while
// it is the chosen one, a fill and a check mark.
ItemDelegate {
    id: row

    required property var entry
    required property bool chosen

    readonly property Appearance colors: App.appearance

    objectName: "taxonomyRow_" + row.entry.id
    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16
    background: Rectangle {
        radius: 12
        color: row.chosen ? Qt.alpha(row.colors.primary, 0.14) : (row.hovered ? row.colors.hoverFill : "transparent")
    }
    contentItem: RowLayout {
        spacing: 12

        Label {
            text: row.entry.emoji
            textFormat: Text.PlainText
            font.pixelSize: 22
        }
        Label {
            Layout.fillWidth: true
            text: row.entry.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.weight: row.chosen ? Font.DemiBold : Font.Normal
            color: row.colors.text
        }
        Label {
            visible: row.entry.isCustom
            leftPadding: 6
            rightPadding: 6
            topPadding: 2
            bottomPadding: 2
            text: L10n.taxonomyCustom
            font.pixelSize: 10
            color: row.colors.secondary
            background: Rectangle {
                radius: 6
                color: Qt.alpha(row.colors.secondary, 0.15)
            }
        }
        AppIcon {
            visible: row.chosen
            name: "check"
            size: 20
            color: row.colors.primary
        }
    }
}
