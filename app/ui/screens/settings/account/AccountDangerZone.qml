import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "DANGER ZONE": sign out at once, or delete the account after the dialog whose field must hold
// "DELETE" (white space around it allowed). The deletion removes the account at the backend only; the
// library on this device stays.
AccountCardSection {
    id: zone

    required property AccountScreenModel model

    objectName: "dangerZone"
    title: L10n.dangerZoneSection
    icon: "warning"

    ZoneRow {
        objectName: "dangerSignOut"
        iconName: "logout"
        text: L10n.signOut
        onClicked: zone.model.signOut()
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: zone.colors.hairline
    }
    ZoneRow {
        objectName: "dangerDeleteAccount"
        iconName: "delete"
        text: L10n.deleteAccount
        danger: true
        onClicked: deleteDialog.open()
    }

    Dialog {
        id: deleteDialog

        objectName: "deleteAccountDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(460, (parent ? parent.width : 460) - 32)
        // A fresh, empty field every time it opens.
        onAboutToShow: confirmField.text = ""
        onOpened: confirmField.forceActiveFocus()

        header: RowLayout {
            spacing: 10

            Item {
                implicitWidth: 14
            }
            AppIcon {
                Layout.topMargin: 20
                name: "warning"
                size: 26
                color: zone.colors.error
            }
            Text {
                objectName: "deleteAccountTitle"
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.rightMargin: 20
                text: L10n.deleteAccountTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: zone.colors.text
                font.pointSize: TextSizes.points(17 * zone.colors.textScale)
                font.bold: true
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: 12

            Text {
                objectName: "deleteAccountWarning"
                Layout.fillWidth: true
                text: L10n.deleteAccountWarning
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: zone.colors.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: L10n.typeDeleteToConfirmAccount
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: zone.colors.text
                font.bold: true
            }
            TextField {
                id: confirmField

                objectName: "deleteAccountField"
                Layout.fillWidth: true
                placeholderText: "DELETE"
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            }
        }

        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "deleteAccountCancel"
                Layout.bottomMargin: 12
                flat: true
                text: L10n.actionCancel
                onClicked: deleteDialog.reject()
            }
            Button {
                id: confirm

                objectName: "deleteAccountConfirm"
                Layout.bottomMargin: 12
                Layout.rightMargin: 16
                enabled: zone.model.deleteConfirmed(confirmField.text)
                text: L10n.deleteForever
                onClicked: {
                    deleteDialog.accept();
                    zone.model.deleteAccount();
                }

                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: zone.colors.danger
                    opacity: confirm.enabled ? 1 : 0.4
                }
                contentItem: Text {
                    leftPadding: 8
                    rightPadding: 8
                    text: confirm.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: zone.colors.onError
                    font.bold: true
                }
            }
        }
    }

    // A row of the zone: its icon and text, in the error colour for the deletion.
    component ZoneRow: AbstractButton {
        id: row

        required property string iconName
        property bool danger: false
        readonly property Appearance colors: App.appearance

        Layout.fillWidth: true
        implicitHeight: 52
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: row.text

        background: Rectangle {
            radius: 12
            color: row.hovered ? row.colors.hoverFill : "transparent"
        }
        contentItem: RowLayout {
            spacing: 14

            Item {
                implicitWidth: 2
            }
            AppIcon {
                name: row.iconName
                size: 22
                color: row.danger ? row.colors.error : row.colors.textMuted
            }
            Text {
                Layout.fillWidth: true
                text: row.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.danger ? row.colors.error : row.colors.text
                font.pointSize: TextSizes.points(15 * row.colors.textScale)
            }
        }
    }
}
