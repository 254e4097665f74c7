import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One row of the instructions editor: a step (number, instruction, photo, menu, move buttons), a
// section heading (label, heading, menu, move buttons), or in multi-selection a compact row that
// toggles. The card keeps nothing itself: every change goes to the shared list of rows.
Item {
    id: card

    required property InstructionStepsModel steps
    required property int index
    required property string stepId
    required property string stepText
    required property string imagePath
    required property bool isHeader
    required property int stepNumber
    required property bool grouped
    required property bool lastInGroup
    required property bool selected

    readonly property Appearance colors: App.appearance
    readonly property bool photoShown: card.imagePath.length > 0 && PhotoFiles.exists(card.imagePath)

    // The photo sheet asks for a picture; the editor's screen answers with setRowImage.
    signal photoRequested(int row, bool hasPhoto)
    signal deleteRequested(string id)

    implicitWidth: 400
    implicitHeight: frame.height + (card.grouped && !card.lastInGroup ? 0 : 10)

    function focusField() {
        field.forceActiveFocus();
    }

    Rectangle {
        id: bar

        visible: card.grouped && !card.steps.selectionMode
        x: card.isHeader ? 0 : 10
        width: 3
        height: frame.height + (card.lastInGroup ? 0 : 1)
        radius: 1.5
        color: card.colors.primary
    }

    Rectangle {
        id: frame

        x: card.steps.selectionMode ? 0 : (card.grouped ? (card.isHeader ? 11 : 21) : 0)
        width: card.width - frame.x
        height: content.implicitHeight + 16
        radius: 12
        color: card.steps.selectionMode && card.selected ? Qt.alpha(card.colors.primary, 0.12) : (card.isHeader ? card.colors.surfaceHigh : card.colors.surface)
        border.width: card.steps.selectionMode ? (card.selected ? 2 : 1) : 0
        border.color: card.selected ? card.colors.primary : Qt.alpha(card.colors.border, 0.3)

        TapHandler {
            enabled: card.steps.selectionMode
            onTapped: card.steps.toggleSelection(card.stepId)
        }
        TapHandler {
            acceptedDevices: PointerDevice.TouchScreen
            onLongPressed: card.steps.longPress(card.stepId)
        }

        RowLayout {
            id: content

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 10
            anchors.rightMargin: 4
            spacing: 8

            Rectangle {
                visible: card.steps.selectionMode
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                radius: 13
                color: card.selected ? card.colors.primary : "transparent"
                border.width: 2
                border.color: card.selected ? card.colors.primary : card.colors.border

                AppIcon {
                    anchors.centerIn: parent
                    visible: card.selected
                    name: "check"
                    size: 16
                    color: card.colors.onPrimary
                }
            }

            Label {
                visible: card.steps.selectionMode
                Layout.fillWidth: true
                text: card.stepText.trim().length > 0 ? card.stepText : (card.isHeader ? L10n.ingredientHeader : L10n.enterInstruction)
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.bold: card.isHeader
                color: card.isHeader ? card.colors.primary : card.colors.text
            }

            Rectangle {
                visible: !card.steps.selectionMode && !card.isHeader
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                Layout.alignment: Qt.AlignTop
                radius: 8
                color: card.colors.primary

                Label {
                    anchors.centerIn: parent
                    text: card.stepNumber
                    color: card.colors.onPrimary
                    font.pixelSize: 13
                    font.bold: true
                }
            }

            AppIcon {
                visible: !card.steps.selectionMode && card.isHeader
                name: "segment"
                size: 18
                color: card.colors.textMuted
            }

            ColumnLayout {
                visible: !card.steps.selectionMode
                Layout.fillWidth: true
                spacing: 0

                Label {
                    visible: card.isHeader
                    text: L10n.sectionLabel.toUpperCase()
                    font.pixelSize: 10
                    font.bold: true
                    font.letterSpacing: 0.8
                    color: card.colors.textMuted
                }

                TextArea {
                    id: field

                    objectName: "stepField"
                    Layout.fillWidth: true
                    text: card.stepText
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    placeholderText: card.isHeader ? L10n.ingredientHeader : L10n.enterInstruction
                    placeholderTextColor: card.isHeader ? Qt.alpha(card.colors.primary, 0.4) : Qt.alpha(card.colors.textMuted, 0.8)
                    font.bold: card.isHeader
                    color: card.isHeader ? card.colors.primary : card.colors.text
                    background: null
                    topPadding: 4
                    bottomPadding: 4
                    onTextChanged: {
                        if (field.text !== card.stepText)
                            card.steps.setRowText(card.index, field.text);
                    }
                }
            }

            Item {
                visible: !card.steps.selectionMode && !card.isHeader
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32

                Image {
                    anchors.fill: parent
                    anchors.margins: 2
                    visible: card.photoShown
                    source: card.photoShown ? PhotoFiles.imageUrl(card.imagePath) : ""
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: !card.photoShown
                    name: "add_photo_alternate"
                    size: 19
                    color: card.colors.textMuted
                }
                TapHandler {
                    onTapped: card.photoRequested(card.index, card.imagePath.length > 0)
                }
            }

            ToolbarIconButton {
                objectName: "stepMenuButton"
                visible: !card.steps.selectionMode
                icon: "more_vert"
                tooltip: ""
                onClicked: menu.popup()

                Menu {
                    id: menu

                    MenuItem {
                        visible: !card.isHeader
                        height: visible ? implicitHeight : 0
                        text: L10n.convertToSection
                        onTriggered: card.steps.convertToHeader(card.index)
                    }
                    MenuItem {
                        visible: card.isHeader
                        height: visible ? implicitHeight : 0
                        text: L10n.convertToStep
                        onTriggered: card.steps.convertToStep(card.index)
                    }
                    MenuItem {
                        visible: !card.isHeader
                        height: visible ? implicitHeight : 0
                        text: L10n.addPhoto
                        onTriggered: card.photoRequested(card.index, card.imagePath.length > 0)
                    }
                    MenuItem {
                        text: L10n.duplicate
                        onTriggered: card.steps.duplicateRow(card.index)
                    }
                    MenuSeparator {}
                    MenuItem {
                        text: L10n.deleteButtonTooltip
                        Material.foreground: card.colors.error
                        onTriggered: card.deleteRequested(card.stepId)
                    }
                }
            }

            ColumnLayout {
                visible: !card.steps.selectionMode
                spacing: 0

                ToolbarIconButton {
                    icon: "keyboard_arrow_up"
                    tooltip: ""
                    boxSize: 22
                    enabled: card.index > 0
                    onClicked: card.steps.reorder(card.index, card.index - 1)
                }
                ToolbarIconButton {
                    icon: "keyboard_arrow_down"
                    tooltip: ""
                    boxSize: 22
                    enabled: card.index < card.steps.count - 1
                    onClicked: card.steps.reorder(card.index, card.index + 2)
                }
            }
        }
    }
}
