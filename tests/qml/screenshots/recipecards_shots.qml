import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the recipe cards, rows and the full-screen viewer at the three
// window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/recipecards_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    readonly property string photo: Qt.resolvedUrl("../../fixtures/images/photo_64x48.png").toString().replace("file://", "")
    readonly property var recipes: [{
            "recipeId": "r-photo",
            "title": "Roasted tomato and pepper soup",
            "imagePath": root.photo,
            "prepTimeMinutes": 10,
            "cookTimeMinutes": 35,
            "servings": "4",
            "isFavorite": true
        }, {
            "recipeId": "default_carbonara",
            "title": "Spaghetti carbonara",
            "cookTimeMinutes": 25,
            "servings": "2 – 3"
        }, {
            "recipeId": "r-tile",
            "title": "Lemon drizzle cake with a very long title that needs more than two lines to show",
            "courseId": "dessert",
            "servings": "Serves 8"
        }, {
            "recipeId": "r-hover",
            "title": "Pasta night",
            "prepTimeMinutes": 5,
            "cookTimeMinutes": 15
        }, {
            "recipeId": "r-selected",
            "title": "Green curry",
            "servings": "4-6"
        }]

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    RecipeCardGrid {
        id: grid

        width: root.width >= 700 ? root.width * 0.62 : root.width
        height: root.width >= 700 ? root.height : root.height * 0.55
        model: root.recipes
        selectionMode: true
        selectedIds: ["r-selected"]
        badgeFor: recipe => recipe.recipeId === "r-tile" ? {
                "icon": "push_pin",
                "label": "Pinned"
            } : null
    }

    ListView {
        id: list

        x: root.width >= 700 ? grid.width : 0
        y: root.width >= 700 ? 16 : grid.height
        width: root.width - list.x
        height: root.height - list.y
        model: root.recipes
        reuseItems: true
        delegate: RecipeListRow {
            required property var modelData
            required property int index

            width: ListView.view.width
            recipeId: modelData.recipeId
            title: modelData.title
            servings: modelData.servings
            prepTimeMinutes: modelData.prepTimeMinutes
            cookTimeMinutes: modelData.cookTimeMinutes
            imagePath: modelData.imagePath ?? ""
            courseId: modelData.courseId ?? ""
            isFavorite: modelData.isFavorite ?? false
            current: index === 0
            selectionMode: index >= 3
            selected: index === 4
        }
    }

    TestCase {
        name: "RecipeCardShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                grid.selectionMode = false;
                wait(300);
                // The hovered card: the fourth of the grid.
                const hovered = grid.view.itemAtIndex(3);
                if (hovered)
                    mouseMove(hovered, hovered.width / 2, hovered.height / 3);
                wait(600);
                shoot("cards_" + sizes[i][0] + "x" + sizes[i][1]);
                grid.selectionMode = true;
                mouseMove(root, 1, 1);
                wait(400);
                shoot("cards_selection_" + sizes[i][0] + "x" + sizes[i][1]);
                const viewer = ImageViewers.showFullScreenImage(root, "shot", PhotoFiles.imageUrl(root.photo));
                tryCompare(viewer, "opened", true);
                wait(400);
                shoot("viewer_" + sizes[i][0] + "x" + sizes[i][1]);
                viewer.close();
                tryCompare(viewer, "opened", false);
            }
        }
    }
}
