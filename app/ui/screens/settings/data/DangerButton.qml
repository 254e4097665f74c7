import QtQuick
import QtQuick.Controls
import Brindlewick

// A filled button in the theme's error colour, faded while disabled: the step of the reset that goes on.
Button {
    id: button

    readonly property Appearance colors: App.appearance

    background: Rectangle {
        implicitHeight: 40
        implicitWidth: 96
        radius: 20
        color: button.colors.error
        opacity: button.enabled ? 1 : 0.38
    }
    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.colors.onError
        font.bold: true
        opacity: button.enabled ? 1 : 0.7
    }
}
