pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One choice of the ingredient layout: a header with the selection's circle, the title and the
// description, and under it a framed preview of the four sample lines drawn inline or in columns. The
// whole card takes a tap. Selected, it is tinted with the primary container and has a primary border
// twice as thick as the faint one of the others; the change animates over 200 ms.
AbstractButton {
    id: card

    required property string title
    required property string description
    required property bool columnar
    property bool selected: false
    property var lines: []

    readonly property Appearance colors: App.appearance
    readonly property color amountColor: card.selected ? card.colors.primary : card.colors.scheme.outline

    hoverEnabled: true
    padding: 16
    Accessible.role: Accessible.RadioButton
    Accessible.name: card.title
    Accessible.checked: card.selected

    background: Rectangle {
        radius: 16
        color: card.selected ? Qt.rgba(card.colors.scheme.primaryContainer.r, card.colors.scheme.primaryContainer.g, card.colors.scheme.primaryContainer.b, 0.35) : card.colors.scheme.surfaceContainerLow
        border.width: card.selected ? 2 : 1
        border.color: card.selected ? card.colors.primary : Qt.rgba(card.colors.scheme.outline.r, card.colors.scheme.outline.g, card.colors.scheme.outline.b, 0.2)

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            AppIcon {
                objectName: "layoutCardCircle"
                Layout.alignment: Qt.AlignTop
                name: card.selected ? "check_circle" : "radio_button_unchecked"
                size: 24
                color: card.selected ? card.colors.primary : card.colors.scheme.outline
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "layoutCardTitle"
                    Layout.fillWidth: true
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.selected ? card.colors.primary : card.colors.text
                    font.family: card.colors.typography.titleSmall.family
                    font.pixelSize: card.colors.typography.titleSmall.pixelSize
                    font.weight: card.selected ? Font.Bold : Font.Normal
                }
                Text {
                    Layout.fillWidth: true
                    text: card.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.colors.scheme.outline
                    font: card.colors.typography.bodySmall
                }
            }
        }

        // The samples in a framed box of the surface colour.
        Control {
            objectName: "layoutPreview"
            Layout.fillWidth: true
            padding: 12

            background: Rectangle {
                radius: 10
                color: card.colors.scheme.surface
                border.width: 1
                border.color: Qt.rgba(card.colors.scheme.outline.r, card.colors.scheme.outline.g, card.colors.scheme.outline.b, 0.15)
            }

            contentItem: ColumnLayout {
                spacing: 10

                Repeater {
                    model: card.lines

                    delegate: LayoutSampleLine {
                        Layout.fillWidth: true
                        columnar: card.columnar
                        amountColor: card.amountColor
                    }
                }
            }
        }
    }
}
