import QtQuick
import QtQuick.Controls
import Brindlewick

// "Put away" beside "Delete checked": the kitchen icon and the text, as a flat text button.
Button {
    id: button

    readonly property Appearance colors: App.appearance

    flat: true
    text: L10n.shoppingPutAway
    Accessible.name: button.text

    contentItem: Row {
        spacing: 6

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "kitchen"
            size: 18
            color: button.colors.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.colors.primary
            font.bold: true
        }
    }
}
