import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The chooser of every new recipe: write one, or import one. It closes with "create" or "import";
// whoever showed it carries the choice out.
Item {
    id: chooser

    readonly property Appearance colors: App.appearance

    objectName: "addRecipeChooser"
    // 20 above the handle and 40 below the cards, so that they never sit on the sheet's edge.
    implicitHeight: column.anchors.topMargin + column.implicitHeight + 40
    width: parent ? parent.width : 420

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 20
        spacing: 8

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            bottomGap: 4
        }
        Label {
            Layout.fillWidth: true
            text: L10n.recipeAdd
            textFormat: Text.PlainText
            font.pixelSize: chooser.colors.typography.titleLarge.pixelSize
            font.family: chooser.colors.typography.titleLarge.family
            font.weight: Font.Bold
            color: chooser.colors.text
        }
        Label {
            Layout.fillWidth: true
            text: L10n.importChooseMethod
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: chooser.colors.typography.bodyMedium
            color: chooser.colors.textSecondary
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 12

            AddRecipeOptionCard {
                objectName: "createOption"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                iconName: "edit_note"
                title: L10n.actionCreate
                subtitle: L10n.importCreateSubtitle
                accent: chooser.colors.primary
                onClicked: chooser.Sheet.close("create")
            }
            AddRecipeOptionCard {
                objectName: "importOption"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                iconName: "download"
                title: L10n.importTitle
                subtitle: L10n.importSubtitle
                accent: chooser.colors.scheme.tertiary.a > 0 ? chooser.colors.scheme.tertiary : chooser.colors.secondary
                onClicked: chooser.Sheet.close("import")
            }
        }
    }
}
