import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The assistant import: copy the prompt into any chat assistant, paste its answer back or load it from
// a file, look at the recipes found in a preview sheet and import the ones kept. Opened from a video
// import, the prompt carries the video's text and the new recipes get the video's picture.
Page {
    id: screen

    // What the router view hands every page.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    property AiImportServices services: App.aiImport
    // The route's inputs, fixed for the screen's life.
    property string cookbookId: screen.argument("cookbookId")
    property string videoText: screen.argument("videoText")
    property string sourceUrl: screen.argument("sourceUrl")
    property string videoPictureUrl: screen.argument("videoPictureUrl")

    readonly property AiImportModel model: importModel
    readonly property AiPreviewRecipes previewRecipes: previewModel
    readonly property Appearance colors: App.appearance
    // The amber of the main buttons, the same in every theme.
    readonly property color amber: "#E8A860"
    // The preview sheet while it is open.
    property QtObject previewSheet: null

    function argument(name: string): string {
        const value = screen.routeArguments ? screen.routeArguments[name] : undefined;
        return typeof value === "string" ? value : "";
    }
    function showPreview(text: string) {
        previewModel.load(text);
        if (previewModel.count === 0)
            return;
        const sheet = screen.Responsive.showAdaptiveSheet(previewSheetBody, { "constraints": { "maxWidth": 720 } });
        if (sheet === null)
            return;
        screen.previewSheet = sheet;
        // The sheet is a QObject to the linter; its finished(result) comes from the sheet's own type.
        sheet.finished.connect(result => { // qmllint disable type
            // A sheet still open when the screen goes finishes after it.
            if (!screen)
                return;
            screen.previewSheet = null;
            if (Array.isArray(result) && result.length > 0)
                importModel.importChosen(result);
        });
    }

    background: Rectangle {
        color: screen.colors.background
    }

    AiImportModel {
        id: importModel

        services: screen.services
        cookbookId: screen.cookbookId
        videoText: screen.videoText
        sourceUrl: screen.sourceUrl
        videoPictureUrl: screen.videoPictureUrl
        onPreviewRequested: text => screen.showPreview(text)
        onCloseRequested: {
            if (screen.router && screen.router.canPop)
                screen.router.pop();
        }
    }

    AiPreviewRecipes {
        id: previewModel
    }

    Component {
        id: previewSheetBody

        AiImportPreviewSheet {
            recipes: previewModel // qmllint disable unqualified
            amber: screen.amber // qmllint disable unqualified
        }
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            spacing: 4

            HeaderBackButton {
                visible: screen.router && screen.router.canPop
                router: screen.router
            }
            TouchPageTitle {
                Layout.fillWidth: true
                Layout.leftMargin: (screen.router && screen.router.canPop) ? 0 : 12
                text: L10n.importFromAI
            }
        }
    }

    Flickable {
        id: flick

        objectName: "aiImportList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        MouseArea {
            // A tap on free space, beneath the controls, puts the keyboard away.
            width: flick.width
            height: Math.max(flick.height, flick.contentHeight)
            onClicked: flick.forceActiveFocus()
        }

        ColumnLayout {
            id: column

            readonly property real cap: screen.Responsive.useExpandedSidebar ? 800 : screen.Responsive.contentWidth

            width: Math.min(flick.width - 32, column.cap - 32)
            x: (flick.width - column.width) / 2
            y: 16
            spacing: 16

            Rectangle {
                id: promptCard

                objectName: "promptCard"
                Layout.fillWidth: true
                implicitHeight: promptColumn.implicitHeight + 32
                radius: 16
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.rgba(screen.colors.scheme.primaryContainer.r, screen.colors.scheme.primaryContainer.g, screen.colors.scheme.primaryContainer.b, 0.9)
                    }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(screen.colors.scheme.primaryContainer.r, screen.colors.scheme.primaryContainer.g, screen.colors.scheme.primaryContainer.b, 0.45)
                    }
                }

                ColumnLayout {
                    id: promptColumn

                    x: 16
                    y: 16
                    width: promptCard.width - 32
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12

                        AppIcon {
                            Layout.alignment: Qt.AlignTop
                            name: "auto_awesome"
                            size: 28
                            color: screen.colors.scheme.onPrimaryContainer
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4

                            Text {
                                Layout.fillWidth: true
                                text: L10n.aiCopyPrompt
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: screen.colors.typography.titleMedium
                                color: screen.colors.scheme.onPrimaryContainer
                            }
                            Text {
                                objectName: "promptHelp"
                                Layout.fillWidth: true
                                text: importModel.hasVideoText ? L10n.aiVideoTextIncluded : L10n.aiCopyPromptHelp
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: screen.colors.typography.bodySmall
                                color: screen.colors.scheme.onPrimaryContainer
                            }
                        }
                    }
                    Button {
                        objectName: "copyPromptButton"
                        Layout.fillWidth: true
                        highlighted: true
                        Material.accent: screen.colors.scheme.primary
                        icon.source: ""
                        text: importModel.copied ? "Copied!" : "Copy Prompt"
                        onClicked: importModel.copyPrompt()

                        contentItem: Row {
                            spacing: 8

                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: importModel.copied ? "check" : "content_copy"
                                size: 18
                                color: screen.colors.scheme.onPrimary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: importModel.copied ? "Copied!" : "Copy Prompt"
                                textFormat: Text.PlainText
                                font: screen.colors.typography.labelLarge
                                color: screen.colors.scheme.onPrimary
                            }
                        }
                    }
                    AbstractButton {
                        id: promptToggle

                        objectName: "promptToggle"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: promptToggle.contentItem.implicitWidth + 16
                        implicitHeight: 32
                        text: importModel.promptShown ? "Hide prompt" : "View prompt"
                        onClicked: importModel.togglePrompt()

                        contentItem: Row {
                            leftPadding: 8
                            spacing: 4

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: promptToggle.text
                                textFormat: Text.PlainText
                                font: screen.colors.typography.labelMedium
                                color: screen.colors.scheme.onPrimaryContainer
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: importModel.promptShown ? "keyboard_arrow_up" : "keyboard_arrow_down"
                                size: 18
                                color: screen.colors.scheme.onPrimaryContainer
                            }
                        }
                        background: null
                    }
                    Rectangle {
                        objectName: "promptBox"
                        visible: importModel.promptShown
                        Layout.fillWidth: true
                        implicitHeight: Math.min(promptText.implicitHeight + 24, 360)
                        radius: 8
                        color: screen.colors.scheme.surface
                        border.color: screen.colors.scheme.outlineVariant
                        clip: true

                        Flickable {
                            anchors.fill: parent
                            anchors.margins: 12
                            contentHeight: promptText.implicitHeight
                            boundsBehavior: Flickable.StopAtBounds

                            TextEdit {
                                id: promptText

                                objectName: "promptText"
                                width: parent.width
                                text: importModel.prompt
                                textFormat: TextEdit.PlainText
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                font.family: "monospace"
                                font.pixelSize: 11
                                color: screen.colors.scheme.onSurface
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tipRow.implicitHeight + 24
                radius: 12
                color: Qt.rgba(screen.colors.scheme.tertiaryContainer.r, screen.colors.scheme.tertiaryContainer.g, screen.colors.scheme.tertiaryContainer.b, 0.6)

                RowLayout {
                    id: tipRow

                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "tips_and_updates"
                        size: 22
                        color: screen.colors.scheme.onTertiaryContainer
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.aiWeirdFormatTip
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodySmall
                        color: screen.colors.scheme.onTertiaryContainer
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: L10n.aiPasteResponseTitle
                textFormat: Text.PlainText
                font: screen.colors.typography.titleMedium
                color: screen.colors.text
            }

            Item {
                id: answerBox

                readonly property real lineHeight: answerMetrics.height
                readonly property real minimum: 4 * answerBox.lineHeight + 32
                readonly property real maximum: 8 * answerBox.lineHeight + 32

                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(answerBox.minimum, Math.min(answerField.implicitHeight, answerBox.maximum))

                FontMetrics {
                    id: answerMetrics

                    font: answerField.font
                }

                ScrollView {
                    anchors.fill: parent

                    TextArea {
                        id: answerField

                        objectName: "answerField"
                        text: importModel.answer
                        onTextChanged: importModel.answer = answerField.text
                        placeholderText: "{\n  \"title\": \"...\",\n  \"ingredients\": [...],\n  \"steps\": [...]\n}"
                        font.family: "monospace"
                        font.pixelSize: 12
                        wrapMode: TextArea.Wrap
                        rightPadding: importModel.hasAnswer ? 44 : 12
                        color: screen.colors.text
                        selectByMouse: true
                    }
                }

                ToolbarIconButton {
                    objectName: "clearButton"
                    visible: importModel.hasAnswer
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 4
                    icon: "close"
                    tooltip: L10n.closeTooltip
                    onClicked: importModel.clear()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Button {
                    objectName: "pasteButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    flat: false
                    text: L10n.actionPaste
                    onClicked: importModel.paste()

                    contentItem: Row {
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "content_paste"
                            size: 18
                            color: screen.colors.text
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.actionPaste
                            textFormat: Text.PlainText
                            font: screen.colors.typography.labelLarge
                            color: screen.colors.text
                        }
                    }
                }
                Button {
                    id: loadButton

                    objectName: "loadFileButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: importModel.loadedFileName.length > 0 ? importModel.loadedFileName : "Load file"
                    onClicked: importModel.loadFile()

                    contentItem: Row {
                        spacing: 8

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "insert_drive_file"
                            size: 18
                            color: screen.colors.text
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, loadButton.availableWidth - 26)
                            text: loadButton.text
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font: screen.colors.typography.labelLarge
                            color: screen.colors.text
                        }
                    }
                }
            }

            Rectangle {
                objectName: "errorBox"
                visible: importModel.errorText.length > 0
                Layout.fillWidth: true
                implicitHeight: errorRow.implicitHeight + 24
                radius: 12
                color: Qt.rgba(screen.colors.scheme.error.r, screen.colors.scheme.error.g, screen.colors.scheme.error.b, 0.12)

                RowLayout {
                    id: errorRow

                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "error_outline"
                        size: 20
                        color: screen.colors.scheme.error
                    }
                    Text {
                        objectName: "errorText"
                        Layout.fillWidth: true
                        text: importModel.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: screen.colors.typography.bodyMedium
                        color: screen.colors.scheme.error
                    }
                }
            }

            Button {
                id: previewButton

                objectName: "previewButton"
                Layout.fillWidth: true
                implicitHeight: 52
                enabled: importModel.canPreview
                text: importModel.importing ? L10n.aiImporting : L10n.previewAndImport
                onClicked: importModel.preview()

                background: Rectangle {
                    radius: 12
                    color: previewButton.enabled ? screen.amber : screen.colors.scheme.surfaceContainer
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8

                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: importModel.importing
                            running: importModel.importing
                            implicitWidth: 20
                            implicitHeight: 20
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !importModel.importing
                            name: "auto_awesome"
                            size: 20
                            color: previewButton.enabled ? "#3A2A10" : screen.colors.textMuted
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: previewButton.text
                            textFormat: Text.PlainText
                            font: screen.colors.typography.titleSmall
                            color: previewButton.enabled ? "#3A2A10" : screen.colors.textMuted
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8

                AppIcon {
                    name: "lightbulb"
                    size: 18
                    color: screen.colors.textSecondary
                }
                Text {
                    Layout.fillWidth: true
                    text: L10n.aiTipsTitle
                    textFormat: Text.PlainText
                    font: screen.colors.typography.titleSmall
                    color: screen.colors.textSecondary
                }
            }
            Text {
                Layout.fillWidth: true
                text: L10n.aiTipsBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: screen.colors.typography.bodySmall
                color: screen.colors.textSecondary
            }
        }
    }
}
