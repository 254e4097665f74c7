import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// The onboarding book in the test's window, which takes input: a TestCase itself is not shown.
Item {
    id: root

    width: 1280
    height: 840

    TestCase {
        id: testCase

        name: "BookIntroScreen"
        when: windowShown

        Component {
            id: bookComponent

            BookIntroScreen {
                anchors.fill: parent
                playing: false
                textScale: 1
            }
        }

        Component {
            id: viewComponent

            AppRouterView {
                anchors.fill: parent
                router: App.router
            }
        }

        Component {
            id: spyComponent

            SignalSpy {}
        }

        // Where the banners show; without one none is shown.
        Component {
            id: bannerHostComponent

            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "white"
                surfaceContentColor: "black"
            }
        }

        // Every banner shown meanwhile, by its text, in order.
        Component {
            id: bannerWatchComponent

            Connections {
                property var messages: []

                target: App.snackbar

                function onCurrentChanged() {
                    if (App.snackbar.current)
                        messages.push(App.snackbar.current.message);
                }
            }
        }

        function cleanup() {
            // The library may grow again after a test that filled the disk.
            TestData.execute("PRAGMA max_page_count = 1073741823");
        }

        // A book whose clock the test sets.
        function heldBook() {
            const book = createTemporaryObject(bookComponent, root);
            verify(book !== null, "the book could not be created");
            return book;
        }

        // Records every page turn the book's clock asks for.
        function turnsOf(book) {
            return createTemporaryObject(spyComponent, root, {
                "target": book.viewModel,
                "signalName": "pageTurnRequested"
            });
        }

        function pageViewOf(book) {
            const view = findChild(book, "pageView");
            verify(view !== null);
            return view;
        }

        // Waits until the page view rests on a page.
        function settled(view) {
            tryVerify(() => !view.turning && !view.moving && Math.abs(view.contentX - view.originX - view.currentIndex * view.width) < 0.5, 3000);
        }

        function swipeForward(view) {
            const y = view.height / 2;
            mousePress(view, view.width * 0.8, y);
            for (let step = 1; step <= 10; ++step)
                mouseMove(view, view.width * (0.8 - 0.06 * step), y, 10);
            mouseRelease(view, view.width * 0.2, y, Qt.LeftButton, Qt.NoModifier, 10);
            settled(view);
        }

        function test_aPageTurnsEveryFourSeconds() {
            const book = heldBook();
            const view = pageViewOf(book);
            // A turn is asked for within the change of the clock, so none asked for means none comes.
            const turns = testCase.turnsOf(book);
            book.viewModel.elapsed = 3999;
            compare(turns.count, 0);
            compare(book.viewModel.currentPage, 0);

            book.viewModel.elapsed = 4000;
            tryCompare(book.viewModel, "currentPage", 1);
            settled(view);
            compare(view.currentIndex, 1);

            turns.clear();
            book.viewModel.elapsed = 7999;
            compare(turns.count, 0);
            compare(book.viewModel.currentPage, 1);
            book.viewModel.elapsed = 8000;
            tryCompare(book.viewModel, "currentPage", 2);
        }

        function test_aSwipeRestartsTheFourSeconds() {
            const book = heldBook();
            const view = pageViewOf(book);
            book.viewModel.elapsed = 3000;
            swipeForward(view);
            compare(book.viewModel.currentPage, 1);

            // Without the restart the turn would have come at 4,000.
            const turns = testCase.turnsOf(book);
            book.viewModel.elapsed = 6999;
            compare(turns.count, 0);
            compare(book.viewModel.currentPage, 1);
            book.viewModel.elapsed = 7000;
            tryCompare(book.viewModel, "currentPage", 2);
        }

        function test_afterTheTenthPageComesTheFirst() {
            const book = heldBook();
            const view = pageViewOf(book);
            view.positionViewAtIndex(9, ListView.Beginning);
            tryCompare(book.viewModel, "currentPage", 9);

            // By itself the book goes back to the first page.
            book.viewModel.elapsed = 4000;
            tryCompare(book.viewModel, "currentPage", 0);
            settled(view);
            compare(view.currentIndex, 0);

            // A swipe goes on past the tenth page to the first one again.
            view.positionViewAtIndex(9, ListView.Beginning);
            tryCompare(book.viewModel, "currentPage", 9);
            swipeForward(view);
            compare(view.currentIndex, 10);
            compare(book.viewModel.currentPage, 0);
            compare(findChild(view.currentItem, "pageNumber").text, "I");
        }

        function test_smallWindowsGetSmallerPicturesAndTitles_data() {
            return [
                { tag: "650 high", height: 650, picture: 84, title: 24 },
                { tag: "700 high", height: 700, picture: 130, title: 27 },
            ];
        }

        function test_smallWindowsGetSmallerPicturesAndTitles(data) {
            const window = root.Window.window;
            const height = window.height;
            window.height = data.height;
            try {
                const book = heldBook();
                const view = pageViewOf(book);
                tryVerify(() => view.currentItem !== null);
                compare(findChild(view.currentItem, "picture").pictureHeight, data.picture);
                compare(findChild(view.currentItem, "title").font.pixelSize, data.title);
            } finally {
                window.height = height;
            }
        }

        // The window at a size for the duration of fn(book, page).
        function atSize(width, height, fn) {
            const window = root.Window.window;
            const size = Qt.size(window.width, window.height);
            window.width = width;
            window.height = height;
            try {
                const book = heldBook();
                const view = pageViewOf(book);
                tryVerify(() => view.currentItem !== null && view.currentItem.width === view.width);
                waitForRendering(view);
                fn(book, view.currentItem);
            } finally {
                window.width = size.width;
                window.height = size.height;
            }
        }

        // "Heat a skillet": the cap is the H, the text goes on right after it with "eat", and the
        // lines below the cap take the whole width.
        function test_theDropCapOpensTheText() {
            atSize(400, 800, (book, page) => {
                const opening = findChild(page, "preparation");
                tryVerify(() => opening.lineCount > 3);
                compare(opening.cap, "H");
                verify(opening.text.startsWith("eat a skillet"), opening.text);
                const cap = opening.capRect();
                const first = opening.lineRect(0);
                verify(first.x >= cap.x + cap.width, "the first line starts over the cap");
                verify(first.x <= cap.x + cap.width + opening.spacing + 0.5, "a gap after the cap: " + (first.x - cap.x - cap.width));
                verify(cap.y >= 0 && cap.y < first.y + first.height, "the cap starts with the first line");
                let under = 0;
                for (let index = 0; index < opening.lineCount; ++index) {
                    const line = opening.lineRect(index);
                    if (line.y >= cap.y + cap.height) {
                        compare(line.x, 0, "a line under the cap stays indented");
                        ++under;
                    } else {
                        verify(line.x >= cap.x + cap.width);
                    }
                }
                verify(under > 0, "no line under the cap");
            });
        }

        // Whatever the window, no text of the page runs under the page number's plate, and a page
        // that ends below its box fades out there instead of being cut off by the choices.
        function test_thePageKeepsItsTextClear_data() {
            return [
                { tag: "1280x840", width: 1280, height: 840 },
                { tag: "800x700", width: 800, height: 700 },
                { tag: "400x800", width: 400, height: 800 },
            ];
        }

        function test_thePageKeepsItsTextClear(data) {
            atSize(data.width, data.height, (book, page) => {
                const scroller = findChild(page, "pageScroller");
                const plate = findChild(page, "pagePlate");
                const text = scroller.mapToItem(page, 0, 0, scroller.width, scroller.height);
                const number = plate.mapToItem(page, 0, 0, plate.width, plate.height);
                verify(number.y >= text.y + text.height || number.x >= text.x + text.width, "the page number lies over the text");

                const opening = findChild(page, "preparation");
                const fade = findChild(page, "moreBelow");
                if (scroller.contentHeight > scroller.height + 1) {
                    verify(fade.visible, "the page is cut off without a fade");
                } else {
                    verify(!fade.visible);
                    const bottom = opening.mapToItem(scroller, 0, opening.height).y;
                    verify(bottom <= scroller.height + 0.5, "the method runs out of its page");
                }
                // The method ends faded within its own height.
                verify(opening.height <= opening.implicitHeight);
            });
        }

        // Between two turns nothing moves and nothing runs: a book that stands still costs nothing.
        function test_aStandingBookRunsNothing() {
            const book = createTemporaryObject(bookComponent, root, { "playing": true });
            const view = pageViewOf(book);
            tryVerify(() => findChild(book, "viewer").opacity === 1 && book.opacity === 1, 3000);
            settled(view);
            // A clock that ticked every frame would keep the window drawing.
            const ticks = createTemporaryObject(spyComponent, testCase, { "target": book.viewModel, "signalName": "elapsedChanged" });
            // A page turns every four seconds; the second after the fade-in has none.
            wait(1000);
            compare(ticks.count, 0, "the clock ticked while nothing moved");
            // And the page still turns by itself.
            tryCompare(book.viewModel, "currentPage", 1, 5000);
            compare(ticks.count, 1);
        }

        function test_theFirstAddPressDisablesBothChoices() {
            const book = heldBook();
            const add = findChild(book, "addButton");
            const empty = findChild(book, "emptyButton");
            const added = createTemporaryObject(spyComponent, testCase, { "target": book.viewModel, "signalName": "starterRecipesAdded" });
            const failed = createTemporaryObject(spyComponent, testCase, { "target": book.viewModel, "signalName": "addingFailed" });
            verify(add.enabled && empty.enabled);

            mouseClick(add);
            verify(book.viewModel.adding);
            verify(!add.enabled);
            verify(!empty.enabled);
            compare(findChild(add, "addLabel").text, L10n.onboardingSummoning);
            mouseClick(add);
            mouseClick(empty);

            tryVerify(() => added.count + failed.count > 0, 10000);
            wait(100);
            compare(added.count, 1);
            compare(failed.count, 0);
        }

        // On a full disk three of the thirteen were added and nothing was said: now none is, the book
        // says that adding failed, and the library's banner says why after it.
        function test_aFullDiskAddsNoStarterAndShowsTheFailureBanner() {
            for (const table of ["recipe_links", "ingredients", "steps"])
                TestData.execute("DELETE FROM " + table + " WHERE " + (table === "recipe_links" ? "source_recipe_id" : "recipe_id") + " LIKE 'default%'");
            TestData.execute("DELETE FROM recipes WHERE id LIKE 'default%'");
            // Without free pages in the file, the first new page is one too many.
            TestData.execute("VACUUM");
            TestData.execute("PRAGMA max_page_count = " + TestData.query("PRAGMA page_count")[0].page_count);
            const book = heldBook();
            const added = createTemporaryObject(spyComponent, testCase, { "target": book.viewModel, "signalName": "starterRecipesAdded" });
            const failed = createTemporaryObject(spyComponent, testCase, { "target": book.viewModel, "signalName": "addingFailed" });
            createTemporaryObject(bannerHostComponent, root);
            const banners = createTemporaryObject(bannerWatchComponent, testCase);

            mouseClick(findChild(book, "addButton"));
            tryCompare(failed, "count", 1, 10000);
            compare(added.count, 0);
            compare(TestData.query("SELECT count(*) AS n FROM recipes WHERE id LIKE 'default%'")[0].n, 0);
            tryVerify(() => banners.messages.length === 2, 5000);
            compare(banners.messages[0], L10n.starterRecipesAddFailed);
            // The disk-full banner, which names the library's file.
            verify(banners.messages[1].startsWith(L10n.libraryDiskFull("\u0001").split("\u0001")[0]), banners.messages[1]);
            verify(banners.messages[1].indexOf("brindlewick.sqlite") > 0, banners.messages[1]);
        }

        function test_theRouteShowsTheBookAndAChoiceClosesIt() {
            App.router.go(App.router.homeLocation);
            const view = createTemporaryObject(viewComponent, root);
            App.router.push("/onboarding");
            tryVerify(() => view.currentPage !== null && view.currentPage.viewModel !== undefined);
            const book = view.currentPage;
            compare(book.color, "#1a1206");

            mouseClick(findChild(book, "emptyButton"));
            tryCompare(App.router, "location", App.router.homeLocation);
        }
    }
}
