import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTesting
import BrindlewickTest

// The tag field of the editor's details tab over the test root's library: the chips in the tags'
// colours, the sheet's search with its create tile, the create dialog and the ticks.
TestCase {
    id: testCase

    name: "TagPicker"
    when: windowShown

    Component {
        id: windowComponent

        Window {
            id: window

            property alias screen: screen

            visible: true
            width: 1280
            // Tall enough to show the tag field without scrolling.
            height: 1400

            RecordingRecipeNeighbours {
                id: neighbours
            }
            RecipeEditScreen {
                id: screen

                anchors.fill: parent
                neighbours: neighbours
                routeArguments: ({
                        "cookbookId": "starter"
                    })
            }
        }
    }

    function open(properties) {
        const window = createTemporaryObject(windowComponent, testCase, properties ?? {});
        tryVerify(() => window.screen.ready);
        let picker = null;
        tryVerify(() => {
            picker = findChild(window.screen, "tagPicker");
            return picker !== null;
        });
        tryVerify(() => picker.state.ready);
        return {
            "window": window,
            "picker": picker
        };
    }

    function openSheet(picker, window) {
        picker.openSheetNow();
        tryVerify(() => picker.openSheet !== null);
        let body = null;
        tryVerify(() => {
            body = findChild(window.contentItem, "tagPickerSheet") ?? findChild(picker.openSheet.contentItem, "tagPickerSheet");
            return body !== null;
        });
        tryVerify(() => !body.model.loading);
        return body;
    }

    function test_emptyBoxOpensTheSheetAndTicksChoose() {
        const shown = open();
        const editor = shown.window.screen.editor;
        const box = findChild(shown.picker, "noTagsBox");
        verify(box.visible);
        mouseClick(box);
        tryVerify(() => shown.picker.openSheet !== null);
        const body = openSheet(shown.picker, shown.window);
        body.model.searchText = "vegan";
        compare(body.model.shownRows.length, 1);
        verify(!body.model.createOffered);
        body.model.toggle("tag_vegan");
        compare(editor.tagIds, ["tag_vegan"]);
        body.model.searchText = "vegan ";
        compare(body.model.shownRows.length, 0);
        verify(body.model.createOffered);
        compare(body.model.createName, "vegan");
        shown.picker.openSheet.close();
        tryVerify(() => shown.picker.openSheet === null);

        const chip = findChild(shown.picker, "tagChip_tag_vegan");
        verify(chip !== null);
        const name = findChild(chip, "tagChipName");
        compare(name.text, "Vegan");
        verify(Qt.colorEqual(name.color, "#4CAF50"));
        // The closing sheet's dim layer takes clicks until it has gone; a removal is idempotent.
        tryVerify(() => {
            // A new tag list makes the chips anew, so the chip is looked up each time.
            const shownChip = findChild(shown.picker, "tagChip_tag_vegan");
            if (shownChip !== null)
                mouseClick(findChild(shownChip, "tagChipRemove"));
            return editor.tagIds.length === 0;
        });
        tryVerify(() => findChild(shown.picker, "noTagsBox").visible);
    }

    // A tick low in a long list leaves the list where it was: made anew, the list scrolled back to its
    // top under the finger, the ticked tag out of sight.
    function test_aTickKeepsTheListWhereItWas() {
        const shown = open({ "height": 700 });
        const body = openSheet(shown.picker, shown.window);
        const list = findChild(body, "tagList");
        tryVerify(() => list.count > 10);
        list.positionViewAtEnd();
        tryVerify(() => list.contentY > 0 && list.itemAtIndex(list.count - 1) !== null);
        const scrolled = list.contentY;
        mouseClick(list.itemAtIndex(list.count - 1));
        tryCompare(shown.window.screen.editor.tagIds, "length", 1);
        compare(list.contentY, scrolled);
        verify(findChild(list.itemAtIndex(list.count - 1), "tagCheck").checked);
        shown.picker.openSheet.close();
        tryVerify(() => shown.picker.openSheet === null);
    }

    function test_createTileMakesATagThatIsChosenAtOnce() {
        const shown = open();
        const editor = shown.window.screen.editor;
        const body = openSheet(shown.picker, shown.window);
        body.model.searchText = "Date Night";
        compare(body.model.shownRows.length, 0);
        const tile = findChild(body, "tagCreateTile");
        tryVerify(() => tile.visible && tile.height > 0);
        // The layout places the tile at its next polish.
        tile.Window.window.update();
        waitForRendering(tile);
        compare(findChild(body, "tagCreateTitle").text, "Create Tag \"Date Night\"");
        mouseClick(tile);
        const dialog = body.createDialog;
        tryVerify(() => dialog.opened);
        compare(findChild(dialog.contentItem, "tagNameField").text, "Date Night");
        mouseClick(findChild(dialog.contentItem, "tagIcon_2"));
        compare(body.model.draftIcon, 2);
        mouseClick(findChild(dialog.contentItem, "tagIcon_2"));
        compare(body.model.draftIcon, -1);
        mouseClick(findChild(dialog.footer, "tagCreateAdd"));
        tryVerify(() => !dialog.visible);
        tryVerify(() => editor.tagIds.length === 1);
        verify(editor.tagIds[0].startsWith("tag_"));
        tryCompare(body.model.shownRows, "length", 1);
        verify(body.model.shownRows[0].checked);
        verify(Qt.colorEqual(body.model.shownRows[0].color, "#2196F3"));
        compare(body.model.shownRows[0].icon, "");
        tryVerify(() => findChild(shown.picker, "tagChip_" + editor.tagIds[0]) !== null);
    }

    function test_addWithABlankNameKeepsTheDialog() {
        const shown = open();
        const body = openSheet(shown.picker, shown.window);
        mouseClick(findChild(body, "createNewTagButton"));
        const dialog = body.createDialog;
        tryVerify(() => dialog.opened);
        const field = findChild(dialog.contentItem, "tagNameField");
        compare(field.text, "");
        tryVerify(() => field.activeFocus);
        keyClick(Qt.Key_Space);
        mouseClick(findChild(dialog.footer, "tagCreateAdd"));
        wait(50);
        verify(dialog.visible);
        mouseClick(findChild(dialog.footer, "tagCreateCancel"));
        tryVerify(() => !dialog.visible);
        compare(shown.window.screen.editor.tagIds.length, 0);
    }
}
