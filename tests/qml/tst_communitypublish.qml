import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The publish wizard over the fake backend on loopback TLS with a real library file: the sign-in view
// and its way to the settings, the cookbook tiles and the warning of another upload, the configure
// step's fields, summary and description limit, the back arrow's rules, the step indicator, a publish
// to "Published!", and a run that goes on after the wizard has closed.
TestCase {
    id: testCase

    name: "CommunityPublish"
    when: windowShown

    Component {
        id: fixtureMaker

        CommunityFixture {}
    }

    Component {
        id: screenWindow

        Window {
            id: publishWindow

            property alias screen: screen
            required property CommunityScreens services
            required property var arguments

            visible: true
            width: 1280
            height: 840

            CommunityPublishScreen {
                id: screen

                anchors.fill: parent
                services: publishWindow.services
                location: "/community/publish"
                routeArguments: publishWindow.arguments
            }
        }
    }

    function makeFixture(signedIn) {
        const fixture = createTemporaryObject(fixtureMaker, testCase);
        if (signedIn)
            fixture.signInAs("ana", "user");
        return fixture;
    }

    function open(fixture, args, width, height) {
        const window = createTemporaryObject(screenWindow, testCase, {
            "services": fixture.services,
            "arguments": args || ({}),
            "width": width || 1280,
            "height": height || 840
        });
        verify(window);
        return window;
    }

    function child(window, name) {
        return findChild(window.contentItem, name);
    }

    function shown(item) {
        if (!item || !item.visible)
            return false;
        for (let parent = item.parent; parent; parent = parent.parent) {
            if (!parent.visible)
                return false;
        }
        return true;
    }

    function tapItem(item) {
        verify(item, "nothing to tap");
        mouseClick(item, item.width / 2, item.height / 2);
    }

    function tileReady(window, id) {
        const tile = child(window, "cookbookTile_" + id);
        return tile && tile.row.eligible;
    }

    function test_signedOutShowsTheWayToTheSettingsUntilAnAccountArrives() {
        const fixture = makeFixture(false);
        fixture.seedPublishLibrary(false, false, false);
        const window = open(fixture);
        const gate = child(window, "publishSignIn");
        verify(shown(gate));
        verify(!shown(child(window, "publishWizard")));
        compare(child(window, "publishTitle").text, "Publish Cookbook");
        verify(findChild(gate, "goToSettingsButton"));
        tapItem(findChild(gate, "goToSettingsButton"));
        compare(fixture.currentLocation, "/settings");

        fixture.signInAs("ana", "user");
        tryVerify(() => shown(child(window, "publishWizard")));
        verify(!shown(gate));
        tryVerify(() => shown(child(window, "publishChooseStep")));
    }

    function test_stepOneListsTheCookbooksAndWarnsOfAnotherUpload() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, false, false);
        const window = open(fixture);
        tryVerify(() => tileReady(window, "cb-thirty"), 10000);
        compare(child(window, "publishInfo").text, "Cookbooks need at least 5 recipes to publish. Your recipes will be shared as a snapshot, updates won't sync.");
        verify(!shown(child(window, "uploadInProgress")));
        const four = child(window, "cookbookTile_cb-four");
        compare(findChild(four, "tileSubtitle").text, "4 recipes (need 5+)");
        compare(findChild(four, "tileSubtitle").color, App.appearance.error);
        verify(!shown(findChild(four, "tileChevron")));
        tapItem(four);
        wait(100);
        compare(window.screen.wizard.step, 1);

        fixture.setPublishProgress({
            "stage": "uploading",
            "done": 3,
            "total": 10
        });
        verify(shown(child(window, "uploadInProgress")));
        compare(child(window, "uploadInProgressText").text, "Upload in progress (3/10). Wait for it to finish before publishing again.");

        const five = child(window, "cookbookTile_cb-five");
        compare(findChild(five, "tileSubtitle").text, "5 recipes");
        verify(shown(findChild(five, "tileChevron")));
        tapItem(five);
        tryCompare(window.screen.wizard, "step", 2);
        compare(child(window, "publishTitle").text, "Configure Publication");
        compare(child(window, "publishTitleField").text, "Five Breads");
        // Circles 1 and 2 filled, 2 ringed, only the first line filled.
        compare(child(window, "stepCircle2").bordered, true);
        compare(child(window, "stepCircle2").filled, true);
        compare(child(window, "stepCircle3").filled, false);
        compare(child(window, "stepConnector1").filled, true);
        compare(child(window, "stepConnector2").filled, false);
    }

    function test_anEmptyLibraryHasNothingToPublish() {
        const fixture = makeFixture(true);
        fixture.removeCookbook("starter");
        const window = open(fixture);
        tryVerify(() => shown(child(window, "noCookbooks")));
    }

    function test_theConfigureStepSummarisesAndLimitsTheDescription() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, false, false);
        const window = open(fixture, {
            "cookbook": "cb-five"
        });
        tryCompare(window.screen.wizard, "step", 2);
        verify(!shown(child(window, "tagsSummary")));
        window.screen.wizard.tags = ["vegan", "quick"];
        verify(shown(child(window, "tagsSummary")));
        compare(child(window, "tagsSummary").text, "2 tags");
        compare(child(window, "recipesSummary").text, "5 recipes will be published");
        compare(child(window, "imagesSummary").text, "Images will be uploaded");
        window.screen.wizard.includePhotos = false;
        compare(child(window, "imagesSummary").text, "Text only, no images");

        const description = child(window, "publishDescriptionField");
        description.text = "x".repeat(2001);
        compare(description.length, 2000);
        compare(window.screen.wizard.description.length, 2000);
        compare(child(window, "descriptionCounter").text, "2000/2000");

        // Back to the cookbooks, the form kept.
        verify(shown(child(window, "backToChooseButton")));
        verify(!shown(child(window, "leaveButton")));
        tapItem(child(window, "backToChooseButton"));
        compare(window.screen.wizard.step, 1);
        compare(window.screen.wizard.title, "Five Breads");
    }

    function test_aSingleRecipeHasNoWayBackToTheCookbooks() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, false, false);
        const window = open(fixture, {
            "recipe": "bread-3"
        });
        tryCompare(window.screen.wizard, "step", 2);
        compare(child(window, "publishTitle").text, "Publish recipe");
        compare(child(window, "publishTitleField").text, "Focaccia");
        compare(child(window, "recipesSummary").text, "1 recipes will be published");
        verify(!shown(child(window, "backToChooseButton")));
        verify(shown(child(window, "stepCircle1")));
        verify(!child(window, "stepCircle3"));
    }

    function test_aPublishEndsOnPublishedAndDoneCloses() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, true, false);
        const window = open(fixture, {
            "cookbook": "cb-five"
        });
        tryCompare(window.screen.wizard, "step", 2);
        tapItem(child(window, "publishButton"));
        tryVerify(() => shown(child(window, "doneText")), 20000);
        compare(child(window, "doneText").text, "Published!");
        verify(!shown(child(window, "stepIndicator")));
        verify(!shown(child(window, "backToChooseButton")));
        tryCompare(fixture, "bannerText", "Your publication is under review. It will be visible once it is approved.");
        verify(shown(child(window, "doneButton")));
    }

    function test_aWaitIsCountedDownAndTheRunGoesOnWithoutTheWizard() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, true, false);
        fixture.publishImmediately();
        fixture.holdWaits(true);
        fixture.refuseUploads(429, "rate_limited", 1, 1);
        const window = open(fixture, {
            "cookbook": "cb-five"
        });
        tryCompare(window.screen.wizard, "step", 2);
        tapItem(child(window, "publishButton"));
        tryVerify(() => shown(child(window, "waitText")), 20000);
        compare(child(window, "waitText").text, "Upload limit reached. Continuing in 1 second");
        verify(shown(child(window, "uploadBar")));
        verify(shown(child(window, "cancelUploadButton")));
        verify(!shown(child(window, "stepIndicator")));

        window.destroy();
        wait(50);
        fixture.holdWaits(false);
        tryVerify(() => fixture.publishStage() === "done", 20000);
        compare(fixture.bannerText, "");
    }

    function test_cancelShowsTheFailureAndTryAgainGoesBackToTheForm() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, true, false);
        fixture.holdWaits(true);
        fixture.refuseUploads(429, "rate_limited", 1, 3);
        const window = open(fixture, {
            "cookbook": "cb-five"
        });
        tryCompare(window.screen.wizard, "step", 2);
        tapItem(child(window, "publishButton"));
        tryVerify(() => shown(child(window, "waitText")), 20000);
        compare(child(window, "waitText").text, "Upload limit reached. Continuing in 3 seconds");
        verify(shown(child(window, "cancelUploadButton")));
        tapItem(child(window, "cancelUploadButton"));
        fixture.holdWaits(false);
        tryVerify(() => shown(child(window, "failedTitle")));
        compare(child(window, "errorText").text, "Upload cancelled");
        compare(fixture.bannerText, "Upload cancelled");
        verify(shown(child(window, "backToChooseButton")));
        tapItem(child(window, "tryAgainButton"));
        compare(window.screen.wizard.step, 2);
        compare(child(window, "publishTitleField").text, "Five Breads");
    }

    function test_aRepublishWhosePublicationCannotBeReadKeepsItsDetailsOutOfReach() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, false, false);
        const own = fixture.addPublication({
            "title": "Old Breads",
            "publisherId": "ana"
        });
        fixture.failNext("/v1/community/me/publications", 500);
        const window = open(fixture, {
            "republish": own,
            "cookbook": "cb-five"
        });
        tryCompare(window.screen.wizard, "step", 2);
        tryVerify(() => shown(child(window, "detailsUnavailable")));
        compare(child(window, "detailsUnavailable").text, "The publication's title, description and tags could not be loaded, so they stay as they are. The recipes are still updated.");
        verify(!child(window, "publishTitleField").enabled);
        compare(child(window, "publishTagPicker").opacity, 0.5);
        verify(!child(window, "publishTagPicker").enabled);
        // The recipes can still be replaced.
        verify(child(window, "publishButton").enabled);
    }

    function test_theShareSheetsCookbookWinsAndAMissingRecipeCloses() {
        const fixture = makeFixture(true);
        fixture.seedPublishLibrary(false, false, false);
        const window = open(fixture, {
            "cookbook": "cb-four",
            "initialCookbookId": "cb-five"
        });
        tryCompare(window.screen.wizard, "step", 2);
        compare(child(window, "publishTitleField").text, "Five Breads");

        const trashed = open(fixture, {
            "recipe": "cake-5"
        });
        tryCompare(fixture, "bannerText", "Something went wrong");
        compare(trashed.screen.wizard.step, 1);
    }
}
