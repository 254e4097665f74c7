import QtQuick
import Brindlewick

// Text that can be selected and copied with the mouse, drawn as a plain label until the pointer
// comes over it. A selectable text edit builds and lays out a whole text document; a recipe screen
// shows a hundred of these at once, and only the one under the pointer can be selected.
Item {
    id: label

    property string text
    // Text.PlainText or Text.StyledText (bold and the like); the edit shows it as rich text.
    property int textFormat: Text.PlainText
    property color color: App.appearance.text
    property font font
    property real topPadding: 0

    // Whether the selectable edit is in place: while hovered or while it holds a selection.
    readonly property bool editing: editor.active

    implicitWidth: shown.implicitWidth
    // The edit lays the text out as the label does, so the label's size holds for both.
    implicitHeight: shown.implicitHeight

    HoverHandler {
        id: hover
    }

    Text {
        id: shown

        visible: editor.status !== Loader.Ready
        width: label.width
        topPadding: label.topPadding
        text: label.text
        textFormat: label.textFormat
        wrapMode: Text.Wrap
        color: label.color
        font: label.font
    }

    Loader {
        id: editor

        property bool holdsSelection: false

        active: hover.hovered || editor.holdsSelection
        width: label.width

        // Reaching the label's properties from the loaded edit is unqualified access to qmllint; bound
        // components cannot be loaded here in Qt 6.4 ("Cannot instantiate bound component outside its
        // creation context").
        // qmllint disable unqualified
        sourceComponent: TextEdit {
            width: label.width
            topPadding: label.topPadding
            readOnly: true
            selectByMouse: true
            persistentSelection: false
            text: label.text
            textFormat: label.textFormat === Text.PlainText ? TextEdit.PlainText : TextEdit.RichText
            wrapMode: TextEdit.Wrap
            color: label.color
            font: label.font
            selectionColor: App.appearance.primary
            selectedTextColor: App.appearance.onPrimary
            onSelectedTextChanged: editor.holdsSelection = selectedText !== ""
        }
        // qmllint enable unqualified
    }
}
