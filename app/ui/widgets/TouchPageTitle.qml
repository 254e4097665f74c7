import QtQuick
import Brindlewick

// The large title of a touch-style page, in the serif, on one line.
Text {
    id: title

    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    color: App.appearance.text
    font.family: App.appearance.headlineFamily
    font.pointSize: TextSizes.points(24 * App.appearance.textScale)
    font.weight: Font.DemiBold
    font.letterSpacing: -0.3
}
