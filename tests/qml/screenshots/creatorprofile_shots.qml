import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of a creator's profile at the three window sizes, into
// /tmp/brindlewick-shots/creator-profile, which must exist: signed out, another's signed in, the own,
// one without publications, another's scrolled under its pinned bar and the account report sheet. Run under a display:
//   DISPLAY=:94 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/creatorprofile_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    CommunityFixture {
        id: fixture
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: screenComponent

        CreatorProfileScreen {
            property string userId

            anchors.fill: parent
            services: fixture.services
            widgetServices: fixture.widgetServices
            location: "/community/creator/" + userId
            routeArguments: ({
                    "userId": userId
                })
        }
    }

    TestCase {
        name: "CreatorProfileShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/creator-profile/" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function show(userId, name) {
            const screen = createTemporaryObject(screenComponent, root, { "userId": userId });
            tryVerify(() => screen.profile.content !== CreatorProfileState.Loading, 10000);
            wait(700);
            shoot(name);
            return screen;
        }

        function test_shots() {
            fixture.addAccount("ana", "Ana Lima", "");
            fixture.addAccount("ben", "Ben Cole", "");
            fixture.addAccount("cy", "Cy", "");
            fixture.setMemberSince("ana", "2024-03-15T00:00:00Z");
            fixture.addFollow("cy", "ana");
            const titles = ["Winter Soups", "Weekend Breads and Rolls for a Long Sunday Morning", "Salads", "Curries", "Pies", "Tarts", "Stews"];
            for (let i = 0; i < titles.length; ++i)
                fixture.addPublication({ "id": "p" + i, "title": titles[i], "recipes": [{ "id": "r" + i, "title": "One" }, { "id": "s" + i, "title": "Two" }] });
            fixture.addPublication({ "id": "bens", "title": "Ben's Curries", "publisherId": "ben", "recipes": [{ "id": "b1", "title": "One" }] });
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                resize(size[0], size[1]);
                const tag = size[0] + "x" + size[1];
                show("ana", "signed_out_" + tag).destroy();
            }
            fixture.signInAs("ben", "user");
            for (const size of sizes) {
                resize(size[0], size[1]);
                const tag = size[0] + "x" + size[1];
                show("ben", "own_" + tag).destroy();
                show("cy", "no_publications_" + tag).destroy();
                const screen = show("ana", "another_" + tag);
                const grid = findChild(screen, "creatorGrid");
                grid.contentY = grid.originY + 320;
                wait(300);
                shoot("collapsed_" + tag);
                grid.contentY = grid.originY;
                wait(300);
                screen.showReportSheet();
                tryVerify(() => findChild(root.Window.window.contentItem, "accountReportSheet") !== null, 5000);
                wait(900);
                shoot("report_sheet_" + tag);
                keyClick(Qt.Key_Escape);
                tryVerify(() => findChild(root.Window.window.contentItem, "accountReportSheet") === null, 5000);
                screen.destroy();
                wait(200);
            }
        }
    }
}
