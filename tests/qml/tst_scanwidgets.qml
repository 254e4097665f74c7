import QtQuick
import QtTest
import Brindlewick

// The camera screens' shared controls: the viewfinder over a stand-in camera view, its hint pill and
// the round camera button, shown in the window (a TestCase itself is not).
Item {
    id: root

    width: 400
    height: 800

    TestCase {
        id: testCase

        name: "ScanWidgets"
        when: windowShown

        // A camera view that counts the presses that reach it, under a viewfinder.
        Component {
            id: overCamera

            Item {
                property alias viewfinder: viewfinder
                property alias cameraClicks: camera.clicks

                width: root.width
                height: root.height

                MouseArea {
                    id: camera

                    property int clicks: 0

                    anchors.fill: parent
                    onClicked: camera.clicks += 1
                }
                ScanViewfinder {
                    id: viewfinder

                    hintText: "Point your camera at a product barcode"
                    busyText: "Looking up product..."
                }
            }
        }

        Component {
            id: cameraButton

            CameraButton {
                iconName: "flash_off"
            }
        }

        Component {
            id: signalSpy

            SignalSpy {
            }
        }

        function pillOf(viewfinder) {
            const pill = findChild(viewfinder, "scanHintPill");
            verify(pill !== null);
            return pill;
        }

        function test_pressesOnTheDimmedAreaAndThePillReachTheCameraView() {
            const scene = createTemporaryObject(overCamera, root);
            const viewfinder = scene.viewfinder;
            const pill = pillOf(viewfinder);
            tryVerify(() => pill.visible && pill.width > 0);
            // The product scanner's cut-out on this window, and the pill 20 below it.
            fuzzyCompare(viewfinder.cutOut.width, 320, 0.01);
            fuzzyCompare(viewfinder.cutOut.y + viewfinder.cutOut.height / 2, 360, 0.01);
            fuzzyCompare(pill.y, viewfinder.cutOut.y + viewfinder.cutOut.height + 20, 0.01);
            fuzzyCompare(pill.x + pill.width / 2, 200, 0.5);
            mouseClick(scene, 10, 10);
            compare(scene.cameraClicks, 1, "a press on the dimmed area");
            mouseClick(pill, pill.width / 2, pill.height / 2);
            compare(scene.cameraClicks, 2, "a press on the pill");
            mouseClick(scene, 200, 360);
            compare(scene.cameraClicks, 3, "a press in the cut-out");
        }

        function test_thePillShowsTheSpinnerAndTheBusyTextWhileBusyThenTheHintAgain() {
            const scene = createTemporaryObject(overCamera, root);
            const viewfinder = scene.viewfinder;
            const pill = pillOf(viewfinder);
            const spinner = findChild(pill, "hintSpinner");
            const icon = findChild(pill, "hintIcon");
            const text = findChild(pill, "hintText");
            compare(text.text, "Point your camera at a product barcode");
            verify(icon.visible);
            verify(!spinner.visible);
            viewfinder.busy = true;
            compare(text.text, "Looking up product...");
            verify(spinner.visible);
            verify(!icon.visible);
            viewfinder.busy = false;
            compare(text.text, "Point your camera at a product barcode");
            verify(icon.visible);
            verify(!spinner.visible);
        }

        function test_noTextShowsNoPill_data() {
            return [{
                    "tag": "no hint",
                    "hint": "",
                    "busyText": "Looking up product...",
                    "busy": false
                }, {
                    "tag": "busy without a busy text",
                    "hint": "Point your camera at the barcode on the back cover",
                    "busyText": "",
                    "busy": true
                }];
        }

        function test_noTextShowsNoPill(data) {
            const scene = createTemporaryObject(overCamera, root);
            scene.viewfinder.hintText = data.hint;
            scene.viewfinder.busyText = data.busyText;
            scene.viewfinder.busy = data.busy;
            verify(!pillOf(scene.viewfinder).visible);
        }

        function test_aLongHintWrapsWithinTheMargins() {
            const scene = createTemporaryObject(overCamera, root);
            scene.viewfinder.hintText = "Point your camera at the barcode on the back cover, holding it still until the screen shows what it found";
            const pill = pillOf(scene.viewfinder);
            tryVerify(() => pill.width > 0);
            compare(pill.width, 400 - 2 * 24);
            verify(findChild(pill, "hintText").lineCount > 1);
            fuzzyCompare(pill.x, 24, 0.01);
        }

        function test_theCameraButtonIsFilledWhileActiveAndAnswersAPress() {
            const button = createTemporaryObject(cameraButton, root);
            const clicked = signalSpy.createObject(button, {
                    "target": button,
                    "signalName": "clicked"
                });
            const icon = findChild(button, "cameraButtonIcon");
            compare(button.width, 40);
            compare(icon.color, Qt.color("white"));
            button.active = true;
            compare(button.background.color, App.appearance.primary);
            compare(icon.color, App.appearance.onPrimary);
            mouseClick(button);
            compare(clicked.count, 1);
        }
    }
}
