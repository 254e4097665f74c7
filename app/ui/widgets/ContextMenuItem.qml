import QtQml

// One entry of a context menu: an icon, a label and what choosing it does (triggered). A destructive
// entry shows in the error colour.
QtObject {
    required property string icon
    required property string label
    property bool destructive: false

    signal triggered
}
