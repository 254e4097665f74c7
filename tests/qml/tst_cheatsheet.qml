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

        function lines(item) {
            const found = [];
            for (let index = 0; index < item.children.length; ++index) {
                const child = item.children[index];
                if (child.objectName === "shortcutLine" && child.visible)
                    found.push(child);
                found.push(...lines(child));
            }
            return found;
        }

        function test_everyLineShowsWhenThePanelHasRoom_data() {
            return [
                { tag: "en", language: "en" },
                { tag: "de", language: "de" },
                { tag: "pl", language: "pl" },
                { tag: "ja", language: "ja" },
            ];
        }

        // In Japanese the sheet cut its last line although the panel had room to grow.
        function test_everyLineShowsWhenThePanelHasRoom(data) {
            L10n.setLanguage(data.language);
            const sheet = createTemporaryObject(sheetComponent, root, { width: 1280 });
            waitForRendering(sheet);
            const panel = findChild(sheet, "shortcutsPanel");
            const body = findChild(sheet, "shortcutsBody");
            tryVerify(() => lines(body.contentItem).length > 10);
            wait(50);
            const all = lines(body.contentItem);
            let bottom = 0;
            for (const line of all)
                bottom = Math.max(bottom, line.mapToItem(body.contentItem, 0, line.height).y);
            verify(bottom <= body.contentHeight, "the content ends at " + body.contentHeight + " before the last line's foot at " + bottom);
            if (panel.height < 700 * 0.8)
                verify(bottom <= body.height, "the panel of " + panel.height + " shows its body to " + body.height + ", the last line ends at " + bottom);
        }

        function test_theModifierIsNamedInTheLanguage() {
            L10n.setLanguage("de");
            const sheet = createTemporaryObject(sheetComponent, root, { width: 800 });
            const general = sheet.sheetContent.groups[0];
            compare(general.entries[0].keys, "Strg+K");
            compare(sheet.sheetContent.groups[1].entries[0].keys, "Strg+1");
        }

        // The sheet listed Ctrl+7 while the community screen was not built and its key did nothing; it
        // leads to the community feed now.
        function test_onlyKeysThatLeadSomewhereAreShown() {
            const sheet = createTemporaryObject(sheetComponent, root, { width: 1280 });
            const body = findChild(sheet, "shortcutsBody");
            tryVerify(() => lines(body.contentItem).length > 10);
            const keys = lines(body.contentItem).map(line => line.children[1].label);
            for (const shown of ["Ctrl+1", "Ctrl+2", "Ctrl+6", "Ctrl+7", "Ctrl+K", "Ctrl+F", "Ctrl+,"])
                verify(keys.includes(shown), shown + " is listed");
        }

        function test_ctrlSlashOpensItAndOnlyEscClosesIt() {
            const app = createTemporaryObject(appComponent, null);
            App.router.go(App.router.homeLocation);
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
