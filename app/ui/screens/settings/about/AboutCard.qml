import QtQuick
import QtQuick.Layouts
import Brindlewick

// A group of about rows on a rounded panel: the highest surface container at 40 % with a faint outline.
// The rows go into the card's column.
Rectangle {
    id: card

    default property alias rows: column.data
    readonly property Appearance colors: App.appearance

    implicitHeight: column.implicitHeight
    radius: 16
    color: Qt.rgba(card.colors.scheme.surfaceContainerHighest.r, card.colors.scheme.surfaceContainerHighest.g, card.colors.scheme.surfaceContainerHighest.b, 0.4)
    border.width: 1
    border.color: Qt.rgba(card.colors.scheme.outline.r, card.colors.scheme.outline.g, card.colors.scheme.outline.b, 0.1)

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0
    }
}
