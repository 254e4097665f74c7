import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The full community recipe, its loader and the cooked chip over the fake backend on loopback TLS: the
// counted sections and numbered steps, the facts bar, the rating, the columns by width, the source as
// text, the loader's pages (the known recipe kept, gone, failed with Retry) and the chip's taps.
TestCase {
    id: testCase

    name: "CommunityRecipe"
    when: windowShown

    readonly property string fullRecipe: JSON.stringify({
        "id": "r1",
        "title": "Pizza",
        "description": "Crisp and quick",
        "servings": "4",
        "prepTimeMinutes": 10,
        "cookTimeMinutes": 15,
        "rating": 4,
        "notes": "Rest the dough",
        "sourceUrl": "https://example.org/pizza",
        "cookCount": 2,
        "ingredients": [{
                "name": "Dough",
                "notes": "__header__"
            }, {
                "name": "flour",
                "amount": "2",
                "unit": "cups",
                "notes": "sifted"
            }, {
                "name": "salt"
            }],
        "steps": [{
                "instruction": "Base",
                "notes": "__header__"
            }, {
                "instruction": "Mix",
                "durationMinutes": 5
            }, {
                "instruction": "Knead"
            }, {
                "instruction": "Top",
                "notes": "__header__"
            }, {
                "instruction": "Bake",
                "imagePath": "steps/bake.jpg"
            }]
    })

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: fullWindow

        Window {
            id: window

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices
            required property var recipe

            visible: true

            CommunityRecipeFullScreen {
                id: screen

                anchors.fill: parent
                services: window.services
                widgetServices: window.widgetServices
                recipe: window.recipe
                publicationId: "p1"
            }
        }
    }

    Component {
        id: loaderWindow

        Window {
            id: window

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices
            required property var arguments

            visible: true

            CommunityRecipeLoaderScreen {
                id: screen

                anchors.fill: parent
                services: window.services
                widgetServices: window.widgetServices
                routeArguments: window.arguments
            }
        }
    }

    function openFull(fixture, recipeJson, width, height) {
        const window = createTemporaryObject(fullWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "recipe": fixture.recipeFromJson(recipeJson),
            "width": width,
            "height": height
        });
        verify(window);
        waitForRendering(window.contentItem);
        return window;
    }

    function openLoader(fixture, location, extra) {
        const window = createTemporaryObject(loaderWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "arguments": fixture.routeArguments(location, extra),
            "width": 800,
            "height": 700
        });
        verify(window);
        tryVerify(() => !window.screen.loader.loading, 10000);
        return window;
    }

    function child(item, name) {
        return findChild(item, name);
    }

    // The visible children of the item with that object name, in their order.
    function named(item, name) {
        const found = [];
        const walk = node => {
            for (let index = 0; index < node.children.length; ++index) {
                const next = node.children[index];
                if (next.objectName === name && next.visible)
                    found.push(next);
                walk(next);
            }
        };
        walk(item);
        return found;
    }

    function test_sectionsCountTheLinesThatAreNoHeadings() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = openFull(fixture, testCase.fullRecipe, 1280, 840);
        const content = window.contentItem;
        compare(child(child(content, "ingredientsHeader"), "sectionHeaderText").text, "2 ingredients");
        compare(named(content, "ingredientRow").length, 2);
        compare(named(content, "ingredientHeading").length, 1);
        compare(child(child(content, "stepsHeader"), "sectionHeaderText").text, "3 Steps");
        compare(named(content, "stepNumber").map(label => label.text), ["1", "2", "3"]);
        compare(named(content, "stepHeading").length, 2);
        compare(named(content, "stepDuration").map(label => label.text), ["5 min"]);
        compare(named(content, "ingredientAmount").map(label => label.text), ["2 cups"]);
        const photos = named(content, "stepPhoto");
        compare(photos.length, 1);
        compare(photos[0].height, 160);
        compare(photos[0].photoPath, "steps/bake.jpg");
    }

    function test_factsRatingNotesAndSource() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = openFull(fixture, testCase.fullRecipe, 1280, 840);
        const content = window.contentItem;
        compare(named(content, "statValue").map(label => label.text), ["10m", "15m", "25m", "4"]);
        compare(named(content, "statLabel").map(label => label.text), ["Prep", "Cook", "Total", "Servings"]);
        compare(child(content, "ratingText").text, "4/5");
        const stars = named(child(content, "ratingStars"), "star");
        compare(stars.map(star => star.name), ["star", "star", "star", "star", "star_border"]);
        compare(Qt.colorEqual(stars[0].color, "#FFB300"), true);
        compare(child(content, "notesText").text, "Rest the dough");
        const source = child(content, "sourceText");
        compare(source.text, "https://example.org/pizza");
        compare(source.textFormat, Text.PlainText, "the address is text, with no link to follow");
        verify(child(content, "cookedToggle").visible);
    }

    function test_columnsFromNineHundredWhenBothSectionsHaveLines() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const wide = openFull(fixture, testCase.fullRecipe, 1280, 840);
        verify(wide.screen.sideBySide);
        const ingredients = child(wide.contentItem, "ingredientsSection");
        const steps = child(wide.contentItem, "stepsSection");
        compare(ingredients.y, steps.y);
        verify(steps.x > ingredients.x + ingredients.width);
        fuzzyCompare(ingredients.width / steps.width, 2 / 3, 0.01);

        const narrow = openFull(fixture, testCase.fullRecipe, 800, 700);
        verify(!narrow.screen.sideBySide);
        const stacked = child(narrow.contentItem, "stepsSection");
        verify(stacked.y > child(narrow.contentItem, "ingredientsSection").height);

        const noSteps = JSON.stringify({
            "id": "r2",
            "title": "Salad",
            "ingredients": [{
                    "name": "lettuce"
                }]
        });
        const alone = openFull(fixture, noSteps, 1280, 840);
        verify(!alone.screen.sideBySide);
        verify(!child(alone.contentItem, "stepsSection").visible);
        compare(child(alone.contentItem, "ingredientsSection").width, child(alone.contentItem, "recipeSections").width);
    }

    function test_aRecipeWithoutIdHasNoChipAndZeroTimesShow() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = openFull(fixture, JSON.stringify({
            "title": "Loose",
            "prepTimeMinutes": 0,
            "cookTimeMinutes": 0
        }), 400, 800);
        verify(!child(window.contentItem, "cookedToggle").visible);
        compare(named(window.contentItem, "statValue").map(label => label.text), ["0m", "0m", "0m"]);
        verify(!child(window.contentItem, "ratingRow").visible);
        verify(!child(window.contentItem, "sourceRow").visible);
    }

    function test_theHeaderCollapsesToTheToolbar() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = openFull(fixture, testCase.fullRecipe, 400, 800);
        const header = child(window.contentItem, "communityRecipeHeader");
        compare(header.height, 280);
        window.screen.scroller.contentY = 150;
        compare(header.height, 130);
        verify(child(header, "heroBackground").y < 0, "the photo slides up");
        window.screen.scroller.contentY = 400;
        compare(header.height, 56);
    }

    function test_theChipRisesAtOnceAndTwoTapsSendOneRequest() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ben", "user");
        fixture.addPublication("p1", "Pizza nights", "cookbook", "[" + testCase.fullRecipe + "]");
        const window = openFull(fixture, testCase.fullRecipe, 800, 700);
        const chip = child(window.contentItem, "cookedToggle");
        tryVerify(() => fixture.requests("/v1/community/recipes/r1/cooked").length === 1, 10000);
        tryCompare(chip.model, "count", 0, 10000);
        mouseClick(chip);
        mouseClick(chip);
        compare(chip.model.count, 1);
        compare(child(chip, "cookedLabel").text, "Cooked");
        compare(child(chip, "cookedCount").text, "· 1");
        tryVerify(() => !chip.model.busy, 10000);
        compare(fixture.requestCount("POST", "/v1/community/recipes/r1/cooked"), 1);
        compare(chip.model.count, 1);
    }

    SignalSpy {
        id: failedSpy

        signalName: "failed"
    }

    function test_aFailedMarkGoesBack() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ben", "user");
        const window = openFull(fixture, testCase.fullRecipe, 800, 700);
        const chip = child(window.contentItem, "cookedToggle");
        tryVerify(() => fixture.requests("/v1/community/recipes/r1/cooked").length === 1, 10000);
        failedSpy.target = chip.model;
        failedSpy.clear();
        fixture.failNext("/v1/community/recipes/r1/cooked", 500);
        const before = chip.model.count;
        mouseClick(chip);
        compare(chip.model.count, before + 1);
        failedSpy.wait(10000);
        compare(failedSpy.signalArguments[0][0], "Something went wrong");
        compare(chip.model.count, before);
        compare(child(chip, "cookedLabel").text, "I cooked this");
    }

    function test_theLoaderKeepsAKnownRecipeWhenTheReadFails() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Pizza nights", "cookbook", "[" + testCase.fullRecipe + "]");
        fixture.failNext("/v1/community/p1", 500);
        const window = openLoader(fixture, "/community/p1/recipe/r1", fixture.partialRecipe(JSON.stringify({
            "id": "r1",
            "title": "Pizza from the feed"
        })));
        verify(window.screen.fullPage.visible);
        compare(child(window.screen.fullPage, "recipeTitle").text, "Pizza from the feed");
        verify(!child(window.contentItem, "recipeErrorPage").visible);
    }

    function test_theLoaderShowsTheCompleteRecipe() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Pizza nights", "cookbook", "[" + testCase.fullRecipe + "]");
        const window = openLoader(fixture, "/community/p1/recipe/r1");
        verify(window.screen.fullPage.visible);
        compare(child(window.screen.fullPage, "recipeTitle").text, "Pizza");
        compare(named(window.screen.fullPage, "stepNumber").length, 3);
    }

    function test_aPositionPastTheEndIsGone() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p3", "Three", "cookbook", JSON.stringify([{
                "id": "a",
                "title": "A"
            }, {
                "id": "b",
                "title": "B"
            }, {
                "id": "c",
                "title": "C"
            }]));
        const window = openLoader(fixture, "/community/p3/recipe/5");
        verify(child(window.contentItem, "recipeErrorPage").visible);
        compare(child(window.contentItem, "recipeErrorText").text, "This recipe is no longer available in the Community.");
        compare(child(window.contentItem, "recipeErrorIcon").name, "search_off");
        verify(!child(window.contentItem, "recipeRetry").visible);
    }

    function test_aFailedReadOffersRetry() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Pizza nights", "cookbook", "[" + testCase.fullRecipe + "]");
        fixture.failNext("/v1/community/p1", 500);
        const window = openLoader(fixture, "/community/p1/recipe/0");
        compare(child(window.contentItem, "recipeErrorText").text, "Could not load this. Check your connection and try again.");
        compare(child(window.contentItem, "recipeErrorIcon").name, "cloud_off");
        const retry = child(window.contentItem, "recipeRetry");
        verify(retry.visible);
        mouseClick(retry);
        tryVerify(() => window.screen.fullPage.visible, 10000);
        compare(child(window.screen.fullPage, "recipeTitle").text, "Pizza");
    }

    function test_saveChoosesAmongTheCookbooksTheUserMayAddTo() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.addPublication("p1", "Pizza nights", "cookbook", "[" + testCase.fullRecipe + "]");
        fixture.addPhoto("p1", "steps/bake.jpg");
        fixture.addCookbook("mine", "Dinners");
        fixture.addSharedCookbook("theirs", "Their book", false);
        tryVerify(() => fixture.cookbooksRead(), 5000);
        const window = openFull(fixture, testCase.fullRecipe, 1280, 840);
        mouseClick(child(window.contentItem, "communityRecipeSave"));
        let chooser = null;
        tryVerify(() => (chooser = child(window.contentItem, "communitySaveChooser")) !== null, 5000);
        compare(child(chooser, "saveChooserHeading").text, "Save \"Pizza\" to...");
        const offered = named(chooser, "saveChooserCookbook");
        verify(offered.length >= 1);
        verify(!fixture.services.saveTargets().some(target => target.id === "theirs"), "a read-only shared cookbook is not offered");
        const mine = fixture.services.saveTargets().findIndex(target => target.id === "mine");
        verify(mine >= 0);
        mouseClick(offered[mine]);
        tryVerify(() => fixture.recipeTitles("mine").length === 1, 10000);
        compare(fixture.recipeTitles("mine"), ["Pizza"]);
        compare(fixture.recipeTitles("theirs"), []);
        tryCompare(fixture, "bannerText", "\"Pizza\" saved!", 10000);
    }
}
