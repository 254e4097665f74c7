pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The update sheet of a downloaded community cookbook: what the creator's newer version changes,
// chosen recipe by recipe, then applied or skipped. While it loads, and when there is nothing to
// review, it shows one message and no footer; while an apply runs, the footer is its progress and
// every control of the list is disabled. The apply closes the sheet itself.
Item {
    id: body

    // The cookbook, as CookbookUpdateSheets was asked for it.
    property CookbookScreens services: CookbookUpdateSheets.services
    property string cookbookId: CookbookUpdateSheets.cookbookId

    readonly property Appearance colors: App.appearance
    readonly property CookbookUpdateSheetModel model: sheetModel
    readonly property bool reviewing: sheetModel.state === CookbookUpdateSheetModel.Reviewing
    readonly property real maxHeight: Math.min(720, body.Responsive.height * 0.88)

    objectName: "cookbookUpdateSheet"
    implicitWidth: 560
    implicitHeight: Math.min(body.maxHeight, column.implicitHeight)
    Material.accent: body.colors.primary

    CookbookUpdateSheetModel {
        id: sheetModel

        services: body.services
        cookbookId: body.cookbookId
        onCloseRequested: body.Sheet.close(true)
    }

    Component.onCompleted: {
        CookbookUpdateSheets.madeModel = sheetModel;
        sheetModel.load();
    }
    Component.onDestruction: sheetModel.dismissed()
    // A closed sheet is hidden before it goes; from then on nothing that finishes shows.
    onVisibleChanged: {
        if (body.visible)
            _private.shown = true;
        else if (_private.shown)
            sheetModel.dismissed();
    }

    QtObject {
        id: _private

        property bool shown: false
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        Label {
            objectName: "updateSheetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            text: sheetModel.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: body.colors.typography.titleMedium.family
            font.pointSize: body.colors.typography.titleMedium.pointSize
            font.weight: Font.Bold
            color: body.colors.text
        }

        // The message of every state without a list.
        ColumnLayout {
            objectName: "updateSheetMessage"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.bottomMargin: 24
            visible: !body.reviewing
            spacing: 12

            BusyIndicator {
                objectName: "updateSheetSpinner"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 36
                implicitHeight: 36
                visible: sheetModel.state === CookbookUpdateSheetModel.Loading
                running: visible
            }
            AppIcon {
                objectName: "updateSheetMessageIcon"
                Layout.alignment: Qt.AlignHCenter
                visible: sheetModel.state !== CookbookUpdateSheetModel.Loading
                name: sheetModel.state === CookbookUpdateSheetModel.SourceGone ? "link_off" : sheetModel.state === CookbookUpdateSheetModel.UpToDate ? "check_circle" : "cloud_off"
                size: 36
                color: body.colors.textMuted
            }
            Label {
                objectName: "updateSheetMessageText"
                Layout.fillWidth: true
                text: sheetModel.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: body.colors.typography.bodyMedium
                color: body.colors.textSecondary
            }
        }

        Flickable {
            id: changes

            objectName: "updateSheetChanges"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: changeList.implicitHeight
            implicitHeight: changeList.implicitHeight
            visible: body.reviewing
            clip: true
            contentHeight: changeList.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: changeList

                width: changes.width
                spacing: 0
                enabled: !sheetModel.applying

                // The new details are always taken over; the row only tells of them.
                RowLayout {
                    objectName: "updateDetailsRow"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    visible: sheetModel.showsDetails
                    spacing: 16

                    AppIcon {
                        name: "edit_note"
                        size: 22
                        color: body.colors.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            Layout.fillWidth: true
                            text: L10n.cookbookUpdateNewDetails
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: body.colors.typography.bodyMedium
                            color: body.colors.text
                        }
                        Label {
                            objectName: "updateNewTitle"
                            Layout.fillWidth: true
                            visible: sheetModel.newTitle !== ""
                            text: sheetModel.newTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: body.colors.typography.bodySmall
                            color: body.colors.textSecondary
                        }
                    }
                }

                CookbookUpdateHeading {
                    objectName: "updateAddedHeading"
                    text: sheetModel.addedHeading
                }
                Repeater {
                    model: sheetModel.added

                    CookbookUpdateCheckRow {
                        id: addedRow

                        required property var modelData

                        objectName: "updateAdded_" + addedRow.modelData.key
                        Layout.fillWidth: true
                        title: addedRow.modelData.title
                        checked: addedRow.modelData.ticked
                        onToggledTo: ticked => sheetModel.setAddedTicked(addedRow.modelData.key, ticked)
                    }
                }

                CookbookUpdateHeading {
                    objectName: "updateChangedHeading"
                    text: sheetModel.changedHeading
                }
                Repeater {
                    model: sheetModel.changedRecipes

                    ColumnLayout {
                        id: changedRow

                        required property var modelData

                        objectName: "updateChanged_" + changedRow.modelData.key
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        spacing: 6

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 16

                            AppIcon {
                                name: changedRow.modelData.ownEdits ? "edit" : "sync"
                                size: 20
                                color: changedRow.modelData.ownEdits ? body.colors.primary : body.colors.textMuted
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1

                                Label {
                                    Layout.fillWidth: true
                                    text: changedRow.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: body.colors.typography.bodyMedium
                                    color: body.colors.text
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: changedRow.modelData.ownEdits ? L10n.cookbookUpdateYoursDiffers : L10n.cookbookUpdateWillUpdate
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: body.colors.typography.bodySmall
                                    color: body.colors.textSecondary
                                }
                            }
                        }
                        Flow {
                            objectName: "updateChoices"
                            Layout.fillWidth: true
                            Layout.leftMargin: 36
                            visible: changedRow.modelData.ownEdits
                            spacing: 8

                            TouchChip {
                                objectName: "chipKeepMine"
                                label: L10n.cookbookUpdateKeepMine
                                selected: !changedRow.modelData.useNew
                                onClicked: sheetModel.chooseNewVersion(changedRow.modelData.key, false)
                            }
                            TouchChip {
                                objectName: "chipUseNew"
                                label: L10n.cookbookUpdateUseNew
                                selected: changedRow.modelData.useNew
                                onClicked: sheetModel.chooseNewVersion(changedRow.modelData.key, true)
                            }
                        }
                    }
                }

                CookbookUpdateHeading {
                    objectName: "updateRemovedHeading"
                    text: sheetModel.removedHeading
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    Layout.bottomMargin: 4
                    visible: sheetModel.removedHeading !== ""
                    text: L10n.cookbookUpdateRemovedHint
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: body.colors.typography.bodySmall
                    color: body.colors.textMuted
                }
                Repeater {
                    model: sheetModel.removed

                    CookbookUpdateCheckRow {
                        id: removedRow

                        required property var modelData

                        objectName: "updateRemoved_" + removedRow.modelData.key
                        Layout.fillWidth: true
                        title: removedRow.modelData.title
                        trash: true
                        checked: removedRow.modelData.ticked
                        onToggledTo: ticked => sheetModel.setRemoveTicked(removedRow.modelData.key, ticked)
                    }
                }
                Item {
                    implicitHeight: 8
                }
            }
        }

        // The footer of the list: the buttons, or the apply's progress.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            visible: body.reviewing
            color: body.colors.hairline
        }
        ColumnLayout {
            objectName: "updateSheetProgress"
            Layout.fillWidth: true
            Layout.margins: 16
            visible: body.reviewing && sheetModel.applying
            spacing: 8

            ProgressBar {
                Layout.fillWidth: true
                indeterminate: true
            }
            Label {
                objectName: "updateSheetProgressText"
                Layout.fillWidth: true
                text: sheetModel.progressText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: body.colors.typography.bodySmall
                color: body.colors.textSecondary
            }
        }
        RowLayout {
            objectName: "updateSheetFooter"
            Layout.fillWidth: true
            Layout.margins: 12
            visible: body.reviewing && !sheetModel.applying
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "updateSkip"
                flat: true
                text: L10n.cookbookUpdateSkip
                onClicked: sheetModel.apply(true)
            }
            Button {
                objectName: "updateApply"
                highlighted: true
                text: L10n.cookbookUpdateApply
                onClicked: sheetModel.apply(false)

                contentItem: RowLayout {
                    spacing: 8

                    AppIcon {
                        name: "system_update_alt"
                        size: 18
                        color: body.colors.onPrimary
                    }
                    Label {
                        text: L10n.cookbookUpdateApply
                        textFormat: Text.PlainText
                        font: body.colors.typography.labelLarge
                        color: body.colors.onPrimary
                    }
                }
            }
        }
    }
}
