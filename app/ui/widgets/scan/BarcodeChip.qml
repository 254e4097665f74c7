import QtQuick
import Brindlewick

// A scanned code as the camera screens' dialogs show it: a barcode icon and the code, letter-spaced and
// semi-bold, on a faint rounded chip with a hairline border.
Rectangle {
    id: chip

    property string code

    readonly property Appearance colors: App.appearance

    implicitWidth: codeText.implicitWidth + 16 + 8 + 2 * 12
    implicitHeight: Math.max(codeText.implicitHeight, 16) + 2 * 8
    radius: 8
    color: Qt.rgba(chip.colors.text.r, chip.colors.text.g, chip.colors.text.b, 0.05)
    border.width: 1
    border.color: chip.colors.hairline

    BarcodeGlyph {
        id: barcodeIcon

        x: 12
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        color: chip.colors.textSecondary
    }
    Text {
        id: codeText

        objectName: "barcodeChipCode"
        anchors.left: barcodeIcon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: chip.code
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: chip.colors.text
        // The desktop's sans draws its figures at one width already; Qt 6.4 offers no way to ask for
        // tabular figures by feature.
        font.pixelSize: chip.colors.typography.bodyMedium.pixelSize
        font.weight: Font.DemiBold
        font.letterSpacing: 1.2
    }
}
