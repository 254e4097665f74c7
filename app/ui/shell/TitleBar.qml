import QtQuick
import Brindlewick

// The application's own title bar: the window's title in a drag area that moves the window and
// toggles maximise on a double click, then the minimise, maximise or restore, and close buttons.
Rectangle {
    id: titleBar

    required property WindowManager windowManager
    // The chrome tone of the current theme.
    required property color chromeColor
    // The app's text colour at 55 % opacity.
    required property color titleColor
    // The app's text colour at 72 % opacity.
    required property color iconColor
    // The chrome's hover tone.
    required property color hoverColor
    // The colour scheme's error colour and the colour for content on it, for the close button.
    required property color errorColor
    required property color errorContentColor

    implicitHeight: 38
    color: titleBar.chromeColor

    WindowControls {
        id: controls

        manager: titleBar.windowManager
    }

    // A mouse area takes the system's own double-click event, so the title toggles at the same pace as
    // every other double click on the desktop.
    MouseArea {
        id: dragArea

        objectName: "dragArea"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onDoubleClicked: controls.toggleMaximize()

        Text {
            anchors.centerIn: parent
            text: L10n.appTitle
            textFormat: Text.PlainText
            color: titleBar.titleColor
            // Pixel sizes are whole numbers, so 12.5 logical pixels are given as points at the screen's
            // density (a screen not known yet counts as 96 dots per inch).
            font.pointSize: 12.5 * 72 / (Screen.logicalPixelDensity > 0 ? Screen.logicalPixelDensity * 25.4 : 96)
            font.weight: Font.DemiBold
            font.letterSpacing: 0.2
        }

        // Only a press that turns into a drag hands the pointer to the system, so clicks stay clicks.
        DragHandler {
            target: null
            onActiveChanged: {
                if (active)
                    controls.startMove();
            }
        }
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        WindowButton {
            objectName: "minimizeButton"
            glyph: WindowButton.Minimize
            toolTipText: L10n.windowMinimize
            iconColor: titleBar.iconColor
            hoverColor: titleBar.hoverColor
            hoverIconColor: titleBar.iconColor
            onClicked: controls.minimize()
        }

        WindowButton {
            objectName: "maximizeButton"
            glyph: controls.maximized ? WindowButton.Restore : WindowButton.Maximize
            toolTipText: controls.maximized ? L10n.windowRestore : L10n.windowMaximize
            iconColor: titleBar.iconColor
            hoverColor: titleBar.hoverColor
            hoverIconColor: titleBar.iconColor
            onClicked: controls.toggleMaximize()
        }

        WindowButton {
            objectName: "closeButton"
            glyph: WindowButton.Close
            toolTipText: L10n.windowClose
            iconColor: titleBar.iconColor
            hoverColor: titleBar.errorColor
            hoverIconColor: titleBar.errorContentColor
            onClicked: controls.close()
        }
    }
}
