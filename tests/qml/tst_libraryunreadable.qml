import QtQuick
import QtTest
import Brindlewick

// The screen that says the library could not be read, at the window sizes it must serve.
TestCase {
    id: testCase

    name: "LibraryUnreadable"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen

            visible: true

            LibraryUnreadableScreen {
                id: screen

                anchors.fill: parent
            }
        }
    }

    // Inside the screen, from its left edge to its right edge.
    function verifyWithin(screen, objectName) {
        const item = findChild(screen, objectName);
        verify(item !== null, objectName);
        verify(item.visible, objectName + " is shown");
        const left = item.mapToItem(screen, 0, 0).x;
        verify(left >= 0 && left + item.width <= screen.width + 0.5, objectName + " fits the width: " + left + " + " + item.width + " in " + screen.width);
        return item;
    }

    function test_everyPartFitsTheWindow_data() {
        return [
            { tag: "wide", width: 1280, height: 840, stacked: false },
            { tag: "medium", width: 800, height: 700, stacked: false },
            { tag: "narrow", width: 400, height: 800, stacked: true },
        ];
    }

    function test_everyPartFitsTheWindow(data) {
        const window = createTemporaryObject(windowComponent, testCase, { width: data.width, height: data.height });
        tryCompare(window.screen, "width", data.width);
        window.screen.Window.window.update();
        waitForRendering(window.screen);
        const screen = window.screen;

        compare(verifyWithin(screen, "unreadableTitle").text, L10n.libraryUnreadableTitle);
        verifyWithin(screen, "unreadableReason");
        const path = verifyWithin(screen, "unreadablePath");
        compare(path.text, App.unreadableLibrary.filePath);
        verify(path.text.length > 0);
        const start = verifyWithin(screen, "startNewLibrary");
        const quit = verifyWithin(screen, "quitProgram");
        compare(start.text, L10n.libraryUnreadableStartNew);
        verify(start.enabled && quit.enabled);
        // Narrow, the buttons stack, the main one on top; wider, they share a line.
        const startY = start.mapToItem(screen, 0, 0).y;
        const quitY = quit.mapToItem(screen, 0, 0).y;
        if (data.stacked)
            verify(startY < quitY);
        else
            compare(startY, quitY);
        verify(!findChild(screen, "unreadableMoveFailed").visible);
    }
}
