import QtQuick
import Brindlewick

// A small tinted box with an icon and a line of advice or caution, such as the tip and the disclaimer
// under a nutrition result. The caller picks the colours: the tint says what kind of note it is.
Rectangle {
    id: note

    property string icon
    property color iconColor: note.colors.textMuted
    property string text
    property color textColor: note.colors.textSecondary

    readonly property Appearance colors: App.appearance

    implicitWidth: 240
    implicitHeight: Math.max(18, noteText.implicitHeight) + 2 * 12
    radius: 12
    color: Qt.rgba(note.colors.text.r, note.colors.text.g, note.colors.text.b, 0.05)

    AppIcon {
        objectName: "noteIcon"
        x: 12
        y: 12
        name: note.icon
        size: 18
        color: note.iconColor
    }
    Text {
        id: noteText

        objectName: "noteText"
        x: 12 + 18 + 12
        y: 12
        width: Math.max(0, note.width - noteText.x - 12)
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 1.35
        font: note.colors.typography.bodySmall
        color: note.textColor
    }
}
