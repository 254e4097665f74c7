import QtQuick
import Brindlewick

// An ingredient line of the recipe screen's lists, made with the frame while it is among the rows
// that the window can show and in the frames after otherwise: a long recipe's first frame builds only
// the lines it shows. It takes no room until it is made.
Loader {
    id: holder

    // The row's roles, from the lines model: a line's (see IngredientLine) and the rows before it.
    required property string rowId
    required property bool ticked
    required property string amount
    required property string unit
    required property string name
    required property string emoji
    required property string allergenTooltip
    required property var links
    required property int rowsBefore
    property bool columnar: false
    property bool divider: false
    // Among the rows the window reaches: made with the frame, or at once when still on its way.
    property bool eager: true
    // Whether a row the window does not reach may be made yet, in the frames after (RowsGate).
    property bool mayFollow: true

    signal tickToggled(string rowId)
    signal recipeOpened(string location)

    objectName: "ingredientRow"
    active: holder.eager || holder.mayFollow
    asynchronous: !holder.eager

    // Bound components cannot be loaded in Qt 6.4 ("Cannot instantiate bound component outside its
    // creation context"): this file leaves them unbound, which qmllint reads as unqualified access.
    // qmllint disable unqualified
    sourceComponent: IngredientLine {
        rowId: holder.rowId
        ticked: holder.ticked
        amount: holder.amount
        unit: holder.unit
        name: holder.name
        emoji: holder.emoji
        allergenTooltip: holder.allergenTooltip
        links: holder.links
        columnar: holder.columnar
        divider: holder.divider
        onTickToggled: rowId => holder.tickToggled(rowId)
        onRecipeOpened: location => holder.recipeOpened(location)
    }
    // qmllint enable unqualified
}
