import QtQuick
import QtQuick.Controls
import Brindlewick

// One row of the wide settings pane's section cards: the icon in a 36-pixel rounded square tinted with
// a tenth of its colour, the title (in the error colour for a destructive row), the subtitle and a
// trailing chevron. The whole row is one tap target.
AbstractButton {
    id: row

    // The row as the model lists it (SettingsRowEntry).
    required property var entry
    readonly property Appearance colors: App.appearance
    readonly property color tint: row.entry.destructive ? row.colors.error : row.colors.primary

    objectName: "settingsRow_" + row.entry.key
    implicitHeight: Math.max(60, lines.implicitHeight + 20)
    hoverEnabled: true
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: row.entry.title
    Accessible.description: row.entry.subtitle

    background: Rectangle {
        color: row.pressed ? row.colors.hairline : (row.hovered ? row.colors.hoverFill : "transparent")
    }

    contentItem: content

    Item {
        id: content

        Rectangle {
            id: iconBox

            objectName: "settingsRowIcon"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 10
            color: Qt.rgba(row.tint.r, row.tint.g, row.tint.b, 0.1)

            AppIcon {
                anchors.centerIn: parent
                name: row.entry.icon
                size: 20
                color: row.tint
            }
        }
        Column {
            id: lines

            anchors.left: iconBox.right
            anchors.leftMargin: 14
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "settingsRowTitle"
                width: parent.width
                text: row.entry.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.entry.destructive ? row.colors.error : row.colors.text
                font.pointSize: TextSizes.points(15 * row.colors.textScale)
                font.weight: Font.Medium
            }
            Text {
                objectName: "settingsRowSubtitle"
                width: parent.width
                visible: row.entry.subtitle.length > 0
                text: row.entry.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                color: row.colors.textMuted
                font.pointSize: TextSizes.points(13 * row.colors.textScale)
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 20
            color: row.colors.textMuted
        }
    }
}
