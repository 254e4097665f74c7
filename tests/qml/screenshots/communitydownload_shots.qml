import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of a publication's download at the three window sizes into
// /tmp/brindlewick-shots/communitydownload, which must exist: the download section idle and while
// downloading, the destination sheet, the cookbook picker with and without cookbooks, the photo sheet
// and the question about linked sub-recipes. Run under a display:
//   DISPLAY=:91 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/communitydownload_shots.qml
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
        id: pageComponent

        Item {
            id: page

            property alias flow: flow
            property alias sheets: sheets
            required property string publicationId
            required property var detail

            anchors.fill: parent

            CommunityDownloadFlow {
                id: flow

                services: fixture ? fixture.services : null
                publicationId: page.publicationId
                detail: page.detail
            }
            DownloadSection {
                x: 16
                y: 16
                width: Math.min(parent.width - 32, 640)
                detail: flow.detail
                flow: flow
            }
            CommunityDownloadSheets {
                id: sheets

                anchors.fill: parent
                flow: flow
            }
        }
    }

    TestCase {
        name: "CommunityDownloadShots"
        when: windowShown

        function shoot(size, name) {
            wait(450);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/communitydownload/" + size + "-" + name + ".png");
        }

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(400);
        }

        function tap(name) {
            let item = null;
            tryVerify(() => (item = findChild(root.Window.window.contentItem, name)) !== null && item.visible, 5000, name);
            wait(400);
            mouseClick(item);
        }

        function closeSheet(page) {
            if (page.sheets.openSheet)
                page.sheets.openSheet.close();
            tryVerify(() => page.sheets.openSheet === null, 5000);
            wait(300);
        }

        function test_shots() {
            fixture.signInAs("bob", "user");
            const withPhotos = fixture.publishForDownload("Winter soups for the whole family", 5, true);
            const linked = fixture.publishForDownload("Sunday dinners", 5, false, [[0, 3], [1, 4]]);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const [width, height] of sizes) {
                resize(width, height);
                const size = width + "x" + height;
                for (const id of fixture.cookbookIds())
                    fixture.shareCookbook(id, false);
                const page = createTemporaryObject(pageComponent, root, {
                    "publicationId": withPhotos,
                    "detail": fixture.publicationDetail(withPhotos)
                });
                shoot(size, "section");

                page.sheets.openForWhole();
                shoot(size, "destination");
                closeSheet(page);
                page.sheets.openForSelection([0, 2]);
                shoot(size, "destination-selection");
                closeSheet(page);

                page.sheets.openForWhole();
                tap("downloadToExistingCookbook");
                shoot(size, "picker-empty");
                closeSheet(page);

                fixture.addCookbook("mine-" + width, "Weeknight favourites");
                fixture.addCookbook("shared-" + width, "Shared by Ana");
                fixture.shareCookbook("shared-" + width, true);
                fixture.addCookbook("read-" + width, "Read-only from Ana");
                fixture.shareCookbook("read-" + width, false);
                tryVerify(() => page.flow.cookbookChoices().length >= 2, 5000);
                page.sheets.openForWhole();
                tap("downloadToExistingCookbook");
                shoot(size, "picker");
                closeSheet(page);

                page.sheets.openForSelection([1]);
                tap("downloadToNewCookbook");
                shoot(size, "photos");
                closeSheet(page);

                fixture.delayNext("/v1/community/" + withPhotos + "/download", 3000);
                page.flow.download(null, "", true);
                shoot(size, "downloading");
                tryVerify(() => !page.flow.downloading, 15000);
                page.destroy();
                wait(200);

                const linkedPage = createTemporaryObject(pageComponent, root, {
                    "publicationId": linked,
                    "detail": fixture.publicationDetail(linked)
                });
                linkedPage.flow.download([0, 1], "", false);
                tryVerify(() => linkedPage.flow.subRecipesOffered === 2, 10000);
                shoot(size, "include-dialog");
                linkedPage.flow.answerSubRecipes(false);
                tryVerify(() => !linkedPage.flow.downloading, 10000);
                linkedPage.destroy();
                wait(300);
            }
        }
    }
}
