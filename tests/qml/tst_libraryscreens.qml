import QtQuick
import QtTest
import Brindlewick

// The favourites and recently viewed screens over the seeded library: the starter recipes in the
// selected cookbook "starter" and generated ones in "Weeknight Dinners" (libraryseed.cpp), in both
// forms.
TestCase {
    id: testCase

    name: "LibraryScreens"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias favorites: favorites
            property alias recent: recent
            property bool showsRecent: false

            visible: true
            height: 800

            FavoriteRecipesScreen {
                id: favorites

                anchors.fill: parent
                visible: !window.showsRecent
            }
            RecentRecipesScreen {
                id: recent

                anchors.fill: parent
                visible: window.showsRecent
            }
        }
    }

    function shownWindow(width) {
        const window = createTemporaryObject(windowComponent, testCase, { "width": width });
        tryVerify(() => window.favorites.width === width);
        tryVerify(() => !window.favorites.recipes.loading && !window.recent.recipes.loading);
        return window;
    }

    function ids(model) {
        const shown = [];
        for (let row = 0; row < model.count; ++row)
            shown.push(model.data(model.index(row, 0), RecipeCollectionModel.RecipeIdRole));
        return shown;
    }

    function cardAt(screen, index) {
        const view = findChild(screen, "grid").view;
        view.forceLayout();
        tryVerify(() => view.itemAtIndex(index) !== null);
        return view.itemAtIndex(index);
    }

    function test_everyCookbooksFavouritesAreListed() {
        const window = shownWindow(1280);
        const shown = ids(window.favorites.recipes);
        verify(shown.indexOf("weeknight-1") >= 0, shown);
        verify(shown.some(id => !id.startsWith("weeknight")), shown);
        compare(findChild(window.favorites, "wideHeader").subtitle, L10n.countRecipes(shown.length));
    }

    function test_theGridsSettingsByForm_data() {
        const wide = { "tile": 250, "spacing": 16, "favorites": "favorites_grid", "recent": "recent_grid" };
        const rail = { "tile": 230, "spacing": 16, "favorites": "favorites_grid_touch", "recent": "recent_grid_touch" };
        const compact = { "tile": 250, "spacing": 12, "favorites": "favorites_grid_touch", "recent": "recent_grid_touch" };
        return [[599, compact], [600, rail], [899, rail], [900, wide], [1199, wide], [1200, wide]].map(([width, form]) => Object.assign({ "tag": String(width), "width": width }, form));
    }

    function test_theGridsSettingsByForm(data) {
        const window = shownWindow(data.width);
        const grid = findChild(window.favorites, "grid");
        compare(grid.maxCardWidth, data.tile);
        compare(grid.spacing, data.spacing);
        compare(grid.scrollKey, data.favorites);
        compare(findChild(window.recent, "grid").scrollKey, data.recent);
        compare(findChild(window.favorites, "wideHeader").visible, data.width >= 900);
        compare(findChild(window.favorites, "touchHeader").visible, data.width < 900);
    }

    function test_theTouchFavouritesTakeACardAwayAndUndoBringsItBackFirst() {
        const window = shownWindow(500);
        const recipes = window.favorites.recipes;
        const before = ids(recipes);
        // The second card, in view in the first row.
        const last = before[1];
        mouseClick(findChild(cardAt(window.favorites, 1), "heart"));
        // At once, before the database has answered.
        compare(recipes.count, before.length - 1);
        verify(ids(recipes).indexOf(last) < 0);
        const snackbar = findChild(window.favorites, "undoSnackbar");
        verify(snackbar.visible);
        compare(findChild(snackbar, "snackbarText").text, "Removed from favorites");
        compare(findChild(snackbar, "snackbarAction").text, "Undo");
        compare(snackbar.duration, 4000);
        mouseClick(findChild(snackbar, "snackbarAction"));
        verify(!snackbar.visible);
        // Setting the flag renews the update time.
        tryVerify(() => ids(recipes)[0] === last);
        compare(recipes.count, before.length);
    }

    function test_theWideFavouritesHeartTogglesWithoutAMessage() {
        const window = shownWindow(1280);
        const recipes = window.favorites.recipes;
        const before = recipes.count;
        const first = ids(recipes)[0];
        mouseClick(findChild(cardAt(window.favorites, 0), "heart"));
        verify(!findChild(window.favorites, "undoSnackbar").visible);
        tryCompare(recipes, "count", before - 1);
        // Back as it was, for the other tests.
        recipes.setFavorite(first, true);
        tryCompare(recipes, "count", before);
    }

    function test_theRecentlyViewedScreenShowsTheSelectedCookbooks() {
        const window = shownWindow(1280);
        window.showsRecent = true;
        const recipes = window.recent.recipes;
        verify(recipes.count > 0);
        for (let row = 0; row < recipes.count; ++row)
            compare(recipes.data(recipes.index(row, 0), RecipeCollectionModel.CookbookIdRole), "starter");
        compare(findChild(window.recent, "wideHeader").title, "Recently Viewed");
        compare(findChild(window.recent, "wideHeader").subtitle, "");
    }

    function test_theUncategorisedTileShowsTheCountOfTheRecipesWithoutACourse() {
        const tile = createTemporaryObject(tileComponent, testCase, { "count": 3 });
        verify(tile.implicitHeight > 0);
        compare(tile.countText, "3 recipes");
    }

    function test_theTouchSearchListsTheRecentlyViewedUnderTheirCaption() {
        const recent = createTemporaryObject(recentComponent, testCase);
        tryVerify(() => recent.recipes.count > 0);
        verify(!recent.showsPrompt);
        compare(findChild(recent, "recentCaption").text, "Recently viewed");
        verify(recent.recipes.count <= 10);
    }

    Component {
        id: recentComponent

        SearchRecentList {
            width: 500
            height: 700
        }
    }

    Component {
        id: tileComponent

        UncategorizedTile {
            width: 500
            cookbookId: "weeknight"
            mode: LibraryEnums.BrowseMode.Courses
            label: L10n.browseNoCourse
            count: 0
        }
    }
}
