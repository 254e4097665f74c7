import QtQuick
import QtTest
import Brindlewick

// The search views: the result row's lines and selection marks, the prompt, the no-results state and
// the recently viewed list over the test's empty library.
Item {
    id: root

    width: 800
    height: 700

    readonly property var oneCookbook: ({ "starter": "My Recipes" })
    readonly property var twoCookbooks: ({ "starter": "My Recipes", "soups": "Soups" })

    Component {
        id: resultRow

        SearchResultRow {
            width: 500
            recipeId: "r1"
            title: "[Tag] Tomato Soup"
            cookbookId: "soups"
        }
    }

    Component {
        id: noResults

        SearchNoResults {
            width: 400
            height: 400
        }
    }

    Component {
        id: recentList

        SearchRecentList {
            width: 400
            height: 600
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "SearchViews"
        when: windowShown

        function shownText(item, name) {
            const child = findChild(item, name);
            return child.visible ? child.text : null;
        }

        function test_theMetaLine_data() {
            return [
                { "tag": "one cookbook, no times or servings", "names": root.oneCookbook, "prep": undefined, "servings": undefined, "meta": null },
                { "tag": "one cookbook", "names": root.oneCookbook, "prep": 30, "servings": "4", "meta": "30 min · 4 servings" },
                { "tag": "two cookbooks", "names": root.twoCookbooks, "prep": 30, "servings": "4", "meta": "Soups · 30 min · 4 servings" },
                { "tag": "two cookbooks, no times or servings", "names": root.twoCookbooks, "prep": undefined, "servings": undefined, "meta": "Soups" }
            ];
        }

        function test_theMetaLine(data) {
            const row = createTemporaryObject(resultRow, root, { "cookbookNames": data.names, "prepTimeMinutes": data.prep, "servings": data.servings });
            compare(shownText(row, "metaLine"), data.meta);
            compare(shownText(row, "title"), "Tomato Soup");
        }

        // Opened in German, a result's meta line is German from the start, and follows a change of
        // language while the row is shown.
        function test_theMetaLineIsInTheLanguageShown() {
            L10n.setLanguage("de");
            try {
                const row = createTemporaryObject(resultRow, root, { "cookbookNames": root.twoCookbooks, "prepTimeMinutes": 30, "servings": "4" });
                const german = "Soups · " + L10n.durationMinutes(30) + " · 4 " + L10n.servingsUnit;
                verify(german !== "Soups · 30 min · 4 servings", german);
                compare(shownText(row, "metaLine"), german);
                L10n.setLanguage("en");
                compare(shownText(row, "metaLine"), "Soups · 30 min · 4 servings");
            } finally {
                L10n.setLanguage("en");
            }
        }

        function test_theDescriptionLineOnlyWithADescription() {
            const row = createTemporaryObject(resultRow, root, { "description": "" });
            compare(shownText(row, "description"), null);
            row.description = "Rich and red";
            compare(shownText(row, "description"), "Rich and red");
            verify(!findChild(row, "heart").visible);
            row.isFavorite = true;
            verify(findChild(row, "heart").visible);
        }

        function test_selectionMarks_data() {
            return [
                { "tag": "out of selection", "selectionMode": false, "selected": false, "mark": null, "filled": false },
                { "tag": "not selected", "selectionMode": true, "selected": false, "mark": "radio_button_unchecked", "filled": false },
                { "tag": "selected", "selectionMode": true, "selected": true, "mark": "check_circle", "filled": true }
            ];
        }

        function test_selectionMarks(data) {
            const row = createTemporaryObject(resultRow, root, { "selectionMode": data.selectionMode, "selected": data.selected });
            const mark = findChild(row, "selectionMark");
            compare(mark.visible ? mark.name : null, data.mark);
            const panel = findChild(row, "panel");
            if (data.filled)
                compare(panel.color, App.appearance.selectedFill);
            else
                compare(panel.color.a, 0);
        }

        function test_tapAndLongPress() {
            const row = createTemporaryObject(resultRow, root);
            const tapped = createTemporaryObject(spyComponent, root, { "target": row, "signalName": "tapped" });
            const pressed = createTemporaryObject(spyComponent, root, { "target": row, "signalName": "longPressed" });
            mouseClick(row, 100, 20);
            compare(tapped.count, 1);
            mousePress(row, 100, 20);
            tryCompare(pressed, "count", 1, 2000);
            mouseRelease(row, 100, 20);
            compare(tapped.count, 1);
        }

        function test_noResultsAndThePrompt() {
            const empty = createTemporaryObject(noResults, root);
            compare(empty.title, "No recipes found");
            compare(empty.message, "Search recipes...");
        }

        function test_withNoRecentlyViewedRecipeThePromptShows() {
            const recent = createTemporaryObject(recentList, root);
            tryVerify(() => !recent.recipes.loading);
            verify(recent.showsPrompt);
            const prompt = findChild(recent, "prompt");
            verify(prompt.visible);
            compare(findChild(prompt, "promptText").text, "Search recipes...");
            verify(!findChild(recent, "recentList").visible);
        }
    }
}
