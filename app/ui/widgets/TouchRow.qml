import QtQuick
import QtQuick.Controls
import Brindlewick

// A row of a touch-style group: at least 52 high, the icon, the title with an optional subtitle under
// it, an optional trailing item, and a chevron when it leads somewhere. The whole row is one tap
// target (clicked). A destructive row shows title and icon in the error colour.
Item {
    id: row

    required property string icon
    required property string title
    property string subtitle: ""
    // Shown between the text and the chevron.
    property Item trailing: null
    property bool chevron: false
    property bool destructive: false
    // The icon's colour; secondary text when not given.
    property color iconColor: "transparent"
    // Set by the group around it: which corners of the card the row touches.
    property bool roundTop: false
    property bool roundBottom: false

    readonly property Appearance colors: App.appearance
    readonly property bool hasSubtitle: row.subtitle.length > 0

    readonly property alias hovered: control.hovered
    readonly property alias pressed: control.pressed

    signal clicked

    implicitWidth: 16 + 21 + 15 + Math.max(titleText.implicitWidth, subtitleText.implicitWidth) + trailingSlot.width + 4 + (row.chevron ? 20 : 0) + 12
    implicitHeight: Math.max(52, 10 + textBlock.height + 10, row.trailing ? row.trailing.height + 20 : 0)

    Binding {
        when: row.trailing !== null
        target: row.trailing
        property: "parent"
        value: trailingSlot
    }

    AbstractButton {
        id: control

        anchors.fill: parent
        hoverEnabled: true
        padding: 0
        Accessible.role: Accessible.Button
        Accessible.name: row.title
        onClicked: row.clicked()

        background: Item {

            Fill {
                anchors.fill: parent
                visible: row.hovered
                color: row.colors.hoverFill
                roundTop: row.roundTop
                roundBottom: row.roundBottom
            }
            Fill {
                anchors.fill: parent
                visible: row.pressed
                color: row.colors.hairline
                roundTop: row.roundTop
                roundBottom: row.roundBottom
            }
        }

        contentItem: content

        Item {
            id: content

            AppIcon {
                id: leadingIcon

                objectName: "touchRowIcon"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: row.icon
                size: 21
                color: row.destructive ? row.colors.error : (row.iconColor.a > 0 ? row.iconColor : row.colors.textSecondary)
            }

            Column {
                id: textBlock

                x: 16 + 21 + 15
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, trailingSlot.x - (row.trailing ? 8 : 0) - x)
                spacing: 2

                Text {
                    id: titleText

                    objectName: "touchRowTitle"
                    width: textBlock.width
                    text: row.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: row.destructive ? row.colors.error : row.colors.text
                    font.pointSize: TextSizes.points(15 * row.colors.textScale)
                    font.weight: Font.Medium
                    lineHeight: 1.25
                }

                Text {
                    id: subtitleText

                    objectName: "touchRowSubtitle"
                    visible: row.hasSubtitle
                    width: textBlock.width
                    text: row.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    color: row.colors.textMuted
                    font.pointSize: TextSizes.points(12.5 * row.colors.textScale)
                    lineHeight: 1.3
                }
            }

            Item {
                id: trailingSlot

                anchors.right: chevronIcon.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: row.trailing ? row.trailing.width : 0
                height: row.trailing ? row.trailing.height : 0
            }

            AppIcon {
                id: chevronIcon

                objectName: "touchRowChevron"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: row.chevron
                width: row.chevron ? 20 : 0
                name: "chevron_right_rounded"
                size: 20
                color: Qt.rgba(row.colors.textMuted.r, row.colors.textMuted.g, row.colors.textMuted.b, 0.7)
            }
        }
    }
    // A fill that rounds only the corners the row shares with its card.
    component Fill: Item {
        id: fill

        property color color
        required property bool roundTop
        required property bool roundBottom

        Rectangle {
            anchors.fill: parent
            radius: fill.roundTop || fill.roundBottom ? 12 : 0
            color: fill.color
        }
        Rectangle {
            visible: fill.roundTop !== fill.roundBottom
            x: 0
            y: fill.roundTop ? parent.height / 2 : 0
            width: parent.width
            height: parent.height / 2
            color: fill.color
        }
    }
}
