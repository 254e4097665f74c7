pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One step page: the step's number of all, the ingredients it uses as pills, its text large and
// centred (scrolling when long), and a chip per timer it offers.
Item {
    id: page

    required property string header
    required property string text
    required property var pills
    required property var timers
    // The recipe text size.
    property real fontScale: 1

    readonly property Appearance colors: App.appearance

    signal timerRequested(int seconds)

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 0

        Text {
            objectName: "stepHeader"
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
            text: page.header
            textFormat: Text.PlainText
            color: page.colors.textSecondary
            font.pointSize: TextSizes.points(16)
        }

        Rectangle {
            objectName: "stepIngredients"
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(760, page.width - 48)
            Layout.preferredHeight: Math.min(pillFlow.implicitHeight + 24, (page.Window.height > 0 ? page.Window.height : 800) * 0.35)
            visible: page.pills.length > 0
            radius: 16
            color: page.colors.surface
            border.color: page.colors.border

            Flickable {
                anchors.fill: parent
                anchors.margins: 12
                contentHeight: pillFlow.implicitHeight
                flickableDirection: Flickable.VerticalFlick
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Flow {
                    id: pillFlow

                    width: parent.width
                    spacing: 8

                    Repeater {
                        model: page.pills

                        Rectangle {
                            id: pill

                            required property string modelData

                            objectName: "ingredientPill"
                            width: Math.min(pillText.implicitWidth + 24, pillFlow.width)
                            height: pillText.implicitHeight + 12
                            radius: height / 2
                            color: Qt.rgba(page.colors.primary.r, page.colors.primary.g, page.colors.primary.b, 0.12)

                            Text {
                                id: pillText

                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, pillFlow.width - 24)
                                text: pill.modelData
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: page.colors.text
                                font.weight: Font.Medium
                                font.pointSize: TextSizes.points(13 * page.fontScale)
                            }
                        }
                    }
                }
            }
        }

        Flickable {
            objectName: "stepTextArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 16
            contentHeight: Math.max(stepText.implicitHeight, height)
            flickableDirection: Flickable.VerticalFlick
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Text {
                id: stepText

                objectName: "stepText"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(0, (parent.height - implicitHeight) / 2)
                width: Math.min(720, parent.width)
                text: page.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.4
                color: page.colors.text
                font.pointSize: TextSizes.points(28 * page.fontScale)
            }
        }

        Flow {
            objectName: "stepTimers"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            Layout.topMargin: 8
            Layout.maximumWidth: page.width - 48
            visible: page.timers.length > 0
            spacing: 8

            Repeater {
                model: page.timers

                Button {
                    id: chip

                    required property var modelData

                    objectName: "stepTimerChip"
                    focusPolicy: Qt.NoFocus
                    flat: true
                    Accessible.name: chip.modelData.tooltip
                    ToolTip.text: chip.modelData.tooltip
                    ToolTip.visible: chip.hovered
                    ToolTip.delay: 500
                    onClicked: page.timerRequested(chip.modelData.seconds)

                    contentItem: Row {
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "timer"
                            size: 18
                            color: page.colors.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            color: page.colors.text
                            font.pointSize: TextSizes.points(14)
                        }
                    }
                    background: Rectangle {
                        implicitHeight: 36
                        radius: 18
                        color: chip.hovered ? page.colors.hoverFill : page.colors.surface
                        border.color: page.colors.border
                    }
                }
            }
        }
    }
}
