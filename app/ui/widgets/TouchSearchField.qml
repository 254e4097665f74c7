import QtQuick
import Brindlewick

// The search field of touch-style screens: 46 high over the available width, with a search key on the
// on-screen keyboard. While it has the focus, a press anywhere outside it takes the focus away, so that
// an on-screen keyboard closes. See SearchFieldBase for what it reports.
SearchFieldBase {
    id: search

    implicitWidth: 320
    implicitHeight: 46
    textSize: 15
    iconSize: 21
    iconBox: 46
    clearIconSize: 19
    clearBox: 40
    contentPadding: 12
    radius: 12
    enterKeyType: Qt.EnterKeySearch

    TapOutside {
        item: search
        enabled: search.field.activeFocus
        onTapped: {
            const window = search.Window.window;
            if (window && window.activeFocusItem)
                window.activeFocusItem.focus = false;
        }
    }
}
