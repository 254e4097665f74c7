import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the cookbook editor, the printed cookbook's stages and the
// new-cookbook chooser over the seeded library at the three window sizes into /tmp/brindlewick-shots,
// which must exist. Run under a display, with the seeded library:
//   BRINDLEWICK_QML_SEED=library DISPLAY=:63 build/tests/qml/qml_tests -platform xcb \
//     -input tests/qml/screenshots/cookbooks_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    property string scene: "editNew"

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Loader {
        id: loader

        anchors.fill: parent
        sourceComponent: root.scene === "editNew" ? editNew : root.scene === "editStored" ? editStored : root.scene === "chooser" ? chooserScene : isbnScene
    }

    Component {
        id: editNew

        CookbookEditScreen {
            services: CookbookFixture.services
            routeArguments: ({
                    "cookbookId": "new"
                })
        }
    }

    Component {
        id: editStored

        CookbookEditScreen {
            services: CookbookFixture.services
            routeArguments: ({
                    "cookbookId": "weeknight"
                })
        }
    }

    Component {
        id: isbnScene

        CookbookIsbnScreen {
            services: CookbookFixture.services
            routeArguments: ({})
        }
    }

    Component {
        id: chooserScene

        Item {}
    }

    TestCase {
        name: "CookbookShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            CookbookFixture.setBook("9780306406157", {
                    "title": "Harbor Kitchen: Recipes from the Coast",
                    "authors": ["A. Baker", "C. Dunn"],
                    "publisher": "Harbor Press",
                    "year": "2004",
                    "pages": 312
                });
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                for (const scene of ["editNew", "editStored"]) {
                    root.scene = scene;
                    wait(700);
                    if (scene === "editNew") {
                        loader.item.model.save();
                        wait(200);
                    }
                    shoot("cookbook_" + scene + "_" + size);
                }
                root.scene = "isbn";
                wait(500);
                const isbn = loader.item.model;
                isbn.isbnText = "0-306-40615-3";
                isbn.lookup(isbn.isbnText);
                wait(300);
                shoot("cookbook_isbnEntry_" + size);
                isbn.lookup("0-306-40615-2");
                wait(600);
                shoot("cookbook_isbnDetails_" + size);
                isbn.add();
                wait(600);
                shoot("cookbook_isbnAdded_" + size);
                isbn.reset();
                isbn.lookup("9781234567897");
                wait(600);
                shoot("cookbook_isbnNotFound_" + size);
                root.scene = "chooser";
                wait(200);
                const sheet = NewCookbookChoosers.showNewCookbookChooser(loader.item.Responsive, App.router);
                wait(700);
                shoot("cookbook_chooser_" + size);
                sheet.close();
                wait(300);
            }
        }
    }
}
