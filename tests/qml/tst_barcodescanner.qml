import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The product barcode scanner's screen over a fake camera or none and a lookup the test scripts: the
// camera view with its bar and viewfinder, the three dialogs and the product sheet of a code, and the
// digits field where there is no camera.
TestCase {
    id: test

    name: "BarcodeScanner"
    when: windowShown

    property BarcodeScannerFixture fixture: null

    readonly property string code: "4006381333931"

    Component {
        id: fixtureComponent

        BarcodeScannerFixture {}
    }

    Component {
        id: windowComponent

        ApplicationWindow {
            id: window

            property alias screen: screen
            required property BarcodeScannerServices services

            visible: true
            width: 800
            height: 700

            BarcodeScannerScreen {
                id: screen

                anchors.fill: parent
                services: window.services
            }
        }
    }

    function init() {
        test.fixture = createTemporaryObject(fixtureComponent, test);
    }

    // The screen as the add-recipe sheet opens it, over a camera unless there is none.
    function open(camera) {
        test.fixture.useCamera(camera !== false);
        test.fixture.push();
        const window = createTemporaryObject(windowComponent, test, { "services": test.fixture.services });
        verify(window !== null);
        waitForRendering(window.contentItem);
        return window.screen;
    }

    function shown(item) {
        return item !== null && item.visible && item.opacity > 0;
    }

    // The dialog of that name once it has opened.
    function dialog(screen, name) {
        const found = findChild(screen, name);
        verify(found !== null, name);
        tryCompare(found, "opened", true);
        return found;
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character === " " ? Qt.Key_Space : character);
    }

    function closed(screen, name) {
        tryCompare(findChild(screen, name), "visible", false);
    }

    function test_theCameraViewWithItsBarAndViewfinder() {
        const screen = open();
        const camera = test.fixture.camera;
        verify(camera !== null);
        compare(camera.starts, 1);
        compare(camera.videoOutput, findChild(screen, "cameraView"), "the camera draws into the screen's picture");
        verify(shown(findChild(screen, "scanViewfinder")));
        compare(findChild(screen, "scanHintPill").text, "Point your camera at a product barcode");
        verify(!shown(findChild(screen, "noCameraNotice")));

        const back = findChild(screen, "scannerBack");
        verify(shown(back), "there is a page below to go back to");
        compare(back.iconName, "close", "the screen comes up as a full-screen dialog");
        const torch = findChild(screen, "scannerTorch");
        verify(!shown(torch), "a camera without a torch has no torch button");
        camera.hasTorch = true;
        verify(shown(torch));
        compare(torch.iconName, "flash_off");
        mouseClick(torch);
        verify(camera.torch);
        compare(torch.iconName, "flash_on");
        verify(torch.active);
    }

    function test_theBusyPillWhileALookupRuns() {
        const screen = open();
        test.fixture.holdLookups();
        test.fixture.camera.detectText(test.code);
        const pill = findChild(screen, "scanHintPill");
        compare(pill.text, "Looking up product...");
        verify(pill.busy);
        test.fixture.releaseLookups();
        dialog(screen, "productLookupFailedDialog");
        compare(pill.text, "Point your camera at a product barcode");
    }

    function test_notFoundThenANameOfBlanksThenAName() {
        test.fixture.findNothing(test.code);
        const screen = open();
        test.fixture.camera.detectText(test.code);
        let notFound = dialog(screen, "productNotFoundDialog");
        compare(findChild(notFound, "dialogBadgeIcon").name, "search_off");
        compare(findChild(notFound.contentItem, "barcodeChipCode").text, test.code);
        mouseClick(findChild(notFound.footer, "notFoundEnterManually"));
        closed(screen, "productNotFoundDialog");

        let naming = dialog(screen, "productNameDialog");
        const field = findChild(naming.contentItem, "productNameField");
        tryVerify(() => field.activeFocus, 5000, "the name field takes the keyboard at once");
        compare(field.placeholderText, "e.g., Organic Pasta Sauce");
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_Space);
        mouseClick(findChild(naming.footer, "productNameAdd"));
        closed(screen, "productNameDialog");
        compare(test.fixture.answers.length, 0, "a name of blanks closes nothing");
        tryCompare(screen.model, "resultShown", false);
        compare(screen.model.lastCode, "");

        test.fixture.camera.detectText(test.code);
        notFound = dialog(screen, "productNotFoundDialog");
        mouseClick(findChild(notFound.footer, "notFoundEnterManually"));
        naming = dialog(screen, "productNameDialog");
        tryVerify(() => findChild(naming.contentItem, "productNameField").activeFocus);
        typeText("Organic Pasta Sauce");
        keyClick(Qt.Key_Return);
        tryCompare(test.fixture.answers, "length", 1);
        compare(test.fixture.answers[0].action, "addToShopping");
        compare(test.fixture.answers[0].name, "Organic Pasta Sauce");
        compare(test.fixture.camera, null, "the camera went with the screen");
    }

    function test_aFailedLookupThenRetryOpensTheProductSheet() {
        const screen = open();
        test.fixture.camera.detectText(test.code);
        const failed = dialog(screen, "productLookupFailedDialog");
        compare(findChild(failed, "dialogBadgeIcon").name, "wifi_off");
        const retry = findChild(failed.contentItem, "lookupFailedRetry");
        const manually = findChild(failed.contentItem, "lookupFailedEnterManually");
        const again = findChild(failed.contentItem, "lookupFailedScanAgain");
        compare(retry.text, "Retry");
        compare(manually.text, "Enter Manually");
        compare(again.text, "Scan Again");
        verify(retry.y < manually.y && manually.y < again.y, "one below the other");
        compare(retry.width, again.width, "all as wide as the dialog");

        test.fixture.findProduct(test.code);
        mouseClick(retry);
        const host = findChild(screen, "productSheets");
        tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000, "the product sheet opens from the retry");
        compare(test.fixture.asked, [test.code, test.code]);
        const content = findChild(host.shownSheet.contentItem, "productSheetContent");
        mouseClick(findChild(content, "addToShoppingButton"));
        tryCompare(test.fixture.answers, "length", 1);
        compare(test.fixture.answers[0].action, "addToShopping");
        compare(test.fixture.answers[0].productName, "Tomato & Basil Pasta Sauce");
    }

    function test_scanAgainAndEscapeGoOnScanning() {
        const screen = open();
        test.fixture.camera.detectText(test.code);
        const failed = dialog(screen, "productLookupFailedDialog");
        mouseClick(findChild(failed.contentItem, "lookupFailedScanAgain"));
        closed(screen, "productLookupFailedDialog");
        tryCompare(screen.model, "lastCode", "");

        test.fixture.camera.detectText(test.code);
        dialog(screen, "productLookupFailedDialog");
        keyClick(Qt.Key_Escape);
        closed(screen, "productLookupFailedDialog");
        tryCompare(screen.model, "resultShown", false);
        compare(test.fixture.answers.length, 0);
    }

    function test_backAnswersNothingAndLetsTheCameraGo() {
        const screen = open();
        verify(test.fixture.camera !== null);
        mouseClick(findChild(screen, "scannerBack"));
        compare(test.fixture.answers.length, 1);
        compare(Object.keys(test.fixture.answers[0]).length, 0, "no answer");
        tryCompare(test.fixture, "camera", null);
    }

    function test_withoutACameraTheDigitsAreTyped() {
        const screen = open(false);
        verify(!shown(findChild(screen, "cameraView")));
        verify(!shown(findChild(screen, "scanViewfinder")));
        verify(!shown(findChild(screen, "scannerTorch")));
        const notice = findChild(screen, "noCameraNotice");
        verify(shown(notice));
        const lookUp = findChild(notice, "barcodeLookUp");
        verify(!lookUp.enabled, "nothing typed, nothing to look up");
        mouseClick(findChild(notice, "barcodeDigitsField"));
        typeText(test.code);
        verify(lookUp.enabled);
        mouseClick(lookUp);
        dialog(screen, "productLookupFailedDialog");
        compare(test.fixture.asked, [test.code]);
    }
}
