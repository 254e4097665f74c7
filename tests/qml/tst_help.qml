import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// The help screen in both forms, with a fake opener.
TestCase {
    id: testCase

    name: "Help"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            property alias launcher: launcher
            // Inside the desktop shell the screen is narrower than the window.
            property real screenWidth: width

            visible: true
            height: 800

            FakeUrlLauncher {
                id: launcher
            }
            HelpSupportScreen {
                id: screen

                width: window.screenWidth
                height: window.height
                launcher: launcher
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function shownWindow(width, screenWidth) {
        const window = createTemporaryObject(windowComponent, testCase, { width: width });
        if (screenWidth !== undefined)
            window.screenWidth = screenWidth;
        tryVerify(() => window.screen.width === (screenWidth ?? width));
        return window;
    }

    // The entries shown, from the top down.
    function entryIds(window) {
        const shown = [];
        for (const id of ["bugReport", "suggestion", "website", "faq", "importGuides", "contact", "community"]) {
            const entry = findChild(window.screen, "helpEntry_" + id);
            if (entry && entry.visible)
                shown.push({ id: id, y: entry.mapToItem(window.screen, 0, 0).y });
        }
        shown.sort((a, b) => a.y - b.y);
        return shown.map(entry => entry.id);
    }

    // The touch groups stack their rows once they are laid out.
    function waitForLayout(window) {
        tryVerify(() => entryIds(window)[0] === "community" && entryIds(window)[6] === "bugReport", 2000);
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
    }

    function test_theFormFollowsTheWidth_data() {
        return [
            { tag: "wide at 900", width: 900, wide: true },
            { tag: "touch at 899", width: 899, wide: false },
        ];
    }

    function test_theFormFollowsTheWidth(data) {
        const window = shownWindow(data.width);
        compare(window.screen.wide, data.wide);
        verify(findChild(window.screen, data.wide ? "wideHelpList" : "touchHelpList") !== null);
        const order = ["community", "contact", "importGuides", "faq", "website", "suggestion", "bugReport"];
        tryVerify(() => JSON.stringify(entryIds(window)) === JSON.stringify(order), 2000, JSON.stringify(entryIds(window)));
    }

    function test_theWideListIsCappedAndLeftAligned_data() {
        return [
            { tag: "1200", width: 1200, content: 720, right: 452 },
            { tag: "900", width: 900, content: 720, right: 152 },
            { tag: "775 beside the sidebar", width: 1100, screen: 775, content: 775 - 56, right: 28 },
        ];
    }

    function test_theWideListIsCappedAndLeftAligned(data) {
        const window = shownWindow(data.width, data.screen);
        verify(window.screen.wide);
        const list = findChild(window.screen, "wideHelpList");
        const content = findChild(window.screen, "wideHelpContent");
        compare(list.width, data.screen ?? data.width);
        compare(content.x, 28);
        compare(content.width, data.content);
        compare(list.contentRight, data.right);
    }

    function test_theSuggestionMailHasASubjectAndNoBody() {
        const window = shownWindow(1000);
        waitForLayout(window);
        mouseClick(findChild(window.screen, "helpEntry_suggestion"));
        compare(window.launcher.launched.length, 1);
        verify(/^mailto:[^?]+\?subject=Brindlewick%20suggestion$/.test(window.launcher.launched[0]), window.launcher.launched[0]);
    }

    function test_aMailThatCannotBeOpenedIsReported_data() {
        return [
            { tag: "wide", width: 1000 },
            { tag: "touch", width: 700 },
        ];
    }

    function test_aMailThatCannotBeOpenedIsReported(data) {
        const window = shownWindow(data.width);
        waitForLayout(window);
        window.launcher.outcome = FakeUrlLauncher.NotOpened;
        mouseClick(findChild(window.screen, "helpEntry_contact"));
        tryVerify(() => App.snackbar.current !== null);
        compare(App.snackbar.current.message, "Could not open email client");
        compare(App.snackbar.current.kind, SnackbarBanner.Error);
    }
}
