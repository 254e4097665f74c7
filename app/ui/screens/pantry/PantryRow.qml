import QtQuick
import QtQuick.Layouts
import Brindlewick

// One item on hand: its name over its age (in the accent colour once past its shelf life), the
// freezer toggle, the pin that makes it a basic and the remove button.
RowLayout {
    id: pantryRow

    required property pantryItemRow row
    required property PantryOnHandModel section

    readonly property Appearance colors: App.appearance

    objectName: "pantry-row-" + pantryRow.row.name
    spacing: 4

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 0

        Text {
            Layout.fillWidth: true
            text: pantryRow.row.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: pantryRow.colors.text
            font: pantryRow.colors.typography.bodyLarge
        }
        Text {
            objectName: "pantry-age-" + pantryRow.row.name
            Layout.fillWidth: true
            text: pantryRow.row.ageLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: pantryRow.row.due ? pantryRow.colors.primary : pantryRow.colors.textMuted
            font: pantryRow.colors.typography.bodySmall
        }
    }
    ToolbarIconButton {
        objectName: "pantry-freezer-" + pantryRow.row.name
        icon: "ac_unit"
        tooltip: pantryRow.row.freezerTip
        selected: pantryRow.row.frozen
        onClicked: pantryRow.section.toggleFrozen(pantryRow.row.name)
    }
    ToolbarIconButton {
        objectName: "pantry-always-" + pantryRow.row.name
        icon: "push_pin"
        tooltip: L10n.pantryMakeAlwaysHave
        onClicked: pantryRow.section.moveToBasics(pantryRow.row.name)
    }
    ToolbarIconButton {
        objectName: "pantry-remove-" + pantryRow.row.name
        icon: "close"
        tooltip: L10n.actionRemove
        onClicked: pantryRow.section.remove(pantryRow.row.name)
    }
}
