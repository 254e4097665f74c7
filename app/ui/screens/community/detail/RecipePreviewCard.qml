pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One row of the publication's recipe list: indented by its depth (28 pixels a level, at most three),
// tinted when ticked; in selection mode a ticked or empty circle, a sub-recipe arrow below the top, the
// photo (56 pixels at the top, 44 deeper) or a small badge, the title with a tree mark for a recipe
// that uses others, the facts or the sub-recipe caption, the recipe's own stars, and a chevron.
Item {
    id: card

    required property string publicationId
    required property string title
    required property string caption
    required property string imagePath
    required property int depth
    required property int indent
    required property int rating
    required property bool hasChildren
    required property bool selected
    required property bool selectionMode
    property CommunityWidgetServices services: App.communityWidgets

    readonly property Appearance colors: App.appearance
    readonly property bool topLevel: card.depth === 0
    readonly property int thumbSize: card.topLevel ? 56 : 44

    readonly property bool hovered: pointer.hovered

    signal clicked

    objectName: "recipePreviewCard"
    implicitHeight: Math.max(card.thumbSize, textColumn.implicitHeight) + 24
    Accessible.role: Accessible.Button
    Accessible.name: card.title
    Accessible.onPressAction: card.clicked()

    Rectangle {
        objectName: "cardBackground"
        x: card.indent
        width: card.width - card.indent
        height: card.height
        radius: 12
        color: card.selected ? Qt.rgba(card.colors.scheme.primaryContainer.r, card.colors.scheme.primaryContainer.g, card.colors.scheme.primaryContainer.b, 0.6) : (card.hovered ? card.colors.hoverFill : card.colors.surface)
        border.width: 1
        border.color: card.colors.border
    }
    HoverHandler {
        id: pointer

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: card.clicked()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        Item {
            Layout.preferredWidth: card.indent - 10
            visible: card.indent > 0
        }
        AppIcon {
            objectName: "selectionMark"
            visible: card.selectionMode
            name: card.selected ? "check_circle" : "radio_button_unchecked"
            size: 24
            color: card.selected ? card.colors.scheme.primary : card.colors.scheme.outline
        }
        AppIcon {
            objectName: "subRecipeArrow"
            visible: !card.topLevel
            name: "subdirectory_arrow_right"
            size: 18
            color: card.colors.scheme.outline
        }
        Item {
            Layout.preferredWidth: card.imagePath !== "" ? card.thumbSize : (card.topLevel ? 40 : 32)
            Layout.preferredHeight: Layout.preferredWidth

            CommunityImage {
                objectName: "recipeThumb"
                anchors.fill: parent
                visible: card.imagePath !== ""
                publicationId: card.publicationId
                photoPath: card.imagePath
                decodeWidth: 112
                cacheHeight: 112
                services: card.services
                layer.enabled: false
            }
            Rectangle {
                objectName: "recipeBadge"
                anchors.fill: parent
                visible: card.imagePath === ""
                radius: width / 2
                color: card.topLevel ? Qt.rgba(card.colors.scheme.primaryContainer.r, card.colors.scheme.primaryContainer.g, card.colors.scheme.primaryContainer.b, 0.6) : card.colors.surfaceHigh

                AppIcon {
                    anchors.centerIn: parent
                    name: card.topLevel ? "restaurant" : "link"
                    size: card.topLevel ? 20 : 16
                    color: card.topLevel ? card.colors.scheme.primary : card.colors.scheme.outline
                }
            }
        }
        ColumnLayout {
            id: textColumn

            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                Label {
                    objectName: "recipeTitle"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: card.topLevel ? 15 : 14
                    font.weight: Font.DemiBold
                    color: card.topLevel ? card.colors.text : card.colors.textSecondary
                }
                AppIcon {
                    objectName: "treeMark"
                    visible: card.hasChildren && !card.selectionMode
                    name: "account_tree"
                    size: 16
                    color: card.colors.scheme.outline
                }
            }
            Label {
                objectName: "recipeCaption"
                Layout.fillWidth: true
                visible: card.caption !== ""
                text: card.caption
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: card.colors.scheme.outline
            }
            Row {
                objectName: "recipeStars"
                visible: card.rating > 0

                Repeater {
                    model: 5

                    AppIcon {
                        id: recipeStar

                        required property int index

                        name: card.rating >= recipeStar.index + 1 ? "star" : "star_border"
                        size: 14
                        color: card.rating >= recipeStar.index + 1 ? card.colors.scheme.primary : card.colors.scheme.outline
                    }
                }
            }
        }
        AppIcon {
            name: "chevron_right"
            size: 20
            color: card.colors.scheme.outline
        }
    }
}
