import QtQuick
import QtQuick.Controls
import Brindlewick

// An open item of the shopping panel, 42 high: an empty circle, the name as stored and, when there is
// one, the detail (quantity and unit) in faint text. A tap ticks it.
AbstractButton {
    id: item

    required property string name
    required property string detail

    readonly property Appearance colors: App.appearance

    implicitHeight: 42
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: item.name

    background: Rectangle {
        color: item.pressed ? item.colors.hairline : item.hovered ? item.colors.hoverFill : "transparent"
    }

    contentItem: content

    Item {
        id: content

        AppIcon {
            id: circle

            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "radio_button_unchecked"
            size: 20
            color: item.colors.textMuted
        }

        Text {
            objectName: "glanceName"
            x: circle.x + circle.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, (detailText.visible ? detailText.x - 8 : parent.width - 14) - x)
            text: item.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: item.colors.text
            font.pointSize: TextSizes.points(14.5 * item.colors.textScale)
            Accessible.ignored: true
        }

        Text {
            id: detailText

            objectName: "glanceDetail"
            visible: item.detail.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.4)
            text: item.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: item.colors.textMuted
            font.pointSize: TextSizes.points(13 * item.colors.textScale)
            Accessible.ignored: true
        }
    }
}
