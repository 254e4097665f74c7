import QtQuick
import QtQuick.Controls
import Brindlewick

// The account row of the wide settings sidebar: the avatar, a bold name line over a smaller second
// line (signed out "Sign in" over "Sign in to sync"), highlighted while the pane shows the account.
AbstractButton {
    id: row

    required property SettingsScreenModel model
    readonly property Appearance colors: App.appearance

    objectName: "settingsSidebarAccount"
    implicitHeight: 36 + 2 * 10
    hoverEnabled: true
    padding: 10
    Accessible.role: Accessible.Button
    Accessible.name: row.model.sidebarTitle
    Accessible.selected: row.model.accountSelected

    background: Rectangle {
        radius: 10
        color: row.model.accountSelected ? row.colors.selectedFill : (row.hovered ? row.colors.hoverFill : "transparent")
    }

    contentItem: content

    Item {
        id: content

        SettingsAvatar {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            model: row.model
            size: 36
            personWhenSignedOut: true
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                objectName: "settingsSidebarAccountTitle"
                width: parent.width
                text: row.model.sidebarTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.colors.text
                font.pointSize: TextSizes.points(14 * row.colors.textScale)
                font.weight: Font.Bold
            }
            Text {
                objectName: "settingsSidebarAccountSubtitle"
                width: parent.width
                text: row.model.sidebarSubtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.colors.textMuted
                font.pointSize: TextSizes.points(12 * row.colors.textScale)
            }
        }
    }
}
