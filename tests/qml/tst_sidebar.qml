import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// The desktop sidebar in a window of the test's own, over the test root's database.
TestCase {
    id: testCase

    name: "DesktopSidebar"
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
            property alias sidebar: sidebar

            width: 1280
            height: 840
            visible: true

            DesktopSidebar {
                id: sidebar

                height: parent.height
                router: window.router
            }
        }
    }

    function init() {
        App.shell.sidebarCollapsed = false;
        App.shell.selectedCookbookId = "";
    }

    function showSidebar(location: string): Window {
        const router = createTemporaryObject(routerComponent, testCase);
        router.mounted = true;
        router.go(location);
        const window = createTemporaryObject(windowComponent, testCase, { "router": router });
        verify(window !== null, "the window could not be created");
        // The list makes its rows once it is laid out.
        const list = findChild(window.sidebar, "sidebarList");
        tryVerify(() => list.height > 0 && list.itemAtIndex(list.count - 1) !== null);
        return window;
    }

    // The list's row entries by label, with their navigation rows.
    function rows(sidebar: Item): var {
        const list = findChild(sidebar, "sidebarList");
        const found = {};
        for (let index = 0; index < list.count; ++index) {
            const entry = list.itemAtIndex(index);
            if (entry && entry.kind !== "group")
                found[entry.label] = findChild(entry, "sidebarRow");
        }
        return found;
    }

    function test_collapsingNarrowsItToItsIcons() {
        const sidebar = showSidebar("/").sidebar;
        compare(sidebar.width, 244);
        mouseClick(findChild(sidebar, "collapseButton"));
        verify(App.shell.sidebarCollapsed);
        tryCompare(sidebar, "width", 60);
        verify(testCase.rows(sidebar)["All recipes"].iconOnly);
        verify(findChild(sidebar, "collapsedSearch").visible);
        mouseClick(findChild(sidebar, "collapseButton"));
        verify(!App.shell.sidebarCollapsed);
        tryCompare(sidebar, "width", 244);
    }

    // The pantry's row selects itself alone (the rows model's test) while its screen is shown, and leads
    // to it from elsewhere.
    function test_thePantryRowSelectsItselfAlone() {
        const window = showSidebar("/pantry-cooking");
        const sidebar = window.sidebar;
        sidebar.destination = 4;
        const rows = testCase.rows(sidebar);
        for (const label in rows)
            compare(rows[label].selected, label === "What can I make?", label);

        window.router.go("/planner");
        compare(rows["Planner"].selected, true);
        compare(rows["What can I make?"].selected, false);
        mouseClick(rows["What can I make?"]);
        compare(window.router.location, "/pantry-cooking");
    }

    // Community led to a placeholder page until its feed was built; "Join with invite link" asks the
    // shell for its dialog.
    function test_offersOnlyRowsThatLeadSomewhere() {
        const window = showSidebar("/recipes");
        const rows = testCase.rows(window.sidebar);
        compare(Object.keys(rows), ["Home", "All recipes", "Favorites", "Cookbooks", "Planner", "Shopping", "What can I make?", "Community", "Join with invite link"]);
        const list = findChild(window.sidebar, "sidebarList");
        const headings = [];
        for (let index = 0; index < list.count; ++index) {
            if (list.itemAtIndex(index).kind === "group")
                headings.push(list.itemAtIndex(index).label);
        }
        compare(headings, ["Library", "Plan", "Discover"]);
        joinRequests.clear();
        mouseClick(rows["Join with invite link"]);
        compare(joinRequests.count, 1);
        compare(joinRequests.signalArguments[0][0], "any");
        compare(joinRequests.signalArguments[0][1], false);
        compare(window.router.location, "/recipes");
    }

    SignalSpy {
        id: joinRequests

        target: App.shell
        signalName: "joinWithLinkRequested"
    }

    // The account menu opened below the window's foot.
    function test_theAccountMenuOpensInsideTheWindow() {
        const window = showSidebar("/recipes");
        mouseClick(findChild(window.sidebar, "accountMenuButton"));
        const menu = findChild(window.sidebar, "accountMenu");
        tryCompare(menu, "opened", true);
        const box = menu.contentItem.mapToItem(null, 0, 0);
        verify(box.y >= 0 && box.x >= 0);
        verify(box.y + menu.contentItem.height <= window.height, "the menu ends at " + (box.y + menu.contentItem.height));
        verify(box.x + menu.contentItem.width <= window.width);
        verify(findChild(menu.contentItem, "accountMenuImportGuides").visible);
        verify(findChild(menu.contentItem, "accountMenuTransfer").visible);
        keyClick(Qt.Key_Escape);
        tryCompare(menu, "visible", false);
    }

    // A row's tooltip stood half see-through over the next row and faded out for half a second after
    // the pointer had left.
    function test_aRowsTooltipIsOpaqueAndGoesWithThePointer() {
        const window = showSidebar("/recipes");
        const row = testCase.rows(window.sidebar)["Favorites"];
        mouseMove(row, row.width / 2, row.height / 2);
        const tip = findChild(row, "navRowTip");
        tryCompare(tip, "opened", true, 2000);
        compare(tip.opacity, 1);
        const background = findChild(tip.background, "navRowTipBackground") ?? tip.background;
        compare(background.opacity, 1);
        compare(background.color.a, 1);
        mouseMove(window.sidebar, window.sidebar.width / 2, window.sidebar.height - 2);
        wait(50);
        verify(!tip.visible, "the tooltip goes at once");
    }

    function test_aRowGoesToItsDestinationAndLeavesTheTabAlone() {
        const window = showSidebar("/");
        mouseClick(testCase.rows(window.sidebar)["Planner"]);
        tryCompare(window.router, "location", "/planner");
        compare(App.shell.currentNavIndex, 0);
        mouseClick(testCase.rows(window.sidebar)["Cookbooks"]);
        tryCompare(window.router, "location", "/cookbooks");
        compare(App.shell.currentNavIndex, 0);
    }

    function test_theShoppingRowShowsTheBadgeCount_data() {
        return [
            { tag: "none", count: 0, shown: false, text: "" },
            { tag: "7", count: 7, shown: true, text: "7" },
            { tag: "120", count: 120, shown: true, text: "120" },
        ];
    }

    function test_theShoppingRowShowsTheBadgeCount(data) {
        const sidebar = showSidebar("/").sidebar;
        sidebar.badgeCount = data.count;
        const count = findChild(testCase.rows(sidebar)["Shopping"], "navCount");
        compare(count.visible, data.shown);
        if (data.shown) {
            compare(count.text, data.text);
            verify(count.emphasized);
        }
    }

    function test_theSwitcherNamesTheSelectedCookbook() {
        const sidebar = showSidebar("/").sidebar;
        // The library starts with the starter cookbook, selected until the user chooses another.
        tryCompare(sidebar.model, "currentCookbookName", "My Recipes", 5000);
        verify(findChild(sidebar, "switcherThumb") !== null);

        App.shell.selectedCookbookId = "no-such-cookbook";
        compare(sidebar.model.currentCookbookName, "Brindlewick");
        verify(findChild(sidebar, "switcherAppIcon") !== null);
    }

    function test_theSwitcherMenuListsTheCookbooks() {
        const sidebar = showSidebar("/").sidebar;
        tryCompare(sidebar.model, "currentCookbookName", "My Recipes", 5000);
        const switcher = findChild(sidebar, "cookbookSwitcher");
        mouseClick(switcher);
        tryCompare(switcher.menu, "opened", true);
        const entry = findChild(switcher.menu.contentItem, "cookbookEntry");
        compare(entry.text, "My Recipes");
        verify(entry.marked);
        mouseClick(switcher);
        tryCompare(switcher.menu, "visible", false);
    }

    function test_signedOutTheAccountRowAsksToSignIn() {
        const sidebar = showSidebar("/").sidebar;
        compare(findChild(sidebar, "accountName").text, "Sign in");
        compare(findChild(sidebar, "syncLine").text, "Sign in to sync");
        verify(findChild(sidebar, "avatarIcon").visible);
        verify(!findChild(sidebar, "avatarInitial").visible);
    }

    function test_theAccountRowIsSelectedOnTheAccount() {
        const window = showSidebar("/");
        const row = findChild(window.sidebar, "accountRow");
        // Signed out too, the row opens the account screen, whose body signs in.
        verify(window.sidebar.model.canOpenAccount);
        mouseClick(row, 40, row.height / 2);
        tryCompare(window.router, "location", "/settings/account");
        verify(!App.signInPrompt.open);
        window.sidebar.destination = 9;
        verify(window.sidebar.model.accountSelected);
    }
}
