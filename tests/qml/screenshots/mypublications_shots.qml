import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of My Publications at the three window sizes into
// /tmp/brindlewick-shots/mypublications, which must exist: the cards with a changed mark and the
// update-all bar, the upload banner of a publish running elsewhere, the update of all while it waits
// out a rate limit, and its summary with a failure and a cookbook not attempted. Run under a display:
//   DISPLAY=:93 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/mypublications_shots.qml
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

        CommunityMyPublicationsScreen {
            anchors.fill: parent
            services: fixture.services
            widgetServices: fixture.widgetServices
            location: "/community/my-publications"
        }
    }

    TestCase {
        name: "MyPublicationsShots"
        when: windowShown

        function shoot(size, name) {
            wait(450);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/mypublications/" + size + "-" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function test_shots() {
            fixture.signInAs("ana", "user");
            fixture.publishOwnCookbook("soups", "Winter Soups", 5);
            fixture.publishOwnCookbook("bakes", "Summer Bakes", 6);
            fixture.editOwnRecipe("soups_r1", "Winter Soups 1, changed");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const [width, height] of sizes) {
                resize(width, height);
                const size = width + "x" + height;
                const screen = createTemporaryObject(screenComponent, root);
                tryVerify(() => !screen.publications.loading && !screen.publications.checking && screen.publications.changedCount === 1, 10000);
                shoot(size, "changed");

                fixture.setPublishProgress({
                    "stage": "uploading",
                    "done": 2,
                    "total": 6
                });
                shoot(size, "upload-banner");
                fixture.setPublishProgress({});

                verify(fixture.holdUpdateAllRun());
                fixture.setUpdateAllProgress({
                    "position": 1,
                    "total": 2,
                    "title": "Winter Soups",
                    "publish": {
                        "stage": "uploading",
                        "done": 1,
                        "total": 4,
                        "waitSeconds": 3
                    }
                });
                shoot(size, "running");
                fixture.releaseUpdateAllRun();
                fixture.setUpdateAllProgress({
                    "summary": {
                        "updated": ["Winter Soups"],
                        "failures": [{
                                "title": "Summer Bakes",
                                "reason": "Community is limiting uploads right now. Try the rest again later."
                            }],
                        "notRun": ["Spring Salads"],
                        "stopped": true
                    }
                });
                tryVerify(() => !screen.publications.loading && !screen.publications.checking, 10000);
                shoot(size, "summary");
                fixture.setUpdateAllProgress({});
                screen.destroy();
                wait(100);
            }
        }
    }
}
