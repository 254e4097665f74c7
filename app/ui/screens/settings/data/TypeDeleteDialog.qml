import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The final confirmation: what the scope deletes, and the word of the language shown to type before
// Delete is enabled. The field has no submit action, so Enter confirms nothing.
Dialog {
    id: dialog

    required property SettingsDataActions actions
    // 0 this device's recipe data, 1 everything.
    property int scope: 0
    readonly property bool wordTyped: {
        L10n.language;
        return dialog.actions.confirmsWord(field.text);
    }

    readonly property Appearance colors: App.appearance

    signal confirmed(int scope)

    objectName: "typeDeleteDialog"
    anchors.centerIn: parent
    modal: true
    width: Math.min(460, (parent ? parent.width : 460) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 32)
    onOpened: field.forceActiveFocus()

    header: RowLayout {
        spacing: 12

        AppIcon {
            Layout.leftMargin: 24
            Layout.topMargin: 20
            name: "delete_forever"
            size: 28
            color: dialog.colors.error
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 24
            text: L10n.finalConfirmation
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
                objectName: "typeDeleteWarning"
                Layout.fillWidth: true
                text: {
                    L10n.language;
                    return dialog.actions.finalWarning(dialog.scope);
                }
                color: dialog.colors.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }
            Text {
                Layout.fillWidth: true
                text: L10n.typeDeleteToConfirm
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: dialog.colors.text
                font.bold: true
            }
            TextField {
                id: field

                objectName: "typeDeleteField"
                Layout.fillWidth: true
                placeholderText: L10n.typeDeleteHint
                inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                // No submit: the reset starts from the button only.
                Keys.onReturnPressed: event => event.accepted = true
                Keys.onEnterPressed: event => event.accepted = true
            }
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "typeDeleteCancel"
            Layout.bottomMargin: 8
            flat: true
            text: L10n.actionCancel
            onClicked: dialog.close()
        }
        DangerButton {
            objectName: "typeDeleteConfirm"
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            text: L10n.actionDelete
            enabled: dialog.wordTyped
            onClicked: {
                const scope = dialog.scope;
                dialog.close();
                dialog.confirmed(scope);
            }
        }
    }
}
