import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// The allergy settings screen on the router at 500 and 800 pixels and in the settings pane: the
// choice and its save control, the question before leaving with unsaved edits, the stored order, and
// the second tab with its badge, its tiles and its restores.
TestCase {
    id: testCase

    name: "AllergySettings"
    when: windowShown

    Component {
        id: fixtureComponent

        AllergyFixture {}
    }

    Component {
        id: settingsFixtureComponent

        SettingsFixture {}
    }

    // The screen above the settings list on a router of the test's own.
    Component {
        id: routedComponent

        Window {
            property alias screen: screen
            property alias router: router

            visible: true
            width: 800
            height: 900

            AppRouter {
                id: router
            }
            AllergySettingsScreen {
                id: screen

                anchors.fill: parent
                router: router
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    Component {
        id: routerViewComponent

        AppRouterView {
            anchors.fill: parent
        }
    }

    // The wide settings screen, whose pane opens the screen.
    Component {
        id: settingsComponent

        Window {
            property alias screen: screen
            property SettingsFixture fixture

            visible: true
            width: 1000
            height: 900

            SettingsScreen {
                id: screen

                anchors.fill: parent
                services: fixture ? fixture.services : null
            }
        }
    }

    property AllergyFixture fixture: null

    function init() {
        L10n.setLanguage("en");
        fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.reset();
    }

    function cleanup() {
        fixture.reset();
    }

    property AppRouter router: null

    // The screen above the settings list in a window of that width; its router's location tells
    // whether it closed.
    function opened(width) {
        const window = createTemporaryObject(routedComponent, testCase, {
            width: width
        });
        router = window.router;
        router.go("/settings");
        router.push("/settings/allergies");
        const screen = window.screen;
        waitForRendering(screen);
        return screen;
    }

    function lookUp(window, name) {
        const found = findVisible(window.contentItem, name);
        if (found)
            return found;
        const overlay = window.contentItem.parent ? window.contentItem.parent : null;
        return overlay ? findVisible(overlay, name) : null;
    }

    function findVisible(parent, name) {
        if (!parent)
            return null;
        const children = parent.children || [];
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child.objectName === name && child.visible && isShown(child))
                return child;
            const deeper = findVisible(child, name);
            if (deeper)
                return deeper;
        }
        return null;
    }

    function isShown(item) {
        for (let above = item; above; above = above.parent) {
            if (above.visible === false)
                return false;
        }
        return true;
    }

    function named(item, name) {
        let found = null;
        tryVerify(() => {
            found = lookUp(item.Window.window, name);
            return found !== null;
        }, 5000, name);
        return found;
    }

    function hidden(item, name) {
        tryVerify(() => lookUp(item.Window.window, name) === null, 5000, name + " hidden");
    }

    function tile(screen, key) {
        const found = findChild(screen, "allergenTile_" + key);
        verify(found, key);
        return found;
    }

    function tick(screen, key) {
        const found = tile(screen, key);
        const list = findChild(screen, "allergenChoiceTab");
        // The tile is brought into view before the tap.
        list.contentY = Math.max(0, Math.min(found.mapToItem(list.contentItem, 0, 0).y - 100, list.contentHeight - list.height));
        waitForRendering(list);
        clickOn(found);
        // The app bar lays its new save button out on the next frame.
        waitForRendering(screen);
    }

    // A click at the item's centre in its window: TestCase's own mouseClick misplaces the clicks on
    // items of a page inside the settings pane.
    function clickOn(item) {
        const centre = item.mapToItem(null, item.width / 2, item.height / 2);
        mouseClick(item.Window.window.contentItem, centre.x, centre.y);
    }

    function banner() {
        return App.snackbar.current ? App.snackbar.current.message : "";
    }

    function test_anEmptySettingTicksNothingAndOffersNoSave_data() {
        return [{ tag: "500", width: 500 }, { tag: "800", width: 800 }];
    }

    function test_anEmptySettingTicksNothingAndOffersNoSave(data) {
        const screen = opened(data.width);
        compare(named(screen, "screenTitle").text, "Allergy Settings");
        compare(named(screen, "allergyCount").text, "0 allergens selected");
        for (const entry of screen.choice.majorAllergens.concat(screen.choice.additionalAllergens))
            verify(!findChild(tile(screen, entry.key), "allergenCheck").checked, entry.key);
        hidden(screen, "saveFab");
        hidden(screen, "barSaveButton");
        hidden(screen, "tabBadge1");
        verify(!findChild(tile(screen, "milk"), "allergenWillWarn").visible);
    }

    // At 500 the save control floats, at 800 it is the app bar's; ticking and unticking the same
    // allergen is a change all the same, and back asks about it.
    function test_tickingAndUntickingAsksBeforeLeaving_data() {
        return [
            { tag: "500 discard", width: 500, fab: true, answer: "discardButton" },
            { tag: "800 discard", width: 800, fab: false, answer: "discardButton" },
            { tag: "500 save", width: 500, fab: true, answer: "saveButton" },
            { tag: "800 save", width: 800, fab: false, answer: "saveButton" }
        ];
    }

    function test_tickingAndUntickingAsksBeforeLeaving(data) {
        fixture.setAllergens(["soy"]);
        const screen = opened(data.width);
        tick(screen, "eggs");
        compare(named(screen, "allergyCount").text, "2 allergens selected");
        verify(named(tile(screen, "eggs"), "allergenWillWarn").visible);
        verify(findChild(tile(screen, "eggs"), "allergenCheck").checked);
        tick(screen, "eggs");
        compare(named(screen, "allergyCount").text, "1 allergens selected");
        if (data.fab) {
            named(screen, "saveFab");
            hidden(screen, "barSaveButton");
        } else {
            named(screen, "barSaveButton");
            hidden(screen, "saveFab");
        }
        tick(screen, "milk");
        clickOn(named(screen, "allergySettingsBack"));
        const dialog = findChild(screen, "discardDialog");
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "Discard changes?");
        compare(findChild(dialog, "discardMessage").text, "You have unsaved changes. Do you want to save them?");
        // Dismissing the question keeps the screen and its edits.
        dialog.close();
        tryCompare(dialog, "visible", false);
        compare(router.location, "/settings/allergies");
        compare(screen.choice.selectedKeys, ["soy", "milk"]);
        clickOn(named(screen, "allergySettingsBack"));
        tryCompare(dialog, "opened", true);
        clickOn(findChild(dialog, data.answer));
        tryCompare(router, "location", "/settings");
        compare(fixture.storedAllergens(), data.answer === "saveButton" ? ["soy", "milk"] : ["soy"]);
    }

    function test_theSaveControlSavesAndCloses_data() {
        return [{ tag: "500", width: 500, control: "saveFab" }, { tag: "800", width: 800, control: "barSaveButton" }];
    }

    function test_theSaveControlSavesAndCloses(data) {
        fixture.setAllergens(["soy", "milk"]);
        const screen = opened(data.width);
        tick(screen, "eggs");
        clickOn(named(screen, data.control));
        tryCompare(router, "location", "/settings");
        // A newly ticked allergen goes after the ones chosen before.
        compare(fixture.storedAllergens(), ["soy", "milk", "eggs"]);
    }

    function test_selectAllAndClearAllThroughTheMenu() {
        fixture.setAllergens(["gelatin"]);
        let screen = opened(800);
        clickOn(named(screen, "allergyMenuButton"));
        clickOn(named(screen, "menu_selectAll"));
        tryCompare(findChild(screen, "allergyMenu"), "visible", false);
        compare(named(screen, "allergyCount").text, "36 allergens selected");
        clickOn(named(screen, "barSaveButton"));
        tryCompare(router, "location", "/settings");
        const all = fixture.storedAllergens();
        compare(all.length, 36);
        compare(all[0], "milk");
        compare(all[4], "tree_nuts");
        compare(all[35], "gelatin");
        screen = opened(800);
        clickOn(named(screen, "allergyMenuButton"));
        clickOn(named(screen, "menu_clearAll"));
        tryCompare(findChild(screen, "allergyMenu"), "visible", false);
        compare(named(screen, "allergyCount").text, "0 allergens selected");
        clickOn(named(screen, "barSaveButton"));
        tryCompare(router, "location", "/settings");
        compare(fixture.storedAllergens(), []);
    }

    function test_theSecondTabHasNeitherSaveNorMenu_data() {
        return [{ tag: "500", width: 500 }, { tag: "800", width: 800 }];
    }

    function test_theSecondTabHasNeitherSaveNorMenu(data) {
        const screen = opened(data.width);
        tick(screen, "fish");
        clickOn(named(screen, "tab1"));
        tryCompare(screen, "currentTab", 1);
        hidden(screen, "saveFab");
        hidden(screen, "barSaveButton");
        hidden(screen, "allergyMenuButton");
        named(screen, "disabledEmpty");
        compare(named(screen, "disabledEmpty").title, "No Disabled Warnings");
        clickOn(named(screen, "tab0"));
        named(screen, "allergyMenuButton");
        named(screen, data.width < 600 ? "saveFab" : "barSaveButton");
    }

    function test_theDisabledTabListsTheEntriesAndRestoresThemAll() {
        fixture.addRecipe("allergy_soup", "Pumpkin Soup");
        fixture.dismiss("allergy_soup", ["milk", "eggs", "fish", "soy", "wheat", "sesame"]);
        fixture.dismiss("allergy_gone", ["peanuts"]);
        const screen = opened(800);
        compare(named(screen, "tabBadgeText1").text, "2");
        clickOn(named(screen, "tab1"));
        const soup = named(screen, "disabledTile_allergy_soup");
        tryCompare(findChild(soup, "disabledTileTitle"), "text", "Pumpkin Soup");
        compare(findChild(soup, "disabledTileChips").children.length - 1, 4);
        compare(findChild(soup, "allergenChip_milk").visible, true);
        compare(findChild(soup, "allergenChip_sesame"), null);
        const gone = named(screen, "disabledTile_allergy_gone");
        compare(findChild(gone, "disabledTileTitle").text, "allergy_gone");
        verify(findChild(gone, "disabledTileImage").showsFallback);

        const dialog = findChild(screen, "restoreAllDialog");
        clickOn(named(screen, "restoreAllButton"));
        tryCompare(dialog, "opened", true);
        compare(dialog.title, "Restore All Warnings?");
        const before = banner();
        clickOn(findChild(dialog, "cancelButton"));
        tryCompare(dialog, "visible", false);
        compare(fixture.storedDismissed().length, 2);
        compare(banner(), before);
        clickOn(named(screen, "restoreAllButton"));
        tryCompare(dialog, "opened", true);
        clickOn(findChild(dialog, "confirmRestoreAll"));
        tryCompare(testCase, "bannerText", "All warnings restored");
        compare(fixture.storedDismissed(), []);
        named(screen, "disabledEmpty");
        hidden(screen, "tabBadge1");
    }

    readonly property string bannerText: App.snackbar.current ? App.snackbar.current.message : ""

    function test_restoringTheLastEntryShowsTheEmptyMessage() {
        fixture.dismiss("allergy_only", ["milk"]);
        const screen = opened(500);
        clickOn(named(screen, "tab1"));
        const only = named(screen, "disabledTile_allergy_only");
        clickOn(findChild(only, "restoreButton"));
        tryCompare(testCase, "bannerText", "Warnings restored for recipe");
        // The tab stays on show as its badge goes.
        compare(screen.currentTab, 1);
        named(screen, "disabledEmpty");
        compare(fixture.storedDismissed(), []);
    }

    // The pane's close asks as the router's back does, and Save stores and closes the pane's page.
    function test_thePaneAsksBeforeClosing_data() {
        return [{ tag: "discard", answer: "discardButton", stored: [] }, { tag: "save", answer: "saveButton", stored: ["celery"] }];
    }

    function test_thePaneAsksBeforeClosing(data) {
        const settingsFixture = createTemporaryObject(settingsFixtureComponent, testCase);
        const window = createTemporaryObject(settingsComponent, testCase, {
            fixture: settingsFixture
        });
        waitForRendering(window.screen);
        clickOn(named(window.screen, "settingsNav_recipes"));
        clickOn(named(window.screen, "settingsRow_allergies"));
        const pane = named(window.screen, "settingsPane");
        tryCompare(pane, "depth", 2);
        tryCompare(pane, "busy", false);
        const screen = pane.currentItem;
        verify(screen instanceof AllergySettingsScreen);
        tick(screen, "celery");
        verify(screen.choice.hasChanges);
        verify(App.router.refusingBack);
        clickOn(named(screen, "allergySettingsBack"));
        const dialog = findChild(screen, "discardDialog");
        tryCompare(dialog, "opened", true);
        compare(pane.depth, 2);
        // Another section of the sidebar asks as well.
        dialog.close();
        tryCompare(dialog, "visible", false);
        clickOn(named(window.screen, "settingsNav_data"));
        tryCompare(dialog, "opened", true);
        compare(pane.depth, 2);
        clickOn(findChild(dialog, data.answer));
        tryCompare(pane, "depth", 1);
        compare(fixture.storedAllergens(), data.stored);
    }

    // Without a pane the screen lies in a dialog, whose press outside asks instead of closing it.
    function test_theRouteOpensTheScreen() {
        const view = createTemporaryObject(routerViewComponent, testCase, {
            router: App.router
        });
        App.router.go("/settings/allergies");
        tryVerify(() => view.currentPage instanceof AllergySettingsScreen);
        compare(view.currentPage.screen, "AllergySettingsScreen");
        App.router.go("/settings");
    }

    function test_theDialogWithoutAPaneAsksBeforeClosing() {
        const settingsFixture = createTemporaryObject(settingsFixtureComponent, testCase);
        const window = createTemporaryObject(settingsComponent, testCase, {
            fixture: settingsFixture,
            width: 800
        });
        waitForRendering(window.screen);
        window.screen.openSettingsPanel("/settings/allergies", 600, 800);
        const host = findChild(window.screen, "settingsPaneDialog");
        tryCompare(host, "opened", true);
        const screen = host.page;
        verify(screen instanceof AllergySettingsScreen);
        tryVerify(() => screen.width > 0);
        tick(screen, "corn");
        verify(screen.choice.hasChanges);
        verify(App.router.refusingBack);
        mouseClick(window.contentItem, 4, 4);
        const dialog = findChild(screen, "discardDialog");
        tryCompare(dialog, "opened", true);
        verify(host.opened);
        clickOn(findChild(dialog, "discardButton"));
        tryCompare(host, "visible", false);
        compare(fixture.storedAllergens(), []);
    }
}
