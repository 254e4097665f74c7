import QtQuick
import QtQuick.Controls
import Brindlewick

// "Put away" beside "Delete checked": the kitchen icon and the text, as a flat text button drawn like
// the button beside it.
Button {
    id: button

    readonly property Appearance colors: App.appearance
    // The colour of the icon and the text.
    property color labelColor: button.colors.primary
    // The letter case of the text: as written, or as the button beside it has it.
    property int capitalization: Font.MixedCase

    flat: true
    // Narrow beside "Delete checked", so that the section's caption keeps its room on a phone.
    leftPadding: 6
    rightPadding: 6
    text: L10n.shoppingPutAway
    Accessible.name: button.text

    contentItem: Row {
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "kitchen"
            size: 16
            color: button.labelColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            color: button.labelColor
            font.bold: true
            font.capitalization: button.capitalization
        }
    }
}
