import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The sign-in sheet as the shell's host shows it for a feature that needs an account, over one
// device's real sign-in at the fake backend: its texts, its button, its dismissal and a failure's banner.
Item {
    id: root

    width: 1000
    height: 760

    Component {
        id: fixtureComponent

        SignInFixture {}
    }

    Component {
        id: hostComponent

        SignInPromptHost {
            anchors.fill: parent
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        id: test

        name: "SignInSheet"
        when: windowShown

        property SignInFixture fixture: null
        property SignInPromptHost host: null

        function init() {
            test.fixture = createTemporaryObject(fixtureComponent, root);
            test.host = createTemporaryObject(hostComponent, root, {
                prompt: test.fixture.prompt
            });
        }

        function shownSheet() {
            let sheet = null;
            tryVerify(() => test.host.sheet !== null && (sheet = findChild(root.Window.contentItem, "signInSheet")) !== null, 5000, "the sheet");
            return sheet;
        }

        function test_theSheetShowsTheCallersMessageUnderItsTitle() {
            test.fixture.ask("Sign in to send your recipes to another device.");
            const sheet = test.shownSheet();
            compare(findChild(sheet, "signInSheetTitle").text, "Sign in to continue");
            compare(findChild(sheet, "signInSheetMessage").text, "Sign in to send your recipes to another device.");
            compare(findChild(sheet, "signInSheetIcon").name, "account_circle");
            compare(findChild(sheet, "continueWithGoogle").Accessible.name, "Continue with Google");
        }

        function test_theButtonSignsIn() {
            test.fixture.ask("Sign in to sync & back up");
            const button = findChild(test.shownSheet(), "continueWithGoogle");
            mouseClick(button);
            tryCompare(test.fixture, "answer", true, 10000);
            verify(test.fixture.signedIn);
            tryCompare(test.host, "sheet", null, 5000);
        }

        function test_aDismissedSheetAnswersNo() {
            test.fixture.ask("Sign in to sync & back up");
            test.shownSheet();
            test.host.sheet.close();
            tryCompare(test.fixture, "answer", false, 5000);
            verify(!test.fixture.signedIn);
        }

        function test_aFailedSignInIsToldInABanner() {
            test.fixture.refuseExchanges();
            test.fixture.ask("Sign in to sync & back up");
            mouseClick(findChild(test.shownSheet(), "continueWithGoogle"));
            tryCompare(test.fixture, "answer", false, 10000);
            tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Server error. Please try again later.", 5000);
        }
    }
}
