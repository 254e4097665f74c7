import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The home's reminder for a user without an account: "Cloud sync isn't on", when the last backup was
// made (or that there never was one), "Sign in", which opens the account screen, and a close button that
// puts the reminder off for 30 days. It checks once when it is placed and takes no space while hidden.
Item {
    id: banner

    // App.backupReminder and App.router; a test may hand in its own router.
    property BackupReminderBannerServices services: App.backupReminder
    property AppRouter router: App.router
    // The outer insets the home screen gives.
    property real leftInset: 16
    property real rightInset: 16
    property real topInset: 12
    property real bottomInset: 0

    // Whether what it asks for can be done here: signing in and backing up both start on the account
    // screen, so a home without that screen leaves the reminder out.
    property bool available: true

    readonly property bool shown: reminder.shown && banner.available
    // Whether its one check has answered.
    readonly property bool checked: reminder.checked
    readonly property Appearance colors: App.appearance

    objectName: "backupReminderBanner"
    visible: banner.shown
    implicitWidth: banner.shown ? surface.implicitWidth + banner.leftInset + banner.rightInset : 0
    implicitHeight: banner.shown ? surface.implicitHeight + banner.topInset + banner.bottomInset : 0

    BackupReminderBannerModel {
        id: reminder

        services: banner.services
    }

    Rectangle {
        id: surface

        x: banner.leftInset
        y: banner.topInset
        width: banner.width - banner.leftInset - banner.rightInset
        height: banner.height - banner.topInset - banner.bottomInset
        implicitWidth: row.implicitWidth + 24
        implicitHeight: row.implicitHeight + 20
        radius: 14
        color: banner.colors.selectedFill

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 6
            anchors.topMargin: 10
            anchors.bottomMargin: 10
            spacing: 12

            AppIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: "backup"
                size: 24
                color: banner.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "backupReminderTitle"
                    Layout.fillWidth: true
                    text: L10n.backupReminderTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.bold: true
                    font.pixelSize: 15
                    color: banner.colors.text
                }
                Label {
                    objectName: "backupReminderLine"
                    Layout.fillWidth: true
                    text: reminder.daysSinceLastBackup < 0 ? L10n.backupReminderNever : L10n.backupReminderDaysAgo(reminder.daysSinceLastBackup)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: banner.colors.textSecondary
                }
                Button {
                    objectName: "backupReminderSignIn"
                    Layout.leftMargin: -8
                    flat: true
                    topInset: 0
                    bottomInset: 0
                    padding: 8
                    implicitHeight: 32
                    Material.foreground: banner.colors.primary
                    text: L10n.backupReminderAction
                    onClicked: {
                        if (banner.router)
                            banner.router.push("/settings/account");
                    }
                }
            }
            ToolbarIconButton {
                objectName: "backupReminderSnooze"
                Layout.alignment: Qt.AlignTop
                icon: "close"
                tooltip: L10n.backupReminderSnooze
                onClicked: reminder.snooze()
            }
        }
    }
}
