import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// The import guides screen: browsing, searching, the grid, a guide's page and its web links.
TestCase {
    id: testCase

    name: "ImportGuides"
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
            property alias launcher: launcher
            required property AppRouter testRouter

            visible: true
            height: 800

            FakeUrlLauncher {
                id: launcher
            }
            ImportGuidesScreen {
                id: screen

                anchors.fill: parent
                launcher: launcher
                router: window.testRouter
            }
        }
    }

    Component {
        id: cardWindowComponent

        Window {
            id: cardWindow

            property alias card: card
            required property var guide

            visible: true
            width: 400
            height: 200

            GuideCard {
                id: card

                x: 16
                width: 368
                guide: cardWindow.guide
            }
        }
    }

    function shownWindow(width) {
        const router = createTemporaryObject(routerComponent, testCase);
        router.go("/import-guides");
        const window = createTemporaryObject(windowComponent, testCase, { width: width, testRouter: router });
        tryVerify(() => window.screen.width === width);
        return window;
    }

    function visibleChild(parent, name) {
        const found = findChild(parent, name);
        return found !== null && found.visible ? found : null;
    }

    function typeQuery(window, text) {
        mouseClick(findChild(window.screen, "searchButton"));
        const field = findChild(window.screen, "searchField");
        tryVerify(() => field.activeFocus);
        field.text = text;
        return field;
    }

    function resultIds(window) {
        return window.screen.guides.results.map(guide => guide.id);
    }

    function test_theSearchFieldTakesTheFocusAndBlanksKeepBrowsing() {
        const window = shownWindow(800);
        typeQuery(window, "   ");
        verify(visibleChild(window.screen, "clearButton") !== null);
        verify(visibleChild(window.screen, "heroBanner") !== null);
        verify(visibleChild(window.screen, "transferCard") !== null);
        mouseClick(findChild(window.screen, "clearButton"));
        compare(findChild(window.screen, "searchField").text, "");
        verify(window.screen.searching);
        findChild(window.screen, "searchBack").clicked();
        verify(!window.screen.searching);
    }

    function test_aQueryListsMatchesWithoutTheBrowseCards_data() {
        return [
            { tag: "capitals", query: "TikTok", ids: ["tiktok"] },
            { tag: "blanks around", query: " TIKTOK ", ids: ["tiktok"] },
            { tag: "tips", query: "Android", ids: ["instagram", "paprika"] },
            { tag: "category title", query: "Social Media", ids: [] },
            { tag: "catalogue order", query: "export all", ids: ["paprika", "mela"] },
        ];
    }

    function test_aQueryListsMatchesWithoutTheBrowseCards(data) {
        const window = shownWindow(800);
        typeQuery(window, data.query);
        compare(resultIds(window), data.ids);
        verify(visibleChild(window.screen, "heroBanner") === null);
        verify(visibleChild(window.screen, "transferCard") === null);
        compare(visibleChild(window.screen, "noResults") !== null, data.ids.length === 0);
    }

    function test_theCardsFormAGridFrom600_data() {
        return [
            { tag: "599", width: 599, grid: false },
            { tag: "600", width: 600, grid: true },
            { tag: "900", width: 900, grid: true },
        ];
    }

    function test_theCardsFormAGridFrom600(data) {
        const window = shownWindow(data.width);
        compare(window.screen.useGrid, data.grid);
        compare(window.screen.sideMargin, data.width >= 900 ? 28 : 16);
        typeQuery(window, "import");
        const results = findChild(window.screen, "results");
        tryVerify(() => results.width > 0);
        compare(results.columns, data.grid ? 2 : 1);
        const expected = data.grid ? (results.width - 10) / 2 : results.width;
        compare(results.cardWidth, expected);
    }

    function test_aGuidePageShowsItsPillsAndOpensItsWebPage() {
        const window = shownWindow(800);
        window.screen.openGuide("paprika");
        const stack = window.screen.pages;
        tryCompare(stack, "depth", 2);
        tryCompare(stack, "busy", false);
        const page = stack.currentItem;
        const pills = findChild(page, "metaPills");
        compare(pills.children.length, 3);
        compare(pills.children[2].text, "4 steps");
        mouseClick(findChild(page, "webButton"));
        mouseClick(findChild(page, "followButton"));
        const launched = window.launcher.launched;
        compare(launched.length, 2);
        verify(launched[0].endsWith("/guides/paprika"), launched[0]);
        mouseClick(findChild(page, "detailBack"));
        tryCompare(stack, "depth", 1);
    }

    function test_theBrowserButtonOpensTheGuidesAndTheTransferCardPushes() {
        const window = shownWindow(800);
        mouseClick(findChild(window.screen, "browserButton"));
        compare(window.launcher.launched.length, 1);
        verify(window.launcher.launched[0].endsWith("/guides"), window.launcher.launched[0]);
        mouseClick(findChild(window.screen, "transferCard"));
        compare(window.screen.router.location, "/transfer");
    }

    // A card in a 400-wide window: a title far too long is cut before the time, which keeps its room,
    // and the tag keeps its pill.
    function test_aLongTitleIsCutBeforeTheTime() {
        const card = createTemporaryObject(cardWindowComponent, testCase, {
                "guide": {
                    "id": "long",
                    "icon": "link",
                    "color": "#ff5722",
                    "title": "A guide whose title goes on and on far beyond what any card could hold",
                    "subtitle": "And a subtitle that is every bit as long as its very long title",
                    "tag": "Popular",
                    "time": "10-15 min"
                }
            }).card;
        card.Window.window.update();
        waitForRendering(card);
        const title = findChild(card, "guideTitle");
        const time = findChild(card, "guideTime");
        const pill = findChild(card, "tagPill");
        verify(title.truncated);
        // Layouts round to whole pixels.
        verify(time.width >= time.implicitWidth, "the time keeps its room");
        verify(pill.width >= pill.implicitWidth, "the pill keeps its room");
        const timeLeft = time.mapToItem(card, 0, 0).x;
        verify(pill.mapToItem(card, 0, 0).x + pill.width <= timeLeft, "the pill ends before the time");
        verify(timeLeft + time.width <= card.width - card.rightPadding, "the time stays inside the card");
    }

    // Every visible item under the item with the object name.
    function allNamed(item, name) {
        const found = [];
        for (let index = 0; index < item.children.length; ++index) {
            const child = item.children[index];
            if (!child.visible)
                continue;
            if (child.objectName === name)
                found.push(child);
            found.push(...testCase.allNamed(child, name));
        }
        return found;
    }

    function test_theGuidesTitlesAreWholeWhereTheyFit_data() {
        return [
            { tag: "1280", width: 1280 },
            { tag: "800", width: 800 },
            { tag: "400", width: 400 },
        ];
    }

    // The browse cards cut short titles to "M…", "Cookla…" and "Plan to E…" with room to spare.
    function test_theGuidesTitlesAreWholeWhereTheyFit(data) {
        const window = shownWindow(data.width);
        window.update();
        waitForRendering(window.screen);
        const titles = testCase.allNamed(window.screen, "guideTitle");
        verify(titles.length > 5, "the browse cards show");
        for (const title of titles) {
            // The row holds the title, its tag's pill 6 after it, and a filler.
            const pill = findChild(title.parent, "tagPill");
            const needed = Math.ceil(title.implicitWidth) + (pill.visible ? 6 + Math.ceil(pill.implicitWidth) : 0);
            if (needed <= title.parent.width)
                verify(!title.truncated, title.text + " is cut to " + title.width + " of " + title.implicitWidth);
        }
    }
}
