pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The feed's filter sheet: the pending tags as chips, the tag search, the trending (or searched, or
// built-in) tags with their check boxes, the photos-only row, and Clear beside the apply button, whose
// text tells how many results the choice gives. Made fresh for each opening; only Apply changes the
// feed, and dismissing it leaves the feed as it was.
Item {
    id: sheet

    required property CommunityScreenState screen

    readonly property Appearance colors: App.appearance
    readonly property CommunityFilterSheetModel model: filters

    objectName: "communityFilterSheet"
    implicitWidth: 480
    implicitHeight: 560

    CommunityFilterSheetModel {
        id: filters

        screen: sheet.screen
        onApplied: sheet.Sheet.close(true)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 12
        spacing: 8

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 4
        }

        Flickable {
            objectName: "pendingChips"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            visible: filters.pendingTags.length > 0
            contentWidth: chipRow.implicitWidth + 40
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: chipRow

                x: 20
                spacing: 6

                Repeater {
                    model: filters.pendingChips

                    delegate: CommunityActiveFilterChip {
                        required property var modelData

                        objectName: "pendingChip_" + modelData.tag
                        label: modelData.label
                        onRemoved: filters.removeTag(modelData.tag)
                    }
                }
            }
        }

        TouchSearchField {
            id: tagSearch

            objectName: "tagSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            placeholderText: L10n.communitySearchTags
            onEdited: text => filters.searchChanged(text)
        }

        Label {
            objectName: "tagHeading"
            Layout.leftMargin: 20
            text: filters.searchText.length > 0 ? L10n.tagsTitle : L10n.communityTrending
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Bold
            color: sheet.colors.textSecondary
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "tagSpinner"
                anchors.centerIn: parent
                visible: filters.searching
                running: visible
            }
            Label {
                objectName: "noTagsFound"
                anchors.centerIn: parent
                visible: !filters.searching && filters.rows.length === 0 && filters.searchText.length > 0
                text: L10n.communityNoTagsFound(filters.searchText)
                textFormat: Text.PlainText
                color: sheet.colors.textSecondary
            }
            ListView {
                id: tagList

                objectName: "tagList"
                anchors.fill: parent
                visible: !filters.searching
                clip: true
                model: filters.rows

                delegate: AbstractButton {
                    id: tagRow

                    required property var modelData
                    required property int index

                    objectName: "tagRow_" + modelData.tagName
                    width: tagList.width
                    height: 52
                    onClicked: filters.toggleTag(tagRow.modelData.tagName)

                    contentItem: RowLayout {
                        spacing: 12

                        Rectangle {
                            Layout.leftMargin: 20
                            Layout.preferredWidth: 32
                            Layout.preferredHeight: 32
                            radius: 8
                            color: sheet.colors.surface

                            Text {
                                anchors.centerIn: parent
                                text: tagRow.modelData.emoji.length > 0 ? tagRow.modelData.emoji : "#"
                                textFormat: Text.PlainText
                                font.pixelSize: 16
                                color: sheet.colors.textSecondary
                            }
                        }
                        Column {
                            Layout.fillWidth: true

                            Text {
                                objectName: "tagName"
                                width: parent.width
                                text: tagRow.modelData.displayName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 15
                                color: sheet.colors.text
                            }
                            Text {
                                objectName: "tagUses"
                                visible: tagRow.modelData.useCount > 0
                                text: L10n.countRecipes(tagRow.modelData.useCount)
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: sheet.colors.textSecondary
                            }
                        }
                        CommunityFilterCheckbox {
                            objectName: "tagTick"
                            Layout.rightMargin: 20
                            ticked: tagRow.modelData.ticked
                        }
                    }
                }
            }
        }

        AbstractButton {
            objectName: "photosRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            onClicked: filters.togglePhotosOnly()

            contentItem: RowLayout {
                spacing: 12

                Column {
                    Layout.leftMargin: 20
                    Layout.fillWidth: true

                    Text {
                        text: L10n.filterHasPhotosOnly
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        color: sheet.colors.text
                    }
                    Text {
                        text: L10n.filterHasPhotosOnlySub
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: sheet.colors.textSecondary
                    }
                }
                CommunityFilterCheckbox {
                    objectName: "photosTick"
                    Layout.rightMargin: 20
                    ticked: filters.pendingPhotosOnly
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            spacing: 12

            Button {
                objectName: "filterClear"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: L10n.actionClear
                onClicked: filters.clear()
            }
            Button {
                objectName: "filterApply"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                highlighted: true
                enabled: filters.applyEnabled
                text: filters.applyLabel === CommunityFilterSheetModel.NoMatches ? L10n.filterNoMatches : (filters.applyLabel === CommunityFilterSheetModel.ShowResults ? L10n.filterApplyCountUnknown : L10n.filterApply(Math.max(0, filters.count)))
                onClicked: filters.apply()
            }
        }
    }
}
