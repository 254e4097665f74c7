import QtQuick
import QtQuick.Controls
import Brindlewick

// What an empty list shows: an icon, a title and a message, centred, and an action button when both
// an action label and an action (a function) are given. It scrolls when the space runs short.
Flickable {
    id: empty

    required property string icon
    required property string title
    required property string message
    property string actionLabel: ""
    // Called when the action button is pressed.
    property var action: null

    readonly property bool hasAction: empty.actionLabel.length > 0 && typeof empty.action === "function"
    readonly property Appearance colors: App.appearance

    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64
    contentWidth: empty.width
    contentHeight: Math.max(empty.height, column.implicitHeight + 64)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column

        x: 32
        y: Math.max(32, (empty.contentHeight - column.implicitHeight) / 2)
        width: Math.max(0, empty.width - 64)

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: empty.icon
            size: 56
            color: empty.colors.textMuted
        }

        Item {
            width: 1
            height: 16
        }

        Text {
            objectName: "emptyTitle"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: empty.colors.text
            font.pointSize: TextSizes.points(16 * empty.colors.textScale)
            font.weight: Font.DemiBold
            font.letterSpacing: 0.15
        }

        Item {
            width: 1
            height: 6
        }

        Text {
            objectName: "emptyMessage"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: empty.colors.textSecondary
            font.pointSize: TextSizes.points(14 * empty.colors.textScale)
            font.letterSpacing: 0.25
        }

        Item {
            visible: empty.hasAction
            width: 1
            height: 20
        }

        // A filled button in the primary colour.
        AbstractButton {
            id: actionButton

            objectName: "emptyAction"
            visible: empty.hasAction
            anchors.horizontalCenter: parent.horizontalCenter
            implicitHeight: Math.max(38, actionButton.implicitContentHeight + 20)
            implicitWidth: actionButton.implicitContentWidth + 32
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: empty.actionLabel
            onClicked: {
                // Called through a local: the property holds the caller's function, not a method of this type.
                const callback = empty.action;
                callback();
            }

            background: Rectangle {
                radius: height / 2
                color: empty.colors.primary

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    visible: actionButton.hovered || actionButton.pressed
                    color: Qt.rgba(empty.colors.onPrimary.r, empty.colors.onPrimary.g, empty.colors.onPrimary.b, actionButton.pressed ? 0.12 : 0.08)
                }
            }

            contentItem: Text {
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: empty.actionLabel
                textFormat: Text.PlainText
                color: empty.colors.onPrimary
                font.pointSize: TextSizes.points(14 * empty.colors.textScale)
                font.weight: Font.Medium
                font.letterSpacing: 0.1
            }
        }
    }
}
