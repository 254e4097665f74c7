import QtQuick
import QtTest
import Brindlewick

// The keyboard shortcuts sheet: its columns by the body's width, its language, and its keys in the
// main window.
Item {
    id: root

    width: 900
    height: 700

    Component {
        id: sheetComponent

        ShortcutsCheatSheetOverlay {
            overlays: App.overlays
            height: 700
        }
    }

    Component {
        id: appComponent

        BrindlewickApp {}
    }

    TestCase {
        id: testCase

        name: "CheatSheet"
        when: windowShown

        function cleanup() {
            L10n.setLanguage("en");
            App.overlays.closeShortcutsCheatSheet();
            App.overlays.closeCommandPalette();
        }

        function test_twoColumnsFrom560_data() {
            // The panel keeps 24 free on either side of the window and its body 24 inside the panel.
            return [
                { tag: "559 wide", body: 559, columns: false },
                { tag: "560 wide", body: 560, columns: true },
            ];
        }

        function test_twoColumnsFrom560(data) {
            const sheet = createTemporaryObject(sheetComponent, root, { width: data.body + 96 });
            compare(sheet.bodyWidth, data.body);
            compare(sheet.twoColumns, data.columns);
        }

        function test_theModifierIsNamedInTheLanguage() {
            L10n.setLanguage("de");
            const sheet = createTemporaryObject(sheetComponent, root, { width: 800 });
            const general = sheet.sheetContent.groups[0];
            compare(general.entries[0].keys, "Strg+K");
            compare(sheet.sheetContent.groups[1].entries[0].keys, "Strg+1");
        }

        function test_ctrlSlashOpensItAndOnlyEscClosesIt() {
            const app = createTemporaryObject(appComponent, null);
            App.router.go("/");
            app.requestActivate();
            tryVerify(() => app.active, 5000);
            const before = app.activeFocusItem;

            keyClick(Qt.Key_Slash, Qt.ControlModifier);
            verify(App.overlays.shortcutsCheatSheetOpen);
            const host = findChild(app.contentItem, "shortcutsCheatSheetHost");
            tryVerify(() => host.overlay !== null && host.overlay.activeFocus, 2000, "the sheet takes the focus");

            // The sheet lies outside the shortcuts: Ctrl+/ does not close it.
            keyClick(Qt.Key_Slash, Qt.ControlModifier);
            verify(App.overlays.shortcutsCheatSheetOpen);
            keyClick(Qt.Key_Escape);
            verify(!App.overlays.shortcutsCheatSheetOpen);
            tryVerify(() => app.activeFocusItem === before, 2000, "the focus is back where it was");
        }
    }
}
