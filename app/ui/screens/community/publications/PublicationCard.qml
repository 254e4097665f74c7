import QtQuick
import QtQuick.Layouts
import Brindlewick

// One publication of the user's: the cover at 16:9 with its kind badge, the title beside its state,
// how long ago it was published with "Changed" when its cookbook here changed since, its figures, Edit
// and Push update side by side, Unpublish, and the moderation note of a publication in review or
// removed. The card keeps no state: every action goes to the screen.
Rectangle {
    id: card

    required property string publicationId
    required property string title
    // The cover's path within the publication; empty for none.
    required property string imagePath
    required property string kind
    required property string status
    // The English relative time since the publication was made ("3 days ago").
    required property string updatedAgo
    required property int recipeCount
    required property int downloadCount
    required property real averageRating
    required property int ratingCount
    // Its cookbook on this device changed since it was published.
    required property bool changed
    // Push update is withheld while an update of all runs.
    property bool pushUpdateEnabled: true
    property CommunityWidgetServices services: App.communityWidgets

    readonly property Appearance colors: App.appearance
    readonly property var badge: PublicationFormat.texts.kindBadge(card.kind)
    readonly property string note: PublicationFormat.texts.reviewNote(card.status)

    signal editRequested
    signal pushUpdateRequested
    signal unpublishRequested

    objectName: "publicationCard"
    implicitHeight: column.implicitHeight + 14
    radius: 16
    color: card.colors.surface
    border.width: 1
    border.color: Qt.rgba(card.colors.border.r, card.colors.border.g, card.colors.border.b, 0.35)

    // Inside the border, which the cover would otherwise hide.
    ColumnLayout {
        id: column

        x: 1
        y: 1
        width: card.width - 2
        spacing: 12

        // The cover's top corners follow the card's, as the card would clip them.
        CommunityMedia {
            objectName: "publicationCover"
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
            publicationId: card.publicationId
            photoPath: card.imagePath
            aspectRatio: 16 / 9
            radius: card.radius - 1
            topCornersOnly: true
            darkening: true
            decodeWidth: 900
            services: card.services

            Rectangle {
                objectName: "kindBadge"
                x: 10
                y: 10
                width: badgeRow.implicitWidth + 16
                height: badgeRow.implicitHeight + 8
                radius: height / 2
                color: card.badge.fill

                Row {
                    id: badgeRow

                    anchors.centerIn: parent
                    spacing: 5

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.badge.icon
                        size: 12
                        color: "white"
                    }
                    Text {
                        objectName: "kindBadgeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.badge.label
                        textFormat: Text.PlainText
                        color: "white"
                        font.pointSize: TextSizes.points(11 * card.colors.textScale)
                        font.weight: Font.Medium
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            spacing: 10

            Text {
                objectName: "publicationTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: card.colors.text
                font.pointSize: TextSizes.points(17 * card.colors.textScale)
                font.weight: Font.DemiBold
            }
            StateChip {
                Layout.alignment: Qt.AlignTop
                status: card.status
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: -6
            spacing: 8

            Text {
                objectName: "updatedAgo"
                Layout.fillWidth: !changedChip.visible
                Layout.maximumWidth: implicitWidth
                Layout.minimumWidth: 0
                text: L10n.publicationUpdatedAgo(card.updatedAgo)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.colors.textMuted
                font.pointSize: TextSizes.points(13 * card.colors.textScale)
            }
            ChangedChip {
                id: changedChip

                visible: card.changed
            }
            Item {
                Layout.fillWidth: true
            }
        }

        StatsStrip {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            recipeCount: card.recipeCount
            downloadCount: card.downloadCount
            averageRating: card.averageRating
            ratingCount: card.ratingCount
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            spacing: 10

            PublicationButton {
                objectName: "editButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                look: "outlined"
                glyph: "edit"
                text: L10n.communityEditTooltip
                onClicked: card.editRequested()
            }
            PublicationButton {
                objectName: "pushUpdateButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "cloud_upload"
                text: L10n.publicationPushUpdate
                enabled: card.pushUpdateEnabled
                onClicked: card.pushUpdateRequested()
            }
        }

        PublicationButton {
            objectName: "unpublishButton"
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.preferredHeight: 44
            look: "outlined"
            tone: card.colors.error
            outlineOpacity: 0.38
            glyph: "remove_circle_outline"
            text: L10n.communityUnpublish
            onClicked: card.unpublishRequested()
        }

        Rectangle {
            // Named by the status, so that a journey can scroll to the note of one kind.
            objectName: "reviewNote_" + card.status
            visible: card.note !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.preferredHeight: noteText.implicitHeight + 20
            radius: 10
            color: Qt.rgba(card.colors.error.r, card.colors.error.g, card.colors.error.b, 0.12)

            Text {
                id: noteText

                objectName: "reviewNoteText"
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                text: card.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: card.colors.error
                font.pointSize: TextSizes.points(13 * card.colors.textScale)
            }
        }
    }
}
