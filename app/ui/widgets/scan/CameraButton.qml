import QtQuick
import QtQuick.Controls
import Brindlewick

// A round 40-pixel button over the camera picture (back, close, the torch): filled with the primary
// colour and an on-primary icon while active, else with translucent black and a white icon, and a thin
// white border either way. A tooltip shows on hover when given.
AbstractButton {
    id: button

    // The icon's glyph name (AppIcon).
    property string iconName
    property bool active: false
    // Empty for none.
    property string toolTipText

    readonly property Appearance colors: App.appearance

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: button.toolTipText
    ToolTip.visible: button.hovered && button.toolTipText.length > 0
    ToolTip.text: button.toolTipText
    ToolTip.delay: 500

    background: Rectangle {
        radius: width / 2
        color: button.active ? button.colors.primary : Qt.rgba(0, 0, 0, 0.45)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.14)
        opacity: button.enabled ? 1 : 0.5

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: button.pressed ? 0.16 : (button.hovered || button.visualFocus ? 0.08 : 0)
        }
    }

    contentItem: Item {
        AppIcon {
            objectName: "cameraButtonIcon"
            anchors.centerIn: parent
            name: button.iconName
            size: 20
            color: button.active ? button.colors.onPrimary : "white"
        }
    }
}
