import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The shared colour picker: a saturation and brightness square, a hue slider, a swatch of the colour
// and its hexadecimal field. openWith(colour, title) shows it; "Select" answers selected(colour), and
// "Cancel", a tap outside and Escape answer cancelled(), upon which the caller keeps its colour.
Dialog {
    id: dialog

    property string heading: ""

    readonly property Appearance colors: App.appearance
    readonly property ColorPickerState state: pickerState

    signal selected(color color)
    signal cancelled

    function openWith(initial, heading) {
        pickerState.initialColor = initial;
        dialog.heading = heading ?? "";
        hexField.text = pickerState.hexText;
        dialog.answered = false;
        dialog.open();
    }

    property bool answered: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360 + 2 * 24, parent ? parent.width - 32 : 360)
    modal: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: {
        if (!dialog.answered)
            dialog.cancelled();
    }

    ColorPickerState {
        id: pickerState

        onHexTextChanged: {
            if (hexField.text !== pickerState.hexText)
                hexField.text = pickerState.hexText;
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 16

        Label {
            objectName: "colorPickerTitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: dialog.heading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.bold: true
            font.pixelSize: 18
            color: dialog.colors.text
        }

        // Saturation from left to right, brightness from top to bottom, over the current hue.
        Rectangle {
            id: square

            objectName: "colorSquare"
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: "white"
                }
                GradientStop {
                    position: 1
                    color: pickerState.hueColor
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 12
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: "transparent"
                    }
                    GradientStop {
                        position: 1
                        color: "black"
                    }
                }
            }
            // The thumbs' places are read only while the state lives: a page that holds the dialog
            // goes with it, and the square's size changes after the state has gone.
            Rectangle {
                objectName: "squareThumb"
                width: 20
                height: 20
                radius: 10
                x: pickerState ? pickerState.saturation * square.width - 10 : 0
                y: pickerState ? (1 - pickerState.value) * square.height - 10 : 0
                color: "transparent"
                border.width: 2.5
                border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => pickerState.pickOnSquare(mouse.x, mouse.y, square.width, square.height)
                onPositionChanged: mouse => pickerState.pickOnSquare(mouse.x, mouse.y, square.width, square.height)
            }
        }

        Rectangle {
            id: slider

            objectName: "hueSlider"
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    position: 0
                    color: Qt.hsva(0, 1, 1, 1)
                }
                GradientStop {
                    position: 1 / 6
                    color: Qt.hsva(1 / 6, 1, 1, 1)
                }
                GradientStop {
                    position: 2 / 6
                    color: Qt.hsva(2 / 6, 1, 1, 1)
                }
                GradientStop {
                    position: 3 / 6
                    color: Qt.hsva(3 / 6, 1, 1, 1)
                }
                GradientStop {
                    position: 4 / 6
                    color: Qt.hsva(4 / 6, 1, 1, 1)
                }
                GradientStop {
                    position: 5 / 6
                    color: Qt.hsva(5 / 6, 1, 1, 1)
                }
                GradientStop {
                    position: 1
                    color: Qt.hsva(0, 1, 1, 1)
                }
            }

            Rectangle {
                objectName: "hueThumb"
                width: 20
                height: 20
                radius: 10
                x: pickerState ? pickerState.hue / 360 * slider.width - 10 : 0
                y: 4
                color: pickerState.hueColor
                border.width: 2.5
                border.color: "white"
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => pickerState.pickHue(mouse.x, slider.width)
                onPositionChanged: mouse => pickerState.pickHue(mouse.x, slider.width)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            Rectangle {
                objectName: "colorSwatch"
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                radius: 24
                color: pickerState.color
                border.color: Qt.alpha(dialog.colors.border, 0.3)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    text: L10n.colorPickerHex
                    font.pixelSize: 11
                    color: dialog.colors.textMuted
                }
                TextField {
                    id: hexField

                    objectName: "hexField"
                    Layout.fillWidth: true
                    leftPadding: 28
                    maximumLength: 6
                    font.family: "monospace"
                    font.letterSpacing: 1.2
                    inputMethodHints: Qt.ImhNoPredictiveText
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9a-fA-F]{0,6}/
                    }
                    onPressed: pickerState.editingHex = true
                    onTextEdited: pickerState.hexText = hexField.text
                    onAccepted: pickerState.editingHex = false
                    onEditingFinished: pickerState.editingHex = false

                    Label {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: "#"
                        font.family: "monospace"
                        color: dialog.colors.textMuted
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 4
            spacing: 8

            Button {
                objectName: "colorCancelButton"
                flat: true
                text: L10n.actionCancel
                onClicked: dialog.close()
            }
            Button {
                objectName: "colorSelectButton"
                highlighted: true
                text: L10n.colorPickerSelect
                onClicked: {
                    dialog.answered = true;
                    dialog.close();
                    dialog.selected(pickerState.color);
                }
            }
        }
    }
}
