import QtQuick
import QtTest
import Brindlewick

// The search, browse, uncategorised and quick access screens over the seeded library (libraryseed.cpp):
// the starter recipes in the selected cookbook "starter" and generated ones in "Weeknight Dinners",
// two of which are planned for today, at 899 (narrow), 900 (wide) and 1280 (two panes).
TestCase {
    id: testCase

    name: "LibraryScreensFinding"
    when: windowShown

    Component {
        id: searchWindow

        Window {
            id: frame

            property alias page: page
            property var routeArgs: ({})

            visible: true
            height: 800

            SearchScreen {
                id: page

                anchors.fill: parent
                routeArguments: frame.routeArgs
            }
        }
    }

    Component {
        id: browseWindow

        Window {
            id: frame

            property alias page: page
            property var routeArgs: ({})

            visible: true
            height: 800

            CategoriesBrowseScreen {
                id: page

                anchors.fill: parent
                routeArguments: frame.routeArgs
            }
        }
    }

    Component {
        id: uncategorizedWindow

        Window {
            id: frame

            property alias page: page
            property var routeArgs: ({})

            visible: true
            height: 800

            UncategorizedRecipesScreen {
                id: page

                anchors.fill: parent
                routeArguments: frame.routeArgs
            }
        }
    }

    Component {
        id: quickWindow

        Window {
            property alias page: page
            property var routeArgs: ({})

            visible: true
            height: 800

            QuickAccessScreen {
                id: page

                anchors.fill: parent
            }
        }
    }

    function cleanup() {
        L10n.setLanguage("en");
    }

    function shown(component, width, routeArgs) {
        const window = createTemporaryObject(component, testCase, { "width": width, "routeArgs": routeArgs ?? {} });
        tryVerify(() => window.page.width === width);
        return window;
    }

    function searchFor(page, text) {
        page.view.fieldText = text;
        tryVerify(() => page.view.ready);
        page.view.fieldText = text;
        tryVerify(() => page.bodyState !== "loading", 3000);
    }

    function ids(model) {
        const shown = [];
        for (let row = 0; row < model.count; ++row)
            shown.push(model.data(model.index(row, 0), RecipeCollectionModel.RecipeIdRole));
        return shown;
    }

    function test_theNarrowSearchShowsRecentRecipesThenCards() {
        const window = shown(searchWindow, 899);
        const page = window.page;
        tryVerify(() => page.view.ready);
        verify(!page.wide);
        compare(page.bodyState, "empty");
        verify(findChild(page, "recentList").visible);
        searchFor(page, "soup");
        compare(page.bodyState, "results");
        verify(findChild(page, "resultCards").visible);
        verify(page.view.count > 0);
        searchFor(page, "   ");
        compare(page.bodyState, "none");
        verify(findChild(page, "narrowNoResults").visible);
    }

    function test_theWideSearchCountsItsResults() {
        const window = shown(searchWindow, 900);
        const page = window.page;
        tryVerify(() => page.view.ready);
        verify(page.wide);
        verify(!page.twoPane);
        tryVerify(() => findChild(page, "widePrompt") !== null && findChild(page, "widePrompt").visible);
        searchFor(page, "zzzz nothing");
        compare(page.view.countText, "No recipes");
        searchFor(page, "weeknight bolognese");
        compare(page.view.count, 1);
        compare(page.view.countText, "1 recipe");
        searchFor(page, "soup");
        verify(page.view.count > 1);
        compare(page.view.countText, page.view.count + " recipes");
    }

    function test_aLanguageChangeRedoesTheOpenSearchsTextsAtOnce() {
        const window = shown(searchWindow, 900);
        const page = window.page;
        searchFor(page, "weeknight bolognese");
        compare(page.view.countText, "1 recipe");
        compare(findChild(page, "wideCount").text, "1 recipe");
        page.view.longPress(ids(page.view.results)[0]);
        compare(page.view.selectionText, "1 of 1 selected");
        L10n.setLanguage("de");
        // No wait: the catalogue's signal reaches the screen before the call returns.
        compare(page.view.countText, "1 Rezept");
        compare(findChild(page, "wideCount").text, "1 Rezept");
        compare(page.view.selectionText, "1 von 1 ausgewählt");
        page.view.exitSelection();
    }

    function test_aSearchOpenedInGermanShowsNoEnglishTextFirst() {
        L10n.setLanguage("de");
        const window = shown(searchWindow, 900, { "q": "weeknight bolognese" });
        const page = window.page;
        const seen = [page.view.countText, page.view.selectionText];
        const note = () => seen.push(page.view.countText, page.view.selectionText);
        page.view.resultsChanged.connect(note);
        page.view.selectionChanged.connect(note);
        tryCompare(page.view, "countText", "1 Rezept", 3000);
        page.view.longPress(ids(page.view.results)[0]);
        note();
        page.view.resultsChanged.disconnect(note);
        page.view.selectionChanged.disconnect(note);
        for (const text of seen)
            verify(!/recipe|selected/.test(text), "an English text was shown: " + text);
        verify(seen.indexOf("1 Rezept") >= 0);
        verify(seen.indexOf("1 von 1 ausgewählt") >= 0);
        page.view.exitSelection();
    }

    function test_atTwoPaneWidthAResultOpensBesideTheList() {
        const window = shown(searchWindow, 1280);
        const page = window.page;
        searchFor(page, "bolognese");
        verify(page.twoPane);
        const id = ids(page.view.results)[0];
        page.view.open(id);
        compare(page.view.detailRecipeId, id);
        tryVerify(() => findChild(page, "searchPanes").visible);
        page.view.closeDetail();
        compare(page.view.detailRecipeId, "");
    }

    function test_theDetailPaneShowsTheLastOpenedResult() {
        const window = shown(searchWindow, 1280);
        const page = window.page;
        searchFor(page, "soup");
        const results = ids(page.view.results);
        verify(results.length > 1, results);
        const pane = () => findChild(findChild(page, "searchPanes"), "detailPane").item;
        for (const id of [results[0], results[1], results[0]]) {
            page.view.open(id);
            // Regression: the pane kept the first result opened.
            tryVerify(() => pane() !== null && pane().view !== undefined && pane().view.recipeId === id);
        }
    }

    // The first result row shown in the list.
    function firstRowShown(list) {
        list.forceLayout();
        return list.indexAt(list.width / 2, list.contentY + 1);
    }

    // Beside the list, the keys move the result open as the library's list keys move its cursor, and
    // bring its row to the top: Page Up and Page Down from the field, Home and End once a result was
    // clicked (in the field they move the text cursor).
    function test_pageKeysMoveTheOpenResultAPageBesideTheList() {
        const window = shown(searchWindow, 1280);
        window.height = 400;
        const page = window.page;
        searchFor(page, "e");
        verify(page.twoPane);
        const results = ids(page.view.results);
        const list = findChild(page, "resultRows");
        tryVerify(() => list.visible && list.count === results.length && list.itemAtIndex(0) !== null);
        const pageSize = Math.floor(list.height / list.itemAtIndex(0).height);
        verify(pageSize >= 2 && results.length > 3 * pageSize, pageSize + " of " + results.length);
        tryVerify(() => window.activeFocusItem !== null && window.activeFocusItem.objectName === "searchField");
        const open = () => results.indexOf(page.view.detailRecipeId);

        keyClick(Qt.Key_PageDown);
        compare(open(), pageSize - 1);
        tryVerify(() => firstRowShown(list) === pageSize - 1, 3000);
        keyClick(Qt.Key_PageDown);
        compare(open(), 2 * pageSize - 1);
        tryVerify(() => firstRowShown(list) === 2 * pageSize - 1, 3000);
        keyClick(Qt.Key_PageUp);
        compare(open(), pageSize - 1);
        tryVerify(() => firstRowShown(list) === pageSize - 1, 3000);
        keyClick(Qt.Key_End);
        compare(open(), pageSize - 1, "End moves the field's text cursor");

        const row = findChild(list.itemAtIndex(pageSize), "resultRow");
        mouseClick(row);
        compare(open(), pageSize);
        keyClick(Qt.Key_End);
        compare(open(), results.length - 1);
        tryVerify(() => list.atYEnd, 3000);
        keyClick(Qt.Key_PageDown);
        compare(open(), results.length - 1);
        keyClick(Qt.Key_Home);
        compare(open(), 0);
        tryVerify(() => firstRowShown(list) === 0 && list.atYBeginning, 3000);
    }

    // Narrow, where no result is open beside the list, Page Up and Page Down typed in the field turn
    // the cards a page at a time.
    function test_pageKeysTurnTheNarrowResultsAPage() {
        const window = shown(searchWindow, 899);
        window.height = 400;
        const page = window.page;
        searchFor(page, "e");
        verify(!page.wide);
        const cards = findChild(page, "resultCards");
        tryVerify(() => cards.visible && cards.count === page.view.count && cards.itemAtIndex(0) !== null);
        verify(cards.contentHeight > 3 * cards.height, cards.contentHeight);
        tryVerify(() => window.activeFocusItem !== null && window.activeFocusItem.objectName === "searchField");
        keyClick(Qt.Key_PageDown);
        let first = 0;
        tryVerify(() => (first = firstRowShown(cards)) > 0, 3000);
        const pageSize = first;
        keyClick(Qt.Key_PageDown);
        tryVerify(() => firstRowShown(cards) === 2 * pageSize, 3000);
        keyClick(Qt.Key_PageUp);
        tryVerify(() => firstRowShown(cards) === pageSize, 3000);
        keyClick(Qt.Key_PageUp);
        tryVerify(() => cards.atYBeginning, 3000);
        compare(page.view.detailRecipeId, "");
    }

    function test_theRoutesQueryFillsTheFieldAndAnOpeningWithoutItEmptiesIt() {
        const first = shown(searchWindow, 900, { "q": "tofu" });
        compare(first.page.view.fieldText, "tofu");
        tryCompare(App.search.query, "text", "tofu");
        first.destroy();
        const second = shown(searchWindow, 900, {});
        tryVerify(() => second.page.view.ready);
        compare(second.page.view.fieldText, "");
        compare(App.search.query.text, "");
    }

    function test_anotherQueryEndsTheSelection() {
        const window = shown(searchWindow, 899);
        const page = window.page;
        searchFor(page, "soup");
        const id = ids(page.view.results)[0];
        page.view.longPress(id);
        verify(page.view.selecting);
        verify(findChild(page, "selectionStrip").visible);
        verify(findChild(page, "bulkBar").visible);
        page.view.fieldText = "soups";
        verify(!page.view.selecting);
        compare(page.view.selectedIds.length, 0);
    }

    function test_bulkFavouriteMarksAllUnlessAllAreAlreadyMarked() {
        const window = shown(searchWindow, 899);
        const page = window.page;
        searchFor(page, "bolognese");
        const id = ids(page.view.results)[0];
        const favourite = () => page.view.results.isFavorite(id);
        const before = favourite();
        for (const expected of [!before, before]) {
            page.view.longPress(id);
            page.view.runBulk("favorite");
            tryVerify(() => !page.view.selecting);
            tryVerify(() => favourite() === expected);
        }
    }

    function test_theBrowseModesPutTheirSectionFirst_data() {
        return [
            { "tag": "courses at 899", "mode": "courses", "width": 899, "first": "Courses" },
            { "tag": "categories at 900", "mode": "categories", "width": 900, "first": "Categories" }
        ];
    }

    function test_theBrowseModesPutTheirSectionFirst(data) {
        const window = shown(browseWindow, data.width, { "mode": data.mode });
        const page = window.page;
        compare(page.pageTitle, data.first);
        compare(findChild(page, "firstSection").title, data.first);
        compare(findChild(page, "allRecipesCard").visible, data.width >= 900);
        compare(findChild(page, "allRecipesGroup").visible, data.width < 900);
        tryVerify(() => page.model.total > 0);
        const entries = page.model.firstEntries;
        verify(entries.length >= (data.mode === "courses" ? 9 : 17));
        verify(entries[0].route.startsWith("/recipes?cookbook=starter&" + (data.mode === "courses" ? "course=" : "category=")));
    }

    function test_theUncategorisedScreenListsOrCongratulates_data() {
        return [{ "tag": "course", "type": "course", "title": "No Course Assigned" }, { "tag": "category", "type": "categories", "title": "Uncategorized" }];
    }

    function test_theUncategorisedScreenListsOrCongratulates(data) {
        const window = shown(uncategorizedWindow, 899, { "type": data.type });
        const page = window.page;
        tryVerify(() => !page.recipes.loading);
        compare(page.recipes.courseMode, data.type === "course");
        compare(findChild(page, "title").text, data.title);
        compare(findChild(page, "emptyState").visible, page.recipes.count === 0);
        if (page.recipes.count > 0) {
            page.recipes.longPress(ids(page.recipes)[0]);
            compare(findChild(page, "title").text, "1 selected");
            mouseClick(findChild(page, "titleSelectAll"));
            tryCompare(page.recipes, "selectedCount", page.recipes.count);
            verify(findChild(page, "bulkBar").visible);
            mouseClick(findChild(page, "exitSelectionButton"));
            verify(!page.recipes.selecting);
        }
    }

    function test_quickAccessShowsTodaysPlansFirst_data() {
        return [{ "tag": "899", "width": 899 }, { "tag": "900", "width": 900 }];
    }

    function test_quickAccessShowsTodaysPlansFirst(data) {
        const window = shown(quickWindow, data.width);
        const page = window.page;
        tryVerify(() => !page.choices.loading);
        const shownIds = ids(page.items);
        verify(shownIds.length >= 2, shownIds);
        compare(shownIds.slice(0, 2).sort(), ["weeknight-1", "weeknight-4"]);
        compare(findChild(page, "wideBody").visible, data.width >= 900);
        compare(findChild(page, "narrowBody").visible, data.width < 900);
        page.choices.filter = LibraryEnums.QuickAccessFilter.MealPlan;
        compare(page.items.count, 2);
        page.choices.filter = LibraryEnums.QuickAccessFilter.Pinned;
        compare(findChild(page, "emptyState").visible, page.items.count === 0);
    }
}
