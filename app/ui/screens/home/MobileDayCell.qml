pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// One day of the week panel's strip: the weekday, the day of the month in Fraunces and a dot per meal
// (at most three). For assistive technology the cell is one button named by the full date.
AbstractButton {
    id: cell

    // The day, 0 (today) … 6.
    required property int dayIndex
    // The weekday, already cut to its first three characters.
    required property string cellWeekday
    required property int dayNumber
    // The date written out ("Friday, December 11"), the cell's name for assistive technology.
    required property string accessibleLabel
    required property bool isToday
    required property bool selected
    // How many dots the cell shows.
    required property int dots

    readonly property Appearance colors: App.appearance

    implicitHeight: 74
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: cell.accessibleLabel
    Accessible.selectable: true
    Accessible.selected: cell.selected

    background: Rectangle {
        radius: 12
        color: cell.selected ? cell.colors.selectedFill : cell.hovered ? cell.colors.hoverFill : "transparent"

        Behavior on color  {
            ColorAnimation {
                duration: 120
            }
        }
    }

    contentItem: content

    Item {
        id: content

        Accessible.ignored: true

        Column {
            anchors.centerIn: parent
            spacing: 2

            Text {
                objectName: "dayWeekday"
                anchors.horizontalCenter: parent.horizontalCenter
                text: cell.cellWeekday
                textFormat: Text.PlainText
                maximumLineCount: 1
                color: cell.selected ? cell.colors.primary : cell.colors.textMuted
                font.pointSize: TextSizes.points(11.5 * cell.colors.textScale)
                font.weight: Font.Medium
                Accessible.ignored: true
            }

            Text {
                objectName: "dayNumber"
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(cell.dayNumber)
                textFormat: Text.PlainText
                color: cell.selected ? cell.colors.primary : cell.isToday ? cell.colors.text : cell.colors.textSecondary
                font.family: "Fraunces"
                font.pixelSize: 20
                font.weight: cell.isToday || cell.selected ? Font.Bold : Font.Medium
                Accessible.ignored: true
            }

            Row {
                objectName: "dayDots"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 5
                spacing: 3

                Repeater {
                    model: cell.dots

                    Rectangle {
                        objectName: "dayDot"
                        width: 5
                        height: 5
                        radius: 2.5
                        color: cell.selected ? cell.colors.primary : Qt.rgba(cell.colors.text.r, cell.colors.text.g, cell.colors.text.b, 0.6)
                    }
                }
            }
        }
    }
}
