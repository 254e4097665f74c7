import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Brindlewick

// A navigation row of the desktop sidebar and similar lists, 34 high with rounded corners: the icon,
// the label and, when given, a count, or in its place a mark when the count could not be read;
// icon-only, the icon alone, centred. The selected row sits on the
// selection fill with its label in the text colour and the icon (the selected icon, when given) in the
// primary colour. A tap emits clicked; a release of the secondary button emits secondaryTapped with
// the pointer's global position. The tooltip (the given one, or the label when icon-only) shows above
// the row after the pointer has rested on it for 500 ms, opaque over the rows it covers, and goes as
// soon as the pointer leaves.
Item {
    id: row

    required property string icon
    property string selectedIcon: ""
    required property string label
    property bool selected: false
    // The count shown at the end; below 0, none.
    property int count: -1
    property bool countEmphasized: false
    // The count could not be read: a mark in the error colour stands in its place.
    property bool countFailed: false
    property string tooltip: ""
    property bool iconOnly: false

    readonly property Appearance colors: App.appearance
    readonly property string tooltipText: row.tooltip.length > 0 ? row.tooltip : (row.iconOnly ? row.label : "")
    readonly property alias hovered: control.hovered
    readonly property alias pressed: control.pressed

    signal clicked
    signal secondaryTapped(point globalPosition)

    implicitWidth: row.iconOnly ? 34 : 10 + content.implicitWidth + 10
    implicitHeight: 34

    AbstractButton {
        id: control

        anchors.fill: parent
        leftPadding: row.iconOnly ? 0 : 10
        rightPadding: row.iconOnly ? 0 : 10
        topPadding: 0
        bottomPadding: 0
        hoverEnabled: true
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: row.label
        Accessible.selected: row.selected
        onClicked: row.clicked()

        AppToolTip {
            id: tip

            objectName: "navRowTip"
            visible: control.hovered && row.tooltipText.length > 0
            delay: 500
            text: row.tooltipText
            // The style's tooltip fades in and out over half a second on a background of 90 %: it
            // stood see-through over the next row's label and lingered after the pointer had left.
            enter: null
            exit: null
            background: Rectangle {
                objectName: "navRowTipBackground"
                implicitHeight: tip.Material.tooltipHeight
                color: tip.Material.tooltipColor
                radius: 4
            }
            x: (control.width - tip.width) / 2
            // Its bottom 20 above the row's centre, or at the centre when the row shows its icon only.
            y: control.height / 2 - (row.iconOnly ? 0 : 20) - tip.height
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint, button) => row.secondaryTapped(control.mapToGlobal(eventPoint.position))
        }

        background: Rectangle {
            radius: 8
            color: row.selected ? row.colors.selectedFill : "transparent"

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: control.hovered
                color: row.colors.hoverFill
            }

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: control.visualFocus
                color: Qt.rgba(row.colors.primary.r, row.colors.primary.g, row.colors.primary.b, 0.12)
            }

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: control.pressed
                color: row.colors.hairline
            }
        }

        contentItem: content

        Item {
            id: content

            implicitWidth: row.iconOnly ? 19 : 18 + 11 + label.implicitWidth + (countView.visible ? 8 + countView.implicitWidth : 0)
                + (failedMark.visible ? 8 + failedMark.width : 0)

            AppIcon {
                objectName: "navIcon"
                x: row.iconOnly ? (parent.width - width) / 2 : 0
                anchors.verticalCenter: parent.verticalCenter
                name: row.selected && row.selectedIcon.length > 0 ? row.selectedIcon : row.icon
                size: row.iconOnly ? 19 : 18
                color: row.selected ? row.colors.primary : row.colors.textMuted
            }

            Text {
                id: label

                objectName: "navLabel"
                visible: !row.iconOnly
                x: 18 + 11
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - x - (countView.visible ? 8 + countView.width : 0) - (failedMark.visible ? 8 + failedMark.width : 0))
                text: row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: row.selected ? row.colors.text : row.colors.textSecondary
                font.pointSize: TextSizes.points(13.5 * row.colors.textScale)
                font.weight: row.selected ? Font.DemiBold : Font.Medium
                // A line height of 1.2, its extra space shared above and below the line.
                topPadding: 13.5 * row.colors.textScale * 0.1
                bottomPadding: 13.5 * row.colors.textScale * 0.1
            }

            RowCount {
                id: countView

                objectName: "navCount"
                visible: !row.iconOnly && row.count >= 0 && !row.countFailed
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                count: Math.max(0, row.count)
                emphasized: row.countEmphasized
            }

            CountFailedMark {
                id: failedMark

                objectName: "navCountFailed"
                visible: !row.iconOnly && row.countFailed
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
