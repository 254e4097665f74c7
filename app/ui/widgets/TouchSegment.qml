import QtQml

// One choice of a TouchSegmented: the value it stands for, its label and its icon.
QtObject {
    required property var value
    required property string label
    required property string icon
}
