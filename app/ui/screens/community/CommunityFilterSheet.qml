import QtQuick
import QtQuick.Controls
import Brindlewick

// The sheet's body is a component that the draggable sheet makes in its own place, so its reads of
// this file's ids are unqualified.
// qmllint disable unqualified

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
    implicitHeight: draggable.implicitHeight

    CommunityFilterSheetModel {
        id: filters

        screen: sheet.screen
        onApplied: sheet.Sheet.close(true)
    }

    // Opens at 55 % of the offered height and is dragged between 35 % and 85 %; the tag list scrolls
    // with the sheet.
    AdaptiveDraggableSheet {
        id: draggable

        anchors.fill: parent
        initialSize: 0.55
        minSize: 0.35
        maxSize: 0.85
        expand: false
        body: Component {
            Flickable {
                id: sheetBody

                objectName: "filterSheetBody"
                implicitWidth: 480
                implicitHeight: bodyColumn.implicitHeight
                contentWidth: sheetBody.width
                contentHeight: bodyColumn.implicitHeight
                clip: true

                Column {
                    id: bodyColumn

                    width: sheetBody.width
                    bottomPadding: 12
                    spacing: 8

                    SheetHandle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        topGap: 8
                        bottomGap: 4
                    }

                    Flickable {
                        objectName: "pendingChips"
                        width: bodyColumn.width
                        height: 36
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
                        objectName: "tagSearch"
                        x: 20
                        width: bodyColumn.width - 40
                        placeholderText: L10n.communitySearchTags
                        onEdited: text => filters.searchChanged(text)
                    }

                    Label {
                        objectName: "tagHeading"
                        x: 20
                        text: filters.searchText.length > 0 ? L10n.tagsTitle : L10n.communityTrending
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: sheet.colors.textSecondary
                    }

                    Item {
                        width: bodyColumn.width
                        height: 72
                        visible: filters.searching || (filters.rows.length === 0 && filters.searchText.length > 0)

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
                    }

                    Column {
                        width: bodyColumn.width
                        visible: !filters.searching

                        Repeater {
                            objectName: "tagList"
                            model: filters.rows

                            delegate: AbstractButton {
                                id: tagRow

                                required property var modelData

                                objectName: "tagRow_" + modelData.tagName
                                width: bodyColumn.width
                                height: 52
                                onClicked: filters.toggleTag(tagRow.modelData.tagName)

                                Rectangle {
                                    x: 20
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 32
                                    height: 32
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
                                    x: 64
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: tagRow.width - 64 - 66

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
                                    anchors.right: parent.right
                                    anchors.rightMargin: 20
                                    anchors.verticalCenter: parent.verticalCenter
                                    ticked: tagRow.modelData.ticked
                                }
                            }
                        }
                    }

                    AbstractButton {
                        objectName: "photosRow"
                        width: bodyColumn.width
                        height: 60
                        onClicked: filters.togglePhotosOnly()

                        Column {
                            x: 20
                            anchors.verticalCenter: parent.verticalCenter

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
                            anchors.right: parent.right
                            anchors.rightMargin: 20
                            anchors.verticalCenter: parent.verticalCenter
                            ticked: filters.pendingPhotosOnly
                        }
                    }

                    Row {
                        x: 20
                        width: bodyColumn.width - 40
                        spacing: 12

                        Button {
                            objectName: "filterClear"
                            width: (parent.width - 12) / 3
                            text: L10n.actionClear
                            onClicked: filters.clear()
                        }
                        Button {
                            objectName: "filterApply"
                            width: (parent.width - 12) * 2 / 3
                            highlighted: true
                            enabled: filters.applyEnabled
                            text: filters.applyLabel === CommunityFilterSheetModel.NoMatches ? L10n.filterNoMatches : (filters.applyLabel === CommunityFilterSheetModel.ShowResults ? L10n.filterApplyCountUnknown : L10n.filterApply(Math.max(0, filters.count)))
                            onClicked: filters.apply()
                        }
                    }
                }
            }
        }
    }
}
