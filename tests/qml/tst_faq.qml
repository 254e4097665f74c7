import QtQuick
import QtTest
import Brindlewick

// The FAQ screen: searching, the questions and their how-tos, a how-to's page and one shown alone.
TestCase {
    id: testCase

    name: "Faq"
    when: windowShown

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            required property AppRouter testRouter
            property string openHowTo: ""

            visible: true
            height: 800

            FaqScreen {
                id: screen

                anchors.fill: parent
                router: window.testRouter
                openHowTo: window.openHowTo
            }
        }
    }

    function shownWindow(width, openHowTo) {
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/help");
        const window = createTemporaryObject(windowComponent, testCase, { width: width, testRouter: router, openHowTo: openHowTo ?? "" });
        tryVerify(() => window.screen.width === width);
        return window;
    }

    function visibleChild(parent, name) {
        const found = findChild(parent, name);
        return found !== null && found.visible ? found : null;
    }

    function test_aSearchHidesTheHeroAndBlanksBrowse() {
        const window = shownWindow(800);
        mouseClick(findChild(window.screen, "searchButton"));
        const field = findChild(window.screen, "searchField");
        tryVerify(() => field.activeFocus);
        field.text = "   ";
        verify(visibleChild(window.screen, "heroBanner") !== null);
        field.text = "pantry";
        verify(visibleChild(window.screen, "heroBanner") === null);
        compare(window.screen.faq.howTos.map(h => h.id), ["pantry", "plan-and-shop"]);
        compare(window.screen.faq.questions.length, 1);
        field.text = "xyzzy";
        verify(visibleChild(window.screen, "noResults") !== null);
    }

    function test_theBodyIsCapped_data() {
        return [
            { tag: "500", width: 500, body: 468 },
            { tag: "800", width: 800, body: 768 },
            { tag: "1000", width: 1000, body: 768 },
        ];
    }

    function test_theBodyIsCapped(data) {
        const window = shownWindow(data.width);
        compare(findChild(window.screen, "faqBody").width, data.body);
    }

    function test_aQuestionOpensItsHowToWhileTheSearchHidesIt() {
        const window = shownWindow(800);
        window.screen.startSearch();
        findChild(window.screen, "searchField").text = "What are headers";
        compare(window.screen.faq.howTos.length, 0);
        const toggle = findChild(window.screen, "questionToggle");
        toggle.clicked();
        const button = findChild(window.screen, "seeHowTo");
        tryVerify(() => button.visible);
        button.clicked();
        tryCompare(window.screen.pages, "depth", 2);
        tryCompare(window.screen.pages, "busy", false);
        compare(window.screen.pages.currentItem.guide.id, "add-headers");
        window.screen.goBack();
        tryCompare(window.screen.pages, "depth", 1);
        compare(findChild(window.screen, "searchField").text, "What are headers");
    }

    function test_onlyTheLastStepHasNoLineAndAMissingPictureStillOpens() {
        const window = shownWindow(800, "pantry");
        const page = window.screen.pages.currentItem;
        const steps = page.guide.steps;
        compare(steps.length, 7);
        for (let i = 0; i < steps.length; ++i)
            compare(findChild(findChild(page, "stepCard_" + i), "stepLine").visible, i < steps.length - 1, "step " + i);

        // The screenshots are not supplied: the placeholder shows what the picture should show.
        const first = findChild(page, "stepCard_0");
        const placeholder = findChild(first, "placeholder");
        verify(placeholder.visible);
        verify(findChild(placeholder, "placeholderDescription").text === steps[0].assetDescription);
        const viewer = window.screen.screenshotViewer;
        verify(!viewer.opened);
        mouseClick(placeholder);
        tryVerify(() => viewer.opened);
        compare(viewer.source, "qrc:/assets/images/faqs/pantry_1.jpg");
        viewer.close();
    }

    function test_aHowToShownAloneGoesBackToTheCaller() {
        const window = shownWindow(800, "pantry");
        tryCompare(window.screen.pages, "depth", 1);
        compare(window.screen.pages.currentItem.guide.id, "pantry");
        window.testRouter.push("/import-guides");
        window.screen.goBack();
        compare(window.testRouter.location, "/help");
    }
}
