import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The look of a course or category field: a rounded box with a label, a leading emoji (or an icon
// when nothing is set), the content and a drop-down arrow; a tap anywhere asks for the sheet.
Rectangle {
    id: frame

    required property string label
    required property string leadingEmoji
    required property string leadingIcon
    default property alias content: contentRow.data

    readonly property Appearance colors: App.appearance

    signal tapped

    implicitHeight: Math.max(56, column.implicitHeight + 16)
    radius: 12
    color: "transparent"
    border.color: hover.hovered ? frame.colors.primary : Qt.alpha(frame.colors.border, 0.6)

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: frame.tapped()
    }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 12

        Label {
            visible: frame.leadingEmoji.length > 0
            text: frame.leadingEmoji
            textFormat: Text.PlainText
            font.pixelSize: 20
        }
        AppIcon {
            visible: frame.leadingEmoji.length === 0
            name: frame.leadingIcon
            size: 22
            color: frame.colors.textSecondary
        }
        ColumnLayout {
            id: column

            Layout.fillWidth: true
            spacing: 2

            Label {
                text: frame.label
                font.pixelSize: 11
                color: frame.colors.textSecondary
            }
            RowLayout {
                id: contentRow

                Layout.fillWidth: true
            }
        }
        AppIcon {
            name: "arrow_drop_down"
            size: 24
            color: frame.colors.textSecondary
        }
    }
}
