import QtQuick
import QtQuick.Controls
import Brindlewick

// A section of the wide layout's lists: a rounded, outlined card whose heading row (a short bar, a
// check when done, the heading in bold, the count while folded, an arrow that turns when folded)
// folds it, over the rows. A section without heading is the rows alone.
Rectangle {
    id: card

    property string title: ""
    property bool done: false
    property bool folded: false
    property int count: 0
    // The bar's colour: the ingredients' primary, the steps' tertiary.
    property color accent: App.appearance.primary
    default property alias rows: rowsColumn.data

    readonly property Appearance colors: App.appearance
    readonly property bool headed: card.title.length > 0

    signal toggle

    implicitHeight: inner.implicitHeight + (card.headed ? 16 : 0)
    radius: 12
    color: card.headed ? card.colors.surface : "transparent"
    border.width: card.headed ? 1 : 0
    border.color: card.colors.border

    Column {
        id: inner

        x: card.headed ? 12 : 0
        y: card.headed ? 8 : 0
        width: card.width - (card.headed ? 24 : 0)

        AbstractButton {
            id: headerRow

            objectName: "sectionCardHeader"
            visible: card.headed
            width: inner.width
            height: 40
            hoverEnabled: true
            onClicked: card.toggle()
            background: Rectangle {
                radius: 8
                color: Qt.rgba(card.colors.text.r, card.colors.text.g, card.colors.text.b, headerRow.pressed ? 0.08 : headerRow.hovered ? 0.04 : 0)
            }

            Row {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: 18
                    radius: 2
                    color: card.accent
                }
                AppIcon {
                    visible: card.done
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check_circle"
                    size: 18
                    color: card.colors.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 12 - (card.done ? 26 : 0) - (countLabel.visible ? countLabel.implicitWidth + 8 : 0) - 32
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    font.strikeout: card.done
                    color: card.done ? card.colors.scheme.outline : card.colors.text
                }
                RowCount {
                    id: countLabel

                    visible: card.folded
                    anchors.verticalCenter: parent.verticalCenter
                    count: card.count
                }
                AppIcon {
                    objectName: "sectionCardArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "expand_more"
                    size: 22
                    color: card.colors.textMuted
                    rotation: card.folded ? -90 : 0

                    Behavior on rotation {
                        NumberAnimation {
                            duration: 150
                        }
                    }
                }
            }
        }
        Column {
            id: rowsColumn

            objectName: "sectionCardRows"
            visible: !card.folded
            x: card.headed ? 8 : 0
            width: inner.width - (card.headed ? 8 : 0)
        }
    }
}
