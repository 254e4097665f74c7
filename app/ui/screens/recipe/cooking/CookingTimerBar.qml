import QtQuick
import QtQuick.Layouts
import Brindlewick

// One running timer across the width: its icon, the time left over its label, a bar that empties as
// it runs, and its stop button. Urgent (10 seconds or less), it turns to the danger colour on a tint
// of it.
Rectangle {
    id: bar

    required property var timerId
    required property string label
    required property string timeText
    required property real progress
    required property bool urgent

    readonly property Appearance colors: App.appearance
    readonly property color accent: bar.urgent ? bar.colors.danger : bar.colors.primary

    signal stopRequested

    objectName: "timerBar"
    implicitHeight: 64
    color: bar.urgent ? Qt.rgba(bar.colors.danger.r, bar.colors.danger.g, bar.colors.danger.b, 0.3) : bar.colors.surface

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 12

        AppIcon {
            name: "timer"
            size: 24
            color: bar.urgent ? bar.colors.danger : bar.colors.text
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 10

                Text {
                    id: time

                    objectName: "timerTime"
                    text: bar.timeText
                    textFormat: Text.PlainText
                    color: bar.urgent ? bar.colors.danger : bar.colors.text
                    font.bold: true
                    font.pointSize: TextSizes.points(22)
                }
                Text {
                    objectName: "timerLabel"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBaseline
                    text: bar.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: bar.colors.textSecondary
                    font.pointSize: TextSizes.points(13)
                }
            }
            Rectangle {
                objectName: "timerProgress"
                Layout.fillWidth: true
                Layout.preferredHeight: 4
                radius: 2
                color: Qt.rgba(bar.accent.r, bar.accent.g, bar.accent.b, 0.2)

                Rectangle {
                    width: parent.width * Math.max(0, Math.min(1, bar.progress))
                    height: parent.height
                    radius: 2
                    color: bar.accent
                }
            }
        }
        ToolbarIconButton {
            objectName: "stopTimer"
            icon: "stop"
            tooltip: L10n.cookingStopTimer
            boxSize: 40
            iconSize: 24
            onClicked: bar.stopRequested()
        }
    }
}
