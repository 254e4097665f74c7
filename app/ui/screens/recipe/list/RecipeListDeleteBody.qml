import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The question before several recipes go to the trash: the delete icon, "Delete <n> recipes?", the
// note, and Cancel beside Delete, which closes the sheet with true.
Item {
    id: body

    // { title, message, cancel, confirm }.
    required property var prompt

    readonly property Appearance colors: App.appearance

    implicitWidth: 400
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column

        x: 20
        y: 8
        width: body.width - 40
        spacing: 12

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            bottomGap: 4
        }
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "delete"
            size: 32
            color: body.colors.error
        }
        Text {
            objectName: "deleteTitle"
            Layout.fillWidth: true
            text: body.prompt.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: body.colors.text
            font.pointSize: TextSizes.points(18 * body.colors.textScale)
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            text: body.prompt.message
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: body.colors.textSecondary
            font.pointSize: TextSizes.points(14 * body.colors.textScale)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "deleteCancel"
                flat: true
                text: body.prompt.cancel
                onClicked: body.Sheet.close(false)
            }
            Button {
                objectName: "deleteConfirm"
                highlighted: true
                Material.accent: body.colors.error
                text: body.prompt.confirm
                onClicked: body.Sheet.close(true)
            }
        }
    }
}
