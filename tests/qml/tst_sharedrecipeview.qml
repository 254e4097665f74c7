import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The shared recipe view and its two tiles over models of recipe objects: the sections each recipe has
// and no other, the rows' layout at a phone's width and a desktop's, the tiles opening and the save
// button's busy state, and no picture at all for a path that is not of the server form.
Item {
    id: root

    width: 1280
    height: 840

    readonly property string fullRecipe: JSON.stringify({
        title: "Slow-roasted tomato soup with basil oil and a long title that wraps",
        description: "A bright soup for late summer, when the tomatoes are soft and sweet.",
        imagePath: "u1/soup.jpg",
        courseId: "main",
        categoryId: "soup",
        prepTimeMinutes: 15,
        cookTimeMinutes: 90,
        servings: "4 servings",
        rating: 4,
        notes: "Keeps three days in the fridge; the basil oil a week.",
        nutritionJson: JSON.stringify({ calories: 1200, protein: 40, carbohydrates: 120, fat: 60, fiber: 20, sodium: 2400, calculatedServings: 4 }),
        ingredients: [
            { name: "For the soup", notes: "__header__" },
            { name: "ripe tomatoes, halved", amount: "1.5", unit: "kg", notes: "the softer the better" },
            { name: "salt" },
            { name: "olive oil", amount: "4", unit: "tbsp" }
        ],
        steps: [
            { instruction: "Roast", notes: "__header__" },
            { instruction: "Roast the tomatoes with the oil and salt until they collapse and their edges darken, then scrape everything into a pot.", durationMinutes: 90 },
            { instruction: "Blend until smooth." }
        ],
        linkedRecipes: [
            { title: "Basil oil", ingredients: [{ name: "basil", amount: "1", unit: "bunch" }], steps: [{ instruction: "Blend." }] },
            { steps: [{ instruction: "Toast." }], courseId: "side" }
        ]
    })

    SharedRecipeFixture {
        id: fixture
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }
    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: holder.height + 48
        clip: true

        Item {
            id: holder

            x: 24
            y: 24
            width: scroller.width - 48
            height: childrenRect.height
        }
    }

    Component {
        id: fullView

        FullRecipeView {
            width: holder.width
        }
    }
    Component {
        id: multiTile

        MultiRecipeTile {
            width: holder.width
        }
    }
    Component {
        id: linkedTile

        LinkedRecipeTile {
            width: holder.width
        }
    }

    SignalSpy {
        id: saveSpy

        signalName: "saveRequested"
    }

    TestCase {
        name: "SharedRecipeView"
        when: windowShown

        function init() {
            root.width = 1280;
            root.height = 840;
            scroller.contentY = 0;
        }

        function make(component, json, extra) {
            const properties = Object.assign({ recipe: fixture.recipe(json) }, extra || {});
            const made = createTemporaryObject(component, holder, properties);
            verify(made);
            return made;
        }

        function child(item, name) {
            const found = findChild(item, name);
            verify(found, name);
            return found;
        }

        // The shown children of a column, top to bottom, each below the one before and inside the width.
        function verifyStacked(column) {
            let bottom = -1;
            let shown = 0;
            for (let i = 0; i < column.children.length; ++i) {
                const item = column.children[i];
                if (!item.visible || item.height === 0 || item instanceof Repeater) {
                    continue;
                }
                ++shown;
                verify(item.y >= bottom - 0.5, "child " + i + " at " + item.y + " overlaps the one above, ending at " + bottom);
                verify(item.x >= -0.5 && item.x + item.width <= column.width + 0.5, "child " + i + " leaves the width");
                bottom = item.y + item.height;
            }
            return shown;
        }

        function test_fullRecipeShowsEverySection_data() {
            return [{ tag: "desktop", width: 1280 }, { tag: "phone", width: 400 }];
        }
        function test_fullRecipeShowsEverySection(data) {
            root.width = data.width;
            const view = make(fullView, root.fullRecipe);
            waitForRendering(view);
            const photo = child(view, "sharedRecipePhoto");
            verify(photo.visible);
            fuzzyCompare(photo.height, photo.width * 9 / 16, 1);
            compare(fixture.addressed.indexOf("u1/soup.jpg") >= 0, true);

            const title = child(view, "sharedRecipeTitle");
            compare(title.textFormat, Text.PlainText);
            verify(title.width <= view.width);
            if (data.width === 400) {
                verify(title.lineCount > 1, "the long title wraps at a phone's width");
            }
            verify(child(view, "sharedRecipeTaxonomy").visible);
            verify(child(view, "sharedRecipeMeta").visible);
            verify(child(view, "sharedRecipeDescription").visible);
            verify(child(view, "sharedRecipeNutrition").visible);
            verify(child(view, "sharedRecipeNotes").visible);
            compare(child(view, "macroRingSubLabel").text, "Per Serving");
            verifyStacked(view);
        }

        function test_ingredientRowsKeepTheirColumn() {
            root.width = 400;
            const view = make(fullView, root.fullRecipe);
            waitForRendering(view);
            const heading = child(view, "sharedRecipeIngredientHeading");
            compare(child(heading, "sharedRecipeIngredientName").text, "For the soup");
            compare(child(heading, "sharedRecipeAmount").visible, false);

            const rows = [];
            for (let i = 0; i < heading.parent.children.length; ++i) {
                const row = heading.parent.children[i];
                if (row.objectName === "sharedRecipeIngredient") {
                    rows.push(row);
                }
            }
            compare(rows.length, 3);
            // "salt" has no amount and no unit: its column is empty but as wide as the others, so the
            // names line up.
            const saltAmount = child(rows[1], "sharedRecipeAmount");
            compare(saltAmount.text, "");
            verify(saltAmount.width >= 64);
            const names = rows.map(row => child(row, "sharedRecipeIngredientName"));
            compare(names[0].mapToItem(rows[0], 0, 0).x, names[1].mapToItem(rows[1], 0, 0).x);
            // The long name with notes stays inside the row at 400 pixels.
            verify(names[0].mapToItem(rows[0], names[0].width, 0).x <= rows[0].width + 0.5);
            const notes = child(rows[0], "sharedRecipeIngredientNotes");
            verify(notes.visible);
            compare(notes.text, "(the softer the better)");
            verify(notes.mapToItem(rows[0], notes.width, notes.height).x <= rows[0].width + 0.5);
            verify(notes.mapToItem(rows[0], 0, notes.height).y <= rows[0].height + 0.5);
            verifyStacked(heading.parent);
        }

        function test_stepsAreNumberedCircles() {
            root.width = 400;
            const view = make(fullView, root.fullRecipe);
            waitForRendering(view);
            const first = child(view, "sharedRecipeStep");
            const circle = child(first, "sharedRecipeStepNumber");
            compare(circle.width, 26);
            compare(circle.height, 26);
            // The heading step is numbered like any other.
            compare(child(first, "sharedRecipeStepText").text, "Roast");
            const column = first.parent;
            let longStep = null;
            for (let i = 0; i < column.children.length; ++i) {
                const text = findChild(column.children[i], "sharedRecipeStepText");
                if (text && text.text.startsWith("Roast the tomatoes")) {
                    longStep = column.children[i];
                }
            }
            verify(longStep);
            const longText = child(longStep, "sharedRecipeStepText");
            compare(longText.lineHeight, 1.45);
            verify(longText.lineCount > 1);
            compare(child(longStep, "sharedRecipeStepDuration").text, "1h 30m");
            verifyStacked(column);
        }

        function test_emptyRecipeShowsOnlyItsTitle() {
            const view = make(fullView, JSON.stringify({ title: 12, servings: { n: 4 }, ingredients: "flour", rating: 0, nutritionJson: "{\"fiber\": 3}" }));
            waitForRendering(view);
            compare(child(view, "sharedRecipeTitle").text, "Untitled Recipe");
            compare(verifyStacked(view), 1);
        }

        function test_pathNotOfTheServerFormShowsNoPicture() {
            const before = fixture.addressed.length;
            const view = make(fullView, JSON.stringify({ title: "Soup", imagePath: "a/../../v1/family" }));
            waitForRendering(view);
            compare(child(view, "sharedRecipePhoto").visible, false);
            compare(child(view, "sharedRecipePhoto").source.toString(), "");
            compare(fixture.addressed.length, before);
        }

        function test_multiTileOpensAndSaves() {
            const tile = make(multiTile, root.fullRecipe);
            saveSpy.target = tile;
            saveSpy.clear();
            const row = child(tile, "multiRecipeTileRow");
            compare(child(row, "tileTitle").text, "Slow-roasted tomato soup with basil oil and a long title that wraps");
            compare(child(tile, "multiRecipeBody").active, false);
            mouseClick(row);
            tryVerify(() => findChild(tile, "multiRecipeSave") !== null);
            const save = child(tile, "multiRecipeSave");
            compare(save.text, "Save recipe");
            verify(save.enabled);
            compare(child(tile, "shareViewerActionBusy").visible, false);
            // The button closes the long recipe: scrolled into the window, once laid out, to be clicked.
            waitForRendering(tile);
            scroller.contentY = save.mapToItem(scroller.contentItem, 0, 0).y - 200;
            waitForRendering(tile);
            mouseClick(save);
            compare(saveSpy.count, 1);

            tile.busy = true;
            compare(save.enabled, false);
            compare(child(tile, "shareViewerActionBusy").visible, true);
            mouseClick(save);
            compare(saveSpy.count, 1);

            scroller.contentY = 0;
            waitForRendering(tile);
            mouseClick(row);
            compare(child(tile, "multiRecipeBody").active, false);
        }

        function test_linkedTileWithoutCourse() {
            const tile = make(linkedTile, JSON.stringify({ steps: [{ instruction: "Toast." }] }));
            const row = child(tile, "linkedRecipeTileRow");
            compare(child(row, "tileEmoji").text, "🍽️");
            compare(child(row, "tileTitle").text, "Recipe");
            mouseClick(row);
            const body = child(tile, "linkedRecipeBody");
            tryCompare(body, "status", Loader.Ready);
            compare(child(body.item, "sharedRecipeStepText").text, "Toast.");
            verify(findChild(tile, "multiRecipeSave") === null);
        }

        function test_includedRecipesAreLinkedTiles() {
            const view = make(fullView, root.fullRecipe);
            waitForRendering(view);
            const tiles = [];
            for (let i = 0; i < view.children.length; ++i) {
                const row = findChild(view.children[i], "linkedRecipeTileRow");
                if (row) {
                    tiles.push(row);
                }
            }
            compare(tiles.length, 2);
            compare(child(tiles[0], "tileTitle").text, "Basil oil");
            compare(child(tiles[1], "tileTitle").text, "Recipe");
        }

        function settle(item) {
            waitForRendering(item);
            wait(150);
        }

        function test_screenshots() {
            if (fixture.screenshotDir.length === 0) {
                skip("BRINDLEWICK_SCREENSHOT_DIR names no folder");
            }
            const window = root.Window.window;
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                window.width = size[0];
                window.height = size[1];
                root.width = size[0];
                root.height = size[1];
                const name = size[0] + "x" + size[1] + ".png";
                const view = make(fullView, root.fullRecipe);
                scroller.contentY = 0;
                settle(view);
                grabImage(root).save(fixture.screenshotDir + "/shared-recipe-" + name);
                scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height, child(view, "sharedRecipeNutrition").y - 40));
                settle(view);
                grabImage(root).save(fixture.screenshotDir + "/shared-recipe-middle-" + name);
                const linkedRow = findChild(view, "linkedRecipeTileRow");
                scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height);
                settle(view);
                mouseClick(linkedRow);
                settle(view);
                scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height);
                settle(view);
                grabImage(root).save(fixture.screenshotDir + "/shared-recipe-end-" + name);
                view.destroy();

                scroller.contentY = 0;
                const first = make(multiTile, root.fullRecipe, { busy: false });
                const second = make(multiTile, JSON.stringify({ title: "Bread", courseId: "side" }), { y: 0 });
                second.y = Qt.binding(() => first.height + 12);
                mouseClick(child(second, "multiRecipeTileRow"));
                second.busy = true;
                settle(first);
                grabImage(root).save(fixture.screenshotDir + "/shared-tiles-" + name);
                first.destroy();
                second.destroy();
            }
        }
    }
}
