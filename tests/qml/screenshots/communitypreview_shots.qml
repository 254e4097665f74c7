import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of a community recipe's previews at the three window sizes, into
// /tmp/brindlewick-shots/community-preview, which must exist: the publication page's dialog with and
// without photo, the feed's preview sheet, and the save chooser with and without cookbooks. Photos come
// from the fake backend through the web photo provider. Run under a display:
//   DISPLAY=:92 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/communitypreview_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    CommunityFixture {
        id: fixture
    }

    readonly property string recipes: JSON.stringify([{
                "id": "tomato",
                "title": "Roasted Tomato Soup (vegan)",
                "description": "Slow-roasted tomatoes, garlic and onion blended with stock into a velvety soup that warms a winter evening.",
                "servings": "4",
                "prepTimeMinutes": 15,
                "cookTimeMinutes": 40,
                "rating": 4,
                "imagePath": "covers/tomato.jpg",
                "ingredients": [
                    { "name": "Soup", "notes": "__header__" },
                    { "name": "ripe tomatoes", "amount": "1", "unit": "kg" },
                    { "name": "onion", "amount": "1", "notes": "halved" },
                    { "name": "garlic cloves", "amount": "4" },
                    { "name": "To serve", "notes": "__header__" },
                    { "name": "olive oil", "amount": "3", "unit": "tbsp" },
                    { "name": "vegetable stock", "amount": "750", "unit": "ml" },
                    { "name": "salt", "unit": "g" },
                    { "name": "basil leaves" },
                    { "name": "crusty bread", "amount": "4", "unit": "slices" }
                ],
                "steps": [
                    { "sortOrder": 0, "instruction": "Roast", "notes": "__header__" },
                    { "sortOrder": 1, "instruction": "Roast the tomatoes." },
                    { "sortOrder": 2, "instruction": "Blend with the stock." }
                ]
            }, {
                "id": "leek",
                "title": "Leek Broth",
                "servings": "4-6",
                "ingredients": [{ "name": "leeks", "amount": "3" }, { "name": "water", "amount": "1", "unit": "l" }],
                "steps": [{ "sortOrder": 0, "instruction": "Simmer." }]
            }])

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: dialogComponent

        CommunityRecipePreviewDialog {
            publicationId: "winter"
            services: fixture.widgetServices
        }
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
        name: "CommunityPreviewShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/community-preview/" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function sheetOf(screen, name) {
            let found = null;
            tryVerify(() => (found = findChild(root.Window.window.contentItem, name)) !== null, 5000);
            return found;
        }

        function test_shots() {
            fixture.addPublication("winter", "Winter Soups", "cookbook", root.recipes);
            fixture.addPhoto("winter", "covers/tomato.jpg");
            fixture.useProgramActions();
            const recipes = fixture.publicationRecipes("winter");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                resize(size[0], size[1]);
                const tag = size[0] + "x" + size[1];
                for (const which of [0, 1]) {
                    const dialog = createTemporaryObject(dialogComponent, root, { "recipe": recipes[which] });
                    dialog.open();
                    tryCompare(dialog, "opened", true);
                    wait(900);
                    shoot((which === 0 ? "dialog_photo_" : "dialog_nophoto_") + tag);
                    dialog.close();
                    tryCompare(dialog, "visible", false);
                    dialog.destroy();
                }

                const screen = createTemporaryObject(screenComponent, root);
                tryVerify(() => !screen.feed.loading, 10000);
                let card = null;
                tryVerify(() => (card = findChild(screen, "recipeCard0")) !== null, 5000);
                mouseClick(findChild(card, "feedCardTapArea"));
                const sheet = sheetOf(screen, "communityRecipePreviewSheet");
                wait(900);
                shoot("sheet_" + tag);

                // Two cookbooks: the starter one and another.
                fixture.addCookbook("weeknights", "Weeknights");
                tryVerify(() => fixture.cookbooksRead(), 5000);
                mouseClick(findChild(sheet, "previewSaveButton"));
                sheetOf(screen, "communitySaveChooser");
                wait(700);
                shoot("chooser_" + tag);
                keyClick(Qt.Key_Escape);
                tryVerify(() => findChild(root.Window.window.contentItem, "communitySaveChooser") === null, 5000);

                fixture.removeCookbook("weeknights");
                fixture.removeCookbook("starter");
                tryVerify(() => fixture.cookbooksRead(), 5000);
                screen.services.saveOrChoose(recipes[0], "winter");
                sheetOf(screen, "communitySaveChooser");
                wait(700);
                shoot("chooser_empty_" + tag);
                keyClick(Qt.Key_Escape);
                tryVerify(() => findChild(root.Window.window.contentItem, "communitySaveChooser") === null, 5000);
                fixture.addCookbook("starter", "My Recipes");
                screen.destroy();
                wait(200);
            }
        }
    }
}
