import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// Where a recipe is pasted or typed as free text. It closes with the text; the add-recipe sheet reads
// it, and a text of blanks only is nothing to read.
Item {
    id: textSheet

    readonly property Appearance colors: App.appearance

    objectName: "textInputSheet"
    implicitHeight: column.implicitHeight + 32
    width: parent ? parent.width : 440

    Component.onCompleted: textArea.forceActiveFocus()

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 20
        anchors.topMargin: 8
        spacing: 12

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: L10n.pasteRecipeTitle
                textFormat: Text.PlainText
                font.pixelSize: textSheet.colors.typography.titleLarge.pixelSize
                font.weight: Font.Bold
                color: textSheet.colors.text
            }
            Button {
                objectName: "pasteButton"
                flat: true
                text: L10n.actionPaste
                leftPadding: 40
                onClicked: {
                    const clipboard = App.importSheets.clipboardText();
                    if (clipboard.length > 0)
                        textArea.text = clipboard;
                }

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12
                    name: "content_paste"
                    size: 20
                    color: textSheet.colors.primary
                }
            }
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: textArea.font.pixelSize * 1.5 * 10 + textArea.topPadding + textArea.bottomPadding

            TextArea {
                id: textArea

                objectName: "recipeText"
                placeholderText: L10n.pasteRecipeHint
                wrapMode: TextEdit.Wrap
                inputMethodHints: Qt.ImhMultiLine
            }
        }
        Button {
            objectName: "parseButton"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            highlighted: true
            Material.background: textSheet.colors.primary
            Material.foreground: textSheet.colors.onPrimary
            text: L10n.parseRecipe
            onClicked: textSheet.Sheet.close(textArea.text)
        }
    }
}
