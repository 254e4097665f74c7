pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Quick access at the small view size: one row per item, the source's mark in a tinted circle, the
// title in at most two lines over where it comes from, a heart for a favourite and a chevron. The rows
// are made as they scroll into view. The model's rows (or an array's objects) carry recipeId, title,
// isFavorite and source (LibraryEnums.ItemSource).
ListView {
    id: list

    // Opens a recipe's location; the router's push unless a test listens instead.
    signal recipeOpened(string location)

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: ItemDelegate {
        id: row

        required property var model
        required property int index

        readonly property var item: row.model.modelData !== undefined ? row.model.modelData : row.model
        readonly property QuickAccessSourceMark mark: QuickAccessSourceMark {
            source: row.item.source ?? LibraryEnums.ItemSource.Recent
        }

        width: list.width
        height: Math.max(64, texts.implicitHeight + 20)
        Accessible.name: RecipeCardFormat.displayTitle(row.item.title ?? "")
        onClicked: list.recipeOpened("/recipe/" + row.item.recipeId)

        Rectangle {
            id: leading

            objectName: "sourceMark"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 20
            color: Qt.rgba(row.mark.color.r, row.mark.color.g, row.mark.color.b, 0.1)

            AppIcon {
                anchors.centerIn: parent
                name: row.mark.icon
                size: 20
                color: row.mark.color
            }
        }

        Column {
            id: texts

            anchors.left: leading.right
            anchors.leftMargin: 16
            anchors.right: ends.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            QuickAccessTitle {
                objectName: "title"
                width: parent.width
                rawTitle: row.item.title ?? ""
                color: App.appearance.text
                font.pointSize: TextSizes.points(15 * App.appearance.textScale)
            }
            Text {
                objectName: "subtitle"
                width: parent.width
                text: row.mark.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: App.appearance.scheme.outline
                font.pointSize: TextSizes.points(13 * App.appearance.textScale)
            }
        }

        Row {
            id: ends

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            AppIcon {
                objectName: "heart"
                anchors.verticalCenter: parent.verticalCenter
                visible: row.item.isFavorite ?? false
                name: "favorite"
                size: 16
                color: App.appearance.danger
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 20
                color: App.appearance.textMuted
            }
        }
    }

    onRecipeOpened: location => App.router.push(location)
}
