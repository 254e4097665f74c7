import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The delegates and sheets here are components that Qt 6.4 cannot bind to this file's context when a
// list header or a sheet makes them elsewhere, so their reads of the screen's ids are unqualified.
// qmllint disable unqualified

// The actions of one recipe of the trash, at the sheet's natural height: restore, and delete
// permanently in the error colour. A tap closes the sheet with "restore" or "delete".
Column {
    id: sheetBody

    readonly property Appearance colors: App.appearance

    objectName: "trashActionsSheet"
    width: parent ? parent.width : 360
    bottomPadding: 8

    SheetHandle {
        width: parent.width
        topGap: 8
        bottomGap: 8
    }
    Repeater {
        model: [
            {
                id: "restore",
                icon: "restore",
                label: L10n.actionRestore,
                danger: false
            },
            {
                id: "delete",
                icon: "delete_forever",
                label: L10n.trashDeletePermanently,
                danger: true
            }
        ]

        ItemDelegate {
            id: action

            required property var modelData

            objectName: "trashAction_" + action.modelData.id
            width: sheetBody.width
            onClicked: sheetBody.Sheet.close(action.modelData.id)

            contentItem: RowLayout {
                spacing: 16

                AppIcon {
                    Layout.leftMargin: 8
                    name: action.modelData.icon
                    size: 22
                    color: action.modelData.danger ? sheetBody.colors.danger : sheetBody.colors.textSecondary
                }
                Text {
                    Layout.fillWidth: true
                    text: action.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: action.modelData.danger ? sheetBody.colors.danger : sheetBody.colors.text
                    font.pointSize: TextSizes.points(15 * sheetBody.colors.textScale)
                }
            }
        }
    }
}
