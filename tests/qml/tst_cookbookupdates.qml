import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The community update of a downloaded cookbook as the user meets it: the banner (or no space at all),
// the tile's badge, and the update sheet's states, choices, progress and endings over a scripted
// update service.
TestCase {
    id: testCase

    name: "CookbookUpdates"
    when: windowShown

    Component {
        id: bannerWindow

        Window {
            property alias banner: banner
            property alias below: below

            visible: true
            width: 1280
            height: 840

            Column {
                anchors.fill: parent

                CookbookUpdateBanner {
                    id: banner

                    width: parent.width
                    services: CookbookFixture.services
                    cookbookId: "soups"
                    hasUpdate: false
                    leftInset: 16
                    rightInset: 16
                    topInset: 8
                    bottomInset: 8
                }
                Rectangle {
                    id: below

                    width: 10
                    height: 10
                }
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    Component {
        id: gridWindow

        Window {
            property alias screen: screen

            visible: true
            width: 1280
            height: 840

            CookbooksScreen {
                id: screen

                anchors.fill: parent
                services: CookbookFixture.services
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    function init() {
        TestData.execute("DELETE FROM recipes");
        TestData.execute("DELETE FROM cookbooks WHERE id <> 'starter'");
        TestData.execute("INSERT INTO cookbooks (id, name, community_source_id, community_update_version) VALUES ('soups', 'Soups', 'pub_1', 2)");
        CookbookFixture.scriptUpdate(null);
        CookbookFixture.scriptUpdateRun({});
        App.snackbar.dismissCurrent();
    }

    function fullPlan() {
        return {
            "added": [{
                    "key": "a1",
                    "title": "Leek soup"
                }, {
                    "key": "a2",
                    "title": "Pea soup"
                }, {
                    "key": "a3",
                    "title": "Bean soup"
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

    function openBanner(width) {
        const window = createTemporaryObject(bannerWindow, testCase, {
                "width": width === undefined ? 1280 : width
            });
        window.contentItem.Window.window.update();
        waitForRendering(window.contentItem);
        return window;
    }

    function openSheet(width) {
        const window = openBanner(width);
        window.banner.hasUpdate = true;
        const shown = window.banner.review();
        verify(shown !== null);
        let sheet = null;
        tryVerify(() => {
            sheet = findChild(window.contentItem, "cookbookUpdateSheet");
            return sheet !== null && sheet.model.state !== CookbookUpdateSheetModel.Loading;
        });
        // The sheet has finished coming in.
        wait(400);
        return {
            "window": window,
            "shown": shown,
            "sheet": sheet
        };
    }

    function bannerText() {
        return App.snackbar.current ? App.snackbar.current.message : "";
    }

    function test_noPendingVersionTakesNoSpace() {
        const window = openBanner();
        verify(!window.banner.visible);
        compare(window.banner.height, 0);
        compare(window.below.y, 0);
        window.banner.hasUpdate = true;
        verify(window.banner.visible);
        tryVerify(() => window.below.y > 40);
        compare(findChild(window.banner, "cookbookUpdateReview").text, "Review");
    }

    function test_reviewOpensTheSheetTitledByTheCookbook_data() {
        return [{
                "tag": "button",
                "target": "cookbookUpdateReview"
            }, {
                "tag": "panel",
                "target": "cookbookUpdatePanel"
            }];
    }

    function test_reviewOpensTheSheetTitledByTheCookbook(data) {
        CookbookFixture.scriptUpdate(fullPlan());
        const window = openBanner();
        window.banner.hasUpdate = true;
        const target = findChild(window.banner, data.target);
        mouseClick(target, data.tag === "panel" ? 30 : target.width / 2, target.height / 2);
        let sheet = null;
        tryVerify(() => {
            sheet = findChild(window.contentItem, "cookbookUpdateSheet");
            return sheet !== null && sheet.model.state === CookbookUpdateSheetModel.Reviewing;
        });
        compare(findChild(sheet, "updateSheetTitle").text, "Update \"Soups\"");
        // A wide window shows the sheet as a dialog of at most 560 wide.
        verify(sheet.width <= 560);
        compare(findChild(sheet, "updateAddedHeading").text, "3 new recipes");
        compare(findChild(sheet, "updateChangedHeading").text, "2 changed recipes");
        compare(findChild(sheet, "updateRemovedHeading").text, "1 recipe removed by the creator");
        compare(findChild(sheet, "updateNewTitle").text, "Soups of the World");
        verify(findChild(sheet, "updateSheetFooter").visible);
    }

    function test_statesWithoutAList_data() {
        return [{
                "tag": "up to date",
                "plan": {},
                "run": {},
                "state": CookbookUpdateSheetModel.UpToDate,
                "message": "This cookbook is already up to date.",
                "applies": 1
            }, {
                "tag": "source gone",
                "plan": null,
                "run": {
                    "sourceGone": true
                },
                "state": CookbookUpdateSheetModel.SourceGone,
                "message": "This cookbook is no longer available in the Community, so there is nothing to update from. Your copy stays as it is.",
                "applies": 0
            }, {
                "tag": "load failed",
                "plan": null,
                "run": {
                    "planFailure": "offline"
                },
                "state": CookbookUpdateSheetModel.LoadFailed,
                "message": "Could not load the update. Check your connection and try again.",
                "applies": 0
            }];
    }

    function test_statesWithoutAList(data) {
        CookbookFixture.scriptUpdate(data.plan);
        CookbookFixture.scriptUpdateRun(data.run);
        const opened = openSheet();
        compare(opened.sheet.model.state, data.state);
        compare(findChild(opened.sheet, "updateSheetMessageText").text, data.message);
        verify(findChild(opened.sheet, "updateSheetMessageIcon").visible);
        verify(!findChild(opened.sheet, "updateSheetFooter").visible);
        verify(!findChild(opened.sheet, "updateSheetChanges").visible);
        compare(CookbookFixture.updateApplies.length, data.applies);
    }

    function test_chipsOnlyForOwnEditsAndChoicesReachTheApply() {
        CookbookFixture.scriptUpdate(fullPlan());
        const opened = openSheet();
        const sheet = opened.sheet;
        compare(findChild(findChild(sheet, "updateChanged_c1"), "updateChoices").visible, true);
        compare(findChild(findChild(sheet, "updateChanged_c2"), "updateChoices").visible, false);
        const keepMine = findChild(findChild(sheet, "updateChanged_c1"), "chipKeepMine");
        verify(keepMine.selected);
        mouseClick(keepMine);
        compare(sheet.model.useNewKeys, []);
        mouseClick(findChild(findChild(sheet, "updateChanged_c1"), "chipUseNew"));
        compare(sheet.model.useNewKeys, ["c1"]);
        const leek = findChild(sheet, "updateAdded_a2");
        verify(leek.checked);
        mouseClick(leek);
        const removed = findChild(sheet, "updateRemoved_r1");
        verify(!removed.checked);
        mouseClick(removed);
        mouseClick(findChild(sheet, "updateApply"));
        tryCompare(CookbookFixture, "updateAppliesFinished", 1);
        const applied = CookbookFixture.updateApplies[0];
        compare(applied.skipAdded, ["a2"]);
        compare(applied.useNew, ["c1"]);
        compare(applied.remove, ["r1"]);
        compare(applied.skipAll, false);
        tryVerify(() => bannerText() === "\"Soups of the World\" is up to date");
        tryVerify(() => !sheet.visible);
    }

    function test_withoutOwnEditsNoChipShows() {
        CookbookFixture.scriptUpdate({
                "changed": [{
                        "key": "c2",
                        "title": "Borscht",
                        "ownEdits": false
                    }]
            });
        const opened = openSheet();
        verify(!opened.sheet.model.showsChoices);
        compare(findChild(findChild(opened.sheet, "updateChanged_c2"), "updateChoices").visible, false);
    }

    function test_whileApplyingTheProgressCountsAndNothingChanges() {
        CookbookFixture.scriptUpdate(fullPlan());
        CookbookFixture.scriptUpdateRun({
                "photos": 3,
                "photosFailing": 2,
                "photoStep": 150
            });
        const opened = openSheet();
        const sheet = opened.sheet;
        mouseClick(findChild(sheet, "updateApply"));
        tryCompare(findChild(sheet, "updateSheetProgressText"), "text", "Downloading images... (1/3)");
        verify(findChild(sheet, "updateSheetProgress").visible);
        verify(!findChild(sheet, "updateSheetFooter").visible);
        mouseClick(findChild(sheet, "updateAdded_a1"));
        mouseClick(findChild(findChild(sheet, "updateChanged_c1"), "chipUseNew"));
        compare(sheet.model.skipAddedKeys, []);
        compare(sheet.model.useNewKeys, []);
        tryCompare(CookbookFixture, "updateAppliesFinished", 1);
        tryVerify(() => bannerText() === "\"Soups of the World\" is up to date\n2 photos could not be downloaded");
    }

    function test_aFailedApplyKeepsTheSheetAndItsChoices() {
        CookbookFixture.scriptUpdate(fullPlan());
        CookbookFixture.scriptUpdateRun({
                "applyFailure": "disk full"
            });
        const opened = openSheet();
        const sheet = opened.sheet;
        mouseClick(findChild(sheet, "updateRemoved_r1"));
        mouseClick(findChild(sheet, "updateApply"));
        tryVerify(() => bannerText() === "The update could not be saved. Nothing in your cookbook was changed.");
        tryVerify(() => findChild(sheet, "updateSheetFooter").visible);
        compare(sheet.model.removeKeys, ["r1"]);
        verify(sheet.visible);
    }

    function test_skippingClosesWithoutABannerAndTheBadgeGoes() {
        CookbookFixture.scriptUpdate(fullPlan());
        const grid = createTemporaryObject(gridWindow, testCase, {});
        tryVerify(() => grid.screen.model.count === 2);
        let tile = null;
        tryVerify(() => {
            for (let i = 0; i < 2; ++i) {
                const found = findChild(grid.screen, "cookbookTile" + i);
                if (found && found.name === "Soups")
                    tile = found;
            }
            return tile !== null;
        });
        const badge = findChild(tile, "tileUpdateBadge");
        verify(badge.visible);
        compare(findChild(badge, "cookbookUpdateBadgeText").text, "Update available");

        const shown = CookbookUpdateSheets.showCookbookUpdateSheet(grid.screen.Responsive, CookbookFixture.services, "soups");
        let sheet = null;
        tryVerify(() => {
            sheet = findChild(grid.contentItem, "cookbookUpdateSheet");
            return sheet !== null && sheet.model.state === CookbookUpdateSheetModel.Reviewing;
        });
        wait(400);
        mouseClick(findChild(sheet, "updateSkip"));
        tryCompare(CookbookFixture, "updateAppliesFinished", 1);
        compare(CookbookFixture.updateApplies[0].skipAll, true);
        tryVerify(() => !sheet.visible);
        compare(bannerText(), "");
        // The list changed, so the tile is made anew, without the badge.
        tryVerify(() => {
            for (let i = 0; i < 2; ++i) {
                const found = findChild(grid.screen, "cookbookTile" + i);
                if (found && found.name === "Soups")
                    return !findChild(found, "tileUpdateBadge").visible;
            }
            return false;
        });
    }

    function test_aSheetClosedDuringTheApplyChangesNothingOnScreen() {
        CookbookFixture.scriptUpdate(fullPlan());
        CookbookFixture.scriptUpdateRun({
                "photos": 2,
                "photoStep": 100
            });
        const opened = openSheet();
        mouseClick(findChild(opened.sheet, "updateApply"));
        tryVerify(() => CookbookFixture.updateApplies.length === 1);
        opened.shown.closeWith(undefined);
        tryVerify(() => !opened.sheet.visible);
        tryCompare(CookbookFixture, "updateAppliesFinished", 1);
        TestData.settle();
        compare(bannerText(), "");
    }
}
