import QtQuick
import QtQuick.Controls
import Brindlewick

// The account at the top of the narrow settings list: the avatar, the name or "Sign in" over the
// e-mail or the sign-in description, and a chevron; the whole card opens the account screen.
AbstractButton {
    id: card

    required property SettingsScreenModel model
    readonly property Appearance colors: App.appearance

    objectName: "settingsAccountCard"
    implicitHeight: 48 + 2 * 14
    hoverEnabled: true
    padding: 14
    Accessible.role: Accessible.Button
    Accessible.name: card.model.cardTitle
    Accessible.description: card.model.cardSubtitle
    onClicked: card.model.openAccount()

    background: Rectangle {
        radius: 12
        color: card.hovered ? Qt.tint(card.colors.chrome, card.colors.hoverFill) : card.colors.chrome
        border.width: 1
        border.color: card.colors.hairline
    }

    contentItem: content

    Item {
        id: content

        SettingsAvatar {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            model: card.model
            size: 48
        }
        Column {
            anchors.left: avatar.right
            anchors.leftMargin: 14
            anchors.right: chevron.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "settingsAccountTitle"
                width: parent.width
                text: card.model.cardTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.colors.text
                font.pointSize: TextSizes.points(16 * card.colors.textScale)
                font.weight: Font.Bold
            }
            Text {
                objectName: "settingsAccountSubtitle"
                width: parent.width
                text: card.model.cardSubtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.colors.textMuted
                font.pointSize: TextSizes.points(13 * card.colors.textScale)
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: 20
            color: card.colors.textMuted
        }
    }
}
