import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The substitution guide, the ingredient layout, the notification settings and the about screen over
// the test root, with the about and notification services of GuidesFixture where a test scripts them.
Item {
    id: root

    width: 900
    height: 800

    GuidesFixture {
        id: fixture
    }

    AppSnackbarHost {
        anchors.fill: parent
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: routerViewComponent

        AppRouterView {
            anchors.fill: parent
        }
    }

    Component {
        id: substitutionsComponent

        IngredientSubstitutionsScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: layoutComponent

        IngredientLayoutSettingsScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: notificationsComponent

        NotificationSettingsScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: aboutComponent

        AboutScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: test

        name: "SettingsGuides"
        when: windowShown

        function init() {
            L10n.setLanguage("en");
            TestData.removePreference("ingredient_layout");
            App.snackbar.dismissCurrent();
        }

        // The visible items under the node with the objectName, in the order of the item tree.
        function shown(node, name) {
            const found = [];
            const visit = item => {
                if (!item.visible)
                    return;
                if (item.objectName === name)
                    found.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i]);
            };
            visit(node);
            return found;
        }

        function open(component, properties) {
            const screen = createTemporaryObject(component, root, properties ?? {});
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        function cardNames(screen) {
            const names = [];
            const cards = screen.guide.cards;
            for (let i = 0; i < cards.count; ++i)
                names.push(cards.at(i).ingredient);
            return names;
        }

        // The router opens each screen as its page, "/substitutions" with its "q".
        function test_theRoutesOpenTheScreens_data() {
            return [
                { tag: "substitutions", location: "/substitutions?q=butter", type: "IngredientSubstitutionsScreen" },
                { tag: "layout", location: "/settings/ingredient-layout", type: "IngredientLayoutSettingsScreen" },
                { tag: "notifications", location: "/settings/notifications", type: "NotificationSettingsScreen" },
                { tag: "about", location: "/about", type: "AboutScreen" }
            ];
        }

        function test_theRoutesOpenTheScreens(data) {
            const router = createTemporaryObject(routerComponent, root);
            const view = createTemporaryObject(routerViewComponent, root, { "router": router });
            router.go(data.location);
            tryVerify(() => view.currentPage && view.currentPage.screen === data.type);
            if (data.tag === "substitutions") {
                const page = view.currentPage;
                compare(findChild(page, "substitutionsSearch").text, "butter");
                verify(!findChild(page, "substitutionsChips").visible);
                verify(page.guide.cards.count > 0);
                verify(cardNames(page).indexOf("Butter") >= 0);
            }
        }

        // The route's "q" arrives decoded and shows as plain text; an empty one opens the whole guide.
        function test_theRoutesQueryIsDecodedPlainText_data() {
            return [
                { tag: "markup", location: "/substitutions?q=%3Cb%3Ex", text: "<b>x", chips: false },
                { tag: "empty", location: "/substitutions?q=", text: "", chips: true }
            ];
        }

        function test_theRoutesQueryIsDecodedPlainText(data) {
            const router = createTemporaryObject(routerComponent, root);
            const view = createTemporaryObject(routerViewComponent, root, { "router": router });
            router.go(data.location);
            tryVerify(() => view.currentPage && view.currentPage.screen === "IngredientSubstitutionsScreen");
            const field = findChild(view.currentPage, "substitutionsSearch");
            compare(field.text, data.text);
            compare(findChild(view.currentPage, "substitutionsChips").visible, data.chips);
        }

        function test_queriesOpenAsSearches_data() {
            return [
                { tag: "empty q", q: "", chips: true },
                { tag: "markup", q: "<b>x", chips: false },
                { tag: "blanks", q: "   ", chips: false }
            ];
        }

        function test_queriesOpenAsSearches(data) {
            const screen = open(substitutionsComponent, { "routeArguments": { "q": data.q } });
            compare(findChild(screen, "substitutionsSearch").text, data.q);
            compare(findChild(screen, "substitutionsChips").visible, data.chips);
            if (data.tag === "markup") {
                // Shown as typed, never as markup, and nothing matches it.
                verify(findChild(screen, "substitutionsEmpty").visible);
                compare(findChild(screen, "substitutionsNoResults").text, "No substitutions found");
                compare(findChild(screen, "substitutionsTryDifferent").text, "Try a different ingredient");
            } else {
                compare(screen.guide.cards.count > 0, true);
            }
        }

        function test_aChipSelectsItsCategoryAloneAndTypingClearsIt() {
            const screen = open(substitutionsComponent);
            const chips = findChild(screen, "substitutionsChips");
            chips.positionViewAtEnd();
            tryVerify(() => findChild(chips, "substitutionChip_Thickeners") !== null);
            mouseClick(findChild(chips, "substitutionChip_Thickeners"));
            compare(screen.guide.selectedCategory, "Thickeners");
            verify(findChild(screen, "substitutionChip_Thickeners").selected);
            verify(!findChild(screen, "substitutionChip_all").selected);
            for (let i = 0; i < screen.guide.cards.count; ++i)
                compare(screen.guide.cards.at(i).category, "Thickeners");
            chips.positionViewAtBeginning();
            tryVerify(() => findChild(chips, "substitutionChip_all") !== null);
            mouseClick(findChild(chips, "substitutionChip_all"));
            verify(findChild(chips, "substitutionChip_all").selected);
            compare(screen.guide.selectedCategory, "");

            const field = findChild(screen, "substitutionsSearch").field;
            field.forceActiveFocus();
            keyClick(Qt.Key_O);
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_T);
            compare(screen.guide.searchText, "oat");
            verify(!findChild(screen, "substitutionsChips").visible);
            verify(cardNames(screen).indexOf("Milk") >= 0);
        }

        function test_theButterCardOpensOnItsSubstitutesAndRatios() {
            const screen = open(substitutionsComponent, { "routeArguments": { "q": "butter" } });
            const list = findChild(screen, "substitutionCards");
            tryVerify(() => findChild(list, "substitutionCard_Butter") !== null);
            const card = findChild(list, "substitutionCard_Butter");
            compare(findChild(card, "substitutionSubtitle").text, "5 substitutes • Dairy & Eggs");
            verify(!findChild(card, "substitutionRows").visible);
            mouseClick(findChild(card, "substitutionCardHeader"));
            verify(card.expanded);
            const ratios = shown(card, "substituteRatio").map(item => item.text);
            compare(ratios.length, 5);
            compare(ratios[0], "1:1");
            compare(ratios[1], "3/4 cup per 1 cup");
            compare(findChild(card, "substituteRatio").textFormat, Text.PlainText);
        }

        function test_theSelectedLayoutCardFollowsTheStoredSetting() {
            const screen = open(layoutComponent);
            const inline = findChild(screen, "inlineLayoutCard");
            const columnar = findChild(screen, "columnarLayoutCard");
            verify(inline.selected);
            verify(!columnar.selected);
            compare(inline.amountColor, App.appearance.primary);
            compare(columnar.amountColor, App.appearance.scheme.outline);

            mouseClick(columnar);
            compare(TestData.textPreference("ingredient_layout"), "columnar");
            tryVerify(() => columnar.selected && !inline.selected);
            compare(columnar.amountColor, App.appearance.primary);
            // Tapping the selected card stores the same value again.
            mouseClick(columnar);
            compare(TestData.textPreference("ingredient_layout"), "columnar");
        }

        function test_theColumnarNamesStartAtOnePlace() {
            const screen = open(layoutComponent);
            const names = shown(findChild(screen, "columnarLayoutCard"), "columnarName");
            compare(names.length, 4);
            const start = names[0].mapToItem(screen, 0, 0).x;
            for (let i = 1; i < names.length; ++i)
                compare(names[i].mapToItem(screen, 0, 0).x, start);
            const amounts = shown(findChild(screen, "columnarLayoutCard"), "columnarAmount");
            compare(amounts[2].text, "");
            compare(amounts[0].width, 60);
        }

        function test_aStoredFlagWithTheSystemRefusingShowsTheNote() {
            fixture.makeNotifications(true, "refused", "refused", false, 0);
            const screen = open(notificationsComponent, { "services": fixture.notifications });
            const toggle = findChild(screen, "newDownloadsSwitch");
            tryVerify(() => findChild(screen, "permissionRefusedNote").visible);
            verify(!toggle.checked);
            compare(findChild(screen, "permissionRefusedNote").text, "Notifications are off for Brindlewick. Turn them on in your device settings.");
        }

        function test_aFailingPermissionQuestionShowsTheSwitchOnWithoutANote() {
            fixture.makeNotifications(true, "granted", "granted", true, 0);
            const screen = open(notificationsComponent, { "services": fixture.notifications });
            const toggle = findChild(screen, "newDownloadsSwitch");
            verify(toggle.checked);
            verify(!findChild(screen, "permissionRefusedNote").visible);
        }

        function test_theSwitchIsDisabledWhileAChangeRuns() {
            fixture.makeNotifications(false, "unknown", "granted", false, 300);
            const screen = open(notificationsComponent, { "services": fixture.notifications });
            const toggle = findChild(screen, "newDownloadsSwitch");
            mouseClick(toggle);
            verify(!toggle.enabled);
            tryVerify(() => toggle.enabled, 5000);
            verify(toggle.checked);
            compare(fixture.permissionRequests, 1);
        }

        function test_leavingDuringAChangeShowsNoBanner() {
            fixture.makeNotifications(false, "unknown", "refused", false, 200);
            const screen = open(notificationsComponent, { "services": fixture.notifications });
            mouseClick(findChild(screen, "newDownloadsSwitch"));
            screen.destroy();
            wait(400);
            compare(App.snackbar.current, null);
        }

        // The desktop's own form has no push service.
        function test_onTheDesktopTurningOnEndsInTheErrorBanner() {
            const screen = open(notificationsComponent);
            const toggle = findChild(screen, "newDownloadsSwitch");
            verify(!toggle.checked);
            mouseClick(toggle);
            tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "This device could not be registered for notifications. Try again later.");
            verify(toggle.enabled);
            verify(!toggle.checked);
            compare(screen.notifications.permission, "unknown");
        }

        function test_theVersionPillReadsDotsUntilTheVersionArrives() {
            fixture.makeAbout("");
            const screen = open(aboutComponent, { "services": fixture.about });
            compare(findChild(screen, "aboutVersion").text, "v...");
            fixture.releaseVersion("2.4.1");
            tryCompare(findChild(screen, "aboutVersion"), "text", "v2.4.1");
        }

        function test_theRatingRowAndItsDividerShowOnlyWithAReviewAddress_data() {
            return [
                { tag: "none", review: "", shown: false },
                { tag: "store", review: "https://store.example/review/9N", shown: true }
            ];
        }

        function test_theRatingRowAndItsDividerShowOnlyWithAReviewAddress(data) {
            fixture.makeAbout(data.review);
            const screen = open(aboutComponent, { "services": fixture.about });
            compare(findChild(screen, "aboutRate").visible, data.shown);
            compare(findChild(screen, "aboutRateDivider").visible, data.shown);
        }

        function test_aLinkThatCannotBeOpenedIsToldAtTheBottom() {
            fixture.makeAbout("");
            fixture.launcher.outcome = FakeUrlLauncher.NotOpened;
            const screen = open(aboutComponent, { "services": fixture.about });
            mouseClick(findChild(screen, "aboutWebsite"));
            compare(fixture.launcher.launched[fixture.launcher.launched.length - 1], "https://brindlewick.example");
            const bar = findChild(screen, "aboutBottomMessage");
            verify(bar.shown);
            compare(findChild(bar, "snackbarText").text, "Could not open https://brindlewick.example");
            compare(bar.duration, 4000);
            compare(App.snackbar.current, null);
            // The bug mail too, once it is ready.
            bar.hide();
            mouseClick(findChild(screen, "aboutReportBug"));
            verify(!bar.shown);
            fixture.releaseMail("mailto:support@example.com?subject=Bug");
            tryVerify(() => bar.shown);
            compare(findChild(bar, "snackbarText").text, "Could not open mailto:support@example.com?subject=Bug");
            fixture.launcher.outcome = FakeUrlLauncher.Opened;
        }

        function test_aMissingIconShowsTheEmojiBox() {
            const screen = open(aboutComponent, { "services": fixture.about, "iconSource": "qrc:/assets/images/no-such-icon.png" });
            tryVerify(() => findChild(screen, "aboutIconFallback").visible);
            verify(!findChild(screen, "aboutIcon").visible);
            const real = open(aboutComponent, { "services": fixture.about });
            tryVerify(() => findChild(real, "aboutIcon").visible);
            verify(!findChild(real, "aboutIconFallback").visible);
        }

        function test_theLicencesPageOpensOnTheScreensStackAndBackReturns() {
            const screen = open(aboutComponent, { "services": fixture.about });
            mouseClick(findChild(screen, "aboutLicenses"));
            tryVerify(() => screen.showsLicences);
            compare(findChild(screen, "screenTitle").text, "Open Source Licenses");
            tryVerify(() => !findChild(screen, "aboutPages").busy);
            const page = findChild(screen, "licencesPage");
            verify(page);
            tryVerify(() => findChild(page, "licence_qt") !== null);
            const qt = findChild(page, "licence_qt");
            mouseClick(findChild(qt, "licenceRow"));
            verify(findChild(qt, "licenceText").text.indexOf("GNU LESSER GENERAL PUBLIC LICENSE") >= 0);
            mouseClick(findChild(screen, "aboutBack"));
            tryVerify(() => !screen.showsLicences);
            compare(findChild(screen, "screenTitle").text, "About");
        }
    }
}
