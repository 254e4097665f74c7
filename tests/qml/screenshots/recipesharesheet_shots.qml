import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the recipe share sheet, the link failure question and the
// linked-recipes question at the three window sizes (a dialog at 1280, a bottom sheet below 900) into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/recipesharesheet_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecipeShareFixture {
        id: fixture
    }

    RecipeShareSheetHost {
        id: host

        anchors.fill: parent
        sheets: fixture.sheets
    }

    TestCase {
        name: "RecipeShareSheetShots"
        when: windowShown

        function shoot(name) {
            wait(500);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function openSheet() {
            fixture.showSoup("Tomato soup with basil and a long name that does not fit on one line of the sheet");
            tryVerify(() => host.shownSheet !== null && host.shownSheet.opened, 5000);
            return host.shownSheet;
        }

        function answerQuestion() {
            const dialog = findChild(host, "recipeShareQuestion");
            tryVerify(() => dialog.opened, 5000);
            return dialog;
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                wait(300);
                openSheet();
                shoot("recipeshare_sheet_" + size);
                mouseClick(findChild(host.shownSheet.contentItem, "recipeShareOption_link"));
                let dialog = answerQuestion();
                shoot("recipeshare_linkfailed_" + size);
                dialog.close();
                tryVerify(() => !dialog.visible, 5000);
                openSheet();
                mouseClick(findChild(host.shownSheet.contentItem, "recipeShareOption_file"));
                dialog = answerQuestion();
                shoot("recipeshare_exportlinked_" + size);
                dialog.close();
                tryVerify(() => !dialog.visible, 5000);
                wait(300);
            }
        }
    }
}
