import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// The recipe screen over recipes written into the test library: opening, the layout by width, the
// header in both forms, the facts, the scale and conversion sheets, and the header's menu with its
// actions, with recording neighbours and a fake opener.
TestCase {
    id: testCase

    name: "RecipeScreen"
    when: windowShown

    property int serial: 0
    readonly property string fixtures: Qt.resolvedUrl("../fixtures/images/").toString().replace("file://", "")

    Component {
        id: lookupComponent

        FakeImageUrlLookup {}
    }

    Component {
        id: urlsComponent

        ServerImageUrls {}
    }

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen
            property alias neighbours: neighbours
            readonly property FakeUrlLauncher launcher: testServices.launcher
            property real screenWidth: width
            property int closed: 0

            visible: true
            width: 1280
            height: 840

            RecordingRecipeNeighbours {
                id: neighbours
            }
            RecipeScreenTestServices {
                id: testServices
            }
            RecipeScreen {
                id: screen

                width: window.screenWidth
                height: window.height
                services: testServices.services
                neighbours: neighbours
                onClose: window.closed += 1
            }
            AppSnackbarHost {
                anchors.fill: parent
                surfaceColor: "#ffffff"
                surfaceContentColor: "#1c1b1f"
            }
        }
    }

    // A recipe of its own for each test, with the given columns.
    function addRecipe(columns) {
        testCase.serial += 1;
        const id = columns.id ?? "rs_" + testCase.serial;
        const names = ["id", "cookbook_id", "title"];
        const values = [id, columns.cookbook_id ?? "starter", columns.title ?? "Soup"];
        for (const key in columns) {
            if (key !== "id" && key !== "cookbook_id" && key !== "title") {
                names.push(key);
                values.push(columns[key]);
            }
        }
        TestData.execute("INSERT INTO recipes (" + names.join(", ") + ") VALUES (" + names.map(() => "?").join(", ") + ")", values);
        return id;
    }

    function addCookbook(id, name) {
        TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES (?, ?)", [id, name]);
    }

    function open(recipeId, options) {
        const settings = options ?? {};
        const window = createTemporaryObject(windowComponent, testCase, {
            "width": settings.width ?? 1280,
            "height": settings.height ?? 840
        });
        if (settings.screenWidth !== undefined)
            window.screenWidth = settings.screenWidth;
        if (settings.shared)
            window.neighbours.sharedCookbooks = settings.shared;
        if (settings.editable)
            window.neighbours.editableCookbooks = settings.editable;
        window.screen.embedded = settings.embedded ?? false;
        window.screen.routeArguments = {
            "id": recipeId,
            "servings": settings.servings ?? null
        };
        if (settings.loaded ?? true)
            tryCompare(window.screen.view, "loading", false, 5000);
        return window;
    }

    function named(window, objectName) {
        return findChild(window.screen, objectName);
    }

    function visibleNamed(window, objectName) {
        const item = named(window, objectName);
        return item !== null && item.visible;
    }

    // An item of the open sheet's body.
    function inSheet(window, objectName) {
        const sheet = window.screen.openSheet;
        return sheet ? findChild(sheet.contentItem, objectName) : null;
    }

    function cleanup() {
        App.snackbar.dismissCurrent();
        L10n.setLanguage("en");
    }

    // Opening.

    function test_plannedServingsSetTheOpeningScale_data() {
        return [
            { tag: "6 on 4 servings", servings: "4 servings", planned: 6, scale: 1.5 },
            { tag: "2 on serves 3", servings: "serves 3", planned: 2, scale: 0.6667 },
            { tag: "no count in the text", servings: "a crowd", planned: 6, scale: 1 },
            { tag: "empty text", servings: "", planned: 6, scale: 1 },
            { tag: "no planned servings", servings: "4 servings", planned: null, scale: 1 },
        ];
    }

    function test_plannedServingsSetTheOpeningScale(data) {
        const id = addRecipe({ "servings": data.servings });
        const window = open(id, { "servings": data.planned });
        compare(window.screen.view.scale, data.scale);
    }

    function test_theRouteOpensTheScreenWithItsServings() {
        // An id from outside that reads like another route stays the recipe's id.
        const id = addRecipe({ "id": "x/edit", "servings": "4" });
        App.router.go("/recipe/" + encodeURIComponent(id) + "?servings=8");
        const page = App.router.pages[App.router.pages.length - 1];
        compare(page.screen, "RecipeScreen");
        verify(page.pageUrl.toString().endsWith("RecipeScreen.qml"));
        compare(page.properties.routeArguments.id, "x/edit");
        compare(page.properties.routeArguments.servings, 8);
        App.router.go("/");
    }

    function test_aReloadKeepsTheUsersScale() {
        const id = addRecipe({ "servings": "4 servings" });
        const window = open(id, { "servings": 6 });
        window.screen.view.scale = 2;
        TestData.execute("UPDATE recipes SET title = 'Soup again' WHERE id = ?", [id]);
        window.screen.view.reload();
        tryCompare(window.screen.view, "title", "Soup again");
        compare(window.screen.view.scale, 2);
    }

    function test_aMissingOrTrashedRecipeLeaves_data() {
        return [
            { tag: "missing, embedded", trashed: false, embedded: true },
            { tag: "trashed, embedded", trashed: true, embedded: true },
            { tag: "missing, full window", trashed: false, embedded: false },
        ];
    }

    function test_aMissingOrTrashedRecipeLeaves(data) {
        const id = data.trashed ? addRecipe({ "deleted_at": 1700000000 }) : "rs_missing_" + testCase.serial;
        const window = createTemporaryObject(windowComponent, testCase);
        const leaving = createTemporaryObject(signalSpyComponent, testCase, { "target": window.screen.view, "signalName": "leaveRequested" });
        window.screen.embedded = data.embedded;
        window.screen.routeArguments = { "id": id };
        if (data.embedded)
            tryCompare(window, "closed", 1);
        else
            tryCompare(leaving, "count", 1);
        verify(window.screen.view.loading);
        verify(visibleNamed(window, "loadingPage"));
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }

    // Layout.

    function test_theLayoutFollowsTheWidths_data() {
        return [
            { tag: "1280 with the sidebar", width: 1280, screenWidth: 1036, embedded: false, twoColumns: true, cookBar: false },
            { tag: "850 window", width: 850, screenWidth: 850, embedded: false, twoColumns: false, cookBar: true },
            { tag: "pane of 600 in 1000", width: 1000, screenWidth: 600, embedded: true, twoColumns: false, cookBar: false },
        ];
    }

    function test_theLayoutFollowsTheWidths(data) {
        const id = addRecipe({ "servings": "2" });
        const window = open(id, { "width": data.width, "screenWidth": data.screenWidth, "embedded": data.embedded });
        compare(window.screen.twoColumns, data.twoColumns);
        compare(window.screen.showsCookBar, data.cookBar);
        compare(visibleNamed(window, "twoColumns"), data.twoColumns);
        compare(visibleNamed(window, "recipeTabs"), !data.twoColumns);
    }

    function test_theTabBarPinsAndTabsKeepTheirPlaceOnReload() {
        const id = addRecipe({ "servings": "2" });
        const window = open(id, { "width": 850, "height": 700 });
        window.screen.tabs.currentIndex = 1;
        window.screen.view.reload();
        wait(50);
        compare(window.screen.tabs.currentIndex, 1);
        const holder = named(window, "tabBarHolder");
        const slot = named(window, "tabBarSpace");
        window.screen.scroller.contentY = slot.y + 200;
        compare(holder.y, window.screen.scroller.contentY + window.screen.recipeHeader.collapsedHeight);
    }

    // Header.

    function test_theTouchHeaderFadesInItsChrome() {
        const id = addRecipe({});
        const window = open(id, { "width": 400, "height": 800 });
        const header = window.screen.recipeHeader;
        verify(header.touch);
        compare(header.expandedHeight, 320);
        compare(header.height, 320);
        fuzzyCompare(RecipeHeaderMetrics.touchChromeOpacity(400, 0, 161.6), 0, 1e-9);
        fuzzyCompare(RecipeHeaderMetrics.touchChromeOpacity(400, 0, 82.4), 0.75, 1e-9);
        verify(RecipeHeaderMetrics.touchShowsHairline(RecipeHeaderMetrics.touchChromeOpacity(400, 0, 58)));
        verify(!RecipeHeaderMetrics.touchShowsHairline(RecipeHeaderMetrics.touchChromeOpacity(400, 0, 59)));
        compare(named(window, "touchChromeFill").opacity, 0);
        window.screen.scroller.contentY = 400;
        compare(header.height, 56);
        compare(named(window, "touchChromeFill").opacity, 1);
        verify(visibleNamed(window, "touchHairline"));
        verify(visibleNamed(window, "touchEditButton"));
    }

    function test_theDesktopHeaderExpandsByForm_data() {
        return [
            { tag: "wide window", width: 1280, embedded: false, height: 220, button: "desktopBackButton" },
            { tag: "embedded in a narrow window", width: 800, embedded: true, height: 300, button: "desktopCloseButton" },
        ];
    }

    function test_theDesktopHeaderExpandsByForm(data) {
        const id = addRecipe({});
        const window = open(id, { "width": data.width, "embedded": data.embedded });
        const header = window.screen.recipeHeader;
        verify(!header.touch);
        compare(header.expandedHeight, data.height);
        verify(visibleNamed(window, data.button));
        fuzzyCompare(RecipeHeaderMetrics.desktopTitleOpacity(220, 0, 105.2), 0.5, 1e-9);
    }

    function test_theEmbeddedCloseButtonCallsClose() {
        const id = addRecipe({});
        const window = open(id, { "width": 1000, "screenWidth": 600, "embedded": true });
        mouseClick(named(window, "desktopCloseButton"));
        compare(window.closed, 1);
    }

    function test_aReadOnlyRecipeHasNoEditButton_data() {
        return [
            { tag: "touch", width: 400 },
            { tag: "desktop", width: 1280 },
        ];
    }

    function test_aReadOnlyRecipeHasNoEditButton(data) {
        addCookbook("cb_shared_read", "Shared with me");
        const id = addRecipe({ "cookbook_id": "cb_shared_read" });
        const window = open(id, { "width": data.width, "shared": ["cb_shared_read"] });
        verify(window.screen.view.readOnly);
        verify(!visibleNamed(window, "touchEditButton"));
        verify(!visibleNamed(window, "desktopEditButton"));
        // Granting "add" makes it editable without reading the recipe again.
        window.neighbours.editableCookbooks = ["cb_shared_read"];
        verify(!window.screen.view.readOnly);
        verify(visibleNamed(window, data.width < 900 ? "touchEditButton" : "desktopEditButton"));
    }

    function test_aRecipeWithoutPhotoShowsItsStarterOrThePlaceholder_data() {
        return [
            { tag: "starter", id: "default_carbonara", kind: RecipeImageChoice.Starter },
            { tag: "other", id: "rs_no_photo", kind: RecipeImageChoice.Placeholder },
        ];
    }

    function test_aRecipeWithoutPhotoShowsItsStarterOrThePlaceholder(data) {
        TestData.execute("DELETE FROM recipes WHERE id = ?", [data.id]);
        addRecipe({ "id": data.id, "title": "No photo" });
        const window = open(data.id);
        const hero = window.screen.recipeHeader.hero;
        verify(hero.showsFallback);
        compare(hero.fallbackKind, data.kind);
    }

    function test_pullingPastTheTopZoomsTheHeader_data() {
        return [
            { tag: "desktop form", width: 1280 },
            { tag: "touch form", width: 400 },
        ];
    }

    function test_pullingPastTheTopZoomsTheHeader(data) {
        const id = addRecipe({});
        const window = open(id, { "width": data.width, "height": 800 });
        const header = window.screen.recipeHeader;
        const flick = window.screen.scroller;
        const x = flick.width / 2;
        mousePress(flick, x, 400);
        for (let step = 1; step <= 10; ++step)
            mouseMove(flick, x, 400 + step * 12, 16);
        verify(flick.contentY < 0);
        compare(header.height, header.expandedHeight - flick.contentY);
        // The background grows with the header from its top, so the photo, cropped to it, zooms.
        compare(header.heroBackground.y, 0);
        compare(header.heroBackground.height, header.height);
        mouseRelease(flick, x, 520);
        tryCompare(flick, "contentY", 0);
        compare(header.height, header.expandedHeight);
        compare(header.heroBackground.height, header.expandedHeight);
    }

    function test_theDesktopBackgroundCollapsesWithAParallax() {
        const id = addRecipe({});
        const window = open(id, { "width": 1280 });
        const header = window.screen.recipeHeader;
        window.screen.scroller.contentY = 82;
        compare(header.height, 138);
        // Half of the collapse of 164 moves the background by an eighth of it.
        compare(header.heroBackground.y, -20.5);
        compare(header.heroBackground.height, 220);
        window.screen.scroller.contentY = 400;
        compare(header.heroBackground.y, -41);
    }

    function test_theCollapsedDesktopTitleStandsOnADarkBand() {
        const id = addRecipe({});
        const window = open(id, { "width": 1280 });
        const header = window.screen.recipeHeader;
        const title = findChild(header, "desktopTitle");
        const scrim = findChild(header, "desktopTitleScrim");
        verify(scrim !== null);
        compare(scrim.opacity, 0);
        window.screen.scroller.contentY = 400;
        compare(title.opacity, 1);
        compare(scrim.opacity, 1);
        // Under the whole title, down to the header's bottom edge, where the background's own dark
        // bottom no longer is.
        const titleBox = title.mapToItem(header, 0, 0, title.width, title.height);
        const band = scrim.mapToItem(header, 0, 0, scrim.width, scrim.height);
        verify(band.y <= titleBox.y && band.y + band.height === header.height, JSON.stringify([band, titleBox]));
        verify(header.heroBackground.y + header.heroBackground.height > header.height + header.height);
    }

    function test_theTouchBackgroundStaysInPlace() {
        const id = addRecipe({});
        const window = open(id, { "width": 400, "height": 800 });
        window.screen.scroller.contentY = 100;
        compare(window.screen.recipeHeader.heroBackground.y, 0);
    }

    function test_aTapOnAServerPhotoOpensTheViewer() {
        const id = addRecipe({ "image_path": "user42/hero.jpg" });
        const lookup = createTemporaryObject(lookupComponent, testCase);
        const urls = createTemporaryObject(urlsComponent, testCase, { "lookup": lookup });
        const window = open(id, { "width": 1280 });
        const hero = window.screen.recipeHeader.hero;
        hero.urls = urls;
        tryVerify(() => lookup.requests.indexOf("user42/hero.jpg") >= 0);
        lookup.answer("user42/hero.jpg", "file://" + testCase.fixtures + "photo_64x48.png");
        tryCompare(hero, "photoStatus", Image.Ready);
        verify(!hero.showsFallback);
        mouseClick(window.screen.recipeHeader, 640, 120);
        // The viewer is a popup: its item lies in the overlay, with the signed address's photo.
        const overlay = window.screen.Overlay.overlay;
        let shown = null;
        tryVerify(() => (shown = findChild(overlay, "picture")) !== null);
        compare(shown.source.toString(), "file://" + testCase.fixtures + "photo_64x48.png");
        mouseClick(findChild(overlay, "closeButton"));
        tryVerify(() => findChild(overlay, "picture") === null);
    }

    // The view mark.

    function lastViewed(id) {
        return TestData.query("SELECT last_viewed_at, updated_at FROM recipes WHERE id = ?", [id])[0];
    }

    function test_leavingBeforeThreeSecondsMarksNothing() {
        const id = addRecipe({});
        const window = open(id);
        wait(2000);
        window.destroy();
        wait(1500);
        compare(lastViewed(id).last_viewed_at, null);
    }

    function test_stayingThreeSecondsMarksTheRecipeViewed() {
        const id = addRecipe({});
        const before = lastViewed(id);
        open(id);
        wait(2500);
        compare(lastViewed(id).last_viewed_at, null);
        tryVerify(() => lastViewed(id).last_viewed_at !== null, 3000);
        compare(lastViewed(id).updated_at, before.updated_at);
    }

    // Facts.

    function test_theFactsShowTheirTexts() {
        const id = addRecipe({ "prep_time_minutes": 45, "cook_time_minutes": 90, "servings": "4", "rating": 3, "source_url": "https://www.example.com/r/1", "description": "A warm soup." });
        const window = open(id);
        const facts = window.screen.view.facts;
        compare(facts.map(fact => fact.value), ["45 min", "1h 30m", "4"]);
        compare(facts.map(fact => fact.label), ["PREP TIME", "COOK TIME", "SERVINGS"]);
        compare(window.screen.view.filledStars, 3);
        tryVerify(() => findChild(window.screen, "filledStar") !== null);
        compare(window.screen.view.sourceLabel, "example.com");
        // The screen's rows are laid out when the next frame is prepared; a click before it may land on
        // another row that still sits where the source line will be.
        window.update();
        waitForRendering(window.contentItem);
        mouseClick(named(window, "recipeSourceLine"));
        compare(window.launcher.launched, ["https://www.example.com/r/1"]);
        compare(window.launcher.lastMode, UrlLauncher.ExternalApplication);
    }

    // The texts the screen's view makes: the facts' labels and the menu's entries.
    function viewTexts(window) {
        return window.screen.view.facts.map(fact => fact.label).concat(window.screen.view.menuEntries.filter(entry => !entry.divider).map(entry => entry.label));
    }

    function factsShownInTheLanguage() {
        return [L10n.recipeFieldPrepTime.toUpperCase(), L10n.recipeFieldCookTime.toUpperCase(), L10n.recipeFieldServings.toUpperCase()];
    }

    function test_aLanguageChangeRedoesTheOpenScreensTextsAtOnce() {
        const id = addRecipe({ "prep_time_minutes": 45, "cook_time_minutes": 90, "servings": "4" });
        const window = open(id);
        compare(window.screen.view.facts.map(fact => fact.label), ["PREP TIME", "COOK TIME", "SERVINGS"]);
        const english = viewTexts(window);
        compare(findChild(named(window, "fact_prep"), "factLabel").text, "PREP TIME");
        L10n.setLanguage("de");
        // No wait: the catalogue's signal reaches the screen before the call returns.
        compare(window.screen.view.facts.map(fact => fact.label), factsShownInTheLanguage());
        compare(findChild(named(window, "fact_prep"), "factLabel").text, L10n.recipeFieldPrepTime.toUpperCase());
        const german = viewTexts(window);
        compare(german.length, english.length);
        for (let i = 0; i < german.length; ++i)
            verify(german[i] !== english[i], "still in English: " + german[i]);
        compare(window.screen.view.menuEntries.find(entry => entry.value === "delete").label, L10n.deleteButtonTooltip);
        // The menu's actions were made again with the new texts, and still run.
        window.screen.view.triggerMenu("pin");
        tryVerify(() => window.screen.view.menuEntries.find(entry => entry.value === "pin").label === L10n.recipeUnpin);
    }

    function test_aScreenOpenedInGermanShowsNoEnglishTextFirst() {
        const id = addRecipe({ "prep_time_minutes": 45, "cook_time_minutes": 90, "servings": "4" });
        L10n.setLanguage("de");
        const shown = [];
        const window = open(id, { "loaded": false });
        const view = window.screen.view;
        const note = () => shown.push(viewTexts(window));
        note();
        view.factsChanged.connect(note);
        view.menuChanged.connect(note);
        tryCompare(view, "loading", false, 5000);
        note();
        const german = factsShownInTheLanguage();
        const english = ["PREP TIME", "COOK TIME", "SERVINGS", "Cooking Mode", "Delete"];
        verify(shown.length > 1);
        for (const texts of shown) {
            for (const text of texts)
                verify(english.indexOf(text) < 0, "an English text was shown: " + text);
        }
        compare(view.facts.map(fact => fact.label), german);
        view.factsChanged.disconnect(note);
        view.menuChanged.disconnect(note);
    }

    function test_aSourceThatIsNoLinkDoesNothing() {
        const id = addRecipe({ "source_url": "https://", "servings": " " });
        const window = open(id);
        verify(!window.screen.view.sourceIsLink);
        compare(window.screen.view.sourceLabel, "https://");
        verify(!named(window, "recipeSourceLine").enabled);
        compare(named(window, "sourceIcon").name, "menu_book");
        // A blank servings text still shows the card.
        compare(window.screen.view.facts.map(fact => fact.kind), ["servings"]);
        verify(visibleNamed(window, "factsCard"));
    }

    function test_theTagsAreAskedForWithEveryRead() {
        const id = addRecipe({});
        TestData.execute("INSERT OR IGNORE INTO tags (id, name, color, icon) VALUES ('tag_rs_green', 'Green', '#4CAF50', 'timer')");
        TestData.execute("INSERT OR IGNORE INTO tags (id, name, color, icon) VALUES ('tag_rs_odd', 'Odd', 'xyz', '🍝')");
        TestData.execute("INSERT INTO recipe_tags (recipe_id, tag_id) VALUES (?, 'tag_rs_green')", [id]);
        const window = open(id);
        const tags = window.screen.infoBlock.tags.tags;
        tryVerify(() => tags.tags.length === 1);
        const answers = tags.answers;
        compare(tags.tags[0].icon, "timer");
        compare(Qt.colorEqual(tags.tags[0].color, "#ff4caf50"), true);
        TestData.execute("INSERT INTO recipe_tags (recipe_id, tag_id) VALUES (?, 'tag_rs_odd')", [id]);
        window.screen.view.reload();
        tryVerify(() => tags.answers > answers && tags.tags.length === 2);
        const odd = tags.tags.find(tag => tag.name === "Odd");
        compare(odd.icon, "label");
        compare(odd.color, undefined);
    }

    function test_theFavouriteButtonTogglesAndReads() {
        const id = addRecipe({});
        const window = open(id);
        verify(!window.screen.view.favorite);
        mouseClick(named(window, "favoriteButton"));
        tryCompare(window.screen.view, "favorite", true);
        compare(named(window, "favoriteIcon").name, "favorite");
    }

    // The scale sheet.

    function openScaleSheet(window) {
        mouseClick(named(window, "fact_servings"));
        tryVerify(() => window.screen.openSheet !== null);
        let body = null;
        tryVerify(() => (body = inSheet(window, "scaleResult")) !== null);
        return body;
    }

    function sheetModel(window) {
        return inSheet(window, "scaleSlider").parent.parent.model;
    }

    function test_theScaleSheetShowsTheScaledServings() {
        const id = addRecipe({ "servings": "4" });
        const window = open(id, { "servings": 6 });
        const result = openScaleSheet(window);
        compare(result.text, "6 servings");
        compare(inSheet(window, "scaleSubtitle").text, "1.5× · Original: 4");
        window.screen.openSheet.close();
    }

    function test_theScaleSheetWithoutServings() {
        const id = addRecipe({ "prep_time_minutes": 10 });
        const window = open(id);
        window.screen.openScaleSheet();
        tryVerify(() => window.screen.openSheet !== null);
        let result = null;
        tryVerify(() => (result = inSheet(window, "scaleResult")) !== null);
        compare(result.text, L10n.scaleOriginalLabel);
        compare(inSheet(window, "scaleSubtitle").text, L10n.scaleAdjustQuantities);
        inSheet(window, "scaleSlider").parent.parent.model.apply(2);
        compare(result.text, "2×");
        compare(window.screen.view.scale, 2);
    }

    function test_aTypedFactorAppliesOnlyWhenItReads_data() {
        return [
            { tag: "0.1 goes up to 0.25", text: "0.1", scale: 0.25 },
            { tag: "2.346 to two decimals", text: "2.346", scale: 2.35 },
            { tag: "150 is too much", text: "150", scale: 1 },
            { tag: "0", text: "0", scale: 1 },
            { tag: "a comma", text: "2,5", scale: 1 },
            { tag: "letters", text: "abc", scale: 1 },
        ];
    }

    function test_aTypedFactorAppliesOnlyWhenItReads(data) {
        const id = addRecipe({ "servings": "4" });
        const window = open(id);
        openScaleSheet(window);
        mouseClick(inSheet(window, "customChip"));
        const prompt = inSheet(window, "customScalePrompt");
        tryCompare(prompt, "opened", true);
        const field = findChild(prompt.contentItem, "customScaleField");
        compare(field.text, "1");
        field.text = data.text;
        mouseClick(findChild(prompt.footer, "customDone"));
        tryCompare(prompt, "opened", false);
        compare(window.screen.view.scale, data.scale);
        window.screen.openSheet.close();
    }

    function test_theSliderAndChipsFollowTheFactor() {
        const id = addRecipe({ "servings": "4" });
        const window = open(id);
        openScaleSheet(window);
        const slider = inSheet(window, "scaleSlider");
        const model = slider.parent.parent.model;
        compare(model.sliderTo, 8);
        compare(model.sliderSteps, 31);
        model.applyTyped("12");
        compare(slider.to, 12);
        compare(model.sliderSteps, 47);
        const chips = model.chips;
        compare(chips.filter(chip => chip.selected).map(chip => chip.custom), [true]);
        model.apply(1.25);
        compare(model.chips.filter(chip => chip.selected).map(chip => chip.custom), [true]);
        model.apply(1.5);
        compare(model.chips.filter(chip => chip.selected).map(chip => chip.label), ["1.5×"]);
        compare(window.screen.view.scale, 1.5);
        mouseClick(inSheet(window, "scaleDone"));
        tryVerify(() => window.screen.openSheet === null);
        compare(window.screen.view.facts[0].value, "6");
    }

    function test_aSheetOpenedAtZeroStandsAtOne() {
        const model = createTemporaryObject(scaleModelComponent, testCase, { "initialFactor": 0 });
        compare(model.scale, 1);
    }

    Component {
        id: scaleModelComponent

        ScaleSheetModel {
            catalogue: App.catalogue
        }
    }

    function test_theScaleSheetsTextsFollowTheLanguageAtOnce() {
        const model = createTemporaryObject(scaleModelComponent, testCase, { "initialFactor": 1 });
        compare(model.subtitle, "Adjust ingredient quantities");
        compare(model.resultLabel, "1x (Original)");
        L10n.setLanguage("de");
        compare(model.subtitle, L10n.scaleAdjustQuantities);
        compare(model.resultLabel, L10n.scaleOriginalLabel);
        verify(model.subtitle !== "Adjust ingredient quantities");
    }

    // The conversion sheet.

    function test_theConversionSheetSwitchesOffTheConversionInForce() {
        const id = addRecipe({ "servings": "4" });
        const window = open(id);
        // A user of US measures sees metric amounts as imperial ones.
        compare(window.screen.view.conversion, 2);
        mouseClick(named(window, "action_convert"));
        tryVerify(() => window.screen.openSheet !== null);
        let entry = null;
        tryVerify(() => (entry = inSheet(window, "toImperialEntry")) !== null);
        verify(findChild(entry, "inForceMark").visible);
        mouseClick(entry);
        tryVerify(() => window.screen.openSheet === null);
        compare(window.screen.view.conversion, 0);
        window.screen.openConversionSheet();
        tryVerify(() => window.screen.openSheet !== null);
        tryVerify(() => inSheet(window, "toMetricEntry") !== null);
        verify(!inSheet(window, "resetConversion").visible);
        mouseClick(inSheet(window, "toMetricEntry"));
        tryVerify(() => window.screen.openSheet === null);
        compare(window.screen.view.conversion, 1);
    }

    // The menu.

    function openMenu(window) {
        const wide = window.width >= 900;
        mouseClick(named(window, wide ? "desktopMenuButton" : "touchMenuButton"));
        tryVerify(() => window.screen.openMenu !== null && window.screen.openMenu.opened);
        return window.screen.openMenu;
    }

    function menuValues(window) {
        return window.screen.view.menuEntries.map(entry => entry.divider ? "|" : entry.value);
    }

    function test_aReadOnlyRecipesMenuIsShorter() {
        addCookbook("cb_shared_read2", "Shared with me");
        const id = addRecipe({ "cookbook_id": "cb_shared_read2" });
        const window = open(id, { "shared": ["cb_shared_read2"] });
        compare(menuValues(window), ["cook", "|", "share", "print", "pin", "copy_to", "publish"]);
        const own = open(addRecipe({}));
        compare(menuValues(own), ["cook", "enhance", "|", "share", "print", "pin", "duplicate", "copy_to", "move_to", "publish", "|", "delete"]);
    }

    function test_unpinningAPinnedRecipe() {
        const id = addRecipe({ "is_pinned": 1 });
        const window = open(id);
        const menu = openMenu(window);
        const entry = findChild(menu.contentItem, "menuEntry_pin");
        compare(findChild(entry, "menuLabel").text, "Unpin recipe");
        compare(findChild(entry, "menuIcon").name, "push_pin");
        mouseClick(entry);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Unpin recipe");
        tryVerify(() => window.screen.view.menuEntries.find(entry => entry.value === "pin").label === "Pin recipe");
    }

    function test_cookingModeGetsTheScale() {
        const id = addRecipe({ "servings": "4" });
        const window = open(id, { "servings": 8 });
        mouseClick(findChild(openMenu(window).contentItem, "menuEntry_cook"));
        compare(window.neighbours.callsOf("cook"), [{ "call": "cook", "recipeId": id, "scale": 2 }]);
    }

    function test_duplicatingOpensTheCopy() {
        const id = addRecipe({ "title": "Soup" });
        const window = open(id);
        const opened = createTemporaryObject(signalSpyComponent, testCase, { "target": window.screen.view, "signalName": "recipeRequested" });
        window.screen.view.recipeRequested.connect(location => App.router.go("/"));
        window.screen.view.triggerMenu("duplicate");
        tryCompare(opened, "count", 1);
        const location = opened.signalArguments[0][0];
        verify(location.startsWith("/recipe/recipe_"));
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === L10n.recipeDuplicated);
    }

    function test_thePickerOffersOnlyCookbooksToAddTo() {
        addCookbook("cb_rs_desserts", "Desserts");
        addCookbook("cb_rs_readonly", "Their cookbook");
        addCookbook("cb_rs_granted", "Family");
        const id = addRecipe({});
        const window = open(id, { "shared": ["cb_rs_readonly", "cb_rs_granted"], "editable": ["cb_rs_granted"] });
        tryVerify(() => window.screen.view.cookbooksReady);
        const ids = window.screen.view.pickerCookbooks.map(cookbook => cookbook.id);
        verify(ids.indexOf("cb_rs_desserts") >= 0);
        verify(ids.indexOf("cb_rs_granted") >= 0);
        verify(ids.indexOf("cb_rs_readonly") < 0);
        verify(ids.indexOf("starter") < 0);
    }

    function test_copyingIntoACookbook() {
        addCookbook("cb_rs_desserts", "Desserts");
        const id = addRecipe({ "title": "Cake" });
        const window = open(id);
        tryVerify(() => window.screen.view.cookbooksReady);
        window.screen.view.triggerMenu("copy_to");
        tryVerify(() => window.screen.openSheet !== null);
        let row = null;
        tryVerify(() => (row = inSheet(window, "pickerCookbooks")) !== null);
        const list = row;
        tryVerify(() => list.count > 0);
        let target = null;
        for (let i = 0; i < list.count; ++i) {
            const item = list.itemAtIndex(i);
            if (item && item.modelData.id === "cb_rs_desserts")
                target = item;
        }
        verify(target !== null);
        mouseClick(target);
        tryVerify(() => window.screen.openSheet === null);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Copied to \"Desserts\"");
        compare(window.neighbours.callsOf("choose").length, 0);
    }

    function test_aBlankNameCreatesNothingAndANewNameCreatesACookbook() {
        const id = addRecipe({ "title": "Stew" });
        const window = open(id);
        tryVerify(() => window.screen.view.cookbooksReady);
        window.screen.view.triggerMenu("move_to");
        tryVerify(() => window.screen.openSheet !== null);
        let field = null;
        tryVerify(() => (field = inSheet(window, "newCookbookField")) !== null);
        field.text = "   ";
        mouseClick(inSheet(window, "addCookbookButton"));
        wait(50);
        verify(window.screen.openSheet !== null);
        const before = window.screen.view.pickerCookbooks.length;
        field.text = "  Weeknights ";
        mouseClick(inSheet(window, "addCookbookButton"));
        tryVerify(() => window.screen.openSheet === null);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === "Moved to \"Weeknights\"");
        // The list was read again: the recipe now sits in the new cookbook, and the old one is offered.
        tryVerify(() => window.screen.view.pickerCookbooks.some(cookbook => cookbook.id === "starter"));
        verify(!window.screen.view.pickerCookbooks.some(cookbook => cookbook.name === "Weeknights"));
        compare(window.screen.view.pickerCookbooks.length, before + 1);
    }

    function test_deletingWithoutLinksAsksFirst() {
        const id = addRecipe({});
        const window = open(id, { "embedded": true, "width": 1000, "screenWidth": 600 });
        window.screen.view.triggerMenu("delete");
        tryCompare(window.screen.deleteDialog, "opened", true);
        mouseClick(findChild(window.screen.deleteDialog.footer, "cancelDelete"));
        tryCompare(window.screen.deleteDialog, "opened", false);
        compare(window.closed, 0);
        window.screen.view.triggerMenu("delete");
        tryCompare(window.screen.deleteDialog, "opened", true);
        mouseClick(findChild(window.screen.deleteDialog.footer, "confirmDelete"));
        tryCompare(window, "closed", 1);
        tryVerify(() => App.snackbar.current !== null && App.snackbar.current.message === L10n.recipeDeleted);
    }

    function test_theDeleteQuestionFitsItsDialogInEveryLanguage_data() {
        const rows = [];
        for (const language of ["en", "de", "pl", "ja"]) {
            for (const width of [1280, 800, 400])
                rows.push({ tag: language + " " + width, language: language, width: width });
        }
        return rows;
    }

    // The dialog had read its height straight from its wrapping question, which Qt reported as a
    // binding loop as soon as the dialog's width settled where that width changes the line count
    // (Japanese at 800 and wider).
    function test_theDeleteQuestionFitsItsDialogInEveryLanguage(data) {
        failOnWarning(/Binding loop/);
        L10n.setLanguage(data.language);
        const window = open(addRecipe({}), { "width": data.width, "height": 800 });
        wait(0);
        window.screen.view.triggerMenu("delete");
        const dialog = window.screen.deleteDialog;
        tryCompare(dialog, "opened", true);
        const question = findChild(dialog.contentItem, "deleteRecipeQuestion");
        compare(question.text, L10n.deleteRecipeConfirm);
        const box = dialog.contentItem.mapToItem(null, 0, 0, dialog.contentItem.width, dialog.contentItem.height);
        const text = question.mapToItem(null, 0, 0, question.width, question.height);
        verify(text.y >= box.y - 0.5 && text.y + text.height <= box.y + box.height + 0.5, "the question is cut");
        verify(text.x >= box.x - 0.5 && text.x + text.width <= box.x + box.width + 0.5, "the question runs out at the side");
        mouseClick(findChild(dialog.footer, "cancelDelete"));
        tryCompare(dialog, "opened", false);
    }

    // Calls out.

    function test_theCallsOutCarryTheRecipe() {
        const id = addRecipe({ "title": "Curry", "course_id": "main", "servings": "4" });
        const window = open(id, { "servings": 6 });
        mouseClick(named(window, "action_mealPlan"));
        compare(window.neighbours.callsOf("mealPlan"), [{ "call": "mealPlan", "recipeId": id, "title": "Curry", "courseId": "main", "servings": "4" }]);
        mouseClick(named(window, "action_groceries"));
        compare(window.neighbours.callsOf("shopping"), [{ "call": "shopping", "recipeId": id, "scale": 1.5 }]);
        mouseClick(named(window, "shareButton"));
        compare(window.neighbours.callsOf("share").length, 1);
        window.screen.view.triggerMenu("print");
        tryCompare(window.neighbours.callsOf("print"), "length", 1);
        const printed = window.neighbours.callsOf("print")[0];
        compare(printed.labelKeys, ["ingredients", "instructions", "notes", "prep", "cook", "footer", "page", "of"]);
        compare(printed.columnar, false);
        compare(printed.scale, 1.5);
    }

    function test_nothingIsCalledWhileNoRecipeIsLoaded() {
        const window = open("rs_never_there", { "loaded": false, "embedded": true });
        window.screen.view.share();
        window.screen.view.print();
        window.screen.view.toggleFavorite();
        window.screen.openScaleSheet();
        compare(window.neighbours.calls.length, 0);
        compare(window.screen.openSheet, null);
    }
}
