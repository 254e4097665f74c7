pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The update of all changed cookbooks, in the update-all bar's frame: while it runs a spinner, the
// title, the check's count or "Cookbook n of m", the cookbook in work and the stage of its publish, a
// Stop that reads "Stopping..." once pressed, and a 4-pixel bar; once it has ended the summary with its
// Close. Both forms are the progress the model reads, so a screen opened during a run shows it as it
// stands.
Rectangle {
    id: panel

    required property UpdateAllPanelModel model
    readonly property Appearance colors: App.appearance

    objectName: "updateAllPanel"
    implicitHeight: (panel.model.summaryShown ? summaryForm.implicitHeight : runningForm.implicitHeight) + 28
    radius: 14
    color: panel.colors.surface
    border.width: 1
    border.color: Qt.rgba(panel.colors.border.r, panel.colors.border.g, panel.colors.border.b, 0.35)

    ColumnLayout {
        id: runningForm

        objectName: "updateAllRunning"
        x: 14
        y: 14
        width: panel.width - 28
        visible: !panel.model.summaryShown
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            BusyIndicator {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                padding: 0
                running: runningForm.visible
                Material.accent: panel.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    objectName: "updateAllTitle"
                    Layout.fillWidth: true
                    text: L10n.publicationsUpdateAllTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: panel.colors.text
                    font.pointSize: TextSizes.points(15 * panel.colors.textScale)
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "updateAllPosition"
                    Layout.fillWidth: true
                    text: panel.model.positionLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: panel.colors.textSecondary
                    font.pointSize: TextSizes.points(13 * panel.colors.textScale)
                }
                Text {
                    objectName: "updateAllCurrentTitle"
                    Layout.fillWidth: true
                    visible: panel.model.currentTitle !== ""
                    text: panel.model.currentTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: panel.colors.text
                    font.pointSize: TextSizes.points(13 * panel.colors.textScale)
                    font.weight: Font.Medium
                }
                Text {
                    objectName: "updateAllStatus"
                    Layout.fillWidth: true
                    visible: panel.model.statusLine !== ""
                    text: panel.model.statusLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: panel.colors.textMuted
                    font.pointSize: TextSizes.points(12 * panel.colors.textScale)
                }
            }
            PublicationButton {
                objectName: "updateAllStop"
                Layout.alignment: Qt.AlignTop
                look: "text"
                tone: panel.colors.error
                text: panel.model.stopLabel
                enabled: panel.model.stopEnabled
                onClicked: panel.model.stop()
            }
        }
        ProgressBar {
            id: bar

            objectName: "updateAllBarProgress"
            Layout.fillWidth: true
            Layout.preferredHeight: 4
            indeterminate: panel.model.indeterminate
            value: panel.model.fraction
            Material.accent: panel.colors.primary

            background: Rectangle {
                implicitHeight: 4
                radius: 2
                color: panel.colors.surfaceHigh
            }
            contentItem: Item {
                implicitHeight: 4
                clip: true

                // Determinate: the share done.
                Rectangle {
                    visible: !bar.indeterminate
                    height: 4
                    radius: 2
                    color: panel.colors.primary
                    width: parent.width * bar.visualPosition
                }
                // Indeterminate: a third of the track that sweeps across.
                Rectangle {
                    visible: bar.indeterminate
                    height: 4
                    radius: 2
                    color: panel.colors.primary
                    width: parent.width / 3

                    NumberAnimation on x {
                        from: -bar.width / 3
                        to: bar.width
                        duration: 1200
                        loops: Animation.Infinite
                        running: bar.indeterminate && panel.visible && runningForm.visible
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: summaryForm

        objectName: "updateAllSummary"
        x: 14
        y: 14
        width: panel.width - 28
        visible: panel.model.summaryShown
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            AppIcon {
                objectName: "summaryIcon"
                name: panel.model.summaryInfo ? "info" : "check_circle"
                size: 24
                color: panel.model.summaryFailed ? panel.colors.error : panel.colors.primary
            }
            Text {
                objectName: "summaryTitle"
                Layout.fillWidth: true
                text: panel.model.summaryTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: panel.colors.text
                font.pointSize: TextSizes.points(15 * panel.colors.textScale)
                font.weight: Font.DemiBold
            }
            PublicationButton {
                objectName: "summaryClose"
                look: "text"
                text: L10n.closeTooltip
                onClicked: panel.model.dismiss()
            }
        }
        // The lines in their order; the failures follow their heading and come before the line of the
        // publications not attempted, which closes the form.
        Repeater {
            model: panel.model.summaryLines

            delegate: Text {
                id: line

                required property var modelData
                readonly property bool failed: line.modelData.kind === "failed"

                objectName: "summaryLineText"
                Layout.fillWidth: true
                text: line.modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: line.failed || line.modelData.kind === "error" ? panel.colors.error : panel.colors.textSecondary
                font.pointSize: TextSizes.points(13 * panel.colors.textScale)
                font.weight: line.failed ? Font.DemiBold : Font.Normal
            }
        }
        // The failures, each its title over its reason, scrolling once taller than 160 pixels.
        Flickable {
            id: failures

            objectName: "summaryFailures"
            visible: panel.model.failures.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(160, failureColumn.implicitHeight)
            contentWidth: failures.width
            contentHeight: failureColumn.implicitHeight
            clip: true
            interactive: failureColumn.implicitHeight > 160
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: failures.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            Column {
                id: failureColumn

                width: failures.width - 8
                spacing: 6

                Repeater {
                    model: panel.model.failures

                    delegate: Column {
                        id: failure

                        required property var modelData

                        objectName: "summaryFailure"
                        width: failureColumn.width
                        spacing: 1

                        Text {
                            width: parent.width
                            text: failure.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: panel.colors.text
                            font.pointSize: TextSizes.points(13 * panel.colors.textScale)
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            text: failure.modelData.reason
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: panel.colors.textSecondary
                            font.pointSize: TextSizes.points(12 * panel.colors.textScale)
                        }
                    }
                }
            }
        }
        Text {
            objectName: "summaryLineText"
            Layout.fillWidth: true
            visible: panel.model.notRunText !== ""
            text: panel.model.notRunText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: panel.colors.textSecondary
            font.pointSize: TextSizes.points(13 * panel.colors.textScale)
        }
    }
}
