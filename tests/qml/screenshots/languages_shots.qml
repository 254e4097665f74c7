import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the onboarding book's pages, the desktop sidebar and the command
// palette in Italian, Dutch, Portuguese and Polish at 400 × 800 into /tmp/brindlewick-shots, which must
// exist, to look at long words. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/languages_shots.qml
TestCase {
    id: testCase

    name: "LanguagesShots"
    when: windowShown

    readonly property var languages: ["it", "nl", "pt", "pl", "ja", "ko", "ru", "zh"]

    Component {
        id: bookWindow

        Window {
            property alias book: book

            width: 400
            height: 800
            visible: true
            color: App.appearance.background

            BookIntroScreen {
                id: book

                anchors.fill: parent
                playing: false
                textScale: 1
            }
        }
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: sidebarWindow

        Window {
            id: window

            required property AppRouter router

            width: 400
            height: 800
            visible: true
            color: App.appearance.background

            DesktopSidebar {
                height: parent.height
                router: window.router
            }
        }
    }

    Component {
        id: appComponent

        BrindlewickApp {
            width: 400
            height: 800
        }
    }

    function save(window, name) {
        wait(600);
        grabImage(window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
    }

    function cleanup() {
        App.overlays.closeCommandPalette();
        L10n.setLanguage("system");
    }

    function test_book() {
        for (const language of testCase.languages) {
            L10n.setLanguage(language);
            const window = createTemporaryObject(bookWindow, testCase);
            for (let page = 0; page < window.book.viewModel.pageCount; ++page) {
                window.book.viewModel.showIndex(page);
                save(window, "book_" + language + "_" + page);
            }
            window.destroy();
        }
    }

    function test_sidebar() {
        for (const language of testCase.languages) {
            L10n.setLanguage(language);
            const router = createTemporaryObject(routerComponent, testCase);
            router.mounted = true;
            router.go("/");
            const window = createTemporaryObject(sidebarWindow, testCase, { "router": router });
            save(window, "sidebar_" + language);
            window.destroy();
        }
    }

    function test_palette() {
        for (const language of testCase.languages) {
            const app = createTemporaryObject(appComponent, null);
            L10n.setLanguage(language);
            App.router.go("/");
            App.overlays.openCommandPalette();
            save(app, "palette_" + language);
            App.overlays.closeCommandPalette();
            app.destroy();
            wait(200);
        }
    }
}
