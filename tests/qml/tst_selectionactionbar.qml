import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import Brindlewick

// The selection bar in a window of the case's own width: its narrow cells and "More" sheet below 900,
// its floating toolbar from 900.
TestCase {
    id: testCase

    name: "SelectionActionBar"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            property alias bar: bar
            property alias model: model

            visible: true
            height: 700

            SelectionBarModel {
                id: model
            }

            SelectionActionBar {
                id: bar

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                model: model
            }
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    function actions(prefix, count, destructiveAt) {
        const list = [];
        for (let i = 1; i <= count; ++i)
            list.push({ "icon": "star", "label": prefix + i, "destructive": i === destructiveAt });
        return list;
    }

    readonly property var trailing: ({ "icon": "delete", "label": "Delete", "destructive": true })

    function openWindow(width, main, overflow, count, clearable, destructiveOverflowAt) {
        const window = createTemporaryObject(windowComponent, testCase, { "width": width });
        tryCompare(window, "width", width);
        window.model.describe(actions("a", main, -1), trailing, actions("o", overflow, destructiveOverflowAt ?? -1), count ?? -1, clearable ?? false);
        window.bar.Window.window.update();
        waitForRendering(window.bar);
        return window;
    }

    function visibleLabels(item, name) {
        const labels = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (!child.visible)
                    continue;
                if (child.objectName === name)
                    labels.push(child.text);
                walk(child);
            }
        };
        walk(item);
        return labels;
    }

    function narrowLabels(window) {
        return visibleLabels(findChild(window.bar, "cellsRow"), "cellLabel");
    }

    function wideLabels(window) {
        return visibleLabels(findChild(window.bar, "wideRow"), "buttonLabel");
    }

    function test_narrowSplit_data() {
        return [
            { "tag": "four, no overflow", "main": 4, "overflow": 0, "cells": ["a1", "a2", "a3", "a4", "Delete"] },
            { "tag": "four and one overflow", "main": 4, "overflow": 1, "cells": ["a1", "a2", "a3", "a4", "More", "Delete"] },
            { "tag": "five and two overflow", "main": 5, "overflow": 2, "cells": ["a1", "a2", "a3", "More", "Delete"] },
            { "tag": "none", "main": 0, "overflow": 0, "cells": ["Delete"] }
        ];
    }

    function test_narrowSplit(data) {
        for (const width of [599, 600, 899]) {
            const window = openWindow(width, data.main, data.overflow);
            verify(findChild(window.bar, "narrowForm").visible);
            verify(!findChild(window.bar, "wideForm").visible);
            compare(narrowLabels(window), data.cells, "at " + width);
            verify(findChild(window.bar, "narrowDivider").visible);
            // Every cell takes an equal share.
            const cells = findChild(window.bar, "cellsRow");
            const trailingCell = findChild(window.bar, "trailingCell");
            fuzzyCompare(trailingCell.width, (cells.width - 1) / data.cells.length, 0.01);
        }
    }

    function test_wideShowsEveryActionInlineBeforeTheTrailingButton() {
        for (const width of [900, 1199, 1200]) {
            const window = openWindow(width, 5, 2, 3, true);
            verify(findChild(window.bar, "wideForm").visible);
            verify(!findChild(window.bar, "narrowForm").visible);
            compare(wideLabels(window), ["a1", "a2", "a3", "a4", "a5", "o1", "o2", "Delete"]);
            compare(findChild(window.bar, "countText").text, "3 selected");
            const clear = findChild(window.bar, "clearButton");
            verify(clear.visible);
            compare(clear.tooltip, "Clear selection   Esc");
            compare(findChild(clear, "toolTip").delay, 700);
        }
    }

    function test_thePlannersBarHasNoCountAndNoClear() {
        const window = openWindow(1000, 2, 0);
        verify(!findChild(window.bar, "countText").visible);
        verify(!findChild(window.bar, "clearButton").visible);
        compare(wideLabels(window), ["a1", "a2", "Delete"]);
    }

    function test_theSameBarSwitchesFormsAcross900() {
        const window = openWindow(1000, 5, 2);
        verify(findChild(window.bar, "wideForm").visible);
        window.width = 899;
        tryVerify(() => findChild(window.bar, "narrowForm").visible);
        compare(narrowLabels(window), ["a1", "a2", "a3", "More", "Delete"]);
        window.width = 900;
        tryVerify(() => findChild(window.bar, "wideForm").visible);
    }

    function test_aTapOfASheetRowClosesTheSheetAndThenRunsTheAction() {
        const window = openWindow(500, 5, 2, -1, false, 2);
        const triggered = createTemporaryObject(spyComponent, testCase, { "target": window.model, "signalName": "triggered" });
        mouseClick(findChild(window.bar, "moreCell"));
        tryVerify(() => window.bar.moreSheet !== null && window.bar.moreSheet.opened);
        let sheet = null;
        tryVerify(() => (sheet = findChild(window.bar.moreSheet.contentItem, "moreSheet")) !== null);
        const labels = visibleLabels(sheet, "moreRowLabel");
        compare(labels, ["a4", "a5", "o1", "o2"]);
        // The destructive overflow action is drawn in the error colour, the others in the text colour.
        const rows = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                if (node.children[i].objectName === "moreRowLabel")
                    rows.push(node.children[i]);
                walk(node.children[i]);
            }
        };
        walk(sheet);
        compare(rows[3].color, App.appearance.error);
        compare(rows[2].color, App.appearance.text);

        mouseClick(rows[2]);
        tryCompare(triggered, "count", 1);
        compare(triggered.signalArguments[0][0], "o1");
        tryVerify(() => window.bar.moreSheet === null);
    }

    function test_dismissingTheSheetRunsNothing() {
        const window = openWindow(500, 4, 1);
        const triggered = createTemporaryObject(spyComponent, testCase, { "target": window.model, "signalName": "triggered" });
        mouseClick(findChild(window.bar, "moreCell"));
        tryVerify(() => window.bar.moreSheet !== null && window.bar.moreSheet.opened);
        keyClick(Qt.Key_Escape);
        tryVerify(() => window.bar.moreSheet === null);
        wait(50);
        compare(triggered.count, 0);
    }

    function test_cellsAndTheTrailingButtonRunTheirActions() {
        const window = openWindow(500, 2, 0);
        const triggered = createTemporaryObject(spyComponent, testCase, { "target": window.model, "signalName": "triggered" });
        mouseClick(findChild(window.bar, "trailingCell"));
        compare(triggered.signalArguments[0][0], "Delete");
    }

    // Two actions whose labels read the same, as they may in a language, are told apart by their ids,
    // in both forms; a bar described without ids hands back -1.
    function test_actionsWithTheSameLabelRunByTheirIds_data() {
        return [{ "tag": "cells", "width": 500, "trailing": "trailingCell" }, { "tag": "toolbar", "width": 1000, "trailing": "trailingButton" }];
    }

    function test_actionsWithTheSameLabelRunByTheirIds(data) {
        const window = createTemporaryObject(windowComponent, testCase, { "width": data.width });
        tryCompare(window, "width", data.width);
        window.model.describe([
                { "icon": "first", "label": "Same", "destructive": false, "action": 7 },
                { "icon": "second", "label": "Same", "destructive": false, "action": 3 }
            ], { "icon": "delete", "label": "Same", "destructive": true, "action": 0 }, [], -1, false);
        window.bar.Window.window.update();
        waitForRendering(window.bar);
        const ids = createTemporaryObject(spyComponent, testCase, { "target": window.model, "signalName": "actionTriggered" });
        // Both forms have an item of each name; the form shown has the visible one.
        const shown = (node, name) => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (!child.visible)
                    continue;
                if (child.objectName === name)
                    return child;
                const inner = shown(child, name);
                if (inner)
                    return inner;
            }
            return null;
        };
        const visibleChild = name => {
            let found = null;
            tryVerify(() => (found = shown(window.bar, name)) !== null, 5000, name);
            return found;
        };
        mouseClick(visibleChild("selectionAction_second"));
        mouseClick(visibleChild("selectionAction_first"));
        mouseClick(visibleChild(data.trailing));
        tryCompare(ids, "count", 3);
        compare([ids.signalArguments[0][0], ids.signalArguments[1][0], ids.signalArguments[2][0]], [3, 7, 0]);

        window.model.describe(actions("a", 1, -1), trailing, [], -1, false);
        mouseClick(visibleChild(data.trailing));
        tryCompare(ids, "count", 4);
        compare(ids.signalArguments[3][0], -1);
    }
}
