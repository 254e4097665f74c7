pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The account at the foot of the sidebar: the avatar, the account's name and its sync line, and the
// account menu; collapsed, the avatar alone with both lines in its tooltip. A tap opens the account.
AbstractButton {
    id: row

    required property DesktopSidebarModel model
    property bool collapsed: false

    readonly property Appearance colors: App.appearance

    implicitHeight: row.collapsed ? 44 : Math.max(44, lines.implicitHeight + topPadding + bottomPadding)
    leftPadding: row.collapsed ? 0 : 8
    rightPadding: row.collapsed ? 0 : 2
    topPadding: row.collapsed ? 0 : 6
    bottomPadding: row.collapsed ? 0 : 6
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    // Without the account screen the row only shows the account and its sync state.
    Accessible.role: row.model.canOpenAccount ? Accessible.Button : Accessible.StaticText
    Accessible.name: row.model.accountName
    Accessible.description: row.model.syncLine
    Accessible.selected: row.model.accountSelected
    onClicked: row.model.openAccount()

    AppToolTip {
        objectName: "toolTip"
        text: row.model.accountName + "\n" + row.model.syncLine
        delay: 500
        visible: row.collapsed && row.hovered
    }

    background: Rectangle {
        radius: 8
        color: row.model.accountSelected ? row.colors.selectedFill : "transparent"

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: row.hovered && row.model.canOpenAccount
            color: row.colors.hoverFill
        }
    }

    contentItem: content

    Item {
        id: content

        Rectangle {
            id: avatar

            objectName: "avatar"
            x: row.collapsed ? (parent.width - width) / 2 : 0
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 14
            color: Qt.rgba(row.colors.primary.r, row.colors.primary.g, row.colors.primary.b, 0.16)

            RoundedPicture {
                id: avatarPicture

                anchors.fill: parent
                visible: String(row.model.avatarUrl).length > 0 && !avatarPicture.showsFallback
                source: row.model.avatarUrl
                radius: 14
            }

            Text {
                objectName: "avatarInitial"
                visible: !avatarPicture.visible && row.model.avatarInitial.length > 0
                anchors.centerIn: parent
                text: row.model.avatarInitial
                textFormat: Text.PlainText
                color: row.colors.primary
                font.pointSize: TextSizes.points(12 * row.colors.textScale)
                font.weight: Font.Bold
            }

            AppIcon {
                objectName: "avatarIcon"
                visible: !avatarPicture.visible && row.model.avatarInitial.length === 0
                anchors.centerIn: parent
                name: "person_outline"
                size: 16
                color: row.colors.primary
            }
        }

        Column {
            id: lines

            visible: !row.collapsed
            x: avatar.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, menuButton.x - x - 4)
            spacing: 1

            Text {
                objectName: "accountName"
                width: parent.width
                text: row.model.accountName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.colors.text
                font.pointSize: TextSizes.points(13 * row.colors.textScale)
                font.weight: Font.DemiBold
            }

            Row {
                width: parent.width
                spacing: 4

                BusyIndicator {
                    visible: row.model.syncing
                    running: visible
                    width: 9
                    height: 9
                    padding: 0
                    anchors.verticalCenter: parent.verticalCenter
                }

                Text {
                    objectName: "syncLine"
                    width: parent.width - (row.model.syncing ? 9 + parent.spacing : 0)
                    text: row.model.syncLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: row.model.syncFailed ? row.colors.error : row.colors.textMuted
                    font.pointSize: TextSizes.points(11.5 * row.colors.textScale)
                }
            }
        }

        ToolbarIconButton {
            id: menuButton

            objectName: "accountMenuButton"
            visible: !row.collapsed
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "more_horiz"
            tooltip: L10n.moreLabel
            boxSize: 28
            iconSize: 17
            onClicked: accountMenu.visible ? accountMenu.close() : accountMenu.open()

            SidebarMenu {
                id: accountMenu

                objectName: "accountMenu"
                // The row stands at the window's foot: the menu opens upwards, its right edge at the
                // button's.
                x: menuButton.width - accountMenu.width
                y: -accountMenu.height - 4

                SidebarMenuEntry {
                    objectName: "accountMenuImportGuides"
                    width: parent ? parent.width : implicitWidth
                    glyph: "download"
                    text: L10n.importGuides
                    onClicked: {
                        accountMenu.close();
                        row.model.openImportGuides();
                    }
                }

                SidebarMenuEntry {
                    objectName: "accountMenuTransfer"
                    visible: row.model.canOpenTransfer
                    width: parent ? parent.width : implicitWidth
                    glyph: "swap_horiz"
                    text: L10n.transferTitle
                    onClicked: {
                        accountMenu.close();
                        row.model.openTransfer();
                    }
                }

                SidebarMenuEntry {
                    objectName: "accountMenuInvite"
                    width: parent ? parent.width : implicitWidth
                    glyph: "favorite_border"
                    text: L10n.inviteFriends
                    onClicked: {
                        accountMenu.close();
                        row.model.inviteFriends();
                    }
                }
            }
        }
    }
}
