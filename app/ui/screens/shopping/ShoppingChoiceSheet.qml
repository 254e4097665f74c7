pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A sheet that offers one choice of a list: the title over one row per choice (a shoppingChoice, drawn
// with its emoji or else an icon); a tap closes the sheet with the choice's id. Used for the lists an item may move
// to and for the aisles.
Column {
    id: sheetBody

    required property string title
    required property var choices
    readonly property Appearance colors: App.appearance

    width: parent ? parent.width : 360
    topPadding: 0
    bottomPadding: 8

    SheetHandle {
        width: parent.width
        topGap: 8
        bottomGap: 8
    }
    Text {
        leftPadding: 20
        bottomPadding: 8
        text: sheetBody.title
        textFormat: Text.PlainText
        color: sheetBody.colors.text
        font.bold: true
        font.pointSize: TextSizes.points(16 * sheetBody.colors.textScale)
    }
    Repeater {
        model: sheetBody.choices

        ItemDelegate {
            id: choice

            required property shoppingChoice modelData

            objectName: "choice_" + choice.modelData.id
            width: sheetBody.width
            onClicked: sheetBody.Sheet.close(choice.modelData.id)

            contentItem: RowLayout {
                spacing: 16

                Text {
                    visible: choice.modelData.emoji.length > 0
                    Layout.leftMargin: 8
                    text: choice.modelData.emoji
                    textFormat: Text.PlainText
                    font.pointSize: TextSizes.points(18)
                }
                AppIcon {
                    visible: choice.modelData.emoji.length === 0
                    Layout.leftMargin: 8
                    name: "list"
                    size: 22
                    color: sheetBody.colors.textSecondary
                }
                Text {
                    Layout.fillWidth: true
                    text: choice.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: sheetBody.colors.text
                    font.pointSize: TextSizes.points(15 * sheetBody.colors.textScale)
                }
            }
        }
    }
}
