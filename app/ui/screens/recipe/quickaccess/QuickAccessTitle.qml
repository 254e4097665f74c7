import QtQuick
import Brindlewick

// A quick access item's title as the views show it, cleaned of a leading bracketed tag and the like,
// with the title as stored in a tooltip over it.
Text {
    id: title

    required property string rawTitle

    text: RecipeCardFormat.displayTitle(title.rawTitle)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight

    HoverHandler {
        id: hover
    }
    AppToolTip {
        objectName: "toolTip"
        text: title.rawTitle
        delay: 500
        visible: hover.hovered && title.rawTitle !== ""
    }
}
