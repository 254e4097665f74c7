import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// The title bar sits in a shown item beside the test case, which itself stays invisible, so that the
// mouse reaches it.
Item {
    id: root

    width: 800
    height: 600

    TestCase {
        id: testCase

        name: "TitleBar"
        when: windowShown

        Component {
            id: windowManagerComponent

            FakeWindowManager {}
        }

        Component {
            id: titleBarComponent

            TitleBar {
                width: 800
                chromeColor: "#f2efe9"
                titleColor: "#8c1c1b1f"
                iconColor: "#b81c1b1f"
                hoverColor: "#0e1c1b1f"
                errorColor: "#ffb3261e"
                errorContentColor: "#ffffffff"
            }
        }

        function cleanup() {
            L10n.setLanguage("en");
        }

        function showTitleBar() {
            L10n.setLanguage("en");
            const manager = createTemporaryObject(windowManagerComponent, root);
            const titleBar = createTemporaryObject(titleBarComponent, root, { "windowManager": manager });
            verify(titleBar !== null, "the title bar could not be created");
            return {
                "manager": manager,
                "titleBar": titleBar,
                "minimize": findChild(titleBar, "minimizeButton"),
                "maximize": findChild(titleBar, "maximizeButton"),
                "close": findChild(titleBar, "closeButton"),
                "dragArea": findChild(titleBar, "dragArea")
            };
        }

        function test_aBarOfThreeButtonsBesideTheTitle() {
            const shown = showTitleBar();
            compare(shown.titleBar.height, 38);
            for (const button of [shown.minimize, shown.maximize, shown.close]) {
                compare(button.width, 46);
                compare(button.height, 38);
            }
            compare(shown.close.mapToItem(shown.titleBar, 0, 0).x + shown.close.width, shown.titleBar.width);
            compare(shown.dragArea.width, shown.titleBar.width - 3 * 46);
            compare([shown.minimize.toolTipText, shown.maximize.toolTipText, shown.close.toolTipText], ["Minimize", "Maximize", "Close"]);
        }

        function test_minimiseAndCloseReachTheWindowManager() {
            const shown = showTitleBar();
            mouseClick(shown.minimize);
            verify(shown.manager.minimized);
            verify(!shown.manager.closed);
            mouseClick(shown.close);
            verify(shown.manager.closed);
        }

        function test_theMiddleButtonTogglesMaximise() {
            const shown = showTitleBar();
            mouseClick(shown.maximize);
            verify(shown.manager.maximized);
            compare(shown.maximize.glyph, WindowButton.Restore);
            compare(shown.maximize.toolTipText, "Restore");

            mouseClick(shown.maximize);
            verify(!shown.manager.maximized);
            compare(shown.maximize.glyph, WindowButton.Maximize);
            compare(shown.maximize.toolTipText, "Maximize");
        }

        function test_doubleClickingTheTitleOfAMaximisedWindowRestoresIt() {
            const shown = showTitleBar();
            shown.manager.maximize();
            compare(shown.maximize.glyph, WindowButton.Restore);

            mouseDoubleClickSequence(shown.dragArea);
            verify(!shown.manager.maximized);
            compare(shown.maximize.glyph, WindowButton.Maximize);
            compare(shown.maximize.toolTipText, "Maximize");
        }

        function test_theBarStartsMaximisedWhenTheWindowIs() {
            const manager = createTemporaryObject(windowManagerComponent, root);
            manager.maximize();
            const titleBar = createTemporaryObject(titleBarComponent, root, { "windowManager": manager });
            compare(findChild(titleBar, "maximizeButton").toolTipText, L10n.windowRestore);
        }

        function test_draggingTheTitleMovesTheWindow() {
            const shown = showTitleBar();
            mouseClick(shown.dragArea);
            compare(shown.manager.dragStarts, 0);
            mouseDrag(shown.dragArea, 100, 19, 60, 10);
            compare(shown.manager.dragStarts, 1);
        }

        function test_theCloseButtonLightsUpInTheErrorColour() {
            const shown = showTitleBar();
            mouseMove(shown.close);
            tryCompare(shown.close.background, "color", shown.titleBar.errorColor);
            compare(shown.close.glyphColor, shown.titleBar.errorContentColor);
            mouseMove(shown.minimize);
            tryCompare(shown.minimize.background, "color", shown.titleBar.hoverColor);
            compare(shown.minimize.glyphColor, shown.titleBar.iconColor);
        }

        function test_tooltipsFollowTheLanguage() {
            const shown = showTitleBar();
            L10n.setLanguage("de");
            compare([shown.minimize.toolTipText, shown.maximize.toolTipText, shown.close.toolTipText], ["Minimieren", "Maximieren", "Schließen"]);
        }
    }
}
