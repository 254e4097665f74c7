import QtQuick
import Brindlewick

// The caption over a group of rows: upper case, small, bold and spaced, in muted text, on one line,
// inside the given insets.
Item {
    id: label

    required property string text
    property real leftInset: 0
    property real topInset: 0
    property real rightInset: 0
    property real bottomInset: 0

    implicitWidth: caption.implicitWidth + label.leftInset + label.rightInset
    implicitHeight: caption.implicitHeight + label.topInset + label.bottomInset

    Text {
        id: caption

        objectName: "groupCaption"
        x: label.leftInset
        y: label.topInset
        width: Math.max(0, label.width - label.leftInset - label.rightInset)
        text: label.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: App.appearance.textMuted
        font.capitalization: Font.AllUppercase
        font.pointSize: TextSizes.points(10.5 * App.appearance.textScale)
        font.weight: Font.Bold
        font.letterSpacing: 0.7
    }
}
