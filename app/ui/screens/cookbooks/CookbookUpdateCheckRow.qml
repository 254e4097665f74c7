import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One recipe of the update sheet with its box at the start: a tap on the row or the box asks for the
// other state (toggledTo); the row shows what it is given. With trash, a bin at the end tells that a
// ticked recipe goes to the trash.
ItemDelegate {
    id: row

    required property string title
    property bool trash: false
    readonly property Appearance colors: App.appearance

    signal toggledTo(bool ticked)

    leftPadding: 8
    rightPadding: 20
    topPadding: 0
    bottomPadding: 0
    implicitHeight: 44
    Accessible.role: Accessible.CheckBox
    Accessible.name: row.title
    Accessible.checked: row.checked
    onClicked: row.toggledTo(!row.checked)

    contentItem: RowLayout {
        spacing: 4

        CheckBox {
            objectName: "checkRowBox"
            checked: row.checked
            enabled: row.enabled
            focusPolicy: Qt.NoFocus
            onToggled: row.toggledTo(!row.checked)
        }
        Label {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: row.colors.typography.bodyMedium
            color: row.colors.text
        }
        AppIcon {
            visible: row.trash
            name: "delete_outline"
            size: 20
            color: row.colors.textMuted
        }
    }
}
