import QtQuick
import Brindlewick

// A course or category with its recipe count. Wide: a raised card with the emoji over the name and the
// bare count. Narrower: a flat bordered panel with the emoji beside the name and "5 recipes"; a card
// without recipes is dimmed there.
Item {
    id: card

    required property string emoji
    required property string name
    required property int count
    property bool wide: card.Responsive.useExpandedSidebar

    readonly property bool dimmed: !card.wide && card.count === 0
    readonly property string countText: LibraryFormat.texts.browseCardCount(card.count, card.wide)

    signal tapped

    implicitHeight: card.wide ? 100 : 64
    Accessible.role: Accessible.Button
    Accessible.name: card.name

    BoxShadow {
        visible: card.wide
        radius: 12
        blur: 6
        offsetY: 1
        color: Qt.rgba(App.appearance.scheme.shadow.r, App.appearance.scheme.shadow.g, App.appearance.scheme.shadow.b, 0.12)
    }

    Rectangle {
        id: surface

        anchors.fill: parent
        radius: 12
        color: card.wide ? App.appearance.surface : App.appearance.background
        border.width: card.wide ? 0 : 1
        border.color: App.appearance.hairline

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: tap.pressed ? App.appearance.hairline : hover.hovered ? App.appearance.hoverFill : "transparent"
        }

        Column {
            objectName: "wideContent"
            anchors.centerIn: parent
            width: parent.width - 16
            visible: card.wide
            spacing: 4

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.emoji
                textFormat: Text.PlainText
                font.pointSize: 28
            }
            Text {
                objectName: "wideName"
                width: parent.width
                text: card.name
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                color: App.appearance.text
                font.pointSize: TextSizes.points(14 * App.appearance.textScale)
                font.weight: Font.Bold
            }
            Text {
                objectName: "wideCount"
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.countText
                textFormat: Text.PlainText
                color: App.appearance.scheme.outline
                font.pointSize: TextSizes.points(12 * App.appearance.textScale)
            }
        }

        Row {
            objectName: "narrowContent"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: !card.wide
            spacing: 10

            Text {
                id: emojiText

                objectName: "narrowEmoji"
                anchors.verticalCenter: parent.verticalCenter
                text: card.emoji
                textFormat: Text.PlainText
                opacity: card.dimmed ? 0.55 : 1
                font.pointSize: 24
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - emojiText.width - 10
                spacing: 1

                Text {
                    objectName: "narrowName"
                    width: parent.width
                    text: card.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: card.dimmed ? App.appearance.textSecondary : App.appearance.text
                    font.pointSize: TextSizes.points(14.5 * App.appearance.textScale)
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "narrowCount"
                    width: parent.width
                    text: card.countText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: App.appearance.textMuted
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                }
            }
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: card.tapped()
    }
}
