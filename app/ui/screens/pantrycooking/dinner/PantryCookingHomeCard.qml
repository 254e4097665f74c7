import QtQuick
import QtQuick.Layouts
import Brindlewick

// The home screens' "What can I make?" card: a kitchen icon on a tinted square, the title, what the
// pantry allows (at most two lines), and "Add items" or "See recipes" with a chevron. A tap anywhere
// opens the cook-from-pantry screen, also with an empty pantry, whose screen then starts with adding items.
Clickable {
    id: card

    property DinnerServices services: App.dinner
    property AppRouter router: App.router

    readonly property Appearance colors: App.appearance

    function openPantryCooking() {
        card.router.push("/pantry-cooking");
    }

    semanticLabel: L10n.pantryCookTitle
    implicitHeight: Math.max(76, body.implicitHeight + 28)
    onClicked: card.openPantryCooking()

    PantryHomeCardModel {
        id: cardModel

        services: card.services
    }

    background: Rectangle {
        radius: 14
        color: card.colors.scheme.surfaceContainerLow
        border.width: 1
        border.color: card.highlighted ? Qt.rgba(card.colors.text.r, card.colors.text.g, card.colors.text.b, 0.14) : card.colors.hairline
    }
    // A child of the card rather than its content item, so that it can be named.
    RowLayout {
        id: body

        anchors.fill: parent
        spacing: 14

        Rectangle {
            Layout.leftMargin: 14
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            color: Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.12)

            AppIcon {
                anchors.centerIn: parent
                name: "kitchen"
                size: 24
                color: card.colors.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 2

            Text {
                Layout.fillWidth: true
                text: L10n.pantryCookTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.colors.text
                font.weight: Font.DemiBold
                font.pointSize: TextSizes.points(15 * card.colors.textScale)
            }
            Text {
                objectName: "pantryHomeCardLine"
                Layout.fillWidth: true
                text: cardModel.line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: card.colors.textSecondary
                font.pointSize: TextSizes.points(12.5 * card.colors.textScale)
            }
        }
        RowLayout {
            Layout.rightMargin: 12
            spacing: 2

            Text {
                objectName: "pantryHomeCardAction"
                text: cardModel.actionText
                textFormat: Text.PlainText
                color: card.colors.primary
                font.weight: Font.Medium
                font.pointSize: TextSizes.points(13 * card.colors.textScale)
            }
            AppIcon {
                name: "chevron_right"
                size: 20
                color: card.colors.primary
            }
        }
    }
}
