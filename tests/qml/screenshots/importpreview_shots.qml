import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the import preview (an exact and a near duplicate, an expanded
// card, one with the review note), its saving overlay, the nothing-to-import state and the logo
// strip at the three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/importpreview_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    property ImportPreviewModel preview: null
    property ImportPreviewModel empty: null

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Loader {
        id: previewLoader

        anchors.fill: parent
        active: root.preview !== null
        sourceComponent: ImportPreviewScreen {
            model: root.preview
        }
    }

    Loader {
        id: emptyLoader

        anchors.fill: parent
        active: root.empty !== null
        sourceComponent: ImportPreviewScreen {
            model: root.empty
        }
    }

    Column {
        id: brands

        visible: false
        anchors.centerIn: parent
        spacing: 24

        PlatformLogoStrip {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            Repeater {
                model: [PlatformBrand.Instagram, PlatformBrand.TikTok, PlatformBrand.YouTube, PlatformBrand.Pinterest, PlatformBrand.Facebook, PlatformBrand.Website]

                PlatformLogo {
                    required property int modelData

                    platform: modelData
                    size: 48
                }
            }
        }
        PlatformBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            platform: PlatformBrand.YouTube
        }
        PlatformBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            platform: PlatformBrand.Instagram
            compact: true
            label: "Import from Instagram"
        }
    }

    TestCase {
        name: "ImportPreviewShots"
        when: windowShown

        function shoot(name) {
            grabImage(root).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function batch() {
            return [
                { title: "Lemon Tart", ingredients: ["3 lemons", "200 g sugar", "4 eggs"], steps: ["Bake the crust", "Fill and bake"] },
                { title: "Apple Pie!", ingredients: ["6 apples", "sugar", "butter", "flour"], steps: ["Bake"], sourceApp: "paprika", prep: 45, cook: 30 },
                { title: "Roasted tomato soup with basil and a long title", ingredients: ["For the soup:", "1 kg tomatoes", "2 onions", "olive oil", "For the topping:", "basil", "cream"],
                    steps: ["Roast the tomatoes.", "Blend with the onions.", "Serve with basil."], description: "A summer soup from the garden.",
                    sourceUrl: "https://example.com/tomato-soup", prep: 15, cook: 40 },
                { title: "Green curry", ingredients: ["curry paste"], steps: [], confidence: 0.4 }
            ];
        }

        function test_shots() {
            ImportPreviewFixture.addLibraryRecipe("shot_tart", "lemon tart");
            ImportPreviewFixture.addLibraryRecipe("shot_pie", "Apple Pie", ["apples", "sugar", "butter", "flour"]);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const suffix = "_" + sizes[i][0] + "x" + sizes[i][1];

                root.preview = ImportPreviewFixture.make(batch(), "https://www.youtube.com/watch?v=1");
                tryCompare(root.preview, "checking", false);
                root.preview.toggleExpanded(2);
                wait(500);
                shoot("import_preview" + suffix);
                const list = findChild(previewLoader.item, "cardList");
                list.positionViewAtEnd();
                wait(300);
                shoot("import_preview_end" + suffix);
                // Stopped before its first group, the run saves nothing and leaves the page open.
                root.preview.importSelected();
                root.preview.requestStop();
                shoot("import_saving" + suffix);
                tryCompare(root.preview, "saving", false, 10000);
                root.preview = null;

                root.empty = ImportPreviewFixture.make([{ title: "Nothing", ingredients: [], steps: [] }]);
                wait(300);
                shoot("import_nothing" + suffix);
                root.empty = null;

                brands.visible = true;
                wait(200);
                shoot("import_logos" + suffix);
                brands.visible = false;
            }
        }
    }
}
