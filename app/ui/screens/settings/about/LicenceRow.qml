import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One bundled component of the licence page: its name and licence; a tap opens its licence's full
// text below, read only while it is open (Qt's alone is over a hundred kilobytes).
ColumnLayout {
    id: component

    required property var modelData
    required property AboutScreenModel about
    property bool open: false

    readonly property Appearance colors: App.appearance

    signal toggled

    objectName: "licence_" + component.modelData.id
    spacing: 0

    AbstractButton {
        id: row

        objectName: "licenceRow"
        Layout.fillWidth: true
        hoverEnabled: true
        padding: 12
        Accessible.role: Accessible.Button
        Accessible.name: component.modelData.name
        onClicked: component.toggled()

        background: Rectangle {
            radius: 10
            color: row.hovered ? component.colors.hoverFill : "transparent"
        }

        contentItem: RowLayout {
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: component.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: component.colors.text
                    font.family: component.colors.typography.bodyLarge.family
                    font.pixelSize: component.colors.typography.bodyLarge.pixelSize
                    font.weight: Font.DemiBold
                }
                Text {
                    Layout.fillWidth: true
                    text: component.modelData.licence
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: component.colors.scheme.outline
                    font: component.colors.typography.bodySmall
                }
            }
            AppIcon {
                name: component.open ? "expand_less" : "expand_more"
                size: 22
                color: component.colors.scheme.outline
            }
        }
    }

    Text {
        objectName: "licenceText"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.bottomMargin: 12
        visible: component.open
        text: component.open ? component.about.licenceText(component.modelData.id) : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: component.colors.textSecondary
        font.family: "monospace"
        font.pixelSize: 11
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: component.colors.hairline
    }
}
