import QtQuick
import QtTest
import Brindlewick

// The hover-selectable text of the recipe screen's lines and steps: a label until the pointer comes
// over it, then an edit that selects with the mouse, kept while it holds a selection.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: textComponent

        HoverSelectableText {
            x: 20
            y: 20
            width: 200
            text: "<b>2 cups</b> flour, sifted twice through a fine sieve"
            textFormat: Text.StyledText
            font.pixelSize: 15
        }
    }

    TestCase {
        name: "HoverSelectableText"
        when: windowShown

        function editOf(label) {
            for (let i = 0; i < label.children.length; ++i) {
                const child = label.children[i];
                if (child.item)
                    return child.item;
            }
            return null;
        }

        function test_theEditComesWithThePointerAndStaysWithASelection() {
            const label = createTemporaryObject(textComponent, root);
            verify(!label.editing);
            const labelHeight = label.height;
            verify(labelHeight > 30, "the text wraps to two lines or more");
            mouseMove(label, 10, 5);
            tryVerify(() => label.editing);
            // The edit lays the text out as the label did, so nothing below it moves.
            compare(label.height, labelHeight);
            mouseDrag(label, 2, 8, 120, 0);
            const edit = editOf(label);
            verify(edit);
            verify(edit.selectedText.length > 0);
            mouseMove(root, 380, 280);
            wait(50);
            verify(label.editing, "a selection keeps the edit");
            edit.deselect();
            tryVerify(() => !label.editing);
        }

        function test_passingOverWithoutSelectingLeavesTheLabel() {
            const label = createTemporaryObject(textComponent, root);
            mouseMove(label, 10, 5);
            tryVerify(() => label.editing);
            mouseMove(root, 380, 280);
            tryVerify(() => !label.editing);
        }
    }
}
