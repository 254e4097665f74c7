import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// The transfer screen driven as a person drives it, over the device transfer against the fake backend
// with a scripted sign-in prompt: the code field's filter and its length check, the code copied, the
// photo question declined, the question about the sender's account answered both ways, and the finished
// receive kept when the user goes back to the picker.
TestCase {
    id: testCase

    name: "TransferScreen"
    when: windowShown

    Component {
        id: fixtureComponent

        TransferFixture {}
    }

    Component {
        id: windowComponent

        Window {
            property alias screen: screen
            property TransferFixture fixture

            visible: true
            width: 800
            height: 700

            TransferScreen {
                id: screen

                anchors.fill: parent
                services: fixture ? fixture.services : null
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
    }

    // The screen's items, and its dialogs with their buttons in the window's overlay.
    function lookUp(window, name) {
        return findChild(window.contentItem, name) || findChild(window.screen, name);
    }

    function named(window, name) {
        let found = null;
        tryVerify(() => {
            found = lookUp(window, name);
            return found !== null && found.visible;
        }, 5000, name);
        return found;
    }

    function hidden(window, name) {
        tryVerify(() => {
            const found = lookUp(window, name);
            return found === null || !found.visible;
        }, 5000, name + " hidden");
    }

    function shown(fixture) {
        const window = createTemporaryObject(windowComponent, testCase, { fixture: fixture });
        waitForRendering(window.screen);
        return window;
    }

    function typeText(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    function receiveView(window) {
        mouseClick(named(window, "transferReceiveCard"));
        tryCompare(window.screen.model, "mode", "receive");
        const field = named(window, "transferCodeField");
        mouseClick(field);
        tryVerify(() => field.activeFocus, 3000, "the code field's focus");
        return field;
    }

    function test_theCodeFieldKeepsSixLettersAndDigitsInUpperCase() {
        const window = shown(createTemporaryObject(fixtureComponent, testCase));
        const field = receiveView(window);
        typeText("ab-1c2d3");
        compare(field.text, "AB1C2D");
        compare(window.screen.model.codeText, "AB1C2D");
        compare(field.cursorPosition, 6);
    }

    function test_aCodeTooShortIsRefusedUntilItIsWhole() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        const window = shown(fixture);
        const field = receiveView(window);
        typeText("ab1c2");
        mouseClick(named(window, "transferImport"));
        const failure = named(window, "transferReceiveFailure");
        compare(failure.text, "Code must be 6 characters");
        verify(!window.screen.model.receiving);

        mouseClick(field);
        keyClick(Qt.Key_End);
        typeText("d");
        compare(field.text, "AB1C2D");
        hidden(window, "transferReceiveFailure");
        compare(window.screen.model.receiveFailureText, "");
    }

    function test_theCopyButtonPutsTheCodeOnTheClipboard() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        const window = shown(fixture);
        mouseClick(named(window, "transferSendCard"));
        const code = named(window, "transferCode");
        tryVerify(() => code.text.length === 6, 10000, "the created code");
        compare(fixture.prompts.length, 1);
        verify(fixture.signedIn);
        compare(fixture.uploads(), 1);

        mouseClick(named(window, "transferCopy"));
        fixture.refresh();
        compare(fixture.clipboardText, code.text);
        compare(named(window, "bannerMessage").text, "Code copied!");
    }

    function test_decliningThePhotoQuestionReturnsToThePicker() {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        fixture.addRecipeWithOversizedPhoto("recipe_lemon_tart");
        const window = shown(fixture);
        mouseClick(named(window, "transferSendCard"));
        const dialog = named(window, "transferPhotosDialog");
        compare(dialog.title, "Not every photo fits");
        compare(window.screen.model.questionPhotos, 1);

        mouseClick(named(window, "transferPhotosDialogNo"));
        tryCompare(window.screen.model, "mode", "picker");
        hidden(window, "transferPhotosDialog");
        named(window, "transferSendCard");
        verify(!window.screen.model.sent);
        compare(fixture.uploads(), 0);
    }

    function test_theSendersAccountOnlyOnTheUsersWord_data() {
        return [
            { tag: "sign in", button: "transferAccountDialogYes", signedIn: true },
            { tag: "not now", button: "transferAccountDialogNo", signedIn: false },
        ];
    }

    function test_theSendersAccountOnlyOnTheUsersWord(data) {
        const fixture = createTemporaryObject(fixtureComponent, testCase);
        const code = fixture.sentLibrary(true);
        const window = shown(fixture);
        receiveView(window);
        typeText(code.toLowerCase());
        mouseClick(named(window, "transferImport"));

        const dialog = named(window, "transferAccountDialog");
        compare(dialog.title, "Use the sender's account?");
        verify(!fixture.signedIn);
        mouseClick(named(window, data.button));
        hidden(window, "transferAccountDialog");
        named(window, "transferImported");
        if (data.signedIn) {
            compare(named(window, "transferAccountSynced").text, "Account signed in from sender");
            tryVerify(() => fixture.signedIn, 5000, "signed in with the sender's account");
        } else {
            // Nothing more arrives after a while: the declined token is never used.
            wait(300);
            hidden(window, "transferAccountSynced");
            fixture.refresh();
            verify(!fixture.signedIn);
        }

        // Back to the picker and into the receive view: the finished claim is shown again.
        mouseClick(named(window, "transferBack"));
        tryCompare(window.screen.model, "mode", "picker");
        mouseClick(named(window, "transferReceiveCard"));
        tryCompare(window.screen.model, "mode", "receive");
        compare(named(window, "transferImported").text, "Nothing new was imported.");
        hidden(window, "transferCodeField");
        if (data.signedIn)
            named(window, "transferAccountSynced");
        else
            hidden(window, "transferAccountSynced");
    }
}
