import QtQuick
import QtTest
import Brindlewick

// The favourites and recently viewed screens over the test's empty library: the wide header while
// loading and once empty, and the empty states of both forms.
TestCase {
    id: testCase

    name: "CollectionScreens"
    when: windowShown

    Component {
        id: favoritesWindow

        Window {
            property alias screen: screen

            visible: true
            height: 700

            FavoriteRecipesScreen {
                id: screen

                anchors.fill: parent
            }
        }
    }

    Component {
        id: recentWindow

        Window {
            property alias screen: screen

            visible: true
            height: 700

            RecentRecipesScreen {
                id: screen

                anchors.fill: parent
            }
        }
    }

    function test_theWideFavouritesHeaderHasNoSubtitleWhileLoadingAndNoRecipesOnceEmpty() {
        const window = createTemporaryObject(favoritesWindow, testCase, { "width": 1000 });
        const header = findChild(window.screen, "wideHeader");
        // Unless another part of the program has read the favourites already.
        if (window.screen.recipes.loading)
            compare(header.subtitle, "");
        tryCompare(header, "subtitle", "No recipes");
        compare(header.title, "Favorites");
        const empty = findChild(window.screen, "emptyState");
        verify(empty.visible);
        compare(empty.title, "No favorite recipes yet");
        compare(empty.message, "Tap the star on any recipe to add it here");
        compare(empty.icon, "favorite_border");
        verify(!findChild(window.screen, "grid").visible);
    }

    function test_theRecentlyViewedScreensEmptyStateInBothForms_data() {
        return [
            { "tag": "wide", "width": 1000 },
            { "tag": "touch", "width": 599 }
        ];
    }

    function test_theRecentlyViewedScreensEmptyStateInBothForms(data) {
        const window = createTemporaryObject(recentWindow, testCase, { "width": data.width });
        tryVerify(() => !window.screen.recipes.loading);
        const empty = findChild(window.screen, "emptyState");
        verify(empty.visible);
        compare(empty.title, "No recently viewed recipes");
        compare(empty.message, "Recipes you view will appear here");
        compare(empty.icon, "history");
        compare(findChild(window.screen, "touchHeader").visible, data.width < 900);
        if (data.width < 900)
            compare(findChild(window.screen, "touchTitle").text, "Recently Viewed");
    }

    function test_theTouchSearchButtonOpensTheSearch() {
        const window = createTemporaryObject(recentWindow, testCase, { "width": 500 });
        const button = findChild(window.screen, "searchButton");
        verify(button.visible);
        compare(button.tooltip, "Search");
        mouseClick(button);
        tryCompare(App.router, "location", "/search");
    }

    function test_theRoutesOpenTheScreens_data() {
        return [
            { "tag": "favourites", "location": "/recipes/favorites", "page": "favorites/FavoriteRecipesScreen.qml" },
            { "tag": "recently viewed", "location": "/recipes/recent", "page": "favorites/RecentRecipesScreen.qml" }
        ];
    }

    function test_theRoutesOpenTheScreens(data) {
        App.router.go(data.location);
        const pages = App.router.pages;
        verify(pages[pages.length - 1].pageUrl.toString().endsWith(data.page), pages[pages.length - 1].pageUrl);
    }
}
