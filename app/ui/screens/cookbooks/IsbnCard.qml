import QtQuick
import Brindlewick

// A rounded card on the surface colour with a hairline frame; its children lie inside 20 pixels of
// padding.
Rectangle {
    id: card

    default property alias content: inner.data
    readonly property Appearance colors: App.appearance

    implicitHeight: inner.childrenRect.height + 40
    radius: 16
    color: card.colors.surface
    border.width: 1
    border.color: card.colors.hairline

    Item {
        id: inner

        x: 20
        y: 20
        width: card.width - 40
        height: inner.childrenRect.height
    }
}
