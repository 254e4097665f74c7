pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// One sample page of the book: the picture in its gold frame, the title and blurb, the ingredients in
// two columns and the opening of the method, scrolling when the page is too short; the page number
// in Roman numerals on a small plate in the corner.
Item {
    id: page

    // One of the view model's page maps.
    required property var recipe
    required property bool compact
    required property real textScale
    readonly property real bodySize: page.compact ? 13.5 : 14.5

    Flickable {
        id: scroller

        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        contentHeight: column.implicitHeight + 30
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

            BookPreparationOpening {
                width: parent.width
                cap: page.recipe.dropCap
                text: page.recipe.preparationRest
                pixelSize: Math.round(page.bodySize * page.textScale)
            }
        }
    }

    Rectangle {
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
