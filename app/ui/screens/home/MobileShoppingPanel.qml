pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// The shopping panel of the narrow home: the active list's name with "Open list"; an empty space while
// the list is found, then "All caught up", or how many items are left to buy with the first four and
// how many more. A tap on an item ticks it off, and it leaves the panel.
MobilePanel {
    id: panel

    required property HomeShopping shopping
    property AppRouter router: App.router

    objectName: "homeShoppingPanel"
    title: panel.shopping.title
    icon: "shopping_basket"
    actionLabel: L10n.homeOpenList
    onActionTriggered: panel.router.go("/shopping")

    Item {
        objectName: "shoppingUnresolved"
        visible: !panel.shopping.resolved
        width: panel.width
        height: visible ? 80 : 0
    }

    Item {
        objectName: "shoppingAllCaughtUp"
        visible: panel.shopping.resolved && panel.shopping.allCaughtUp
        width: panel.width
        height: visible ? 48 : 0

        AppIcon {
            id: caughtUpIcon

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "check_circle"
            size: 20
            color: panel.colors.textMuted
        }

        Text {
            x: caughtUpIcon.x + caughtUpIcon.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - x - 14)
            text: L10n.homeAllCaughtUp
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: panel.colors.textMuted
            font.pointSize: TextSizes.points(14 * panel.colors.textScale)
        }
    }

    Column {
        visible: panel.shopping.resolved && !panel.shopping.allCaughtUp
        width: panel.width

        Text {
            objectName: "shoppingToBuy"
            x: 14
            width: parent.width - 28
            bottomPadding: 2
            text: panel.shopping.toBuyText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: panel.colors.textMuted
            font.pointSize: TextSizes.points(13 * panel.colors.textScale)
        }

        Repeater {
            model: panel.shopping.panelItems

            MobileGlanceItem {
                id: item

                required property string itemId

                objectName: "glanceItem"
                width: panel.width
                onClicked: {
                    App.haptics.lightImpact();
                    panel.shopping.check(item.itemId);
                }
            }
        }

        Text {
            objectName: "shoppingMore"
            visible: panel.shopping.panelMoreText.length > 0
            x: 14
            width: parent.width - 28
            topPadding: 2
            text: panel.shopping.panelMoreText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: panel.colors.textMuted
            font.pointSize: TextSizes.points(13 * panel.colors.textScale)
        }
    }
}
