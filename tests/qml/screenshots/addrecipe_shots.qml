import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the add-recipe chooser, the sheet with a YouTube link typed, the
// sheet busy over a TikTok link, the text sheet, the clip screen importing, in error and with its
// picker, and the preview naming two entries that could not be read, at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/addrecipe_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    property ImportPreviewModel preview: null
    property var clipArguments: null

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    AddRecipeDialogs {
        id: dialogs

        anchors.fill: parent
    }

    Loader {
        id: previewLoader

        anchors.fill: parent
        active: root.preview !== null
        sourceComponent: ImportPreviewScreen {
            model: root.preview
        }
    }

    Loader {
        id: clipLoader

        anchors.fill: parent
        active: root.clipArguments !== null
        sourceComponent: ClipImportScreen {
            routeArguments: root.clipArguments
        }
    }

    Component {
        id: picker

        ScanCookbookPicker {
            title: L10n.clipChooseCookbookTitle
            message: L10n.clipChooseCookbookMessage
            cookbooks: [{ id: "a", name: "Weeknight dinners" }, { id: "b", name: "Baking" }, { id: "c", name: "Grandma's recipes, the whole collection with a long name" }]
        }
    }

    TestCase {
        name: "AddRecipeShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function find(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function closeSheets() {
            for (const name of ["textInputSheet", "importRecipeSheet", "addRecipeChooser", "cookbookPicker"]) {
                const item = find(name);
                if (item !== null)
                    item.Sheet.close(undefined);
            }
            wait(500);
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const suffix = "_" + sizes[i][0] + "x" + sizes[i][1];

                dialogs.showNewRecipeDialog("starter");
                wait(600);
                shoot("addrecipe_chooser" + suffix);
                closeSheets();

                dialogs.showImportDialog("starter", false);
                wait(600);
                let sheet = find("importRecipeSheet");
                sheet.model.text = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
                findChild(sheet, "linkField").text = sheet.model.text;
                wait(500);
                shoot("addrecipe_sheet_youtube" + suffix);

                sheet.model.text = "https://www.tiktok.com/@chef/video/7234567890123456789";
                sheet.model.importFromUrl();
                wait(300);
                shoot("addrecipe_sheet_busy_tiktok" + suffix);
                sheet.model.cancelVideoImport();

                sheet.openTextInput();
                wait(600);
                findChild(find("textInputSheet"), "recipeText").text = "Lemon tart\n\n3 lemons\n200 g sugar\n4 eggs\n\nBake the crust, then fill and bake.";
                wait(200);
                shoot("addrecipe_textsheet" + suffix);
                closeSheets();

                root.clipArguments = { url: "https://example.com/pie", title: "Grandma's apple pie | Example Kitchen" };
                wait(300);
                shoot("clip_importing" + suffix);
                root.clipArguments = null;
                root.clipArguments = { url: "http://192.168.1.5/pie", title: "Apple pie" };
                wait(400);
                shoot("clip_error" + suffix);
                root.clipArguments = null;
                root.clipArguments = { url: "https://example.com/pie", title: "Grandma's apple pie" };
                wait(100);
                const shown = clipLoader.item.Responsive.showAdaptiveSheet(picker, { "constraints": { "maxHeight": root.height * 0.7 } });
                wait(600);
                shoot("clip_picker" + suffix);
                closeSheets();
                root.clipArguments = null;

                root.preview = ImportPreviewFixture.make([
                    { title: "Lemon Tart", ingredients: ["3 lemons", "200 g sugar"], steps: ["Bake"], sourceApp: "paprika" },
                    { title: "Apple Pie", ingredients: ["6 apples"], steps: ["Bake"], sourceApp: "paprika" }
                ], "", 0, ["lemon-curd.paprikarecipe", "scones.paprikarecipe"]);
                tryCompare(root.preview, "checking", false);
                wait(300);
                shoot("import_preview_unreadable" + suffix);
                root.preview = null;
            }
        }
    }
}
