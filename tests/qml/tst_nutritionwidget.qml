import QtQuick
import QtTest
import Brindlewick

// The recipe's nutrition panel: the empty state with its calculation, and a stored record drawn as
// donut and as bars, per serving and for the scaled recipe.
Item {
    id: root

    width: 600
    height: 900

    Component {
        id: widgetComponent

        NutritionWidget {
            width: 560
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "NutritionWidget"
        when: windowShown

        function make(properties) {
            const widget = createTemporaryObject(widgetComponent, root, properties);
            verify(widget);
            return widget;
        }

        function texts(item, name) {
            const found = [];
            const visit = node => {
                if (node.objectName === name && node.visible !== false) {
                    found.push(node.text);
                }
                for (let i = 0; i < node.children.length; ++i) {
                    visit(node.children[i]);
                }
            };
            visit(item);
            return found;
        }

        function test_emptyStateCalculates() {
            // Sodium alone is no nutrition to show.
            const widget = make({ "nutritionJson": "{\"sodium\":400.0}", "servings": "4", "canCalculate": true });
            const spy = createTemporaryObject(spyComponent, root, { "target": widget, "signalName": "calculateRequested" });
            verify(findChild(widget, "nutritionEmptyState").visible);
            verify(!findChild(widget, "nutritionValues").visible);
            compare(findChild(widget, "nutritionEmptyHint").text, L10n.nutritionTapToCalculate);
            const button = findChild(widget, "nutritionCalculateButton");
            verify(button.visible);
            mouseClick(button);
            compare(spy.count, 1);
            // The whole card starts it as well.
            mouseClick(widget, 10, 10);
            compare(spy.count, 2);
        }

        function test_emptyStateWithoutAnActionPointsToTheEditor() {
            const widget = make({ "nutritionJson": "" });
            compare(findChild(widget, "nutritionEmptyHint").text, L10n.nutritionCalculateFromEdit);
            verify(!findChild(widget, "nutritionCalculateButton").visible);
        }

        function test_donutPerServingAndTotal() {
            const widget = make({
                "nutritionJson": "{\"calories\":2080.0,\"protein\":112.0,\"carbohydrates\":248.0,\"fat\":72.0,\"fiber\":32.0,\"sodium\":2720.0,\"iron\":12.8,\"calculatedServings\":4}",
                "servings": "4 servings",
                "scale": 2,
                "chartStyle": "donut",
                "enabledNutrients": ["calories", "protein", "carbohydrates", "fat", "fiber", "sodium", "iron"],
                "showSettingsLink": true
            });
            verify(findChild(widget, "nutritionValues").visible);
            verify(findChild(widget, "servingToggle").visible);
            verify(!findChild(widget, "nutritionTotalTitle").visible);
            compare(findChild(widget, "nutritionServingsLabel").text, "8 servings");
            compare(findChild(widget, "donutCalories").text, "520");
            compare(texts(widget, "legendShare"), ["48%", "31%", "21%"]);
            compare(texts(findChild(widget, "donutFacts"), "factLabel"), ["Fiber", "Sodium", "Iron"]);
            compare(texts(findChild(widget, "donutFacts"), "factPercent"), ["29%", "30%", "18%"]);

            const total = findChild(widget, "totalSegment");
            mouseClick(total);
            verify(!widget.model.perServing);
            compare(findChild(widget, "donutCalories").text, "4160");

            const settings = createTemporaryObject(spyComponent, root, { "target": widget, "signalName": "settingsRequested" });
            mouseClick(findChild(widget, "nutritionSettingsLink"));
            compare(settings.count, 1);
        }

        function test_barsWithTheirDailyValues() {
            const widget = make({
                "nutritionJson": "{\"calories\":520.0,\"protein\":28.0,\"carbohydrates\":62.0,\"fat\":18.0,\"saturatedFat\":5.0,\"sodium\":1200.0}",
                "servings": "1",
                "chartStyle": "bars",
                "enabledNutrients": ["calories", "protein", "carbohydrates", "fat", "saturatedFat", "sodium"]
            });
            verify(!findChild(widget, "servingToggle").visible);
            verify(findChild(widget, "nutritionTotalTitle").visible);
            verify(findChild(widget, "barView").visible);
            compare(findChild(widget, "barCalories").text, "520");
            compare(findChild(widget, "kcalLine").text, "520 kcal per serving");
            const facts = findChild(widget, "barFacts");
            compare(texts(facts, "factLabel"), ["Total Fat", "Saturated Fat", "Carbohydrates", "Protein", "Sodium"]);
            compare(texts(facts, "factAmount"), ["18 g", "5 g", "62 g", "28 g", "1200 mg"]);
            const sodium = widget.model.mainRows[4];
            verify(sodium.hasBar);
            verify(Qt.colorEqual(sodium.barColor, "#ffa726"));
            verify(!widget.model.mainRows[1].divider);
        }

        function test_withoutServingsTheTotalIsShownAsTheTotal() {
            const widget = make({ "nutritionJson": "{\"calories\":2080.0,\"protein\":112.0,\"calculatedServings\":4}", "servings": "", "chartStyle": "donut" });
            verify(findChild(widget, "nutritionTotalTitle").visible);
            compare(findChild(widget, "donutCalories").text, "2080");
        }
    }
}
