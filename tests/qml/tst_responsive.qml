import QtQuick
import QtQuick.Window
import QtTest
import Brindlewick

// Each case opens a window of its own size, since the breakpoints follow the window.
TestCase {
    id: testCase

    name: "Responsive"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias probe: probe
            property alias shellProbe: shellProbe
            property alias shell: shell

            visible: true

            Item {
                id: probe

                anchors.fill: parent

                readonly property bool compact: Responsive.isCompact
                readonly property bool medium: Responsive.isMedium
                readonly property bool rail: Responsive.useNavRail
                readonly property bool expanded: Responsive.useExpandedSidebar
                readonly property real contentWidth: Responsive.contentWidth
                readonly property bool twoPane: Responsive.useTwoPane
                readonly property int columns: Responsive.cookbookColumns
                readonly property var cap: Responsive.maxContentWidth
            }

            // A shell layout that publishes the width beside its sidebar.
            Item {
                id: shell

                width: 600
                height: 400
                ShellMetrics.contentWidth: shell.width

                Item {
                    id: shellProbe

                    readonly property real contentWidth: Responsive.contentWidth
                    readonly property bool twoPane: Responsive.useTwoPane
                }
            }
        }
    }

    function openWindow(width) {
        const window = createTemporaryObject(windowComponent, testCase, {
                "width": width,
                "height": 500
            });
        verify(window !== null);
        tryCompare(window, "width", width);
        return window;
    }

    function test_breakpoints_data() {
        return [{
                "tag": "599 is compact: the tab bar",
                "width": 599,
                "compact": true,
                "medium": false,
                "rail": false,
                "expanded": false,
                "columns": 2
            }, {
                "tag": "600 uses the rail",
                "width": 600,
                "compact": false,
                "medium": true,
                "rail": true,
                "expanded": false,
                "columns": 3
            }, {
                "tag": "899 still uses the rail",
                "width": 899,
                "compact": false,
                "medium": true,
                "rail": true,
                "expanded": false,
                "columns": 3
            }, {
                "tag": "900 the expanded sidebar",
                "width": 900,
                "compact": false,
                "medium": false,
                "rail": true,
                "expanded": true,
                "columns": 4
            }, {
                "tag": "1200 five columns",
                "width": 1200,
                "compact": false,
                "medium": false,
                "rail": true,
                "expanded": true,
                "columns": 5
            }];
    }

    function test_breakpoints(data) {
        const probe = openWindow(data.width).probe;
        compare(probe.compact, data.compact);
        compare(probe.medium, data.medium);
        compare(probe.rail, data.rail);
        compare(probe.expanded, data.expanded);
        compare(probe.columns, data.columns);
        compare(probe.cap, data.compact ? undefined : 1200);
    }

    function test_twoPanesNeedAContentWidthOf820BesideTheSidebar() {
        const narrow = openWindow(1063).probe;
        compare(narrow.contentWidth, 819);
        verify(!narrow.twoPane);
        const wide = openWindow(1064).probe;
        compare(wide.contentWidth, 820);
        verify(wide.twoPane);
    }

    function test_thePublishedContentWidthDecides() {
        const window = openWindow(1400);
        compare(window.shellProbe.contentWidth, 600);
        verify(!window.shellProbe.twoPane);
        window.shell.width = 900;
        compare(window.shellProbe.contentWidth, 900);
        verify(window.shellProbe.twoPane);
        // Outside the shell the window's own width counts.
        compare(window.probe.contentWidth, 1400 - 244);
    }

    function test_theBreakpointsFollowAResize() {
        const window = openWindow(1000);
        verify(window.probe.expanded);
        window.width = 700;
        tryCompare(window.probe, "expanded", false);
        verify(window.probe.medium);
    }

    Component {
        id: followerComponent

        Item {
            readonly property bool expanded: Responsive.useExpandedSidebar
            readonly property real windowWidth: Responsive.width
        }
    }

    // A page the navigation takes away is unparented before it is deleted: it is not laid out anew for
    // no window on its way out.
    function test_anItemTakenOutOfItsWindowKeepsItsBreakpoints() {
        const wide = openWindow(1000);
        const narrow = openWindow(700);
        const item = createTemporaryObject(followerComponent, wide.contentItem);
        verify(item.expanded);
        item.parent = null;
        verify(item.expanded);
        compare(item.windowWidth, 1000);
        item.parent = narrow.contentItem;
        verify(!item.expanded);
        compare(item.windowWidth, 700);
    }

    Component {
        id: cappedComponent

        Window {
            id: capWindow

            property alias constrained: constrained
            property alias list: list
            property var maxWidth: undefined

            visible: true

            ConstrainWidth {
                id: constrained

                anchors.fill: parent
                maxWidth: capWindow.maxWidth

                ListView {
                    id: list

                    anchors.fill: parent
                    model: 200
                    delegate: Rectangle {
                        required property int index

                        width: ListView.view.width
                        height: 40
                        color: index % 2 ? "#eeeeee" : "#ffffff"
                    }
                }
            }
        }
    }

    function openCapped(width, maxWidth) {
        const window = createTemporaryObject(cappedComponent, testCase, {
                "width": width,
                "height": 500,
                "maxWidth": maxWidth
            });
        tryCompare(window, "width", width);
        window.contentItem.Window.window.update();
        waitForRendering(window.contentItem);
        return window;
    }

    function test_contentIsCappedFromTheRailOn() {
        const compact = openCapped(500, undefined);
        compare(compact.list.width, 500);
        const wide = openCapped(1500, undefined);
        compare(wide.list.width, 1200);
        compare(wide.list.mapToItem(null, 0, 0).x, 150);
        // An explicit cap holds at every width.
        compare(openCapped(500, 320).list.width, 320);
    }

    function test_aWheelTurnBesideTheContentScrollsIt() {
        const window = openCapped(1600, 600);
        const list = window.list;
        compare(list.contentY, 0);

        // Over the content itself: the list scrolls once.
        mouseWheel(window.contentItem, 800, 250, 0, -120);
        tryVerify(() => list.contentY > 0);
        tryVerify(() => !list.moving);
        const step = list.contentY;

        // Over the empty margin at the left: the turn is sent into the list.
        mouseWheel(window.contentItem, 100, 250, 0, -120);
        tryVerify(() => list.contentY > step);
        tryVerify(() => !list.moving);
        fuzzyCompare(list.contentY, 2 * step, 1);
    }

    Component {
        id: dragComponent

        Window {
            property alias list: list

            width: 400
            height: 400
            visible: true

            AppScrollBehavior {
                window: list.Window.window
            }

            ListView {
                id: list

                anchors.fill: parent
                model: 100
                delegate: Rectangle {
                    required property int index

                    width: 400
                    height: 40
                    color: index % 2 ? "#dddddd" : "#ffffff"
                }
            }
        }
    }

    function test_aMouseDoesNotDragAListButTouchDoes() {
        const window = createTemporaryObject(dragComponent, testCase);
        window.contentItem.Window.window.update();
        waitForRendering(window.contentItem);
        const list = window.list;
        mouseDrag(list, 200, 300, 0, -200, Qt.LeftButton, Qt.NoModifier, 20);
        wait(50);
        compare(list.contentY, 0);
        verify(list.interactive, "the list takes drags again once the button is up");
        const touch = touchEvent(list);
        touch.press(0, list, 200, 300).commit();
        for (let y = 290; y >= 100; y -= 10)
            touch.move(0, list, 200, y).commit();
        touch.release(0, list, 200, 100).commit();
        tryVerify(() => list.contentY > 50);
    }
}
