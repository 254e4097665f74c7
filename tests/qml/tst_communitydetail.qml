import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The publication page over the fake backend on loopback TLS: its error pages, its header buttons
// for the own and another's publication, the creator row, the counts and tags, the rating section and
// its taps, the recipe rows in their sub-recipe order with selection mode and its bar, the hint of
// narrow windows, and the report and edit sheets with what they send.
TestCase {
    id: testCase

    name: "CommunityDetail"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: detailWindow

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices
            required property string publicationId

            visible: true
            width: 1280
            height: 840

            CommunityDetailScreen {
                id: screen

                anchors.fill: parent
                services: detailWindow.services
                widgetServices: detailWindow.widgetServices
                location: "/community/" + detailWindow.publicationId
                routeArguments: ({
                        "id": detailWindow.publicationId
                    })
            }
        }
    }

    // Soup uses Stock; Stew uses Stock too; Bread stands alone.
    function seedSoups(fixture, extra) {
        const publication = Object.assign({
            "id": "p1",
            "title": "Soups",
            "description": "Warm bowls",
            "tags": "vegan,Vegan",
            "imageCount": 3,
            "totalImageBytes": 2621440,
            "recipeCount": 5,
            "createdAgoSeconds": 300,
            "recipes": [
                {
                    "id": "r1",
                    "title": "Soup",
                    "prepTimeMinutes": 10,
                    "rating": 3,
                    "ingredients": [{ "name": "stock" }],
                    "recipeLinks": [{ "ingredientIndex": 0, "linkedRecipeIndex": 1 }]
                },
                { "id": "r2", "title": "Stock", "imagePath": "photos/stock.jpg" },
                {
                    "id": "r3",
                    "title": "Stew",
                    "recipeLinks": [{ "ingredientIndex": 0, "linkedRecipeIndex": 1 }]
                },
                { "id": "r4", "title": "Bread" },
                { "id": "r5", "title": "Butter" }
            ]
        }, extra || {});
        fixture.addPhoto("p1", "photos/stock.jpg");
        return fixture.addPublication(publication);
    }

    function open(fixture, id, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "publicationId": id,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => window.screen.detail.content !== CommunityDetailState.Loading, 10000);
        // The own rating's read that follows.
        wait(50);
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    function cards(window) {
        const list = child(window, "detailRecipeList");
        const found = [];
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const row = list.contentItem.children[i];
            const card = findChild(row, "recipePreviewCard");
            if (card && row.visible)
                found.push(card);
        }
        found.sort((a, b) => a.mapToItem(list, 0, 0).y - b.mapToItem(list, 0, 0).y);
        return found;
    }

    function test_errorPagesSayWhetherThePublicationIsGone() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const gone = open(fixture, "nothing");
        compare(child(gone, "detailErrorTitle").text, "Publication not found");
        verify(!child(gone, "detailRetry").visible);

        seedSoups(fixture);
        fixture.failNext("/v1/community/p1", 500);
        const failed = open(fixture, "p1");
        compare(child(failed, "detailErrorTitle").text, "Could not load this. Check your connection and try again.");
        const retry = child(failed, "detailRetry");
        verify(retry.visible);
        mouseClick(retry);
        tryCompare(failed.screen.detail, "content", CommunityDetailState.Page, 10000);
        verify(child(failed, "detailRecipeList").visible);
    }

    function test_thePageShowsItsCountsTagsAndCreator() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addAccount("chef", "chef", "avatars/chef.png");
        seedSoups(fixture, { "publisherId": "chef" });
        const window = open(fixture, "p1");
        compare(child(window, "detailTitle").text, "Soups");
        compare(child(window, "detailDescription").text, "Warm bowls");
        // The header grew with the publication while the page stayed at its top, the cover whole.
        const list = child(window, "detailRecipeList");
        compare(list.contentY, list.originY);
        compare(child(window, "detailCoverHeader").height, 220);
        const meta = child(window, "detailMeta").pieces.map(piece => piece.bold ? "*" + piece.text + "*" : piece.text).join("");
        compare(meta, "*5* recipes  ·  3 photos  ·  2.5 MB");
        const chips = findChild(window.contentItem, "detailTagChips");
        compare(chips.labels, ["🌱 Vegan", "Vegan"]);
        compare(child(window, "creatorByline").text, "by chef");
        compare(child(window, "publishedAgo").text, "5 minutes ago");
        const avatar = child(window, "creatorAvatar").source;
        compare(avatar, fixture.widgetServices.avatarSource("avatars/chef.png"));
        verify(String(avatar).endsWith("/v1/web/avatar/avatars/chef.png"), String(avatar));

        mouseClick(child(window, "creatorRow"));
        compare(fixture.location(), "/community/creator/chef");
    }

    function test_aCreatorWithoutNameIsAnAnonymousChef() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication({
            "id": "p2",
            "title": "Nameless",
            "publisherId": "who/else",
            "recipes": []
        });
        const window = open(fixture, "p2");
        compare(child(window, "creatorByline").text, "by Anonymous Chef");
        compare(child(window, "creatorAvatar").initial, "A");
        const meta = child(window, "detailMeta").pieces;
        compare(meta.length, 1);
        compare(meta[0].text, "No recipes");
        verify(!meta[0].bold);
        mouseClick(child(window, "creatorRow"));
        compare(fixture.location(), "/community/creator/who%2Felse");
    }

    function test_anHttpsAvatarIsUsedAsItIs() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addAccount("chef", "Chef", "https://cdn.example.org/me.png");
        seedSoups(fixture, { "publisherId": "chef" });
        const window = open(fixture, "p1");
        verify(String(child(window, "creatorAvatar").source).indexOf("cdn.example.org") >= 0);
    }

    function test_onlyThePublisherCanEdit() {
        const data = [
            { "account": "", "edit": false },
            { "account": "ben", "edit": false },
            { "account": "ana", "edit": true }
        ];
        for (const each of data) {
            const fixture = createTemporaryObject(fixtureMaker, testCase);
            if (each.account !== "")
                fixture.signInAs(each.account, "user");
            seedSoups(fixture);
            const window = open(fixture, "p1");
            compare(child(window, "detailEditButton").visible, each.edit, each.account);
            verify(child(window, "detailReportButton").visible);
        }
    }

    function test_theRatingSectionForTheOwnAndAnothersPublication() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedSoups(fixture);
        const own = open(fixture, "p1");
        verify(!child(own, "ratingSection").visible);

        fixture.addRating("p1", "u1", 4);
        own.screen.detail.load();
        tryVerify(() => child(own, "ratingSection").visible);
        verify(child(own, "cannotRateOwn").visible);
        verify(!child(own, "ownRating").visible);
        compare(child(own, "averageText").text, "4.0");

        fixture.signInAs("ben", "user");
        const other = open(fixture, "p1");
        compare(child(other, "rateLabel").text, "Rate this");
        fixture.addRating("p1", "ben", 3);
        other.screen.detail.load();
        tryCompare(child(other, "rateLabel"), "text", "Your rating");
        for (let k = 1; k <= 5; ++k)
            compare(child(other, "rateStar" + k).filled, k <= 3);

        mouseClick(child(other, "rateStar4"));
        verify(child(other, "ratingSpinner").visible);
        verify(!child(other, "rateStar5").enabled);
        tryVerify(() => !other.screen.detail.ratingInProgress, 10000);
        compare(fixture.requestBodies("POST", "/v1/community/p1/rate").map(body => JSON.parse(body).rating), [4]);
        compare(child(other, "averageText").text, "4.0");
        verify(child(other, "rateStar4").filled);

        fixture.failNext("/v1/community/p1/rate", 500);
        mouseClick(child(other, "rateStar1"));
        tryVerify(() => !other.screen.detail.ratingInProgress, 10000);
        verify(child(other, "rateStar4").filled);
        verify(!child(other, "rateStar5").filled);
    }

    function test_recipesStandInTheirSubRecipeOrder() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedSoups(fixture);
        const window = open(fixture, "p1");
        const shown = cards(window);
        compare(shown.map(card => card.title), ["Soup", "Stock", "Stew", "Bread", "Butter"]);
        compare(shown[0].caption, "10m prep · 1 ingredients");
        compare(shown[0].depth, 0);
        verify(findChild(shown[0], "treeMark").visible);
        verify(findChild(shown[0], "recipeStars").visible);
        compare(shown[1].caption, "Used in 2 recipes");
        compare(shown[1].indent, 28);
        verify(findChild(shown[1], "subRecipeArrow").visible);
        verify(findChild(shown[1], "recipeThumb").visible);
        verify(!findChild(shown[3], "recipeCaption").visible);
    }

    function test_selectionModeTicksRowsAndFloatsTheDownloadBar() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedSoups(fixture);
        const window = open(fixture, "p1");
        const state = window.screen.detail;
        const bar = child(window, "selectionDownloadBar");
        verify(!bar.visible);
        state.startSelection();
        // The download section leaves the header, and the rows move up.
        waitForRendering(window.contentItem);
        verify(bar.visible);
        verify(!bar.enabled);
        compare(child(window, "recipesHeading").text, "0 of 5 selected");
        compare(child(window, "selectAllButton").text, "Select All");

        let shown = cards(window);
        mouseClick(shown[2]);
        mouseClick(shown[0]);
        compare(state.selection, [2, 0]);
        verify(bar.enabled);
        compare(bar.text, "Download 2 Recipes");
        verify(findChild(cards(window)[0], "selectionMark").visible);
        verify(!findChild(cards(window)[0], "treeMark").visible);

        child(window, "selectAllButton").clicked();
        compare(child(window, "selectAllButton").text, "Deselect All");
        compare(child(window, "recipesHeading").text, "5 of 5 selected");
        const cancel = child(window, "cancelSelectionButton");
        mouseClick(cancel);
        verify(!state.selectionMode);
        compare(state.selection, []);
        compare(child(window, "recipesHeading").text, "Recipes");
    }

    function test_theTapHintShowsBelowSixHundredPixelsOnly() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedSoups(fixture);
        const narrow = open(fixture, "p1", 400, 800);
        compare(child(narrow, "tapToPreviewHint").text, "Tap any recipe to preview");
        verify(child(narrow, "tapToPreviewHint").visible);
        const wide = open(fixture, "p1", 800, 700);
        verify(!child(wide, "tapToPreviewHint").visible);
    }

    function test_theReportSheetSendsTheReasonTapped() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ben", "user");
        seedSoups(fixture);
        const window = open(fixture, "p1");
        const reasons = [["spam", "Spam or low quality"], ["inappropriate", "Inappropriate content"], ["stolen", "Stolen / copied recipes"], ["other", "Other"]];
        for (const [reason, label] of reasons) {
            const sheet = window.screen.showReportSheet();
            verify(sheet);
            let row = null;
            tryVerify(() => (row = findChild(window.contentItem, "reportReason_" + reason)) !== null && row.visible);
            compare(findChild(window.contentItem, "reportTitle").text, "Report this cookbook");
            compare(row.text, label);
            mouseClick(row);
            tryVerify(() => fixture.requestBodies("POST", "/v1/community/p1/report").length === reasons.findIndex(each => each[0] === reason) + 1, 10000);
        }
        compare(fixture.requestBodies("POST", "/v1/community/p1/report").map(body => JSON.parse(body).reason), ["spam", "inappropriate", "stolen", "other"]);
    }

    function test_theEditSheetSendsWhatChanged() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedSoups(fixture, { "tags": "vegan" });
        const window = open(fixture, "p1");
        mouseClick(child(window, "detailEditButton"));
        let titleField = null;
        tryVerify(() => (titleField = findChild(window.contentItem, "editTitleField")) !== null && titleField.visible);
        compare(titleField.text, "Soups");
        titleField.text = "";
        findChild(window.contentItem, "editDescriptionField").text = "";
        const vegan = findChild(window.contentItem, "presetChip_vegan");
        verify(vegan);
        mouseClick(vegan);
        // The button may stand below the dialog's visible part.
        findChild(window.contentItem, "editSaveButton").clicked();
        tryVerify(() => fixture.requestBodies("PATCH", "/v1/community/p1").length === 1, 10000);
        compare(JSON.parse(fixture.requestBodies("PATCH", "/v1/community/p1")[0]), { "description": "", "tags": "" });
        tryCompare(window.screen.detail, "description", "", 10000);
        compare(window.screen.detail.title, "Soups");
    }

    function test_theDownloadSectionStandsOutsideSelectionMode() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ben", "user");
        seedSoups(fixture);
        const window = open(fixture, "p1");
        const section = findChild(window.contentItem, "downloadSection");
        verify(section.visible);
        compare(findChild(section, "downloadAllLabel").text, "Download all 5 recipes");
        mouseClick(findChild(section, "selectIndividualButton"));
        verify(window.screen.detail.selectionMode);
        verify(!section.visible);
        waitForRendering(window.contentItem);

        mouseClick(cards(window)[3]);
        mouseClick(cards(window)[1]);
        // The bar hands over the positions in the order they were ticked.
        const bar = child(window, "selectionDownloadBar");
        mouseClick(bar);
        let destination = null;
        tryVerify(() => (destination = findChild(window.contentItem, "downloadDestinationSheet")) !== null && destination.visible, 10000);
        // A download that starts ends selection mode; its choice was copied.
        window.screen.detail.downloading = true;
        verify(!window.screen.detail.selectionMode);
        compare(window.screen.detail.selection, []);
    }

    function test_aRecipesTapPreviewsItAndOpensItsFullPage() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        seedSoups(fixture);
        const window = open(fixture, "p1");
        mouseClick(cards(window)[1]);
        tryVerify(() => window.screen.openPreview !== null && window.screen.openPreview.opened, 10000);
        const dialog = window.screen.openPreview;
        compare(dialog.publicationId, "p1");
        compare(dialog.position, 1);
        dialog.openFull();
        tryVerify(() => fixture.location() === "/community/p1/recipe/r2", 10000);
        compare(fixture.currentScreen(), "CommunityRecipeFullScreen");
    }

    function test_aSingleRecipeReplacesThePage() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication({
            "id": "s1",
            "title": "Pie",
            "kind": "recipe",
            "recipes": [{ "id": "pie", "title": "Pie" }]
        });
        const before = fixture.pageLocations().length;
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "publicationId": "s1"
        });
        tryVerify(() => fixture.location() === "/community/s1/recipe/pie", 10000);
        compare(fixture.pageLocations().length, before);
    }
}
