import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The cook-from-pantry screen over a real library file and pantry store: the wide layout with its side
// panel, the narrow one with "My Pantry", "Edit pantry" and the due banner, the empty pantry, the rows
// and their actions, the menus, and the pantry sheet without a search field.
TestCase {
    id: test

    name: "PantryCooking"
    when: windowShown

    property PantryFixture fixture: null

    Component {
        id: fixtureComponent

        PantryFixture {}
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        ApplicationWindow {
            id: window

            property alias screen: screen
            required property PantryServices services
            required property AppRouter testRouter

            visible: true
            width: 1280
            height: 840

            PantryCookingScreen {
                id: screen

                anchors.fill: parent
                services: window.services
                router: window.testRouter
            }
        }
    }

    function init() {
        test.fixture = createTemporaryObject(fixtureComponent, test);
        test.fixture.addCookbook("baking", "Baking");
        test.fixture.addRecipe("pancakes", "Pancakes", ["flour", "milk", "butter"], "baking", "breakfast");
        test.fixture.addRecipe("omelette", "Omelette", ["2 eggs", "butter", "milk", "#To serve", "parsley"], "starter", "Main Dish", true);
        test.fixture.addRecipe("stew", "Stew", ["beef", "carrots", "onions", "potatoes", "celery", "leeks", "butter"], "starter", "main");
    }

    // The window is 1280x840 unless a size is given.
    function open(size) {
        const router = createTemporaryObject(routerComponent, test);
        router.go("/recipes");
        router.push("/pantry-cooking");
        const window = createTemporaryObject(windowComponent, test, Object.assign({ services: test.fixture.services, testRouter: router }, size || {}));
        test.fixture.settle();
        tryVerify(() => window.screen.model.body !== PantryCookingModel.Loading);
        waitForRendering(window.contentItem);
        return window;
    }

    function part(window, name) {
        const found = findChild(window.screen, name);
        verify(found !== null, name);
        return found;
    }

    function shown(window, name) {
        const found = findChild(window.screen, name);
        return found !== null && found.visible;
    }

    function test_wideShowsTheHeaderTheHairlineAndTheSidePanel() {
        test.fixture.add(["butter", "milk", "flour"]);
        const window = open();
        verify(shown(window, "pantryCookHeader"));
        verify(!shown(window, "pantryCookTitleBar"));
        compare(part(window, "pantryCookHeader").subtitle, "3 items in your pantry  ·  3 recipes use them");
        compare(part(window, "pantryCookHairline").width, 1);
        compare(part(window, "pantryCookSidePanel").width, 340);
        verify(findChild(part(window, "pantryCookSidePanel"), "pantryQuickAddField").visible);
        verify(!shown(window, "pantry-due-banner"));
        tryVerify(() => shown(window, "pantry-tile-omelette"));
        const omelette = part(window, "pantry-tile-omelette");
        verify(findChild(omelette, "pantryTileAddMissing").visible);
        verify(!findChild(omelette, "pantryTileCart").visible);
        compare(part(window, "pantry-filter-all").label, "All  3");
    }

    function test_narrowHasTheTitleBarEditPantryAndTheDueBanner() {
        test.fixture.add(["spinach", "chicken breast", "rice"]);
        test.fixture.advanceDays(10);
        test.fixture.add(["butter", "milk", "flour"]);
        const window = open({ width: 800, height: 700 });
        verify(shown(window, "pantryCookTitleBar"));
        verify(!shown(window, "pantryCookSidePanel"));
        verify(shown(window, "pantryCookMyPantry"));
        verify(shown(window, "pantryCookEditPantry"));
        const banner = part(window, "pantry-due-banner");
        verify(banner.visible);
        compare(part(window, "pantryDueBannerText").text, "Still have these?  ·  2 items to check");
        tryVerify(() => shown(window, "pantry-tile-omelette"));
        const omelette = part(window, "pantry-tile-omelette");
        verify(findChild(omelette, "pantryTileCart").visible);
        verify(!findChild(omelette, "pantryTileAddMissing").visible);

        // The banner opens the sheet with the still-have card on top and no search, even with 13 items.
        test.fixture.add(["a1", "a2", "a3", "a4", "a5", "a6", "a7"]);
        mouseClick(banner);
        const opener = window.screen.pantrySheet;
        tryVerify(() => opener.openSheet !== null && opener.openSheet.opened && findChild(opener.openSheet.contentItem, "pantrySheet") !== null);
        const sheet = opener.openSheet.contentItem;
        waitForRendering(sheet);
        verify(findChild(sheet, "pantrySheet").height <= window.height * 0.85 + 1);
        const stillHave = findChild(sheet, "pantry-still-have");
        verify(stillHave !== null && stillHave.visible);
        verify(stillHave.mapToItem(sheet, 0, 0).y < findChild(sheet, "pantryQuickAddField").mapToItem(sheet, 0, 0).y);
        tryVerify(() => findChild(sheet, "pantry-row-a7") !== null);
        const search = findChild(sheet, "pantrySearchField");
        verify(search === null || !search.visible);
    }

    function test_theEmptyPantryHasTheQuickAddOnlyWhenNarrow_data() {
        return [{ tag: "wide", width: 1280, height: 840, quickAdd: false }, { tag: "narrow", width: 400, height: 800, quickAdd: true }];
    }

    function test_theEmptyPantryHasTheQuickAddOnlyWhenNarrow(data) {
        const window = open({ width: data.width, height: data.height });
        const empty = part(window, "pantryCookEmpty");
        verify(empty.visible);
        compare(findChild(empty, "pantryCookEmptyTitle").text, "What's in your pantry?");
        compare(findChild(empty, "pantryQuickAddField").visible, data.quickAdd);
        verify(!shown(window, "pantryCookMyPantry"));
        verify(!shown(window, "pantryCookEditPantry"));
        compare(part(window, "pantryCookHeader").subtitle, "");
    }

    function test_addingAFirstItemShowsTheResults() {
        const window = open({ width: 400, height: 800 });
        const field = findChild(part(window, "pantryCookEmpty"), "pantryQuickAddField");
        field.forceActiveFocus();
        field.text = "butter";
        keyClick(Qt.Key_Return);
        test.fixture.settle();
        tryVerify(() => shown(window, "pantryCookResults"));
        tryVerify(() => shown(window, "pantry-tile-stew"));
    }

    function test_aRowOpensItsRecipeAndItsPillPutsTheFoodInThePantry() {
        test.fixture.add(["butter", "milk", "flour"]);
        const window = open();
        tryVerify(() => shown(window, "pantry-tile-omelette"));
        const omelette = part(window, "pantry-tile-omelette");
        verify(findChild(omelette, "pantryTileFavourite").visible);
        compare(findChild(omelette, "pantryTileOptional").font.italic, true);
        const pill = findChild(omelette, "pantryMissingPill");
        compare(pill.text, "eggs");
        mouseClick(pill);
        tryCompare(test.fixture, "banner", "Added eggs to your pantry");
        verify(test.fixture.names().indexOf("eggs") >= 0);
        mouseClick(findChild(omelette, "pantryTileTitle"));
        compare(window.testRouter.location, "/recipe/omelette");
    }

    function test_theCourseMenuChoosesByValue() {
        test.fixture.add(["butter", "milk", "flour"]);
        const window = open();
        const menu = part(window, "pantryCourseMenu");
        compare(menu.label, "All courses");
        mouseClick(menu);
        tryVerify(() => menu.menu.opened && findChild(menu.menu.contentItem, "pantryCourseMenu-item-2") !== null);
        const item = findChild(menu.menu.contentItem, "pantryCourseMenu-item-2");
        waitForRendering(item);
        compare(item.modelData.label, "Main Dish  2");
        mouseClick(item);
        tryCompare(menu, "label", "Main Dish");
        compare(window.screen.model.courseKey, "main");
        tryCompare(window.screen.model.tiles, "count", 2);
    }

    function test_theCookbookMenuShowsTheMarkAndTheCovers() {
        test.fixture.add(["butter", "milk", "flour"]);
        const window = open();
        const menu = part(window, "pantryCookbookMenu");
        verify(menu.visible);
        mouseClick(menu);
        tryVerify(() => menu.menu.opened && findChild(menu.menu.contentItem, "pantryCookbookMenu-item-1") !== null);
        const baking = findChild(menu.menu.contentItem, "pantryCookbookMenu-item-1");
        waitForRendering(baking);
        verify(findChild(findChild(menu.menu.contentItem, "pantryCookbookMenu-item-0"), "allCookbooksMark").visible);
        verify(findChild(baking, "cookbookCover").visible);
        mouseClick(baking);
        tryCompare(menu, "label", "Baking");
        compare(part(window, "pantryCookHeader").subtitle, "3 items in your pantry  ·  1 recipe in Baking uses them");
    }
}
