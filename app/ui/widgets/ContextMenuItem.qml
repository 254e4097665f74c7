import QtQml

// One entry of a context menu: an icon, a label and what choosing it does (triggered). A destructive
// entry shows in the error colour; a highlighted one (the current choice of a menu of choices) has its
// icon in the primary colour.
QtObject {
    required property string icon
    required property string label
    property bool destructive: false
    property bool highlighted: false

    signal triggered
}
