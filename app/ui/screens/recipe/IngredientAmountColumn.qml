import QtQuick
import Brindlewick

// The amount and unit of an ingredient line in the columnar layout, 72 wide.
HoverSelectableText {
    id: amount

    property IngredientLine line: null

    width: 72
    textFormat: Text.StyledText
    text: amount.line ? "<b>" + amount.line.escaped(amount.line.amount) + "</b>" + (amount.line.unit !== "" ? " " + amount.line.escaped(amount.line.unit) : "") : ""
    color: amount.line ? amount.line.textColor : App.appearance.text
    font.pixelSize: 15
    font.strikeout: amount.line ? amount.line.ticked : false
}
