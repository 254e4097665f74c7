pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The editor's steps and section headings: the header line with the text-mode switch and the counts,
// the cards (or the text mode's one field, or the empty panel), and the add buttons or, while rows
// are selected, the bar that deletes them. The rows are the editor screen's own list model.
ColumnLayout {
    id: editor

    required property InstructionStepsModel steps

    readonly property Appearance colors: App.appearance

    // A card asks for a photo of its row.
    signal photoRequested(int row, bool hasPhoto)

    spacing: 12

    function askDelete(ids) {
        if (ids.length === 0)
            return;
        deleteDialog.ids = ids;
        deleteDialog.open();
    }

    RowLayout {
        Layout.fillWidth: true
        visible: !editor.steps.selectionMode
        spacing: 8

        Label {
            text: L10n.tabInstructions
            font.bold: true
            font.pixelSize: 16
            color: editor.colors.text
        }
        Button {
            objectName: "textModeButton"
            flat: true
            text: editor.steps.textMode ? L10n.editAsList : L10n.editAsText
            font.pixelSize: 12
            onClicked: editor.steps.textMode ? editor.steps.exitTextMode() : editor.steps.enterTextMode()
        }
        Item {
            Layout.fillWidth: true
        }
        Label {
            objectName: "stepCountLabel"
            text: editor.steps.sectionCount > 0 ? L10n.stepsSectionsCount(editor.steps.stepCount, editor.steps.sectionCount) : L10n.stepCount(editor.steps.stepCount)
            font.pixelSize: 12
            color: editor.colors.textMuted
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: editor.steps.selectionMode
        implicitHeight: 44
        radius: 8
        color: Qt.alpha(editor.colors.primary, 0.3)

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8

            ToolbarIconButton {
                icon: "close"
                tooltip: ""
                onClicked: editor.steps.clearSelection()
            }
            Label {
                objectName: "selectedCountLabel"
                text: L10n.selectedCount(editor.steps.selectedCount)
                font.bold: true
                color: editor.colors.text
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                visible: editor.steps.selectedCount < editor.steps.count
                flat: true
                text: L10n.selectAll
                onClicked: editor.steps.selectAll()
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: editor.steps.textMode
        implicitHeight: Math.max(bulkField.implicitHeight, 8 * 26) + 16
        radius: 12
        color: editor.colors.dark ? editor.colors.surfaceHigh : "white"
        border.color: Qt.alpha(editor.colors.border, 0.2)

        TextArea {
            id: bulkField

            objectName: "bulkField"
            anchors.fill: parent
            anchors.margins: 8
            text: editor.steps.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            placeholderText: L10n.stepsBulkEditHint
            placeholderTextColor: Qt.alpha(editor.colors.textMuted, 0.5)
            color: editor.colors.text
            background: null
            onTextChanged: {
                if (editor.steps.textMode && bulkField.text !== editor.steps.text)
                    editor.steps.text = bulkField.text;
            }
            onVisibleChanged: {
                if (visible)
                    bulkField.forceActiveFocus();
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: !editor.steps.textMode && editor.steps.count === 0
        implicitHeight: emptyColumn.implicitHeight + 32
        radius: 12
        color: "transparent"
        border.color: Qt.alpha(editor.colors.border, 0.2)

        ColumnLayout {
            id: emptyColumn

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "format_list_numbered"
                size: 48
                color: Qt.alpha(editor.colors.textMuted, 0.5)
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: L10n.instructionsNoSteps
                font.weight: Font.DemiBold
                color: editor.colors.text
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: L10n.instructionsAddStepsGuide
                font.pixelSize: 12
                color: editor.colors.textMuted
            }
            Button {
                Layout.alignment: Qt.AlignHCenter
                highlighted: true
                text: L10n.addFirstStep
                onClicked: editor.steps.addStep()
            }
        }
    }

    Column {
        Layout.fillWidth: true
        visible: !editor.steps.textMode

        Repeater {
            id: cards

            model: editor.steps.textMode ? null : editor.steps

            StepCard {
                width: editor.width
                steps: editor.steps
                onPhotoRequested: (row, hasPhoto) => editor.photoRequested(row, hasPhoto)
                onDeleteRequested: id => editor.askDelete([id])
                Component.onCompleted: {
                    if (stepId === editor.steps.focusRequest) {
                        editor.steps.clearFocusRequest();
                        focusField();
                    }
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: !editor.steps.textMode && !editor.steps.selectionMode
        spacing: 10

        Button {
            objectName: "addStepButton"
            Layout.fillWidth: true
            flat: true
            icon.source: ""
            text: "+  " + L10n.addStep
            onClicked: editor.steps.addStep()
        }
        Button {
            objectName: "addSectionButton"
            Layout.fillWidth: true
            flat: true
            text: "+  " + L10n.addSection
            onClicked: editor.steps.addSection()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: editor.steps.selectionMode
        implicitHeight: 56
        radius: 12
        color: Qt.alpha(editor.colors.error, 0.15)

        Button {
            objectName: "deleteSelectedButton"
            anchors.centerIn: parent
            text: L10n.deleteCount(editor.steps.selectedCount)
            Material.background: editor.colors.error
            Material.foreground: editor.colors.onError
            onClicked: editor.askDelete(editor.steps.selectedIds)
        }
    }

    Dialog {
        id: deleteDialog

        objectName: "deleteStepsDialog"

        property var ids: []

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: deleteDialog.ids.length === 1 ? L10n.deleteStep : L10n.deleteSteps

        Label {
            text: deleteDialog.ids.length === 1 ? L10n.stepWillBeRemoved : L10n.stepsWillBeRemoved(deleteDialog.ids.length)
            wrapMode: Text.Wrap
        }

        footer: DialogButtonBox {
            Button {
                objectName: "deleteCancelButton"
                flat: true
                text: L10n.actionCancel
                DialogButtonBox.buttonRole: Dialog.RejectRole
            }
            Button {
                objectName: "deleteConfirmButton"
                text: L10n.deleteButtonTooltip
                Material.background: editor.colors.error
                Material.foreground: editor.colors.onError
                DialogButtonBox.buttonRole: Dialog.AcceptRole
            }
        }
        onAccepted: editor.steps.removeRows(deleteDialog.ids)
    }
}
