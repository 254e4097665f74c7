pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The notification settings of "/settings/notifications": the switch of the notifications about new
// downloads of the user's published recipes, and a note when the system refuses notifications. The
// switch shows what the preference holds (off while the system refuses), is disabled while a change
// runs, and the change's outcome comes as a banner.
Page {
    id: screen

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    property NotificationSettingsServices services: App.notificationSettings
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    readonly property NotificationSettingsModel notifications: notificationsModel
    readonly property Appearance colors: App.appearance

    objectName: "notificationSettingsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    NotificationSettingsModel {
        id: notificationsModel

        services: screen.services
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "notificationSettingsBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.settingsNotifications
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 760
        minSidePadding: 16
        topPadding: 8
        bottomPadding: 24

        Flickable {
            id: list

            objectName: "notificationSettingsList"
            anchors.fill: parent
            contentWidth: list.width
            contentHeight: content.implicitHeight + cap.insets.top + cap.insets.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: content

                x: cap.insets.left
                y: cap.insets.top
                width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                spacing: 8

                Text {
                    objectName: "notificationSectionHeader"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    text: L10n.settingsNotifCommunity
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.primary
                    font.family: screen.colors.typography.titleSmall.family
                    font.pixelSize: screen.colors.typography.titleSmall.pixelSize
                    font.weight: Font.Bold
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: switchRow.implicitHeight + 24
                    radius: 12
                    color: screen.colors.scheme.surfaceContainerLow

                    RowLayout {
                        id: switchRow

                        x: 16
                        y: 12
                        width: parent.width - 28
                        spacing: 16

                        AppIcon {
                            name: "download"
                            size: 24
                            color: screen.colors.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Text {
                                Layout.fillWidth: true
                                text: L10n.settingsNotifNewDownloads
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: screen.colors.text
                                font: screen.colors.typography.bodyLarge
                            }
                            Text {
                                Layout.fillWidth: true
                                text: L10n.settingsNotifNewDownloadsSubtitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: screen.colors.textSecondary
                                font: screen.colors.typography.bodySmall
                            }
                        }
                        Switch {
                            id: toggle

                            objectName: "newDownloadsSwitch"
                            Layout.alignment: Qt.AlignVCenter
                            Accessible.name: L10n.settingsNotifNewDownloads
                            checked: notificationsModel.switchOn
                            enabled: !notificationsModel.busy
                            onToggled: {
                                notificationsModel.setDownloads(toggle.checked);
                                // The switch shows what the preference then holds, not where the tap left it.
                                toggle.checked = Qt.binding(() => notificationsModel.switchOn);
                            }
                        }
                    }
                }

                Text {
                    objectName: "permissionRefusedNote"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    visible: notificationsModel.refused
                    text: L10n.notifPermissionDenied
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.scheme.outline
                    font: screen.colors.typography.bodySmall
                }
            }
        }
    }
}
