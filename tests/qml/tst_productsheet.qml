import QtQuick
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// The product sheet, shown by its host from an item in a window of the case's own size: its sections
// for a full record and for a bare one, the link that fixes the record, and what each way out answers.
TestCase {
    id: testCase

    name: "ProductSheet"
    when: windowShown

    ProductFixture {
        id: products
    }

    readonly property var fullRecord: ({
            "barcode": "4006381333931",
            "name": "Dark Chocolate 70 %",
            "brand": "Acme",
            "category": "Snacks",
            "servingSize": "25 g",
            "imageUrl": "http://images.example/chocolate.jpg",
            "nutriScoreGrade": "B",
            "novaGroup": 4,
            "additiveTags": ["en:e250", "en:e330", "en:e999"],
            "nutrition": {
                "calories": 560,
                "fat": 42,
                "saturatedFat": 24,
                "carbs": 33,
                "sugar": 28,
                "fiber": 11,
                "protein": 8,
                "sodium": 20
            },
            "completeness": 0.3,
            "lastModified": "2025-03-14T10:00:00"
        })

    Component {
        id: windowComponent

        Window {
            property alias host: host
            property alias launcher: launcher

            visible: true

            FakeUrlLauncher {
                id: launcher
            }
            ProductSheetHost {
                id: host

                anchors.fill: parent
                launcher: launcher
            }
        }
    }

    function openWindow(width, height) {
        const window = createTemporaryObject(windowComponent, testCase, {
                "width": width,
                "height": height
            });
        tryCompare(window, "width", width);
        tryCompare(window, "height", height);
        return window;
    }

    // Shows the product's sheet and answers { sheet, content, answers }, answers filling as the
    // callback runs.
    function showSheet(window, fields, code) {
        const answers = [];
        window.host.show(products.product(fields), code || "", action => answers.push(action));
        const sheet = window.host.shownSheet;
        verify(sheet !== null, "the sheet was not shown");
        tryCompare(sheet, "opened", true);
        const content = findChild(sheet.contentItem, "productSheetContent");
        verify(content !== null);
        return {
            "sheet": sheet,
            "content": content,
            "answers": answers
        };
    }

    // The visible items of that name under the item, in order.
    function shownItems(item, name) {
        const found = [];
        const visit = node => {
            if (!node.visible)
                return;
            if (node.objectName === name)
                found.push(node);
            for (let i = 0; i < node.children.length; ++i)
                visit(node.children[i]);
        };
        visit(item);
        return found;
    }

    function texts(item, name) {
        return shownItems(item, name).map(node => node.text);
    }

    function closeSheet(shown) {
        shown.sheet.close();
        tryCompare(shown.answers, "length", 1);
    }

    function test_aFullRecordShowsEverySection() {
        const window = openWindow(1280, 840);
        const shown = showSheet(window, testCase.fullRecord, "4006381333931");
        const content = shown.content;

        compare(findChild(content, "productBrand").text, "Acme");
        verify(findChild(content, "productBrand").visible);
        compare(findChild(content, "productName").text, "Dark Chocolate 70 %");
        verify(findChild(content, "metaChips").visible);
        compare(texts(content, "metaChipText"), ["25 g", "Snacks", "4006381333931"]);
        // An http picture is never fetched.
        verify(findChild(content, "productPicturePlaceholder").visible);

        verify(findChild(content, "scoreBadges").visible);
        compare(texts(content, "badgeValue"), ["B", "4"]);
        compare(texts(content, "badgeDescription"), ["Good", "Ultra-processed"]);

        verify(findChild(content, "nutritionCard").visible);
        const table = findChild(content, "per100gTable");
        compare(table.mainRows.length, 8);
        compare(texts(table, "factLabel")[7], "Sodium");
        compare(texts(table, "factAmount")[7], "20 mg");
        verify(!findChild(table, "factPercent").visible);

        verify(findChild(content, "additivesCard").visible);
        compare(findChild(content, "additivesFound").text, "3 found");
        compare(texts(content, "additiveChipText"), ["1 caution"], "one caution chip and no moderate chip");
        compare(shownItems(content, "additiveDot")[0].color, Qt.color("#c62828"));
        compare(shownItems(content, "additiveDot")[1].color, Qt.color("#2e7d32"));
        compare(texts(content, "additiveName"), ["Sodium Nitrite (E250)", "Citric Acid (E330)", "E999"]);
        compare(texts(content, "additiveDescription")[2], "Not in database");

        verify(findChild(content, "incompleteNote").visible);
        compare(findChild(content, "sourceLine").text, "Data from Open Food Facts (community-sourced) · updated Mar 2025");
        verify(findChild(content, "scanAnotherButton").visible);
        closeSheet(shown);
    }

    function test_aBareRecordShowsOnlyTheNameTheActionsAndTheSource() {
        const window = openWindow(400, 800);
        const shown = showSheet(window, {}, "12345678");
        const content = shown.content;

        compare(findChild(content, "productName").text, "Unknown Product");
        verify(!findChild(content, "productBrand").visible);
        verify(!findChild(content, "metaChips").visible);
        verify(!findChild(content, "scoreBadges").visible);
        verify(!findChild(content, "nutritionCard").visible);
        verify(!findChild(content, "additivesCard").visible);
        verify(!findChild(content, "incompleteNote").visible);
        compare(findChild(content, "sourceLine").text, "Data from Open Food Facts (community-sourced)");
        verify(findChild(content, "productPicturePlaceholder").visible);
        verify(findChild(content, "addToShoppingButton").visible);
        verify(findChild(content, "findRecipesRow").visible);
        verify(findChild(content, "saveAsRecipeRow").visible);
        closeSheet(shown);
    }

    function test_theMismatchLinkHandsTheProductPageToTheLauncher() {
        const window = openWindow(1280, 840);
        const shown = showSheet(window, testCase.fullRecord, "4006381333931");
        const link = findChild(shown.content, "reportMismatchButton");
        compare(link.text, "Doesn't match the label? View or fix");
        shown.content.contentY = Math.max(0, shown.content.contentHeight - shown.content.height);
        waitForRendering(shown.content);
        mouseClick(link);
        compare(window.launcher.launched, ["https://world.openfoodfacts.org/product/4006381333931"]);
        compare(window.launcher.lastMode, UrlLauncher.ExternalApplication);
        // Following the link leaves the sheet open.
        verify(shown.sheet.opened);
        closeSheet(shown);
    }

    function test_eachWayOutAnswersItsAction_data() {
        const rows = [["addToShoppingButton", "addToShopping"], ["findRecipesRow", "searchRecipes"], ["saveAsRecipeRow", "saveAsRecipe"], ["scanAnotherButton", ""]];
        const cases = [];
        for (const form of [["dialog", 1280, 840], ["bottom sheet", 400, 800]]) {
            for (const row of rows) {
                cases.push({
                    "tag": form[0] + ": " + row[0],
                    "width": form[1],
                    "height": form[2],
                    "control": row[0],
                    "action": row[1]
                });
            }
        }
        return cases;
    }

    function test_eachWayOutAnswersItsAction(data) {
        const window = openWindow(data.width, data.height);
        const shown = showSheet(window, testCase.fullRecord, "4006381333931");
        const control = findChild(shown.content, data.control);
        verify(control !== null);
        // Scrolled to the control first where the sheet is short.
        const y = control.mapToItem(shown.content.contentItem, 0, 0).y;
        shown.content.contentY = Math.max(0, Math.min(y - 40, shown.content.contentHeight - shown.content.height));
        waitForRendering(shown.content);
        mouseClick(control);
        tryCompare(shown.answers, "length", 1);
        compare(shown.answers[0], data.action);
        compare(window.host.shownSheet, null);
    }

    function test_aDismissalAnswersNothing_data() {
        return [{
                "tag": "dialog",
                "width": 1280
            }, {
                "tag": "bottom sheet",
                "width": 400
            }];
    }

    function test_aDismissalAnswersNothing(data) {
        const window = openWindow(data.width, 800);
        const shown = showSheet(window, testCase.fullRecord, "");
        keyClick(Qt.Key_Escape);
        tryCompare(shown.answers, "length", 1);
        compare(shown.answers[0], "");
    }

    function test_theBottomSheetOpensAtTwoThirdsAndADragToItsMinimumClosesIt() {
        const window = openWindow(400, 800);
        const shown = showSheet(window, testCase.fullRecord, "");
        fuzzyCompare(shown.sheet.height, 0.66 * 800, 1);
        const content = shown.content;
        mouseDrag(content, content.width / 2, 60, 0, 0.4 * 800, Qt.LeftButton, Qt.NoModifier, 20);
        tryCompare(shown.answers, "length", 1);
        compare(shown.answers[0], "");
    }

    function test_showingAnotherProductClosesTheFirstSheet() {
        const window = openWindow(400, 800);
        const first = showSheet(window, testCase.fullRecord, "");
        const second = showSheet(window, {}, "");
        tryCompare(first.answers, "length", 1);
        compare(first.answers[0], "");
        compare(second.answers.length, 0);
        compare(findChild(second.content, "productName").text, "Unknown Product");
        closeSheet(second);
    }

    function test_theSheetGoesWithItsHost() {
        const window = openWindow(400, 800);
        const shown = showSheet(window, testCase.fullRecord, "");
        window.host.destroy();
        tryCompare(shown.answers, "length", 1);
        compare(shown.answers[0], "");
    }

    function test_theSheetFollowsTheLanguage() {
        const window = openWindow(1280, 840);
        const shown = showSheet(window, {}, "");
        L10n.setLanguage("de");
        verify(findChild(shown.content, "productName").text !== "Unknown Product");
        L10n.setLanguage("en");
        compare(findChild(shown.content, "productName").text, "Unknown Product");
        closeSheet(shown);
    }
}
