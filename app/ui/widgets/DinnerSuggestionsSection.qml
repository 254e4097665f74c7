pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The dinner ideas of one day: nothing at all while there are none, else the owner's header over the
// cards. Without fitWidth the cards (cardWidth wide, 12 px apart) scroll sideways; with it, as many as
// fit show side by side, 16 px apart, sized by DinnerStrip.layout. The header is given the shuffle
// action ("Show others") as its property shuffle, which marks every suggestion of the day as shown,
// also those the width leaves out. A card calls tap with its row when tap is given, else opens its recipe.
ColumnLayout {
    id: section

    // The day shown: its local calendar day counts.
    property var day
    property DinnerSuggestionSource source: App.dinner ? App.dinner.suggestions : null
    // The strip's left and right insets.
    property real sideInset: 20
    // The width the cards share; below 0 the strip scrolls.
    property real fitWidth: -1
    // A card's width while the strip scrolls.
    property real cardWidth: 148
    // Made above the cards; its property shuffle, when it has one, is set to the shuffle action.
    property Component header: null
    // A function of a card's row; null: a card opens its recipe through the router.
    property var tap: null
    property AppRouter router: App.router
    // The colour behind the cards, which rounds their pictures' corners.
    property color backdrop: App.appearance.background
    // The suggestions of the day, including those the width leaves out.
    readonly property int count: section.cards.cardCount
    readonly property var layout: DinnerStrip.layout(Math.max(0, section.fitWidth))
    readonly property bool fits: section.fitWidth >= 0

    readonly property DinnerSuggestionsModel cards: DinnerSuggestionsModel {
        source: section.source
        day: section.day
    }

    function shuffle() {
        section.cards.shuffle();
    }

    visible: section.cards.cardCount > 0
    spacing: 8

    Loader {
        Layout.fillWidth: true
        Layout.leftMargin: section.sideInset
        Layout.rightMargin: section.sideInset
        sourceComponent: section.header
        active: section.header !== null
        onLoaded: {
            if (item.hasOwnProperty("shuffle")) {
                item.shuffle = section.shuffle;
            }
        }
    }
    ListView {
        objectName: "dinnerSuggestionCards"
        visible: !section.fits
        Layout.fillWidth: true
        Layout.preferredHeight: section.fits ? 0 : DinnerStrip.cardHeight(section.cardWidth) + 4
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: section.sideInset
        rightMargin: section.sideInset
        clip: true
        model: section.fits ? null : section.cards
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            id: slot

            required property var row

            width: section.cardWidth
            height: DinnerStrip.cardHeight(section.cardWidth) + 4

            DinnerSuggestionCard {
                objectName: "dinnerSuggestion_" + slot.row.recipeId
                y: 2
                width: slot.width
                height: slot.height - 4
                row: slot.row
                tap: section.tap
                router: section.router
                backdrop: section.backdrop
            }
        }
    }
    Row {
        objectName: "dinnerSuggestionRow"
        visible: section.fits
        Layout.leftMargin: section.sideInset
        Layout.rightMargin: section.sideInset
        Layout.preferredHeight: section.fits ? section.layout.rowHeight : 0
        spacing: 16

        Repeater {
            model: section.fits ? section.cards : null

            // The card's own required row is the model's.
            delegate: DinnerSuggestionCard {
                id: fitted

                required property int index

                objectName: "dinnerSuggestion_" + fitted.row.recipeId
                visible: fitted.index < section.layout.cards
                y: 2
                width: section.layout.cardWidth
                height: section.layout.cardHeight
                tap: section.tap
                router: section.router
                backdrop: section.backdrop
            }
        }
    }
}
