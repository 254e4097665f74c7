import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The community feed over the fake backend on loopback TLS: what it asks for when it opens, its
// empty, failed and footer states with their texts, the view mode kept in the preferences, the layout
// by width, the filter sheet and the active filter chips, and ten thousand recipes with only the
// visible cards made.
TestCase {
    id: testCase

    name: "CommunityFeed"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: feedWindow

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices

            visible: true
            width: 1280
            height: 840

            CommunityScreen {
                id: screen

                anchors.fill: parent
                services: feedWindow.services
                widgetServices: feedWindow.widgetServices
                location: "/community"
            }
        }
    }

    function open(fixture, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => !window.screen.feed.loading, 10000);
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    function test_opensOnTheRecentFirstPageAsAGrid() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(45);
        const window = open(fixture);
        compare(fixture.requests("/v1/community/recipes"), ["/v1/community/recipes?sort=recent&page=1&limit=20"]);
        const grid = child(window, "recipeGrid");
        verify(grid.visible);
        compare(grid.count, 20);
        compare(window.screen.columns, 4);
        verify(child(window, "communityWideHeader").visible);
        verify(!child(window, "communityAppBar").visible);
    }

    function test_emptyViewsSayWhatIsMissing() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = open(fixture, 800, 700);
        const title = child(window, "feedStateTitle");
        const hint = child(window, "feedStateHint");
        tryCompare(title, "text", "No community recipes yet");
        compare(hint.text, "Publish a cookbook to share your recipes with everyone!");
        verify(!child(window, "feedClearSearch").visible);
        verify(child(window, "feedStates").interactive);

        window.screen.feed.chooseMode(true);
        window.screen.feed.submitSearch("x");
        tryVerify(() => !window.screen.feed.loading);
        compare(title.text, 'No results for "x"');
        compare(hint.text, "Try a different search term or clear your filters");
        const clear = child(window, "feedClearSearch");
        verify(clear.visible);
        const before = fixture.requests("/v1/community").length;
        mouseClick(clear);
        tryVerify(() => fixture.requests("/v1/community").length === before + 1);
        compare(window.screen.feed.appliedSearch, "");
        compare(child(window, "narrowSearch").text, "");
    }

    function test_aFailedFirstPageOffersRetry() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(5);
        fixture.failNext("/v1/community/recipes", 500);
        const window = open(fixture, 400, 800);
        const title = child(window, "feedStateTitle");
        tryCompare(title, "text", "Could not load this. Check your connection and try again.");
        verify(!child(window, "feedStateHint").visible);
        const retry = child(window, "feedRetry");
        verify(retry.visible);
        compare(retry.text, "Retry");
        mouseClick(retry);
        tryVerify(() => child(window, "recipeGrid").visible && child(window, "recipeGrid").count === 5, 10000);
    }

    function test_aFailedPageShowsTheFooterWithRetry() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(60);
        const window = open(fixture, 800, 700);
        const grid = child(window, "recipeGrid");
        fixture.failNext("/v1/community/recipes", 500);
        grid.positionViewAtEnd();
        tryVerify(() => window.screen.feed.loadMoreFailed, 10000);
        grid.positionViewAtEnd();
        const text = findChild(grid, "feedFooterText");
        verify(text);
        tryVerify(() => text.visible);
        compare(text.text, "Could not load more");
        const retry = findChild(grid, "feedFooterRetry");
        compare(retry.text, "Retry");
        mouseClick(retry);
        tryCompare(grid, "count", 40, 10000);
    }

    function test_theViewModeIsKeptAndTheCookbookFeedStaysAGrid() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(6);
        let window = open(fixture, 800, 700);
        mouseClick(child(window, "viewToggle"));
        compare(fixture.preference("community_view_mode"), "list");
        tryVerify(() => child(window, "recipeList").visible);
        window.screen.feed.chooseMode(true);
        tryVerify(() => child(window, "cookbookGrid").visible && child(window, "cookbookGrid").count === 6, 10000);
        window.destroy();

        window = open(fixture, 800, 700);
        verify(window.screen.feed.listView);
        fixture.setPreference("community_view_mode", "Grid");
        window.destroy();
        window = open(fixture, 800, 700);
        verify(!window.screen.feed.listView);
        verify(child(window, "recipeGrid").visible);
    }

    function test_theLayoutFollowsTheWidth_data() {
        return [
            { tag: "400", width: 400, columns: 2, fab: true, barPublish: false, wide: false },
            { tag: "599", width: 599, columns: 2, fab: true, barPublish: false, wide: false },
            { tag: "700", width: 700, columns: 3, fab: false, barPublish: true, wide: false },
            { tag: "1000", width: 1000, columns: 4, fab: false, barPublish: false, wide: true },
            { tag: "2200", width: 2200, columns: 4, fab: false, barPublish: false, wide: true }
        ];
    }

    function test_theLayoutFollowsTheWidth(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(3);
        const window = open(fixture, data.width, 800);
        compare(window.screen.columns, data.columns);
        compare(child(window, "publishFab").visible, data.fab);
        compare(child(window, "appBarPublish").visible, data.barPublish);
        compare(child(window, "communityWideHeader").visible, data.wide);
        compare(child(window, "widePublish").visible, data.wide);
        verify(child(window, "feedArea").width <= 1800);
    }

    function test_theFloatingButtonShowsOnlyOnTheFeedsOwnRoute() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = open(fixture, 400, 800);
        verify(child(window, "publishFab").visible);
        window.screen.location = "/community/my-publications";
        verify(!child(window, "publishFab").visible);
    }

    function test_theActiveChipsShowPhotosFirstAndRemoveOneEach() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(3);
        const window = open(fixture, 800, 700);
        window.screen.feed.applyFilters(["vegan", "mytag"], true);
        tryVerify(() => !window.screen.feed.loading);
        const photos = child(window, "activeFilter_photos");
        verify(photos);
        compare(findChild(photos, "activeFilterLabel").text, "Has images");
        compare(findChild(child(window, "activeFilter_vegan"), "activeFilterLabel").text, "🌱 Vegan");
        compare(findChild(child(window, "activeFilter_mytag"), "activeFilterLabel").text, "mytag");
        verify(photos.x < child(window, "activeFilter_vegan").x);
        const before = fixture.requests("/v1/community/recipes").length;
        mouseClick(findChild(child(window, "activeFilter_mytag"), "activeFilterRemove"));
        tryVerify(() => fixture.requests("/v1/community/recipes").length === before + 1);
        compare(window.screen.feed.selectedTags, ["vegan"]);
    }

    function test_theFilterSheetCountsAndApplies() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(8, 0, ["soups"]);
        const window = open(fixture, 800, 700);
        window.screen.feed.applyFilters(["vegan", "mytag"], false);
        tryVerify(() => !window.screen.feed.loading);
        verify(window.screen.openFilters());
        let sheet = null;
        tryVerify(() => (sheet = child(window, "communityFilterSheet")) !== null);
        compare(findChild(findChild(sheet, "pendingChip_vegan"), "activeFilterLabel").text, "🌱 Vegan");
        compare(findChild(findChild(sheet, "pendingChip_mytag"), "activeFilterLabel").text, "#mytag");
        const apply = findChild(sheet, "filterApply");
        compare(apply.text, "Show 0 results");
        // Trending tags come from the catalogue: "soups" with its use count.
        tryVerify(() => findChild(sheet, "tagRow_soups") !== null, 10000);
        fixture.advanceTimers(300);
        tryVerify(() => !sheet.model.counting, 10000);
        compare(apply.text, "No matches");
        verify(!apply.enabled);
        mouseClick(findChild(sheet, "filterClear"));
        fixture.advanceTimers(300);
        tryCompare(apply, "text", "Show 8 results", 10000);
        mouseClick(findChild(sheet, "tagRow_soups"));
        verify(findChild(findChild(sheet, "tagRow_soups"), "tagTick").ticked);
        fixture.failNext("/v1/community/recipes", 500);
        fixture.advanceTimers(300);
        tryCompare(apply, "text", "Show results", 10000);
        verify(apply.enabled);
        mouseClick(apply);
        tryVerify(() => child(window, "communityFilterSheet") === null);
        compare(window.screen.feed.selectedTags, ["soups"]);
        tryVerify(() => !window.screen.feed.loading);
        compare(child(window, "recipeGrid").count, 8);
    }

    function test_aSearchWithoutTagsSaysSo() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = open(fixture, 1280, 840);
        verify(window.screen.openFilters());
        let sheet = null;
        tryVerify(() => (sheet = child(window, "communityFilterSheet")) !== null);
        tryCompare(findChild(sheet, "tagList"), "count", 20, 10000);
        sheet.model.searchChanged("xyz");
        fixture.advanceTimers(350);
        const none = findChild(sheet, "noTagsFound");
        tryVerify(() => none.visible, 10000);
        compare(none.text, 'No tags found for "xyz"');
    }

    // The rows whose cells stand in the grid now.
    function rowsMade(grid) {
        const rows = [];
        const cells = grid.contentItem.children;
        for (let i = 0; i < cells.length; ++i) {
            const cell = cells[i];
            // A cell back in the reuse pool has no row.
            if (cell.item !== undefined && cell.index !== undefined && cell.index >= 0)
                rows.push(cell.index);
        }
        return rows;
    }

    // The row each photo request is the photo of; -1 for an address that is no row's.
    function photoRows(fixture) {
        return fixture.photoRequests().map(target => {
            const match = /\/book-(\d+)\/photos\/r(\d+)\.jpg$/.exec(target);
            const row = match ? Number(match[2]) : -1;
            return match && Math.floor(row / 10) === Number(match[1]) ? row : -1;
        });
    }

    function test_tenThousandRecipesMakeOnlyTheVisibleCards() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(1);
        const window = open(fixture, 1280, 840);
        fixture.fillRecipes(window.screen.feed, 10000);
        const grid = child(window, "recipeGrid");
        tryCompare(grid, "count", 10000);
        waitForItemPolished(grid);
        verify(grid.contentItem.children.length < 60);
        const made = new Set(rowsMade(grid));
        const steps = [
            () => grid.positionViewAtIndex(1000, GridView.Beginning),
            () => grid.positionViewAtIndex(4000, GridView.Beginning),
            () => grid.positionViewAtEnd()
        ];
        for (const step of steps) {
            step();
            wait(50);
            verify(grid.contentItem.children.length < 60, grid.contentItem.children.length);
            for (const row of rowsMade(grid))
                made.add(row);
        }
        verify(made.has(1000));
        verify(made.has(9999));
        // The last cards shown ask for their photos, and no row that never had a card asks for one.
        tryVerify(() => photoRows(fixture).includes(9999), 10000);
        wait(100);
        const asked = photoRows(fixture);
        verify(asked.length <= made.size, asked.length + " photo requests for " + made.size + " cards");
        for (const row of asked)
            verify(made.has(row), "photo asked for row " + row + " without a card");
    }

    function test_aModeratorsFifthTitleTapOpensModeration_data() {
        return [
            { tag: "narrow", width: 400 },
            { tag: "wide", width: 1280 }
        ];
    }

    function test_aModeratorsFifthTitleTapOpensModeration(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("mod", "admin");
        fixture.addPendingPublication("Waiting");
        const window = open(fixture, data.width, 800);
        tryCompare(window.screen.feed, "pendingReviewCount", 1, 10000);
        const pill = child(window, data.width >= 900 ? "widePendingCount" : "pendingPill");
        verify(pill.visible);
        const title = child(window, data.width >= 900 ? "wideCommunityTitle" : "communityTitle");
        verify(title.visible);
        for (let tap = 0; tap < 4; ++tap) {
            mouseClick(title);
            fixture.advanceClock(500);
        }
        compare(fixture.actions(), []);
        mouseClick(title);
        compare(fixture.actions(), ["moderation"]);
        compare(window.screen.feed.moderatorTaps, 0);
    }

    function test_anotherAccountsTapsCountNothing() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("bob", "user");
        const window = open(fixture, 400, 800);
        verify(!child(window, "pendingPill").visible);
        for (let tap = 0; tap < 5; ++tap)
            mouseClick(child(window, "communityTitle"));
        compare(fixture.actions(), []);
        compare(fixture.requests("/v1/admin/stats"), []);
    }

    function test_theSearchFieldsShareTheirTextAndSubmitTrimmed() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(3);
        const window = open(fixture, 1280, 840);
        const wide = child(window, "wideSearch");
        const before = fixture.requests("/v1/community/recipes").length;
        wide.field.forceActiveFocus();
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Return);
        tryVerify(() => fixture.requests("/v1/community/recipes").length === before + 1);
        compare(window.screen.feed.appliedSearch, "");
        compare(child(window, "narrowSearch").text, "  ");
        tryVerify(() => !window.screen.feed.loading);
        // Emptying the field with no search applied asks nothing.
        wide.field.selectAll();
        keyClick(Qt.Key_Backspace);
        wait(100);
        compare(fixture.requests("/v1/community/recipes").length, before + 1);
    }

    function test_aCreatorFollowedThroughTheClientShowsInANewScreensRail_data() {
        return [
            { tag: "publisher", id: "ana", name: "Ana", route: "/community/creator/ana" },
            { tag: "encoded id", id: "ann/1 b", name: "Ann", route: "/community/creator/ann%2F1%20b" }
        ];
    }

    function test_aCreatorFollowedThroughTheClientShowsInANewScreensRail(data) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(2);
        if (data.id !== "ana")
            fixture.addCreator(data.id, data.name);
        fixture.signInAs("ben", "user");
        let window = open(fixture, 800, 700);
        const before = child(window, "creatorsRail");
        tryVerify(() => fixture.requests("/v1/community/me/follows").length === 1, 10000);
        wait(50);
        verify(!before.visible);
        compare(before.height, 0);
        window.destroy();

        verify(fixture.followThroughClient(data.id));
        window = open(fixture, 800, 700);
        const rail = child(window, "creatorsRail");
        tryVerify(() => rail.visible, 10000);
        compare(rail.count, 1);
        const chip = findChild(rail, "railList").itemAtIndex(0);
        verify(chip);
        compare(chip.creatorId, data.id);
        compare(findChild(chip, "creatorName").text, data.name);
        // On a loaded machine the rail's row can still be unlaid when it shows: the click waits for it.
        waitForItemPolished(findChild(rail, "railList"));
        tryVerify(() => chip.width > 0 && chip.height > 0, 5000);
        mouseClick(chip);
        tryVerify(() => fixture.location() === data.route, 5000, "the creator's page to open");
    }

    function test_myPublicationsReloadsTheFeedOnReturn() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.seedCatalogue(3);
        const window = open(fixture, 800, 700);
        const before = fixture.requests("/v1/community/recipes").length;
        mouseClick(child(window, "myPublications"));
        compare(fixture.location(), "/community/my-publications");
        fixture.pop();
        tryVerify(() => fixture.requests("/v1/community/recipes").length === before + 1);
    }
}
