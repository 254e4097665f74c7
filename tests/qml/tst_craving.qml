import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The craving wizard's screen over a library file of its own and a feed that answers what the test
// gives it: the steps' controls, the result cards of local and community recipes, and the close button.
TestCase {
    id: test

    name: "Craving"
    when: windowShown

    property CravingFixture fixture: null

    Component {
        id: fixtureComponent

        CravingFixture {}
    }

    Component {
        id: windowComponent

        ApplicationWindow {
            id: window

            property alias screen: screen
            required property CravingServices services

            visible: true
            width: 800
            height: 900

            CravingScreen {
                id: screen

                anchors.fill: parent
                services: window.services
            }
        }
    }

    function init() {
        test.fixture = createTemporaryObject(fixtureComponent, test);
    }

    function open() {
        const window = createTemporaryObject(windowComponent, test, { services: test.fixture.services });
        verify(window !== null);
        waitForRendering(window.contentItem);
        return window.screen;
    }

    function shown(item) {
        return item !== null && item.visible && item.opacity > 0;
    }

    // Waits until the pages have come to rest on the step: the others are hidden then.
    function settle(screen, step) {
        const steps = ["cravingMoodStep", "cravingCategoryStep", "cravingSourceStep", "cravingResultsStep"];
        tryVerify(() => steps.every(each => findChild(screen, each).visible === (each === step)));
    }

    // The next button of the step, once the step is shown.
    function nextOf(screen, step) {
        settle(screen, step);
        return findChild(findChild(screen, step), "cravingNext");
    }

    // Goes from the moods to the results from the source's card.
    function findFrom(screen, source) {
        mouseClick(nextOf(screen, "cravingMoodStep"));
        mouseClick(nextOf(screen, "cravingCategoryStep"));
        const next = nextOf(screen, "cravingSourceStep");
        mouseClick(findChild(screen, "cravingSource-" + source));
        mouseClick(next);
        tryCompare(screen.wizard, "loading", false);
        test.fixture.advance(400);
        settle(screen, "cravingResultsStep");
    }

    function cardTitled(screen, title) {
        for (let position = 0; position < 10; ++position) {
            const card = findChild(screen, "cravingCard-" + position);
            if (card !== null && findChild(card, "cravingCardTitle").text === title) {
                return card;
            }
        }
        return null;
    }

    function test_moodTilesAndTheSourceThatFindRecipesWaitsFor() {
        const screen = open();
        const savory = findChild(screen, "cravingMood-savory");
        verify(!findChild(savory, "cravingMoodCheck").visible);
        mouseClick(savory);
        verify(findChild(savory, "cravingMoodCheck").visible);
        compare(screen.wizard.moodStatus, "1 selected");

        mouseClick(nextOf(screen, "cravingMoodStep"));
        mouseClick(nextOf(screen, "cravingCategoryStep"));
        const find = nextOf(screen, "cravingSourceStep");
        verify(!find.enabled);
        mouseClick(find);
        compare(screen.wizard.step, 2);
        mouseClick(findChild(screen, "cravingSource-community"));
        verify(find.enabled);
    }

    function test_cardsShowWhatTheirResultsHave() {
        test.fixture.addRecipe({ id: "bare", title: "Bare" });
        test.fixture.addRecipe({ id: "timed", title: "Timed", prep: 10, cook: 15, servings: "4", courseId: "main" });
        test.fixture.answerCommunity([{ title: "Shared", publicationId: "pub" }, { id: "c2", title: "Lone", publicationId: "" }]);
        const screen = open();
        findFrom(screen, "both");
        tryVerify(() => findChild(screen, "cravingCard-3") !== null);

        const bare = cardTitled(screen, "Bare");
        verify(!findChild(bare, "cravingCardMeta").visible);
        verify(!findChild(bare, "cravingCardChips").visible);
        verify(!findChild(bare, "cravingGlobeBadge").visible);
        const timed = cardTitled(screen, "Timed");
        verify(findChild(timed, "cravingCardMeta").visible);
        verify(findChild(timed, "cravingCardChips").visible);

        const shared = cardTitled(screen, "Shared");
        verify(findChild(shared, "cravingGlobeBadge").visible);
        mouseClick(findChild(shared, "cravingCardHead"));
        tryVerify(() => test.shown(findChild(shared, "cravingOpenRecipe")));
        compare(findChild(shared, "cravingOpenRecipe").text, "View recipe");
        verify(findChild(shared, "cravingOpenRecipe").enabled);

        const lone = cardTitled(screen, "Lone");
        verify(findChild(lone, "cravingGlobeBadge").visible);
        mouseClick(findChild(lone, "cravingCardHead"));
        tryVerify(() => test.shown(findChild(lone, "cravingOpenRecipe")));
        verify(!findChild(lone, "cravingOpenRecipe").enabled);
        tryVerify(() => !test.shown(findChild(findChild(shared, "cravingCardContent"), "cravingOpenRecipe")));
    }

    function test_theEmptyStateAndTheCloseButton() {
        const screen = open();
        findFrom(screen, "myRecipes");
        tryVerify(() => test.shown(findChild(screen, "cravingEmpty")));

        settle(screen, "cravingResultsStep");
        mouseClick(findChild(findChild(screen, "cravingEmpty"), "emptyAction"));
        tryCompare(screen.wizard, "step", 0);
        compare(test.fixture.router.location, "/craving");
        settle(screen, "cravingMoodStep");
        mouseClick(findChild(screen, "cravingLeading"));
        compare(test.fixture.router.location, "/more");
    }
}
