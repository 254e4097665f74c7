import QtQuick
import Brindlewick

// The count at the end of a navigation row: the number, "9999+" from 10000 on, at size 12; emphasised
// in the primary colour, else in muted text.
Text {
    id: count

    required property int count
    property bool emphasized: false

    text: ControlTexts.rowCount(count.count)
    textFormat: Text.PlainText
    color: count.emphasized ? App.appearance.primary : App.appearance.textMuted
    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
    font.weight: count.emphasized ? Font.DemiBold : Font.Medium
}
