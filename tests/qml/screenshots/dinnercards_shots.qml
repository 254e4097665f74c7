import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of the dinner ideas, made by the program from a library and a pantry,
// in the planner's add-meal sheet, of a strip given a width of 1000, and of the "What can I make?" card
// with and without pantry items, at the three window sizes, into /tmp/brindlewick-shots/dinner, which
// must exist. Run under a display:
//   DISPLAY=:82 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/dinnercards_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    PlannerScreen {
        id: screen

        anchors.fill: parent
    }

    PantryQuickAddModel {
        id: quickAdd

        services: App.pantry
    }

    // A test page for the home screen's cards, which the home screen places later.
    Component {
        id: pageComponent

        Rectangle {
            property alias strip: strip

            anchors.fill: parent
            color: App.appearance.background

            ColumnLayout {
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 24

                PantryCookingHomeCard {
                    Layout.fillWidth: true
                    Layout.maximumWidth: 640
                }
                DinnerSuggestionsSection {
                    id: strip

                    Layout.fillWidth: true
                    day: new Date()
                    sideInset: 0
                    fitWidth: Math.min(1000, parent.width)
                    header: RowLayout {
                        property var shuffle: null

                        Text {
                            Layout.fillWidth: true
                            text: L10n.dinnerPlannerSuggestions
                            textFormat: Text.PlainText
                            color: App.appearance.text
                            font.bold: true
                            font.pointSize: TextSizes.points(15 * App.appearance.textScale)
                        }
                        Text {
                            text: L10n.dinnerShowOthers
                            textFormat: Text.PlainText
                            color: App.appearance.primary
                            font.bold: true
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "DinnerCardsShots"
        when: windowShown

        function shoot(name) {
            wait(600);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/dinner/" + name + ".png");
        }

        function recipe(id, title, prep, cook, rating, favourite, course, lines) {
            TestData.execute("INSERT INTO recipes (id, cookbook_id, title, prep_time_minutes, cook_time_minutes, rating, is_favorite, course_id, created_at, updated_at) VALUES (?, 'starter', ?, ?, ?, ?, ?, ?, 0, 0)",
                [id, title, prep, cook, rating, favourite ? 1 : 0, course]);
            for (let i = 0; i < lines.length; ++i)
                TestData.execute("INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES (?, ?, ?, ?)", [id + "_" + i, id, i, lines[i]]);
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(300);
        }

        function test_shots() {
            TestData.execute("DELETE FROM meal_plans");
            TestData.execute("DELETE FROM ingredients");
            TestData.execute("DELETE FROM recipes");
            const sizes = [[1280, 840], [800, 700], [400, 800]];

            // The empty pantry first.
            let page = createTemporaryObject(pageComponent, root);
            for (const size of sizes) {
                resize(size[0], size[1]);
                shoot("homecard_empty_" + size[0] + "x" + size[1]);
            }
            page.destroy();

            recipe("risotto", "Mushroom risotto with parmesan and thyme", 10, 35, null, false, "main", ["rice", "mushrooms", "onion", "parmesan", "thyme"]);
            recipe("pasta", "Garlic tomato pasta", 5, 15, null, false, "main", ["pasta", "tomatoes", "garlic"]);
            recipe("curry", "Chickpea curry", 15, 25, 5, true, null, ["chickpeas", "coconut milk", "onion", "curry paste"]);
            recipe("stew", "Beef stew", 20, 120, 4, false, "main", ["beef", "carrots", "onion", "potatoes"]);
            recipe("salad", "Greek salad", 10, null, null, false, "salad", ["tomatoes", "cucumber", "feta", "olives"]);
            recipe("soup", "Roasted pumpkin soup", null, 40, null, true, "soup", ["pumpkin", "onion", "stock"]);
            recipe("tacos", "Fish tacos with lime slaw", 20, 10, 3, false, "main", ["fish", "tortillas", "cabbage", "lime"]);
            recipe("pancakes", "Pancakes", 10, 10, 5, false, "breakfast", ["flour", "milk", "eggs"]);
            quickAdd.submit("rice, mushrooms, onion, parmesan, thyme, pasta, tomatoes, garlic, cucumber, feta");
            App.planner.dinnerSuggestions = App.dinner.suggestions;
            App.planner.selectedDate.day = new Date();
            screen.state.setViewMode(2);

            for (const size of sizes) {
                resize(size[0], size[1]);
                const name = size[0] + "x" + size[1];
                screen.state.addMealAt(new Date(), -1);
                tryVerify(() => {
                    const strip = screen.openSheet ? findChild(screen.openSheet.contentItem, "dinnerSuggestions") : null;
                    return strip !== null && strip.visible && strip.count > 0;
                }, 10000);
                shoot("addmeal_strip_" + name);
                screen.openSheet.close();
                wait(400);
            }

            page = createTemporaryObject(pageComponent, root);
            for (const size of sizes) {
                resize(size[0], size[1]);
                tryVerify(() => page.strip.count > 0, 10000);
                shoot("homecard_strip_" + size[0] + "x" + size[1]);
            }
            resize(1040, 700);
            shoot("strip_1000");
            page.destroy();
        }
    }
}
