import QtQuick
import QtQuick.Controls
import Brindlewick

// One member as a circle: the picture, cropped to cover it, once it has loaded; otherwise the initial
// in bold. The picture comes through the engine's guarded network access (https only).
Rectangle {
    id: avatar

    required property string initial
    // An https address, or empty for none (avatarSource decides).
    required property url source
    property real size: 26
    property color ringColor: App.appearance.scheme.surface

    readonly property bool showsPicture: picture.status === RoundedPicture.Ready

    width: avatar.size
    height: avatar.size
    radius: avatar.size / 2
    color: App.appearance.scheme.primaryContainer
    border.width: 2
    border.color: avatar.ringColor

    RoundedPicture {
        id: picture

        objectName: "avatarPicture"
        anchors.fill: parent
        anchors.margins: 2
        visible: avatar.showsPicture
        source: avatar.source
        radius: width / 2
    }

    Label {
        objectName: "avatarInitial"
        visible: !avatar.showsPicture
        anchors.centerIn: parent
        text: avatar.initial
        textFormat: Text.PlainText
        font.pixelSize: Math.round(avatar.size * 0.42)
        font.weight: Font.Bold
        color: App.appearance.scheme.onPrimaryContainer
    }
}
