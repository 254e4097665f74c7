import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One row of the enhance comparison: a strip tinted green for an added line ("+") or red for a
// removed one ("−", struck through), none for a kept one; a heading is bold, in the primary colour
// unless it was removed.
Rectangle {
    id: row

    // { text, isHeader, kind } with kind "same", "add" or "remove".
    required property var entry

    readonly property Appearance colors: App.appearance
    readonly property bool added: row.entry.kind === "add"
    readonly property bool removed: row.entry.kind === "remove"
    readonly property color green: "#43A047"
    readonly property color red: "#EF5350"

    objectName: "compareRow_" + row.entry.kind
    implicitHeight: line.implicitHeight + 12
    radius: 6
    color: row.added ? Qt.alpha(row.green, row.colors.dark ? 0.20 : 0.12) : row.removed ? Qt.alpha(row.red, row.colors.dark ? 0.18 : 0.10) : "transparent"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 8
        spacing: 6

        Label {
            objectName: "compareMarker"
            Layout.preferredWidth: 14
            Layout.alignment: Qt.AlignTop
            text: row.added ? "+" : row.removed ? "\u2212" : ""
            textFormat: Text.PlainText
            font.bold: true
            color: row.added ? row.green : row.red
        }
        Label {
            id: line

            objectName: "compareText"
            Layout.fillWidth: true
            text: row.entry.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: row.entry.isHeader
            font.strikeout: row.removed
            color: row.removed ? row.colors.scheme.outline : row.entry.isHeader ? row.colors.primary : row.colors.text
        }
    }
}
