import QtQuick
import QtQuick.Controls
import Brindlewick

// A plain cookbook card of the feed: its title and recipe count.
AbstractButton {
    id: card

    required property var item

    readonly property Appearance colors: App.appearance

    signal tapped

    onClicked: card.tapped()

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
            font.weight: Font.Bold
            color: card.colors.text
        }
        Text {
            text: card.item ? L10n.countRecipes(card.item.recipeCount) : ""
            textFormat: Text.PlainText
            color: card.colors.textSecondary
        }
    }
}
