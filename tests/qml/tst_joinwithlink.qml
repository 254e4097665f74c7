import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The join-with-link dialog as the window's host shows it on the shell's request, over a router, a
// clipboard and a probe of the test's: the title of each purpose, the clipboard's link filled in with
// its note and the note gone on typing or pasting, the invalid and offline errors, the checking state,
// a bare code looked up and opened, replace mode, Cancel and Esc, and the dialog inside the window at
// each size.
Item {
    id: root

    width: 1280
    height: 840

    JoinWithLinkFixture {
        id: fixture
    }

    JoinWithLinkDialogHost {
        id: host

        anchors.fill: parent
        shell: App.shell
        dialogs: fixture.dialogs
    }

    TestCase {
        id: test

        name: "JoinWithLinkDialog"
        when: windowShown

        function resize(width, height) {
            root.width = width;
            root.height = height;
            root.Window.window.width = width;
            root.Window.window.height = height;
        }

        function openDialog(purpose, replace) {
            App.shell.requestJoinWithLink(purpose, replace === true);
            tryVerify(() => host.shownDialog !== null && host.shownDialog.opened, 5000);
            return host.shownDialog;
        }

        function part(name) {
            const found = findChild(host.shownDialog.contentItem, name) || findChild(host.shownDialog.footer, name);
            verify(found, name);
            return found;
        }

        function field() {
            return part("joinWithLinkField");
        }

        function note() {
            return part("joinWithLinkNote");
        }

        function waitClosed() {
            tryVerify(() => host.shownDialog === null, 5000);
        }

        function init() {
            fixture.reset();
            fixture.goTo("/recipes");
            fixture.setClipboard("");
        }

        function cleanup() {
            if (host.shownDialog) {
                while (fixture.pendingProbes > 0)
                    fixture.answerProbe(0);
                host.shownDialog.close();
                waitClosed();
            }
            resize(1280, 840);
        }

        function test_titleFollowsThePurpose_data() {
            return [
                { tag: "any", purpose: "any", title: "Join with an invite link" },
                { tag: "empty", purpose: "", title: "Join with an invite link" },
                { tag: "list", purpose: "shoppingList", title: "Join a shared list" },
                { tag: "cookbook", purpose: "cookbook", title: "Join a shared cookbook" },
                { tag: "family", purpose: "family", title: "Join a family" }
            ];
        }
        function test_titleFollowsThePurpose(data) {
            openDialog(data.purpose);
            compare(part("joinWithLinkTitle").text, data.title);
            compare(field().text, "");
            verify(!note().visible);
            verify(field().activeFocus, "the field takes the keyboard when the dialog opens");
            compare(part("joinWithLinkContinue").text, "Continue");
            compare(part("joinWithLinkCancel").text, "Cancel");
        }

        function test_clipboardLinkIsFilledInAndContinueOpensIt() {
            const sentence = "Join our family: " + fixture.webLink("/family/join/ab12cd34") + " see you";
            fixture.setClipboard("  " + sentence + "\n");
            openDialog("any");
            compare(field().text, sentence);
            compare(note().text, "Filled in from your clipboard");
            verify(note().visible);
            mouseClick(part("joinWithLinkContinue"));
            waitClosed();
            compare(fixture.locations, ["/recipes", "/family/join/ab12cd34"]);
        }

        function test_bareCodeOnTheClipboardIsNotFilledIn() {
            fixture.setClipboard("Abc123");
            openDialog("any");
            compare(field().text, "");
            verify(!note().visible);
        }

        function test_typingOrPastingRemovesTheNote() {
            fixture.setClipboard(fixture.webLink("/s/Abc123"));
            openDialog("any");
            verify(note().visible);
            field().cursorPosition = field().text.length;
            keyClick(Qt.Key_X);
            compare(field().text, fixture.webLink("/s/Abc123x"));
            verify(!note().visible, "a typed character takes the note away");
            host.shownDialog.close();
            waitClosed();

            openDialog("any");
            verify(note().visible);
            fixture.setClipboard("  Xyz789  ");
            mouseClick(part("joinWithLinkPaste"));
            compare(field().text, "Xyz789");
            verify(!note().visible, "the paste button takes it away too");
        }

        function test_emptyOrClipLinkIsInvalid_data() {
            return [
                { tag: "empty", text: "" },
                { tag: "clip link", text: "brindlewick://clip?url=https%3A%2F%2Fexample.org%2Fr" }
            ];
        }
        function test_emptyOrClipLinkIsInvalid(data) {
            openDialog("any");
            field().text = data.text;
            mouseClick(part("joinWithLinkContinue"));
            compare(note().text, "That doesn't look like an invite link or code");
            verify(host.shownDialog.opened, "the dialog stays open");
            compare(fixture.probed, []);
            keyClick(Qt.Key_A);
            verify(!note().visible, "typing takes the error away");
        }

        function test_familyCodeOpensTheJoinRouteWithoutAsking() {
            openDialog("family");
            field().text = "ab12cd34";
            keyClick(Qt.Key_Return);
            waitClosed();
            compare(fixture.locations, ["/recipes", "/family/join/ab12cd34"]);
            compare(fixture.probed, []);
        }

        function test_bareCodeIsLookedUp_data() {
            return [
                { tag: "expired share", code: "Abc123", status: 410, route: "/s/Abc123" },
                { tag: "live share", code: "ab12cd34", status: 200, route: "/s/ab12cd34" },
                { tag: "no share", code: "Abc123", status: 404, route: "/family/join/Abc123" },
                { tag: "failure, hexadecimal", code: "ab12cd34", status: 500, route: "/family/join/ab12cd34" },
                { tag: "failure, other", code: "Abc123", status: 500, route: "/s/Abc123" }
            ];
        }
        function test_bareCodeIsLookedUp(data) {
            openDialog("any");
            field().text = data.code;
            mouseClick(part("joinWithLinkContinue"));
            tryVerify(() => host.shownDialog.model.checking, 2000);
            verify(!field().enabled);
            verify(!part("joinWithLinkPaste").enabled);
            verify(!part("joinWithLinkCancel").enabled);
            verify(!part("joinWithLinkContinue").enabled);
            verify(part("joinWithLinkChecking").visible);
            keyClick(Qt.Key_Escape);
            verify(host.shownDialog.opened, "a lookup under way is not dismissed");
            compare(fixture.probed, [data.code]);
            fixture.answerProbe(data.status);
            waitClosed();
            compare(fixture.locations, ["/recipes", data.route]);
        }

        function test_unreachableBackendKeepsTheCode() {
            openDialog("shoppingList");
            field().text = "Abc123";
            mouseClick(part("joinWithLinkContinue"));
            tryVerify(() => host.shownDialog.model.checking, 2000);
            fixture.answerProbe(0);
            tryVerify(() => !host.shownDialog.model.checking, 2000);
            compare(note().text, "Couldn't check that code. Check your connection and try again.");
            compare(field().text, "Abc123");
            verify(field().enabled);
            verify(field().activeFocus, "the keyboard is back in the field");
            verify(host.shownDialog.opened);
            compare(fixture.locations, ["/recipes"]);
        }

        function test_replaceTakesTheOpenersPlace_data() {
            return [
                { tag: "replace", replace: true, locations: ["/recipes", "/family/join/ab12cd34"] },
                { tag: "push", replace: false, locations: ["/recipes", "/family/join/00000000", "/family/join/ab12cd34"] }
            ];
        }
        function test_replaceTakesTheOpenersPlace(data) {
            fixture.push("/family/join/00000000");
            openDialog("family", data.replace);
            field().text = "ab12cd34";
            keyClick(Qt.Key_Return);
            waitClosed();
            compare(fixture.locations, data.locations);
        }

        function test_cancelAndEscOpenNothing_data() {
            return [
                { tag: "cancel" },
                { tag: "escape" }
            ];
        }
        function test_cancelAndEscOpenNothing(data) {
            fixture.setClipboard(fixture.webLink("/s/Abc123"));
            openDialog("cookbook");
            if (data.tag === "cancel")
                mouseClick(part("joinWithLinkCancel"));
            else
                keyClick(Qt.Key_Escape);
            waitClosed();
            compare(fixture.locations, ["/recipes"]);
        }

        function test_dialogFitsTheWindow_data() {
            return [
                { tag: "1280x840", width: 1280, height: 840 },
                { tag: "800x700", width: 800, height: 700 },
                { tag: "400x800", width: 400, height: 800 },
                { tag: "short", width: 800, height: 260 }
            ];
        }
        function test_dialogFitsTheWindow(data) {
            resize(data.width, data.height);
            openDialog("any");
            field().text = "x";
            mouseClick(part("joinWithLinkContinue"));
            const dialog = host.shownDialog;
            tryVerify(() => dialog.x >= 0 && dialog.y >= 0 && dialog.x + dialog.width <= data.width && dialog.y + dialog.height <= data.height, 2000);
            verify(dialog.width <= 468);
            const title = part("joinWithLinkTitle");
            verify(title.width > 0);
            verify(!title.truncated);
        }
    }
}
