import QtQuick
import Brindlewick

// The title row of a nutrition block: an icon in the primary colour, the title filling the width and,
// when given, a control at the end (trailing, e.g. a toggle or a button).
Item {
    id: sectionTitle

    property string title
    property string icon
    // Shown at the right end, vertically centred; null for none.
    property Item trailing: null

    readonly property Appearance colors: App.appearance

    implicitWidth: (iconItem.visible ? 26 : 0) + titleText.implicitWidth + (trailingBox.visible ? trailingBox.width + 8 : 0)
    implicitHeight: Math.max(titleText.implicitHeight, 18, sectionTitle.trailing ? sectionTitle.trailing.implicitHeight : 0)

    onTrailingChanged: {
        if (sectionTitle.trailing) {
            sectionTitle.trailing.parent = trailingBox;
        }
    }

    AppIcon {
        id: iconItem

        objectName: "sectionTitleIcon"
        anchors.verticalCenter: parent.verticalCenter
        visible: sectionTitle.icon.length > 0
        width: iconItem.visible ? 18 : 0
        name: sectionTitle.icon
        size: 18
        color: sectionTitle.colors.primary
    }
    Text {
        id: titleText

        objectName: "sectionTitleText"
        anchors.left: iconItem.right
        anchors.leftMargin: iconItem.visible ? 8 : 0
        anchors.right: trailingBox.left
        anchors.rightMargin: trailingBox.visible ? 8 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: sectionTitle.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: sectionTitle.colors.typography.titleSmall.family
        font.pixelSize: sectionTitle.colors.typography.titleSmall.pixelSize
        font.weight: Font.Bold
        color: sectionTitle.colors.text
    }
    Item {
        id: trailingBox

        objectName: "sectionTitleTrailing"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: sectionTitle.trailing !== null
        width: sectionTitle.trailing ? sectionTitle.trailing.implicitWidth : 0
        height: sectionTitle.trailing ? sectionTitle.trailing.implicitHeight : 0
    }
}
