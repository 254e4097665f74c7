pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brindlewick

// The titles of the recipes a publish step speaks of, centred, one under the other; past 180 pixels
// the list scrolls instead of pushing the buttons away.
ListView {
    id: titles

    required property var recipeTitles

    implicitHeight: Math.min(titles.contentHeight, 180)
    interactive: titles.contentHeight > 180
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: titles.recipeTitles
    ScrollBar.vertical: ScrollBar {
        policy: titles.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
    }

    delegate: Label {
        id: line

        required property string modelData

        width: titles.width
        horizontalAlignment: Text.AlignHCenter
        text: line.modelData
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: App.appearance.bodyPixelSize
        color: App.appearance.scheme.onSurface
        topPadding: 2
        bottomPadding: 2
    }
}
