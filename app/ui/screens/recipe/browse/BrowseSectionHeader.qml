import QtQuick
import Brindlewick

// The header over a browse grid: on wide windows the icon in the primary colour beside the bold title,
// on narrower ones the group caption.
Item {
    id: header

    required property string title
    required property string icon
    property bool wide: header.Responsive.useExpandedSidebar

    implicitWidth: header.wide ? wideRow.implicitWidth : caption.implicitWidth
    implicitHeight: header.wide ? wideRow.implicitHeight : caption.implicitHeight

    Row {
        id: wideRow

        objectName: "wideHeader"
        visible: header.wide
        spacing: 8

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: header.icon
            size: 20
            color: App.appearance.scheme.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: header.title
            textFormat: Text.PlainText
            color: App.appearance.text
            font.family: App.appearance.typography.titleLarge.family
            font.pointSize: App.appearance.typography.titleLarge.pointSize
            font.weight: Font.Bold
        }
    }

    GroupLabel {
        id: caption

        objectName: "caption"
        width: header.width
        visible: !header.wide
        text: header.title
        leftInset: 4
        topInset: 24
        bottomInset: 8
    }
}
