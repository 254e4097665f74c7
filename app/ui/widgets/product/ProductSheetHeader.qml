pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The product sheet's header: the product's picture in a 96 box (a package in its place while there
// is none, it is read or it cannot be), and beside it the brand, the name and the facts as small chips.
RowLayout {
    id: header

    required property ProductSheetView view

    readonly property Appearance colors: App.appearance

    spacing: 16

    Rectangle {
        objectName: "productPictureBox"
        Layout.alignment: Qt.AlignTop
        implicitWidth: 96
        implicitHeight: 96
        radius: 12
        color: "white"
        border.width: 1
        border.color: header.colors.hairline

        RoundedPicture {
            id: picture

            objectName: "productPicture"
            anchors.fill: parent
            anchors.margins: 1
            radius: 11
            fillMode: RoundedPicture.Fit
            decodeSize.width: 192
            decodeSize.height: 192
            source: header.view.picture
        }
        Rectangle {
            objectName: "productPicturePlaceholder"
            anchors.fill: parent
            anchors.margins: 1
            radius: 11
            visible: picture.status !== RoundedPicture.Ready
            color: Qt.rgba(header.colors.text.r, header.colors.text.g, header.colors.text.b, 0.05)

            AppIcon {
                anchors.centerIn: parent
                name: "inventory_2"
                size: 40
                color: header.colors.textMuted
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 6

        Text {
            objectName: "productBrand"
            Layout.fillWidth: true
            visible: header.view.brand.length > 0
            text: header.view.brand
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: header.colors.primary
            font.pixelSize: header.colors.typography.labelLarge.pixelSize
            font.weight: Font.Bold
        }
        Text {
            objectName: "productName"
            Layout.fillWidth: true
            text: header.view.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: header.colors.text
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Flow {
            objectName: "metaChips"
            Layout.fillWidth: true
            Layout.topMargin: 2
            visible: header.view.chips.length > 0
            spacing: 6

            Repeater {
                model: header.view.chips

                Rectangle {
                    id: chip

                    required property var modelData
                    // The icon font has no barcode.
                    readonly property bool drawnIcon: chip.modelData.icon === "barcode"

                    objectName: "metaChip_" + chip.modelData.kind
                    width: Math.min(220, chipText.implicitWidth + 14 + 4 + 2 * 8)
                    height: Math.max(chipText.implicitHeight, 14) + 2 * 4
                    radius: 8
                    color: Qt.rgba(header.colors.text.r, header.colors.text.g, header.colors.text.b, 0.06)

                    AppIcon {
                        id: chipIcon

                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !chip.drawnIcon
                        name: chip.drawnIcon ? "" : chip.modelData.icon
                        size: 14
                        color: header.colors.textMuted
                    }
                    BarcodeGlyph {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chip.drawnIcon
                        size: 14
                        color: header.colors.textMuted
                    }
                    Text {
                        id: chipText

                        objectName: "metaChipText"
                        anchors.left: chipIcon.right
                        anchors.leftMargin: 4
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: header.colors.textSecondary
                        font.pixelSize: header.colors.typography.bodySmall.pixelSize
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }
}
