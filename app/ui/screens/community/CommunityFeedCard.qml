import QtQuick
import QtQuick.Controls
import Brindlewick

// A plain recipe card of the feed: its title, publisher and save mark.
AbstractButton {
    id: card

    required property var item
    required property bool saved

    readonly property Appearance colors: App.appearance

    signal saveTapped
    signal bylineTapped

    onClicked: card.tapped()
    signal tapped

    background: Rectangle {
        radius: 12
        color: card.colors.surface
        border.width: 1
        border.color: card.colors.hairline
    }
    contentItem: Column {
        padding: 12
        spacing: 6

        Text {
            objectName: "cardTitle"
            width: card.width - 24
            text: card.item ? card.item.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
            font.weight: Font.Bold
            color: card.colors.text
        }
        Text {
            width: card.width - 24
            text: card.item ? card.item.cookbook.publisherName : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: card.colors.textSecondary
        }
        Button {
            objectName: "cardSave"
            flat: true
            icon.name: card.saved ? "bookmark" : "bookmark_border"
            onClicked: card.saveTapped()
        }
    }
}
