import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// Not a test: writes screenshots of the editor's tag field with its sheet and create dialog, of the
// photo crop preview and of the enhance screen's two stages at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/editorextras_shots.qml
Item {
    id: root

    readonly property string photo: Qt.resolvedUrl("../../fixtures/images/photo_64x48.png").toString().replace("file://", "")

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
        id: editorLoader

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

    Loader {
        id: enhanceLoader

        width: root.width
        height: root.height
        active: false
        sourceComponent: RecipeEnhanceScreen {
            services: AiImportFixture.services
            routeArguments: {
                "id": "shot_enhance"
            }
        }
    }

    TestCase {
        name: "EditorExtrasShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function initTestCase() {
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES ('shot_enhance', 'starter', 'Leek and potato soup')");
            TestData.execute("INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES ('se1', 'shot_enhance', 0, '2', NULL, 'leeks'), ('se2', 'shot_enhance', 1, '500', 'g', 'potatoes'), ('se3', 'shot_enhance', 2, '1', 'l', 'vegetable stock'), ('se4', 'shot_enhance', 3, '100', 'ml', 'cream')");
            TestData.execute("INSERT OR REPLACE INTO steps (id, recipe_id, sort_order, instruction) VALUES ('ss1', 'shot_enhance', 0, 'Slice the leeks and dice the potatoes.'), ('ss2', 'shot_enhance', 1, 'Simmer in the stock for 20 minutes.'), ('ss3', 'shot_enhance', 2, 'Blend with the cream.')");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
        }

        function test_shots() {
            const answer = JSON.stringify({
                "title": "Leek and Potato Soup",
                "description": "A silky, quick weeknight soup.",
                "ingredients": [{ "name": "Soup", "notes": "header" }, { "amount": "2", "name": "leeks" }, { "amount": "500", "unit": "g", "name": "potatoes" }, { "amount": "1", "unit": "l", "name": "vegetable stock" }],
                "steps": [{ "instruction": "Prepare", "notes": "header" }, { "instruction": "Slice the 2 leeks and dice the 500 g potatoes." }, { "instruction": "Cook", "notes": "header" }, { "instruction": "Simmer in the 1 l stock for 20 minutes." }, { "instruction": "Blend until smooth." }]
            });
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                resize(sizes[i][0], sizes[i][1]);

                editorLoader.active = true;
                tryVerify(() => editorLoader.item.ready, 5000);
                const editor = editorLoader.item.editor;
                editor.title = "Plum dumplings";
                const picker = findChild(editorLoader.item, "tagPicker");
                tryVerify(() => picker.state.ready, 5000);
                picker.state.setChosen("tag_vegan", true);
                picker.state.setChosen("tag_spicy", true);
                wait(300);
                const scroll = findChild(editorLoader.item, "detailsScroll");
                if (scroll)
                    scroll.contentItem.contentY = Math.max(0, picker.mapToItem(scroll.contentItem.contentItem, 0, 0).y - 200);
                wait(300);
                shoot("tag_field_" + size);
                picker.openSheetNow();
                wait(500);
                const body = findChild(root.Window.window.contentItem, "tagPickerSheet") ?? findChild(picker.openSheet.contentItem, "tagPickerSheet");
                shoot("tag_sheet_" + size);
                if (body) {
                    body.model.searchText = "Date Night";
                    wait(300);
                    shoot("tag_sheet_create_" + size);
                    body.createDialog.openWith("Date Night");
                    body.model.pickIcon(11);
                    wait(400);
                    shoot("tag_create_dialog_" + size);
                    body.createDialog.close();
                }
                picker.openSheet.close();
                wait(400);

                editorLoader.item.editView.previewPickedPhoto(root.photo);
                wait(500);
                shoot("crop_preview_" + size);
                const crop = editorLoader.item.cropDialog;
                crop.zoomAbout(1.6, crop.frame.width / 2, crop.frame.height / 2);
                wait(300);
                shoot("crop_zoomed_" + size);
                crop.answer("");
                wait(300);
                editorLoader.active = false;
                wait(100);

                enhanceLoader.active = true;
                tryVerify(() => !enhanceLoader.item.model.loading, 5000);
                wait(300);
                shoot("enhance_input_" + size);
                enhanceLoader.item.model.pasteText = "[]";
                enhanceLoader.item.model.preview();
                wait(200);
                shoot("enhance_input_error_" + size);
                enhanceLoader.item.model.pasteText = answer;
                enhanceLoader.item.model.preview();
                wait(300);
                shoot("enhance_result_" + size);
                enhanceLoader.item.model.comparing = true;
                wait(300);
                shoot("enhance_compare_" + size);
                enhanceLoader.item.model.comparing = false;
                enhanceLoader.active = false;
                wait(100);
            }
        }
    }
}
