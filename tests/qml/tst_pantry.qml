import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting

// The pantry screen over a real store: its parts, the navigation to the cook-from-pantry screen and the
// how-to, the quick add (a failed save keeps the text), the search from 13 items, the clear dialog,
// the still-have card and the packs sheet.
TestCase {
    id: test

    name: "Pantry"
    when: windowShown

    property PantryFixture fixture: null

    Component {
        id: fixtureComponent

        PantryFixture {}
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: windowComponent

        ApplicationWindow {
            id: window

            property alias screen: screen
            required property PantryServices services
            required property AppRouter testRouter

            visible: true
            width: 800
            height: 700

            PantryScreen {
                id: screen

                anchors.fill: parent
                services: window.services
                router: window.testRouter
            }
        }
    }

    function init() {
        test.fixture = createTemporaryObject(fixtureComponent, test);
    }

    // The window is 800x700 unless a size is given.
    function open(cookingBuilt, size) {
        test.fixture.cookingBuilt = cookingBuilt === true;
        const router = createTemporaryObject(routerComponent, test);
        router.go("/more");
        router.push("/pantry");
        const window = createTemporaryObject(windowComponent, test, Object.assign({ services: test.fixture.services, testRouter: router }, size || {}));
        tryVerify(() => window.screen.loaded);
        waitForRendering(window.contentItem);
        return window;
    }

    function part(window, name) {
        const found = findChild(window.screen, name);
        verify(found !== null, name);
        return found;
    }

    function shown(window, name) {
        const found = findChild(window.screen, name);
        return found !== null && found.visible;
    }

    function typeInto(field, text) {
        field.forceActiveFocus();
        field.text = text;
        keyClick(Qt.Key_Return);
    }

    function test_theScreenShowsItsParts() {
        test.fixture.add(["milk"]);
        const window = open(true);
        compare(part(window, "pantryTitle").text, "My Pantry");
        compare(part(window, "pantryInfoMessage").text, "Items in your pantry will be excluded from shopping lists when adding recipe ingredients.");
        verify(shown(window, "pantrySeeRecipes"));
        verify(shown(window, "pantryQuickAddField"));
        verify(shown(window, "pantry-common-button"));
        verify(shown(window, "pantry-on-hand"));
        verify(shown(window, "pantry-row-milk"));
        verify(shown(window, "pantry-basic-salt"));
        verify(!shown(window, "pantry-still-have"), "no item is due");
        compare(part(window, "pantry-still-have").height, 0);
    }

    function test_seeWhatYouCanMakeNeedsItsScreen() {
        const window = open(false);
        verify(!shown(window, "pantrySeeRecipes"));
    }

    function test_seeWhatYouCanMakeLeavesThePantry() {
        const window = open(true);
        mouseClick(part(window, "pantrySeeRecipes"));
        compare(window.testRouter.location, "/pantry-cooking");
        compare(window.testRouter.pages.map(page => page.location), ["/more", "/pantry-cooking"]);
    }

    function test_howItWorksOpensThePantryHowTo() {
        const window = open(true);
        mouseClick(part(window, "pantryHowItWorks"));
        compare(window.testRouter.location, "/faq?howTo=pantry");
    }

    function test_quickAddTakesSeveralFoodsAtOnce() {
        const window = open(true);
        const field = part(window, "pantryQuickAddField");
        typeInto(field, ",; ");
        compare(field.text, ",; ");
        typeInto(field, "milk, eggs; butter");
        tryCompare(field, "text", "");
        compare(test.fixture.names(), ["butter", "eggs", "milk"]);
        verify(field.activeFocus);
        compare(part(window, "pantryOnHandHeader").text, "On hand now (3)");
    }

    function test_aFailedSaveIsToldAndKeepsTheText() {
        const window = open(true);
        test.fixture.failWrites(true);
        const field = part(window, "pantryQuickAddField");
        typeInto(field, "milk");
        tryCompare(test.fixture, "banner", "Something went wrong");
        compare(field.text, "milk");
        const basic = part(window, "pantryBasicField");
        typeInto(basic, "oil");
        wait(0);
        compare(basic.text, "oil");
        compare(test.fixture.names(), []);
    }

    function test_theSearchComesWithTheThirteenthItem() {
        const twelve = [];
        for (let item = 1; item <= 12; ++item)
            twelve.push("food " + item);
        test.fixture.add(twelve);
        const window = open(true);
        verify(!shown(window, "pantrySearchField"));
        test.fixture.add(["rice"]);
        tryVerify(() => shown(window, "pantrySearchField"));
        part(window, "pantrySearchField").text = "ric";
        tryVerify(() => !shown(window, "pantry-row-food 1"));
        verify(shown(window, "pantry-row-rice"));
        compare(part(window, "pantryOnHandHeader").text, "On hand now (13)");
    }

    // The hint kept the height of its lines at a first narrow width, empty space of two lines over the
    // rows (or the search field) once the window had its width.
    function test_theRowsFollowTheHint_data() {
        const rows = [];
        [[1280, 840], [800, 700], [400, 800]].forEach(size => {
            [6, 13].forEach(items => rows.push({ tag: size.join("x") + ", " + items + " items", width: size[0], height: size[1], items: items }));
        });
        return rows;
    }

    function test_theRowsFollowTheHint(data) {
        const names = [];
        for (let item = 0; item < data.items; ++item)
            names.push("food " + String.fromCharCode(97 + item));
        test.fixture.add(names);
        const window = open(true, { width: data.width, height: data.height });
        const section = part(window, "pantry-on-hand");
        const hint = part(window, "pantryOnHandHint");
        const search = part(window, "pantrySearchField");
        compare(search.visible, data.items > 12);
        const hintEnd = hint.mapToItem(section, 0, 0).y + hint.contentHeight;
        const first = part(window, "pantry-row-food a").mapToItem(section, 0, 0).y;
        // The column's spacing of 4, and the search field's margin of 6 over it.
        if (search.visible) {
            compare(search.mapToItem(section, 0, 0).y - hintEnd, 10, "the search field under the hint");
            compare(first - (search.mapToItem(section, 0, 0).y + search.height), 4, "the first row under the search field");
        } else {
            compare(first - hintEnd, 4, "the first row under the hint");
        }
    }

    function test_clearAllAsksFirst() {
        test.fixture.add(["eggs", "milk", "peas"]);
        const window = open(true);
        const dialog = part(window, "pantryClearDialog");
        mouseClick(part(window, "pantry-clear-all"));
        tryVerify(() => dialog.opened);
        compare(dialog.title, "Clear everything on hand?");
        compare(part(window, "pantryClearMessage").text, "This removes 3 items. Your Always have list stays.");
        mouseClick(findChild(dialog.footer, "pantryClearNo"));
        tryVerify(() => !dialog.visible);
        compare(test.fixture.names().length, 3);

        mouseClick(part(window, "pantry-clear-all"));
        tryVerify(() => dialog.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => !dialog.visible);
        compare(test.fixture.names().length, 3);

        mouseClick(part(window, "pantry-clear-all"));
        tryVerify(() => dialog.opened);
        mouseClick(findChild(dialog.footer, "pantryClearYes"));
        tryCompare(test.fixture.names(), "length", 0);
        compare(test.fixture.basics(), ["black pepper", "salt", "water"]);
        tryVerify(() => !shown(window, "pantry-on-hand"));
        // The button that had the focus went with the section; the focus goes to adding again.
        tryVerify(() => part(window, "pantryQuickAddField").activeFocus);
    }

    function test_theStillHaveCardAsksAboutDueItems() {
        test.fixture.add(["spinach", "peas"]);
        test.fixture.freeze("peas");
        test.fixture.advanceDays(181);
        test.fixture.add(["rice"]);
        const window = open(true);
        tryVerify(() => shown(window, "pantry-still-have"));
        compare(part(window, "pantry-due-age-peas").text, "Frozen 25 weeks ago");
        mouseClick(part(window, "pantry-keep-spinach"));
        tryVerify(() => findChild(window.screen, "pantry-keep-spinach") === null);
        mouseClick(part(window, "pantryRemoveThese"));
        tryVerify(() => !shown(window, "pantry-still-have"));
        compare(test.fixture.names(), ["rice", "spinach"]);
    }

    function test_thePacksSheetAddsTheTickedFoods() {
        const window = open(true);
        const button = part(window, "pantry-common-button");
        mouseClick(button);
        tryVerify(() => button.openSheet !== null && button.openSheet.opened && findChild(button.openSheet.contentItem, "pantry-common-sheet") !== null);
        const sheet = button.openSheet.contentItem;
        waitForRendering(sheet);
        verify(findChild(sheet, "pantry-common-sheet").height <= window.height * 0.9);
        const add = findChild(sheet, "pantry-common-add");
        compare(add.text, "Add");
        verify(!add.enabled);
        const ticks = ["Add 1 ingredient", "Add 2 ingredients", "Add 3 ingredients"];
        ["all-purpose flour", "sugar", "baking soda"].forEach((food, index) => {
            // A tick draws the pack's chips again: the next chip is the new one.
            tryVerify(() => findChild(sheet, "pack-item-" + food) !== null);
            waitForRendering(sheet);
            mouseClick(findChild(sheet, "pack-item-" + food));
            tryCompare(add, "text", ticks[index]);
        });
        mouseClick(add);
        tryVerify(() => button.openSheet === null);
        compare(test.fixture.banner, "Added 3 ingredients");
        compare(test.fixture.basics(), ["all-purpose flour", "baking soda", "black pepper", "salt", "sugar", "water"]);
    }
}
