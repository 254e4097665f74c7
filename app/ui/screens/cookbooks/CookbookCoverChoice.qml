import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The cover box's choice: a picture from the gallery, or, when there is a cover, its removal. The sheet
// closes with "gallery" or "remove".
Item {
    id: choice

    required property bool hasCover
    readonly property Appearance colors: App.appearance

    objectName: "coverChoice"
    implicitHeight: choices.implicitHeight + 24
    width: parent ? parent.width : 360

    ColumnLayout {
        id: choices

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 8
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            bottomGap: 4
        }
        ItemDelegate {
            objectName: "chooseFromGallery"
            Layout.fillWidth: true
            text: L10n.chooseFromGallery
            leftPadding: 56
            onClicked: choice.Sheet.close("gallery")

            AppIcon {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                name: "photo_library"
                size: 22
                color: choice.colors.text
            }
        }
        ItemDelegate {
            objectName: "removeCover"
            visible: choice.hasCover
            Layout.fillWidth: true
            leftPadding: 56
            onClicked: choice.Sheet.close("remove")

            contentItem: Label {
                text: L10n.removeImage
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: choice.colors.error
                font: choice.colors.typography.bodyLarge
            }
            AppIcon {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                name: "delete_outline"
                size: 22
                color: choice.colors.error
            }
        }
    }
}
