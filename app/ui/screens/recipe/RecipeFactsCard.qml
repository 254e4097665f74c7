pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// Prep time, cook time and servings in a bordered card. The touch form shares the card's width among
// the facts with thin dividers between them; the wide form is only as wide as its facts, each led by
// an icon. The servings fact opens the scale sheet.
Item {
    id: card

    // The facts, each { kind, label, value }.
    required property var facts
    required property bool wide
    // The servings shown at another scale than written.
    property bool scaled: false

    readonly property Appearance colors: App.appearance

    signal servingsTapped

    function iconOf(kind: string): string {
        return kind === "prep" ? "timer" : kind === "cook" ? "local_fire_department" : "people";
    }

    visible: card.facts.length > 0
    implicitWidth: card.wide ? wideRow.implicitWidth + 8 : 320
    implicitHeight: card.wide ? wideRow.implicitHeight + 8 : touchRow.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: card.wide ? 10 : 14
        color: card.wide ? "transparent" : card.colors.surface
        border.width: 1
        border.color: card.colors.hairline
    }

    // Touch form.
    Row {
        id: touchRow

        visible: !card.wide
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 12

        Repeater {
            model: card.wide ? [] : card.facts

            Item {
                id: touchFact

                required property var modelData
                required property int index

                readonly property bool servings: touchFact.modelData.kind === "servings"

                objectName: "fact_" + touchFact.modelData.kind
                width: touchRow.width / Math.max(1, card.facts.length)
                height: touchColumn.implicitHeight
                implicitHeight: touchColumn.implicitHeight

                Rectangle {
                    visible: touchFact.index > 0
                    width: 1
                    height: parent.height
                    color: card.colors.hairline
                }
                Column {
                    id: touchColumn

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 16
                    spacing: 4

                    Text {
                        objectName: "factLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: touchFact.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: card.colors.textMuted
                        font.family: card.colors.typography.labelSmall.family
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        font.letterSpacing: 0.6
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4

                        Text {
                            objectName: "factValue"
                            width: Math.min(implicitWidth, touchColumn.width - (touchFact.servings ? 20 : 0))
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            text: touchFact.modelData.value
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: touchFact.servings && card.scaled ? card.colors.primary : card.colors.text
                            font.family: card.colors.typography.titleMedium.family
                            font.pixelSize: card.colors.typography.titleMedium.pixelSize
                            font.weight: Font.DemiBold
                        }
                        AppIcon {
                            visible: touchFact.servings
                            anchors.verticalCenter: parent.verticalCenter
                            name: "tune"
                            size: 16
                            color: card.colors.primary
                        }
                    }
                }
                MouseArea {
                    objectName: "servingsTap"
                    anchors.fill: parent
                    enabled: touchFact.servings
                    cursorShape: touchFact.servings ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: card.servingsTapped()
                }
            }
        }
    }

    // Wide form.
    Row {
        id: wideRow

        visible: card.wide
        x: 4
        y: 4
        spacing: 4

        Repeater {
            model: card.wide ? card.facts : []

            AbstractButton {
                id: wideFact

                required property var modelData

                readonly property bool servings: wideFact.modelData.kind === "servings"

                objectName: "fact_" + wideFact.modelData.kind
                enabled: wideFact.servings
                hoverEnabled: wideFact.servings
                padding: 8
                leftPadding: 10
                rightPadding: 12
                onClicked: card.servingsTapped()
                background: Rectangle {
                    radius: 8
                    color: wideFact.hovered ? card.colors.hoverFill : "transparent"
                }
                contentItem: Row {
                    spacing: 8

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: card.iconOf(wideFact.modelData.kind)
                        size: 18
                        color: wideFact.servings ? card.colors.primary : card.colors.textSecondary
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1

                        Text {
                            objectName: "factLabel"
                            text: wideFact.modelData.label
                            textFormat: Text.PlainText
                            color: card.colors.textMuted
                            font.family: card.colors.typography.labelSmall.family
                            font.pixelSize: 10
                            font.weight: Font.Bold
                            font.letterSpacing: 0.6
                        }
                        Row {
                            spacing: 4

                            Text {
                                objectName: "factValue"
                                text: wideFact.modelData.value
                                textFormat: Text.PlainText
                                color: wideFact.servings && card.scaled ? card.colors.primary : card.colors.text
                                font.family: card.colors.typography.bodyMedium.family
                                font.pixelSize: card.colors.typography.bodyMedium.pixelSize
                                font.weight: Font.DemiBold
                            }
                            AppIcon {
                                visible: wideFact.servings
                                anchors.verticalCenter: parent.verticalCenter
                                name: "tune"
                                size: 14
                                color: card.colors.primary
                            }
                        }
                    }
                }
            }
        }
    }
}
