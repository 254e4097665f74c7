import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// The settings screen in its window at 800 and at 1000 pixels: the narrow list with its account card
// and search, the wide sidebar and pane with the selected section, a page opened in the pane and its
// way back, the dialog that stands in for the pane, a query kept across widths, and the value pickers
// that write the settings at once.
TestCase {
    id: testCase

    name: "SettingsScreen"
    when: windowShown

    Component {
        id: fixtureComponent

        SettingsFixture {}
    }

    Component {
        id: windowComponent

        Window {
            property alias screen: screen
            property SettingsFixture fixture

            visible: true
            width: 800
            height: 1200

            SettingsScreen {
                id: screen

                anchors.fill: parent
                services: fixture ? fixture.services : null
            }
        }
    }

    function init() {
        L10n.setLanguage("en");
    }

    function cleanup() {
        if (_fixture)
            _fixture.resetSettings();
    }

    property SettingsFixture _fixture: null

    function shown(width) {
        _fixture = createTemporaryObject(fixtureComponent, testCase);
        const window = createTemporaryObject(windowComponent, testCase, {
            fixture: _fixture,
            width: width
        });
        waitForRendering(window.screen);
        return window;
    }

    // The visible item of that name in the window or one of its popups.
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

    function named(window, name) {
        let found = null;
        tryVerify(() => {
            found = lookUp(window, name);
            return found !== null;
        }, 5000, name);
        return found;
    }

    function hidden(window, name) {
        tryVerify(() => lookUp(window, name) === null, 5000, name + " hidden");
    }

    function typeInto(window, text) {
        const field = named(window, "settingsSearch");
        mouseClick(field);
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    function sectionKeys(model) {
        const keys = [];
        for (let i = 0; i < model.sections.count; ++i)
            keys.push(model.sections.at(i).key);
        return keys;
    }

    function test_theNarrowListHasTheAccountCardFirst() {
        const window = shown(800);
        const card = named(window, "settingsAccountCard");
        compare(findChild(card, "settingsAccountTitle").text, "Sign in");
        compare(findChild(card, "settingsAvatarLetter").text, "?");
        named(window, "settingsRow_language");
        hidden(window, "settingsSidebar");
        mouseClick(card);
        tryVerify(() => _fixture.location() === "/settings/account");
    }

    function test_theCardFollowsTheSignIn() {
        const window = shown(800);
        _fixture.signIn("Zoë", "zoe@example.org");
        const card = named(window, "settingsAccountCard");
        tryCompare(findChild(card, "settingsAvatarLetter"), "text", "Z");
        compare(findChild(card, "settingsAccountSubtitle").text, "zoe@example.org");
        _fixture.signIn("", "");
        tryCompare(findChild(card, "settingsAvatarLetter"), "text", "?");
        compare(findChild(card, "settingsAccountTitle").text, "User");
    }

    function test_theSearchNarrowsTheListAndTellsOfNoMatch() {
        const window = shown(800);
        typeInto(window, "erase");
        // The data section draws its own rows, the ones the search leaves.
        const data = named(window, "settingsDataSection");
        compare(data.shownRows, ["deleteData"]);
        compare(sectionKeys(window.screen.model), ["data"]);
        hidden(window, "settingsRow_language");
        hidden(window, "settingsAccountCard");
        keyClick(Qt.Key_A, Qt.ControlModifier);
        typeInto(window, "zzz");
        named(window, "settingsNoMatches");
    }

    function test_wideOpensOnTheFirstSectionBesideTheSidebar() {
        const window = shown(1000);
        const sidebar = named(window, "settingsSidebar");
        compare(sidebar.width, 264);
        compare(findChild(sidebar, "settingsSidebarAccountTitle").text, "Sign in");
        compare(findChild(sidebar, "settingsSidebarAccountSubtitle").text, "Sign in to sync");
        const appearance = named(window, "settingsNav_appearance");
        verify(appearance.selected);
        compare(named(window, "settingsPaneHeading").text, "Appearance");
        hidden(window, "settingsAccountCard");
        hidden(window, "settingsRow_measurements");
    }

    function test_aSidebarRowClearsTheQueryAndShowsItsSection() {
        const window = shown(1000);
        typeInto(window, "backup");
        named(window, "settingsSection_data");
        hidden(window, "settingsNav_appearance");
        verify(!named(window, "settingsNav_data").selected);
        mouseClick(named(window, "settingsNav_data"));
        compare(window.screen.model.query, "");
        compare(window.screen.searchText, "");
        compare(named(window, "settingsSearch").text, "");
        compare(named(window, "settingsPaneHeading").text, "Data");
        verify(named(window, "settingsNav_data").selected);
        named(window, "settingsNav_appearance");
    }

    function test_noMatchWideLeavesNoSectionRowsAndNoHighlight() {
        const window = shown(1000);
        mouseClick(named(window, "settingsSidebarAccount"));
        verify(window.screen.model.accountSelected);
        typeInto(window, "zzz");
        named(window, "settingsNoMatches");
        hidden(window, "settingsNav_appearance");
        verify(!window.screen.model.accountSelected);
    }

    function test_aRowOpensInThePaneAndItsBackReturnsToTheRoot() {
        const window = shown(1000);
        mouseClick(named(window, "settingsNav_shoppingPlanning"));
        mouseClick(named(window, "settingsRow_shoppingCategories"));
        const pane = named(window, "settingsPane");
        const location = _fixture.location();
        tryCompare(pane, "depth", 2);
        tryCompare(pane, "busy", false);
        named(window, "settingsSidebar");
        compare(_fixture.location(), location, "the router stays where it was");
        mouseClick(named(window, "shoppingCategoriesBack"));
        tryCompare(pane, "depth", 1);
        tryCompare(pane, "busy", false);

        // Any sidebar row takes an open page away.
        mouseClick(named(window, "settingsRow_pantry"));
        tryCompare(pane, "depth", 2);
        tryCompare(pane, "busy", false);
        mouseClick(named(window, "settingsNav_family"));
        tryCompare(pane, "depth", 1);
        named(window, "settingsRow_familySharing");
    }

    Component {
        id: refusalComponent

        BackRefusal {
            router: App.router
            refusing: true
        }
    }

    // A page that refuses to be stepped back from (the allergy screen's unsaved changes) refuses the
    // pane's close as well.
    function test_aBackRefusalHoldsThePanePage() {
        const window = shown(1000);
        mouseClick(named(window, "settingsRow_nutritionDisplay"));
        const pane = named(window, "settingsPane");
        tryCompare(pane, "depth", 2);
        tryCompare(pane, "busy", false);
        const refusal = createTemporaryObject(refusalComponent, testCase);
        mouseClick(named(window, "nutritionSettingsBack"));
        wait(100);
        compare(pane.depth, 2);
        refusal.refusing = false;
        mouseClick(named(window, "nutritionSettingsBack"));
        tryCompare(pane, "depth", 1);
    }

    function test_withoutAPaneAScreenOpensInADialogOfItsLimits() {
        const window = shown(800);
        window.screen.openSettingsPanel("/settings/shopping-categories", 550, 700);
        const dialog = findChild(window.screen, "settingsPaneDialog");
        tryCompare(dialog, "opened", true);
        verify(dialog.width <= 700);
        verify(dialog.height <= 550);
        verify(dialog.page !== null);
        const back = findChild(dialog.page, "shoppingCategoriesBack");
        tryVerify(() => back.visible);
        mouseClick(back);
        tryCompare(dialog, "visible", false);
    }

    function test_aLanguageChangeKeepsTheSelectedSection() {
        const window = shown(1000);
        mouseClick(named(window, "settingsNav_data"));
        L10n.setLanguage("de");
        tryVerify(() => window.screen.model.paneSection === "data");
        verify(!window.screen.model.paneShowsAccount);
        verify(named(window, "settingsNav_data").selected);
    }

    function test_aQueryStaysWhenTheWindowChangesWidth() {
        const window = shown(1000);
        typeInto(window, "metric");
        named(window, "settingsRow_measurements");
        window.width = 800;
        tryVerify(() => lookUp(window, "settingsSidebar") === null);
        compare(named(window, "settingsSearch").text, "metric");
        named(window, "settingsRow_measurements");
        hidden(window, "settingsRow_language");
        window.width = 1000;
        named(window, "settingsSidebar");
        compare(named(window, "settingsSearch").text, "metric");
        hidden(window, "settingsRow_language");
    }

    function test_theDeleteRowIsDestructive() {
        for (const width of [800, 1000]) {
            const window = shown(width);
            typeInto(window, "erase");
            const rows = window.screen.model.rowsOf("data");
            compare(rows.count, 1);
            verify(rows.at(0).destructive, "at " + width);
            compare(named(window, "settingsDataSection").wide, width >= 900);
        }
    }

    function test_theTextSizeSliderRescalesAtEachStop() {
        const window = shown(800);
        mouseClick(named(window, "settingsRow_textSize"));
        const slider = named(window, "textSizeSlider");
        const percent = named(window, "textSizePercent");
        compare(percent.text, "100%");
        const stops = [[0, 0.8, "80%"], [0.6, 1.1, "110%"], [1, 1.3, "130%"]];
        for (const [at, factor, text] of stops) {
            mouseClick(slider, Math.max(1, Math.min(slider.width - 1, slider.leftPadding + at * slider.availableWidth)), slider.height / 2);
            tryCompare(percent, "text", text);
            compare(_fixture.textScale(), factor);
            tryCompare(App.appearance, "textScale", factor);
        }
    }

    function test_theHouseholdStepperStoresOrUnsets() {
        const window = shown(800);
        mouseClick(named(window, "settingsRow_householdSize"));
        const stepper = named(window, "householdStepper");
        const fewer = findChild(stepper, "plannedServingsFewer");
        const more = findChild(stepper, "plannedServingsMore");
        verify(!fewer.enabled);
        hidden(window, "householdUnset");
        mouseClick(more);
        tryVerify(() => _fixture.householdServings() === 1);
        named(window, "householdUnset");
        mouseClick(fewer);
        tryVerify(() => _fixture.householdServings() === 0);
        hidden(window, "householdUnset");
    }

    function test_theLanguageSheetListsTheThirteenAndStoresTheChoice() {
        const window = shown(800);
        mouseClick(named(window, "settingsRow_language"));
        named(window, "languagePicker");
        // The sheet has come up before a row is tapped.
        wait(600);
        const codes = window.screen.model.languages.map(entry => entry.code);
        compare(codes.length, 13);
        mouseClick(named(window, "language_system"));
        hidden(window, "languagePicker");
        compare(window.screen.model.languageCode, "system");
    }
}
