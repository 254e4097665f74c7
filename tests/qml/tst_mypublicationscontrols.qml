import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The my-publications screen's controls on their own: the card with its strip, chips, badge and note
// given plain values, the checking line and the update-all bar at both widths, the update-all panel
// and the upload banner over the fixture's progress values, the edit page and the questions.
TestCase {
    id: testCase

    name: "MyPublicationsControls"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: hostWindow

        Window {
            id: window

            property alias column: column
            property var fixture: null

            visible: true
            width: 1280
            height: 840

            Column {
                id: column

                width: Math.min(window.width - 32, 720)
                x: 16
                y: 16
                spacing: 12
            }
        }
    }

    Component {
        id: cardMaker

        PublicationCard {
            width: 560
            publicationId: "p1"
            title: "Soups"
            imagePath: ""
            kind: "cookbook"
            status: "published"
            updatedAgo: "3 days ago"
            recipeCount: 5
            downloadCount: 12
            averageRating: 4
            ratingCount: 3
            changed: false
        }
    }

    Component {
        id: barMaker

        UpdateAllBar {
            width: parent ? parent.width : 560
            changedCount: 2
        }
    }

    Component {
        id: checkingMaker

        CheckingLine {
            done: 1
            total: 3
        }
    }

    Component {
        id: panelMaker

        UpdateAllPanel {
            id: panel

            property alias panelModel: panelModel

            width: parent ? parent.width : 560
            model: panelModel

            UpdateAllPanelModel {
                id: panelModel
            }
        }
    }

    Component {
        id: bannerMaker

        UploadProgressBanner {
            id: banner

            property alias bannerModel: bannerModel

            width: parent ? parent.width : 560
            model: bannerModel

            UploadProgressModel {
                id: bannerModel
            }
        }
    }

    Component {
        id: editPageMaker

        PublicationEditPage {}
    }

    Component {
        id: dialogMaker

        PublicationDialog {
            title: "Unpublish this cookbook?"
            message: "It will be removed from the community. Your recipes are unaffected."
            confirmLabel: "Unpublish"
            destructive: true
        }
    }

    function host(width, height) {
        const window = createTemporaryObject(hostWindow, testCase, {
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        return window;
    }

    function make(component, window, properties) {
        const item = component.createObject(window.column, properties || {});
        verify(item);
        return item;
    }

    function count(item, name) {
        let found = 0;
        const visit = node => {
            if (node.objectName === name)
                ++found;
            for (let i = 0; i < node.children.length; ++i)
                visit(node.children[i]);
        };
        visit(item);
        return found;
    }

    function texts(item, name) {
        const found = [];
        const visit = node => {
            if (node.objectName === name && node.visible)
                found.push(node.text);
            for (let i = 0; i < node.children.length; ++i)
                visit(node.children[i]);
        };
        visit(item);
        return found;
    }

    function test_statsStrip_data() {
        return [
            {
                "tag": "three ratings averaging 4",
                "ratingCount": 3,
                "average": 4,
                "values": ["5", "12", "4.0"],
                "captions": ["recipes", "saves", "rating"]
            },
            {
                "tag": "no rating whatever the average",
                "ratingCount": 0,
                "average": 4.5,
                "values": ["5", "12", "Not rated"],
                "captions": ["recipes", "saves"]
            },
            {
                "tag": "an exact tie rounds up",
                "ratingCount": 4,
                "average": 4.25,
                "values": ["5", "12", "4.3"],
                "captions": ["recipes", "saves", "rating"]
            }
        ];
    }

    function test_statsStrip(data) {
        const window = host();
        const card = make(cardMaker, window, {
            "ratingCount": data.ratingCount,
            "averageRating": data.average
        });
        const strip = findChild(card, "statsStrip");
        compare(texts(strip, "statValue"), data.values);
        // Every cell draws its value: none is squeezed to nothing by the row.
        for (let i = 0; i < 3; ++i) {
            const value = findChild(findChild(strip, "statCell" + i), "statValue");
            verify(value.width > 100, "cell " + i + " is " + value.width + " wide");
            verify(value.paintedWidth > 0);
        }
        compare(texts(strip, "statCaption"), data.captions);
    }

    function test_cardStateBadgeAndNote_data() {
        return [
            {
                "tag": "live cookbook",
                "status": "published",
                "kind": "cookbook",
                "chip": "LIVE",
                "badge": "Cookbook",
                "note": ""
            },
            {
                "tag": "in review",
                "status": "pending_review",
                "kind": "cookbook",
                "chip": "IN REVIEW",
                "badge": "Cookbook",
                "note": "This cookbook is under review by our moderation team."
            },
            {
                "tag": "removed",
                "status": "removed",
                "kind": "cookbook",
                "chip": "Removed",
                "badge": "Cookbook",
                "note": "This cookbook was removed by a moderator."
            },
            {
                "tag": "another state",
                "status": "flagged",
                "kind": "cookbook",
                "chip": "IN REVIEW",
                "badge": "Cookbook",
                "note": ""
            },
            {
                "tag": "single recipe",
                "status": "published",
                "kind": "recipe",
                "chip": "LIVE",
                "badge": "Recipe",
                "note": ""
            }
        ];
    }

    function test_cardStateBadgeAndNote(data) {
        const window = host();
        const card = make(cardMaker, window, {
            "status": data.status,
            "kind": data.kind
        });
        compare(findChild(card, "stateChip").label, data.chip);
        compare(findChild(card, "kindBadgeLabel").text, data.badge);
        const note = findChild(card, "reviewNote_" + data.status);
        compare(note.visible, data.note !== "");
        if (data.note !== "")
            compare(findChild(card, "reviewNoteText").text, data.note);
        if (data.status === "published") {
            const chip = findChild(card, "stateChip");
            compare(chip.color.toString(), Qt.rgba(0x5F / 255, 0x8F / 255, 0x5C / 255, 0x29 / 255).toString());
        }
    }

    function test_cardLinesAndActions() {
        const window = host();
        const card = make(cardMaker, window, {
            "pushUpdateEnabled": false
        });
        compare(findChild(card, "updatedAgo").text, "Updated 3 days ago");
        verify(!findChild(card, "changedChip").visible);
        card.changed = true;
        verify(findChild(card, "changedChip").visible);
        compare(findChild(findChild(card, "changedChip"), "pillLabel").text, "Changed");

        const edits = signalSpy.createObject(testCase, {
            "target": card,
            "signalName": "editRequested"
        });
        const pushes = signalSpy.createObject(testCase, {
            "target": card,
            "signalName": "pushUpdateRequested"
        });
        const removals = signalSpy.createObject(testCase, {
            "target": card,
            "signalName": "unpublishRequested"
        });
        waitForRendering(card);
        mouseClick(findChild(card, "editButton"));
        mouseClick(findChild(card, "unpublishButton"));
        // Withheld while an update of all runs.
        mouseClick(findChild(card, "pushUpdateButton"));
        compare(edits.count, 1);
        compare(removals.count, 1);
        compare(pushes.count, 0);
        card.pushUpdateEnabled = true;
        mouseClick(findChild(card, "pushUpdateButton"));
        compare(pushes.count, 1);
        compare(findChild(card, "unpublishButton").height, 44);
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    function test_checkingLine() {
        const window = host();
        const line = make(checkingMaker, window);
        compare(findChild(line, "checkingText").text, "Checking for changes (1/3)");
    }

    function test_updateAllBar_data() {
        return [
            {
                "tag": "one row from 900",
                "width": 1280,
                "buttonHeight": 40,
                "fullWidth": false
            },
            {
                "tag": "the button under the text below 900",
                "width": 400,
                "buttonHeight": 44,
                "fullWidth": true
            }
        ];
    }

    function test_updateAllBar(data) {
        const window = host(data.width, 800);
        const bar = make(barMaker, window);
        compare(findChild(bar, "changedCountText").text, "2 cookbooks changed since they were published");
        const button = bar.button;
        tryCompare(button, "height", data.buttonHeight);
        const text = findChild(bar, "changedCountText");
        if (data.fullWidth) {
            verify(button.mapToItem(bar, 0, 0).y >= text.mapToItem(bar, 0, 0).y + text.height);
            verify(button.width > bar.width - 40);
        } else {
            fuzzyCompare(button.mapToItem(bar, 0, 0).y + button.height / 2, text.mapToItem(bar, 0, 0).y + text.height / 2, 1.5);
        }
        const requests = signalSpy.createObject(testCase, {
            "target": bar,
            "signalName": "updateAllRequested"
        });
        bar.actionEnabled = false;
        mouseClick(button);
        compare(requests.count, 0);
        bar.actionEnabled = true;
        mouseClick(button);
        compare(requests.count, 1);

        const one = make(barMaker, window, {
            "changedCount": 1
        });
        compare(findChild(one, "changedCountText").text, "1 cookbook changed since it was published");
    }

    function test_updateAllPanelFollowsTheRun() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = host();
        const panel = make(panelMaker, window);
        panel.panelModel.services = fixture.services;
        verify(!panel.panelModel.shown);

        verify(fixture.holdUpdateAllRun());
        fixture.setUpdateAllProgress({
            "checking": true,
            "position": 1,
            "total": 2
        });
        compare(findChild(panel, "updateAllTitle").text, "Updating your published cookbooks");
        compare(findChild(panel, "updateAllPosition").text, "Checking for changes (1/2)");
        verify(!findChild(panel, "updateAllCurrentTitle").visible);
        verify(!findChild(panel, "updateAllStatus").visible);
        verify(findChild(panel, "updateAllBarProgress").indeterminate);

        fixture.setUpdateAllProgress({
            "position": 1,
            "total": 2,
            "title": "Soups",
            "publish": {
                "stage": "uploading",
                "done": 0,
                "total": 3,
                "waitSeconds": 1
            }
        });
        compare(findChild(panel, "updateAllPosition").text, "Cookbook 1 of 2");
        compare(findChild(panel, "updateAllCurrentTitle").text, "Soups");
        compare(findChild(panel, "updateAllStatus").text, "Upload limit reached. Continuing in 1 second");
        verify(!findChild(panel, "updateAllBarProgress").indeterminate);

        // An error without a message has no status line.
        fixture.setUpdateAllProgress({
            "position": 1,
            "total": 2,
            "title": "Soups",
            "publish": {
                "stage": "error"
            }
        });
        verify(!findChild(panel, "updateAllStatus").visible);

        const stop = findChild(panel, "updateAllStop");
        compare(stop.text, "Stop");
        waitForRendering(panel);
        mouseClick(stop);
        verify(fixture.updateAllRunStopped());
        verify(fixture.updateAllStopping());
        compare(stop.text, "Stopping...");
        verify(!stop.enabled);

        fixture.releaseUpdateAllRun();
        fixture.setUpdateAllProgress({
            "summary": {
                "updated": ["Soups"],
                "unchanged": 1,
                "noSource": 1,
                "failures": [{
                        "title": "Stews",
                        "reason": "Server said no"
                    }],
                "notRun": ["Breads"],
                "stopped": true
            }
        });
        verify(!findChild(panel, "updateAllRunning").visible);
        compare(findChild(panel, "summaryTitle").text, "Update stopped");
        compare(findChild(panel, "summaryIcon").name, "info");
        compare(texts(findChild(panel, "updateAllSummary"), "summaryLineText"), ["1 updated", "1 already up to date", "1 is not linked to a cookbook on this device. Update it on its own with Push update.", "1 could not be updated:", "1 more was not updated. Run Update all changed again to finish."]);
        const failures = findChild(panel, "summaryFailures");
        verify(failures.visible);
        compare(count(failures, "summaryFailure"), 1);

        waitForRendering(panel);
        mouseClick(findChild(panel, "summaryClose"));
        verify(!fixture.hasUpdateAllProgress());
        verify(!panel.panelModel.shown);
    }

    function test_updateAllPanelSummaryForms() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = host(400, 800);
        const panel = make(panelMaker, window);
        panel.panelModel.services = fixture.services;

        fixture.setUpdateAllProgress({
            "summary": {
                "unchanged": 2
            }
        });
        compare(findChild(panel, "summaryTitle").text, "Update finished");
        compare(findChild(panel, "summaryIcon").name, "check_circle");
        compare(texts(findChild(panel, "updateAllSummary"), "summaryLineText"), ["2 already up to date", "Nothing needed an update."]);

        // Stopped before anything happened: no nothing-needed line.
        fixture.setUpdateAllProgress({
            "summary": {
                "stopped": true
            }
        });
        compare(findChild(panel, "summaryTitle").text, "Update stopped");
        compare(texts(findChild(panel, "updateAllSummary"), "summaryLineText"), []);

        // Many failures scroll within 160 pixels.
        const many = [];
        for (let i = 0; i < 12; ++i)
            many.push({
                "title": "Cookbook " + i,
                "reason": "The server refused the upload"
            });
        fixture.setUpdateAllProgress({
            "summary": {
                "failures": many,
                "stopReason": "Unknown error"
            }
        });
        compare(texts(findChild(panel, "updateAllSummary"), "summaryLineText"), ["Unknown error", "12 could not be updated:"]);
        const failures = findChild(panel, "summaryFailures");
        compare(count(failures, "summaryFailure"), 12);
        tryCompare(failures, "height", 160);
        verify(failures.contentHeight > 160);
        verify(failures.interactive);
    }

    function test_uploadBanner() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const window = host();
        const banner = make(bannerMaker, window);
        banner.bannerModel.services = fixture.services;
        fixture.setPublishProgress({
            "stage": "preparing"
        });
        verify(banner.bannerModel.shown);
        compare(findChild(banner, "uploadStage").text, "Preparing...");
        verify(findChild(banner, "uploadSpinner").visible);
        verify(!findChild(banner, "uploadRing").visible);
        compare(findChild(banner, "uploadBackground").text, "You can browse while publishing continues.\nKeep the app open, switching apps may cause uploads to fail.");

        fixture.setPublishProgress({
            "stage": "uploading",
            "done": 2,
            "total": 6
        });
        compare(findChild(banner, "uploadStage").text, "Uploading images (2/6)...");
        verify(findChild(banner, "uploadRing").visible);
        fuzzyCompare(banner.bannerModel.fraction, 1 / 3, 0.001);

        fixture.setPublishProgress({
            "stage": "publishing"
        });
        compare(findChild(banner, "uploadStage").text, "Publishing...");
        fixture.setPublishProgress({
            "stage": "done"
        });
        verify(!banner.bannerModel.shown);
    }

    function test_editPageSendsOnlyOnSave() {
        const window = host();
        const page = editPageMaker.createObject(window.contentItem);
        verify(page);
        const saves = signalSpy.createObject(testCase, {
            "target": page,
            "signalName": "saveRequested"
        });
        page.openFor("p1", "Warm bowls", ["vegan"]);
        tryCompare(page, "opened", true);
        compare(findChild(page.contentItem, "editPageTitle").text, "Edit Publication");
        compare(page.descriptionField.text, "Warm bowls");
        compare(page.descriptionField.placeholderText, "Add a description...");
        page.descriptionField.text = "  Hot soups  ";
        mouseClick(findChild(page.contentItem, "editPageClose"));
        tryCompare(page, "visible", false);
        compare(saves.count, 0);

        // Opened again it starts from the publication's values.
        page.openFor("p1", "Warm bowls", ["vegan"]);
        tryCompare(page, "opened", true);
        compare(page.descriptionField.text, "Warm bowls");
        page.descriptionField.text = "";
        mouseClick(findChild(page.contentItem, "presetChip_budget"));
        mouseClick(findChild(page.contentItem, "editPageSave"));
        compare(saves.count, 1);
        compare(saves.signalArguments[0][0], "p1");
        compare(saves.signalArguments[0][1], "");
        compare(saves.signalArguments[0][2], ["vegan", "budget"]);
        tryCompare(page, "visible", false);
        page.destroy();
    }

    function test_questionCancelsFirstAndConfirmsLast() {
        const window = host(400, 800);
        const dialog = dialogMaker.createObject(window.contentItem);
        const confirmations = signalSpy.createObject(testCase, {
            "target": dialog,
            "signalName": "confirmed"
        });
        dialog.open();
        tryCompare(dialog, "opened", true);
        const cancel = findChild(dialog.footer, "dialogCancel");
        const confirm = findChild(dialog.footer, "dialogConfirm");
        compare(cancel.text, "Cancel");
        compare(confirm.text, "Unpublish");
        verify(cancel.mapToItem(dialog.footer, 0, 0).x < confirm.mapToItem(dialog.footer, 0, 0).x);
        mouseClick(cancel);
        tryCompare(dialog, "visible", false);
        compare(confirmations.count, 0);
        dialog.open();
        tryCompare(dialog, "opened", true);
        mouseClick(confirm);
        compare(confirmations.count, 1);
        dialog.destroy();
    }
}
