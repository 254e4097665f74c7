pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The share sheet of a list or a cookbook: the bold title over one row per way of sharing ({ action,
// icon, label, description }). A tap takes the sheet's anchor for the share facility, then closes the
// sheet with { action, anchor }.
Column {
    id: body

    required property string title
    required property var entries
    readonly property Appearance colors: App.appearance

    objectName: "shareSheet"
    width: parent ? parent.width : 400
    bottomPadding: 8

    SheetHandle {
        width: parent.width
        topGap: 8
    }
    Text {
        objectName: "shareSheetTitle"
        width: parent.width
        padding: 16
        text: body.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: body.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(16 * body.colors.textScale)
    }
    Repeater {
        model: body.entries

        ItemDelegate {
            id: row

            required property var modelData

            objectName: "shareEntry_" + row.modelData.action
            width: body.width
            onClicked: {
                const anchor = ShareAnchor.of(body);
                body.Sheet.close({
                    "action": row.modelData.action,
                    "anchor": anchor
                });
            }

            contentItem: RowLayout {
                spacing: 16

                AppIcon {
                    Layout.leftMargin: 8
                    name: row.modelData.icon
                    size: 24
                    color: body.colors.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: body.colors.text
                        font.pointSize: TextSizes.points(15 * body.colors.textScale)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: body.colors.textSecondary
                        font.pointSize: TextSizes.points(12 * body.colors.textScale)
                    }
                }
            }
        }
    }
}
