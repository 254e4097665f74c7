import QtQuick
import QtQuick.Layouts
import Brindlewick

// The heading of a card's ingredients or steps: an icon and a bold label.
RowLayout {
    id: title

    required property string icon
    required property string text

    Layout.fillWidth: true
    Layout.topMargin: 4
    spacing: 6

    AppIcon {
        name: title.icon
        size: 15
        color: App.appearance.primary
    }
    Text {
        Layout.fillWidth: true
        text: title.text
        textFormat: Text.PlainText
        font: App.appearance.typography.titleSmall
        color: App.appearance.text
    }
}
