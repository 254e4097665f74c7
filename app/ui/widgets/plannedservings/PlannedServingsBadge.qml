import QtQuick
import Brindlewick

// The people a planned meal is for, on its card: a people icon and the count in bold, both in the
// given colour. Assistive technology reads it as "6 people".
Row {
    id: badge

    required property int count
    required property color color
    // The text size in logical pixels; the icon is one pixel larger.
    required property real size

    spacing: 2
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.plannedServingsPeople(badge.count)

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "people"
        size: badge.size + 1
        color: badge.color
    }
    Text {
        objectName: "plannedServingsBadgeCount"
        anchors.verticalCenter: parent.verticalCenter
        text: badge.count
        textFormat: Text.PlainText
        color: badge.color
        font.pixelSize: badge.size
        font.bold: true
        Accessible.ignored: true
    }
}
