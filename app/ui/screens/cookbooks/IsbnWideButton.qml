import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A full-width button with an icon before its label: filled, or outlined. While busy a small spinner
// takes the icon's place.
Button {
    id: button

    property string iconName
    property bool outlined: false
    property bool busy: false
    readonly property Appearance colors: App.appearance

    implicitHeight: 48
    highlighted: !button.outlined
    flat: button.outlined

    // A row as the content itself, centred by its stretching ends: a row centred in an item of the
    // content's size made that item's width loop through the row's place.
    contentItem: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Item {
            implicitWidth: 20
            implicitHeight: 20

            AppIcon {
                anchors.centerIn: parent
                visible: !button.busy
                name: button.iconName
                size: 20
                color: button.outlined ? button.colors.primary : button.colors.onPrimary
                opacity: button.enabled ? 1 : 0.5
            }
            BusyIndicator {
                anchors.fill: parent
                visible: button.busy
                running: visible
            }
        }
        Label {
            text: button.text
            textFormat: Text.PlainText
            font: button.colors.typography.labelLarge
            color: button.outlined ? button.colors.primary : button.colors.onPrimary
            opacity: button.enabled ? 1 : 0.5
        }
        Item {
            Layout.fillWidth: true
        }
    }
    background: Rectangle {
        radius: 24
        color: button.outlined ? "transparent" : (button.enabled ? button.colors.primary : Qt.alpha(button.colors.primary, 0.4))
        border.width: button.outlined ? 1 : 0
        border.color: button.colors.primary
    }
}
