import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One recipe of the community feed: its photo with the time chip and the save button over a frosted
// backdrop, the title with its qualifier, the byline in the list view, and the facts with the "New this
// week" mark. A pure function of its item, so a view may reuse it for any row. Every text from the
// backend is shown as plain text.
Item {
    id: card

    // A CommunityRecipeFeedItem.
    required property var item
    // Whether the host counts the recipe as saved: only the save button's look.
    required property bool saved
    // The grid's form: a smaller title and no byline.
    property bool compact: true
    property CommunityWidgetServices services: App.communityWidgets

    signal tapped()
    signal saveTapped()
    // Only a cookbook's byline reports taps.
    signal bylineTapped()

    readonly property var view: CommunityCardFormat.texts.feedCard(card.item)

    implicitWidth: 240
    implicitHeight: column.implicitHeight

    MouseArea {
        objectName: "feedCardTapArea"
        anchors.fill: parent
        onClicked: card.tapped()
    }

    ColumnLayout {
        id: column

        width: card.width
        spacing: 6

        CommunityMedia {
            id: media

            objectName: "feedCardMedia"
            Layout.fillWidth: true
            Layout.preferredHeight: width / 1.5
            publicationId: card.view.publicationId
            photoPath: card.view.imagePath
            aspectRatio: 1.5
            decodeWidth: 1200
            services: card.services

            Rectangle {
                id: timeChip

                objectName: "feedCardTimeChip"
                visible: card.view.timeText !== ""
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 8
                height: 26
                width: timeRow.implicitWidth + 16
                radius: height / 2
                color: "transparent"
                clip: true

                FrostedBackdrop {
                    anchors.fill: parent
                    services: card.services
                    source: media.photoSource
                    frame: media.photoFrame
                    radius: timeChip.radius
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Qt.rgba(0.05, 0.05, 0.05, 0.45)
                }
                Row {
                    id: timeRow

                    anchors.centerIn: parent
                    spacing: 4

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "schedule"
                        size: 14
                        color: "white"
                    }
                    Label {
                        objectName: "feedCardTime"
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.view.timeText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: "white"
                    }
                }
            }

            Item {
                id: saveButton

                objectName: "feedCardSave"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                width: 34
                height: 34

                FrostedBackdrop {
                    anchors.fill: parent
                    services: card.services
                    source: media.photoSource
                    frame: media.photoFrame
                    radius: width / 2
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Qt.rgba(0.05, 0.05, 0.05, 0.45)
                }
                AppIcon {
                    objectName: "feedCardSaveIcon"
                    anchors.centerIn: parent
                    name: card.saved ? "bookmark" : "bookmark_border"
                    size: 18
                    color: card.saved ? App.appearance.primary : "white"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: card.saveTapped()
                }
            }
        }

        Label {
            objectName: "feedCardTitle"
            Layout.fillWidth: true
            text: card.view.title
            textFormat: Text.PlainText
            font.pixelSize: card.compact ? 14 : 16
            font.weight: Font.DemiBold
            color: App.appearance.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Label {
            objectName: "feedCardQualifier"
            Layout.fillWidth: true
            visible: card.view.qualifier !== ""
            text: card.view.qualifier
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: App.appearance.textMuted
            elide: Text.ElideRight
        }

        Item {
            id: byline

            objectName: "feedCardByline"
            Layout.fillWidth: true
            implicitHeight: bylineRow.implicitHeight
            visible: !card.compact

            RowLayout {
                id: bylineRow

                width: parent.width
                spacing: 6

                Rectangle {
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    radius: 4
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: "#F6A55E"
                        }
                        GradientStop {
                            position: 1
                            color: "#E4576B"
                        }
                    }
                }
                Label {
                    objectName: "feedCardBylineTitle"
                    visible: card.view.bylineTitle !== ""
                    Layout.maximumWidth: bylineRow.width * 0.6
                    text: card.view.bylineTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: App.appearance.text
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "feedCardBylineAuthor"
                    Layout.fillWidth: true
                    text: card.view.bylineAuthor
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: App.appearance.textSecondary
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                objectName: "feedCardBylineTapArea"
                anchors.fill: parent
                enabled: card.view.bylineOpens
                onClicked: card.bylineTapped()
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6
            visible: metaLine.visible || newBadge.visible

            MetaLine {
                id: metaLine

                objectName: "feedCardMeta"
                width: Math.min(metaLine.implicitWidth, column.width)
                pieces: card.view.meta
            }
            Rectangle {
                id: newBadge

                objectName: "feedCardNewBadge"
                visible: card.view.newThisWeek
                height: 20
                width: newLabel.implicitWidth + 14
                radius: height / 2
                color: Qt.rgba(0.69, 0.77, 0.87, 0.18)

                Label {
                    id: newLabel

                    anchors.centerIn: parent
                    text: L10n.badgeNewThisWeek
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    // The light steel blue reads on dark pages only; a light page takes the same blue
                    // darkened, so the text keeps 4.5:1 there too.
                    color: App.appearance.dark ? "#8CA9CC" : "#46648A"
                }
            }
        }
    }
}
