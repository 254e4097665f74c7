import QtQuick
import QtQuick.Controls
import Brindlewick

// One active filter under the feed's filters: a pill with an optional icon, the label and a close
// mark; only the close mark takes a tap, and it removes the filter.
Rectangle {
    id: chip

    required property string label
    property string icon: ""

    readonly property Appearance colors: App.appearance

    signal removed

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 28
    radius: 16
    color: Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, 0.14)

    Row {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        x: 10
        spacing: 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.icon.length > 0
            name: chip.icon
            size: 12
            color: chip.colors.primary
        }
        Text {
            objectName: "activeFilterLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: chip.colors.primary
        }
        AbstractButton {
            id: remove

            objectName: "activeFilterRemove"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            Accessible.name: chip.label
            onClicked: chip.removed()

            background: Rectangle {
                radius: 10
                color: remove.pressed ? Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, 0.2) : "transparent"
            }
            contentItem: AppIcon {
                name: "close"
                size: 12
                color: chip.colors.primary
            }
        }
    }
}
