import QtQuick
import QtTest
import Brindlewick

TestCase {
    id: testCase

    name: "Shortcuts"
    when: windowShown

    Component {
        id: appComponent

        BrindlewickApp {}
    }

    // The main window past its splash screen, holding the keyboard.
    function shownApp() {
        const app = createTemporaryObject(appComponent, null);
        verify(app !== null, "the root component could not be created");
        // Leaving the splash route removes the splash screen, which then opens nothing more.
        App.router.go(App.router.homeLocation);
        app.requestActivate();
        tryVerify(() => app.active, 5000, "the main window takes the keyboard");
        return app;
    }

    function test_keysInThePageArea_data() {
        return [
            { tag: "Ctrl+2 goes to all recipes", key: Qt.Key_2, opened: "", location: "/recipes" },
            { tag: "Ctrl+6 goes to shopping", key: Qt.Key_6, opened: "", location: "/shopping" },
            { tag: "Ctrl+, goes to the settings", key: Qt.Key_Comma, opened: "", location: "/settings" },
            // It opened the router's placeholder page until the community feed was built.
            { tag: "Ctrl+7 goes to the community", key: Qt.Key_7, opened: "", location: "/community" },
            { tag: "Ctrl+1 goes home", key: Qt.Key_1, opened: "/recipe/abc", location: "/" },
            { tag: "Ctrl+[ goes back", key: Qt.Key_BracketLeft, opened: "/recipe/abc", location: "/" },
        ];
    }

    function test_keysInThePageArea(data) {
        shownApp();
        if (data.opened !== "") {
            App.router.push(data.opened);
            compare(App.router.location, data.opened);
        }
        keyClick(data.key, Qt.ControlModifier);
        tryCompare(App.router, "location", data.location);
    }
}
