import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

Item {
    id: root

    width: 800
    height: 600

    Component {
        id: rowCountComponent

        RowCount {
        }
    }

    Component {
        id: toolbarButtonComponent

        ToolbarIconButton {
            icon: "search"
            tooltip: "Search"
        }
    }

    Component {
        id: searchFieldComponent

        ToolbarSearchField {
            width: 300
            placeholderText: "Search"
        }
    }

    Component {
        id: headerComponent

        PageHeader {
            width: 800
            title: "Recipes"
        }
    }

    Component {
        id: emptyComponent

        EmptyState {
            width: 400
            height: 400
            icon: "inbox"
            title: "No recipes yet"
            message: "Add one to get started."
        }
    }

    Component {
        id: regionComponent

        ContextMenuRegion {
            width: 200
            height: 100
        }
    }

    Component {
        id: menuEntryComponent

        ContextMenuItem {
            icon: "delete"
            label: "Delete"
            destructive: true
        }
    }

    Component {
        id: navRowComponent

        NavRow {
            width: 220
            icon: "home"
            label: "Home"
        }
    }

    Component {
        id: refreshComponent

        AppRefreshIndicator {
            width: 300
            height: 300

            ListView {
                model: 50
                delegate: Text {
                    required property int index

                    height: 30
                    text: "Row " + index
                }
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    TestCase {
        id: testCase

        name: "SharedControls"
        when: windowShown

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, testCase, {
                    "target": target,
                    "signalName": signalName
                });
        }

        // A row of an open context menu, which lives in the window's overlay; null when none is open.
        function findMenuRow() {
            return findChild(root.Overlay.overlay, "contextMenuRow");
        }

        function test_rowCountCapsAt9999_data() {
            return [{
                    "tag": "9999",
                    "count": 9999,
                    "text": "9999"
                }, {
                    "tag": "10000",
                    "count": 10000,
                    "text": "9999+"
                }, {
                    "tag": "250000",
                    "count": 250000,
                    "text": "9999+"
                }];
        }

        function test_rowCountCapsAt9999(data) {
            compare(createTemporaryObject(rowCountComponent, root, {
                        "count": data.count
                    }).text, data.text);
        }

        function test_aToolbarButtonWithoutAnActionIsMutedAndIgnoresTaps() {
            const button = createTemporaryObject(toolbarButtonComponent, root, {
                    "enabled": false
                });
            const spy = spyOn(button, "clicked");
            mouseClick(button);
            compare(spy.count, 0);
            const icon = findChild(button, "toolbarIcon");
            fuzzyCompare(icon.color.a, 0.5, 0.01);
            const enabled = createTemporaryObject(toolbarButtonComponent, root, {
                    "x": 100
                });
            const enabledSpy = spyOn(enabled, "clicked");
            mouseClick(enabled);
            compare(enabledSpy.count, 1);
            compare(findChild(enabled, "toolbarIcon").color, App.appearance.textSecondary);
        }

        function test_theTooltipCarriesTheShortcut() {
            const button = createTemporaryObject(toolbarButtonComponent, root, {
                    "tooltip": "Collapse sidebar",
                    "shortcut": "Ctrl+B"
                });
            compare(button.tooltipText, "Collapse sidebar   Ctrl+B");
        }

        function test_aTooltipIsOpaqueAndGoesWithThePointer() {
            const button = createTemporaryObject(toolbarButtonComponent, root, {
                    "x": 200,
                    "y": 200
                });
            const tip = findChild(button, "toolTip");
            verify(tip !== null);
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => tip.opened, 2000);
            compare(tip.text, "Search");
            // Regression: drawn at 90 % over the row below it, and fading out for half a second.
            const background = tip.background;
            compare(background.opacity, 1);
            compare(background.color.a, 1);
            mouseMove(root, 5, 5);
            tryVerify(() => !tip.visible, 300);
        }

        function test_clearingTheSearchFieldReportsAnEmptyTextOnce() {
            const field = createTemporaryObject(searchFieldComponent, root);
            const edits = spyOn(field, "edited");
            const clear = findChild(field, "clearButton");
            verify(!clear.visible);
            mouseClick(findChild(field, "searchField"));
            keyClick(Qt.Key_A);
            compare(field.text, "a");
            compare(edits.count, 1);
            verify(clear.visible);
            mouseClick(clear);
            compare(field.text, "");
            verify(!clear.visible);
            compare(edits.count, 2);
            compare(edits.signalArguments[1][0], "");
            verify(findChild(field, "searchField").activeFocus, "clearing keeps the focus");

            // Text set by the owner shows the button too, without being reported.
            field.text = "soup";
            verify(clear.visible);
            compare(edits.count, 2);
        }

        function test_aSubtitleMakesTheHeader18Taller() {
            const plain = createTemporaryObject(headerComponent, root);
            const withSubtitle = createTemporaryObject(headerComponent, root, {
                    "subtitle": "12 recipes"
                });
            compare(plain.height, 70);
            compare(withSubtitle.height - plain.height, 18);
        }

        function test_anEmptyStateShowsItsActionOnlyWithACallback() {
            const labelOnly = createTemporaryObject(emptyComponent, root, {
                    "actionLabel": "Add recipe"
                });
            verify(!findChild(labelOnly, "emptyAction").visible);
            let pressed = 0;
            const both = createTemporaryObject(emptyComponent, root, {
                    "actionLabel": "Add recipe",
                    "action": () => pressed++
                });
            const action = findChild(both, "emptyAction");
            verify(action.visible);
            mouseClick(action);
            compare(pressed, 1);
        }

        function test_aRegionWithoutEntriesIgnoresTheRightButton() {
            const region = createTemporaryObject(regionComponent, root);
            mouseClick(region, 50, 50, Qt.RightButton);
            wait(50);
            compare(testCase.findMenuRow(), null);
        }

        function test_aRightClickOpensTheMenuAndAChoiceTriggersItsEntry() {
            const entry = createTemporaryObject(menuEntryComponent, testCase);
            const triggered = spyOn(entry, "triggered");
            // Lists of objects are assigned once made: as initial properties they arrive empty.
            const region = createTemporaryObject(regionComponent, root);
            region.entries = [entry];
            mouseClick(region, 50, 50, Qt.RightButton);
            tryVerify(() => testCase.findMenuRow() !== null);
            const row = testCase.findMenuRow();
            compare(row.contentItem.children[1].color, App.appearance.scheme.error);
            mouseClick(row);
            compare(triggered.count, 1);
            tryVerify(() => testCase.findMenuRow() === null);
        }

        // The entries belong to whoever opened the menu (a list's row, a menu of choices made anew) and
        // may go first: the menu then closes, and reads nothing of the entry that has gone.
        function test_aMenuWhoseEntryGoesClosesWithoutAFault() {
            failOnWarning(/TypeError/);
            const entry = menuEntryComponent.createObject(testCase);
            const region = createTemporaryObject(regionComponent, root);
            region.entries = [entry];
            mouseClick(region, 50, 50, Qt.RightButton);
            tryVerify(() => testCase.findMenuRow() !== null);
            entry.destroy();
            tryVerify(() => testCase.findMenuRow() === null);
        }

        // Opened near the window's bottom edge, the menu rises to stay inside the window.
        function test_aMenuOpenedNearTheBottomStaysInTheWindow() {
            const entries = [];
            for (let i = 0; i < 6; ++i)
                entries.push(createTemporaryObject(menuEntryComponent, testCase));
            const region = createTemporaryObject(regionComponent, root, { "y": root.height - 100 });
            region.entries = entries;
            mouseClick(region, 50, 95, Qt.RightButton);
            tryVerify(() => testCase.findMenuRow() !== null);
            // In the window's coordinates, once the rows are laid out and the menu has grown in.
            const rows = testCase.findMenuRow().parent;
            const bottom = () => rows.mapToItem(null, 0, rows.implicitHeight).y;
            tryVerify(() => rows.height > 0 && bottom() <= root.height, 1000, "the rows end past the window, at " + bottom());
            keyClick(Qt.Key_Escape);
            tryVerify(() => testCase.findMenuRow() === null);
        }

        function test_aNavRowReportsTheSecondaryTapAtTheGlobalPosition() {
            const row = createTemporaryObject(navRowComponent, root, {
                    "x": 40,
                    "y": 60,
                    "count": 12
                });
            const taps = spyOn(row, "secondaryTapped");
            mouseClick(row, 10, 10, Qt.RightButton);
            compare(taps.count, 1);
            const expected = row.mapToGlobal(10, 10);
            compare(taps.signalArguments[0][0].x, expected.x);
            compare(taps.signalArguments[0][0].y, expected.y);
            compare(findChild(row, "navCount").text, "12");
            compare(row.height, 34);
        }

        function test_aRefreshWithoutWorkShowsTheIndicatorBriefly() {
            const indicator = createTemporaryObject(refreshComponent, root);
            indicator.startRefresh();
            verify(indicator.refreshing);
            verify(findChild(indicator, "refreshSpinner").visible);
            tryCompare(indicator, "refreshing", false, 2000);
        }

        function test_aRefreshWaitsForTheScreensPromise() {
            let settle = null;
            const indicator = createTemporaryObject(refreshComponent, root, {
                    "refresh": () => new Promise(resolve => settle = resolve)
                });
            indicator.startRefresh();
            wait(600);
            verify(indicator.refreshing, "still waiting for the screen");
            settle();
            tryCompare(indicator, "refreshing", false);
        }
    }
}
