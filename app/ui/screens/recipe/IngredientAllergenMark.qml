import QtQuick
import Brindlewick

// The warning mark at the end of an ingredient line that holds one of the user's allergens, naming
// them in its tooltip.
AppIcon {
    id: mark

    property IngredientLine line: null

    name: "warning"
    size: 20
    color: App.appearance.error

    HoverHandler {
        id: hover
    }
    HoverToolTip {
        text: mark.line ? mark.line.allergenTooltip : ""
        delay: 300
        wanted: hover.hovered
    }
}
