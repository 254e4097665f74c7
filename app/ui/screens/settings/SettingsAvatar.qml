import QtQuick
import Brindlewick

// The account's circle on the settings screen: tinted with the primary colour, the account's picture
// cut to the circle once it loads, else the letter ("?" without an account or a name).
Rectangle {
    id: avatar

    required property SettingsScreenModel model
    property real size: 48
    // Signed out, a person icon in place of the "?".
    property bool personWhenSignedOut: false
    readonly property Appearance colors: App.appearance
    readonly property bool showsPicture: String(avatar.model.avatarSource).length > 0 && picture.status === RoundedPicture.Ready

    implicitWidth: avatar.size
    implicitHeight: avatar.size
    radius: avatar.size / 2
    color: Qt.rgba(avatar.colors.primary.r, avatar.colors.primary.g, avatar.colors.primary.b, 0.15)

    RoundedPicture {
        id: picture

        objectName: "settingsAvatarPicture"
        anchors.fill: parent
        visible: avatar.showsPicture
        source: avatar.model.avatarSource
        radius: avatar.size / 2
    }
    Text {
        objectName: "settingsAvatarLetter"
        anchors.centerIn: parent
        visible: !avatar.showsPicture && !(avatar.personWhenSignedOut && !avatar.model.signedIn)
        text: avatar.model.avatarLetter
        textFormat: Text.PlainText
        color: avatar.colors.primary
        font.pointSize: TextSizes.points(avatar.size * 0.4 * avatar.colors.textScale)
        font.weight: Font.Bold
    }
    AppIcon {
        objectName: "settingsAvatarPerson"
        anchors.centerIn: parent
        visible: avatar.personWhenSignedOut && !avatar.model.signedIn
        name: "person"
        size: avatar.size * 0.55
        color: avatar.colors.primary
    }
}
