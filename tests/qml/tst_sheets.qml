import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick

// Sheets are shown from an item in a window of the case's own size.
TestCase {
    id: testCase

    name: "Sheets"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            property alias caller: caller

            visible: true

            Item {
                id: caller

                anchors.fill: parent
            }
        }
    }

    // A body far taller than any window, that reports where it is shown.
    Component {
        id: tallBody

        Item {
            objectName: "tallBody"
            readonly property bool inBottomSheet: Sheet.isBottomSheet
            readonly property bool framePaintsHandle: Sheet.framePaintsHandle

            implicitWidth: 2000
            implicitHeight: 2000

            SheetHandle {
                objectName: "handleSlot"
                topGap: 6
                bottomGap: 10
            }
        }
    }

    // A body that closes its sheet with a result.
    Component {
        id: closingBody

        Button {
            objectName: "closeWithResult"
            text: "Done"
            onClicked: Sheet.close(42)
        }
    }

    Component {
        id: scrollingBody

        AdaptiveDraggableSheet {
            objectName: "draggable"
            body: Component {
                ListView {
                    objectName: "sheetList"
                    model: 100
                    delegate: Text {
                        required property int index

                        height: 30
                        text: "Row " + index
                    }
                }
            }
        }
    }

    Component {
        id: finishedSpy

        SignalSpy {
            signalName: "finished"
        }
    }

    function openWindow(width, height) {
        const window = createTemporaryObject(windowComponent, testCase, {
                "width": width,
                "height": height
            });
        tryCompare(window, "width", width);
        tryCompare(window, "height", height);
        return window;
    }

    function show(window, body, options) {
        const sheet = window.caller.Responsive.showAdaptiveSheet(body, options || {});
        verify(sheet !== null, "the sheet could not be shown");
        tryCompare(sheet, "opened", true);
        return sheet;
    }

    function test_fromTheExpandedSidebarWidthOnASheetIsADialog() {
        const window = openWindow(900, 500);
        const sheet = show(window, tallBody);
        verify(!sheet.bottomSheet);
        // At most 480 wide, and 0.88 × 500 = 440 high less the room the dialog keeps from the edges.
        compare(sheet.width, 480);
        compare(sheet.height, 436);
        verify(sheet.height <= 440);
        const body = findChild(sheet.contentItem, "tallBody");
        verify(!body.inBottomSheet);
        // The handle slot keeps its height but draws no bar.
        const slot = findChild(body, "handleSlot");
        compare(slot.height, 20);
        verify(!findChild(slot, "sheetHandleBar").visible);
        sheet.close();
    }

    function test_belowItASheetIsABottomSheetWhoseFrameDrawsTheBar() {
        const window = openWindow(899, 500);
        const sheet = show(window, tallBody);
        verify(sheet.bottomSheet);
        compare(sheet.width, 640);
        compare(sheet.height, 500);
        tryCompare(sheet, "y", 0);
        const body = findChild(sheet.contentItem, "tallBody");
        verify(body.inBottomSheet);
        verify(body.framePaintsHandle);
        verify(!findChild(findChild(body, "handleSlot"), "sheetHandleBar").visible);
        verify(findChild(sheet.contentItem, "frameHandleBar").visible);
        sheet.close();
    }

    function test_theCallerMayGiveOtherMaxima() {
        const window = openWindow(1280, 840);
        const sheet = show(window, tallBody, {
                "desktopMaxWidth": 720,
                "desktopMaxHeight": 300
            });
        compare(sheet.width, 720);
        compare(sheet.height, 300);
        sheet.close();
    }

    function test_aSheetFinishesWithTheBodysResultOrUndefined_data() {
        return [{
                "tag": "dialog",
                "width": 1000
            }, {
                "tag": "bottom sheet",
                "width": 700
            }];
    }

    function test_aSheetFinishesWithTheBodysResultOrUndefined(data) {
        const window = openWindow(data.width, 600);
        let sheet = show(window, closingBody);
        let spy = createTemporaryObject(finishedSpy, testCase, {
                "target": sheet
            });
        mouseClick(findChild(sheet.contentItem, "closeWithResult"));
        tryCompare(spy, "count", 1);
        compare(spy.signalArguments[0][0], 42);
        sheet = show(window, closingBody);
        spy = createTemporaryObject(finishedSpy, testCase, {
                "target": sheet
            });
        keyClick(Qt.Key_Escape);
        tryCompare(spy, "count", 1);
        compare(spy.signalArguments[0][0], undefined);
    }

    function test_aDraggableBodyScrollsInTheDialog() {
        const window = openWindow(1000, 600);
        const sheet = show(window, scrollingBody);
        const list = findChild(sheet.contentItem, "sheetList");
        verify(list !== null);
        // The dialog caps the body's 3000 of content at its most height, and the list scrolls inside.
        compare(sheet.height, 528);
        compare(list.height, 528);
        mouseWheel(list, 100, 100, 0, -120);
        tryVerify(() => list.contentY > 0);
        sheet.close();
    }

    function test_aDraggableBodyStartsAtItsInitialSizeInABottomSheet() {
        const window = openWindow(700, 600);
        const sheet = show(window, scrollingBody);
        const draggable = findChild(sheet.contentItem, "draggable");
        compare(draggable.size, 0.5);
        compare(sheet.height, 300);
        sheet.close();
    }
}
