import QtQuick
import QtTest
import Brindlewick

// The three quick access views over arrays of items: times, titles, hearts, stars and the grid's
// columns by width.
Item {
    id: root

    width: 1400
    height: 900

    readonly property var items: [
        { "recipeId": "r45", "title": "Soup", "prepTimeMinutes": 45, "cookTimeMinutes": 0, "isFavorite": true, "rating": 4, "servings": "4", "description": "Warm and thick", "source": LibraryEnums.ItemSource.MealPlan },
        { "recipeId": "r90", "title": "[Tag] Stew", "prepTimeMinutes": 60, "cookTimeMinutes": 30, "isFavorite": false, "rating": 0, "source": LibraryEnums.ItemSource.Pinned },
        { "recipeId": "r120", "title": "Bread", "prepTimeMinutes": 120, "isFavorite": false, "source": LibraryEnums.ItemSource.Recent },
        { "recipeId": "none", "title": "Salad", "isFavorite": false, "description": "", "source": LibraryEnums.ItemSource.Recent }
    ]

    Component {
        id: compactList

        QuickAccessCompactList {
            width: 500
            height: 600
            model: root.items
        }
    }

    Component {
        id: photoGrid

        QuickAccessPhotoGrid {
            width: 1000
            height: 800
            model: root.items
        }
    }

    Component {
        id: largeCards

        QuickAccessLargeCards {
            width: 700
            height: 800
            model: root.items
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "QuickAccessViews"
        when: windowShown

        function delegateOf(view, index) {
            view.forceLayout();
            tryVerify(() => view.itemAtIndex(index) !== null);
            return view.itemAtIndex(index);
        }

        function shownText(item, name) {
            const child = findChild(item, name);
            return child && child.visible ? child.text : null;
        }

        function test_timesInTheGridAndTheCards_data() {
            return [
                { "tag": "prep 45, cook 0", "index": 0, "grid": "45m", "card": "45 min" },
                { "tag": "prep 60, cook 30", "index": 1, "grid": "1h 30m", "card": "1h 30m" },
                { "tag": "prep 120", "index": 2, "grid": "2h", "card": "2h" },
                { "tag": "no times", "index": 3, "grid": null, "card": null }
            ];
        }

        function test_timesInTheGridAndTheCards(data) {
            const grid = createTemporaryObject(photoGrid, root);
            compare(shownText(delegateOf(grid, data.index), "time"), data.grid);
            const cards = createTemporaryObject(largeCards, root);
            const card = delegateOf(cards, data.index);
            compare(shownText(card, "time"), data.card);
            compare(findChild(card, "timer").visible, data.card !== null);
        }

        function test_theTitleIsCleanedWithTheStoredTitleInTheTooltip() {
            for (const component of [compactList, photoGrid, largeCards]) {
                const view = createTemporaryObject(component, root);
                const title = findChild(delegateOf(view, 1), "title");
                compare(title.text, "Stew");
                compare(title.rawTitle, "[Tag] Stew");
            }
        }

        function test_aFavouriteCarriesItsHeartInEveryView() {
            for (const component of [compactList, photoGrid, largeCards]) {
                const view = createTemporaryObject(component, root);
                verify(findChild(delegateOf(view, 0), "heart").visible);
                verify(!findChild(delegateOf(view, 1), "heart").visible);
            }
        }

        function test_onlyARatingAboveZeroShowsAStar() {
            const cards = createTemporaryObject(largeCards, root);
            verify(findChild(delegateOf(cards, 0), "rating").visible);
            verify(!findChild(delegateOf(cards, 1), "rating").visible);
            verify(!findChild(delegateOf(cards, 2), "rating").visible);
        }

        function test_theLargeCardsShowDescriptionAndServingsOnlyWhenThere() {
            const cards = createTemporaryObject(largeCards, root);
            compare(shownText(delegateOf(cards, 0), "description"), "Warm and thick");
            compare(shownText(delegateOf(cards, 0), "servings"), "4 servings");
            compare(shownText(delegateOf(cards, 3), "description"), null);
            compare(shownText(delegateOf(cards, 3), "servings"), null);
        }

        function test_theCompactListNamesEachSource() {
            const list = createTemporaryObject(compactList, root);
            compare(findChild(delegateOf(list, 0), "subtitle").text, "Scheduled for today");
            compare(findChild(delegateOf(list, 1), "subtitle").text, "Pinned");
            compare(findChild(delegateOf(list, 2), "subtitle").text, "Recently Viewed");
        }

        function test_theGridColumnsFollowTheAvailableWidth_data() {
            return [
                { "tag": "599", "width": 599, "columns": 2 },
                { "tag": "600", "width": 600, "columns": 3 },
                { "tag": "899", "width": 899, "columns": 3 },
                { "tag": "900", "width": 900, "columns": 4 },
                { "tag": "1199", "width": 1199, "columns": 4 },
                { "tag": "1200", "width": 1200, "columns": 5 }
            ];
        }

        function test_theGridColumnsFollowTheAvailableWidth(data) {
            const grid = createTemporaryObject(photoGrid, root, { "width": data.width });
            compare(grid.columns, data.columns);
            const tile = delegateOf(grid, 0);
            // Square tiles that fill the width between the 6-pixel sides.
            fuzzyCompare(grid.columns * grid.cellWidth, data.width - 12 + 4, 0.01);
            compare(tile.width, grid.cellWidth);
        }

        function test_tappingOpensTheRecipe() {
            for (const component of [compactList, photoGrid, largeCards]) {
                const view = createTemporaryObject(component, root);
                const opened = createTemporaryObject(spyComponent, root, { "target": view, "signalName": "recipeOpened" });
                const item = delegateOf(view, 2);
                mouseClick(item, 30, 30);
                compare(opened.count, 1);
                compare(opened.signalArguments[0][0], "/recipe/r120");
            }
        }

        function test_aGridOverTenThousandItemsMakesOnlyTheTilesInView() {
            const many = [];
            for (let i = 0; i < 10000; ++i)
                many.push({ "recipeId": "r" + i, "title": "Recipe " + i, "source": LibraryEnums.ItemSource.Recent });
            const grid = createTemporaryObject(photoGrid, root, { "model": many, "width": 1200, "height": 800 });
            grid.forceLayout();
            compare(grid.count, 10000);
            // 5 columns of 238-pixel tiles: four rows in view, and the cache's few beyond.
            verify(grid.contentItem.children.length < 60, grid.contentItem.children.length);
        }
    }
}
