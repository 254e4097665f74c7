import QtQuick
import QtQuick.Controls
import Brindlewick

// A round button over a photo: a 30 × 30 disc of the background at 88 % holding the 16 px icon in the
// given colour (the secondary text colour when none), with its tooltip.
AbstractButton {
    id: button

    required property string iconName
    required property string tooltip
    property color iconColor: App.appearance.textSecondary

    width: 30
    height: 30
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: button.tooltip
    // Made as the pointer comes: made with every card of a grid, this tooltip and the cut title's made
    // the cards take an eighth longer to make.
    Loader {
        active: button.hovered
        sourceComponent: AppToolTip {
            objectName: "toolTip"
            parent: button // qmllint disable unqualified
            text: button.tooltip // qmllint disable unqualified
            delay: 500
            visible: button.hovered // qmllint disable unqualified
        }
    }

    background: Rectangle {
        radius: 15
        color: Qt.rgba(App.appearance.background.r, App.appearance.background.g, App.appearance.background.b, button.pressed ? 1 : 0.88)
    }
    contentItem: AppIcon {
        name: button.iconName
        size: 16
        color: button.iconColor
    }
}
