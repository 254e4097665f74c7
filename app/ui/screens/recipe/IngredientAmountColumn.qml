import QtQuick
import Brindlewick

// The amount and unit of an ingredient line in the columnar layout, 72 wide.
HoverSelectableText {
    id: amount

    property IngredientLine line: null

    readonly property var row: amount.line ? amount.line.row : ({})

    width: 72
    textFormat: Text.StyledText
    text: amount.line ? "<b>" + amount.line.escaped(amount.row.amount ?? "") + "</b>" + ((amount.row.unit ?? "") !== "" ? " " + amount.line.escaped(amount.row.unit) : "") : ""
    color: amount.line ? amount.line.textColor : App.appearance.text
    font.pixelSize: 15
    font.strikeout: amount.line ? amount.line.ticked : false
}
