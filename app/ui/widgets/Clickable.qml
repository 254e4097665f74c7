import QtQuick
import QtQuick.Controls

// A surface that acts on a tap, with a look of the caller's: highlighted is true while the pointer is
// over it or it shows the keyboard focus, and the content binds to it. It takes focus from the
// keyboard, shows the hand cursor, takes every press in its area, and emits clicked on a tap and on
// Enter or Space.
AbstractButton {
    id: clickable

    // What assistive technology calls it; the content's own text when empty.
    property string semanticLabel: ""

    readonly property bool highlighted: clickable.hovered || clickable.visualFocus

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    background: null
    Accessible.role: Accessible.Button
    Accessible.name: clickable.semanticLabel

    Keys.onReturnPressed: clickable.clicked()
    Keys.onEnterPressed: clickable.clicked()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
