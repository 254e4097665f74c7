import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The browse cards, the uncategorised rows and the bulk bar, each in both window forms where it has
// two, and the routes the cards and the tile lead to.
Item {
    id: root

    width: 800
    height: 700

    Component {
        id: card

        BrowseCard {
            width: 240
            emoji: "🍝"
            name: "Main Dish"
        }
    }

    Component {
        id: uncategorizedRow

        UncategorizedRecipeRow {
            width: 500
            recipeId: "r1"
            title: "[Tag] Stew"
        }
    }

    Component {
        id: bulkBar

        UncategorizedBulkBar {
            width: 500
        }
    }

    Component {
        id: tile

        UncategorizedTile {
            width: 500
            cookbookId: "starter"
            mode: LibraryEnums.BrowseMode.Courses
            label: L10n.browseNoCourse
            count: 0
        }
    }

    Component {
        id: sectionHeader

        BrowseSectionHeader {
            width: 400
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "BrowseViews"
        when: windowShown

        function test_theRowsTime_data() {
            return [
                { "tag": "90 minutes", "prep": 60, "cook": 30, "time": "1h 30m" },
                { "tag": "120 minutes", "prep": 120, "cook": undefined, "time": "2 hr" },
                { "tag": "30 minutes", "prep": undefined, "cook": 30, "time": "30 min" },
                { "tag": "no times", "prep": undefined, "cook": undefined, "time": null }
            ];
        }

        function test_theRowsTime(data) {
            const row = createTemporaryObject(uncategorizedRow, root, { "prepTimeMinutes": data.prep, "cookTimeMinutes": data.cook });
            const time = findChild(row, "time");
            compare(time.visible ? time.text : null, data.time);
            compare(findChild(row, "clock").visible, data.time !== null);
            // The title as stored.
            compare(findChild(row, "title").text, "[Tag] Stew");
        }

        function test_theRowsHintAndStar() {
            const row = createTemporaryObject(uncategorizedRow, root, { "rating": 0 });
            compare(findChild(row, "hint").text, "Tap to assign a course");
            verify(!findChild(row, "star").visible);
            row.mode = LibraryEnums.BrowseMode.Categories;
            row.rating = 3;
            compare(findChild(row, "hint").text, "Tap to assign a category");
            verify(findChild(row, "star").visible);
        }

        function test_selectionModeSwapsTheChevronForTheCheckbox() {
            const row = createTemporaryObject(uncategorizedRow, root);
            verify(findChild(row, "chevron").visible);
            verify(!findChild(row, "checkbox").visible);
            row.selectionMode = true;
            row.selected = true;
            verify(!findChild(row, "chevron").visible);
            const checkbox = findChild(row, "checkbox");
            verify(checkbox.visible);
            verify(checkbox.checked);
            const tapped = createTemporaryObject(spyComponent, root, { "target": row, "signalName": "tapped" });
            mouseClick(checkbox);
            compare(tapped.count, 1);
        }

        function test_aCardWithoutRecipesIsDimmedOnNarrowWindowsOnly() {
            const narrow = createTemporaryObject(card, root, { "count": 0, "wide": false });
            compare(findChild(narrow, "narrowEmoji").opacity, 0.55);
            compare(findChild(narrow, "narrowName").color, App.appearance.textSecondary);
            compare(findChild(narrow, "narrowCount").text, "No recipes");
            const wide = createTemporaryObject(card, root, { "count": 0, "wide": true });
            verify(!wide.dimmed);
            compare(findChild(wide, "wideCount").text, "0");
            const counted = createTemporaryObject(card, root, { "count": 5, "wide": false });
            compare(findChild(counted, "narrowEmoji").opacity, 1);
            compare(findChild(counted, "narrowCount").text, "5 recipes");
        }

        // Opened in German, a card counts in German from the start, and follows a change of language
        // while it is shown.
        function test_aCardCountsInTheLanguageShown() {
            L10n.setLanguage("de");
            try {
                const counted = createTemporaryObject(card, root, { "count": 5, "wide": false });
                compare(findChild(counted, "narrowCount").text, "5 Rezepte");
                L10n.setLanguage("fr");
                compare(findChild(counted, "narrowCount").text, "5 recettes");
            } finally {
                L10n.setLanguage("en");
            }
        }

        function test_theCardAndTileRoutes() {
            compare(LibraryFormat.browseEntryRoute("starter", LibraryEnums.BrowseMode.Courses, "main", "Main Dish"), "/recipes?cookbook=starter&course=main&title=Main%20Dish");
            compare(LibraryFormat.uncategorizedRoute("starter", LibraryEnums.BrowseMode.Categories), "/recipes/uncategorized?cookbook=starter&type=category");
        }

        function test_theBulkBarHoldsItsFourButtonsInOrder() {
            const bar = createTemporaryObject(bulkBar, root);
            const names = ["courseButton", "categoryButton", "favoriteButton", "deleteButton"];
            const labels = ["Course", "Category", "Favorite", "Delete"];
            const signals = ["setCourseRequested", "setCategoryRequested", "markFavoriteRequested", "deleteRequested"];
            let lastX = -1;
            for (let i = 0; i < names.length; ++i) {
                const button = findChild(bar, names[i]);
                compare(button.label, labels[i]);
                const x = button.mapToItem(bar, 0, 0).x;
                verify(x > lastX);
                lastX = x;
                const spy = createTemporaryObject(spyComponent, root, { "target": bar, "signalName": signals[i] });
                mouseClick(button);
                compare(spy.count, 1);
            }
            compare(findChild(bar, "deleteButton").shownColor, App.appearance.danger);
            compare(findChild(bar, "courseButton").shownColor, App.appearance.scheme.onSurface);
        }

        function test_aTileWithNothingUncategorisedTakesNoSpace() {
            // The test's library holds no recipe.
            const empty = createTemporaryObject(tile, root);
            TestData.settle();
            compare(empty.count, 0);
            compare(empty.implicitHeight, 0);
            verify(!empty.visible);
        }

        function test_theSectionHeaderInBothForms() {
            const header = createTemporaryObject(sectionHeader, root, { "title": "Courses", "icon": "restaurant_menu", "wide": true });
            verify(findChild(header, "wideHeader").visible);
            verify(!findChild(header, "caption").visible);
            header.wide = false;
            verify(findChild(header, "caption").visible);
        }
    }
}
