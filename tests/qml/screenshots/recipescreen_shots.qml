import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// Not a test: writes screenshots of the recipe screen over a seeded recipe, with its sheets and menu,
// at the three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/recipescreen_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    // The recipe's photo: drawn below and saved as a file before the screen opens.
    readonly property string photo: "/tmp/brindlewick-shots/photo_stand_in.png"

    Rectangle {
        id: photoArt

        z: 1000
        width: 900
        height: 600
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#b23a1c" }
            GradientStop { position: 0.6; color: "#e2711d" }
            GradientStop { position: 1; color: "#f3b33d" }
        }
        Repeater {
            model: [[180, 320, 220, "#c0392b"], [520, 260, 260, "#d35400"], [760, 470, 150, "#7a9e3a"], [330, 120, 120, "#f5cba7"]]

            Rectangle {
                required property var modelData

                x: modelData[0] - modelData[2] / 2
                y: modelData[1] - modelData[2] / 2
                width: modelData[2]
                height: modelData[2]
                radius: modelData[2] / 2
                color: modelData[3]
                opacity: 0.85
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecordingRecipeNeighbours {
        id: recorder
    }
    FakeUrlLauncher {
        id: fakeLauncher
    }

    Loader {
        id: loader

        width: root.width
        height: root.height
        active: false
        sourceComponent: RecipeScreen {
            neighbours: recorder
            launcher: fakeLauncher
            routeArguments: {
                "id": "shot_soup",
                "servings": null
            }
        }
    }

    AppSnackbarHost {
        anchors.fill: parent
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        name: "RecipeScreenShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function initTestCase() {
            waitForRendering(photoArt);
            grabImage(photoArt).save(root.photo);
            photoArt.visible = false;
            TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('shot_desserts', 'Desserts'), ('shot_week', 'Weeknights')");
            TestData.execute("INSERT OR REPLACE INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, image_path, rating, is_favorite) VALUES ('shot_soup', 'starter', 'Roasted tomato and red pepper soup with basil', 'A smoky, silky soup from oven-roasted tomatoes and peppers, finished with fresh basil and a swirl of cream.', '4-6 servings', 15, 45, 'https://www.example.com/recipes/roasted-tomato-soup', ?, 4, 1)", [root.photo]);
            TestData.execute("INSERT OR IGNORE INTO tags (id, name, color, icon) VALUES ('shot_t1', 'Vegetarian', '#4CAF50', 'eco'), ('shot_t2', 'Quick', '#FF9800', 'timer'), ('shot_t3', 'Comfort food', NULL, '🍲')");
            TestData.execute("INSERT OR IGNORE INTO recipe_tags (recipe_id, tag_id) VALUES ('shot_soup', 'shot_t1'), ('shot_soup', 'shot_t2'), ('shot_soup', 'shot_t3')");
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
                tryVerify(() => loader.item && !loader.item.view.loading, 5000);
                wait(600);
                shoot("recipe_" + size);
                loader.item.scroller.contentY = 260;
                wait(300);
                shoot("recipe_scrolled_" + size);
                loader.item.scroller.contentY = 0;
                loader.item.openScaleSheet();
                wait(600);
                shoot("recipe_scale_" + size);
                loader.item.openSheet.close();
                wait(400);
                loader.item.openConversionSheet();
                wait(600);
                shoot("recipe_convert_" + size);
                loader.item.openSheet.close();
                wait(400);
                const button = findChild(loader.item, sizes[i][0] >= 900 ? "desktopMenuButton" : "touchMenuButton");
                loader.item.openMenu_(button);
                wait(400);
                shoot("recipe_menu_" + size);
                loader.item.openMenu.close();
                wait(200);
                loader.item.view.triggerMenu("copy_to");
                wait(600);
                shoot("recipe_picker_" + size);
                loader.item.openSheet.close();
                wait(400);
                loader.active = false;
            }
        }
    }
}
