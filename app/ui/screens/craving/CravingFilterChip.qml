import QtQuick
import Brindlewick

// A read-only chip of the craving results' header: small semi-bold primary text on a primary tint.
Rectangle {
    id: chip

    required property string label

    readonly property Appearance colors: App.appearance

    implicitWidth: text.implicitWidth + 20
    implicitHeight: text.implicitHeight + 10
    radius: 12
    color: Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, 0.12)

    Text {
        id: text

        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        font.pixelSize: Math.round(12 * chip.colors.textScale)
        font.weight: Font.DemiBold
        color: chip.colors.primary
    }
}
