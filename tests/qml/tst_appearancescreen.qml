import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The appearance screen on a stack as the router shows it, and the settings list's theme pickers: the
// twelve cards in declaration order with their names in four languages, a tap on the selected theme
// writing it again, the custom card opening the editor without a write and drawing the saved or
// default colours, the gradient of a picture that cannot be loaded, the dark mode keeping the theme,
// the preview in the colours in force, and the picker sheet closing before the editor and on a drag
// to its minimum.
TestCase {
    id: testCase

    name: "AppearanceScreen"
    when: windowShown

    Component {
        id: fixtureComponent

        SettingsFixture {}
    }

    Component {
        id: appearanceWindow

        Window {
            property alias stack: stack
            property SettingsFixture fixture

            visible: true
            width: 800
            height: 1100

            StackView {
                id: stack

                anchors.fill: parent
                initialItem: AppearanceScreen {
                    services: fixture ? fixture.services : null
                }
            }
        }
    }

    Component {
        id: settingsWindow

        Window {
            property alias stack: stack
            property SettingsFixture fixture

            visible: true
            width: 400
            height: 800

            StackView {
                id: stack

                anchors.fill: parent
                initialItem: SettingsScreen {
                    services: fixture ? fixture.services : null
                }
            }
        }
    }

    Component {
        id: lonelyCard

        ColorThemeCard {
            width: 300
            height: 200
        }
    }

    property SettingsFixture _fixture: null

    function init() {
        _fixture = createTemporaryObject(fixtureComponent, testCase);
        _fixture.resetAllSettings();
    }

    function cleanup() {
        if (_fixture)
            _fixture.resetAllSettings();
    }

    function shown(component, width) {
        const window = createTemporaryObject(component, testCase, {
            fixture: _fixture,
            width: width
        });
        waitForRendering(window.stack);
        return window;
    }

    function lookUp(window, name) {
        const found = findVisible(window.contentItem, name);
        if (found)
            return found;
        return window.contentItem.parent ? findVisible(window.contentItem.parent, name) : null;
    }

    function findVisible(parent, name) {
        if (!parent)
            return null;
        const children = parent.children || [];
        for (let i = 0; i < children.length; ++i) {
            const child = children[i];
            if (child.objectName === name && isShown(child))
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

    // Scrolls the nearest scrolled view above the item until the item is in view, and gives the item.
    function inView(item) {
        let view = item.parent;
        while (view && !(view instanceof Flickable))
            view = view.parent;
        if (view) {
            const top = item.mapToItem(view.contentItem, 0, 0).y;
            const end = Math.max(0, view.contentHeight - view.height);
            view.contentY = Math.max(0, Math.min(end, top - 40));
            waitForRendering(view);
        }
        return item;
    }

    function tap(window, name) {
        mouseClick(inView(named(window, name)));
    }

    function child(item, name) {
        return findVisible(item, name);
    }

    function colour(value) {
        return String(Qt.color(value));
    }

    function test_theGridListsTheTwelveThemesInOrderWithTheirNames_data() {
        return [
            { tag: "en", names: ["Brindlewick", "Custom", "Forest", "Ocean", "Sunset", "Midnight", "Rose", "Frost", "Ember", "Spring", "Alchemist", "Matcha"] },
            { tag: "de", names: ["Brindlewick", "Benutzerdefiniert", "Wald", "Ozean", "Sonnenuntergang", "Mitternacht", "Rose", "Frost", "Glut", "Frühling", "Alchemist", "Matcha"] },
            { tag: "es", names: ["Brindlewick", "Personalizado", "Bosque", "Océano", "Atardecer", "Medianoche", "Rosa", "Escarcha", "Brasa", "Primavera", "Alquimista", "Matcha"] },
            { tag: "fr", names: ["Brindlewick", "Personnalisé", "Forêt", "Océan", "Coucher de soleil", "Minuit", "Rose", "Givre", "Braise", "Printemps", "Alchimiste", "Matcha"] }
        ];
    }

    function test_theGridListsTheTwelveThemesInOrderWithTheirNames(data) {
        L10n.setLanguage(data.tag);
        const members = ["brindlewick", "custom", "forest", "ocean", "sunset", "midnight", "rose", "frost", "ember", "spring", "alchemist", "matcha"];
        // The narrowest window the program has: every name stays whole on its one line.
        const window = shown(appearanceWindow, 400);
        const grid = named(window, "colorThemeGrid");
        const cards = [];
        for (let i = 0; i < grid.children.length; ++i) {
            if (String(grid.children[i].objectName).startsWith("colorThemeCard_"))
                cards.push(grid.children[i]);
        }
        compare(cards.map(card => card.objectName.slice("colorThemeCard_".length)), members);
        for (let i = 0; i < cards.length; ++i) {
            const name = child(cards[i], "cardName");
            compare(name.text, data.names[i], members[i]);
            verify(!name.truncated, members[i] + " is cut");
            compare(cards[i].height * 1.5, cards[i].width);
            verify(child(cards[i], "cardEmoji").text.length > 0);
        }
        compare(cards[1].x - cards[0].x - cards[0].width, 12);
        compare(cards[2].y - cards[0].y - cards[0].height, 12);
        compare(cards[1].y, cards[0].y);
        compare(cards[2].x, cards[0].x);
    }

    function test_tappingTheSelectedThemeWritesItAgainAndChangesNothing() {
        const window = shown(appearanceWindow, 800);
        mouseClick(named(window, "colorThemeCard_forest"));
        tryCompare(window.stack.currentItem.model, "appTheme", "forest");
        compare(TestData.textPreference("app_theme"), "forest");
        const forest = named(window, "colorThemeCard_forest");
        tryCompare(forest, "selection", 1);
        // The card's picture is drawn again once its frame has settled.
        wait(300);
        waitForRendering(window.stack);
        const before = grabImage(window.stack);

        TestData.removePreference("app_theme");
        mouseClick(forest);
        compare(TestData.textPreference("app_theme"), "forest");
        compare(forest.selection, 1);
        compare(window.stack.depth, 1);
        wait(300);
        waitForRendering(window.stack);
        const after = grabImage(window.stack);
        verify(before.equals(after), "the screen changed");
    }

    function test_theCustomCardOpensTheEditorWithoutWriting() {
        const window = shown(appearanceWindow, 800);
        const custom = named(window, "colorThemeCard_custom");
        verify(custom.paletteGlyph);
        verify(!custom.showsPicture);
        compare(custom.stops.map(colour), ["#6750a4", "#7d5260", "#f5f5f5"]);

        mouseClick(custom);
        tryCompare(window.stack.currentItem, "objectName", "customThemeScreen");
        compare(TestData.textPreference("app_theme"), null);
        compare(window.stack.get(0).model.appTheme, "brindlewick");
        // The editor closes through its host and the screen is there again, as it was.
        verify(window.stack.currentItem.SettingsPaneHost.inPane);
        window.stack.currentItem.SettingsPaneHost.close(App.router);
        tryCompare(window.stack, "depth", 1);
        tryCompare(window.stack, "busy", false);
        compare(window.stack.currentItem.objectName, "appearanceScreen");
        compare(TestData.textPreference("app_theme"), null);
    }

    function test_aSavedCustomThemeIsSelectedWithItsColoursAtOnce() {
        const window = shown(appearanceWindow, 800);
        const custom = named(window, "colorThemeCard_custom");
        verify(!custom.selected);
        _fixture.saveCustomColors("#102030", "#aa3300", "#00bb44");
        tryCompare(custom, "selected", true);
        compare(custom.stops.map(colour), ["#aa3300", "#00bb44", "#102030"]);
        verify(!named(window, "colorThemeCard_brindlewick").selected);
        compare(window.stack.currentItem.model.appTheme, "custom");
    }

    function test_aPictureThatCannotBeLoadedShowsThePaletteGradient_data() {
        return [
            { tag: "light", mode: "light", first: "lightPrimary", second: "lightSecondary" },
            { tag: "dark", mode: "dark", first: "darkPrimary", second: "darkSecondary" }
        ];
    }

    function test_aPictureThatCannotBeLoadedShowsThePaletteGradient(data) {
        const window = shown(appearanceWindow, 800);
        window.stack.currentItem.model.setThemeMode(data.mode);
        tryCompare(App.appearance, "dark", data.mode === "dark");
        const ocean = window.stack.currentItem.model.themes[3];
        compare(ocean.member, "ocean");
        const drawn = named(window, "colorThemeCard_ocean");
        tryCompare(drawn, "showsPicture", true);

        const missing = Object.assign({}, ocean, { picture: "qrc:/assets/images/themes/theme_none.png" });
        const card = createTemporaryObject(lonelyCard, window.contentItem, { theme: missing });
        waitForRendering(card);
        verify(!card.showsPicture);
        compare(card.stops.map(colour), [colour(ocean[data.first]), colour(ocean[data.second])]);
    }

    function test_darkKeepsTheThemeAndThePreviewShowsTheThemeInForce() {
        const window = shown(appearanceWindow, 800);
        const screen = window.stack.currentItem;
        tap(window, "colorThemeCard_ember");
        tryCompare(screen.model, "appTheme", "ember");
        tap(window, "themeMode_dark");
        tryCompare(screen.model, "themeMode", "dark");
        compare(screen.model.appTheme, "ember");
        compare(TestData.textPreference("theme_mode"), "dark");
        tryCompare(App.appearance, "dark", true);
        const primary = named(window, "previewSwatch_primary");
        tryVerify(() => Qt.colorEqual(child(primary, "previewSwatch").color, App.appearance.scheme.primary));
        verify(named(window, "themeMode_dark").current);
        verify(!named(window, "themeMode_system").current);

        tap(window, "themeMode_light");
        tryCompare(App.appearance, "dark", false);
        tryVerify(() => Qt.colorEqual(child(primary, "previewSwatch").color, App.appearance.scheme.primary));
        compare(screen.model.appTheme, "ember");
        // The selected mode stays a target: a tap writes it again.
        TestData.removePreference("theme_mode");
        tap(window, "themeMode_light");
        compare(TestData.textPreference("theme_mode"), "light");
    }

    function test_thePickersCustomThemeClosesTheSheetBeforeTheEditor() {
        const window = shown(settingsWindow, 400);
        const settings = window.stack.currentItem;
        compare(named(window, "settingsRow_theme").subtitle, "✨ Brindlewick");
        mouseClick(named(window, "settingsRow_theme"));
        named(window, "themePicker");
        const sheet = settings.pickers.openSheet;
        verify(sheet !== null);
        tryCompare(sheet, "opened", true);
        // Whether the sheet was still open when the editor came up.
        let openUnderTheEditor = null;
        const watch = () => {
            if (window.stack.currentItem && window.stack.currentItem.objectName === "customThemeScreen" && openUnderTheEditor === null)
                openUnderTheEditor = sheet.opened;
        };
        window.stack.currentItemChanged.connect(watch);
        mouseClick(named(window, "themeCard_custom"));
        tryCompare(window.stack.currentItem, "objectName", "customThemeScreen");
        window.stack.currentItemChanged.disconnect(watch);
        compare(openUnderTheEditor, false);
        hidden(window, "themePicker");
        compare(TestData.textPreference("app_theme"), null);

        // Closing the editor leads back to the list, without the sheet.
        window.stack.currentItem.SettingsPaneHost.close(App.router);
        tryCompare(window.stack, "depth", 1);
        tryCompare(window.stack, "busy", false);
        compare(window.stack.currentItem, settings);
        compare(settings.pickers.openSheet, null);
        hidden(window, "themePicker");
        compare(TestData.textPreference("app_theme"), null);
    }

    // From 900 pixels the editor opens in the settings pane, beside the sidebar, and its close leaves
    // the pane's section again.
    function test_thePickersCustomThemeOpensTheEditorInThePaneWhenWide() {
        const window = shown(settingsWindow, 1000);
        const settings = window.stack.currentItem;
        verify(settings.paneStack !== null);
        mouseClick(named(window, "settingsRow_theme"));
        named(window, "themePicker");
        tryCompare(settings.pickers.openSheet, "opened", true);
        tap(window, "themeCard_custom");
        tryCompare(settings.paneStack.currentItem, "objectName", "customThemeScreen");
        compare(window.stack.depth, 1);
        named(window, "settingsSidebar");
        hidden(window, "themePicker");

        settings.paneStack.currentItem.SettingsPaneHost.close(App.router);
        tryCompare(settings.paneStack, "depth", 1);
        tryCompare(settings.paneStack, "busy", false);
        named(window, "settingsRow_theme");
        compare(TestData.textPreference("app_theme"), null);
    }

    function test_thePickersBuiltInThemeAndModeAreStoredAndTheSheetsClose() {
        const window = shown(settingsWindow, 400);
        mouseClick(named(window, "settingsRow_theme"));
        named(window, "themePicker");
        verify(named(window, "themeCard_brindlewick").selected);
        verify(child(named(window, "themeCard_brindlewick"), "cardStripCheck") !== null);
        tap(window, "themeCard_rose");
        hidden(window, "themePicker");
        compare(TestData.textPreference("app_theme"), "rose");
        tryCompare(named(window, "settingsRow_theme"), "subtitle", "🌹 Rose");

        mouseClick(named(window, "settingsRow_themeMode"));
        named(window, "themeModePicker");
        verify(child(named(window, "themeModeChoice_system"), "choiceCheck") !== null);
        mouseClick(named(window, "themeModeChoice_dark"));
        hidden(window, "themeModePicker");
        compare(TestData.textPreference("theme_mode"), "dark");
        compare(TestData.textPreference("app_theme"), "rose");
        tryCompare(named(window, "settingsRow_themeMode"), "subtitle", "Dark");
    }

    // Drags the pointer down over the item by that many pixels, in small steps as a hand does.
    function dragDown(window, item, pixels) {
        const steps = 20;
        const x = item.width / 2;
        // The sheet shrinks under the pointer: each step is placed from where the drag began.
        const origin = item.mapToItem(null, x, 40);
        mousePress(item, x, 40);
        for (let step = 1; step <= steps; ++step) {
            const here = item.mapFromItem(null, origin.x, origin.y + step * pixels / steps);
            mouseMove(item, here.x, here.y, 10, Qt.LeftButton);
        }
        const end = item.mapFromItem(null, origin.x, origin.y + pixels);
        mouseRelease(item, end.x, end.y, Qt.LeftButton, Qt.NoModifier, 10);
    }

    function test_thePickerOpensAtSeventyPercentAndADragToItsMinimumClosesIt() {
        const window = shown(settingsWindow, 400);
        mouseClick(named(window, "settingsRow_theme"));
        const sheet = named(window, "themePickerSheet");
        verify(sheet.inBottomSheet);
        compare([sheet.size, sheet.minSize, sheet.maxSize], [0.7, 0.4, 0.9]);
        const popup = window.stack.currentItem.pickers.openSheet;
        tryCompare(popup, "opened", true);
        const list = named(window, "themePickerList");
        const room = sheet.Sheet.availableHeight;
        compare(sheet.height, Math.round(room * 0.7));
        // A short drag down lets it settle back, open.
        dragDown(window, list, room * 0.1);
        tryCompare(popup, "opened", true);
        verify(lookUp(window, "themePicker") !== null);
        // Down past its minimum: it closes, and nothing is written.
        dragDown(window, list, room * 0.5);
        hidden(window, "themePicker");
        compare(TestData.textPreference("app_theme"), null);
    }
}
