import QtQuick
import QtQuick.Controls
import Brindlewick

// A compact icon button of toolbars and headers: a rounded square of boxSize with the icon centred at
// iconSize (the sizes in use: 32 with 18, 28 with 17, 36 with 18, 24 with 14). Selected, it sits on the
// selection fill with the icon in the primary colour; disabled (enabled: false, as for a button that
// has nothing to do), the icon is the text colour at half opacity and taps do nothing. The tooltip
// shows the label and, three spaces after it, the shortcut, once the pointer has rested for 500 ms; a
// tap puts it away until the pointer comes back. (An item around the button, so that icon can name
// the glyph.)
Item {
    id: button

    required property string icon
    required property string tooltip
    // The shortcut's text, such as "Ctrl+B"; empty for none.
    property string shortcut: ""
    property bool selected: false
    property real boxSize: 32
    property real iconSize: 18
    // The icon's colour where the button is enabled and not selected, such as the error colour of a
    // button that takes something away; transparent for the usual secondary text colour.
    property color iconColor: "transparent"

    readonly property Appearance colors: App.appearance
    readonly property alias hovered: control.hovered
    readonly property alias pressed: control.pressed
    // The tooltip's text: the label and the shortcut.
    readonly property string tooltipText: button.shortcut.length > 0 ? button.tooltip + "   " + button.shortcut : button.tooltip

    signal clicked

    implicitWidth: button.boxSize
    implicitHeight: button.boxSize

    QtObject {
        id: _private

        property bool tooltipPutAway: false
    }

    AbstractButton {
        id: control

        anchors.fill: parent
        padding: 0
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: button.tooltip
        onClicked: button.clicked()

        AppToolTip {
            objectName: "toolTip"
            text: button.tooltipText
            delay: 500
            visible: control.hovered && !_private.tooltipPutAway && button.tooltip.length > 0
        }

        onPressedChanged: {
            if (control.pressed)
                _private.tooltipPutAway = true;
        }
        onHoveredChanged: {
            if (!control.hovered)
                _private.tooltipPutAway = false;
        }

        background: Rectangle {
            radius: 8
            color: button.selected ? button.colors.selectedFill : "transparent"

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: button.hovered
                color: button.colors.hoverFill
            }

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: button.pressed
                color: button.colors.hairline
            }
        }

        contentItem: Item {
            AppIcon {
                objectName: "toolbarIcon"
                anchors.centerIn: parent
                name: button.icon
                size: button.iconSize
                color: {
                    if (!button.enabled)
                        return Qt.rgba(button.colors.textMuted.r, button.colors.textMuted.g, button.colors.textMuted.b, 0.5);
                    if (button.selected)
                        return button.colors.primary;
                    return button.iconColor.a > 0 ? button.iconColor : button.colors.textSecondary;
                }
            }
        }
    }
}
