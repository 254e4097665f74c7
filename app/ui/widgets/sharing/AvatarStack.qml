pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The overlapping avatars of a cookbook's or a list's members: the first three, later ones over
// earlier ones, and a "+N" circle for the rest.
Item {
    id: stack

    // Rows as the members model gives them: { name, displayName, initial, source }.
    required property var members
    property color ringColor: App.appearance.scheme.surface
    property color restFill: App.appearance.scheme.secondaryContainer
    property color restTextColor: App.appearance.scheme.onSecondaryContainer

    readonly property int circleCount: layout.circles.length + (layout.restText.length > 0 ? 1 : 0)

    implicitWidth: layout.stackWidth
    implicitHeight: layout.circleSize

    AvatarStackModel {
        id: layout

        members: stack.members
    }

    Repeater {
        model: layout.circles

        MemberAvatar {
            required property var modelData

            objectName: "stackAvatar"
            x: modelData.x
            size: layout.circleSize
            initial: modelData.initial
            source: modelData.source
            ringColor: stack.ringColor
        }
    }

    Rectangle {
        objectName: "stackRest"
        visible: layout.restText.length > 0
        x: layout.restX
        width: layout.circleSize
        height: layout.circleSize
        radius: width / 2
        color: stack.restFill
        border.width: 2
        border.color: stack.ringColor

        Label {
            anchors.centerIn: parent
            text: layout.restText
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Bold
            color: stack.restTextColor
        }
    }
}
