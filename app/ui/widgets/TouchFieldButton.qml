import QtQuick
import QtQuick.Controls
import Brindlewick

// A square button that stands beside a touch-style field (a filter, a sort): 46 × 46 with the icon
// centred; active, it sits on the selection fill with a primary outline and a primary icon. From a
// badge count of 1 the count shows on the icon. A tap emits clicked.
Item {
    id: button

    required property string icon
    required property string tooltip
    property bool active: false
    property int badgeCount: 0

    readonly property Appearance colors: App.appearance
    readonly property alias hovered: control.hovered
    readonly property alias pressed: control.pressed

    signal clicked

    implicitWidth: 46
    implicitHeight: 46

    AbstractButton {
        id: control

        anchors.fill: parent
        padding: 0
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: button.tooltip
        AppToolTip {
            objectName: "toolTip"
            text: button.tooltip
            delay: 500
            visible: button.hovered && button.tooltip.length > 0
        }
        onClicked: button.clicked()

        background: Rectangle {
            radius: 12
            color: button.active ? button.colors.selectedFill : "transparent"
            border.width: 1
            border.color: button.active ? Qt.rgba(button.colors.primary.r, button.colors.primary.g, button.colors.primary.b, 0.4) : button.colors.hairline

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: button.hovered || button.pressed
                color: button.pressed ? button.colors.hairline : button.colors.hoverFill
            }
        }

        contentItem: content

        Item {
            id: content

            AppIcon {
                id: glyph

                anchors.centerIn: parent
                name: button.icon
                size: 21
                color: button.active ? button.colors.primary : button.colors.textSecondary

                Rectangle {
                    id: badge

                    objectName: "fieldButtonBadge"
                    visible: button.badgeCount >= 1
                    x: parent.width - width / 2 - 2
                    y: -height / 2 + 2
                    height: 16
                    width: Math.max(16, badgeText.implicitWidth + 8)
                    radius: 8
                    color: button.colors.primary

                    Text {
                        id: badgeText

                        objectName: "fieldButtonBadgeText"
                        anchors.centerIn: parent
                        text: ControlTexts.badge(button.badgeCount)
                        textFormat: Text.PlainText
                        color: button.colors.onPrimary
                        font.pointSize: TextSizes.points(11 * button.colors.textScale)
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }
}
