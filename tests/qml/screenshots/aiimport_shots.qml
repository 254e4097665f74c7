import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the assistant import screen (empty; with its prompt shown and an
// error) and of its preview sheet (three recipes, the second unticked and the first expanded) at the
// three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/aiimport_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Loader {
        id: screenLoader

        anchors.fill: parent
        active: false
        sourceComponent: AiImportScreen {
            services: AiImportFixture.services
            cookbookId: "starter"
        }
    }

    TestCase {
        name: "AiImportShots"
        when: windowShown

        readonly property string answer: JSON.stringify([
            { title: "Roasted tomato soup with basil", description: "A summer soup from the garden.", servings: "4", prepTimeMinutes: 15, cookTimeMinutes: 40,
                course: "Main Dish", category: "Soup", tags: ["Italian", "comfort food"],
                ingredients: [{ name: "For the soup", notes: "__header__" }, { amount: "1", unit: "kg", name: "tomatoes" }, { amount: "2", name: "onions" },
                    { amount: "2", unit: "tbsp", name: "olive oil" }, { name: "For the topping", notes: "__header__" }, { name: "basil" }, { amount: "100", unit: "ml", name: "cream" },
                    { name: "salt" }, { name: "pepper" }, { name: "bread" }],
                steps: [{ instruction: "Roast the 1 kg tomatoes for 30 minutes." }, { instruction: "Blend with the 2 onions." }, { instruction: "Season." }, { instruction: "Serve with basil." }] },
            { title: "Lemon tart", ingredients: [{ name: "lemons" }], steps: [{ instruction: "Bake." }] },
            { title: "Green curry", course: "Main Dish", ingredients: [{ name: "curry paste" }, { name: "coconut milk" }], steps: [{ instruction: "Simmer." }] }
        ])

        function shoot(name) {
            grabImage(root.parent).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const suffix = "_" + sizes[i][0] + "x" + sizes[i][1];

                screenLoader.active = true;
                wait(400);
                shoot("ai_import_empty" + suffix);
                const screen = screenLoader.item;
                screen.model.togglePrompt();
                screen.model.answer = '{"title": "Soup", "ingredients": [], "steps": []}';
                screen.model.preview();
                wait(400);
                shoot("ai_import_error" + suffix);
                screen.model.togglePrompt();
                wait(300);
                shoot("ai_import_errorbox" + suffix);
                screen.model.togglePrompt();

                screen.model.answer = answer;
                screen.model.preview();
                wait(600);
                screen.previewRecipes.setSelected(1, false);
                const cards = findChild(screen.previewSheet, "previewCards");
                if (cards && cards.itemAtIndex(0))
                    cards.itemAtIndex(0).expanded = true;
                wait(600);
                shoot("ai_import_sheet" + suffix);
                screen.previewSheet.close();
                wait(400);
                screenLoader.active = false;
            }
        }
    }
}
