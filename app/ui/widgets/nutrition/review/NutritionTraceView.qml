pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The lines one total of the review's facts card is made of, as a page inside the sheet: the
// nutrient and its total (marked when some counted rows had no value for it, which it names), then
// every row of the recipe with where its values came from, its grams and how they were weighed, and
// its amount of the nutrient. The back button returns to the review.
Rectangle {
    id: view

    required property NutritionTraceModel trace
    // The colour of what is missing: a partial total and the rows without a value.
    property color warningColor: view.colors.error

    signal closeRequested()

    readonly property Appearance colors: App.appearance

    color: view.colors.surface

    // Escape steps back to the review, before anything around the sheet sees it.
    Keys.onEscapePressed: view.closeRequested()
    onVisibleChanged: {
        if (view.visible)
            view.forceActiveFocus();
    }

    Column {
        id: header

        x: 16
        y: 12
        width: view.width - 32
        spacing: 8

        Row {
            width: parent.width
            spacing: 8

            ToolbarIconButton {
                objectName: "traceBack"
                anchors.verticalCenter: parent.verticalCenter
                icon: "arrow_back_rounded"
                tooltip: L10n.backButtonTooltip
                boxSize: 32
                iconSize: 18
                onClicked: view.closeRequested()
            }
            Text {
                objectName: "traceTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - traceTotal.width - 2 * parent.spacing
                text: view.trace.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: view.colors.typography.titleMedium
                color: view.colors.text
            }
            Text {
                id: traceTotal

                objectName: "traceTotal"
                anchors.verticalCenter: parent.verticalCenter
                text: view.trace.totalText
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.weight: Font.Bold
                color: view.colors.text
            }
        }
        Text {
            width: parent.width
            text: L10n.nutriTraceHeading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: view.colors.typography.bodySmall
            color: view.colors.textMuted
        }
        NutritionNote {
            objectName: "tracePartialNote"
            visible: view.trace.partial
            width: parent.width
            icon: "warning"
            iconColor: view.warningColor
            color: Qt.rgba(view.warningColor.r, view.warningColor.g, view.warningColor.b, 0.10)
            text: view.trace.partialNote
        }
    }

    ListView {
        id: lines

        objectName: "traceLines"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        x: 16
        width: view.width - 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.trace
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: line

            required property int index
            required property string rowText
            required property string source
            required property string grams
            required property string weighing
            required property string amountText
            required property bool counted
            required property bool lacksValue

            objectName: "traceLine"
            width: lines.width
            height: lineColumn.height + 20

            Rectangle {
                visible: line.index > 0
                width: parent.width
                height: 1
                color: view.colors.hairline
            }
            Column {
                id: lineColumn

                y: 10
                width: parent.width - amount.width - 12
                spacing: 2

                Text {
                    objectName: "traceRowText"
                    width: parent.width
                    text: line.rowText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: line.counted ? view.colors.text : view.colors.textMuted
                }
                Text {
                    objectName: "traceSource"
                    width: parent.width
                    text: line.source
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: view.colors.textSecondary
                }
                Text {
                    objectName: "traceWeighing"
                    visible: text.length > 0
                    width: parent.width
                    text: line.grams.length > 0 && line.weighing.length > 0 ? line.grams + " · " + line.weighing : line.grams + line.weighing
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: view.colors.textMuted
                }
            }
            Text {
                id: amount

                objectName: "traceAmount"
                anchors.right: parent.right
                y: 10
                text: line.amountText
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: line.counted && !line.lacksValue ? Font.DemiBold : Font.Normal
                font.italic: !line.counted || line.lacksValue
                color: line.lacksValue ? view.warningColor : (line.counted ? view.colors.text : view.colors.textMuted)
            }
        }
    }
}
