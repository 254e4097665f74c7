pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One imported recipe of the preview: a checkbox, the title with its rename button and duplicate
// badge, counts of ingredients and steps, and, expanded, the first lines, chips and link. Every
// value comes from the preview's cards; taps are reported back.
Rectangle {
    id: card

    required property int index
    required property string title
    required property bool selected
    required property bool expanded
    required property int duplicateStatus
    required property int ingredientCount
    required property int stepCount
    required property string appName
    required property var timeLabel
    required property bool needsReview
    required property string description
    required property var ingredientLines
    required property int moreIngredients
    required property var stepLines
    required property int moreSteps
    required property string course
    required property var categories
    required property var tags
    required property string sourceUrl

    signal selectionToggled(bool selected)
    signal expandToggled()
    signal renameRequested()

    readonly property Appearance colors: App.appearance
    readonly property bool isDuplicate: card.duplicateStatus !== 0

    implicitHeight: content.implicitHeight + 24
    radius: 14
    color: card.selected ? Qt.tint(card.colors.surface, Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.06))
                         : Qt.rgba(card.colors.surface.r, card.colors.surface.g, card.colors.surface.b, 0.6)
    border.width: card.isDuplicate ? 2 : 1
    border.color: card.isDuplicate ? card.colors.secondary : (card.selected ? Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.35) : card.colors.hairline)

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        Item {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight

            TapHandler {
                onTapped: card.expandToggled()
            }

            RowLayout {
                id: header

                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 8

                CheckBox {
                    objectName: "selectBox"
                    Layout.alignment: Qt.AlignTop
                    checked: card.selected
                    Accessible.name: card.title
                    onToggled: card.selectionToggled(checked)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Label {
                            Layout.fillWidth: true
                            text: card.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: card.colors.typography.titleMedium
                            color: card.selected ? card.colors.text : card.colors.textMuted
                        }
                        ToolButton {
                            objectName: "renameButton"
                            implicitWidth: 32
                            implicitHeight: 32
                            Accessible.name: L10n.rename
                            onClicked: card.renameRequested()

                            AppIcon {
                                anchors.centerIn: parent
                                name: "edit"
                                size: 16
                                color: card.colors.textSecondary
                            }
                        }
                        Rectangle {
                            visible: card.isDuplicate
                            implicitWidth: badgeRow.implicitWidth + 12
                            implicitHeight: badgeRow.implicitHeight + 6
                            radius: height / 2
                            color: card.duplicateStatus === 1 ? Qt.rgba(card.colors.error.r, card.colors.error.g, card.colors.error.b, 0.16)
                                                              : Qt.rgba(card.colors.secondary.r, card.colors.secondary.g, card.colors.secondary.b, 0.16)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: badgeText.text

                            Row {
                                id: badgeRow

                                anchors.centerIn: parent
                                spacing: 4

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: card.duplicateStatus === 1 ? "error_outline" : (card.duplicateStatus === 2 ? "copy_all" : "compare_arrows")
                                    size: 13
                                    color: badgeText.color
                                }
                                Text {
                                    id: badgeText

                                    anchors.verticalCenter: parent.verticalCenter
                                    text: card.duplicateStatus === 1 ? L10n.duplicate : (card.duplicateStatus === 2 ? L10n.importNearDuplicateExisting : L10n.importNearDuplicateInternal)
                                    textFormat: Text.PlainText
                                    font: card.colors.typography.labelSmall
                                    color: card.duplicateStatus === 1 ? card.colors.error : card.colors.text
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 12

                        Repeater {
                            model: [
                                { icon: "egg", text: String(card.ingredientCount), shown: true },
                                { icon: "format_list_numbered", text: String(card.stepCount), shown: true },
                                { icon: "apps", text: card.appName, shown: card.appName.length > 0 },
                                { icon: "timer", text: card.timeLabel === undefined ? "" : card.timeLabel, shown: card.timeLabel !== undefined }
                            ]

                            Row {
                                id: chip

                                required property var modelData

                                visible: chip.modelData.shown
                                spacing: 4

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: chip.modelData.icon
                                    size: 14
                                    color: card.colors.textSecondary
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.modelData.text
                                    textFormat: Text.PlainText
                                    font: card.colors.typography.labelMedium
                                    color: card.colors.textSecondary
                                }
                            }
                        }
                    }
                }
                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "expand_more"
                    size: 22
                    color: card.colors.textSecondary
                    rotation: card.expanded ? 180 : 0

                    Behavior on rotation {
                        NumberAnimation {
                            duration: 200
                        }
                    }
                }
            }
        }

        Rectangle {
            visible: card.needsReview
            Layout.fillWidth: true
            implicitHeight: reviewRow.implicitHeight + 16
            radius: 8
            color: Qt.rgba(1, 0.72, 0.1, 0.16)

            RowLayout {
                id: reviewRow

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                AppIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "warning_amber"
                    size: 16
                    color: "#B26A00"
                }
                Label {
                    Layout.fillWidth: true
                    text: L10n.importNeedsReview
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: card.colors.typography.bodySmall
                    color: card.colors.text
                }
            }
        }

        ColumnLayout {
            id: details

            objectName: "details"
            visible: card.expanded
            opacity: card.expanded ? 1 : 0
            Layout.fillWidth: true
            spacing: 6

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: card.colors.hairline
            }
            Flow {
                visible: card.course.length > 0 || card.categories.length > 0
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: (card.course.length > 0 ? [{ icon: "restaurant_menu", text: card.course }] : []).concat(card.categories.map(name => ({ icon: "category", text: name })))

                    Rectangle {
                        id: taxonomyChip

                        required property var modelData

                        implicitWidth: taxonomyRow.implicitWidth + 14
                        implicitHeight: taxonomyRow.implicitHeight + 6
                        radius: 8
                        color: Qt.rgba(card.colors.primary.r, card.colors.primary.g, card.colors.primary.b, 0.1)

                        Row {
                            id: taxonomyRow

                            anchors.centerIn: parent
                            spacing: 4

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: taxonomyChip.modelData.icon
                                size: 13
                                color: card.colors.primary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: taxonomyChip.modelData.text
                                textFormat: Text.PlainText
                                font: card.colors.typography.labelSmall
                                color: card.colors.text
                            }
                        }
                    }
                }
            }
            Label {
                visible: card.description.length > 0
                Layout.fillWidth: true
                text: card.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.italic: true
                font.pixelSize: card.colors.typography.bodySmall.pixelSize
                color: card.colors.textSecondary
            }
            ImportSectionTitle {
                visible: card.ingredientLines.length > 0
                icon: "egg"
                text: L10n.ingredientsTitle
            }
            Repeater {
                model: card.ingredientLines

                Label {
                    id: ingredientLine

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: ingredientLine.modelData.heading ? ingredientLine.modelData.text : "• " + ingredientLine.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: card.colors.typography.bodySmall.pixelSize
                    font.weight: ingredientLine.modelData.heading ? Font.DemiBold : Font.Normal
                    color: card.colors.text
                }
            }
            Label {
                visible: card.moreIngredients > 0
                Layout.leftMargin: 8
                text: L10n.homeAndMore(card.moreIngredients)
                textFormat: Text.PlainText
                font: card.colors.typography.labelSmall
                color: card.colors.textSecondary
            }
            ImportSectionTitle {
                visible: card.stepLines.length > 0
                icon: "format_list_numbered"
                text: L10n.tabInstructions
            }
            Repeater {
                model: card.stepLines

                Label {
                    id: stepLine

                    required property var modelData

                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: stepLine.modelData.heading ? stepLine.modelData.text : stepLine.modelData.number + ". " + stepLine.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: card.colors.typography.bodySmall.pixelSize
                    font.weight: stepLine.modelData.heading ? Font.DemiBold : Font.Normal
                    color: card.colors.text
                }
            }
            Label {
                visible: card.moreSteps > 0
                Layout.leftMargin: 8
                text: L10n.importMoreSteps(card.moreSteps)
                textFormat: Text.PlainText
                font: card.colors.typography.labelSmall
                color: card.colors.textSecondary
            }
            Flow {
                visible: card.tags.length > 0
                Layout.fillWidth: true
                spacing: 6

                Repeater {
                    model: card.tags

                    Rectangle {
                        id: tagLabel

                        required property string modelData

                        implicitWidth: tagText.implicitWidth + 12
                        implicitHeight: tagText.implicitHeight + 4
                        radius: 6
                        color: card.colors.surfaceHigh

                        Text {
                            id: tagText

                            anchors.centerIn: parent
                            text: tagLabel.modelData
                            textFormat: Text.PlainText
                            font: card.colors.typography.labelSmall
                            color: card.colors.textSecondary
                        }
                    }
                }
            }
            RowLayout {
                visible: card.sourceUrl.length > 0
                Layout.fillWidth: true
                spacing: 4

                AppIcon {
                    name: "link"
                    size: 14
                    color: card.colors.textSecondary
                }
                Label {
                    Layout.fillWidth: true
                    text: card.sourceUrl
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: card.colors.typography.labelSmall
                    color: card.colors.textSecondary
                }
            }
        }
    }
}
