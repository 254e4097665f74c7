pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// "On hand now (13)": the items on hand with "Clear all", which asks first, the search field on a
// searchable list of more than 12 items, the rows, and the frozen ones under "Freezer".
Item {
    id: section

    required property PantryServices services
    property bool searchable: false

    readonly property int itemCount: onHandModel.itemCount
    readonly property Appearance colors: App.appearance

    // The pantry was emptied and its dialog has closed: the section hides with the button that had the
    // keyboard focus, so whoever holds the section says where the focus goes.
    signal cleared

    function confirmClearPantry() {
        if (onHandModel.itemCount > 0)
            clearDialog.open();
    }

    objectName: "pantry-on-hand"
    // A column of its own under a plain item, not a cell of the quick add's column: in Qt 6.4 a nested
    // column misses the hint's height falling as its lines unwrap during its own pass (on opening the
    // hint first wraps at a narrow width) and keeps the old height, empty space over the rows.
    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight

    PantryOnHandModel {
        id: onHandModel

        services: section.services
        searchable: section.searchable
        search: searchField.text
    }

    ColumnLayout {
        id: content

        width: section.width
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "pantryOnHandHeader"
                Layout.fillWidth: true
                text: onHandModel.header
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: section.colors.text
                font: section.colors.typography.titleMedium
            }
            PantryTextButton {
                objectName: "pantry-clear-all"
                text: L10n.pantryClearNow
                iconName: "cleaning_services"
                onClicked: section.confirmClearPantry()
            }
        }
        Text {
            objectName: "pantryOnHandHint"
            Layout.fillWidth: true
            text: L10n.pantryNowHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: section.colors.textSecondary
            font: section.colors.typography.bodySmall
        }

        TextField {
            id: searchField

            objectName: "pantrySearchField"
            Layout.fillWidth: true
            Layout.topMargin: 6
            visible: onHandModel.showSearch
            // Told apart from visible, so the column gives the field its room again as it comes and goes.
            Layout.maximumHeight: onHandModel.showSearch ? searchField.implicitHeight : 0
            placeholderText: L10n.pantrySearchHint
            leftPadding: 40

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 20
                color: section.colors.textSecondary
            }
        }

        Repeater {
            model: onHandModel.items

            PantryRow {
                Layout.fillWidth: true
                section: onHandModel
            }
        }

        RowLayout {
            objectName: "pantryFreezerHeader"
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: onHandModel.hasFrozen
            spacing: 8

            AppIcon {
                name: "ac_unit"
                size: 18
                color: section.colors.primary
            }
            Text {
                Layout.fillWidth: true
                text: L10n.pantryFreezerSection
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: section.colors.textSecondary
                font: section.colors.typography.labelLarge
            }
        }

        Repeater {
            model: onHandModel.frozenItems

            PantryRow {
                Layout.fillWidth: true
                section: onHandModel
            }
        }
    }

    Dialog {
        id: clearDialog

        objectName: "pantryClearDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: L10n.pantryClearNowTitle
        width: Math.min(460, (parent ? parent.width : 460) - 32)
        // The popup hands the focus back only once its exit transition ends, so the focus moves then.
        onClosed: {
            if (result === Dialog.Accepted)
                section.cleared();
        }

        DialogMessage {
            objectName: "pantryClearMessage"
            text: onHandModel.clearMessage
            color: section.colors.textSecondary
        }
        footer: RowLayout {
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "pantryClearNo"
                Layout.bottomMargin: 8
                flat: true
                text: L10n.no
                onClicked: clearDialog.reject()
            }
            Button {
                id: yesButton

                objectName: "pantryClearYes"
                Layout.rightMargin: 16
                Layout.bottomMargin: 8
                text: L10n.yes
                highlighted: true
                onClicked: {
                    clearDialog.accept();
                    onHandModel.clearAll();
                }
            }
        }
    }
}
