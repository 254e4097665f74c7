import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the import guides (browse, a search, a guide's page, the picture
// viewer), the FAQ (browse, a how-to, an opened question) and the guides tip card at the three window
// sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/importguides_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    AppRouter {
        id: router
    }
    FakeUrlLauncher {
        id: launcher
    }
    ImportGuidesScreen {
        id: guides

        anchors.fill: parent
        launcher: launcher
        router: router
    }
    FaqScreen {
        id: faq

        anchors.fill: parent
        visible: false
        router: router
    }
    // The tip card as the home screen places it, over the page's background. The shots write nothing
    // to the preferences, so the card shows as for a new user.
    Rectangle {
        id: tipPane

        anchors.fill: parent
        visible: false
        color: App.appearance.background

        GuidesTipCard {
            width: parent.width
            router: router
        }
    }

    TestCase {
        name: "ImportGuidesShots"
        when: windowShown

        function shoot(name) {
            wait(400);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const tag = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                guides.visible = true;
                faq.visible = false;
                shoot("guides_browse_" + tag);
                guides.startSearch();
                findChild(guides, "searchField").text = "export";
                shoot("guides_search_" + tag);
                guides.stopSearch();
                guides.openGuide("instagram");
                tryVerify(() => !guides.pages.busy);
                shoot("guides_detail_" + tag);
                guides.openPicture("qrc:/assets/images/guides/ig_share_buton.jpg", false);
                shoot("guides_viewer_" + tag);
                guides.screenshotViewer.close();
                tryVerify(() => !guides.screenshotViewer.visible);
                guides.pages.pop(null, StackView.Immediate);
                guides.visible = false;
                faq.visible = true;
                shoot("faq_browse_" + tag);
                const toggle = findChild(faq, "questionToggle");
                toggle.clicked();
                shoot("faq_question_" + tag);
                toggle.clicked();
                faq.showHowTo("pantry");
                tryVerify(() => !faq.pages.busy);
                shoot("faq_howto_" + tag);
                faq.pages.pop(null, StackView.Immediate);
                faq.visible = false;
                tipPane.visible = true;
                shoot("guides_tip_" + tag);
                tipPane.visible = false;
            }
        }
    }
}
