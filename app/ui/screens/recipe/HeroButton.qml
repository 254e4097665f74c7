import QtQuick
import QtQuick.Controls
import Brindlewick

// A round button of the touch header: over the photo a dark disc with a white icon, turning into the
// bare icon in the text colour as the header's chrome fades in (chromeOpacity 0 to 1). Without an
// action (hasAction false) it is only the disc, the face of the menu button.
Item {
    id: button

    required property string icon
    property string tooltip: ""
    property real chromeOpacity: 0
    property bool hasAction: true

    readonly property Appearance colors: App.appearance

    signal clicked

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: RecipeHeaderMetrics.heroButtonFill(button.colors.background, button.chromeOpacity)
    }

    AppIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 21
        color: RecipeHeaderMetrics.heroButtonIcon(button.colors.text, button.chromeOpacity)
    }

    AbstractButton {
        id: area

        objectName: "heroButtonArea"
        anchors.fill: parent
        visible: button.hasAction
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: button.tooltip
        AppToolTip {
            objectName: "toolTip"
            text: button.tooltip
            delay: 500
            visible: area.hovered && button.tooltip.length > 0
        }
        background: Rectangle {
            radius: area.width / 2
            color: Qt.rgba(button.colors.text.r, button.colors.text.g, button.colors.text.b, area.pressed ? 0.12 : 0)
        }
        onClicked: button.clicked()
    }
}
