pragma ComponentBehavior: Bound

import QtQuick
import Brindlewick

// Nutrition facts as rows: the main rows, then, when there are more, a header that folds them away
// (folded when the table is made). Each row comes ready from C++: { label, amount, percent, indented,
// divider, hasBar, barFill, barColor, emphasized }.
Column {
    id: table

    property var mainRows: []
    property var moreRows: []
    property string moreLabel
    property bool showDailyValue: true
    property bool showBars: false
    property bool expanded: false

    readonly property Appearance colors: App.appearance

    component FactRow: Column {
        id: row

        required property var modelData

        width: table.width

        Rectangle {
            objectName: "factDivider"
            visible: row.modelData.divider
            width: row.width
            height: 1
            color: Qt.rgba(table.colors.text.r, table.colors.text.g, table.colors.text.b, 0.09)
        }
        Item {
            width: row.width
            height: line.height + (bar.visible ? bar.height + 6 : 0) + 2 * (row.modelData.indented ? 5 : 9)

            Row {
                id: line

                x: row.modelData.indented ? 16 : 0
                y: row.modelData.indented ? 5 : 9
                width: row.width - line.x
                spacing: 8

                Text {
                    objectName: "factLabel"
                    width: line.width - amount.width - percent.width - 2 * line.spacing
                    anchors.baseline: amount.baseline
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: row.modelData.emphasized ? 17 : (row.modelData.indented ? 13 : 14)
                    font.weight: row.modelData.emphasized ? Font.Bold : (row.modelData.indented ? Font.Normal : Font.Medium)
                    color: row.modelData.indented ? Qt.rgba(table.colors.text.r, table.colors.text.g, table.colors.text.b, 0.72) : table.colors.text
                }
                Text {
                    id: amount

                    objectName: "factAmount"
                    text: row.modelData.amount
                    textFormat: Text.PlainText
                    font.pixelSize: row.modelData.emphasized ? 20 : (row.modelData.indented ? 13 : 14)
                    font.weight: row.modelData.emphasized ? Font.Bold : Font.Medium
                    color: row.modelData.indented ? Qt.rgba(table.colors.text.r, table.colors.text.g, table.colors.text.b, 0.72) : table.colors.text
                }
                Text {
                    id: percent

                    objectName: "factPercent"
                    visible: table.showDailyValue
                    width: table.showDailyValue ? 52 : 0
                    anchors.baseline: amount.baseline
                    horizontalAlignment: Text.AlignRight
                    text: row.modelData.percent
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: table.colors.textMuted
                }
            }
            Rectangle {
                id: bar

                objectName: "factBar"
                visible: table.showBars && row.modelData.hasBar
                x: line.x
                y: line.y + line.height + 6
                width: line.width
                height: 5
                radius: 2.5
                color: Qt.rgba(table.colors.text.r, table.colors.text.g, table.colors.text.b, 0.07)

                Rectangle {
                    objectName: "factBarFill"
                    width: parent.width * row.modelData.barFill
                    height: parent.height
                    radius: parent.radius
                    color: row.modelData.barColor
                }
            }
        }
    }

    Repeater {
        objectName: "mainRows"
        model: table.mainRows

        FactRow {}
    }

    Rectangle {
        objectName: "moreDivider"
        visible: table.moreRows.length > 0 && table.mainRows.length > 0
        width: table.width
        height: 1
        color: table.colors.hairline
    }

    Item {
        id: moreHeader

        objectName: "moreHeader"
        visible: table.moreRows.length > 0
        width: table.width
        height: 40

        Text {
            anchors.left: parent.left
            anchors.right: badge.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: table.moreLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: table.colors.textSecondary
        }
        Rectangle {
            id: badge

            objectName: "moreBadge"
            anchors.right: arrow.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(22, count.implicitWidth + 12)
            height: 20
            radius: 10
            color: Qt.rgba(table.colors.text.r, table.colors.text.g, table.colors.text.b, 0.07)

            Text {
                id: count

                objectName: "moreCount"
                anchors.centerIn: parent
                text: table.moreRows.length
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: table.colors.textSecondary
            }
        }
        AppIcon {
            id: arrow

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more"
            size: 20
            color: table.colors.textMuted
            rotation: table.expanded ? 180 : 0

            Behavior on rotation {
                NumberAnimation {
                    duration: 180
                    easing.type: Easing.InOutQuad
                }
            }
        }
        TapHandler {
            onTapped: table.expanded = !table.expanded
        }
    }

    Item {
        objectName: "moreRowsBox"
        visible: table.moreRows.length > 0
        width: table.width
        height: table.expanded ? more.implicitHeight : 0
        clip: true

        Behavior on height {
            NumberAnimation {
                duration: 180
                easing.type: Easing.InOutQuad
            }
        }

        Column {
            id: more

            width: parent.width

            Repeater {
                objectName: "moreRows"
                model: table.moreRows

                FactRow {}
            }
        }
    }
}
