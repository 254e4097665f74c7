import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "Cloud Sync": "Sync Now" with the subtitle of the sync state and, at its end, "Sync" (a spinner
// while the run this card started goes on), and the warnings of the last run under it.
AccountCardSection {
    id: card

    required property AccountScreenServices services
    readonly property CloudSyncCardModel model: syncCard

    objectName: "cloudSyncCard"
    title: L10n.accountCloudSync
    icon: "cloud"

    CloudSyncCardModel {
        id: syncCard

        services: card.services
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 14
        spacing: 14

        AppIcon {
            Layout.alignment: Qt.AlignVCenter
            name: syncCard.syncing ? "sync" : "cloud_done"
            size: 24
            color: card.colors.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Text {
                objectName: "syncNowTitle"
                Layout.fillWidth: true
                text: L10n.accountSyncNow
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.colors.text
                font.pointSize: TextSizes.points(15 * card.colors.textScale)
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "syncSubtitle"
                Layout.fillWidth: true
                text: syncCard.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: syncCard.subtitleIsError ? card.colors.error : card.colors.textMuted
                font.pointSize: TextSizes.points(13 * card.colors.textScale)
            }
        }
        BusyIndicator {
            objectName: "syncCardSpinner"
            visible: syncCard.syncing
            running: syncCard.syncing
            implicitWidth: 24
            implicitHeight: 24
        }
        // A tonal button: the primary colour's tint under its text, a little deeper under the pointer.
        Button {
            id: syncButton

            objectName: "syncCardButton"
            visible: !syncCard.syncing
            text: L10n.sync
            hoverEnabled: true
            onClicked: syncCard.sync()

            background: Rectangle {
                implicitWidth: 72
                implicitHeight: 36
                radius: 18
                color: Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, syncButton.down ? 0.3 : syncButton.hovered ? 0.22 : 0.14)
                border.width: syncButton.visualFocus ? 2 : 0
                border.color: card.colors.primary
            }
            contentItem: Text {
                leftPadding: 8
                rightPadding: 8
                text: syncButton.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: card.colors.primary
                font.bold: true
            }
        }
    }

    SyncHealthTiles {
        objectName: "syncCardHealth"
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        Layout.bottomMargin: visible ? 12 : 0
        visible: !syncCard.syncing && model.lines.length > 0
        model: SyncHealthTilesModel {
            sharedPushFailed: syncCard.sharedPushFailed
            sharedPullFailed: syncCard.sharedPullFailed
            pantryFailed: syncCard.pantryFailed
        }
    }
}
