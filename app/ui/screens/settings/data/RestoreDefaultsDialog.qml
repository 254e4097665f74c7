import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The question before the starter recipes are added again; a click outside counts as no.
Dialog {
    id: dialog

    readonly property Appearance colors: App.appearance

    signal confirmed

    objectName: "restoreDefaultsDialog"
    anchors.centerIn: parent
    modal: true
    title: L10n.settingsRestoreDefaults
    width: Math.min(420, (parent ? parent.width : 420) - 32)

    DialogMessage {
        text: L10n.settingsRestoreDefaultsConfirm
        color: dialog.colors.textSecondary
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "restoreDefaultsCancel"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: dialog.close()
        }
        Button {
            id: addButton

            objectName: "restoreDefaultsAdd"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: L10n.actionAdd
            onClicked: {
                dialog.close();
                dialog.confirmed();
            }
            background: Rectangle {
                implicitHeight: 40
                implicitWidth: 88
                radius: 20
                color: dialog.colors.primary
            }
            contentItem: Text {
                text: addButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: dialog.colors.onPrimary
                font.bold: true
            }
        }
    }
}
