import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The first step of the reset: the warning and the choice between this device's recipe data and
// everything. A choice closes the dialog before the next step opens; Cancel or a click outside ends the
// reset with nothing deleted.
Dialog {
    id: dialog

    // The descriptions as the account's state has them (SettingsDataActions.resetTexts).
    required property var texts

    readonly property Appearance colors: App.appearance

    signal localChosen
    signal allChosen

    objectName: "resetChoiceDialog"
    anchors.centerIn: parent
    modal: true
    width: Math.min(460, (parent ? parent.width : 460) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 32)

    header: RowLayout {
        spacing: 12

        AppIcon {
            Layout.leftMargin: 24
            Layout.topMargin: 20
            name: "warning"
            size: 28
            color: dialog.colors.error
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 24
            text: L10n.resetApp
            wrapMode: Text.Wrap
            font.bold: true
            font.pointSize: TextSizes.points(18 * dialog.colors.textScale)
        }
    }

    // The dialog's one item, which it sizes to: the content scrolls when the window is short.
    Flickable {
        anchors.fill: parent
        implicitWidth: 400
        implicitHeight: contentHeight
        contentHeight: contentColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: contentColumn

            width: parent.width
            spacing: 12

            DialogMessage {
                Layout.fillWidth: true
                text: L10n.resetAppWarning
                color: dialog.colors.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: L10n.whatToDelete
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: dialog.colors.text
                font.bold: true
            }
            ResetOptionTile {
                objectName: "resetLocalChoice"
                Layout.fillWidth: true
                iconName: "smartphone"
                title: L10n.localData
                description: dialog.texts.localDescription
                onClicked: {
                    dialog.close();
                    dialog.localChosen();
                }
            }
            ResetOptionTile {
                objectName: "resetAllChoice"
                Layout.fillWidth: true
                iconName: "delete_forever"
                title: L10n.allData
                description: dialog.texts.allDescription
                onClicked: {
                    dialog.close();
                    dialog.allChosen();
                }
            }
        }
    }

    footer: RowLayout {
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "resetChoiceCancel"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: dialog.close()
        }
    }
}
