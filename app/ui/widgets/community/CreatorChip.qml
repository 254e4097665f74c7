import QtQuick
import QtQuick.Controls
import Brindlewick

// One followed creator: the avatar by the avatar rule (the initial, or "?", while there is no
// picture) and the name on at most two lines; a tap is handed to the rail, whose owner opens the
// creator's profile.
Item {
    id: chip

    required property string creatorId
    required property string name
    required property string initial
    // Empty: the initial shows.
    required property url avatar

    signal tapped()

    width: 72
    implicitHeight: column.implicitHeight

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 12
        color: App.appearance.hoverFill
        visible: tapArea.containsMouse
    }

    Column {
        id: column

        width: chip.width
        spacing: 4

        MemberAvatar {
            objectName: "creatorAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            size: 56
            initial: chip.initial
            source: chip.avatar
            ringColor: "transparent"
            color: Qt.rgba(App.appearance.primary.r, App.appearance.primary.g, App.appearance.primary.b, 0.18)
        }
        Label {
            objectName: "creatorName"
            width: chip.width
            horizontalAlignment: Text.AlignHCenter
            text: chip.name
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: App.appearance.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    MouseArea {
        id: tapArea

        anchors.fill: parent
        hoverEnabled: true
        // The rail's owner opens the profile, where that page is built.
        onClicked: chip.tapped()
    }
}
