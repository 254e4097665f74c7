import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One publication of the community feed: its photo with a dark band along the left edge, the title in
// a box two lines tall so cards in a row line up, the publisher ("Anonymous Chef" without a name), and
// the recipe count followed by the saves or, without saves, the first tag as a pill.
Rectangle {
    id: card

    // A CommunityListItem.
    required property var item
    property CommunityWidgetServices services: App.communityWidgets

    signal tapped()

    readonly property var view: CommunityCardFormat.texts.cookbookCard(card.item)

    implicitWidth: 220
    implicitHeight: column.implicitHeight + 10
    radius: 12
    color: App.appearance.surface
    border.width: 1
    border.color: App.appearance.hairline
    clip: true

    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }

    ColumnLayout {
        id: column

        width: card.width
        spacing: 4

        CommunityMedia {
            objectName: "cookbookCardMedia"
            Layout.fillWidth: true
            Layout.preferredHeight: width * 3 / 4
            publicationId: card.view.id
            photoPath: card.view.imagePath
            aspectRatio: 4 / 3
            radius: card.radius
            topCornersOnly: true
            decodeWidth: 640
            services: card.services

            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 4
                color: Qt.rgba(0, 0, 0, 0.25)
            }
        }

        Label {
            id: titleLabel

            objectName: "cookbookCardTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.preferredHeight: Math.ceil(titleMetrics.lineSpacing * 2) + 2
            text: card.view.title
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: App.appearance.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            verticalAlignment: Text.AlignTop

            FontMetrics {
                id: titleMetrics

                font: titleLabel.font
            }
        }

        Label {
            objectName: "cookbookCardPublisher"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            text: card.view.publisher
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: App.appearance.textMuted
            elide: Text.ElideRight
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            spacing: 6

            MetaLine {
                objectName: "cookbookCardRecipes"
                Layout.maximumWidth: implicitWidth
                pieces: card.view.recipes
                small: true
                maximumLineCount: 2
            }
            Label {
                objectName: "cookbookCardDot"
                visible: card.view.saves.length > 0 || card.view.tag !== ""
                text: "\u00B7"
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: App.appearance.textMuted
            }
            MetaLine {
                objectName: "cookbookCardSaves"
                Layout.fillWidth: true
                pieces: card.view.saves
                small: true
                maximumLineCount: 2
            }
            Rectangle {
                objectName: "cookbookCardTag"
                visible: card.view.tag !== ""
                Layout.maximumWidth: column.width * 0.5
                implicitWidth: tagLabel.implicitWidth + 14
                implicitHeight: 20
                radius: height / 2
                color: App.appearance.surfaceHigh
                border.width: 1
                border.color: App.appearance.hairline

                Label {
                    id: tagLabel

                    objectName: "cookbookCardTagText"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 14)
                    text: card.view.tag
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: App.appearance.textSecondary
                    elide: Text.ElideRight
                }
            }
            Item {
                Layout.fillWidth: card.view.saves.length === 0
            }
        }
    }
}
