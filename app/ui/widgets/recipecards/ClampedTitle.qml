import QtQuick
import Brindlewick

// A title of at most two lines, cut with an ellipsis. Only when it is cut does the whole title show as
// a tooltip, once the pointer has rested on it for 700 ms.
Text {
    id: title

    readonly property bool cut: title.truncated
    readonly property alias hovered: hover.hovered

    maximumLineCount: 2
    wrapMode: Text.Wrap
    elide: Text.ElideRight
    textFormat: Text.PlainText

    HoverHandler {
        id: hover
    }

    // Made as the pointer comes onto a cut title, not with every card of a grid.
    Loader {
        active: title.cut && hover.hovered
        sourceComponent: AppToolTip {
            objectName: "toolTip"
            parent: title // qmllint disable unqualified
            text: title.text // qmllint disable unqualified
            delay: 700
            visible: title.cut && hover.hovered // qmllint disable unqualified
        }
    }
}
