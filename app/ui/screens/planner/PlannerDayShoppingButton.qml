import QtQuick
import Brindlewick

// The timeline's "Add day to shopping list": a full-width outlined button with a cart.
Rectangle {
    id: button

    readonly property Appearance colors: App.appearance

    signal clicked

    objectName: "addDayToShoppingList"
    implicitHeight: 40
    radius: 10
    color: "transparent"
    border.color: button.colors.border
    Accessible.role: Accessible.Button
    Accessible.name: L10n.addDayToShoppingList

    Row {
        anchors.centerIn: parent
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "shopping_cart"
            size: 18
            color: button.colors.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.addDayToShoppingList
            textFormat: Text.PlainText
            color: button.colors.primary
            font.bold: true
        }
    }
    TapHandler {
        onTapped: button.clicked()
    }
}
