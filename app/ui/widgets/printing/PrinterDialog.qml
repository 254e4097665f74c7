pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The printer dialog of our own: the title, the job's name, "Save as PDF" and then this computer's
// printers as rows of which one is chosen (a tap chooses another), and Cancel beside Print, which
// closes the sheet with true.
Item {
    id: body

    required property PrinterDialogModel dialog

    readonly property Appearance colors: App.appearance
    readonly property real maxHeight: body.Responsive.height * 0.8

    implicitWidth: 480
    implicitHeight: Math.min(body.maxHeight, column.implicitHeight)
    Material.accent: body.colors.primary

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 12
        }
        Text {
            objectName: "printerDialogTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: body.dialog.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: body.colors.text
            font.pointSize: TextSizes.points(18 * body.colors.textScale)
            font.weight: Font.Bold
        }
        Text {
            objectName: "printerDialogJob"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 4
            text: body.dialog.jobName
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            maximumLineCount: 1
            color: body.colors.scheme.outline
            font.pointSize: TextSizes.points(12 * body.colors.textScale)
        }
        ListView {
            id: rows

            objectName: "printerRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 12
            Layout.preferredHeight: rows.contentHeight
            implicitHeight: rows.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: body.dialog
            spacing: 8
            ScrollBar.vertical: ScrollBar {}

            delegate: AbstractButton {
                id: row

                required property int index
                required property string name
                required property string description
                required property bool isFile
                required property bool isDefault
                required property bool isCurrent

                objectName: "printerRow" + row.index
                x: 16
                width: rows.width - 32
                checkable: true
                checked: row.isCurrent
                padding: 12
                Accessible.role: Accessible.RadioButton
                Accessible.name: row.name
                Accessible.description: row.description
                Accessible.checkable: true
                Accessible.checked: row.checked
                onClicked: body.dialog.choose(row.index)

                background: Rectangle {
                    radius: 12
                    color: row.checked ? body.colors.selectedFill : (row.hovered ? body.colors.hoverFill : "transparent")
                    border.width: row.checked ? 2 : 1
                    border.color: row.checked ? body.colors.primary : body.colors.hairline
                }
                contentItem: RowLayout {
                    spacing: 12

                    AppIcon {
                        name: row.checked ? "radio_button_checked" : "radio_button_unchecked"
                        size: 22
                        color: row.checked ? body.colors.primary : body.colors.textSecondary
                    }
                    AppIcon {
                        name: row.isFile ? "picture_as_pdf" : "print"
                        size: 22
                        color: body.colors.textSecondary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            objectName: "printerName"
                            Layout.fillWidth: true
                            text: row.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: body.colors.typography.titleSmall
                            color: body.colors.text
                        }
                        Label {
                            objectName: "printerDescription"
                            Layout.fillWidth: true
                            visible: row.description !== ""
                            text: row.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: body.colors.typography.bodySmall
                            color: body.colors.textSecondary
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: 1
            color: body.colors.hairline
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            Button {
                objectName: "printerCancel"
                flat: true
                text: body.dialog.cancelLabel
                onClicked: body.Sheet.close(false)
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "printerPrint"
                highlighted: true
                text: body.dialog.printLabel
                onClicked: body.Sheet.close(true)
            }
        }
    }
}
