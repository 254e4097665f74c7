import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// Shows the recipe share sheet over the window whenever the share sheets are asked for it (the recipe
// screen's "Share"), and the questions that follow a choice: the link that could not be made, and
// whether the export takes the linked recipes along. Escape or a press outside a question answers it
// as dismissed.
Item {
    id: host

    required property RecipeShareSheets sheets

    // The open sheet's presentation, else null.
    readonly property QtObject shownSheet: _private.shown

    QtObject {
        id: _private

        property var recipe: ({})
        property QtObject shown: null
        // The open question, as the sheets last said.
        property var question: ({})
    }

    Connections {
        target: host.sheets

        function onSheetRequested(recipe: var) {
            if (_private.shown)
                _private.shown.close(); // qmllint disable type
            _private.recipe = recipe;
            const shown = host.Responsive.showAdaptiveSheet(body, {});
            if (shown === null)
                return;
            _private.shown = shown;
            shown.finished.connect(() => { // qmllint disable type
                // The host may have gone with its page while the sheet was closing.
                if (_private && _private.shown === shown)
                    _private.shown = null;
            });
        }

        function onQuestionChanged() {
            _private.question = host.sheets.question;
            if (_private.question.kind)
                question.open();
            else
                question.close();
        }
    }

    Component {
        id: body

        RecipeShareSheet {
            services: host.sheets // qmllint disable unqualified
            recipe: _private.recipe // qmllint disable unqualified
        }
    }

    Dialog {
        id: question

        readonly property Appearance colors: App.appearance
        // The action of the button that closed it; dismissing answers "".
        property string chosen: ""

        objectName: "recipeShareQuestion"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(460, (parent ? parent.width : 460) - 48)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAboutToShow: question.chosen = ""
        onClosed: {
            if (_private.question.kind)
                host.sheets.answer(question.chosen);
        }

        header: RowLayout {
            spacing: 10

            AppIcon {
                Layout.leftMargin: 24
                Layout.topMargin: 20
                name: _private.question.icon || ""
                size: 24
                color: question.colors.primary
            }
            Text {
                objectName: "recipeShareQuestionTitle"
                Layout.fillWidth: true
                Layout.topMargin: 20
                Layout.rightMargin: 24
                text: _private.question.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: question.colors.text
                font.family: question.colors.typography.titleLarge.family
                font.pixelSize: question.colors.typography.titleLarge.pixelSize
                font.weight: Font.Bold
            }
        }

        ColumnLayout {
            width: question.availableWidth
            spacing: 10

            Text {
                objectName: "recipeShareQuestionBody"
                Layout.fillWidth: true
                text: _private.question.body || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: question.colors.text
                font: question.colors.typography.bodyMedium
            }
            Text {
                objectName: "recipeShareQuestionNames"
                Layout.fillWidth: true
                visible: text.length > 0
                text: _private.question.names || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: question.colors.text
                font.family: question.colors.typography.bodyMedium.family
                font.pixelSize: question.colors.typography.bodyMedium.pixelSize
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "recipeShareQuestionAsk"
                Layout.fillWidth: true
                visible: text.length > 0
                text: _private.question.question || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: question.colors.text
                font: question.colors.typography.bodyMedium
            }
        }

        footer: Flow {
            id: answers

            layoutDirection: Qt.RightToLeft
            spacing: 8
            padding: 16

            Repeater {
                // The main action comes last in reading order, first from the right.
                model: (_private.question.actions || []).slice().reverse()

                delegate: Button {
                    id: actionButton

                    required property var modelData

                    objectName: "recipeShareAnswer_" + (actionButton.modelData.action || "cancel")
                    // A long recipe title is cut rather than pushed out of the dialog.
                    width: Math.min(actionButton.implicitWidth, answers.width - 2 * answers.padding) // qmllint disable unqualified
                    text: actionButton.modelData.label
                    flat: !actionButton.modelData.main
                    highlighted: actionButton.modelData.main
                    Material.background: actionButton.modelData.main ? question.colors.primary : "transparent" // qmllint disable unqualified
                    Material.foreground: actionButton.modelData.main ? question.colors.onPrimary : question.colors.primary // qmllint disable unqualified
                    onClicked: {
                        question.chosen = actionButton.modelData.action; // qmllint disable unqualified
                        question.close(); // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
