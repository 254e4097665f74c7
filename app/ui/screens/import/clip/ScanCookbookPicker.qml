pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A sheet that asks for one cookbook: the title and the message, then a row per cookbook. It closes
// with the chosen cookbook's id.
Item {
    id: picker

    required property string title
    required property string message
    // { id, name }, in the order to offer them.
    required property var cookbooks

    readonly property Appearance colors: App.appearance

    objectName: "cookbookPicker"
    implicitHeight: header.implicitHeight + list.contentHeight + 40
    width: parent ? parent.width : 420

    ColumnLayout {
        id: header

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        anchors.topMargin: 8
        spacing: 6

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            bottomGap: 4
        }
        Label {
            Layout.fillWidth: true
            text: picker.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: picker.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
            color: picker.colors.text
        }
        Label {
            Layout.fillWidth: true
            text: picker.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: picker.colors.typography.bodyMedium
            color: picker.colors.textSecondary
        }
    }

    ListView {
        id: list

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: picker.cookbooks

        delegate: ItemDelegate {
            id: row

            required property var modelData
            required property int index

            objectName: "cookbookRow" + row.index
            width: list.width
            Accessible.name: row.modelData.name
            onClicked: picker.Sheet.close(row.modelData.id)

            contentItem: RowLayout {
                spacing: 16

                AppIcon {
                    name: "menu_book"
                    size: 22
                    color: picker.colors.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: row.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: picker.colors.typography.bodyLarge
                    color: picker.colors.text
                }
            }
        }
    }
}
