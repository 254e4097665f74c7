import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The guides tip card on its own, over the test root's preferences: it shows until it is closed or
// followed, and from then on no card shows again.
TestCase {
    id: testCase

    name: "GuidesTip"
    width: 400
    height: 300
    when: windowShown

    readonly property string key: "guides_tip_dismissed"

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property alias card: card
            property var cardRouter: null
            property bool withStore: true

            visible: true
            width: 400
            height: 300

            GuidesTipCard {
                id: card

                width: 400
                store: window.withStore ? App.guidesTip : null
                router: window.cardRouter
            }
        }
    }

    function newCard(properties) {
        const window = createTemporaryObject(windowComponent, testCase, properties ?? {});
        verify(window !== null);
        return window.card;
    }

    function init() {
        TestData.removePreference(testCase.key);
    }

    function cleanup() {
        TestData.removePreference(testCase.key);
    }

    function test_anEmptyStoreShowsTheCard() {
        const card = newCard();
        tryVerify(() => card.shown);
        verify(card.visible);
        verify(card.height > 0);
        compare(findChild(card, "guidesTipOpen").text, "See the guides");
    }

    function test_closingHidesItForGood() {
        const card = newCard();
        tryVerify(() => card.shown);
        mouseClick(findChild(card, "guidesTipClose"));
        verify(!card.shown);
        compare(card.implicitHeight, 0);
        compare(TestData.booleanPreference(testCase.key), true);
        const later = newCard();
        TestData.settle();
        verify(!later.shown);
        verify(!later.visible);
    }

    function test_seeTheGuidesHidesItAndOpensTheFaq() {
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/");
        const card = newCard({ "cardRouter": router });
        tryVerify(() => card.shown);
        mouseClick(findChild(card, "guidesTipOpen"));
        verify(!card.shown);
        compare(router.location, "/faq");
        compare(TestData.booleanPreference(testCase.key), true);
        router.pop();
        compare(router.location, "/");
        verify(!card.shown);
        verify(!newCard({ "cardRouter": router }).shown);
    }

    function test_aStoredFalseShowsTheCard() {
        TestData.setBooleanPreference(testCase.key, false);
        tryVerify(() => newCard().shown);
    }

    function test_withoutAStoreTheCardStaysHidden() {
        const card = newCard({ "withStore": false });
        TestData.settle();
        verify(!card.shown);
        compare(card.implicitHeight, 0);
        compare(TestData.booleanPreference(testCase.key), null);
    }
}
