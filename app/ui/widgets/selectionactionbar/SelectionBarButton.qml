import QtQuick
import QtQuick.Controls
import Brindlewick

// One button of the selection bar's wide form: the icon and the one-line label, or the icon alone when
// there is no label, with a tooltip after 700 ms of hovering.
AbstractButton {
    id: button

    required property string iconName
    property string label: ""
    property bool destructive: false
    // The hover text; the label by default.
    property string tooltip: button.label
    property real iconSize: 17
    // The square size of an icon-only button; 0 for a button sized by its content.
    property real boxSize: 0
    property color foreground: button.destructive ? button.colors.error : button.colors.text

    readonly property Appearance colors: App.appearance

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    implicitWidth: button.boxSize > 0 ? button.boxSize : contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: button.boxSize > 0 ? button.boxSize : Math.max(34, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: button.boxSize > 0 ? 0 : 10
    rightPadding: button.boxSize > 0 ? 0 : 10
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: button.tooltip

    AppToolTip {
        objectName: "toolTip"
        text: button.tooltip
        delay: 700
        visible: button.hovered && button.tooltip.length > 0
    }

    background: Rectangle {
        radius: 8
        color: button.pressed ? button.colors.hairline : (button.hovered ? button.colors.hoverFill : "transparent")
    }

    contentItem: content

    Item {
        id: content

        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                size: button.iconSize
                color: button.foreground
            }

            Text {
                objectName: "buttonLabel"
                visible: button.label.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: button.foreground
                font.pointSize: TextSizes.points(13 * button.colors.textScale)
                font.weight: Font.Medium
            }
        }
    }
}
