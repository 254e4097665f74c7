import QtQuick
import Brindlewick

// One key label drawn as a small key cap, such as "Esc" or "Ctrl+K".
Rectangle {
    id: root

    required property string label
    // The smaller cap of the palette's hint strip and rows.
    property bool compact: false


    implicitWidth: caption.implicitWidth + (root.compact ? 10 : 12)
    implicitHeight: caption.implicitHeight + (root.compact ? 2 : 4)
    radius: 4
    color: Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.05)
    border.width: 1
    border.color: App.appearance.hairline

    Text {
        id: caption

        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        color: App.appearance.textMuted
        font.pointSize: TextSizes.points(root.compact ? 10.5 : 11)
        font.weight: Font.Medium
        lineHeight: 1.3
    }
}
