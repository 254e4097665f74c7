import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The printer dialog of our own as the window's host shows it, over printers the test lists: "Save as
// PDF" first and the default printer chosen, a printer chosen by a tap, Save as PDF through the save
// dialog, Cancel and a dismissal that print nothing, and the dialog inside the window at each size.
Item {
    id: root

    width: 1280
    height: 840

    PrinterDialogFixture {
        id: fixture
    }

    PrinterDialogHost {
        id: host

        anchors.fill: parent
        printer: fixture.printer
    }

    TestCase {
        id: test

        name: "PrinterDialog"
        when: windowShown

        function resize(width, height) {
            root.width = width;
            root.height = height;
            root.Window.window.width = width;
            root.Window.window.height = height;
        }

        function openDialog(printers, defaultPrinter) {
            fixture.setPrinters(printers, defaultPrinter);
            fixture.print("Pancakes.pdf");
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
        }

        function part(name) {
            const found = findChild(host.shownSheet.contentItem, name);
            verify(found, name);
            return found;
        }

        function rowAt(index) {
            const rows = part("printerRows");
            rows.positionViewAtIndex(index, ListView.Contain);
            return part("printerRow" + index);
        }

        function cleanup() {
            if (host.shownSheet) {
                host.shownSheet.close();
                tryVerify(() => host.shownSheet === null, 5000);
            }
            tryVerify(() => fixture.outcome !== "", 5000);
            resize(1280, 840);
        }

        function test_itListsSaveAsPdfFirstThenThePrintersWithTheDefaultChosen() {
            openDialog(["Kitchen", "Office"], "Office");
            compare(part("printerDialogTitle").text, "Print");
            compare(part("printerDialogJob").text, "Pancakes.pdf");
            compare(part("printerRows").count, 3);
            compare(findChild(rowAt(0), "printerName").text, "Save as PDF");
            verify(!findChild(rowAt(0), "printerDescription").visible);
            compare(findChild(rowAt(1), "printerName").text, "Kitchen");
            compare(findChild(rowAt(1), "printerDescription").text, "Kitchen in the kitchen");
            compare(findChild(rowAt(2), "printerName").text, "Office");
            verify(!rowAt(0).checked);
            verify(rowAt(2).checked);
            compare(part("printerPrint").text, "Print");
            compare(part("printerCancel").text, "Cancel");
        }

        function test_aTappedPrinterGetsThePrint() {
            openDialog(["Kitchen", "Office"], "Office");
            mouseClick(rowAt(1));
            tryVerify(() => rowAt(1).checked && !rowAt(2).checked, 5000);
            mouseClick(part("printerPrint"));
            tryCompare(fixture, "outcome", "printed", 5000);
            compare(fixture.printedOn, "Kitchen");
            tryVerify(() => host.shownSheet === null, 5000);
        }

        function test_saveAsPdfWritesTheDocumentWhereTheSaveDialogSays() {
            fixture.answerSave("Saved pancakes.pdf");
            openDialog([], "");
            compare(part("printerRows").count, 1);
            verify(rowAt(0).checked);
            mouseClick(part("printerPrint"));
            tryCompare(fixture, "outcome", "printed", 5000);
            compare(fixture.suggestedName, "Pancakes.pdf");
            verify(fixture.savedDocument("Saved pancakes.pdf"));
            compare(fixture.printedOn, "");
        }

        function test_cancelAndDismissalPrintNothing_data() {
            return [
                { "tag": "the cancel button", "close": () => mouseClick(part("printerCancel")) },
                { "tag": "escape", "close": () => keyClick(Qt.Key_Escape) }
            ];
        }

        function test_cancelAndDismissalPrintNothing(data) {
            fixture.answerSave("Never.pdf");
            openDialog(["Kitchen"], "");
            data.close();
            tryCompare(fixture, "outcome", "cancelled", 5000);
            compare(fixture.printedOn, "");
            compare(fixture.suggestedName, "");
            verify(!fixture.savedDocument("Never.pdf"));
        }

        function test_theDialogFitsTheWindow_data() {
            return [
                { "tag": "1280x840", "width": 1280, "height": 840 },
                { "tag": "800x700", "width": 800, "height": 700 },
                { "tag": "400x800", "width": 400, "height": 800 }
            ];
        }

        function test_theDialogFitsTheWindow(data) {
            resize(data.width, data.height);
            openDialog(["Kitchen", "Office", "Laser printer with a name far too long to fit on one line of a phone"], "");
            const sheet = host.shownSheet.contentItem;
            for (const name of ["printerDialogTitle", "printerRows", "printerPrint", "printerCancel"]) {
                const item = part(name);
                const box = item.mapToItem(root, 0, 0, item.width, item.height);
                verify(box.x >= 0 && box.y >= 0, name + " starts inside the window");
                verify(box.x + box.width <= data.width + 0.5 && box.y + box.height <= data.height + 0.5, name + " ends inside the window");
            }
            const print = part("printerPrint");
            const cancel = part("printerCancel");
            verify(cancel.mapToItem(root, 0, 0).x + cancel.width <= print.mapToItem(root, 0, 0).x, "Cancel stands before Print");
            verify(sheet.width > 0);
        }
    }
}
