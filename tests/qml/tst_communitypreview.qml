import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The community recipe's previews over the fake backend on loopback TLS: the publication page's
// dialog (its excerpt, facts, height and the way to the full recipe), and the feed's preview sheet with
// its save, the cookbook chooser and the library read back after each save.
TestCase {
    id: testCase

    name: "CommunityPreview"
    when: windowShown

    // A soup cookbook: "Soup" has a photo, a heading, three ingredients, a heading and four more, and
    // two steps under a heading; "Bread" has neither photo nor ingredients that are not headings.
    readonly property string soups: JSON.stringify([{
                "id": "r1",
                "title": "Soup",
                "description": "A warm bowl.",
                "servings": "4-6",
                "rating": 3,
                "imagePath": "covers/soup.jpg",
                "ingredients": [
                    { "name": "Base", "notes": "__header__" },
                    { "name": "onion", "amount": "1" },
                    { "name": "carrot", "amount": "2" },
                    { "name": "flour", "amount": "2", "unit": "cups", "notes": "sifted" },
                    { "name": "Broth", "notes": "__header__" },
                    { "name": "water" },
                    { "name": "salt", "unit": "g" },
                    { "name": "pepper" },
                    { "name": "bay leaf" }
                ],
                "steps": [
                    { "sortOrder": 0, "instruction": "Cook", "notes": "__header__" },
                    { "sortOrder": 1, "instruction": "Chop" },
                    { "sortOrder": 2, "instruction": "Simmer", "imagePath": "steps/lost.jpg" }
                ]
            }, {
                "id": "r2",
                "title": "Bread",
                "ingredients": [{ "name": "Dough", "notes": "__header__" }]
            }])

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: dialogWindow

        Window {
            id: window

            property alias dialog: dialog
            required property var recipe
            required property CommunityWidgetServices widgetServices

            visible: true
            width: 800
            height: 600

            CommunityRecipePreviewDialog {
                id: dialog

                recipe: window.recipe
                publicationId: "p1"
                position: 0
                services: window.widgetServices
            }
        }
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

    Component {
        id: spyMaker

        SignalSpy {}
    }

    function child(item, name) {
        return findChild(item, name);
    }

    // The recipes of the publication as the catalogue's client reads them (CommunityRecipe values).
    function recipesOf(fixture) {
        return fixture.publicationRecipes("p1");
    }

    function openDialog(fixture, recipe, height) {
        const window = createTemporaryObject(dialogWindow, testCase, {
            "recipe": recipe,
            "widgetServices": fixture.widgetServices,
            "height": height || 600
        });
        verify(window);
        window.dialog.open();
        tryCompare(window.dialog, "opened", true);
        return window;
    }

    function texts(items, name) {
        const found = [];
        for (const item of items)
            found.push(findChild(item, name).text);
        return found;
    }

    function rows(parent, name) {
        const found = [];
        const walk = item => {
            const kids = item.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const kid = kids[i];
                if (!kid)
                    continue;
                if (kid.objectName === name && kid.visible)
                    found.push(kid);
                walk(kid);
            }
        };
        walk(parent);
        return found;
    }

    function test_dialogShowsTheExcerptUpToTheFifthIngredient() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Soups", "cookbook", testCase.soups);
        fixture.addPhoto("p1", "covers/soup.jpg");
        const window = openDialog(fixture, recipesOf(fixture)[0]);
        const dialog = window.dialog;
        compare(child(dialog.contentItem, "previewTitle").text, "Soup");
        verify(child(dialog.contentItem, "previewPhoto").visible);
        verify(!child(dialog.contentItem, "previewButtonRow").visible);
        compare(child(dialog.contentItem, "previewIngredientsHeading").text, "7 ingredients");
        const shown = rows(dialog.contentItem, "previewIngredientHeading").length + rows(dialog.contentItem, "previewIngredient").length;
        compare(shown, 7);
        compare(texts(rows(dialog.contentItem, "previewIngredientHeading"), "previewIngredientText"), ["Base", "Broth"]);
        compare(texts(rows(dialog.contentItem, "previewIngredient"), "previewIngredientText"), ["1 onion", "2 carrot", "2 cups flour (sifted)", "water", "g salt"]);
        compare(child(dialog.contentItem, "previewMoreIngredients").text, "+ 2 more");
        compare(child(dialog.contentItem, "previewSteps").text, "2 Steps");
        compare(child(dialog.contentItem, "previewDescription").text, "A warm bowl.");
        // Servings 4-6 and no times: only the three amber stars.
        compare(rows(dialog.contentItem, "previewFact").length, 0);
        compare(rows(dialog.contentItem, "miniStarFilled").length, 3);
        compare(rows(dialog.contentItem, "miniStarEmpty").length, 2);
        compare(String(rows(dialog.contentItem, "miniStarFilled")[0].color), "#ffb300");
        // 70 % of a window 600 high.
        verify(dialog.height <= 420);
        verify(dialog.width <= 500);
    }

    function test_dialogWithoutPhotoOrIngredientsShowsItsButtonsInARow() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Soups", "cookbook", testCase.soups);
        const window = openDialog(fixture, recipesOf(fixture)[1]);
        const dialog = window.dialog;
        verify(!child(dialog.contentItem, "previewPhoto").visible);
        verify(child(dialog.contentItem, "previewButtonRow").visible);
        verify(!child(dialog.contentItem, "previewIngredients").visible);
        verify(!child(dialog.contentItem, "previewSteps").visible);
        verify(!child(dialog.contentItem, "previewQuickStats").visible);
    }

    function test_viewFullRecipeClosesTheDialogAndOpensTheFullPageAtOnce() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Soups", "cookbook", testCase.soups);
        fixture.addPhoto("p1", "covers/soup.jpg");
        const recipe = recipesOf(fixture)[0];
        const window = openDialog(fixture, recipe);
        const dialog = window.dialog;
        const asked = createTemporaryObject(spyMaker, testCase, {
            "target": dialog,
            "signalName": "openFullRequested"
        });
        dialog.openFullRequested.connect(() => fixture.services.openFullRecipe(dialog.publicationId, dialog.recipe, dialog.position));
        child(dialog.contentItem, "previewViewFullRecipe").clicked();
        compare(asked.count, 1);
        tryCompare(dialog, "visible", false);
        compare(fixture.location(), "/community/p1/recipe/r1");
        compare(fixture.currentScreen(), "CommunityRecipeFullScreen");
    }

    // The feed's sheet for the first recipe card of "Soups".
    function openSheet(fixture, width, height) {
        fixture.useProgramActions();
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => !window.screen.feed.loading, 10000);
        tryVerify(() => fixture.cookbooksRead(), 5000);
        let card = null;
        tryVerify(() => (card = child(window.contentItem, "recipeCard0")) !== null, 5000);
        mouseClick(child(card, "feedCardTapArea"));
        let sheet = null;
        tryVerify(() => (sheet = child(window.contentItem, "communityRecipePreviewSheet")) !== null, 5000);
        return { "window": window, "sheet": sheet };
    }

    // "Soups" with its first recipe only, in a library without the starter cookbook.
    function soupFeed(fixture) {
        fixture.addPublication("p1", "Soups", "cookbook", JSON.stringify([JSON.parse(testCase.soups)[0]]));
        fixture.addPhoto("p1", "covers/soup.jpg");
        fixture.removeCookbook("starter");
    }

    function test_sheetShowsEightOfTenIngredientsAndTheCookbooksWaysOut() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const recipes = JSON.parse(testCase.soups);
        recipes[0].ingredients.push({ "name": "thyme" });
        fixture.addPublication("p1", "Soups", "cookbook", JSON.stringify([recipes[0]]));
        const opened = openSheet(fixture, 400, 800);
        const sheet = opened.sheet;
        const lines = rows(sheet, "fadingIngredient");
        compare(lines.length, 8);
        // "g" without an amount shows only the name.
        const salt = lines[6];
        verify(!child(salt, "fadingAmount").visible);
        compare(child(salt, "fadingName").text, "salt");
        compare(child(lines[3], "fadingAmount").text, "2 cups ");
        verify(child(sheet, "previewSheetIngredients").height <= 132);
        compare(child(sheet, "previewSheetBylineTitle").text, "Soups");
        compare(child(sheet, "previewSheetBylineAuthor").text, "by Ana");
        verify(child(sheet, "previewSheetViewCookbook").visible);
        verify(child(sheet, "previewSheetBylineChevron").visible);

        mouseClick(child(sheet, "previewSheetViewCookbook"));
        tryCompare(fixture, "currentLocation", "/community/p1");
    }

    function test_aSingleRecipeHasNoWayToItsCookbook() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Soup", "recipe", JSON.stringify([JSON.parse(testCase.soups)[0]]));
        const sheet = openSheet(fixture, 400, 800).sheet;
        verify(!child(sheet, "previewSheetViewCookbook").visible);
        verify(!child(sheet, "previewSheetBylineChevron").visible);
        verify(!child(sheet, "previewSheetBylineTitle").visible);
        compare(child(sheet, "previewSheetBylineAuthor").text, "by Ana");
    }

    function test_viewFullRecipeOpensTheLoaderWithTheFeedRecipe() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        soupFeed(fixture);
        const sheet = openSheet(fixture).sheet;
        mouseClick(child(sheet, "previewSheetViewFullRecipe"));
        tryCompare(fixture, "currentLocation", "/community/p1/recipe/r1");
        compare(fixture.currentScreen(), "CommunityRecipeLoaderScreen");
    }

    function test_oneCookbookSavesAtOnceAndTheButtonSaysSaved() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        soupFeed(fixture);
        fixture.addCookbook("mine", "Dinners");
        // Shared read-only: never a place to save into.
        fixture.addSharedCookbook("theirs", "Their book", false);
        const sheet = openSheet(fixture, 400, 800).sheet;
        const save = child(sheet, "previewSaveButton");
        verify(save.visible);
        // The full recipe is offered, so the save button is tonal.
        verify(save.tonal);
        mouseClick(save);
        mouseClick(save);
        tryVerify(() => child(sheet, "previewSheetSaved").visible, 10000);
        verify(!save.visible);
        compare(fixture.recipeTitles("mine"), ["Soup"]);
        compare(fixture.recipeTitles("theirs"), []);
        // The lost step photo makes it a warning.
        compare(fixture.bannerKind(), "warning");
        compare(fixture.banner(), "\"Soup\" saved!\n1 photo could not be downloaded");
        compare(fixture.requests("/v1/community/p1").length, 1);
    }

    function test_twoCookbooksCloseTheSheetAndOpenTheChooser() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        soupFeed(fixture);
        fixture.addCookbook("a", "Autumn");
        fixture.addSharedCookbook("b", "Baking with Ben", true);
        const opened = openSheet(fixture, 1280, 840);
        mouseClick(child(opened.sheet, "previewSaveButton"));
        let chooser = null;
        tryVerify(() => (chooser = child(opened.window.contentItem, "communitySaveChooser")) !== null, 5000);
        tryVerify(() => child(opened.window.contentItem, "communityRecipePreviewSheet") === null, 5000);
        compare(child(chooser, "saveChooserHeading").text, "Save \"Soup\" to...");
        verify(!child(chooser, "saveChooserNewCookbook").visible);
        const list = child(chooser, "saveChooserCookbooks");
        compare(list.count, 2);
        verify(chooser.height <= opened.window.height * 0.7 + 1);
        mouseClick(rows(chooser, "saveChooserCookbook")[1]);
        tryVerify(() => fixture.recipeTitles("b").length === 1, 10000);
        tryCompare(fixture, "bannerText", "\"Soup\" saved!\n1 photo could not be downloaded");
        // The card now shows the recipe as saved.
        verify(opened.window.screen.feed.isSaved("r1"));
    }

    function test_noCookbookOffersTheWayToMakeOne() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        soupFeed(fixture);
        fixture.addSharedCookbook("theirs", "Their book", false);
        const opened = openSheet(fixture, 400, 800);
        mouseClick(child(opened.sheet, "previewSaveButton"));
        let chooser = null;
        tryVerify(() => (chooser = child(opened.window.contentItem, "communitySaveChooser")) !== null, 5000);
        const make = child(chooser, "saveChooserNewCookbook");
        verify(make.visible);
        verify(!child(chooser, "saveChooserCookbooks").visible);
        mouseClick(make);
        tryCompare(fixture, "currentLocation", "/cookbooks");
    }

    function test_aRemovedPublicationLeavesTheButtonUnsaved() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        soupFeed(fixture);
        fixture.addCookbook("mine", "Dinners");
        const sheet = openSheet(fixture, 400, 800).sheet;
        fixture.failNext("/v1/community/p1", 404);
        mouseClick(child(sheet, "previewSaveButton"));
        tryCompare(fixture, "bannerText", "This recipe is no longer available in the Community.", 10000);
        tryCompare(sheet, "saving", false);
        verify(child(sheet, "previewSaveButton").visible);
        verify(!child(sheet, "previewSheetSaved").visible);
        compare(fixture.recipeTitles("mine"), []);
    }
}
