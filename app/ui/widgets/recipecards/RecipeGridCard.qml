import QtQuick
import Brindlewick

// A recipe as a photo card: the 4:3 picture with the heart at the top right and, at the top left, the
// selection dot in selection mode or else the badge; below, the title in at most two lines and the
// summary line. Hovered, the card lifts by 2 and casts a shadow; selected, it has the accent border.
// Every input is a property, so a grid may reuse the card for another recipe.
Item {
    id: card

    required property string recipeId
    required property string title
    // A text, or undefined for none.
    property var servings
    // Whole minutes, or undefined for none.
    property var prepTimeMinutes
    property var cookTimeMinutes
    property string imagePath
    property string courseId
    property string categoryId
    property bool isFavorite: false
    property bool selected: false
    property bool selectionMode: false
    // The entries of the card's context menu; without any, a secondary click opens none.
    property list<ContextMenuItem> contextEntries
    // The badge at the top left; an empty icon for none.
    property string badgeIcon
    property string badgeLabel
    property color badgeColor: App.appearance.primary
    // Whether a long press does something (longPressed).
    property bool longPressEnabled: false
    // What lies behind the card, which shows at its rounded corners.
    property color backdrop: App.appearance.background
    property ServerImageUrls urls: App.serverImageUrls

    readonly property bool hovered: hover.hovered
    readonly property string displayTitle: RecipeCardFormat.displayTitle(card.title)
    readonly property string metaLine: RecipeCardFormat.texts.metaLine(card.prepTimeMinutes, card.cookTimeMinutes, card.servings)
    readonly property bool heartShown: !card.selectionMode && (card.isFavorite || card.hovered)
    readonly property bool badgeShown: !card.selectionMode && card.badgeIcon !== ""

    signal tapped
    signal favoriteToggled
    signal longPressed

    Accessible.role: Accessible.Button
    Accessible.name: card.displayTitle
    Accessible.selectable: true
    Accessible.selected: card.selected

    BoxShadow {
        offsetY: body.y + 8
        radius: 12
        blur: 18
        // The theme's shadow colour at 10 %.
        color: Qt.rgba(App.appearance.scheme.shadow.r, App.appearance.scheme.shadow.g, App.appearance.scheme.shadow.b, 0.1)
        opacity: card.hovered ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 120
                easing.type: Easing.InOutQuad
            }
        }
    }

    Item {
        id: body

        width: card.width
        height: card.height
        y: card.hovered ? -2 : 0

        Behavior on y {
            NumberAnimation {
                duration: 120
                easing.type: Easing.InOutQuad
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: App.appearance.background
        }

        Rectangle {
            id: photo

            objectName: "photo"
            x: 1
            y: 1
            width: body.width - 2
            height: photo.width * 3 / 4
            color: App.appearance.surfaceHigh

            RecipeImage {
                anchors.fill: parent
                reference: card.imagePath
                recipeId: card.recipeId
                title: card.title
                courseId: card.courseId
                categoryId: card.categoryId
                cacheHeight: 240
                urls: card.urls
            }
            CornerMask {
                radius: card.selected ? 10 : 11
                color: card.backdrop
                roundBottom: false
            }
        }

        ImageIconButton {
            objectName: "heart"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 8
            anchors.rightMargin: 8
            visible: card.heartShown
            iconName: card.isFavorite ? "favorite_rounded" : "favorite_border_rounded"
            iconColor: card.isFavorite ? App.appearance.danger : App.appearance.textSecondary
            tooltip: L10n.bulkFavorite
            onClicked: card.favoriteToggled()
        }

        SelectionDot {
            objectName: "selectionDot"
            x: 8
            y: 8
            visible: card.selectionMode
            selected: card.selected
            diameter: 22
        }

        RecipeCardBadge {
            objectName: "badge"
            x: 8
            y: 8
            visible: card.badgeShown
            iconName: card.badgeIcon
            label: card.badgeLabel
            iconColor: card.badgeColor
        }

        Column {
            objectName: "textBlock"
            x: 12
            y: photo.y + photo.height + 10
            width: body.width - 24
            height: 82 - 10 - 8
            spacing: 4

            // The title's box is two lines high whatever the title's length.
            Item {
                width: parent.width
                height: 36

                ClampedTitle {
                    objectName: "title"
                    width: parent.width
                    text: card.displayTitle
                    color: App.appearance.text
                    font.pointSize: TextSizes.points(14)
                    font.weight: Font.DemiBold
                    lineHeight: 1.28
                }
            }
            Text {
                objectName: "metaLine"
                width: parent.width
                visible: card.metaLine !== ""
                text: card.metaLine
                textFormat: Text.PlainText
                color: App.appearance.textMuted
                font.pointSize: TextSizes.points(12)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Rectangle {
            objectName: "border"
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: card.selected ? 2 : 1
            border.color: card.selected ? App.appearance.primary : card.hovered ? Qt.rgba(App.appearance.text.r, App.appearance.text.g, App.appearance.text.b, 0.14) : App.appearance.hairline

            Behavior on border.color {
                ColorAnimation {
                    duration: 120
                }
            }
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: card.tapped()
        onLongPressed: {
            if (card.longPressEnabled)
                card.longPressed();
        }
    }
    ContextMenuRegion {
        anchors.fill: parent
        // Qt 6.4's qmllint takes one list property handed to another for a type mismatch.
        entries: card.contextEntries // qmllint disable type
    }
}
