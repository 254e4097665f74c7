import QtQuick
import QtQuick.Layouts
import Brindlewick

// The frame every moderation card shares: a full-width card whose lines stand in one column.
Rectangle {
    id: frame

    default property alias lines: column.data

    readonly property Appearance colors: App.appearance

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: frame.colors.surface
    border.width: 1
    border.color: frame.colors.hairline

    ColumnLayout {
        id: column

        x: 16
        y: 16
        width: frame.width - 32
        spacing: 6
    }
}
