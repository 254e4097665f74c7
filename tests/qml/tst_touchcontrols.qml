import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

Item {
    id: root

    width: 800
    height: 600

    Component {
        id: rowComponent

        TouchRow {
            icon: "settings"
            title: "Settings"
        }
    }

    Component {
        id: groupComponent

        TouchGroup {
            width: 400
        }
    }

    Component {
        id: segmentComponent

        TouchSegment {
        }
    }

    Component {
        id: segmentedComponent

        TouchSegmented {
            haptics: RecordingHaptics {
            }
        }
    }

    Component {
        id: fieldButtonComponent

        TouchFieldButton {
            icon: "tune"
            tooltip: "Filters"
        }
    }

    Component {
        id: fabComponent

        AccentFab {
            icon: "add"
            label: "New recipe"
            extended: true
        }
    }

    Component {
        id: routerComponent

        AppRouter {
        }
    }

    Component {
        id: searchButtonComponent

        SearchFieldButton {
            width: 360
        }
    }

    Component {
        id: spyComponent

        SignalSpy {
        }
    }

    TestCase {
        id: testCase

        name: "TouchControls"
        when: windowShown

        function dividersOf(group) {
            return testCase.findChildren(group, "touchDivider");
        }

        function test_dividersLieBetweenRows_data() {
            return [{
                    "tag": "no rows",
                    "rows": 0,
                    "dividers": 0
                }, {
                    "tag": "one row",
                    "rows": 1,
                    "dividers": 0
                }, {
                    "tag": "three rows",
                    "rows": 3,
                    "dividers": 2
                }];
        }

        function test_dividersLieBetweenRows(data) {
            const rows = [];
            for (let i = 0; i < data.rows; ++i)
                rows.push(createTemporaryObject(rowComponent, root, {
                            "title": "Row " + i
                        }));
            // Lists of objects are assigned once made: as initial properties they arrive empty.
            const group = createTemporaryObject(groupComponent, root);
            group.rows = rows;
            // The card's column lays its rows out before the next frame.
            group.Window.window.update();
            waitForRendering(group);
            compare(testCase.dividersOf(group).length, data.dividers);
            if (data.rows === 0) {
                compare(group.implicitHeight, 0);
                return;
            }
            compare(group.implicitHeight, 52 * data.rows + data.dividers);
            // Stacked in order, each divider right below the row before it, indented past the icons.
            for (let i = 1; i < data.rows; ++i)
                compare(rows[i].y, i * 53);
            for (const divider of testCase.dividersOf(group))
                compare(divider.children[0].x, 52);
        }

        function test_aRowWithAnEmptySubtitleCentresItsTitle() {
            const row = createTemporaryObject(rowComponent, root, {
                    "width": 360,
                    "subtitle": ""
                });
            row.Window.window.update();
            waitForRendering(row);
            compare(row.height, 52);
            verify(!findChild(row, "touchRowSubtitle").visible);
            const title = findChild(row, "touchRowTitle");
            const centre = title.mapToItem(row, 0, title.height / 2).y;
            fuzzyCompare(centre, 26, 1);
        }

        function test_onlyAnotherSegmentClicksAndReports() {
            const control = createTemporaryObject(segmentedComponent, root, {
                    "selectedValue": "list"
                });
            // The segments belong to the control, so that they go with it.
            const segments = [segmentComponent.createObject(control, {
                        "value": "list",
                        "label": "List",
                        "icon": "list"
                    }), segmentComponent.createObject(control, {
                        "value": "grid",
                        "label": "Grid",
                        "icon": "grid_view"
                    })];
            control.segments = segments;
            control.Window.window.update();
            waitForRendering(control);
            const activated = createTemporaryObject(spyComponent, testCase, {
                    "target": control,
                    "signalName": "activated"
                });
            const buttons = findChildren(control, "touchSegment");
            mouseClick(buttons[0]);
            compare(activated.count, 0);
            compare(control.haptics.selectionClicks, 0);
            mouseClick(buttons[1]);
            compare(control.haptics.selectionClicks, 1);
            compare(activated.count, 1);
            compare(activated.signalArguments[0][0], "grid");
            // The owner decides: until it passes the new value, the first stays selected.
            verify(buttons[0].selected);
        }

        function findChildren(parent, name) {
            const found = [];
            const visit = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child.objectName === name)
                        found.push(child);
                    visit(child);
                }
            };
            visit(parent);
            return found;
        }

        function test_theBadgeShowsFromOne_data() {
            return [{
                    "tag": "0",
                    "count": 0,
                    "shown": false
                }, {
                    "tag": "12",
                    "count": 12,
                    "shown": true
                }];
        }

        function test_theBadgeShowsFromOne(data) {
            const button = createTemporaryObject(fieldButtonComponent, root, {
                    "badgeCount": data.count
                });
            compare(button.width, 46);
            compare(findChild(button, "fieldButtonBadge").visible, data.shown);
            if (data.shown)
                compare(findChild(button, "fieldButtonBadgeText").text, "12");
        }

        function test_collapsingTheFabAnimatesItsWidth() {
            // In a slot of its own, where it stays centred.
            const fab = createTemporaryObject(fabComponent, root, {
                    "x": 300,
                    "y": 300,
                    "width": 300
                });
            const button = findChild(fab, "fabButton");
            const extendedWidth = button.width;
            verify(extendedWidth > 56);
            const centre = fab.x + button.x + button.width / 2;
            fab.extended = false;
            wait(100);
            verify(button.width < extendedWidth && button.width > 56, "between the two forms: " + button.width);
            tryCompare(button, "width", 56);
            fuzzyCompare(fab.x + button.x + button.width / 2, centre, 1);
        }

        function test_theSearchButtonOpensSearchOnTop() {
            const router = createTemporaryObject(routerComponent, testCase);
            router.go("/");
            const button = createTemporaryObject(searchButtonComponent, root, {
                    "router": router
                });
            compare(button.height, 46);
            mouseClick(button);
            compare(router.location, "/search");
            verify(router.canPop);
            router.pop();
            compare(router.location, "/");
        }
    }
}
