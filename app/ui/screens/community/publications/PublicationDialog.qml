import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// A question of the my-publications screen: the title, the message, Cancel as a text button and the
// confirming button last, filled (in the error colour for a removal). Escape or a press outside it
// cancels.
Dialog {
    id: dialog

    property string message
    property string confirmLabel
    property bool destructive: false
    readonly property Appearance colors: App.appearance

    signal confirmed

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    Material.accent: dialog.colors.primary
    Material.background: dialog.colors.surface

    header: Label {
        objectName: "dialogTitle"
        leftPadding: 24
        rightPadding: 24
        topPadding: 20
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: dialog.colors.text
        font.bold: true
        font.pixelSize: 20
    }

    DialogMessage {
        objectName: "dialogMessage"
        text: dialog.message
        color: dialog.colors.textSecondary
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        PublicationButton {
            objectName: "dialogCancel"
            Layout.bottomMargin: 12
            look: "text"
            text: L10n.actionCancel
            onClicked: dialog.reject()
        }
        PublicationButton {
            objectName: "dialogConfirm"
            Layout.bottomMargin: 12
            Layout.rightMargin: 16
            tone: dialog.destructive ? dialog.colors.error : dialog.colors.primary
            text: dialog.confirmLabel
            onClicked: {
                dialog.close();
                dialog.confirmed();
            }
        }
    }
}
