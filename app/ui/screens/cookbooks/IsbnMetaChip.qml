import QtQuick
import QtQuick.Controls
import Brindlewick

// One fact of the book as a small label: the icon in the muted colour and the text on one line, cut
// with an ellipsis when the chip may not grow as wide as it wants (its maximum width).
Rectangle {
    id: chip

    required property string icon
    required property string text
    // The widest the chip may be; no limit when not set.
    property real maximumWidth: Infinity
    readonly property Appearance colors: App.appearance

    implicitWidth: Math.min(chip.maximumWidth, 8 + 14 + 5 + label.implicitWidth + 8)
    implicitHeight: Math.max(14, label.implicitHeight) + 8
    radius: 6
    color: Qt.alpha(chip.colors.text, 0.05)

    AppIcon {
        id: glyph

        objectName: "chipIcon"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        name: chip.icon
        size: 14
        color: chip.colors.textMuted
    }
    Label {
        id: label

        objectName: "chipText"
        x: glyph.x + glyph.width + 5
        anchors.verticalCenter: parent.verticalCenter
        width: chip.width - x - 8
        text: chip.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: chip.colors.typography.labelMedium.family
        font.pointSize: chip.colors.typography.labelMedium.pointSize
        font.weight: Font.Medium
        color: chip.colors.textSecondary
    }
}
