import QtQuick
import QtTest
import Brindlewick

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

        // A book whose clock the test sets.
        function heldBook() {
            const book = createTemporaryObject(bookComponent, root);
            verify(book !== null, "the book could not be created");
            return book;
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
            book.viewModel.elapsed = 3999;
            wait(50);
            compare(book.viewModel.currentPage, 0);

            book.viewModel.elapsed = 4000;
            tryCompare(book.viewModel, "currentPage", 1);
            settled(view);
            compare(view.currentIndex, 1);

            book.viewModel.elapsed = 7999;
            wait(50);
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
            book.viewModel.elapsed = 6999;
            wait(50);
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

        function test_theRouteShowsTheBookAndAChoiceClosesIt() {
            App.router.go("/");
            const view = createTemporaryObject(viewComponent, root);
            App.router.push("/onboarding");
            tryVerify(() => view.currentPage !== null && view.currentPage.viewModel !== undefined);
            const book = view.currentPage;
            compare(book.color, "#1a1206");

            mouseClick(findChild(book, "emptyButton"));
            tryCompare(App.router, "location", "/");
        }
    }
}
