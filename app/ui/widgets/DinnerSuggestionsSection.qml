pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A strip of dinner suggestion cards for one day: nothing while there are none, else the header the
// owner gives over a row of cards of the given width (three quarters of it plus 80 high) that scrolls
// sideways. The header calls shuffle() for other suggestions; a tapped card emits chosen(index).
ColumnLayout {
    id: section

    // The suggestions: { index, recipeId, title, reason, imagePath, courseId, categoryId }.
    required property var suggestions
    // Made above the cards; it reads this section as `section` to shuffle.
    property Component header: null
    property real sideInset: 20
    property real cardWidth: 148

    readonly property Appearance colors: App.appearance
    readonly property real cardHeight: section.cardWidth * 0.75 + 80

    signal chosen(int index)
    signal shuffleRequested

    function shuffle() {
        section.shuffleRequested();
    }

    visible: section.suggestions.length > 0
    spacing: 8

    Loader {
        Layout.fillWidth: true
        Layout.leftMargin: section.sideInset
        Layout.rightMargin: section.sideInset
        sourceComponent: section.header
        active: section.header !== null
    }
    ListView {
        objectName: "dinnerSuggestionCards"
        Layout.fillWidth: true
        Layout.preferredHeight: section.cardHeight
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: section.sideInset
        rightMargin: section.sideInset
        clip: true
        model: section.suggestions
        boundsBehavior: Flickable.StopAtBounds

        delegate: ItemDelegate {
            id: card

            required property var modelData

            objectName: "dinnerSuggestion_" + card.modelData.recipeId
            width: section.cardWidth
            height: section.cardHeight
            padding: 0
            onClicked: section.chosen(card.modelData.index)

            background: Rectangle {
                radius: 14
                color: section.colors.scheme.surfaceContainer
                border.color: section.colors.hairline
            }
            contentItem: ColumnLayout {
                spacing: 4

                RecipeImage {
                    Layout.fillWidth: true
                    Layout.preferredHeight: card.width * 0.75
                    reference: card.modelData.imagePath
                    recipeId: card.modelData.recipeId
                    title: card.modelData.title
                    courseId: card.modelData.courseId
                    categoryId: card.modelData.categoryId
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: section.colors.text
                    font.weight: Font.Medium
                }
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.bottomMargin: 6
                    text: card.modelData.reason
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: section.colors.textSecondary
                    font.pointSize: TextSizes.points(11 * section.colors.textScale)
                }
                Item {
                    Layout.fillHeight: true
                }
            }
        }
    }
}
