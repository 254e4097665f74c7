pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The enhance screen of "/recipe/:id/enhance": copy the recipe with the request for any chat
// assistant, paste its answer back, look at the result or at a line-by-line comparison with what
// the change summary says, and accept, which rewrites the recipe and pops the page with true.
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

    readonly property RecipeEnhanceModel model: enhanceModel
    readonly property Appearance colors: App.appearance

    function leave(result) {
        if (screen.router && screen.router.canPop)
            screen.router.pop(result);
    }

    objectName: "recipeEnhanceScreen"
    background: Rectangle {
        color: screen.colors.background
    }

    RecipeEnhanceModel {
        id: enhanceModel

        services: screen.services
        recipeId: screen.routeArguments && typeof screen.routeArguments.id === "string" ? screen.routeArguments.id : ""
        onCloseRequested: rewritten => screen.leave(rewritten)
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
                visible: !enhanceModel.previewing && screen.router && screen.router.canPop
                router: screen.router
            }
            ToolbarIconButton {
                objectName: "backToEditButton"
                visible: enhanceModel.previewing
                icon: "arrow_back_rounded"
                tooltip: L10n.enhanceBackToEdit
                onClicked: enhanceModel.discard()
            }
            TouchPageTitle {
                Layout.fillWidth: true
                Layout.leftMargin: (screen.router && screen.router.canPop) || enhanceModel.previewing ? 0 : 12
                text: L10n.recipeEnhanceWithAi
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: enhanceModel.loading
        running: visible
    }

    // The recipe is missing, in the trash or could not be read.
    ColumnLayout {
        objectName: "enhanceNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        visible: !enhanceModel.loading && !enhanceModel.found
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "error_outline"
            size: 48
            color: screen.colors.error
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.enhanceLoadFailed
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: screen.colors.text
        }
        Button {
            objectName: "goBackButton"
            Layout.alignment: Qt.AlignHCenter
            text: L10n.shortcutGoBack
            onClicked: screen.leave(undefined)
        }
    }

    // The input stage.
    Flickable {
        id: inputFlick

        objectName: "enhanceInput"
        anchors.fill: parent
        visible: !enhanceModel.loading && enhanceModel.found && !enhanceModel.previewing
        contentWidth: width
        contentHeight: inputColumn.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: inputColumn

            width: Math.min(inputFlick.width - 32, 720)
            x: (inputFlick.width - inputColumn.width) / 2
            y: 16
            spacing: 16

            Label {
                Layout.fillWidth: true
                text: L10n.enhanceIntroTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 22
                font.weight: Font.Bold
                color: screen.colors.text
            }
            Label {
                Layout.fillWidth: true
                text: L10n.enhanceIntroBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: screen.colors.textSecondary
            }

            EnhanceStepCard {
                number: 1
                title: L10n.enhanceStep1Title

                Button {
                    objectName: "copyRequestButton"
                    Layout.fillWidth: true
                    highlighted: true
                    text: L10n.enhanceCopyButton
                    icon.source: ""
                    onClicked: enhanceModel.copyRequest()
                }
            }
            EnhanceStepCard {
                number: 2
                title: L10n.enhanceStep2Title

                Label {
                    Layout.fillWidth: true
                    text: L10n.enhanceStep2Body
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.textSecondary
                }
            }
            EnhanceStepCard {
                number: 3
                title: L10n.enhanceStep3Title

                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(Math.max(pasteField.implicitHeight, 5 * 20 + 24), 8 * 20 + 24)

                    TextArea {
                        id: pasteField

                        objectName: "pasteField"
                        placeholderText: "{ \"title\": ... }"
                        wrapMode: TextEdit.Wrap
                        font.family: "monospace"
                        text: enhanceModel.pasteText
                        onTextChanged: {
                            if (text !== enhanceModel.pasteText)
                                enhanceModel.pasteText = text;
                        }
                    }
                }
                RowLayout {
                    objectName: "pasteError"
                    Layout.fillWidth: true
                    visible: enhanceModel.errorText.length > 0
                    spacing: 6

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "error_outline"
                        size: 18
                        color: screen.colors.error
                    }
                    Label {
                        objectName: "pasteErrorText"
                        Layout.fillWidth: true
                        text: enhanceModel.errorText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.error
                    }
                }
                Button {
                    objectName: "previewButton"
                    Layout.fillWidth: true
                    highlighted: true
                    text: L10n.enhancePreviewChanges
                    onClicked: {
                        if (enhanceModel.preview())
                            inputFlick.forceActiveFocus();
                    }
                }
            }
        }
    }

    // The preview stage: the summary, the switch and the chosen view above the two buttons.
    ColumnLayout {
        objectName: "enhancePreview"
        anchors.fill: parent
        visible: !enhanceModel.loading && enhanceModel.found && enhanceModel.previewing
        spacing: 0

        Flickable {
            id: previewFlick

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: previewColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: previewColumn

                width: Math.min(previewFlick.width - 32, 720)
                x: (previewFlick.width - previewColumn.width) / 2
                y: 16
                spacing: 12

                Label {
                    text: L10n.enhanceWhatChanged
                    textFormat: Text.PlainText
                    font.weight: Font.DemiBold
                    color: screen.colors.textSecondary
                }
                Flow {
                    objectName: "summaryChips"
                    Layout.fillWidth: true
                    spacing: 8

                    Repeater {
                        model: enhanceModel.summaryChips

                        delegate: Rectangle {
                            id: chip

                            required property var modelData

                            readonly property color tone: chip.modelData.tone === "primary" ? screen.colors.primary : chip.modelData.tone === "warning" ? screen.colors.error : chip.modelData.tone === "tertiary" ? screen.colors.scheme.tertiary : screen.colors.textSecondary

                            objectName: "summaryChip"
                            width: chipRow.implicitWidth + 20
                            height: 30
                            radius: 15
                            color: Qt.alpha(chip.tone, 0.12)

                            Row {
                                id: chipRow

                                anchors.centerIn: parent
                                spacing: 4

                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: chip.modelData.tone === "warning"
                                    name: "warning_amber"
                                    size: 16
                                    color: screen.colors.error
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: chip.modelData.text
                                    textFormat: Text.PlainText
                                    font.pixelSize: 13
                                    font.weight: Font.DemiBold
                                    color: chip.tone
                                }
                            }
                        }
                    }
                }
                Label {
                    objectName: "ingredientWarning"
                    Layout.fillWidth: true
                    visible: enhanceModel.ingredientWarning
                    text: L10n.enhanceIngredientCountWarning
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: screen.colors.error
                }

                // Result or Compare.
                Row {
                    Layout.topMargin: 4
                    spacing: 0

                    Repeater {
                        model: [L10n.enhanceResult, L10n.enhanceCompare]

                        delegate: Rectangle {
                            id: segment

                            required property string modelData
                            required property int index

                            readonly property bool chosen: (segment.index === 1) === enhanceModel.comparing

                            objectName: segment.index === 0 ? "resultSegment" : "compareSegment"
                            width: Math.max(110, segmentLabel.implicitWidth + 32)
                            height: 36
                            radius: 18
                            color: segment.chosen ? screen.colors.primary : "transparent"
                            border.width: 1
                            border.color: screen.colors.primary

                            Label {
                                id: segmentLabel

                                anchors.centerIn: parent
                                text: segment.modelData
                                textFormat: Text.PlainText
                                font.weight: Font.DemiBold
                                color: segment.chosen ? screen.colors.onPrimary : screen.colors.primary
                            }
                            TapHandler {
                                onTapped: enhanceModel.comparing = segment.index === 1
                            }
                        }
                    }
                }

                // The result.
                ColumnLayout {
                    objectName: "resultView"
                    Layout.fillWidth: true
                    visible: !enhanceModel.comparing
                    spacing: 8

                    Label {
                        objectName: "resultTitle"
                        Layout.fillWidth: true
                        text: enhanceModel.resultTitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: screen.colors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: enhanceModel.resultDescription.length > 0
                        text: enhanceModel.resultDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.textSecondary
                    }
                    EnhanceSectionTitle {
                        text: L10n.ingredientsTitle
                    }
                    Repeater {
                        model: enhanceModel.resultIngredients

                        delegate: RowLayout {
                            id: ingredient

                            required property var modelData

                            Layout.fillWidth: true
                            spacing: 8

                            Label {
                                Layout.preferredWidth: 70
                                visible: !ingredient.modelData.isHeader
                                text: ingredient.modelData.amount
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.bold: true
                                color: screen.colors.text
                            }
                            Label {
                                Layout.fillWidth: true
                                text: ingredient.modelData.name
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.bold: ingredient.modelData.isHeader
                                color: ingredient.modelData.isHeader ? screen.colors.primary : screen.colors.text
                            }
                        }
                    }
                    EnhanceSectionTitle {
                        text: L10n.tabInstructions
                    }
                    Repeater {
                        model: enhanceModel.resultSteps

                        delegate: RowLayout {
                            id: step

                            required property var modelData

                            objectName: "resultStep"
                            Layout.fillWidth: true
                            Layout.topMargin: step.modelData.isHeader ? 6 : 0
                            spacing: 10

                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                Layout.preferredWidth: 26
                                Layout.preferredHeight: 26
                                visible: !step.modelData.isHeader
                                radius: 13
                                color: Qt.alpha(screen.colors.primary, 0.15)

                                Label {
                                    objectName: "stepNumber"
                                    anchors.centerIn: parent
                                    text: String(step.modelData.number)
                                    font.pixelSize: 12
                                    font.bold: true
                                    color: screen.colors.primary
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: step.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.bold: step.modelData.isHeader
                                color: screen.colors.text
                            }
                        }
                    }
                }

                // The comparison.
                ColumnLayout {
                    objectName: "compareView"
                    Layout.fillWidth: true
                    visible: enhanceModel.comparing
                    spacing: 4

                    Row {
                        spacing: 16

                        Repeater {
                            model: [
                                {
                                    "label": L10n.enhanceAdded,
                                    "tint": "#43A047"
                                },
                                {
                                    "label": L10n.enhanceRemoved,
                                    "tint": "#EF5350"
                                }
                            ]

                            delegate: Row {
                                id: legend

                                required property var modelData

                                spacing: 6

                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 12
                                    height: 12
                                    radius: 3
                                    color: legend.modelData.tint
                                }
                                Label {
                                    text: legend.modelData.label
                                    textFormat: Text.PlainText
                                    font.pixelSize: 12
                                    color: screen.colors.textSecondary
                                }
                            }
                        }
                    }
                    EnhanceSectionTitle {
                        text: L10n.ingredientsTitle
                    }
                    Repeater {
                        model: enhanceModel.compareIngredients

                        delegate: EnhanceCompareRow {
                            required property var modelData

                            Layout.fillWidth: true
                            entry: modelData
                        }
                    }
                    EnhanceSectionTitle {
                        text: L10n.tabInstructions
                    }
                    Repeater {
                        model: enhanceModel.compareSteps

                        delegate: EnhanceCompareRow {
                            required property var modelData

                            Layout.fillWidth: true
                            entry: modelData
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(screen.colors.border, 0.3)
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            spacing: 12

            Button {
                objectName: "discardButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !enhanceModel.saving
                flat: true
                text: L10n.actionDiscard
                onClicked: enhanceModel.discard()
                background: Rectangle {
                    radius: 20
                    color: "transparent"
                    border.width: 1
                    border.color: Qt.alpha(screen.colors.border, 0.8)
                }
            }
            Button {
                objectName: "acceptButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                enabled: !enhanceModel.saving
                highlighted: true
                onClicked: enhanceModel.accept()
                contentItem: RowLayout {
                    spacing: 8

                    Item {
                        Layout.fillWidth: true
                    }
                    BusyIndicator {
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        visible: enhanceModel.saving
                        running: visible
                    }
                    AppIcon {
                        visible: !enhanceModel.saving
                        name: "check"
                        size: 18
                        color: screen.colors.onPrimary
                    }
                    Label {
                        text: L10n.enhanceAccept
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: screen.colors.onPrimary
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
