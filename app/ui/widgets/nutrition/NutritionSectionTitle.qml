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

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(titleText.implicitHeight, 18, sectionTitle.trailing ? sectionTitle.trailing.implicitHeight : 0)

    onTrailingChanged: {
        if (sectionTitle.trailing) {
            sectionTitle.trailing.parent = trailingBox;
        }
    }

    Row {
        id: row

        width: sectionTitle.width
        height: sectionTitle.height
        spacing: 8

        AppIcon {
            objectName: "sectionTitleIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: sectionTitle.icon.length > 0
            name: sectionTitle.icon
            size: 18
            color: sectionTitle.colors.primary
        }
        Text {
            id: titleText

            objectName: "sectionTitleText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - (sectionTitle.icon.length > 0 ? 18 + row.spacing : 0) - (trailingBox.width > 0 ? trailingBox.width + row.spacing : 0))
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
            anchors.verticalCenter: parent.verticalCenter
            visible: sectionTitle.trailing !== null
            width: sectionTitle.trailing ? sectionTitle.trailing.implicitWidth : 0
            height: sectionTitle.trailing ? sectionTitle.trailing.implicitHeight : 0
        }
    }
}
