import QtQuick
import Brindlewick

// A step of the recipe screen's lists, made with the frame while it is among the rows that the window
// can show and in the frames after otherwise: a long recipe's first frame builds only the steps it
// shows. It takes no room until it is made.
Loader {
    id: holder

    // The row's roles, from the lines model: a step's (see InstructionStep) and the rows before it.
    required property string rowId
    required property bool ticked
    required property int number
    required property string text
    required property string photo
    required property bool photoIsServer
    required property int rowsBefore
    property bool wide: false
    // Among the rows the window reaches: made with the frame, or at once when still on its way.
    property bool eager: true
    // Whether a row the window does not reach may be made yet, in the frames after (RowsGate).
    property bool mayFollow: true

    signal tickToggled(string rowId)

    objectName: "stepRow"
    active: holder.eager || holder.mayFollow
    asynchronous: !holder.eager

    // Bound components cannot be loaded in Qt 6.4 ("Cannot instantiate bound component outside its
    // creation context"): this file leaves them unbound, which qmllint reads as unqualified access.
    // qmllint disable unqualified
    sourceComponent: InstructionStep {
        rowId: holder.rowId
        ticked: holder.ticked
        number: holder.number
        text: holder.text
        photo: holder.photo
        photoIsServer: holder.photoIsServer
        wide: holder.wide
        onTickToggled: rowId => holder.tickToggled(rowId)
    }
    // qmllint enable unqualified
}
