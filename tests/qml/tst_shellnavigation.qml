import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// The shell's frame as the router view shows it, and the application's bindings that reach it.
TestCase {
    id: testCase

    name: "ShellNavigation"
    when: windowShown

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            required property AppRouter router
            property alias view: view

            width: 1280
            height: 840
            visible: true

            AppRouterView {
                id: view

                anchors.fill: parent
                router: window.router
            }
        }
    }

    Component {
        id: appComponent

        BrindlewickApp {}
    }

    function init() {
        App.shell.sidebarCollapsed = false;
        App.shell.currentNavIndex = 0;
    }

    function showView(): Window {
        const router = createTemporaryObject(routerComponent, testCase);
        const window = createTemporaryObject(windowComponent, testCase, { "router": router });
        verify(window !== null, "the window could not be created");
        router.go("/");
        tryVerify(() => {
            const list = findChild(window.view, "sidebarList");
            return list !== null && list.height > 0 && list.itemAtIndex(list.count - 1) !== null;
        });
        return window;
    }

    // The sidebar's navigation row with the label.
    function sidebarRow(window: Window, label: string): Item {
        const list = findChild(window.view, "sidebarList");
        for (let index = 0; index < list.count; ++index) {
            const entry = list.itemAtIndex(index);
            if (entry && entry.label === label)
                return findChild(entry, "sidebarRow");
        }
        return null;
    }

    function test_theShellsPagesStandInTheFrame() {
        const window = showView();
        compare(window.view.currentPage.screen, "HomeScreen");
        const sidebar = findChild(window.view, "desktopSidebar");
        verify(sidebar !== null);
        const panel = findChild(window.view, "contentPanel");
        const origin = window.view.currentPage.mapToItem(panel, 0, 0);
        compare(origin.x, 0);
        compare(origin.y, 0);
        compare(window.view.currentPage.width, 1280 - 244 - 8);
    }

    function test_theSidebarGoesAndHighlightsTheDestination() {
        const window = showView();
        mouseClick(testCase.sidebarRow(window, "Planner"));
        tryCompare(window.view.currentPage, "screen", "PlannerScreen");
        compare(window.router.location, "/planner");
        verify(testCase.sidebarRow(window, "Planner").selected);
        verify(!testCase.sidebarRow(window, "All recipes").selected);

        // The shell remembers the planner once the go has been handled; a recipe then keeps it
        // highlighted.
        tryCompare(App.shell, "lastDestination", 4);
        window.router.push("/recipe/r1");
        tryCompare(window.view.currentPage, "screen", "RecipeScreen");
        verify(testCase.sidebarRow(window, "Planner").selected);
    }

    function test_aTopLevelPageCoversTheFrame() {
        const window = showView();
        window.router.push("/transfer");
        tryCompare(window.view.currentPage, "screen", "TransferScreen");
        window.router.pop();
        tryCompare(window.view.currentPage, "screen", "HomeScreen");
        verify(findChild(window.view, "desktopSidebar") !== null);
    }

    function test_ctrlBTogglesTheSidebar() {
        const app = createTemporaryObject(appComponent, null);
        App.router.go("/");
        app.requestActivate();
        tryVerify(() => app.active, 5000, "the main window takes the keyboard");
        keyClick(Qt.Key_B, Qt.ControlModifier);
        verify(App.shell.sidebarCollapsed);
        keyClick(Qt.Key_B, Qt.ControlModifier);
        verify(!App.shell.sidebarCollapsed);
    }
}
