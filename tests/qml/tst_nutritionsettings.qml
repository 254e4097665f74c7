import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The nutrition settings screen over the test root's settings: what each control stores, what the
// preview then draws, the switches' groups in two languages, the bulk calculation's link and the
// route that opens the screen.
Item {
    id: root

    width: 900
    height: 800

    readonly property var defaults: ["calories", "protein", "carbohydrates", "fat", "fiber", "sugar", "sodium"]

    Component {
        id: screenComponent

        NutritionSettingsScreen {
            width: root.width
            height: root.height
        }
    }

    // Stands in for the opener of the bulk calculation.
    Component {
        id: openerComponent

        QtObject {
            property int libraryOpenings: 0

            function showForLibrary() {
                ++libraryOpenings;
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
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

    TestCase {
        id: test

        name: "NutritionSettings"
        when: windowShown

        // Every test starts from the default nutrition display, the chart style and palette set
        // through a screen of its own.
        function init() {
            L10n.setLanguage("en");
            TestData.setEnabledNutrients(root.defaults);
            const screen = createTemporaryObject(screenComponent, root);
            screen.settings.chooseChartStyle("donut");
            screen.settings.choosePalette("classic");
        }

        function cleanup() {
            L10n.setLanguage("en");
        }

        function show(properties) {
            const screen = createTemporaryObject(screenComponent, root, properties ?? {});
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        // Scrolls the list until the item shows, as a person scrolls down to it.
        function reveal(screen, item) {
            const list = findChild(screen, "nutritionSettingsList");
            const top = item.mapToItem(list.contentItem, 0, 0).y;
            list.contentY = Math.max(0, Math.min(top - 40, list.contentHeight - list.height));
            return item;
        }

        function row(screen, key) {
            const found = findChild(screen, "nutrientRow_" + key);
            verify(found, "a row for " + key);
            return found;
        }

        function clickSwitch(screen, key) {
            mouseClick(reveal(screen, findChild(row(screen, key), "nutrientSwitch")));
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

        function test_theRouterOpensTheScreen() {
            const router = createTemporaryObject(routerComponent, root);
            const view = createTemporaryObject(routerViewComponent, root, { "router": router });
            router.go("/settings/nutrition");
            tryVerify(() => view.currentPage instanceof NutritionSettingsScreen);
            compare(view.currentPage.screen, "NutritionSettingsScreen");
            compare(findChild(view.currentPage, "screenTitle").text, L10n.nutritionDisplay);
        }

        function test_caloriesStayOnWhenTheStoredListLacksThem() {
            TestData.setEnabledNutrients(["protein", "iron"]);
            const screen = show();
            const calories = row(screen, "calories");
            const toggle = findChild(calories, "nutrientSwitch");
            verify(toggle.checked);
            verify(!toggle.enabled);
            compare(findChild(calories, "nutrientLabel").color, App.appearance.textMuted);
            verify(findChild(calories, "nutrientAlwaysVisible").visible);
            compare(findChild(calories, "nutrientAlwaysVisible").text, L10n.alwaysVisible);
            verify(!findChild(row(screen, "protein"), "nutrientAlwaysVisible").visible);

            clickSwitch(screen, "calories");
            verify(toggle.checked);
            compare(TestData.storedList("enabledNutrients"), ["protein", "iron"]);
            // The model refuses them as well.
            screen.settings.toggleNutrient("calories");
            compare(TestData.storedList("enabledNutrients"), ["protein", "iron"]);
        }

        function test_resetStoresTheDefaultsInTheirOrder_data() {
            return [
                { tag: "vitamins and minerals", stored: ["calories", "vitaminA", "iron", "folate"] },
                { tag: "nothing", stored: [] },
                { tag: "the defaults out of order", stored: ["sodium", "fat", "calories", "protein", "sugar", "fiber", "carbohydrates"] },
            ];
        }

        function test_resetStoresTheDefaultsInTheirOrder(data) {
            TestData.setEnabledNutrients(data.stored);
            const screen = show();
            mouseClick(reveal(screen, findChild(screen, "resetNutrientsButton")));
            compare(TestData.storedList("enabledNutrients"), root.defaults);
            verify(findChild(row(screen, "sodium"), "nutrientSwitch").checked);
            verify(!findChild(row(screen, "vitaminA"), "nutrientSwitch").checked);
        }

        function test_switchingANutrientOffAndOnAgainPutsItLast() {
            const screen = show();
            const toggle = findChild(row(screen, "protein"), "nutrientSwitch");
            clickSwitch(screen, "protein");
            verify(!toggle.checked);
            compare(TestData.storedList("enabledNutrients"), ["calories", "carbohydrates", "fat", "fiber", "sugar", "sodium"]);
            clickSwitch(screen, "protein");
            verify(toggle.checked);
            compare(TestData.storedList("enabledNutrients"), ["calories", "carbohydrates", "fat", "fiber", "sugar", "sodium", "protein"]);

            // Another view of the settings changes the switch too: it follows what is stored.
            TestData.setEnabledNutrients(["calories"]);
            verify(!toggle.checked);
        }

        // The preview above loses the sodium row and gets it back; the list moves with it, so that the
        // switch stays under the pointer.
        function test_aSwitchStaysUnderThePointerWhileThePreviewChanges() {
            const screen = show();
            const preview = findChild(screen, "nutritionPreview");
            const toggle = reveal(screen, findChild(row(screen, "sodium"), "nutrientSwitch"));
            const at = toggle.mapToItem(screen, 0, 0).y;
            const height = preview.height;
            mouseClick(toggle);
            tryVerify(() => preview.height < height);
            compare(toggle.mapToItem(screen, 0, 0).y, at);
            mouseClick(toggle);
            tryCompare(preview, "height", height);
            compare(toggle.mapToItem(screen, 0, 0).y, at);
        }

        function test_theChartStyleRedrawsThePreviewAtOnce() {
            const screen = show();
            const preview = findChild(screen, "nutritionPreview");
            const selector = findChild(screen, "chartStyleSelector");
            const segments = shown(selector, "touchSegment");
            compare(segments.length, 2);
            const selected = () => segments.filter(segment => segment.selected).map(segment => segment.entry.value);
            compare(selected(), ["donut"]);
            verify(findChild(preview, "donutView").visible);

            mouseClick(segments[1]);
            compare(TestData.textPreference("nutritionChartStyle"), "bars");
            verify(findChild(preview, "barView").visible);
            verify(!findChild(preview, "donutView").visible);
            compare(selected(), ["bars"]);

            // The chosen segment again leaves it chosen.
            mouseClick(segments[1]);
            compare(selected(), ["bars"]);
            mouseClick(segments[0]);
            compare(selected(), ["donut"]);
            verify(findChild(preview, "donutView").visible);
        }

        function test_aPaletteColoursThePreview_data() {
            // Carbohydrates, fat and protein, the order of the swatch's dots and the donut's legend.
            return [
                { tag: "classic", colors: ["#42a5f5", "#ffa726", "#66bb6a"] },
                { tag: "warm", colors: ["#26c6da", "#ec407a", "#ffb74d"] },
                { tag: "cool", colors: ["#5c6bc0", "#26c6da", "#9ccc65"] },
                { tag: "mono", colors: ["#ff8f00", "#e65100", "#ffb300"] },
            ];
        }

        function test_aPaletteColoursThePreview(data) {
            const screen = show();
            const swatch = findChild(screen, "paletteSwatch_" + data.tag);
            mouseClick(reveal(screen, swatch));
            compare(TestData.textPreference("nutritionPalette"), data.tag);
            verify(swatch.selected);
            const swatches = ["classic", "warm", "cool", "mono"].map(value => findChild(screen, "paletteSwatch_" + value));
            compare(swatches.filter(item => item.selected), [swatch]);
            const colors = (node, name) => shown(node, name).map(dot => String(dot.color));
            compare(colors(swatch, "paletteDot"), data.colors);
            compare(colors(findChild(screen, "nutritionPreview"), "legendDot"), data.colors);
        }

        function test_theCurrentPaletteIsStoredAgainAndNothingChanges() {
            const screen = show();
            const swatch = reveal(screen, findChild(screen, "paletteSwatch_classic"));
            waitForRendering(screen);
            TestData.removePreference("nutritionPalette");
            const before = grabImage(screen);
            const spy = createTemporaryObject(spyComponent, root, { "target": screen.settings, "signalName": "settingsChanged" });
            mouseClick(swatch);
            compare(TestData.textPreference("nutritionPalette"), "classic");
            compare(spy.count, 0);
            waitForRendering(screen);
            verify(grabImage(screen).equals(before), "the screen looks as before");
        }

        function test_theSwitchesFollowTheCatalogueByCategory() {
            const screen = show();
            const groups = shown(screen, "nutrientGroup");
            const keys = groups.map(group => shown(group, "nutrientSwitch").map(toggle => toggle.parent.modelData.key));
            compare(keys, [
                ["calories", "fat", "saturatedFat", "transFat", "monounsaturatedFat", "polyunsaturatedFat", "carbohydrates", "fiber", "sugar", "protein", "cholesterol", "sodium"],
                ["potassium", "calcium", "iron", "magnesium", "phosphorus", "zinc", "copper", "manganese", "selenium"],
                ["vitaminA", "vitaminC", "vitaminD", "vitaminE", "vitaminK", "vitaminB1", "vitaminB2", "vitaminB3", "vitaminB5", "vitaminB6", "vitaminB12", "folate", "choline"],
            ]);
            // Secondary rows sit further in.
            const labelX = key => findChild(row(screen, key), "nutrientLabel").mapToItem(screen, 0, 0).x;
            for (const secondary of ["saturatedFat", "transFat", "monounsaturatedFat", "polyunsaturatedFat", "fiber", "sugar"])
                verify(labelX(secondary) > labelX("fat"), secondary + " is indented");
            compare(labelX("protein"), labelX("fat"));
        }

        function test_theGroupTitlesAreUpperCasedInTheLanguage_data() {
            return [
                { tag: "en", language: "en", titles: ["MACRONUTRIENTS", "MINERALS", "VITAMINS"] },
                { tag: "de", language: "de", titles: ["MAKRONÄHRSTOFFE", "MINERALSTOFFE", "VITAMINE"] },
            ];
        }

        function test_theGroupTitlesAreUpperCasedInTheLanguage(data) {
            L10n.setLanguage(data.language);
            const screen = show();
            compare(shown(screen, "groupCaption").map(caption => caption.text), data.titles);
        }

        // The preview's title is a text of its own that reads as the import's preview in every language.
        function test_thePreviewTitleReadsAsTheImportPreview() {
            for (const language of ["de", "en", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt", "ru", "zh"]) {
                L10n.setLanguage(language);
                compare(L10n.nutritionPreview, L10n.importPreview, language);
            }
        }

        function test_theBulkLinkOpensTheCalculationOverTheLibrary() {
            const opener = createTemporaryObject(openerComponent, root);
            const screen = show({ "bulkNutrition": opener });
            const link = findChild(screen, "bulkNutritionLibraryRow");
            verify(link.visible);
            mouseClick(link);
            compare(opener.libraryOpenings, 1);

            // Nothing to open it with: no link.
            screen.bulkNutrition = null;
            verify(!link.visible);
        }

        function test_theListIsAtMost760Wide_data() {
            return [
                { tag: "wide", width: 1200, content: 760 },
                { tag: "narrow", width: 500, content: 468 },
            ];
        }

        function test_theListIsAtMost760Wide(data) {
            const screen = show();
            screen.width = data.width;
            compare(findChild(screen, "nutritionPreview").width, data.content);
        }
    }
}
