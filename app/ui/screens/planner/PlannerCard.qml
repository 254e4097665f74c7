import QtQuick
import Brindlewick

// The frame around every planner content area: rounded corners, the surface colour, a hairline
// border, the content clipped to the corners.
Rectangle {
    id: card

    property real padding: 0
    default property alias content: inner.data

    readonly property Appearance colors: App.appearance

    radius: 12
    color: card.colors.surface
    border.color: card.colors.hairline
    clip: true

    Item {
        id: inner

        anchors.fill: parent
        anchors.margins: card.padding
    }
}
