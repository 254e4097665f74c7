import QtQuick
import QtTest
import Brindlewick

// The sync run's warning lines on their own: a line per raised flag in the fixed order, in the error
// colour, and nothing at all when every flag is down.
TestCase {
    id: testCase

    name: "SyncHealthTiles"
    width: 400
    height: 300
    when: windowShown

    Component {
        id: windowComponent

        Window {
            property alias tiles: tiles

            visible: true
            width: 400
            height: 300

            SyncHealthTiles {
                id: tiles

                width: 360
            }
        }
    }

    function newTiles(): Item {
        const window = createTemporaryObject(windowComponent, testCase);
        verify(window !== null);
        return window.tiles;
    }

    function texts(tiles: Item): var {
        const found = [];
        for (let index = 0; index < 3; ++index) {
            const line = findChild(tiles, "syncHealthLine" + index);
            if (line && line.visible)
                found.push(findChild(line, "syncHealthText").text);
        }
        return found;
    }

    function test_aLinePerRaisedFlagInOrder_data() {
        const push = "Your edits to shared cookbooks have not gone out yet. The next sync sends them.";
        const pull = "Shared cookbooks and lists could not be updated. The next sync tries again.";
        const pantry = "The pantry did not sync. The next sync tries again.";
        return [
            { tag: "none", flags: [false, false, false], lines: [] },
            { tag: "the pantry only", flags: [false, false, true], lines: [pantry] },
            { tag: "the shared pull only", flags: [false, true, false], lines: [pull] },
            { tag: "all three", flags: [true, true, true], lines: [push, pull, pantry] },
            { tag: "push and pantry", flags: [true, false, true], lines: [push, pantry] },
        ];
    }

    function test_aLinePerRaisedFlagInOrder(data) {
        const tiles = testCase.newTiles();
        tiles.model.sharedPushFailed = data.flags[0];
        tiles.model.sharedPullFailed = data.flags[1];
        tiles.model.pantryFailed = data.flags[2];
        compare(testCase.texts(tiles), data.lines);
        compare(tiles.visible, data.lines.length > 0);
        if (data.lines.length === 0)
            compare(tiles.implicitHeight, 0);
        for (let index = 0; index < data.lines.length; ++index)
            compare(findChild(findChild(tiles, "syncHealthLine" + index), "syncHealthText").color, App.appearance.error);
    }

    function test_aFlagThatFallsTakesItsLineAway() {
        const tiles = testCase.newTiles();
        tiles.model.pantryFailed = true;
        tiles.model.sharedPullFailed = true;
        compare(testCase.texts(tiles).length, 2);
        tiles.model.sharedPullFailed = false;
        compare(testCase.texts(tiles), ["The pantry did not sync. The next sync tries again."]);
        tiles.model.pantryFailed = false;
        verify(!tiles.visible);
    }
}
