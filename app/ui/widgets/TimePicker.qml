pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The program's time picker: two wheels, hours 0 to 23 and minutes 0 to 59, in a popup. Each opening
// starts at the given hour and minute; "Done" emits picked(hour, minute), and "Cancel", a tap outside
// and Escape emit cancelled, upon which the owner keeps its time.
Popup {
    id: picker

    // Where the wheels start.
    property int hour: 12
    property int minute: 0
    property string heading: ""

    readonly property Appearance colors: App.appearance
    // The wheels' current hour and minute.
    readonly property int shownHour: hours.currentIndex
    readonly property int shownMinute: minutes.currentIndex

    signal picked(int hour, int minute)
    signal cancelled

    property bool _answered: false

    function choose(hour: int, minute: int) {
        hours.currentIndex = hour;
        minutes.currentIndex = minute;
    }

    function confirm() {
        picker._answered = true;
        picker.close();
        picker.picked(hours.currentIndex, minutes.currentIndex);
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: {
        picker._answered = false;
        picker.choose(Math.max(0, Math.min(23, picker.hour)), Math.max(0, Math.min(59, picker.minute)));
    }
    // A wheel turned while hidden keeps drawing its old place in Qt 6.4; once shown it is set again.
    onOpened: picker.choose(Math.max(0, Math.min(23, picker.hour)), Math.max(0, Math.min(59, picker.minute)))
    onClosed: {
        if (!picker._answered)
            picker.cancelled();
    }

    background: Rectangle {
        radius: 16
        color: picker.colors.surface
        border.color: picker.colors.border
    }

    contentItem: picker.content

    readonly property ColumnLayout content: ColumnLayout {
        spacing: 12

        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: picker.heading
            textFormat: Text.PlainText
            color: picker.colors.text
            font: picker.colors.typography.titleMedium
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            Tumbler {
                id: hours

                objectName: "hourTumbler"
                model: 24
                visibleItemCount: 5
                implicitWidth: 72
                implicitHeight: 200
                delegate: wheelNumber
            }
            Text {
                text: ":"
                textFormat: Text.PlainText
                color: picker.colors.text
                font.pointSize: TextSizes.points(24)
                font.bold: true
            }
            Tumbler {
                id: minutes

                objectName: "minuteTumbler"
                model: 60
                visibleItemCount: 5
                implicitWidth: 72
                implicitHeight: 200
                delegate: wheelNumber
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "timeCancelButton"
                flat: true
                text: L10n.actionCancel
                onClicked: picker.close()
            }
            Button {
                id: doneButton

                objectName: "timeDoneButton"
                text: L10n.actionDone
                onClicked: picker.confirm()

                background: Rectangle {
                    implicitHeight: 40
                    implicitWidth: 88
                    radius: 20
                    color: picker.colors.primary
                }
                contentItem: Text {
                    text: doneButton.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: picker.colors.onPrimary
                    font.bold: true
                }
            }
        }
    }

    Component {
        id: wheelNumber

        Text {
            id: wheelText

            required property int index
            // The wheel's own attached property: how far the number is from the middle.
            readonly property real distance: Math.abs(Tumbler.displacement)

            text: wheelText.index < 10 ? "0" + wheelText.index : String(wheelText.index)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: picker.colors.text
            opacity: 1.0 - Math.min(1, wheelText.distance / 2.5)
            font.pointSize: TextSizes.points(wheelText.distance < 0.5 ? 22 : 18)
            font.bold: wheelText.distance < 0.5
        }
    }
}
