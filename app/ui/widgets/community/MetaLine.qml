pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// A line of short facts, already split in C++ into runs: plain runs in the secondary colour, the
// emphasised part in the main colour and semi-bold, separators in the faint colour. It wraps between
// runs; with a line limit it is cut there. With no runs it takes no room.
Flow {
    id: metaLine

    // metaPiece values (CommunityCardFormat).
    property var pieces: []
    property bool small: false
    // 0: wraps freely.
    property int maximumLineCount: 0

    readonly property int pixelSize: metaLine.small ? 11 : 13

    visible: metaLine.pieces.length > 0
    height: metaLine.maximumLineCount > 0 ? Math.min(metaLine.implicitHeight, metaLine.maximumLineCount * Math.ceil(metaLine.pixelSize * 1.4)) : metaLine.implicitHeight
    clip: metaLine.maximumLineCount > 0

    Repeater {
        model: metaLine.pieces

        Label {
            required property var modelData

            text: modelData.text
            textFormat: Text.PlainText
            font.pixelSize: metaLine.pixelSize
            font.weight: modelData.bold ? Font.DemiBold : Font.Normal
            color: modelData.separator ? App.appearance.textMuted : (modelData.bold ? App.appearance.text : App.appearance.textSecondary)
        }
    }
}
