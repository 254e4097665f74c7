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

        // The visible items under the node whose objectName is one of the names, each with its
        // rectangle in the widget's coordinates.
        function placed(widget, node, names, found) {
            if (node.visible === false)
                return found;
            if (names.indexOf(node.objectName) >= 0) {
                const corner = node.mapToItem(widget, 0, 0);
                found.push({ "item": node, "x": corner.x, "y": corner.y, "width": node.width, "height": node.height });
            }
            for (let i = 0; i < node.children.length; ++i)
                placed(widget, node.children[i], names, found);
            return found;
        }

        function test_theLegendNamesEachMacroApartFromItsFigures_data() {
            return [{ tag: "wide card", width: 560 }, { tag: "narrow column", width: 300 }, { tag: "phone", width: 240 }];
        }

        // A card too narrow for the legend beside the donut had drawn the figures over the dots and
        // squeezed the names away.
        function test_theLegendNamesEachMacroApartFromItsFigures(data) {
            const widget = make({
                "width": data.width,
                "nutritionJson": "{\"calories\":2080.0,\"protein\":112.0,\"carbohydrates\":248.0,\"fat\":72.0,\"calculatedServings\":4}",
                "servings": "4 servings",
                "chartStyle": "donut"
            });
            waitForRendering(widget);
            const names = placed(widget, widget, ["legendName"], []);
            compare(names.map(entry => entry.item.text), ["Carbs", "Fat", "Protein"]);
            for (const entry of names) {
                verify(!entry.item.truncated, entry.item.text + " is cut");
                verify(entry.width >= entry.item.implicitWidth, entry.item.text + " has no room");
            }
            const parts = placed(widget, widget, ["legendDot", "legendName", "legendAmount", "legendShare", "donut"], []);
            for (let i = 0; i < parts.length; ++i) {
                const a = parts[i];
                verify(a.x >= 0 && a.x + a.width <= widget.width, a.item.objectName + " lies outside the card");
                for (let j = i + 1; j < parts.length; ++j) {
                    const b = parts[j];
                    const apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                    verify(apart, a.item.objectName + " " + (a.item.text ?? "") + " meets " + b.item.objectName + " " + (b.item.text ?? ""));
                }
            }
        }

        function test_withoutServingsTheTotalIsShownAsTheTotal() {
            const widget = make({ "nutritionJson": "{\"calories\":2080.0,\"protein\":112.0,\"calculatedServings\":4}", "servings": "", "chartStyle": "donut" });
            verify(findChild(widget, "nutritionTotalTitle").visible);
            compare(findChild(widget, "donutCalories").text, "2080");
        }
    }
}
