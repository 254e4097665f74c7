pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// A line of short facts, already split in C++ into runs: plain runs in the secondary colour, the
// emphasised part in the main colour and semi-bold, separators in the faint colour. Its natural width
// is that of the runs side by side; narrower, it wraps between runs, and with a line limit it is cut
// there. With no runs it takes no room.
Item {
    id: metaLine

    // metaPiece values (CommunityCardFormat).
    property var pieces: []
    property bool small: false
    // 0: wraps freely.
    property int maximumLineCount: 0

    readonly property int pixelSize: metaLine.small ? 11 : 13

    visible: metaLine.pieces.length > 0
    implicitWidth: runs.naturalWidth
    implicitHeight: metaLine.maximumLineCount > 0 ? Math.min(runs.implicitHeight, metaLine.maximumLineCount * Math.ceil(metaLine.pixelSize * 1.4)) : runs.implicitHeight
    clip: metaLine.maximumLineCount > 0

    Flow {
        id: runs

        // The runs' widths added up, worked out when a run is made or changes its size.
        property real naturalWidth: 0

        function measure() {
            let total = 0;
            for (let i = 0; i < runs.children.length; ++i)
                total += runs.children[i].implicitWidth || 0;
            runs.naturalWidth = Math.ceil(total);
        }

        width: metaLine.width

        Repeater {
            model: metaLine.pieces

            Label {
                required property var modelData

                text: modelData.text
                textFormat: Text.PlainText
                font.pixelSize: metaLine.pixelSize
                font.weight: modelData.bold ? Font.DemiBold : Font.Normal
                color: modelData.separator ? App.appearance.textMuted : (modelData.bold ? App.appearance.text : App.appearance.textSecondary)
                onImplicitWidthChanged: runs.measure()
            }
        }
    }
}
