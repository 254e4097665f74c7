import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// The course and category fields of the editor's details tab and their sheets over the test root's
// library: what a field shows for its stored value, the search with its create row, None, dismissing,
// Done and Clear.
TestCase {
    id: testCase

    name: "TaxonomyPickers"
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

    function open() {
        const window = createTemporaryObject(windowComponent, testCase);
        tryVerify(() => window.screen.ready);
        tryVerify(() => findChild(window.screen, "coursePicker") !== null);
        return window;
    }

    function openSheet(window, pickerName, sheetName) {
        const picker = findChild(window.screen, pickerName);
        picker.openSheetNow();
        tryVerify(() => picker.openSheet !== null);
        let body = null;
        tryVerify(() => {
            body = findChild(window.contentItem, sheetName) ?? findChild(picker.openSheet.contentItem, sheetName);
            return body !== null;
        });
        tryVerify(() => !body.model.loading);
        return {
            "picker": picker,
            "body": body
        };
    }

    function test_courseFieldShowsItsValue() {
        const window = open();
        const editor = window.screen.editor;
        const name = findChild(window.screen, "courseName");
        compare(name.text, "Select Course");
        editor.courseIdText = "dessert";
        tryCompare(name, "text", "Dessert");
        editor.courseIdText = "gone_course";
        tryCompare(name, "text", "gone_course");
        const picker = findChild(window.screen, "coursePicker");
        compare(picker.field.items[0].emoji, "\u{1F37D}\uFE0F");
    }

    function test_courseSheetSearchCreateAndNone() {
        const window = open();
        const editor = window.screen.editor;
        editor.courseIdText = "main";
        let shown = openSheet(window, "coursePicker", "coursePickerSheet");
        const model = shown.body.model;
        model.searchText = "dessert";
        compare(model.shownItems.length, 1);
        verify(!model.createOffered);
        model.searchText = "Desserts";
        compare(model.shownItems.length, 0);
        verify(model.createOffered);
        compare(findChild(shown.body, "createTitle").text, "Create \"\u{1F370} Desserts\"");
        verify(findChild(shown.body, "noMatches").visible);
        mouseClick(findChild(shown.body, "taxonomyCreateRow"));
        tryVerify(() => editor.courseIdText.startsWith("custom_course_"));
        tryCompare(findChild(window.screen, "courseName"), "text", "Desserts");

        shown = openSheet(window, "coursePicker", "coursePickerSheet");
        shown.picker.openSheet.close();
        tryVerify(() => shown.picker.openSheet === null);
        verify(editor.courseIdText.startsWith("custom_course_"));

        shown = openSheet(window, "coursePicker", "coursePickerSheet");
        mouseClick(findChild(shown.body, "noneButton"));
        tryCompare(editor, "courseIdText", "");
    }

    function test_categorySheetDoneClearAndDismiss() {
        const window = open();
        const editor = window.screen.editor;
        editor.categoryIdsText = "pasta,,soup";
        tryVerify(() => findChild(window.screen, "categoryPicker").field.items.length === 2);

        let shown = openSheet(window, "categoryPicker", "categoryPickerSheet");
        compare(shown.body.model.selectedIds, ["pasta", "soup"]);
        verify(findChild(shown.body, "clearButton").enabled);
        mouseClick(findChild(shown.body, "clearButton"));
        verify(!findChild(shown.body, "clearButton").enabled);
        compare(shown.body.model.selectedIds.length, 0);
        shown.picker.openSheet.close();
        tryVerify(() => shown.picker.openSheet === null);
        compare(editor.categoryIdsText, "pasta,,soup");

        shown = openSheet(window, "categoryPicker", "categoryPickerSheet");
        shown.body.model.toggle("pasta");
        shown.body.model.toggle("pasta");
        compare(findChild(shown.body, "doneButton").text, "Done (2)");
        mouseClick(findChild(shown.body, "doneButton"));
        tryCompare(editor, "categoryIdsText", "soup,pasta");

        shown = openSheet(window, "categoryPicker", "categoryPickerSheet");
        shown.body.model.clearSelection();
        compare(findChild(shown.body, "doneButton").text, "Done");
        mouseClick(findChild(shown.body, "doneButton"));
        tryCompare(editor, "categoryIdsText", "");
    }
}
