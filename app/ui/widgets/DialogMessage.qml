import QtQuick

// The message of a dialog: plain text that wraps at the dialog's width. The column around the text
// gives the dialog its height once the text is laid out. A dialog that reads its height straight from
// a wrapping text makes the text lay itself out again in the middle of that reading, which Qt reports
// as a binding loop whenever the dialog's width settles at a width that changes the line count (a
// Japanese message as the dialog gets its parent, say).
Column {
    id: message

    property alias text: label.text
    property alias color: label.color
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment

    width: parent ? parent.width : 0

    Text {
        id: label

        width: message.width
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
