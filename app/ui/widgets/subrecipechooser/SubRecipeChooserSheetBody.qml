pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The chooser's sheet: the action's title, how many sub-recipes the chosen recipes link, the rows
// (linked recipes indented under the recipe that links them, every row ticked at first), and Cancel
// beside the confirm button, which counts the ticked rows and closes the sheet with true.
Item {
    id: body

    required property SubRecipeChooserSheet sheet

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
            objectName: "chooserTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: body.sheet.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: body.colors.text
            font.pointSize: TextSizes.points(18 * body.colors.textScale)
            font.weight: Font.Bold
        }
        Text {
            objectName: "chooserSubtitle"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 4
            text: body.sheet.subtitle
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: body.colors.scheme.outline
            font.pointSize: TextSizes.points(12 * body.colors.textScale)
        }
        ListView {
            id: rows

            objectName: "chooserRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 12
            Layout.preferredHeight: rows.contentHeight
            implicitHeight: rows.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: body.sheet
            ScrollBar.vertical: ScrollBar {}

            delegate: SubRecipeChooserRow {
                width: rows.width
                destructive: body.sheet.destructive
                onToggled: row => body.sheet.toggle(row)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: body.colors.hairline
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            Button {
                objectName: "chooserCancel"
                flat: true
                text: body.sheet.cancelLabel
                onClicked: body.Sheet.close(false)
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "chooserConfirm"
                highlighted: true
                enabled: body.sheet.confirmEnabled
                text: body.sheet.confirmLabel
                Material.accent: body.sheet.destructive ? body.colors.error : body.colors.primary
                onClicked: body.Sheet.close(true)
            }
        }
    }
}
