import QtQuick
import QtQuick.Controls
import Brindlewick

// One of the title bar's window buttons: a glyph drawn in the icon colour on a background that lights
// up while the pointer is over the button.
AbstractButton {
    id: button

    enum Glyph {
        Minimize,
        Maximize,
        Restore,
        Close
    }

    required property int glyph
    required property string toolTipText
    required property color iconColor
    required property color hoverColor
    required property color hoverIconColor

    readonly property color glyphColor: button.hovered ? button.hoverIconColor : button.iconColor
    readonly property real glyphSize: {
        switch (button.glyph) {
        case WindowButton.Maximize:
            return 15;
        case WindowButton.Restore:
            return 13;
        default:
            return 16;
        }
    }

    implicitWidth: 46
    implicitHeight: 38
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    AppToolTip {
        objectName: "toolTip"
        text: button.toolTipText
        delay: 700
        visible: button.hovered
    }

    background: Rectangle {
        // Fading from the hover colour's own transparent form keeps the animation free of a grey cast.
        color: button.hovered ? button.hoverColor : Qt.rgba(button.hoverColor.r, button.hoverColor.g, button.hoverColor.b, 0)

        Behavior on color {
            ColorAnimation {
                duration: 120
            }
        }
    }

    contentItem: Item {
        Item {
            anchors.centerIn: parent
            width: button.glyphSize
            height: button.glyphSize

            Rectangle {
                visible: button.glyph === WindowButton.Minimize
                anchors.centerIn: parent
                width: Math.round(button.glyphSize * 0.625)
                height: 1
                color: button.glyphColor
            }

            Rectangle {
                visible: button.glyph === WindowButton.Maximize
                anchors.centerIn: parent
                width: Math.round(button.glyphSize * 0.667)
                height: width
                color: "transparent"
                border.width: 1
                border.color: button.glyphColor
            }

            // Restore: a square in front and the top and right edges of the one behind it.
            Item {
                visible: button.glyph === WindowButton.Restore
                anchors.fill: parent

                Rectangle {
                    x: 0
                    y: 3
                    width: button.glyphSize - 3
                    height: width
                    color: "transparent"
                    border.width: 1
                    border.color: button.glyphColor
                }

                Rectangle {
                    x: 3
                    y: 0
                    width: button.glyphSize - 3
                    height: 1
                    color: button.glyphColor
                }

                Rectangle {
                    x: button.glyphSize - 1
                    y: 0
                    width: 1
                    height: button.glyphSize - 3
                    color: button.glyphColor
                }
            }

            Rectangle {
                visible: button.glyph === WindowButton.Close
                anchors.centerIn: parent
                width: button.glyphSize * 0.625 * Math.SQRT2
                height: 1
                rotation: 45
                antialiasing: true
                color: button.glyphColor
            }

            Rectangle {
                visible: button.glyph === WindowButton.Close
                anchors.centerIn: parent
                width: button.glyphSize * 0.625 * Math.SQRT2
                height: 1
                rotation: -45
                antialiasing: true
                color: button.glyphColor
            }
        }
    }
}
