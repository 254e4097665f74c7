pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The preview every import of a link, a text, a file or a clip ends in: the recipes found as cards,
// duplicates marked, a summary with select all, and the import button; while saving, an overlay with
// the progress and a cancel button. Everything it shows and does is the model's.
Page {
    id: screen

    required property ImportPreviewModel model
    // The router whose back requests a save refuses.
    property AppRouter router: App.router

    readonly property Appearance colors: App.appearance
    readonly property bool wide: screen.Responsive.useExpandedSidebar

    signal leave()

    background: Rectangle {
        color: screen.colors.background
    }

    // A save cannot be stepped back from: it finishes its group of recipes and leaves on its own, or
    // stops through its cancel button. A page shown above the preview meanwhile keeps its own back.
    BackRefusal {
        router: screen.router
        refusing: screen.model.saving && screen.visible
    }

    Connections {
        target: screen.model

        function onLeaveRequested() {
            screen.leave();
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 0

            HeaderBackButton {
                visible: !screen.model.saving && screen.router.canPop
                router: screen.router
            }
            Item {
                Layout.preferredWidth: skipButton.visible ? skipButton.implicitWidth : 0
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L10n.importPreview
                textFormat: Text.PlainText
                font: screen.colors.typography.appBarTitle
                color: screen.colors.text
            }
            Button {
                id: skipButton

                objectName: "skipDuplicates"
                visible: screen.model.duplicateCount > 0
                enabled: !screen.model.saving
                flat: true
                Material.foreground: screen.colors.primary
                text: L10n.skipDuplicates
                onClicked: screen.model.selectNonDuplicates()
            }
        }
    }

    EmptyState {
        objectName: "nothingToImport"
        visible: screen.model.count === 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        icon: "search_off"
        title: ""
        message: L10n.importNothingToImport
    }

    Item {
        id: body

        visible: screen.model.count > 0
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, screen.wide ? 800 : 1200)
        enabled: !screen.model.saving
        Accessible.ignored: screen.model.saving

        Column {
            id: summary

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 10
            topPadding: 8
            bottomPadding: 10

            PlatformBadge {
                visible: screen.model.platform >= 0
                anchors.horizontalCenter: parent.horizontalCenter
                platform: Math.max(0, screen.model.platform)
                maximumLabelWidth: summary.width - 96
            }
            Rectangle {
                visible: screen.model.videoTextSource > 0
                x: 16
                width: parent.width - 32
                height: videoNote.implicitHeight + 20
                radius: 10
                color: Qt.rgba(screen.colors.primary.r, screen.colors.primary.g, screen.colors.primary.b, 0.08)

                ColumnLayout {
                    id: videoNote

                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 2

                    RowLayout {
                        spacing: 6

                        AppIcon {
                            name: screen.model.videoTextSource === 2 ? "closed_caption" : "notes"
                            size: 16
                            color: screen.colors.primary
                        }
                        Label {
                            text: screen.model.videoTextSource === 2 ? L10n.videoImportFromCaptions : L10n.videoImportFromDescription
                            textFormat: Text.PlainText
                            font: screen.colors.typography.titleSmall
                            color: screen.colors.text
                        }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: L10n.videoImportCheckText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodySmall
                        color: screen.colors.textSecondary
                    }
                }
            }
            RowLayout {
                x: 16
                width: parent.width - 32
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "foundLine"
                        text: L10n.importRecipesFound(screen.model.count)
                        textFormat: Text.PlainText
                        font: screen.colors.typography.titleMedium
                        color: screen.colors.text
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6

                        Label {
                            text: L10n.countSelected(screen.model.selectedCount)
                            textFormat: Text.PlainText
                            font: screen.colors.typography.bodySmall
                            color: screen.colors.primary
                        }
                        Label {
                            visible: screen.model.checking || screen.model.duplicateCount > 0 || screen.model.checkFailed
                            text: "·"
                            color: screen.colors.textSecondary
                        }
                        BusyIndicator {
                            visible: screen.model.checking
                            running: screen.model.checking
                            implicitWidth: 14
                            implicitHeight: 14
                        }
                        AppIcon {
                            visible: !screen.model.checking && screen.model.duplicateCount > 0
                            name: "content_copy"
                            size: 13
                            color: screen.colors.textSecondary
                        }
                        Label {
                            objectName: "duplicateLine"
                            Layout.fillWidth: true
                            text: screen.model.checking ? L10n.importCheckingDuplicates
                                                        : (screen.model.duplicateCount > 0 ? L10n.importDuplicatesCount(screen.model.duplicateCount)
                                                                                           : (screen.model.checkFailed ? L10n.importDuplicateCheckFailed : ""))
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: screen.colors.typography.bodySmall
                            color: screen.colors.textSecondary
                        }
                    }
                    Label {
                        objectName: "leftOutLine"
                        visible: screen.model.emptyCount > 0
                        Layout.fillWidth: true
                        text: L10n.importEntriesLeftOut(screen.model.emptyCount)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodySmall
                        color: screen.colors.textSecondary
                    }
                    Label {
                        objectName: "unreadableLine"
                        visible: screen.model.unreadableText !== ""
                        Layout.fillWidth: true
                        text: screen.model.unreadableText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodySmall
                        color: screen.colors.textSecondary
                    }
                    Label {
                        objectName: "recipeCapLine"
                        visible: screen.model.recipeCapText !== ""
                        Layout.fillWidth: true
                        text: screen.model.recipeCapText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodySmall
                        color: screen.colors.textSecondary
                    }
                }
                Button {
                    objectName: "selectAll"
                    flat: true
                    text: screen.model.allSelected ? L10n.deselectAll : L10n.selectAll
                    onClicked: screen.model.toggleAll(!screen.model.allSelected)
                }
            }
        }

        ListView {
            id: list

            objectName: "cardList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: summary.bottom
            anchors.bottom: bottomBar.top
            clip: true
            spacing: 10
            bottomMargin: 16
            model: screen.model.cards
            delegate: ImportPreviewCard {
                id: delegateCard

                objectName: "importPreviewCard"
                x: 16
                width: list.width - 32
                onSelectionToggled: selected => screen.model.setSelected(delegateCard.index, selected)
                onExpandToggled: screen.model.toggleExpanded(delegateCard.index)
                onRenameRequested: {
                    renameDialog.row = delegateCard.index;
                    renameDialog.show(delegateCard.title);
                }
            }
        }

        Rectangle {
            id: bottomBar

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: importButton.implicitHeight + 24
            color: screen.colors.background

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                height: 1
                color: screen.colors.hairline
            }
            Button {
                id: importButton

                objectName: "importButton"
                anchors.fill: parent
                anchors.margins: 12
                enabled: screen.model.canImport
                highlighted: true
                text: screen.model.selectedCount > 0 ? L10n.importCountRecipes(screen.model.selectedCount) : L10n.importSelectRecipes
                onClicked: screen.model.importSelected()
            }
        }
    }

    ImportRenameDialog {
        id: renameDialog

        property int row: -1

        onRenamed: title => screen.model.rename(renameDialog.row, title)
    }

    Rectangle {
        id: overlay

        objectName: "savingOverlay"
        // Over the header too: nothing of the page is reachable while it saves.
        parent: screen
        z: 100
        visible: screen.model.saving
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(320, parent.width - 48)
            height: overlayColumn.implicitHeight + 40
            radius: 16
            color: screen.colors.surface

            ColumnLayout {
                id: overlayColumn

                anchors.fill: parent
                anchors.margins: 20
                spacing: 12

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "soup_kitchen"
                    size: 36
                    color: screen.colors.primary
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: L10n.importingRecipes
                    textFormat: Text.PlainText
                    font: screen.colors.typography.titleMedium
                    color: screen.colors.text
                }
                ProgressBar {
                    Layout.fillWidth: true
                    value: screen.model.progress
                }
                Label {
                    objectName: "progressText"
                    Layout.alignment: Qt.AlignHCenter
                    text: screen.model.stopRequested ? L10n.importStopping
                                                     : (screen.model.progressText.length > 0 ? screen.model.progressText : Math.floor(screen.model.progress * 100) + "%")
                    textFormat: Text.PlainText
                    font: screen.colors.typography.bodySmall
                    color: screen.colors.textSecondary
                }
                Button {
                    objectName: "stopButton"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    enabled: !screen.model.stopRequested
                    text: L10n.actionCancel
                    onClicked: screen.model.requestStop()
                }
            }
        }
    }
}
