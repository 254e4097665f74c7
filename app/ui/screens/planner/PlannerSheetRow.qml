import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One row of the edit-meal sheet: an icon, a title and an optional trailing text; a destructive row
// draws its icon and title in the error colour.
ItemDelegate {
    id: row

    required property string iconName
    required property string title
    property string trailing: ""
    property bool destructive: false

    readonly property Appearance colors: App.appearance

    leftPadding: 20
    rightPadding: 20
    topPadding: 12
    bottomPadding: 12
    Accessible.name: row.title

    contentItem: RowLayout {
        spacing: 16

        AppIcon {
            name: row.iconName
            size: 22
            color: row.destructive ? row.colors.error : row.colors.textSecondary
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.destructive ? row.colors.error : row.colors.text
            font.pointSize: TextSizes.points(15 * row.colors.textScale)
        }
        Text {
            objectName: "trailing"
            visible: text.length > 0
            text: row.trailing
            textFormat: Text.PlainText
            color: row.colors.textSecondary
            font.pointSize: TextSizes.points(14 * row.colors.textScale)
        }
    }
}
