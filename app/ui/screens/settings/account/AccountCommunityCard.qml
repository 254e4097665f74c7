pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "COMMUNITY": a spinner while the card's one fetch runs, then the downloads, followers and following
// side by side, or, with nothing published, the invitation to publish, which opens the community
// screen where that screen is built.
AccountCardSection {
    id: card

    required property AccountScreenServices services
    readonly property CommunityStatsModel model: stats

    objectName: "communityCard"
    title: L10n.communitySection
    icon: "people"

    CommunityStatsModel {
        id: stats

        services: card.services
    }

    BusyIndicator {
        objectName: "communityCardSpinner"
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 16
        visible: stats.state === "loading"
        running: stats.state === "loading"
        implicitWidth: 28
        implicitHeight: 28
    }

    AbstractButton {
        id: invitation

        objectName: "communityInvitation"
        Layout.fillWidth: true
        visible: stats.state === "none"
        enabled: stats.invitationTappable
        implicitHeight: invitationText.implicitHeight + 40
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.publishCookbookToStart
        onClicked: stats.openCommunity()

        background: Rectangle {
            radius: 12
            color: invitation.enabled && invitation.hovered ? card.colors.hoverFill : "transparent"
        }
        contentItem: invitationContent

        Item {
            id: invitationContent

            RowLayout {
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12

                AppIcon {
                    name: "menu_book"
                    size: 24
                    color: card.colors.primary
                }
                Text {
                    id: invitationText

                    objectName: "communityInvitationText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.publishCookbookToStart
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.colors.textSecondary
                }
            }
        }
    }

    RowLayout {
        objectName: "communityFigures"
        Layout.fillWidth: true
        Layout.topMargin: 14
        Layout.bottomMargin: 14
        visible: stats.state === "figures"
        spacing: 0

        StatColumn {
            objectName: "statDownloads"
            value: stats.downloadsText
            label: L10n.communityStatDownloads
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: card.colors.hairline
        }
        StatColumn {
            objectName: "statFollowers"
            value: stats.followersText
            label: L10n.accountStatFollowers
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: card.colors.hairline
        }
        StatColumn {
            objectName: "statFollowing"
            value: stats.followingText
            label: L10n.accountStatFollowing
        }
    }

    // One figure: the value in a bold large title and its label under it.
    component StatColumn: ColumnLayout {
        id: column

        required property string value
        required property string label

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 2

        Text {
            objectName: "statValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: column.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: card.colors.text
            font.pointSize: TextSizes.points(22 * card.colors.textScale)
            font.bold: true
        }
        Text {
            objectName: "statLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: column.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: card.colors.textMuted
            font.pointSize: TextSizes.points(12 * card.colors.textScale)
        }
    }
}
