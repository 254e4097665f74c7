import QtQuick
import Brindlewick

// Read-only text that can be selected and copied with the mouse.
TextEdit {
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectionColor: App.appearance.primary
    selectedTextColor: App.appearance.onPrimary
}
