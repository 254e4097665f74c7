import QtQuick
import QtQuick.Window
import QtTest
import Brindlewick

// The layouts sit in a shell that publishes their width, so that two panes fit as they would beside
// the desktop sidebar.
TestCase {
    id: testCase

    name: "MasterDetail"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias layout: layout
            property string layoutId: "test"
            property real contentWidth: 900
            property Component detail: null

            width: 1400
            height: 700
            visible: true

            Item {
                id: shell

                width: window.contentWidth
                height: parent.height
                ShellMetrics.contentWidth: shell.width

                MasterDetailLayout {
                    id: layout

                    anchors.fill: parent
                    layoutId: window.layoutId
                    detail: window.detail
                    master: Component {
                        Rectangle {
                            objectName: "list"
                            color: "#eeeeee"
                        }
                    }
                }
            }
        }
    }

    Component {
        id: detailComponent

        Rectangle {
            objectName: "chosenRecipe"
        }
    }

    function init() {
        for (const id of ["test", "first", "second"])
            App.masterDetailWidths.store(id, 340);
    }

    function openLayout(properties) {
        const window = createTemporaryObject(windowComponent, testCase, properties || {});
        verify(window !== null);
        window.contentItem.Window.window.update();
        waitForRendering(window.contentItem);
        return window.layout;
    }

    function splitterOf(layout) {
        return findChild(layout, "splitterPane").item;
    }

    function test_aStoredWidthIsShownWithinTheBounds() {
        App.masterDetailWidths.store("test", 500);
        const layout = openLayout();
        compare(layout.masterWidth, 460);
        // The stored width stays as it was until the user moves the splitter.
        compare(App.masterDetailWidths.storedWidth("test"), 500);
    }

    function test_aDragIsRememberedWhenItEndsOnly() {
        App.masterDetailWidths.store("test", 500);
        const layout = openLayout();
        const splitter = splitterOf(layout);
        mousePress(splitter, 4, 300);
        for (let dx = 5; dx <= 30; dx += 5)
            mouseMove(splitter, 4 + dx, 300);
        compare(layout.masterWidth, 460);
        compare(App.masterDetailWidths.storedWidth("test"), 500);
        mouseRelease(splitter, 34, 300);
        compare(App.masterDetailWidths.storedWidth("test"), 460);
    }

    function test_draggingMovesTheListPane() {
        const layout = openLayout({
                "contentWidth": 1200
            });
        compare(layout.masterWidth, 340);
        // Pointer positions in the layout, which stays where it is while the splitter moves.
        const start = layout.masterWidth + 4;
        mousePress(layout, start, 300);
        for (let dx = -10; dx >= -60; dx -= 10)
            mouseMove(layout, start + dx, 300);
        mouseRelease(layout, start - 60, 300);
        // The drag threshold passes before the pane follows.
        verify(layout.masterWidth < 340 && layout.masterWidth >= 280, "width " + layout.masterWidth);
        compare(App.masterDetailWidths.storedWidth("test"), layout.masterWidth);
    }

    function test_aDoubleTapResetsTheWidth() {
        App.masterDetailWidths.store("test", 520);
        const layout = openLayout({
                "contentWidth": 1200
            });
        compare(layout.masterWidth, 520);
        // Two quick taps; simulated mouse clicks are spaced out so as never to count as a double tap.
        const splitter = splitterOf(layout);
        const taps = touchEvent(splitter);
        for (let i = 0; i < 2; ++i) {
            taps.press(0, splitter, 4, 300).commit();
            taps.release(0, splitter, 4, 300).commit();
        }
        compare(layout.masterWidth, 340);
        compare(App.masterDetailWidths.storedWidth("test"), 340);
    }

    function test_layoutsKeepTheirOwnWidths() {
        App.masterDetailWidths.store("first", 300);
        App.masterDetailWidths.store("second", 420);
        compare(openLayout({
                    "layoutId": "first"
                }).masterWidth, 300);
        compare(openLayout({
                    "layoutId": "second"
                }).masterWidth, 420);
    }

    function test_withoutADetailThePlaceholderShows() {
        const layout = openLayout();
        const detail = findChild(layout, "detailPane").item;
        compare(findChild(detail, "placeholderTitle").text, "Choose a recipe");
        compare(findChild(detail, "placeholderHint").text, "Pick one from the list to read it here.");
        compare(detail.width, 900 - 340 - 9);
    }

    function test_theChosenDetailTakesThePlaceholdersPlace() {
        const layout = openLayout({
                "detail": detailComponent
            });
        compare(findChild(layout, "detailPane").item.objectName, "chosenRecipe");
    }

    function test_belowTwoPanesOnlyTheListIsMade() {
        const layout = openLayout({
                "contentWidth": 819
            });
        verify(!layout.twoPane);
        compare(layout.masterWidth, 819);
        compare(findChild(layout, "splitterPane").item, null);
        compare(findChild(layout, "detailPane").item, null);
    }
}
