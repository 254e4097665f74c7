pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Five stars for an average rating (full at or above i, half at or above i - 0.5), then the count
// in parentheses when there is one.
Row {
    id: stars

    // A number from 0 to 5; anything else shows five empty stars.
    property var rating: 0
    property int count: 0

    readonly property var fills: CommunityCardFormat.starFills(stars.rating)

    spacing: 0

    Repeater {
        model: stars.fills

        AppIcon {
            required property int modelData

            objectName: "star"
            name: modelData === 2 ? "star" : (modelData === 1 ? "star_half" : "star_border")
            size: 18
            color: modelData > 0 ? "#FFB300" : Qt.rgba(App.appearance.scheme.outline.r, App.appearance.scheme.outline.g, App.appearance.scheme.outline.b, 0.3)
        }
    }
    Item {
        width: 4
        height: 1
        visible: countLabel.visible
    }
    Label {
        id: countLabel

        objectName: "starCount"
        anchors.verticalCenter: parent.verticalCenter
        visible: stars.count > 0
        text: CommunityCardFormat.ratingCount(stars.count)
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: App.appearance.scheme.outline
    }
}
