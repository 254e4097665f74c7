import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the feed's publish chooser and its recipe picker (full, searched and
// empty) at the three window sizes, into /tmp/brindlewick-shots/publish-chooser, which must exist. Run
// under a display:
//   DISPLAY=:91 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/publishchooser_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    CommunityFixture {
        id: fixture
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: screenComponent

        CommunityScreen {
            anchors.fill: parent
            services: fixture.services
            widgetServices: fixture.widgetServices
            location: "/community"
        }
    }

    TestCase {
        name: "PublishChooserShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/publish-chooser/" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function find(name) {
            let found = null;
            tryVerify(() => (found = findChild(root.Window.window.contentItem, name)) !== null && found.visible, 5000);
            return found;
        }

        function gone(name) {
            tryVerify(() => findChild(root.Window.window.contentItem, name) === null, 5000);
        }

        function test_shots() {
            fixture.seedCatalogue(8, 3, ["soups", "baking"]);
            fixture.useProgramActions();
            fixture.trashAllRecipes();
            const titles = ["Creamy pasta bake", "Lemon tart", "Roasted tomato soup with basil, garlic croutons and a swirl of cream", "Chickpea curry", "Sourdough loaf", "Green shakshuka", "Miso ramen", "Apple crumble", "Thai green curry", "Banana bread"];
            for (let i = 0; i < titles.length; ++i)
                fixture.addLibraryRecipe(i < 5 ? "dinners" : "bakes", "r" + i, titles[i], 1000 + i * 60);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                resize(size[0], size[1]);
                const tag = size[0] + "x" + size[1];
                const screen = createTemporaryObject(screenComponent, root);
                tryVerify(() => !screen.feed.loading, 10000);
                wait(500);
                screen.feed.openPublish();
                find("publishChooser");
                wait(700);
                shoot("chooser_" + tag);
                mouseClick(find("publishRecipeOption"));
                gone("publishChooser");
                const picker = find("publishRecipePicker");
                tryVerify(() => !picker.model.loading, 5000);
                wait(700);
                shoot("picker_" + tag);
                find("pickRecipeSearch").text = "curry";
                picker.model.query = "curry";
                wait(300);
                shoot("picker_searched_" + tag);
                find("pickRecipeSearch").text = "nothing like this";
                picker.model.query = "nothing like this";
                wait(300);
                shoot("picker_empty_" + tag);
                keyClick(Qt.Key_Escape);
                gone("publishRecipePicker");
                screen.destroy();
                wait(200);
            }
        }
    }
}
