import QtQuick
import QtTest
import Brindlewick

// The small controls nutrition views are built of: the facts table, the serving toggle, the macro ring,
// the nutrient pill, the section title and the note box.
Item {
    id: root

    width: 600
    height: 900

    Component {
        id: tableComponent

        NutritionFactsTable {
            width: 400
            showDailyValue: true
            showBars: true
        }
    }

    Component {
        id: toggleComponent

        ServingToggle {
            perServingLabel: "Per serving"
            totalLabel: "Total"
        }
    }

    Component {
        id: ringComponent

        MacroRing {}
    }

    Component {
        id: pillComponent

        NutrientPill {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    Component {
        id: titleComponent

        NutritionSectionTitle {
            width: 400
        }
    }

    Component {
        id: trailingComponent

        Rectangle {
            implicitWidth: 60
            implicitHeight: 30
        }
    }

    Component {
        id: noteComponent

        NutritionNote {
            width: 300
        }
    }

    TestCase {
        name: "NutritionControls"
        when: windowShown

        // A row as the facts table is handed it.
        function row(label, extra) {
            return Object.assign({ "label": label, "amount": "1 g", "percent": "", "indented": false, "divider": false, "hasBar": false, "barFill": 0, "barColor": "black", "emphasized": false }, extra ?? {});
        }

        // The visible items under the node with the objectName.
        function shown(node, name) {
            const found = [];
            const visit = item => {
                if (!item.visible) {
                    return;
                }
                if (item.objectName === name) {
                    found.push(item);
                }
                for (let i = 0; i < item.children.length; ++i) {
                    visit(item.children[i]);
                }
            };
            visit(node);
            return found;
        }

        function test_aTableWithoutMoreRowsShowsOnlyItsMainRows() {
            const table = createTemporaryObject(tableComponent, root, { "mainRows": [row("Fat"), row("Saturated Fat", { "indented": true })] });
            compare(shown(table, "factLabel").map(label => label.text), ["Fat", "Saturated Fat"]);
            compare(shown(table, "moreDivider").length, 0);
            compare(shown(table, "moreHeader").length, 0);
            compare(shown(table, "moreBadge").length, 0);
        }

        function test_theMoreHeaderHasADividerAboveItOnlyUnderMainRows() {
            const more = [row("Iron"), row("Vitamin C", { "divider": true })];
            const table = createTemporaryObject(tableComponent, root, { "mainRows": [], "moreRows": more, "moreLabel": "Minerals · Vitamins" });
            compare(shown(table, "moreHeader").length, 1);
            compare(shown(table, "moreDivider").length, 0);
            compare(findChild(table, "moreCount").text, "2");
            table.mainRows = [row("Fat")];
            compare(shown(table, "moreDivider").length, 1);

            // Folded when made; the header opens and closes it.
            const box = findChild(table, "moreRowsBox");
            compare(box.height, 0);
            mouseClick(findChild(table, "moreHeader"));
            verify(table.expanded);
            tryVerify(() => box.height > 0 && box.height === findChild(table, "moreRows").parent.implicitHeight);
            mouseClick(findChild(table, "moreHeader"));
            verify(!table.expanded);
            tryCompare(box, "height", 0);
        }

        function test_rowsDrawTheDividersTheyAreGiven() {
            // The first row and an indented one come without a divider.
            const table = createTemporaryObject(tableComponent, root, {
                "mainRows": [row("Fat"), row("Saturated Fat", { "indented": true }), row("Trans Fat", { "indented": true }), row("Protein", { "divider": true })]
            });
            compare(shown(table, "factDivider").length, 1);
            const labels = shown(table, "factLabel");
            compare(labels[1].mapToItem(table, 0, 0).x, 16);
            compare(labels[0].mapToItem(table, 0, 0).x, 0);
        }

        function test_barsFillToTheShareInTheRowsColour() {
            const appearance = App.appearance;
            const table = createTemporaryObject(tableComponent, root, {
                "mainRows": [
                    row("Sodium", { "percent": "150%", "hasBar": true, "barFill": 1, "barColor": appearance.error }),
                    row("Fiber", { "percent": "100%", "hasBar": true, "barFill": 1, "barColor": appearance.primary, "divider": true }),
                    row("Iron", { "percent": "", "divider": true }),
                    row("Fat", { "percent": "50%", "hasBar": true, "barFill": 0.5, "barColor": "#8b5cf6", "divider": true })
                ]
            });
            compare(shown(table, "factPercent").map(percent => percent.text), ["150%", "100%", "", "50%"]);
            const bars = shown(table, "factBar");
            compare(bars.length, 3);
            const fills = shown(table, "factBarFill");
            compare(fills[0].width, bars[0].width);
            verify(Qt.colorEqual(fills[0].color, appearance.error));
            compare(fills[1].width, bars[1].width);
            verify(Qt.colorEqual(fills[1].color, appearance.primary));
            compare(fills[2].width, bars[2].width / 2);
            verify(Qt.colorEqual(fills[2].color, "#8b5cf6"));

            table.showBars = false;
            compare(shown(table, "factBar").length, 0);
            table.showDailyValue = false;
            compare(shown(table, "factPercent").length, 0);
        }

        function test_theSelectedServingSegmentDoesNothing() {
            const toggle = createTemporaryObject(toggleComponent, root);
            const spy = createTemporaryObject(spyComponent, root, { "target": toggle, "signalName": "chosen" });
            mouseClick(findChild(toggle, "perServingSegment"));
            compare(spy.count, 0);
            mouseClick(findChild(toggle, "totalSegment"));
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], false);
            // The caller owns the flag: until it changes, per serving stays the selected one.
            mouseClick(findChild(toggle, "perServingSegment"));
            compare(spy.count, 1);
            toggle.perServing = false;
            mouseClick(findChild(toggle, "totalSegment"));
            compare(spy.count, 1);
            mouseClick(findChild(toggle, "perServingSegment"));
            compare(spy.count, 2);
            compare(spy.signalArguments[1][0], true);
        }

        function test_theMacroRingSharesTheEnergy_data() {
            return [
                { "tag": "three macros", "protein": 10, "carbs": 20, "fat": 10, "percents": ["38%", "43%", "19%"], "grams": ["20 g", "10 g", "10 g"], "arcs": 3 },
                { "tag": "fat alone", "protein": 0, "carbs": 0, "fat": 12, "percents": ["0%", "100%", "0%"], "grams": ["0 g", "12 g", "0 g"], "arcs": 1 },
                { "tag": "nothing", "protein": 0, "carbs": 0, "fat": 0, "percents": ["0%", "0%", "0%"], "grams": ["0 g", "0 g", "0 g"], "arcs": 0 }
            ];
        }

        function test_theMacroRingSharesTheEnergy(data) {
            const ring = createTemporaryObject(ringComponent, root, { "width": 500, "calories": 209.6, "protein": data.protein, "carbs": data.carbs, "fat": data.fat });
            compare(shown(ring, "macroStatPercent").map(text => text.text), data.percents);
            compare(shown(ring, "macroStatGrams").map(text => text.text), data.grams);
            compare(shown(ring, "macroStatLabel").map(text => text.text), ["Carbs", "Fat", "Protein"]);
            compare(findChild(ring, "macroRingCalories").text, "210");
            const chart = findChild(ring, "macroRingArcs").chart;
            compare(chart.arcs.length, data.arcs);
            // The track is drawn whatever the shares.
            compare(chart.radius, 59);
            if (data.arcs === 1) {
                compare(chart.arcs[0].sweep, 2 * Math.PI);
            }
        }

        function test_theMacroRingStacksBelow420Pixels() {
            const ring = createTemporaryObject(ringComponent, root, { "width": 419, "protein": 10, "carbs": 20, "fat": 10, "subLabel": "per serving" });
            const chart = findChild(ring, "macroRingChart");
            const stats = findChild(ring, "macroRingStats");
            verify(!ring.sideBySide);
            compare(chart.width, 132);
            compare(chart.x, (419 - 132) / 2);
            compare(stats.y, 132 + 20);
            compare(stats.width, 419);
            compare(findChild(ring, "macroRingSubLabel").text, "per serving");

            ring.width = 420;
            verify(ring.sideBySide);
            compare(chart.x, 0);
            compare(stats.x, 132 + 24);
            compare(stats.width, 420 - 132 - 24);
            verify(stats.y < chart.y + chart.height);
            compare(ring.height, 132);
            // The three figures share the row evenly.
            const figures = shown(ring, "macroStat");
            compare(figures.length, 3);
            compare(figures[1].x - figures[0].x, stats.width / 3);
        }

        function test_aPillShowsItsValueOverItsLabel() {
            const pill = createTemporaryObject(pillComponent, root, { "value": "413", "label": "Calories" });
            const value = findChild(pill, "pillValue");
            const label = findChild(pill, "pillLabel");
            compare(value.text, "413");
            compare(label.text, "Calories");
            verify(value.y < label.y);
            verify(Qt.colorEqual(value.color, "white"));
            fuzzyCompare(label.color.a, 0.7, 0.01);
            verify(value.font.bold);
        }

        function test_sectionTitleLeavesRoomForItsTrailingControl() {
            const title = createTemporaryObject(titleComponent, root, { "title": "Nutrition", "icon": "local_fire_department" });
            const text = findChild(title, "sectionTitleText");
            compare(text.text, "Nutrition");
            compare(text.width, 400 - 18 - 8);
            verify(!findChild(title, "sectionTitleTrailing").visible);

            const trailing = createTemporaryObject(trailingComponent, root);
            title.trailing = trailing;
            compare(text.width, 400 - 18 - 8 - 60 - 8);
            // It sits at the right end, centred on the row.
            const box = findChild(title, "sectionTitleTrailing");
            compare(box.mapToItem(title, 0, 0).x, 400 - 60);
            compare(title.height, 30);

            title.icon = "";
            verify(!findChild(title, "sectionTitleIcon").visible);
            compare(text.width, 400 - 60 - 8);
        }

        function test_noteWrapsItsTextBesideTheIcon() {
            const note = createTemporaryObject(noteComponent, root, { "icon": "info", "text": "Short" });
            const text = findChild(note, "noteText");
            compare(text.x, 42);
            compare(text.width, 300 - 42 - 12);
            const oneLine = note.height;
            note.text = "Nutrition values are estimates based on food data. Actual values may vary depending on specific products, preparation methods, and portion sizes.";
            verify(text.lineCount > 1);
            compare(note.height, text.implicitHeight + 24);
            verify(note.height > oneLine);
        }
    }
}
