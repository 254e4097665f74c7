import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The shopping list generator, full-screen over the current page: its steps side by side, a step
// indicator, and one button at the bottom of each step. Closing steps back, or asks before leaving.
Page {
    id: screen

    required property ShoppingListGeneratorViewModel generator
    readonly property Appearance colors: App.appearance
    // The question before leaving, for the tests to answer.
    readonly property Dialog exitQuestion: exitDialog
    // The pages' width: the shell's content box (at most 800 beside the expanded sidebar, else the
    // application's cap, none on a compact window) less the side margins.
    readonly property real pageWidth: (pageBox.cap !== undefined ? Math.min(pageBox.width, pageBox.cap) : pageBox.width) - 32

    objectName: "shoppingListGenerator"
    focus: true
    Keys.onEscapePressed: screen.generator.requestClose()
    Keys.onBackPressed: screen.generator.requestClose()

    background: Rectangle {
        color: screen.colors.background
    }

    Connections {
        target: screen.generator

        function onExitRequested() {
            exitDialog.open();
        }
    }

    header: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            spacing: 8

            ToolbarIconButton {
                objectName: "closeGenerator"
                Layout.leftMargin: 8
                icon: "close"
                tooltip: L10n.actionExit
                onClicked: screen.generator.requestClose()
            }
            Text {
                Layout.fillWidth: true
                text: L10n.shoppingListGenerator
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.titleLarge
            }
        }
        ProgressBar {
            objectName: "generatorProgress"
            Layout.fillWidth: true
            Layout.preferredHeight: 4
            value: screen.generator.progress
        }
    }

    ConstrainWidth {
        id: pageBox

        anchors.fill: parent
        maxWidth: screen.Responsive.useExpandedSidebar ? 800 : undefined

        StackLayout {
            id: pages

            objectName: "generatorPages"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            currentIndex: screen.generator.step

            GeneratorConflictStep {
                generator: screen.generator
            }
            GeneratorRecipeStep {
                generator: screen.generator
            }
            GeneratorFinalStep {
                generator: screen.generator
            }
        }
    }

    footer: Rectangle {
        implicitHeight: 72
        color: screen.colors.background

        Rectangle {
            width: parent.width
            height: 1
            color: screen.colors.hairline
        }
        Button {
            objectName: "generatorNext"
            anchors.centerIn: parent
            width: screen.pageWidth
            highlighted: true
            // A single "&" would mark a mnemonic, as in "Review & Add".
            text: (screen.generator.step === 0 ? screen.generator.conflictButtonText
                : screen.generator.step === 1 ? screen.generator.reviewButtonText : screen.generator.addButtonText).replace(/&/g, "&&")
            enabled: screen.generator.step === 0 ? screen.generator.conflictsSettled
                : screen.generator.step === 1 ? screen.generator.totalSelected > 0 : screen.generator.canAdd
            onClicked: {
                if (screen.generator.step === 0)
                    screen.generator.continueFromConflicts();
                else if (screen.generator.step === 1)
                    screen.generator.goToReview();
                else
                    screen.generator.add();
            }
        }
    }

    Dialog {
        id: exitDialog

        objectName: "exitGeneratorDialog"
        anchors.centerIn: parent
        modal: true
        title: L10n.exitShoppingListGenerator
        width: Math.min(420, screen.width - 32)

        DialogMessage {
            text: L10n.listGenExitBody
            color: screen.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "cancelExit"
                Layout.bottomMargin: 8
                text: L10n.actionCancel
                flat: true
                onClicked: exitDialog.reject()
            }
            Button {
                objectName: "confirmExit"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.actionExit
                highlighted: true
                onClicked: exitDialog.accept()
            }
        }
        onAccepted: screen.generator.exit()
    }
}
