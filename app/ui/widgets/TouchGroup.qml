pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// A rounded card of touch-style rows, stacked at the card's width with a thin divider between two
// rows, indented to start after the rows' icons. Without rows it takes no space at all.
Item {
    id: group

    property list<Item> rows
    property real leftInset: 16
    property real topInset: 0
    property real rightInset: 16
    property real bottomInset: 0

    readonly property Appearance colors: App.appearance

    implicitWidth: group.rows.length > 0 ? stack.implicitWidth + group.leftInset + group.rightInset : 0
    implicitHeight: group.rows.length > 0 ? stack.implicitHeight + group.topInset + group.bottomInset : 0
    visible: group.rows.length > 0

    onRowsChanged: _private.restack()
    Component.onCompleted: _private.restack()

    QtObject {
        id: _private

        property var dividers: []

        function restack() {
            // List properties are walked by index: they are no script iterables in this Qt.
            for (let i = 0; i < _private.dividers.length; ++i) {
                const divider = _private.dividers[i];
                divider.parent = null;
                divider.destroy();
            }
            // Taken out first, so that they come back in order between the new dividers.
            for (let i = 0; i < group.rows.length; ++i)
                group.rows[i].parent = null;
            const made = [];
            for (let i = 0; i < group.rows.length; ++i) {
                const row = group.rows[i];
                if (i > 0)
                    made.push(dividerComponent.createObject(stack));
                row.parent = stack;
                row.width = Qt.binding(() => stack.width);
                // Rows that know their place round the card's corners themselves.
                if (row.roundTop !== undefined) {
                    row.roundTop = i === 0;
                    row.roundBottom = i === group.rows.length - 1;
                }
            }
            _private.dividers = made;
        }
    }

    Component {
        id: dividerComponent

        Item {
            objectName: "touchDivider"
            width: stack.width
            height: 1

            Rectangle {
                x: 52
                width: parent.width - 52
                height: 1
                color: Qt.rgba(group.colors.text.r, group.colors.text.g, group.colors.text.b, 0.09)
            }
        }
    }

    Rectangle {
        id: card

        x: group.leftInset
        y: group.topInset
        width: Math.max(0, group.width - group.leftInset - group.rightInset)
        height: stack.implicitHeight
        radius: 12
        color: group.colors.background

        Column {
            id: stack

            width: card.width
        }

        // The outline over the rows' edges.
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: group.colors.hairline
            antialiasing: true
        }
    }
}
