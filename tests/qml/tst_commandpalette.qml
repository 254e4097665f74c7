import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The command palette in the main window: opened with Ctrl+K, driven by the keyboard alone.
TestCase {
    id: testCase

    name: "CommandPalette"
    when: windowShown

    Component {
        id: appComponent

        BrindlewickApp {}
    }

    function shownApp() {
        const app = createTemporaryObject(appComponent, null);
        verify(app !== null, "the root component could not be created");
        App.router.go("/");
        app.requestActivate();
        tryVerify(() => app.active, 5000, "the main window takes the keyboard");
        return app;
    }

    // Opens the palette with its shortcut and waits until its search field holds the focus.
    function openPalette(app) {
        keyClick(Qt.Key_K, Qt.ControlModifier);
        verify(App.overlays.commandPaletteOpen);
        const host = findChild(app.contentItem, "commandPaletteHost");
        tryVerify(() => host.overlay !== null && host.overlay.searchField.activeFocus, 2000, "the search field takes the focus");
        return host.overlay;
    }

    function type(text) {
        for (const character of text)
            keyClick(character);
    }

    function cleanup() {
        L10n.setLanguage("en");
        App.overlays.closeCommandPalette();
        App.overlays.closeShortcutsCheatSheet();
    }

    function test_theFooterHintsAreWholeWhereTheyFit_data() {
        return [
            { tag: "en", language: "en" },
            { tag: "de", language: "de" },
            { tag: "pl", language: "pl" },
            { tag: "ja", language: "ja" },
        ];
    }

    // The footer cut "Keyboard shortcuts" to "Keyboard shortc…" in a palette with room for it.
    function test_theFooterHintsAreWholeWhereTheyFit(data) {
        L10n.setLanguage(data.language);
        const palette = openPalette(shownApp());
        palette.Window.window.update();
        waitForRendering(palette);
        for (const name of ["navigateHint", "openHint", "cheatSheetHint"]) {
            const hint = findChild(palette, name);
            verify(!hint.truncated, name + " \"" + hint.text + "\" is cut to " + hint.width + " of " + hint.implicitWidth);
        }
        L10n.setLanguage("en");
    }

    function test_withNothingTypedTheGoToSectionComesFirst() {
        const palette = openPalette(shownApp());
        const rows = palette.resultRows;
        compare(rows.selectedIndex, 0);
        compare(rows.data(rows.index(0, 0), CommandPaletteModel.LabelRole), "Home");
        compare(rows.data(rows.index(0, 0), CommandPaletteModel.SectionHeaderRole), "GO TO");
    }

    function test_aPrefixRanksTheCommandFirst() {
        const palette = openPalette(shownApp());
        type("fav");
        compare(palette.resultRows.query, "fav");
        compare(palette.resultRows.data(palette.resultRows.index(0, 0), CommandPaletteModel.LabelRole), "Favorites");
    }

    function test_enterOnANonMatchingQuerySearchesForIt() {
        const palette = openPalette(shownApp());
        type("zzqx");
        compare(palette.resultRows.count, 1);
        keyClick(Qt.Key_Return);
        verify(!App.overlays.commandPaletteOpen);
        tryCompare(App.router, "location", "/search?q=zzqx");
    }

    function test_arrowUpOnTheFirstRowSelectsTheLast() {
        const palette = openPalette(shownApp());
        const rows = palette.resultRows;
        keyClick(Qt.Key_Up);
        compare(rows.selectedIndex, rows.count - 1);
        keyClick(Qt.Key_Down);
        compare(rows.selectedIndex, 0);
        // Typing starts over at the first row.
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        type("o");
        compare(rows.selectedIndex, 0);
    }

    // The field took the focus a turn of the event loop after the palette came up, so the first key
    // typed right after opening could land in the page under it instead.
    function test_theFieldHoldsTheFocusAsThePaletteOpens() {
        const app = shownApp();
        const host = findChild(app.contentItem, "commandPaletteHost");
        App.overlays.openCommandPalette();
        verify(host.overlay !== null);
        verify(host.overlay.searchField.activeFocus, "the field has the keyboard before anything else runs");
        type("staples");
        compare(host.overlay.searchField.text, "staples");
    }

    // The rows past the shown ones are made in the background; a query that narrows the list before
    // they are done left the list asking, as it closed, to stop making a row the model no longer had.
    function test_aQueryTypedAtOnceLeavesNoRowHalfMade() {
        const app = shownApp();
        const host = findChild(app.contentItem, "commandPaletteHost");
        failOnWarning(/DelegateModel/);
        App.overlays.openCommandPalette();
        type("staples");
        App.overlays.closeCommandPalette();
        tryVerify(() => host.overlay === null);
        // The closed palette is deleted on the next turn of the event loop.
        wait(0);
    }

    function test_escClosesAndGivesTheFocusBack() {
        const app = shownApp();
        const before = app.activeFocusItem;
        const location = App.router.location;
        verify(before !== null);
        openPalette(app);
        verify(app.activeFocusItem !== before);
        keyClick(Qt.Key_Escape);
        verify(!App.overlays.commandPaletteOpen);
        tryVerify(() => app.activeFocusItem === before, 2000, "the focus is back where it was");
        compare(App.router.location, location);
    }

    function test_keysInThePaletteNeverReachTheShortcuts() {
        openPalette(shownApp());
        const location = App.router.location;
        keyClick(Qt.Key_2, Qt.ControlModifier);
        keyClick(Qt.Key_Slash, Qt.ControlModifier);
        keyClick(Qt.Key_K, Qt.ControlModifier);
        TestData.settle();
        compare(App.router.location, location);
        verify(App.overlays.commandPaletteOpen);
        verify(!App.overlays.shortcutsCheatSheetOpen);
    }

    function test_theShortcutsRowSwapsThePaletteForTheSheet() {
        const palette = openPalette(shownApp());
        type("hotkeys");
        compare(palette.resultRows.data(palette.resultRows.index(0, 0), CommandPaletteModel.LabelRole), "Keyboard shortcuts");
        keyClick(Qt.Key_Enter);
        verify(!App.overlays.commandPaletteOpen);
        verify(App.overlays.shortcutsCheatSheetOpen);
    }

    // "My Pantry" opened a placeholder dialog.
    function test_myPantryOpensThePantrySheet() {
        const app = shownApp();
        const palette = openPalette(app);
        type("my pantry");
        compare(palette.resultRows.data(palette.resultRows.index(0, 0), CommandPaletteModel.LabelRole), "My Pantry");
        keyClick(Qt.Key_Return);
        verify(!App.overlays.commandPaletteOpen);
        const opener = findChild(app.contentItem, "pantrySheetOpener");
        tryVerify(() => opener.openSheet !== null && opener.openSheet.opened && findChild(opener.openSheet.contentItem, "pantrySheet") !== null);
        compare(findChild(opener.openSheet.contentItem, "pantrySheetTitle").text, "My Pantry");
    }

    function test_whatCanIMakeOpensTheScreen() {
        const palette = openPalette(shownApp());
        type("what can");
        compare(palette.resultRows.data(palette.resultRows.index(0, 0), CommandPaletteModel.LabelRole), "What can I make?");
        keyClick(Qt.Key_Return);
        tryCompare(App.router, "location", "/pantry-cooking");
    }
}
