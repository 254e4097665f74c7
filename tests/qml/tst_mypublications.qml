import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// "My Publications" over the fake backend on loopback TLS and a real library file: the signed-out,
// empty and failed views, the cards with their states, figures and the publish-another tile, the edit
// page and what it sends, unpublish and push update with their questions, the update of all changed
// cookbooks from its bar to its summary, the panel and banner of runs that go on elsewhere, and the
// publish button's forms.
TestCase {
    id: testCase

    name: "MyPublications"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: window

            property alias screen: screen
            required property CommunityScreens services
            required property CommunityWidgetServices widgetServices

            visible: true
            width: 1280
            height: 840

            CommunityMyPublicationsScreen {
                id: screen

                anchors.fill: parent
                services: window.services
                widgetServices: window.widgetServices
                location: "/community/my-publications"
            }
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }

    readonly property string listPath: "/v1/community/me/publications"

    function open(fixture, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "widgetServices": fixture.widgetServices,
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        tryVerify(() => !window.screen.publications.loading, 10000);
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    function shown(window, name) {
        const item = child(window, name);
        return item !== null && item.visible;
    }

    // The cards the list has made, top first.
    function cards(window) {
        const list = child(window, "myPublicationsList");
        const found = [];
        for (let i = 0; i < list.contentItem.children.length; ++i) {
            const card = list.contentItem.children[i];
            if (card.objectName.startsWith("publicationCard") && card.visible)
                found.push(card);
        }
        found.sort((a, b) => a.y - b.y);
        return found;
    }

    function cardAt(window, index) {
        const list = child(window, "myPublicationsList");
        list.positionViewAtIndex(index, ListView.Beginning);
        let card = null;
        tryVerify(() => {
            card = list.itemAtIndex(index);
            return card !== null;
        });
        waitForRendering(list);
        return card;
    }

    // A question or the edit page on screen, its opening moves ended, so that a press reaches it.
    function shownPopup(popup) {
        tryVerify(() => popup.visible);
        tryVerify(() => popup.opened || (popup.opacity === 1 && popup.scale === 1), 5000, "the popup to be shown");
        wait(50);
    }

    // Presses a question's button and waits until the question has gone, so that the next press
    // reaches the screen.
    function answer(dialog, button) {
        mouseClick(findChild(dialog.footer, button));
        tryVerify(() => !dialog.visible, 5000, "the question to close");
    }

    function seedOwn(fixture, fields) {
        return fixture.addPublication(Object.assign({
            "publisherId": "ana",
            "recipes": [{ "id": fields.id + "-r1", "title": "One" }]
        }, fields));
    }

    function test_signedOutAsksNothing() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        const wide = open(fixture);
        compare(child(wide, "emptyTitle").text, "Sign in to publish");
        compare(child(wide, "emptyMessage").text, "You need an account to share cookbooks with the community.");
        verify(!shown(wide, "retryButton"));
        verify(shown(wide, "appBarPublish"));
        verify(!shown(wide, "publishFab"));
        compare(fixture.requestCount("GET", testCase.listPath), 0);

        const narrow = open(fixture, 400, 800);
        verify(shown(narrow, "publishFab"));
        verify(!shown(narrow, "appBarPublish"));
        compare(fixture.requestCount("GET", testCase.listPath), 0);
    }

    function test_signedInWithoutPublications() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        const window = open(fixture);
        compare(child(window, "emptyTitle").text, "No publications yet");
        compare(child(window, "emptyMessage").text, "Publish a cookbook to share it with the community.");
        verify(!shown(window, "retryButton"));
        verify(!shown(window, "myPublicationsList"));
        compare(fixture.requestCount("GET", testCase.listPath), 1);
    }

    function test_cardsShowTheirStates() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedOwn(fixture, {
            "id": "live",
            "title": "Soups",
            "status": "published",
            "createdAgoSeconds": 3 * 86400
        });
        seedOwn(fixture, {
            "id": "review",
            "title": "Stews",
            "status": "pending_review"
        });
        seedOwn(fixture, {
            "id": "gone",
            "title": "Breads",
            "status": "removed"
        });
        seedOwn(fixture, {
            "id": "single",
            "title": "Pancakes",
            "kind": "recipe",
            "status": "published"
        });
        for (const user of ["ben", "cy", "di"])
            fixture.addRating("live", user, 4);
        const window = open(fixture);
        // Each card is read while it is on screen: the list lets go of those scrolled away.
        const seen = [];
        for (let i = 0; i < 4; ++i) {
            const card = cardAt(window, i);
            seen.push(card.title);
            const chip = findChild(card, "stateChip").label;
            const note = findChild(card, "reviewNoteText").visible ? findChild(card, "reviewNoteText").text : "";
            const badge = findChild(card, "kindBadgeLabel").text;
            const rating = findChild(findChild(card, "statCell2"), "statValue").text;
            const caption = findChild(findChild(card, "statCell2"), "statCaption");
            if (card.title === "Soups") {
                compare(chip, "LIVE");
                compare(findChild(card, "updatedAgo").text, "Updated 3 days ago");
                compare(note, "");
                compare(badge, "Cookbook");
                compare(rating, "4.0");
                verify(caption.visible);
                compare(caption.text, "rating");
            } else if (card.title === "Stews") {
                compare(chip, "IN REVIEW");
                compare(note, "This cookbook is under review by our moderation team.");
                compare(rating, "Not rated");
                verify(!caption.visible);
            } else if (card.title === "Breads") {
                compare(chip, "Removed");
                compare(note, "This cookbook was removed by a moderator.");
            } else {
                compare(card.title, "Pancakes");
                compare(badge, "Recipe");
                compare(chip, "LIVE");
            }
        }
        compare(seen.sort(), ["Breads", "Pancakes", "Soups", "Stews"]);

        // One to four end with the invitation to publish another.
        const list = child(window, "myPublicationsList");
        list.positionViewAtEnd();
        tryVerify(() => findChild(list, "publishAnotherTile") !== null && findChild(list, "publishAnotherTile").visible);
        compare(findChild(list, "publishAnotherTitle").text, "+ Publish another cookbook");
        compare(findChild(list, "publishAnotherSubtitle").text, "Share more with the community");
        mouseClick(findChild(list, "publishAnotherTile"));
        tryCompare(fixture, "currentLocation", "/community/publish");
    }

    function test_fivePublicationsHaveNoInvitation() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        for (let i = 0; i < 5; ++i)
            seedOwn(fixture, {
                "id": "p" + i,
                "title": "Book " + i
            });
        const window = open(fixture, 400, 800);
        const list = child(window, "myPublicationsList");
        list.positionViewAtEnd();
        waitForRendering(list);
        const tile = findChild(list, "publishAnotherTile");
        verify(tile === null || !tile.visible);
        // The list leaves room below its last card for the floating button.
        compare(list.bottomMargin, 100);

        // Dragging toward later cards hides the floating button, back toward earlier ones shows it.
        list.positionViewAtBeginning();
        waitForRendering(list);
        verify(window.screen.publications.publishButtonVisible);
        mouseDrag(list, list.width / 2, list.height * 0.8, 0, -list.height / 2, Qt.LeftButton, Qt.NoModifier, 20);
        tryVerify(() => !window.screen.publications.publishButtonVisible);
        tryVerify(() => child(window, "publishFab").opacity === 0);
        tryVerify(() => !list.moving);
        mouseDrag(list, list.width / 2, list.height * 0.3, 0, list.height / 3, Qt.LeftButton, Qt.NoModifier, 20);
        tryVerify(() => window.screen.publications.publishButtonVisible);
    }

    function test_failedLoads() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedOwn(fixture, {
            "id": "live",
            "title": "Soups"
        });
        fixture.failNext(testCase.listPath, 500);
        const window = open(fixture);
        compare(child(window, "emptyTitle").text, "Could not load this. Check your connection and try again.");
        verify(shown(window, "retryButton"));
        mouseClick(child(window, "retryButton"));
        tryVerify(() => window.screen.publications.count === 1);
        compare(cardAt(window, 0).title, "Soups");

        // A failed reload keeps the list and says so in the banner.
        fixture.failNext(testCase.listPath, 500);
        window.screen.publications.load();
        tryVerify(() => !window.screen.publications.loading);
        compare(window.screen.publications.count, 1);
        verify(shown(window, "myPublicationsList"));
        tryCompare(fixture, "bannerText", "Could not load this. Check your connection and try again.");
    }

    function test_editPageSendsDescriptionAndTags() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedOwn(fixture, {
            "id": "live",
            "title": "Soups",
            "description": "Warm bowls",
            "tags": "vegan, soups,,"
        });
        const window = open(fixture);
        const page = window.screen.editPage;
        mouseClick(findChild(cardAt(window, 0), "editButton"));
        shownPopup(page);
        compare(page.descriptionField.text, "Warm bowls");
        compare(page.startTags, ["vegan", "soups"]);
        // Closed, it sends nothing.
        page.descriptionField.text = "Changed";
        mouseClick(findChild(page.contentItem, "editPageClose"));
        tryCompare(page, "visible", false);
        compare(fixture.requestBodies("PATCH", "/v1/community/live").length, 0);

        mouseClick(findChild(cardAt(window, 0), "editButton"));
        shownPopup(page);
        compare(page.descriptionField.text, "Warm bowls");
        page.descriptionField.text = "  Hot soups  ";
        mouseClick(findChild(page.contentItem, "editPageSave"));
        tryVerify(() => !page.visible, 5000, "the edit page to close");
        tryCompare(fixture, "bannerText", "Publication updated");
        tryVerify(() => !window.screen.publications.loading);
        const bodies = fixture.requestBodies("PATCH", "/v1/community/live");
        compare(bodies.length, 1);
        const sent = JSON.parse(bodies[0]);
        compare(sent.description, "Hot soups");
        compare(sent.tags, "vegan,soups");
        verify(!("title" in sent));

        fixture.failNext("/v1/community/live", 500);
        mouseClick(findChild(cardAt(window, 0), "editButton"));
        shownPopup(page);
        mouseClick(findChild(page.contentItem, "editPageSave"));
        tryVerify(() => !page.visible, 5000, "the edit page to close");
        tryCompare(fixture, "bannerText", "Failed to update publication");
    }

    function test_unpublishAsksFirst() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedOwn(fixture, {
            "id": "live",
            "title": "Soups"
        });
        const window = open(fixture, 400, 800);
        const dialog = window.screen.unpublishDialog;
        mouseClick(findChild(cardAt(window, 0), "unpublishButton"));
        shownPopup(dialog);
        compare(dialog.title, "Unpublish this cookbook?");
        compare(dialog.message, "It will be removed from the community. Your recipes are unaffected.");
        answer(dialog, "dialogCancel");
        compare(fixture.requestCount("DELETE", "/v1/community/live"), 0);

        mouseClick(findChild(cardAt(window, 0), "unpublishButton"));
        shownPopup(dialog);
        answer(dialog, "dialogConfirm");
        tryCompare(fixture, "bannerText", "\"Soups\" unpublished");
        compare(fixture.requestCount("DELETE", "/v1/community/live"), 1);
        tryVerify(() => !window.screen.publications.loading && window.screen.publications.count === 0);
    }

    function test_pushUpdateOpensTheWizard() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        const id = fixture.publishOwnCookbook("soups&cookbook=x", "Soups", 5);
        seedOwn(fixture, {
            "id": "elsewhere",
            "title": "Pancakes",
            "kind": "recipe",
            "createdAgoSeconds": 86400
        });
        const window = open(fixture);
        const dialog = window.screen.republishDialog;
        const soupsAt = cardAt(window, 0).title === "Soups" ? 0 : 1;
        mouseClick(findChild(cardAt(window, soupsAt), "pushUpdateButton"));
        shownPopup(dialog);
        compare(dialog.title, "Update published version");
        compare(dialog.message, "Replaces the published recipe content with your current version. Ratings and downloads are kept.");
        compare(findChild(dialog.footer, "dialogConfirm").text, "Update");
        answer(dialog, "dialogConfirm");
        tryCompare(fixture, "currentLocation", "/community/publish?republish=" + encodeURIComponent(id) + "&cookbook=" + encodeURIComponent("soups&cookbook=x"));
        fixture.pop();

        // A single recipe without its source here opens nothing.
        mouseClick(findChild(cardAt(window, 1 - soupsAt), "pushUpdateButton"));
        shownPopup(dialog);
        answer(dialog, "dialogConfirm");
        tryCompare(fixture, "bannerText", "Couldn't find the original recipe on this device. Publish it again from the recipe to share an updated version.");
        compare(fixture.currentLocation, "/community");
    }

    function test_updateAllChangedFromBarToSummary() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        fixture.publishOwnCookbook("soups", "Soups", 5);
        fixture.publishOwnCookbook("stews", "Stews", 5);
        fixture.editOwnRecipe("soups_r1", "Soups one, changed");
        fixture.editOwnRecipe("stews_r2", "Stews two, changed");
        const window = open(fixture);
        tryVerify(() => shown(window, "updateAllBar"), 10000);
        tryVerify(() => !window.screen.publications.checking, 10000);
        compare(child(window, "changedCountText").text, "2 cookbooks changed since they were published");
        verify(findChild(cardAt(window, 0), "changedChip").visible);
        verify(!shown(window, "checkingLine"));

        const dialog = window.screen.updateAllDialog;
        mouseClick(child(window, "updateAllButton"));
        shownPopup(dialog);
        compare(dialog.title, "Update 2 cookbooks?");
        compare(dialog.message, "Each one gets the recipes from its cookbook on this device. Photos go only to the ones published with photos, and your notes only where you chose to include them. Ratings and downloads are kept.");
        answer(dialog, "dialogConfirm");
        tryVerify(() => shown(window, "updateAllPanel"));
        verify(!shown(window, "updateAllBar"));
        tryVerify(() => shown(window, "updateAllSummary"), 20000);
        compare(child(window, "summaryTitle").text, "Update finished");
        const lines = [];
        const summary = child(window, "updateAllSummary");
        for (let i = 0; i < summary.children.length; ++i) {
            const item = summary.children[i];
            if (item.objectName === "summaryLineText" && item.visible)
                lines.push(item.text);
        }
        compare(lines, ["2 updated"]);
        // The summary cleared the marks and reloaded; the check that follows finds nothing changed.
        tryVerify(() => !window.screen.publications.loading && !window.screen.publications.checking, 10000);
        compare(window.screen.publications.changedCount, 0);
        const loads = fixture.requestCount("GET", testCase.listPath);
        waitForRendering(window.contentItem);
        mouseClick(child(window, "summaryClose"));
        verify(!shown(window, "updateAllPanel"));
        wait(50);
        compare(fixture.requestCount("GET", testCase.listPath), loads);
    }

    function test_runsThatGoOnElsewhere() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        seedOwn(fixture, {
            "id": "live",
            "title": "Soups"
        });
        // A summary left from an earlier run shows, and does not reload the list.
        fixture.setUpdateAllProgress({
            "summary": {
                "unchanged": 1
            }
        });
        const window = open(fixture);
        verify(shown(window, "updateAllSummary"));
        tryVerify(() => !window.screen.publications.checking);
        compare(fixture.requestCount("GET", testCase.listPath), 1);
        mouseClick(child(window, "summaryClose"));
        verify(!shown(window, "updateAllPanel"));
        compare(fixture.requestCount("GET", testCase.listPath), 1);

        // An update of all in progress withholds push update.
        verify(fixture.holdUpdateAllRun());
        fixture.setUpdateAllProgress({
            "checking": true,
            "position": 0,
            "total": 1
        });
        verify(shown(window, "updateAllRunning"));
        verify(!findChild(cardAt(window, 0), "pushUpdateButton").enabled);
        verify(!child(window, "appBarPublish").enabled);
        fixture.releaseUpdateAllRun();
        fixture.setUpdateAllProgress({});

        // A publish uploading elsewhere: its banner, and the publish button waits, but push update
        // stays offered.
        fixture.setPublishProgress({
            "stage": "uploading",
            "done": 2,
            "total": 6
        });
        verify(shown(window, "uploadProgressBanner"));
        compare(child(window, "uploadStage").text, "Uploading images (2/6)...");
        const publish = child(window, "appBarPublish");
        compare(publish.text, "Uploading...");
        compare(publish.glyph, "hourglass_empty");
        verify(!publish.enabled);
        verify(findChild(cardAt(window, 0), "pushUpdateButton").enabled);

        // Its end reloads the list and the banner goes.
        fixture.setPublishProgress({
            "stage": "done",
            "done": 6,
            "total": 6
        });
        tryVerify(() => fixture.requestCount("GET", testCase.listPath) === 2);
        tryVerify(() => !window.screen.publications.loading);
        verify(!shown(window, "uploadProgressBanner"));
        compare(child(window, "appBarPublish").text, "Publish");
        verify(child(window, "appBarPublish").enabled);
    }

    function test_publishButtonOpensTheWizard() {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        fixture.signInAs("ana", "user");
        const window = open(fixture, 400, 800);
        const fab = child(window, "publishFab");
        verify(fab.visible);
        mouseClick(findChild(fab, "fabButton"));
        tryCompare(fixture, "currentLocation", "/community/publish");
    }
}
