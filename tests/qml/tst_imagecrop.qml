import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// The preview and crop of a picked recipe photo in the editor, over a real picture file: used as it
// is when untouched, cropped into a "crop_<ms>.jpg" once moved, nothing on Retake or close.
TestCase {
    id: testCase

    readonly property string fixtures: Qt.resolvedUrl("../fixtures/images/").toString().replace("file://", "")
    readonly property string photo: testCase.fixtures + "photo_64x48.png"

    name: "ImageCrop"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen

            visible: true
            width: 1280
            height: 840

            RecordingRecipeNeighbours {
                id: neighbours
            }
            RecipeEditScreen {
                id: screen

                anchors.fill: parent
                neighbours: neighbours
                routeArguments: ({
                        "cookbookId": "starter"
                    })
            }
        }
    }

    function openPreview() {
        const window = createTemporaryObject(windowComponent, testCase);
        tryVerify(() => window.screen.ready);
        tryVerify(() => window.screen.cropDialog !== null);
        window.screen.editView.previewPickedPhoto(testCase.photo);
        const dialog = window.screen.cropDialog;
        tryVerify(() => dialog.opened);
        return {
            "window": window,
            "dialog": dialog
        };
    }

    function test_untouchedPhotoIsUsedAsPicked() {
        const shown = openPreview();
        compare(findChild(shown.dialog.contentItem, "cropHint").text, "Pinch to zoom and crop · Or use as-is");
        mouseClick(findChild(shown.dialog.contentItem, "usePhotoButton"));
        tryVerify(() => !shown.dialog.visible);
        compare(shown.window.screen.editor.imagePath, testCase.photo);
    }

    function test_aMovedPhotoIsCropped() {
        const shown = openPreview();
        const frame = findChild(shown.dialog.contentItem, "cropFrame");
        tryVerify(() => frame.width > 0);
        mouseWheel(frame, frame.width / 2, frame.height / 2, 0, 240);
        verify(shown.dialog.zoom > 1);
        verify(shown.dialog.cropper.transformed);
        compare(findChild(shown.dialog.contentItem, "cropHint").text, "Pinch to zoom · Cropped area will be saved");
        // Zoomed back to the start it still counts as moved.
        shown.dialog.zoomAbout(1 / shown.dialog.zoom, frame.width / 2, frame.height / 2);
        verify(shown.dialog.cropper.transformed);
        mouseDrag(frame, frame.width / 2, frame.height / 2, frame.width / 4, 0);
        const use = findChild(shown.dialog.contentItem, "usePhotoButton");
        const retake = findChild(shown.dialog.contentItem, "retakeButton");
        const label = findChild(shown.dialog.contentItem, "usePhotoLabel");
        // Both buttons wait for the crop. It may end before the click returns, so what the dialog
        // showed while it ran is noted as it changes.
        const seen = { useWaited: false, retakeWaited: false, saving: false };
        const note = () => {
            seen.useWaited = seen.useWaited || !use.enabled;
            seen.retakeWaited = seen.retakeWaited || !retake.enabled;
            seen.saving = seen.saving || label.text === "Saving...";
        };
        use.enabledChanged.connect(note);
        retake.enabledChanged.connect(note);
        label.textChanged.connect(note);
        mouseClick(use);
        tryVerify(() => !shown.dialog.visible, 5000);
        verify(seen.useWaited);
        verify(seen.retakeWaited);
        verify(seen.saving);
        const kept = shown.window.screen.editor.imagePath;
        verify(kept.indexOf("/crop_") > 0, kept);
        verify(kept.endsWith(".jpg"), kept);
    }

    function test_retakeAndCloseKeepThePhotoBox() {
        let shown = openPreview();
        mouseClick(findChild(shown.dialog.contentItem, "retakeButton"));
        tryVerify(() => !shown.dialog.visible);
        compare(shown.window.screen.editor.imagePath, "");
        shown.window.screen.editView.previewPickedPhoto(testCase.photo);
        tryVerify(() => shown.dialog.opened);
        // Reopened, the photo counts as unmoved again.
        verify(!shown.dialog.cropper.transformed);
        mouseClick(findChild(shown.dialog.contentItem, "cropCloseButton"));
        tryVerify(() => !shown.dialog.visible);
        compare(shown.window.screen.editor.imagePath, "");
    }
}
