pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One entry of the substitution guide: the category's icon, the ingredient and the count of its
// substitutes; a tap opens the substitutes with their ratio and note, and closes them again. It opens
// collapsed.
Rectangle {
    id: card

    required property var row
    required property string key
    property bool expanded: false

    readonly property Appearance colors: App.appearance

    objectName: "substitutionCard_" + card.key
    implicitHeight: column.implicitHeight
    radius: 12
    color: card.colors.scheme.surfaceContainerLow
    border.width: 1
    border.color: card.colors.hairline

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        AbstractButton {
            id: header

            objectName: "substitutionCardHeader"
            Layout.fillWidth: true
            hoverEnabled: true
            padding: 12
            Accessible.role: Accessible.Button
            Accessible.name: card.row.ingredient
            onClicked: card.expanded = !card.expanded

            background: Rectangle {
                radius: card.radius
                color: header.hovered ? card.colors.hoverFill : "transparent"
            }

            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 10
                    color: card.colors.scheme.primaryContainer

                    AppIcon {
                        objectName: "substitutionCategoryIcon"
                        anchors.centerIn: parent
                        name: card.row.icon
                        size: 22
                        color: card.colors.scheme.onPrimaryContainer
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        objectName: "substitutionIngredient"
                        Layout.fillWidth: true
                        text: card.row.ingredient
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: card.colors.text
                        font.family: card.colors.typography.titleSmall.family
                        font.pixelSize: card.colors.typography.titleSmall.pixelSize
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "substitutionSubtitle"
                        Layout.fillWidth: true
                        text: card.row.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: card.colors.scheme.outline
                        font: card.colors.typography.bodySmall
                    }
                }
                AppIcon {
                    name: card.expanded ? "expand_less" : "expand_more"
                    size: 22
                    color: card.colors.scheme.outline
                }
            }
        }

        ColumnLayout {
            objectName: "substitutionRows"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            visible: card.expanded
            spacing: 10

            Repeater {
                model: card.expanded ? card.row.substitutes : []

                delegate: RowLayout {
                    id: substitute

                    required property var modelData

                    objectName: "substituteRow"
                    Layout.fillWidth: true
                    spacing: 10

                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 28
                        Layout.preferredHeight: 28
                        radius: 7
                        color: card.colors.scheme.tertiaryContainer

                        AppIcon {
                            anchors.centerIn: parent
                            name: "swap_horiz"
                            size: 16
                            color: card.colors.scheme.onTertiaryContainer
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            Text {
                                objectName: "substituteName"
                                Layout.fillWidth: true
                                text: substitute.modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: card.colors.text
                                font.family: card.colors.typography.bodyMedium.family
                                font.pixelSize: card.colors.typography.bodyMedium.pixelSize
                                font.weight: Font.DemiBold
                            }
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                Layout.maximumWidth: substitute.width * 0.5
                                implicitWidth: ratio.implicitWidth + 16
                                implicitHeight: ratio.implicitHeight + 6
                                radius: 8
                                color: card.colors.scheme.primaryContainer

                                Text {
                                    id: ratio

                                    objectName: "substituteRatio"
                                    anchors.centerIn: parent
                                    width: Math.min(ratio.implicitWidth, parent.width - 16)
                                    text: substitute.modelData.ratio
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: card.colors.scheme.onPrimaryContainer
                                    font: card.colors.typography.labelSmall
                                }
                            }
                        }
                        Text {
                            objectName: "substituteNote"
                            Layout.fillWidth: true
                            visible: substitute.modelData.note.length > 0
                            text: substitute.modelData.note
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: card.colors.scheme.outline
                            font: card.colors.typography.bodySmall
                        }
                    }
                }
            }
        }
    }
}
