import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// Not a test: writes screenshots of the editor's course and category fields and of their two sheets
// at the three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/taxonomypickers_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecordingRecipeNeighbours {
        id: recorder
    }

    Loader {
        id: loader

        width: root.width
        height: root.height
        active: false
        sourceComponent: RecipeEditScreen {
            neighbours: recorder
            routeArguments: {
                "cookbookId": "starter"
            }
        }
    }

    TestCase {
        name: "TaxonomyPickerShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function initTestCase() {
            TestData.execute("INSERT OR REPLACE INTO custom_categories (id, cookbook_id, name, emoji) VALUES ('shot_cat', 'starter', 'Weeknight dumplings', '🥟')");
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                loader.active = true;
                tryVerify(() => loader.item.ready, 5000);
                const editor = loader.item.editor;
                editor.title = "Plum dumplings";
                editor.courseIdText = "dessert";
                editor.categoryIdsText = "pasta,soup,shot_cat, odd";
                wait(400);
                shoot("taxonomy_fields_" + size);
                const course = findChild(loader.item, "coursePicker");
                course.openSheetNow();
                wait(400);
                const courseBody = findChild(course.openSheet.contentItem ?? root.Window.window.contentItem, "coursePickerSheet") ?? findChild(root.Window.window.contentItem, "coursePickerSheet");
                if (courseBody)
                    courseBody.model.searchText = "Dess";
                wait(300);
                shoot("taxonomy_course_sheet_" + size);
                course.openSheet.close();
                wait(400);
                const categories = findChild(loader.item, "categoryPicker");
                categories.openSheetNow();
                wait(500);
                shoot("taxonomy_category_sheet_" + size);
                categories.openSheet.close();
                wait(400);
                loader.active = false;
                wait(100);
            }
        }
    }
}
