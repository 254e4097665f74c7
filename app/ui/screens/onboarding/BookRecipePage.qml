pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// One sample page of the book: the picture in its gold frame, the title and blurb, the ingredients in
// two columns and the opening of the method, scrolling when the page is too short; the page number
// in Roman numerals on a small plate in the corner, below the page's text so that none runs under it.
Item {
    id: page

    // One of the view model's page maps.
    required property var recipe
    required property bool compact
    required property real textScale
    readonly property real bodySize: page.compact ? 13.5 : 14.5
    // The room left under the method's opening.
    readonly property real endGap: 8

    Flickable {
        id: scroller

        objectName: "pageScroller"
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.bottomMargin: plate.height + 4
        contentHeight: column.implicitHeight + page.endGap
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            width: scroller.width
            topPadding: 6
            spacing: page.compact ? 6 : 9

            BookPicture {
                objectName: "picture"
                anchors.horizontalCenter: parent.horizontalCenter
                pictureHeight: page.compact ? 84 : 130
                source: page.recipe.picture
                title: page.recipe.title
                tileStart: page.recipe.tileStart
                tileEnd: page.recipe.tileEnd
                tileLetter: page.recipe.tileLetter
                tileGlyph: page.recipe.tileGlyph
            }

            Text {
                objectName: "title"
                width: parent.width
                text: page.recipe.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "#3E2723"
                font.family: "Cormorant Garamond"
                font.pixelSize: Math.round((page.compact ? 24 : 27) * page.textScale)
                font.weight: Font.Bold
            }

            Text {
                width: parent.width
                text: page.recipe.blurb
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "#5D4037"
                font.family: "Cormorant Garamond"
                font.italic: true
                font.pixelSize: Math.round(14.5 * page.textScale)
            }

            BookFlourishRule {
                anchors.horizontalCenter: parent.horizontalCenter
                textScale: page.textScale
            }

            BookSectionHeader {
                width: parent.width
                text: L10n.ingredientsTitle
                textScale: page.textScale
            }

            BookIngredientColumns {
                objectName: "ingredients"
                width: parent.width
                leftLines: page.recipe.leftIngredients
                rightLines: page.recipe.rightIngredients
                pixelSize: Math.round(page.bodySize * page.textScale)
            }

            BookFlourishRule {
                anchors.horizontalCenter: parent.horizontalCenter
                textScale: page.textScale
            }

            BookSectionHeader {
                width: parent.width
                text: L10n.preparationTitle
                textScale: page.textScale
            }

            // The opening fades out by itself: on a short page it ends, faded, where the page ends
            // rather than being cut there. Only a page without room for a few of its lines scrolls.
            BookPreparationOpening {
                id: opening

                objectName: "preparation"
                width: parent.width
                height: Math.min(opening.implicitHeight, Math.max(3 * opening.pixelSize * 1.3, scroller.height - opening.y - page.endGap))
                cap: page.recipe.dropCap
                text: page.recipe.preparationRest
                pixelSize: Math.round(page.bodySize * page.textScale)
            }
        }
    }

    // More of the page below: its last lines fade into the parchment instead of ending at a hard edge
    // over the choices.
    Rectangle {
        objectName: "moreBelow"
        anchors.left: scroller.left
        anchors.right: scroller.right
        anchors.bottom: scroller.bottom
        height: 28
        visible: scroller.contentY + scroller.height < scroller.contentHeight - 1
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "#00EEE0BD"
            }
            GradientStop {
                position: 1
                color: "#EEE0BD"
            }
        }
    }

    Rectangle {
        id: plate

        objectName: "pagePlate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 4
        anchors.bottomMargin: 2
        width: pageNumber.implicitWidth + 16
        height: pageNumber.implicitHeight + 4
        radius: 6
        color: "#EEE0BD"

        Text {
            id: pageNumber

            objectName: "pageNumber"
            anchors.centerIn: parent
            text: page.recipe.pageNumber
            textFormat: Text.PlainText
            color: "#8B6914"
            opacity: 0.6
            font.family: "Cormorant Garamond"
            font.italic: true
            font.pixelSize: Math.round(16 * page.textScale)
        }
    }
}
