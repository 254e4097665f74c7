pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// "Still have these?": the items past their shelf life, each with "Keep" (its age starts again) and
// a remove button, and "Remove these" for all of them as listed. Without a due item it takes no room.
Rectangle {
    id: card

    required property PantryServices services

    readonly property bool hasDue: stillHaveModel.hasDue
    readonly property Appearance colors: App.appearance

    objectName: "pantry-still-have"
    implicitHeight: card.hasDue ? content.implicitHeight + 24 : 0
    radius: 12
    color: card.colors.surface
    border.width: 1
    border.color: card.colors.hairline

    PantryStillHaveModel {
        id: stillHaveModel

        services: card.services
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        visible: card.hasDue
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppIcon {
                name: "schedule"
                size: 20
                color: card.colors.primary
            }
            Text {
                Layout.fillWidth: true
                text: L10n.pantryStillHaveTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.colors.text
                font: card.colors.typography.titleSmall
            }
            PantryTextButton {
                objectName: "pantryRemoveThese"
                text: L10n.pantryRemoveThese
                onClicked: stillHaveModel.removeListed()
            }
        }
        Text {
            Layout.fillWidth: true
            text: L10n.pantryStillHaveHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: card.colors.textSecondary
            font: card.colors.typography.bodySmall
        }
        Repeater {
            model: stillHaveModel.items

            RowLayout {
                id: dueRow

                required property pantryItemRow row

                objectName: "pantry-due-" + dueRow.row.name
                Layout.fillWidth: true
                spacing: 4

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        Layout.fillWidth: true
                        text: dueRow.row.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: card.colors.text
                        font: card.colors.typography.bodyLarge
                    }
                    Text {
                        objectName: "pantry-due-age-" + dueRow.row.name
                        Layout.fillWidth: true
                        text: dueRow.row.ageLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: card.colors.textSecondary
                        font: card.colors.typography.bodySmall
                    }
                }
                PantryTextButton {
                    objectName: "pantry-keep-" + dueRow.row.name
                    text: L10n.pantryKeep
                    onClicked: stillHaveModel.keep(dueRow.row.name)
                }
                ToolbarIconButton {
                    objectName: "pantry-due-remove-" + dueRow.row.name
                    icon: "close"
                    tooltip: L10n.actionRemove
                    onClicked: stillHaveModel.remove(dueRow.row.name)
                }
            }
        }
    }
}
