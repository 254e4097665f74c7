pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The desktop home's shopping card: the active list's name with "Open list", and what is left to buy:
// the count and the first five open items, a tap ticking one off, or "All caught up". Nothing shows in
// the body until the list is resolved. The list and its query belong to the page (HomeShopping).
HomeGlancePanel {
    id: card

    required property HomeShopping shopping
    property AppRouter router: App.router

    objectName: "homeShoppingCard"
    title: card.shopping.title
    icon: "shopping_basket"
    actionLabel: L10n.homeOpenList
    onActionTriggered: card.router.guardedGo("/shopping")

    ColumnLayout {
        objectName: "homeShoppingCaughtUp"
        visible: card.shopping.resolved && card.shopping.allCaughtUp
        anchors.centerIn: parent
        spacing: 8

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "check_circle"
            size: 28
            color: card.colors.textMuted
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: L10n.homeAllCaughtUp
            textFormat: Text.PlainText
            color: card.colors.textSecondary
            font.pointSize: TextSizes.points(13 * card.colors.textScale)
        }
    }
    Column {
        objectName: "homeShoppingItems"
        visible: card.shopping.resolved && !card.shopping.allCaughtUp
        width: card.bodyWidth
        spacing: 0

        Text {
            objectName: "homeShoppingToBuy"
            width: parent.width
            bottomPadding: 4
            text: card.shopping.toBuyText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: card.colors.textMuted
            font.pointSize: TextSizes.points(12 * card.colors.textScale)
        }
        Repeater {
            model: card.shopping.cardItems

            HomeGlanceItem {
                id: glanceItem

                required property string itemId

                objectName: "homeGlanceItem"
                width: card.bodyWidth
                onClicked: card.shopping.check(glanceItem.itemId)
            }
        }
    }
}
