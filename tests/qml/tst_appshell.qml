import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// The shell's frame in windows of the test's own, each with a router of its own.
TestCase {
    id: testCase

    name: "AppShell"
    when: windowShown

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: selectionBarComponent

        Rectangle {
            objectName: "selectionBar"
            implicitWidth: 320
            implicitHeight: 56
            color: "steelblue"
        }
    }

    Component {
        id: windowComponent

        Window {
            id: window

            required property AppRouter router
            property alias shell: shell
            property alias probe: probe

            visible: true

            AppShell {
                id: shell

                anchors.fill: parent
                router: window.router
                quitsOnExit: false

                // A page of the shell, measuring its own space.
                Item {
                    id: probe

                    readonly property bool twoPane: probe.Responsive.useTwoPane

                    anchors.fill: parent
                }
            }

            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function init() {
        App.shell.selectionBar = null;
        App.shell.currentNavIndex = 0;
        App.shell.lastDestination = 0;
        App.shell.sidebarCollapsed = false;
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
    }

    function showShell(width: real, location: string): Window {
        const router = createTemporaryObject(routerComponent, testCase);
        router.mounted = true;
        router.go(location);
        const window = createTemporaryObject(windowComponent, testCase, { "router": router, "width": width, "height": 700 });
        verify(window !== null, "the window could not be created");
        tryCompare(window.shell, "width", width);
        return window;
    }

    function test_theChromeFollowsTheWidth_data() {
        return [
            { tag: "599 shows the tab bar", width: 599, layout: "compact", tabBar: true, rail: false, sidebar: false },
            { tag: "600 shows the rail", width: 600, layout: "rail", tabBar: false, rail: true, sidebar: false },
            { tag: "899 still shows the rail", width: 899, layout: "rail", tabBar: false, rail: true, sidebar: false },
            { tag: "900 shows the expanded sidebar", width: 900, layout: "desktop", tabBar: false, rail: false, sidebar: true },
        ];
    }

    function test_theChromeFollowsTheWidth(data) {
        const window = showShell(data.width, "/");
        const shell = window.shell;
        compare(shell.layout, data.layout);
        compare(findChild(shell, "bottomBar").visible, data.tabBar);
        compare(findChild(shell, "railIcon") !== null, data.rail);
        const switcher = findChild(shell, "cookbookSwitcher");
        compare(switcher !== null, data.sidebar);
        const panel = findChild(shell, "contentPanel");
        if (data.sidebar) {
            compare(findChild(shell, "desktopSidebar").width, 244);
            compare(panel.x, 244);
            compare(panel.width, data.width - 244 - 8);
            compare(panel.height, 700 - 8);
        } else if (data.rail) {
            compare(panel.x, 84);
            compare(panel.height, 700);
        } else {
            compare(panel.height, 700 - 64);
        }
    }

    function test_twoPanesStartAtAContentWidthOf820_data() {
        return [
            { tag: "1063 shows one pane", width: 1063, twoPane: false },
            { tag: "1064 shows two", width: 1064, twoPane: true },
        ];
    }

    function test_twoPanesStartAtAContentWidthOf820(data) {
        const window = showShell(data.width, "/recipes");
        tryCompare(window.probe, "twoPane", data.twoPane);
    }

    function test_readingARecipeLeavesOutTheTabBarAndAnEditorStandsAlone() {
        const window = showShell(400, "/");
        const shell = window.shell;
        const panel = findChild(shell, "contentPanel");
        compare(panel.height, 700 - 64);

        window.router.push("/recipe/r1");
        verify(!findChild(shell, "bottomBar").visible);
        compare(panel.height, 700);

        // A selection made on the recipe still shows.
        App.shell.selectionBar = selectionBarComponent;
        verify(findChild(shell, "bottomBar").visible);
        tryCompare(findChild(shell, "bottomBar"), "height", 56);

        window.router.push("/recipe/r1/edit");
        compare(shell.layout, "alone");
        compare(panel.x, 0);
        compare(panel.height, 700);
    }

    function test_theDesktopKeepsTheSidebarForAnEditorButNotTheSelectionBar() {
        const window = showShell(1280, "/recipes");
        const slot = findChild(window.shell, "desktopSelection");
        App.shell.selectionBar = selectionBarComponent;
        tryVerify(() => slot.occupied);
        tryCompare(slot.barItem, "y", 0);
        // 16 above the panel's bottom, in its middle.
        const panel = findChild(window.shell, "contentPanel");
        compare(slot.y + slot.height, panel.height - 16);
        compare(slot.x, (panel.width - 320) / 2);

        window.router.push("/recipe/r1/edit");
        compare(window.shell.layout, "desktop");
        verify(findChild(window.shell, "cookbookSwitcher") !== null);
        tryVerify(() => !slot.occupied);
    }

    function test_aSelectionGoesWhenTheLocationChanges() {
        const window = showShell(1280, "/recipes");
        App.shell.selectionBar = selectionBarComponent;
        window.router.go("/recipes?title=Soups");
        wait(0);
        compare(App.shell.selectionBar, selectionBarComponent, "the path is the same");
        window.router.go("/planner");
        tryCompare(App.shell, "selectionBar", null);
    }

    function test_theTabFollowsTheLocationsThatHaveOne() {
        const window = showShell(400, "/planner");
        tryCompare(App.shell, "currentNavIndex", 1);
        window.router.push("/recipe/r1");
        wait(0);
        compare(App.shell.currentNavIndex, 1);
        compare(window.shell.model.currentTabIndex, 1);
        window.router.pop();
        compare(window.shell.model.currentTabIndex, 1);

        window.router.go("/settings");
        tryCompare(App.shell, "currentNavIndex", 4);
        window.router.go("/search");
        wait(0);
        compare(App.shell.currentNavIndex, 4);
    }

    function test_theDesktopRemembersTheLastDestinationShown() {
        const window = showShell(1280, "/planner");
        tryCompare(App.shell, "lastDestination", 4);
        window.router.push("/recipe/r1");
        wait(0);
        compare(App.shell.lastDestination, 4);
        compare(window.shell.model.highlightedDestination, 4);
    }

    function test_aTabTapGoesToItsPath() {
        const window = showShell(400, "/");
        mouseClick(testCase.tab(window.shell, "shopping"));
        tryCompare(window.router, "location", "/shopping");
        compare(App.shell.currentNavIndex, 2);
        verify(!window.router.canPop, "a tab replaces the pages");
        mouseClick(testCase.tab(window.shell, "home"));
        tryCompare(window.router, "location", "/");
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "home");
    }

    // The visible items under the item whose object name starts with the prefix, in tree order.
    function visibleItems(item: Item, prefix: string): var {
        const found = [];
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index];
            if (!child.visible)
                continue;
            if (child.objectName.startsWith(prefix))
                found.push(child);
            found.push(...testCase.visibleItems(child, prefix));
        }
        return found;
    }

    // The tab items the layout shows, by name.
    function shownTabs(shell: Item): var {
        return testCase.visibleItems(shell, "tab_").map(tab => tab.objectName.slice(4));
    }

    function tab(shell: Item, name: string): Item {
        return testCase.visibleItems(shell, "tab_" + name)[0];
    }

    function selectedTabs(shell: Item): var {
        return testCase.visibleItems(shell, "tab_").filter(tab => tab.selected).map(tab => tab.objectName.slice(4));
    }

    function test_theNarrowLayoutsReachEveryDestinationThatExists_data() {
        return [
            { tag: "tab bar at 400", width: 400 },
            { tag: "rail at 800", width: 800 },
        ];
    }

    // The tabs offered community before its screen was built, and a more tab whose page was a
    // placeholder, so that the library, help and settings could not be reached by mouse. The more tab
    // now goes to the more screen, whose rows reach them (tst_morescreen.qml), and the community tab to
    // the community feed.
    function test_theNarrowLayoutsReachEveryDestinationThatExists(data) {
        const window = showShell(data.width, "/planner");
        compare(testCase.shownTabs(window.shell), ["home", "planner", "shopping", "community", "more"]);
        mouseClick(testCase.tab(window.shell, "community"));
        tryCompare(window.router, "location", "/community");
        mouseClick(testCase.tab(window.shell, "more"));
        tryCompare(window.router, "location", "/more");
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "more", 1000, "the more tab lit");
        // No menu in place of the screen.
        verify(!findChild(window.shell, "moreTabMenu").opened);
    }

    // Shopping stayed lit on all recipes.
    function test_theHighlightedTabIsThePageShown() {
        const window = showShell(400, "/shopping");
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "shopping");
        window.router.go("/recipes");
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "more");
        window.router.go("/planner");
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "planner");
        window.router.go("/cookbooks");
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "more");
    }

    // Home is where the program lands: all recipes while the home screen is not built.
    function test_backOnHomeAsksForASecondBackToExit() {
        const window = showShell(400, App.router.homeLocation);
        const exits = createTemporaryObject(spyComponent, testCase, { "target": window.shell, "signalName": "exitRequested" });
        mouseClick(window.shell, 200, 300, Qt.BackButton);
        tryVerify(() => App.snackbar.current !== null);
        compare(App.snackbar.current.message, "Press back again to exit");
        compare(exits.count, 0);

        window.shell.model.systemBack();
        compare(exits.count, 1);
    }

    function test_backWhileABarIsShownEndsTheSelectionInstead() {
        const window = showShell(400, "/planner");
        window.router.push("/recipe/r1");
        App.shell.selectionBar = selectionBarComponent;
        const ends = createTemporaryObject(spyComponent, testCase, { "target": App.shell, "signalName": "selectionEndRequested" });
        window.shell.model.systemBack();
        compare(ends.count, 1);
        compare(window.router.location, "/recipe/r1", "the screen stays");
        App.shell.selectionBar = null;
        window.shell.model.systemBack();
        compare(ends.count, 1);
        compare(window.router.location, "/planner");
    }

    function test_backElsewhereReturnsHomeInTheNarrowLayouts() {
        const window = showShell(700, "/planner");
        tryCompare(App.shell, "currentNavIndex", 1);
        window.router.push("/recipe/r1");
        window.shell.model.systemBack();
        compare(window.router.location, "/planner");
        window.shell.model.systemBack();
        tryCompare(window.router, "location", "/");
        compare(App.shell.currentNavIndex, App.shell.homeTabIndex);
        tryVerify(() => testCase.selectedTabs(window.shell).join() === "home");
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
}
