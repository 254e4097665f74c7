pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The cookbooks a move or copy may go to: the title and one row per cookbook (a book and its name);
// a row closes the sheet with the cookbook's id.
Item {
    id: sheet

    // { title, cookbooks: [{ id, name }] }.
    required property var prompt

    readonly property Appearance colors: App.appearance
    readonly property real maxHeight: sheet.Responsive.height * 0.6

    implicitWidth: 400
    implicitHeight: Math.min(sheet.maxHeight, column.implicitHeight)

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        Text {
            objectName: "cookbookSheetTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 8
            text: sheet.prompt.title
            textFormat: Text.PlainText
            color: sheet.colors.text
            font.pointSize: TextSizes.points(18 * sheet.colors.textScale)
            font.weight: Font.Bold
        }
        ListView {
            id: cookbooks

            objectName: "cookbookRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: cookbooks.contentHeight
            Layout.bottomMargin: 12
            implicitHeight: cookbooks.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sheet.prompt.cookbooks
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: cookbookRow

                required property var modelData

                objectName: "cookbookRow"
                width: cookbooks.width
                onClicked: cookbookRow.Sheet.close(cookbookRow.modelData.id)

                contentItem: RowLayout {
                    spacing: 12

                    AppIcon {
                        name: "menu_book"
                        size: 20
                        color: sheet.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: cookbookRow.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: sheet.colors.text
                        font.pointSize: TextSizes.points(14 * sheet.colors.textScale)
                    }
                }
            }
        }
    }
}
