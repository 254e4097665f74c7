import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the cookbook grid with its badge and menus, the merge sheet, the
// update banner, every state of the update sheet and the printed cookbook's parts at the three window
// sizes into /tmp/brindlewick-shots, which must exist. Run under a display, with the seeded library:
//   BRINDLEWICK_QML_SEED=library DISPLAY=:63 build/tests/qml/qml_tests -platform xcb \
//     -input tests/qml/screenshots/cookbookgrid_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    property string scene: "grid"

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Loader {
        id: loader

        anchors.fill: parent
        sourceComponent: root.scene === "grid" ? gridScene : root.scene === "banner" ? bannerScene : partsScene
    }

    Component {
        id: gridScene

        CookbooksScreen {
            services: CookbookFixture.services
        }
    }

    Component {
        id: bannerScene

        Column {
            property alias banner: banner

            CookbookUpdateBanner {
                id: banner

                width: parent.width
                services: CookbookFixture.services
                cookbookId: "soups"
                hasUpdate: true
                leftInset: 16
                rightInset: 16
                topInset: 8
                bottomInset: 4
            }
            Label {
                x: 16
                text: "The recipe list goes on below the banner."
                color: App.appearance.textSecondary
            }
        }
    }

    Component {
        id: partsScene

        Flow {
            padding: 24
            spacing: 24

            IsbnIconBadge {}
            IsbnMetaChip {
                icon: "qr_code"
                text: "ISBN 9780141031378"
            }
            IsbnMetaChip {
                icon: "business"
                text: "A publisher with a very long name that is cut"
                maximumWidth: 180
            }
            IsbnCover {
                path: "/nonexistent/cover.jpg"
            }
            IsbnCover {}
            IsbnNotice {
                width: Math.min(420, root.width - 48)
                icon: "info_outline"
                text: L10n.isbnNotFound
            }
            IsbnNotice {
                width: Math.min(420, root.width - 48)
                icon: "bookmark"
                text: L10n.isbnAlreadyAdded
            }
            IsbnWideButton {
                width: Math.min(420, root.width - 48)
                text: L10n.isbnAddToLibrary
            }
        }
    }

    TestCase {
        name: "CookbookGridShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function sheetOf(name) {
            return findChild(root.Window.window.contentItem, name);
        }

        function fullPlan() {
            return {
                "added": [{
                        "key": "a1",
                        "title": "Leek and potato soup"
                    }, {
                        "key": "a2",
                        "title": "Pea soup with mint"
                    }, {
                        "key": "a3",
                        "title": "Black bean soup"
                    }],
                "changed": [{
                        "key": "c1",
                        "title": "Minestrone",
                        "ownEdits": true
                    }, {
                        "key": "c2",
                        "title": "Borscht",
                        "ownEdits": false
                    }],
                "removed": [{
                        "key": "r1",
                        "title": "Gazpacho"
                    }],
                "newTitle": "Soups of the World"
            };
        }

        function showSheet(run, plan) {
            CookbookFixture.scriptUpdate(plan);
            CookbookFixture.scriptUpdateRun(run);
            return CookbookUpdateSheets.showCookbookUpdateSheet(loader.item.Responsive, CookbookFixture.services, "soups");
        }

        function test_shots() {
            TestData.execute("INSERT OR REPLACE INTO cookbooks (id, name, community_source_id, community_update_version) VALUES ('soups', 'Soups', 'pub_1', 2)");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];

                root.scene = "grid";
                wait(900);
                shoot("cookbookgrid_grid_" + size);
                const grid = findChild(loader.item, "cookbookGrid");
                const first = findChild(grid, "cookbookTile0");
                let menu = loader.item.openMenu(first.cookbookId, first.mapToItem(null, first.width / 2, first.height / 3), false, first.windowRect());
                wait(300);
                shoot("cookbookgrid_menu_" + size);
                menu.close();
                menu = loader.item.openMenu(first.cookbookId, first.mapToItem(null, first.width / 2, first.height / 3), true, first.windowRect());
                wait(300);
                shoot("cookbookgrid_longpressmenu_" + size);
                menu.close();
                wait(200);
                const merge = loader.item.showMergeSheet(first.cookbookId);
                wait(500);
                shoot("cookbookgrid_merge_" + size);
                merge.closeWith(undefined);
                wait(400);

                let sheet = showSheet({
                        "planDelay": 5000
                    }, fullPlan());
                wait(500);
                shoot("cookbookupdate_loading_" + size);
                sheet.closeWith(undefined);
                wait(400);
                sheet = showSheet({}, fullPlan());
                wait(600);
                shoot("cookbookupdate_review_" + size);
                const body = sheetOf("cookbookUpdateSheet");
                body.model.chooseNewVersion("c1", true);
                body.model.setRemoveTicked("r1", true);
                wait(200);
                shoot("cookbookupdate_chosen_" + size);
                CookbookFixture.scriptUpdateRun({
                        "photos": 3,
                        "photoStep": 2000
                    });
                body.model.apply(false);
                wait(2300);
                shoot("cookbookupdate_applying_" + size);
                sheet.closeWith(undefined);
                wait(400);
                for (const state of ["uptodate", "gone", "failed"]) {
                    sheet = showSheet(state === "gone" ? {
                            "sourceGone": true
                        } : state === "failed" ? {
                            "planFailure": "offline"
                        } : {}, state === "uptodate" ? {} : null);
                    wait(600);
                    shoot("cookbookupdate_" + state + "_" + size);
                    sheet.closeWith(undefined);
                    wait(400);
                }
                TestData.execute("UPDATE cookbooks SET community_update_version = 2 WHERE id = 'soups'");

                root.scene = "banner";
                wait(400);
                shoot("cookbookupdate_banner_" + size);
                root.scene = "parts";
                wait(500);
                shoot("cookbookisbn_parts_" + size);
            }
        }
    }
}
