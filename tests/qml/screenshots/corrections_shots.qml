import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the ingredient edit dialog's two tabs (foods found, and the typed
// values of a row) and of the linked-recipe picker with two linked recipes, one without nutrition, and
// its custom scale dialog, at the three window sizes, into /tmp/brindlewick-shots/corrections, which
// must exist. Run under a display:
//   DISPLAY=:77 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/corrections_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    CorrectionsFixture {
        id: fixture
    }

    QtObject {
        id: shown

        property IngredientEditDialogModel dialog: null
        property LinkedRecipePickerModel picker: null
    }

    Component {
        id: dialogBody

        IngredientEditDialog {
            model: shown.dialog
        }
    }

    Component {
        id: pickerBody

        LinkedRecipePickerSheet {
            model: shown.picker
        }
    }

    TestCase {
        name: "CorrectionsShots"
        when: windowShown

        function shoot(name) {
            wait(400);
            grabImage(root).save("/tmp/brindlewick-shots/corrections/" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(200);
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                resize(sizes[i][0], sizes[i][1]);

                shown.dialog = fixture.openDialog("cheddar", "2 cups cheddar cheese, grated", { "calories": 455.2, "protein": 25.8, "carbohydrates": 1.5, "fat": 37.4, "sugar": 0.6, "sodium": 702 });
                fixture.answerSearch(fixture.queries.length - 1, [
                    { "fdcId": 173414, "description": "Cheese, cheddar", "category": "Dairy and Egg Products", "calories": 403.5 },
                    { "fdcId": 170899, "description": "Cheese, cheddar, sharp, sliced", "category": "Dairy and Egg Products", "calories": 410 },
                    { "fdcId": 173415, "description": "Cheese, cheddar, reduced fat, with a name long enough to need a second line", "category": "Dairy and Egg Products", "calories": 309.2 },
                    { "fdcId": 1, "description": "Cheese sauce, prepared from recipe" }
                ]);
                const dialog = root.Responsive.showAdaptiveSheet(dialogBody);
                tryCompare(dialog, "opened", true);
                tryCompare(findChild(dialog.contentItem, "foodResults"), "count", 4);
                shoot("dialog_search_" + size);
                findChild(dialog.contentItem, "editDialogTabs").currentIndex = 1;
                shoot("dialog_manual_" + size);
                dialog.close();
                tryVerify(() => dialog.visible !== true);

                shown.picker = fixture.openPicker("tomato sauce", [
                    { "id": "sauce", "title": "Slow-simmered tomato sauce", "servings": "4 servings", "nutritionJson": "{\"calories\": 95.0, \"protein\": 2.4, \"carbohydrates\": 14.0, \"fat\": 3.6}" },
                    { "id": "passata", "title": "Quick passata", "servings": "2 cups" }
                ], "", 0.5);
                const picker = root.Responsive.showAdaptiveSheet(pickerBody);
                tryCompare(picker, "opened", true);
                shoot("picker_" + size);
                shown.picker.select(1);
                shoot("picker_nodata_" + size);
                shown.picker.tapChip(4);
                shoot("picker_customscale_" + size);
                findChild(picker.contentItem, "linkedRecipePicker").customScaleDialog.close();
                picker.close();
                tryVerify(() => picker.visible !== true);
            }
        }
    }
}
