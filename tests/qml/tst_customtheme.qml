import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The custom theme editor over settings of its own and a desktop brightness the test sets: the opening
// colours and the linked cover, a colour picked and cancelled, the tabs following the desktop, the
// presets, link and unlink, the save and a refused one, and the preview card's drawing.
Item {
    id: root

    width: 900
    height: 800

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    Component {
        id: fixtureComponent

        CustomThemeFixture {}
    }

    Component {
        id: brightnessComponent

        FakePlatformBrightness {}
    }

    Component {
        id: stackComponent

        StackView {
            anchors.fill: parent
        }
    }

    Component {
        id: belowComponent

        Item {}
    }

    Component {
        id: screenComponent

        CustomThemeScreen {}
    }

    Component {
        id: cardComponent

        ThemePreviewCard {
            width: 400
        }
    }

    TestCase {
        id: test

        name: "CustomTheme"
        when: windowShown

        property var fixture: null
        property var brightness: null
        property var stack: null

        function init() {
            L10n.setLanguage("en");
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.brightness = createTemporaryObject(brightnessComponent, root);
            test.stack = createTemporaryObject(stackComponent, root);
        }

        // The editor pushed on a stack over a page below it, as its callers push it.
        function show(dark) {
            test.brightness.setPrefersDark(dark === true);
            test.stack.push(belowComponent);
            const screen = test.stack.push(screenComponent, {
                services: test.fixture.services,
                brightness: test.brightness
            });
            verify(screen);
            tryCompare(test.stack, "busy", false);
            waitForRendering(screen);
            return screen;
        }

        function named(parent, name) {
            const found = findChild(parent, name);
            verify(found, name);
            return found;
        }

        function code(screen, tab, role) {
            return findChild(named(screen, "customThemeTile_" + tab + "_" + role), "colorCode").text;
        }

        function codes(screen, tab) {
            return ["background", "primary", "accent"].map(role => code(screen, tab, role));
        }

        function showTab(screen, tab) {
            mouseClick(named(screen, "customThemeTab_" + tab));
            tryCompare(screen, "currentTab", tab);
            // Until the tab has slid in, a click lands on the one going out.
            const body = named(screen, "customThemeTabBody_" + tab);
            tryVerify(() => Math.abs(body.mapToItem(screen, 0, 0).x) < 0.5);
            waitForRendering(screen);
        }

        // Scrolls the tab until the item shows and clicks it.
        function clickIn(screen, tab, name) {
            const scroll = named(screen, "customThemeScroll_" + tab);
            const item = named(scroll, name);
            const top = item.mapToItem(scroll.contentItem, 0, 0).y;
            scroll.contentY = Math.max(0, Math.min(top - 40, scroll.contentHeight - scroll.height));
            waitForRendering(screen);
            mouseClick(item);
        }

        // Opens the colour dialog from the tile and answers it with the hexadecimal colour typed in.
        function pick(screen, tab, role, hex) {
            clickIn(screen, tab, "customThemeTile_" + tab + "_" + role);
            const dialog = named(screen, "customThemeColorPicker");
            tryCompare(dialog, "opened", true);
            const field = findChild(dialog.contentItem, "hexField");
            mouseClick(field);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (const digit of hex)
                keyClick(digit);
            mouseClick(findChild(dialog.contentItem, "colorSelectButton"));
            tryCompare(dialog, "visible", false);
        }

        function test_opensWithTheDefaultsAndTheDarkTabCovered() {
            const screen = show(false);
            compare(named(screen, "screenTitle").text, "Custom Theme");
            compare(named(screen, "customThemeTab_0").text, "Light");
            compare(named(screen, "customThemeTab_1").text, "Dark");
            compare(codes(screen, 0), ["#F5F5F5", "#6750A4", "#7D5260"]);
            compare(codes(screen, 1), ["#1F1F1F", "#A394CB", "#B7919E"]);
            const overlays = [named(named(screen, "customThemeTabBody_0"), "customThemeLinkedOverlay"), named(named(screen, "customThemeTabBody_1"), "customThemeLinkedOverlay")];
            verify(!overlays[0].visible);
            verify(overlays[1].visible);
            compare(named(overlays[1], "customThemeLinkedText").text, "Colors are auto-generated from your light theme");
            compare(named(overlays[1], "customThemeUnlock").text, "Customize colors");
            compare(named(screen, "customThemeLink_0").text, "Link to light");
            verify(!named(screen, "customThemeLink_1").visible);
            const presets = [];
            const tiles = named(screen, "customThemePresets_0").children;
            for (let i = 0; i < tiles.length; ++i) {
                if (tiles[i].objectName.startsWith("preset_0_"))
                    presets.push(tiles[i].objectName.substring(9));
            }
            compare(presets, ["brindlewick", "forest", "ocean", "sunset", "midnight", "rose", "frost", "ember", "spring", "alchemist", "matcha"]);
        }

        function test_thePickedLightPrimaryMakesTheDarkOneAtOnce() {
            const screen = show(false);
            pick(screen, 0, "primary", "ff0000");
            compare(code(screen, 0, "primary"), "#FF0000");
            compare(code(screen, 1, "primary"), "#FF6666");
            // Both previews follow at once.
            compare(findChild(named(screen, "customThemePreview_0"), "previewPrimaryButton").color, screen.editor.lightPreview.primary);
            compare(findChild(named(screen, "customThemePreview_1"), "previewPrimaryButton").color, screen.editor.darkPreview.primary);
            verify(Qt.colorEqual(screen.editor.darkPreview.accent, "#b7919e"));
        }

        function test_aCancelledDialogChangesNothing() {
            const screen = show(false);
            clickIn(screen, 0, "customThemeTile_0_background");
            const dialog = named(screen, "customThemeColorPicker");
            tryCompare(dialog, "opened", true);
            compare(findChild(dialog.contentItem, "colorPickerTitle").text, "Background");
            mouseClick(findChild(dialog.contentItem, "colorCancelButton"));
            tryCompare(dialog, "visible", false);
            compare(codes(screen, 0), ["#F5F5F5", "#6750A4", "#7D5260"]);
            compare(codes(screen, 1), ["#1F1F1F", "#A394CB", "#B7919E"]);
        }

        function test_aDarkDesktopPutsTheDarkTabFirstAndSwitchesWhileOpen() {
            const screen = show(true);
            compare(named(screen, "customThemeTab_0").text, "Dark");
            compare(codes(screen, 0), ["#1F1F1F", "#A394CB", "#B7919E"]);
            pick(screen, 0, "primary", "a394cb");
            compare(code(screen, 1, "primary"), "#4A3976");
            compare(named(named(screen, "customThemeTabBody_1"), "customThemeLinkedText").text, "Colors are auto-generated from your dark theme");

            test.brightness.setPrefersDark(false);
            waitForRendering(screen);
            compare(named(screen, "customThemeTab_0").text, "Light");
            compare(codes(screen, 0)[1], "#4A3976");
            compare(named(named(screen, "customThemeTabBody_1"), "customThemeLinkedText").text, "Colors are auto-generated from your light theme");
        }

        function test_unlinkKeepsTheColoursAndLinkRederives() {
            const screen = show(false);
            showTab(screen, 1);
            mouseClick(named(named(screen, "customThemeTabBody_1"), "customThemeUnlock"));
            verify(!named(named(screen, "customThemeTabBody_1"), "customThemeLinkedOverlay").visible);
            compare(codes(screen, 1), ["#1F1F1F", "#A394CB", "#B7919E"]);
            pick(screen, 1, "accent", "123456");
            compare(code(screen, 1, "accent"), "#123456");
            verify(named(screen, "customThemeLink_1").visible);
            clickIn(screen, 1, "customThemeLink_1");
            verify(named(named(screen, "customThemeTabBody_1"), "customThemeLinkedOverlay").visible);
            compare(code(screen, 1, "accent"), "#B7919E");
        }

        // The preset's palette of the tab's own brightness.
        function test_aPresetLoadsThePaletteOfItsTab() {
            const screen = show(false);
            clickIn(screen, 0, "preset_0_forest");
            compare(codes(screen, 0), ["#FAF8F4", "#2C6736", "#CDA040"]);
            showTab(screen, 1);
            mouseClick(named(named(screen, "customThemeTabBody_1"), "customThemeUnlock"));
            clickIn(screen, 1, "preset_1_forest");
            compare(codes(screen, 1), ["#0C1408", "#7DB685", "#E2C468"]);
            // Unlinked, the light tab kept its colours.
            compare(codes(screen, 0), ["#FAF8F4", "#2C6736", "#CDA040"]);
            compare(findChild(named(screen, "preset_0_forest"), "presetLabel").text, "🌿 Forest");
        }

        function test_savingStoresAndCloses() {
            const screen = show(false);
            pick(screen, 0, "background", "ffeedd");
            mouseClick(named(screen, "customThemeSave"));
            tryCompare(test.stack, "depth", 1);
            compare(test.fixture.storedInteger("custom_theme_bg"), 0xFFFFEEDD);
            compare(test.fixture.storedInteger("custom_theme_primary"), 0xFF6750A4);
            compare(test.fixture.storedText("app_theme"), "custom");
            compare(test.fixture.storedBoolean("custom_theme_dark_linked"), true);
            compare(test.fixture.storedInteger("custom_theme_dark_bg"), null);
        }

        function test_backStoresNothingAndReopeningShowsTheStoredColours() {
            test.fixture.storeColors("#102030", "#405060", "#708090", true);
            let screen = show(false);
            pick(screen, 0, "primary", "00ff00");
            mouseClick(named(screen, "customThemeBack"));
            tryCompare(test.stack, "depth", 1);
            compare(test.fixture.storedInteger("custom_theme_primary"), 0xFF405060);
            screen = test.stack.push(screenComponent, {
                services: test.fixture.services,
                brightness: test.brightness
            });
            tryCompare(test.stack, "busy", false);
            compare(codes(screen, 0), ["#102030", "#405060", "#708090"]);
        }

        function test_aRefusedSaveKeepsTheEditorOpenWithTheBanner() {
            const screen = show(false);
            test.fixture.refuseWrites(true);
            mouseClick(named(screen, "customThemeSave"));
            tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message.startsWith("Something went wrong: "), 3000, "the error banner");
            compare(test.stack.depth, 2);
            compare(test.stack.currentItem, screen);
            compare(test.fixture.storedInteger("custom_theme_bg"), null);
            App.snackbar.dismissCurrent();
            // The next try goes through.
            test.fixture.refuseWrites(false);
            mouseClick(named(screen, "customThemeSave"));
            tryCompare(test.stack, "depth", 1);
            compare(test.fixture.storedInteger("custom_theme_bg"), 0xFFF5F5F5);
        }

        // The card draws one palette; the brightness changes the shadow alone.
        function test_thePreviewCard() {
            const palette = test.fixture.preview("#f5f5f5", "#6750a4", "#7d5260", false);
            const asLight = createTemporaryObject(cardComponent, root, { preview: palette });
            const asDark = createTemporaryObject(cardComponent, root, { preview: test.fixture.preview("#f5f5f5", "#6750a4", "#7d5260", true) });
            waitForRendering(asDark);
            fuzzyCompare(named(asLight, "previewShadow").color.a, 0.1, 0.01);
            fuzzyCompare(named(asDark, "previewShadow").color.a, 0.4, 0.01);
            for (const name of ["previewFrame", "previewTitleBar", "previewRecipeCard", "previewChipDinner", "previewChipIndian", "previewChipSpicy", "previewPrimaryButton", "previewPlusButton", "previewColorBar_0"])
                compare(named(asDark, name).color, named(asLight, name).color, name);

            compare(named(asLight, "previewProductName").text, "Brindlewick");
            compare(named(asLight, "previewRecipeTitle").text, "Butter Chicken");
            compare(named(asLight, "previewDuration").text, "45 min");
            compare(named(asLight, "previewServings").text, "4 servings");
            const widths = [0, 1, 2, 3, 4].map(i => named(asLight, "previewColorBar_" + i).width);
            const unit = widths[4];
            verify(unit > 0, "the bar's widths " + widths);
            for (const [i, weight] of [3, 2, 2, 2, 1].entries())
                fuzzyCompare(widths[i] / unit, weight, 0.001);
            // The default accent is dark: a white plus.
            compare(named(asLight, "previewPlusIcon").color, Qt.color("white"));
            compare(named(asLight, "previewChipSpicy").color, palette.spicyFill);

            L10n.setLanguage("de");
            const german = createTemporaryObject(cardComponent, root, { preview: palette });
            waitForRendering(german);
            compare(named(german, "previewChipDinner").label, "Dinner");
            compare(named(german, "previewChipIndian").label, "Indian");
            compare(named(german, "previewChipSpicy").label, "Spicy");
            compare(named(german, "previewProductName").text, "Brindlewick");
            compare(named(german, "previewServings").text, "4 Portionen");
        }

        function test_aLightAccentGetsABlackPlus() {
            const screen = show(false);
            pick(screen, 0, "accent", "ffff00");
            compare(findChild(named(screen, "customThemePreview_0"), "previewPlusIcon").color, Qt.color("black"));
        }
    }
}
