import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the publish wizard at the three window sizes into
// /tmp/brindlewick-shots/communitypublish, which must exist: the sign-in view, step 1 with a cookbook
// too small to publish and another upload's warning, step 2 with tags and its summary, step 3 uploading
// through a rate-limit wait, the photos that did not upload, and "Published!" with photos refused by
// moderation, one this device cannot read and one the server did not keep. Run under a display:
//   DISPLAY=:90 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/communitypublish_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: pageComponent

        CommunityPublishScreen {
            anchors.fill: parent
            location: "/community/publish"
        }
    }

    TestCase {
        name: "CommunityPublishShots"
        when: windowShown

        function shoot(size, name) {
            wait(450);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/communitypublish/" + size + "-" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function child(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function fixtureWith(signedIn, heic) {
            const fixture = createTemporaryObject(fixtureMaker, root);
            if (signedIn)
                fixture.signInAs("ana", "user");
            fixture.seedPublishLibrary(false, true, heic);
            return fixture;
        }

        function page(fixture, args) {
            return createTemporaryObject(pageComponent, root, {
                "services": fixture.services,
                "routeArguments": args
            });
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const [width, height] of sizes) {
                resize(width, height);
                const size = width + "x" + height;

                const signedOut = fixtureWith(false, false);
                const gate = page(signedOut, {});
                shoot(size, "sign-in");
                gate.destroy();

                const fixture = fixtureWith(true, false);
                fixture.setPublishProgress({
                    "stage": "uploading",
                    "done": 3,
                    "total": 10
                });
                const choose = page(fixture, {});
                tryVerify(() => {
                    const tile = child("cookbookTile_cb-thirty");
                    return tile && tile.row.eligible;
                }, 10000);
                shoot(size, "step1");
                choose.destroy();
                fixture.setPublishProgress({});

                const configure = page(fixture, {
                    "cookbook": "cb-five"
                });
                tryCompare(configure.wizard, "step", 2, 10000);
                mouseClick(child("presetChip_baking"));
                mouseClick(child("presetChip_vegan"));
                shoot(size, "step2");
                const form = child("publishConfigureStep");
                form.contentY = Math.max(0, form.contentHeight - form.height);
                shoot(size, "step2-summary");

                fixture.holdWaits(true);
                fixture.refuseUploads(429, "rate_limited", 1, 3);
                configure.wizard.startPublish();
                tryVerify(() => child("waitText") && child("waitText").visible, 20000);
                shoot(size, "step3-wait");
                configure.wizard.cancelUpload();
                fixture.holdWaits(false);
                tryVerify(() => child("failedTitle") && child("failedTitle").visible, 20000);
                shoot(size, "step3-cancelled");
                configure.destroy();
                wait(200);

                const failing = fixtureWith(true, false);
                failing.refuseUploads(500, "server_error", -1, 0);
                const failed = page(failing, {
                    "cookbook": "cb-five"
                });
                tryCompare(failed.wizard, "step", 2, 10000);
                failed.wizard.startPublish();
                tryVerify(() => child("photosFailedTitle") && child("photosFailedTitle").visible, 20000);
                shoot(size, "step3-photos-failed");
                failed.destroy();
                wait(200);

                const leftOut = fixtureWith(true, true);
                leftOut.rejectPhotosOfWidth(49);
                leftOut.dropUploadNext(1);
                const published = page(leftOut, {
                    "cookbook": "cb-five"
                });
                tryCompare(published.wizard, "step", 2, 10000);
                published.wizard.startPublish();
                tryVerify(() => child("doneText") && child("doneText").visible, 20000);
                shoot(size, "step3-published");
                published.destroy();
                wait(300);
            }
        }
    }
}
