pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The pantry's entry point: with showOnHand the still-have card first, then the field that takes
// "milk, eggs; butter" in one go, the packs button, the recently bought chips and, with showOnHand,
// the items on hand (searchable when asked). Until the pantry is read only an empty space 48 high.
// A text that fails to go in stays in the field.
ColumnLayout {
    id: quickAdd

    required property PantryServices services
    property bool showOnHand: false
    property bool searchable: false

    readonly property Appearance colors: App.appearance

    spacing: 10

    PantryQuickAddModel {
        id: addModel

        services: quickAdd.services
        onSubmitted: {
            field.clear();
            field.forceActiveFocus();
        }
    }

    Item {
        visible: !addModel.loaded
        Layout.fillWidth: true
        implicitHeight: 48
    }

    PantryStillHaveCard {
        id: stillHave

        Layout.fillWidth: true
        visible: addModel.loaded && quickAdd.showOnHand && stillHave.hasDue
        services: quickAdd.services
    }

    TextField {
        id: field

        objectName: "pantryQuickAddField"
        Layout.fillWidth: true
        visible: addModel.loaded
        placeholderText: L10n.pantryAddHint
        leftPadding: 40
        rightPadding: 44
        EnterKey.type: Qt.EnterKeyDone
        onAccepted: addModel.submit(field.text)

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "add"
            size: 20
            color: quickAdd.colors.textSecondary
        }
        ToolbarIconButton {
            objectName: "pantryQuickAddSubmit"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            icon: "check"
            tooltip: L10n.actionAdd
            enabled: field.text.trim().length > 0
            onClicked: addModel.submit(field.text)
        }
    }

    CommonIngredientsButton {
        visible: addModel.loaded
        services: quickAdd.services
    }

    RowLayout {
        Layout.fillWidth: true
        visible: addModel.chips.length > 0
        spacing: 8

        Text {
            Layout.fillWidth: true
            text: L10n.pantryCookRecentlyBought
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: quickAdd.colors.textSecondary
            font: quickAdd.colors.typography.labelMedium
        }
        PantryTextButton {
            objectName: "pantryRecentAddAll"
            text: L10n.pantryCookAddAll
            onClicked: addModel.addAllChips()
        }
    }

    Flow {
        Layout.fillWidth: true
        visible: addModel.chips.length > 0
        spacing: 8

        Repeater {
            model: addModel.chips

            PantryChip {
                id: chip

                required property string modelData

                objectName: "pantry-recent-" + chip.modelData
                label: chip.modelData
                iconName: "add"
                onClicked: addModel.addChip(chip.modelData)
            }
        }
    }

    PantryOnHandSection {
        id: onHand

        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: quickAdd.showOnHand && onHand.itemCount > 0
        services: quickAdd.services
        searchable: quickAdd.searchable
        onCleared: field.forceActiveFocus()
    }
}
