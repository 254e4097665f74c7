import QtQuick
import Brindlewick

// A mood tile of the craving wizard's first step: the emoji (40) above the bold label. Selected, a soft
// primary gradient, a primary border, a shadow, a round primary badge with a black check at the top
// right and the label in the primary colour, scaled to 1.02; the change takes 150 ms.
Clickable {
    id: tile

    required property string emoji
    required property string label
    required property bool selected

    readonly property Appearance colors: App.appearance

    semanticLabel: tile.label
    scale: tile.selected ? 1.02 : 1
    Behavior on scale {
        NumberAnimation {
            duration: 150
        }
    }

    contentItem: Item {
        BoxShadow {
            anchors.fill: parent
            radius: 18
            offsetY: 4
            blur: 12
            color: Qt.rgba(tile.colors.primary.r, tile.colors.primary.g, tile.colors.primary.b, 0.25)
            opacity: tile.selected ? 1 : 0
            Behavior on opacity {
                NumberAnimation {
                    duration: 150
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: tile.colors.scheme.surfaceContainer
            border.width: tile.selected ? 2 : 1
            border.color: tile.selected ? tile.colors.primary : Qt.rgba(tile.colors.scheme.outline.r, tile.colors.scheme.outline.g, tile.colors.scheme.outline.b, 0.3)
            Behavior on border.color {
                ColorAnimation {
                    duration: 150
                }
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: parent.border.width
                radius: parent.radius - parent.border.width
                opacity: tile.selected ? 1 : 0
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(tile.colors.primary.r, tile.colors.primary.g, tile.colors.primary.b, 0.18)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(tile.colors.primary.r, tile.colors.primary.g, tile.colors.primary.b, 0.06)
                    }
                }
                Behavior on opacity {
                    NumberAnimation {
                        duration: 150
                    }
                }
            }
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 16
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: tile.emoji
                textFormat: Text.PlainText
                // The colour font, also for the symbols whose text form another font has ("⚡").
                font.family: "Noto Color Emoji"
                font.pixelSize: 40
            }
            Text {
                width: parent.width
                text: tile.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: Math.round(15 * tile.colors.textScale)
                font.weight: Font.Bold
                color: tile.selected ? tile.colors.primary : tile.colors.scheme.onSurface
            }
        }
        Rectangle {
            objectName: "cravingMoodCheck"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            width: 24
            height: 24
            radius: 12
            color: tile.colors.primary
            visible: tile.selected

            AppIcon {
                anchors.centerIn: parent
                name: "check"
                size: 16
                color: "black"
            }
        }
    }
}
