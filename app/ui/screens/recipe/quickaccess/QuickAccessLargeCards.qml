pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Quick access at the large view size: one 120-high card per item, the square photo with the source
// badge on the left; on the right the title (with a heart for a favourite), the description and a meta
// line of time, servings and rating. Cards are made as they scroll into view and decode their photos
// at 320. The model's rows carry the recipe's fields and source (LibraryEnums.ItemSource).
ListView {
    id: list

    property ServerImageUrls urls: App.serverImageUrls

    signal recipeOpened(string location)

    leftMargin: 12
    rightMargin: 12
    topMargin: 12
    bottomMargin: 12
    spacing: 12
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: Rectangle {
        id: card

        required property var model
        required property int index

        readonly property var item: card.model.modelData !== undefined ? card.model.modelData : card.model
        readonly property bool timed: LibraryFormat.hasTimes(card.item.prepTimeMinutes, card.item.cookTimeMinutes)
        readonly property string servingsText: card.item.servings !== undefined && card.item.servings !== null ? LibraryFormat.texts.servingsLabel(card.item.servings) : ""
        readonly property int rating: card.item.rating ?? 0

        width: list.width - list.leftMargin - list.rightMargin
        height: 120
        radius: 12
        color: App.appearance.surface
        border.color: App.appearance.hairline
        clip: true
        Accessible.role: Accessible.Button
        Accessible.name: RecipeCardFormat.displayTitle(card.item.title ?? "")

        Rectangle {
            id: photo

            width: 120
            height: 120
            color: App.appearance.scheme.primaryContainer

            RecipeImage {
                anchors.fill: parent
                reference: card.item.imagePath ?? ""
                recipeId: card.item.recipeId ?? ""
                title: card.item.title ?? ""
                courseId: card.item.courseId ?? ""
                categoryId: card.item.categoryId ?? ""
                cacheHeight: 320
                urls: list.urls
            }
            QuickAccessSourceBadge {
                objectName: "sourceBadge"
                x: 8
                y: 8
                source: card.item.source ?? LibraryEnums.ItemSource.Recent
            }
        }
        CornerMask {
            radius: 12
            color: App.appearance.background
        }

        Item {
            anchors.left: photo.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 12

            Row {
                id: heading

                width: parent.width
                spacing: 6

                QuickAccessTitle {
                    objectName: "title"
                    width: Math.min(implicitWidth, parent.width - (heart.visible ? heart.width + 6 : 0))
                    rawTitle: card.item.title ?? ""
                    color: App.appearance.text
                    font.family: App.appearance.typography.titleMedium.family
                    font.pointSize: App.appearance.typography.titleMedium.pointSize
                    font.weight: Font.Bold
                }
                AppIcon {
                    id: heart

                    objectName: "heart"
                    visible: card.item.isFavorite ?? false
                    name: "favorite"
                    size: 18
                    color: App.appearance.danger
                }
            }
            Text {
                objectName: "description"
                anchors.top: heading.bottom
                anchors.topMargin: 2
                width: parent.width
                visible: text !== ""
                text: (card.item.description ?? "").trim()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: App.appearance.scheme.outline
                font.pointSize: TextSizes.points(12.5 * App.appearance.textScale)
            }
            Row {
                objectName: "metaLine"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                spacing: 4

                AppIcon {
                    objectName: "timer"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.timed
                    name: "timer"
                    size: 16
                    color: App.appearance.textMuted
                }
                Text {
                    objectName: "time"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.timed
                    text: LibraryFormat.cardTime(card.item.prepTimeMinutes, card.item.cookTimeMinutes, true)
                    textFormat: Text.PlainText
                    color: App.appearance.textMuted
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                    rightPadding: 8
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.item.servings !== undefined && card.item.servings !== null
                    name: "restaurant"
                    size: 16
                    color: App.appearance.textMuted
                }
                Text {
                    objectName: "servings"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.item.servings !== undefined && card.item.servings !== null
                    text: card.servingsText
                    textFormat: Text.PlainText
                    color: App.appearance.textMuted
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                }
            }
            Row {
                objectName: "rating"
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                visible: card.rating > 0
                spacing: 2

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "star"
                    size: 16
                    color: "#FFC107"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.rating
                    textFormat: Text.PlainText
                    color: App.appearance.text
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                    font.weight: Font.Bold
                }
            }
        }

        TapHandler {
            onTapped: list.recipeOpened("/recipe/" + card.item.recipeId)
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    onRecipeOpened: location => App.router.push(location)
}
