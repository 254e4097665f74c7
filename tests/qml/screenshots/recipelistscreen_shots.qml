import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the recipe list over the seeded library ("Weeknight Dinners") at the
// three window sizes into /tmp/brindlewick-shots, which must exist: the cards, the rows, the list
// while selecting with its bar, the two panes with a recipe open, the tag sheet, and the sub-recipe
// chooser. Run under a display, with the seeded library:
//   BRINDLEWICK_QML_SEED=library DISPLAY=:63 build/tests/qml/qml_tests -platform xcb \
//     -input tests/qml/screenshots/recipelistscreen_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecipeListScreen {
        id: screen

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: slot.top
        routeArguments: ({ "cookbookId": "weeknight", "titleKey": "navAllRecipes" })
    }

    // Where the shell shows the selection bar.
    Loader {
        id: slot

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: item ? item.implicitHeight + 8 : 0
        sourceComponent: App.shell.selectionBar
    }

    SubRecipeChooserHost {
        id: host

        anchors.fill: parent
        chooser: App.subRecipeChooser
    }

    TestCase {
        name: "RecipeListScreenShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            tryVerify(() => screen.recipes !== null && screen.recipes.count > 0, 5000);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                screen.view.closeRecipe();
                screen.view.viewSize = 1;
                wait(900);
                shoot("recipelist_grid_" + size);
                screen.view.viewSize = 0;
                wait(700);
                shoot("recipelist_rows_" + size);
                screen.view.longPress("weeknight-1");
                screen.view.tap("weeknight-3");
                screen.view.contextAction("weeknight-2", "select");
                wait(700);
                shoot("recipelist_selecting_" + size);
                screen.view.exitSelection();
                screen.view.openRecipe("weeknight-2");
                wait(1200);
                shoot("recipelist_open_" + size);
                screen.view.closeRecipe();
                screen.showTagSheet();
                wait(900);
                shoot("recipelist_tags_" + size);
                screen.promptSheet.close();
                wait(500);
                screen.view.viewSize = 2;
                wait(700);
                shoot("recipelist_large_" + size);
            }
        }
    }
}
