import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the search (empty, with results, selecting), browse, uncategorised
// and quick access screens over the seeded library at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display, with the seeded library:
//   BRINDLEWICK_QML_SEED=library DISPLAY=:63 build/tests/qml/qml_tests -platform xcb \
//     -input tests/qml/screenshots/findingscreens_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    property string scene: "search"
    property var routeArgs: ({})

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Loader {
        id: loader

        anchors.fill: parent
        sourceComponent: root.scene === "search" ? searchScene : root.scene === "courses" || root.scene === "categories" ? browseScene : root.scene === "uncategorized" ? uncategorizedScene : quickScene
    }

    Component {
        id: searchScene

        SearchScreen {
            routeArguments: root.routeArgs
        }
    }

    Component {
        id: browseScene

        CategoriesBrowseScreen {
            routeArguments: ({ "mode": root.scene })
        }
    }

    Component {
        id: uncategorizedScene

        UncategorizedRecipesScreen {
            routeArguments: ({ "type": "category" })
        }
    }

    Component {
        id: quickScene

        QuickAccessScreen {}
    }

    TestCase {
        name: "FindingScreenShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function show(scene, routeArgs) {
            root.routeArgs = routeArgs ?? {};
            root.scene = "";
            root.scene = scene;
            wait(900);
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                show("search", {});
                shoot("finding_search_empty_" + size);
                show("search", { "q": "soup" });
                shoot("finding_search_results_" + size);
                const view = loader.item.view;
                const results = view.results;
                if (results && results.count > 1) {
                    view.longPress(results.ids()[0]);
                    view.tap(results.ids()[1]);
                    wait(300);
                    shoot("finding_search_selecting_" + size);
                    view.exitSelection();
                    view.open(results.ids()[0]);
                    wait(900);
                    shoot("finding_search_opened_" + size);
                }
                for (const scene of ["courses", "categories", "uncategorized", "quick"]) {
                    show(scene);
                    shoot("finding_" + scene + "_" + size);
                }
            }
        }
    }
}
