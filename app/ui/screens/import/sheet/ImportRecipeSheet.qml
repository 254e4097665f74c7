import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The add-recipe sheet: the link field with its paste and import buttons, the other ways in (pasted
// text, a file, the assistant), the guides and typing a recipe in; while a road runs, the busy overlay
// over all of it. It closes with what opens next: { preview } for the import preview, { location,
// extra } for a route; whoever showed it opens that.
Item {
    id: sheet

    property string cookbookId
    property bool autoScanBarcode: false
    // A file handed to the program from outside, which the sheet reads as soon as it is shown.
    property string openedFile
    // Set while the text sheet lies over this one.
    property bool covered: false

    readonly property Appearance colors: App.appearance
    readonly property ImportSheetModel model: importModel

    objectName: "importRecipeSheet"
    // A page pushed from here (the barcode scanner, then the printed-cookbook screen it may open) lies
    // over the sheet until it goes; a go that takes the sheet's own page away closes the sheet.
    Sheet.aside: _private.openedOn > 0 && App.router.topPageKey !== _private.openedOn
    implicitHeight: content.implicitHeight + 40
    width: parent ? parent.width : 440

    ImportSheetModel {
        id: importModel

        sheets: App.importSheets
        cookbookId: sheet.cookbookId
        current: sheet.visible && !sheet.covered && App.router.location === _private.openedAt
        onPreviewRequested: preview => sheet.Sheet.close({ "preview": preview })
        onRouteRequested: (location, extra) => sheet.Sheet.close({ "location": location, "extra": extra })
        onCloseRequested: sheet.Sheet.close(undefined)
        onAssistantOffered: assistantQuestion.open()
        onPasted: {
            linkField.text = importModel.text;
            linkField.cursorPosition = linkField.text.length;
        }
    }

    QtObject {
        id: _private

        property string openedAt
        // The key of the page the sheet was shown over.
        property int openedOn: 0
    }

    Connections {
        target: App.router

        function onLocationChanged() {
            if (_private.openedOn > 0 && !App.router.hasPage(_private.openedOn))
                sheet.Sheet.close(undefined);
        }
    }

    Component.onCompleted: {
        _private.openedAt = App.router.location;
        _private.openedOn = App.router.topPageKey;
        linkField.forceActiveFocus();
        if (sheet.autoScanBarcode)
            // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
            Qt.callLater(() => importModel.importFromBarcode()); // qmllint disable type
        else if (sheet.openedFile !== "")
            Qt.callLater(() => importModel.importFromPath(sheet.openedFile)); // qmllint disable type
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        ColumnLayout {
            id: content

            x: 24
            y: 8
            width: flick.width - 48
            spacing: 0

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
                bottomGap: 8
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: L10n.addRecipeSheetTitle
                textFormat: Text.PlainText
                font.pixelSize: sheet.colors.typography.titleLarge.pixelSize
                font.family: sheet.colors.typography.titleLarge.family
                font.weight: Font.Bold
                color: sheet.colors.text
            }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 6
                horizontalAlignment: Text.AlignHCenter
                text: L10n.addRecipeSheetSubtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: sheet.colors.typography.bodyMedium
                color: sheet.colors.textSecondary
            }
            PlatformLogoStrip {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
            }

            // The link card.
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 16
                implicitHeight: card.implicitHeight + 24
                radius: 16
                color: sheet.colors.surface
                border.width: 1
                border.color: sheet.colors.border

                ColumnLayout {
                    id: card

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 10

                    Item {
                        objectName: "platformBadgeSlot"
                        Layout.fillWidth: true
                        implicitHeight: importModel.platform >= 0 ? badge.implicitHeight : 0
                        opacity: importModel.platform >= 0 ? 1 : 0
                        clip: true
                        visible: implicitHeight > 0

                        Behavior on implicitHeight {
                            NumberAnimation {
                                duration: 220
                                easing.type: Easing.OutCubic
                            }
                        }
                        Behavior on opacity {
                            NumberAnimation {
                                duration: 220
                            }
                        }

                        PlatformBadge {
                            id: badge

                            objectName: "platformBadge"
                            platform: Math.max(0, importModel.platform)
                            label: importModel.badgeText
                            compact: true
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        TextField {
                            id: linkField

                            objectName: "linkField"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 56
                            placeholderText: L10n.addRecipeSheetLinkHint
                            leftPadding: 44
                            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                            EnterKey.type: Qt.EnterKeyGo
                            text: importModel.text
                            onTextEdited: importModel.text = linkField.text
                            onAccepted: importModel.importFromUrl()

                            AppIcon {
                                anchors.left: parent.left
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                name: "link"
                                size: 22
                                color: sheet.colors.textSecondary
                            }
                        }
                        RoundButton {
                            objectName: "pasteButton"
                            Layout.preferredWidth: 56
                            Layout.preferredHeight: 56
                            radius: 12
                            flat: true
                            Accessible.name: L10n.addRecipeSheetPasteFromClipboard
                            ToolTip.visible: hovered
                            ToolTip.text: L10n.addRecipeSheetPasteFromClipboard
                            onClicked: importModel.pasteUrl()

                            AppIcon {
                                anchors.centerIn: parent
                                name: "content_paste"
                                size: 24
                                color: sheet.colors.primary
                            }
                        }
                    }
                    Button {
                        id: importButton

                        objectName: "importButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 56
                        highlighted: true
                        Material.background: sheet.colors.primary
                        Material.foreground: sheet.colors.onPrimary
                        text: importModel.importButtonText
                        Accessible.name: importModel.importButtonAccessibleName
                        icon.width: 0
                        leftPadding: 48
                        onClicked: importModel.importFromUrl()

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            x: (importButton.width - importButton.implicitContentWidth) / 2 - 8
                            name: "download"
                            size: 22
                            color: sheet.colors.onPrimary
                        }
                    }
                }
            }

            // "or another way"
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 20
                spacing: 12

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: sheet.colors.border
                }
                Label {
                    text: L10n.addRecipeSheetOtherWay
                    textFormat: Text.PlainText
                    font: sheet.colors.typography.labelMedium
                    color: sheet.colors.textSecondary
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: sheet.colors.border
                }
            }
            Flow {
                id: tiles

                readonly property real rowWidth: Math.min(tiles.width, 3 * 92 + 2 * 12)

                Layout.fillWidth: true
                Layout.topMargin: 16
                leftPadding: Math.max(0, (tiles.width - tiles.rowWidth) / 2)
                spacing: 12

                ImportOptionTile {
                    objectName: "pasteTextTile"
                    iconName: "notes"
                    label: L10n.addRecipeSheetPasteText
                    accent: sheet.colors.primary
                    onClicked: sheet.openTextInput()
                }
                ImportOptionTile {
                    objectName: "fileTile"
                    iconName: "folder_open"
                    label: L10n.importFile
                    accent: sheet.colors.secondary
                    onClicked: importModel.importFromFile()
                }
                ImportOptionTile {
                    objectName: "aiTile"
                    iconName: "auto_awesome"
                    label: L10n.addRecipeSheetAi
                    accent: sheet.colors.scheme.tertiary.a > 0 ? sheet.colors.scheme.tertiary : sheet.colors.secondary
                    onClicked: sheet.Sheet.close({ "location": "/ai-import", "extra": { "cookbookId": sheet.cookbookId } })
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 16
                spacing: 16

                ImportMiniLink {
                    objectName: "howToImport"
                    iconName: "help_outline"
                    label: L10n.addRecipeSheetHowToImport
                    onClicked: sheet.Sheet.close({ "location": "/import-guides", "extra": {} })
                }
                ImportMiniLink {
                    objectName: "typeItIn"
                    iconName: "edit"
                    label: L10n.addRecipeSheetTypeItIn
                    onClicked: sheet.Sheet.close({ "location": "/cookbook/" + encodeURIComponent(sheet.cookbookId) + "/new-recipe", "extra": {} })
                }
            }
        }
    }

    // The busy overlay takes every press while a road runs.
    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        visible: importModel.busy
        radius: 16
        color: Qt.rgba(sheet.colors.scheme.surface.r, sheet.colors.scheme.surface.g, sheet.colors.scheme.surface.b, 0.96)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 16

            PlatformLogo {
                Layout.alignment: Qt.AlignHCenter
                visible: importModel.platform >= 0 && importModel.platform !== 5
                platform: Math.max(0, importModel.platform)
                size: 56
            }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 34
                Layout.preferredHeight: 34
                running: importModel.busy
            }
            Label {
                objectName: "busyText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: importModel.busyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: sheet.colors.typography.bodyLarge
                color: sheet.colors.text
            }
            Button {
                objectName: "cancelVideoImport"
                Layout.alignment: Qt.AlignHCenter
                visible: importModel.canCancel
                flat: true
                text: L10n.actionCancel
                onClicked: importModel.cancelVideoImport()
            }
        }
    }

    // Whether the assistant should read a video that has no written recipe.
    Dialog {
        id: assistantQuestion

        objectName: "assistantQuestion"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(400, (parent ? parent.width : 400) - 48)
        title: L10n.videoImportNoRecipeTitle
        onAccepted: importModel.acceptAssistantOffer()

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12

            AppIcon {
                name: "auto_awesome"
                size: 32
                color: sheet.colors.primary
            }
            Label {
                Layout.fillWidth: true
                text: L10n.videoImportNoRecipeBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: sheet.colors.textSecondary
            }
        }

        footer: DialogButtonBox {
            Button {
                text: L10n.actionCancel
                flat: true
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "useAiImport"
                text: L10n.videoImportUseAi
                highlighted: true
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
    }

    // The text sheet lies over this sheet while it is open.
    function openTextInput() {
        const shown = sheet.Responsive.showAdaptiveSheet(textInput, { "constraints": { "maxHeight": (sheet.Window.height > 0 ? sheet.Window.height : 800) * 0.85 } });
        if (shown === null)
            return;
        sheet.covered = true;
        shown.finished.connect(result => { // qmllint disable type
            if (!sheet)
                return;
            sheet.covered = false;
            if (typeof result === "string")
                importModel.importFromText(result);
        });
    }

    Component {
        id: textInput

        TextInputSheet {}
    }
}
