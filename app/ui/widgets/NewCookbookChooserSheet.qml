pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The new-cookbook choice: an empty cookbook, or a printed one found by its ISBN. The sheet closes with
// the route of the choice.
Item {
    id: sheet

    readonly property Appearance colors: App.appearance
    readonly property var options: [
        {
            "name": "createBlank",
            "icon": "create_new_folder",
            "title": L10n.isbnCreateBlank,
            "subtitle": L10n.isbnCreateBlankSubtitle,
            "route": "/cookbook/new/edit"
        },
        {
            "name": "addFromBarcode",
            "icon": "auto_stories",
            "title": L10n.isbnAddFromBarcode,
            "subtitle": L10n.isbnAddFromBarcodeSubtitle,
            "route": "/cookbooks/add-book"
        }
    ]

    objectName: "newCookbookChooser"
    implicitHeight: column.implicitHeight + 24
    width: parent ? parent.width : 420

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 12
        spacing: 4

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            bottomGap: 4
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            text: L10n.cookbookNew
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: sheet.colors.typography.titleLarge
            color: sheet.colors.text
        }
        Repeater {
            model: sheet.options

            ItemDelegate {
                id: row

                required property var modelData

                objectName: "chooser_" + row.modelData.name
                Layout.fillWidth: true
                leftPadding: 20
                rightPadding: 20
                topPadding: 10
                bottomPadding: 10
                Accessible.name: row.modelData.title
                onClicked: sheet.Sheet.close(row.modelData.route)

                contentItem: RowLayout {
                    spacing: 16

                    Rectangle {
                        implicitWidth: 44
                        implicitHeight: 44
                        radius: 22
                        color: Qt.alpha(sheet.colors.primary, 0.16)

                        AppIcon {
                            anchors.centerIn: parent
                            name: row.modelData.icon
                            size: 22
                            color: sheet.colors.primary
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: sheet.colors.typography.titleSmall
                            color: sheet.colors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: sheet.colors.typography.bodySmall
                            color: sheet.colors.textSecondary
                        }
                    }
                }
            }
        }
    }
}
