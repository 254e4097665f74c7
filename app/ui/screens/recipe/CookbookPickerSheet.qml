pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The copy-or-move picker's body: a field for a new cookbook with its add button, and the cookbooks
// the recipe may go to. Choosing one closes the sheet with { id }; a new name closes it with { name };
// a blank name leaves it open.
Item {
    id: body

    // Moving rather than copying.
    property bool move: RecipeSheets.pickerMoves
    // The cookbooks, each { id, name }.
    property var cookbooks: RecipeSheets.view ? RecipeSheets.view.pickerCookbooks : []
    // The most height the body may take: 70 % of the window's.
    property real maxHeight: body.Responsive.height * 0.7

    readonly property Appearance colors: App.appearance

    function submit() {
        const name = field.text.trim();
        if (name.length > 0)
            field.Sheet.close({
                "name": name
            });
    }

    implicitWidth: 400
    implicitHeight: Math.min(body.maxHeight, column.implicitHeight)
    Material.accent: body.colors.primary

    ColumnLayout {
        id: column

        x: 16
        width: body.width - 32
        height: body.height
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 16
        }
        Text {
            Layout.fillWidth: true
            text: body.move ? L10n.moveToCookbook : L10n.copyToCookbook
            textFormat: Text.PlainText
            color: body.colors.text
            font.family: body.colors.typography.titleLarge.family
            font.pixelSize: body.colors.typography.titleLarge.pixelSize
            font.weight: Font.Bold
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            spacing: 8

            TextField {
                id: field

                objectName: "newCookbookField"
                Layout.fillWidth: true
                placeholderText: L10n.newCookbook
                EnterKey.type: Qt.EnterKeyDone
                onAccepted: body.submit()
                background: Rectangle {
                    radius: 8
                    color: "transparent"
                    border.width: field.activeFocus ? 2 : 1
                    border.color: field.activeFocus ? body.colors.primary : body.colors.components.textFieldEnabledBorder
                }
            }
            RoundButton {
                objectName: "addCookbookButton"
                highlighted: true
                radius: 8
                Accessible.name: L10n.newCookbook
                onClicked: body.submit()

                contentItem: AppIcon {
                    name: "add"
                    size: 22
                    color: body.colors.onPrimary
                }
            }
        }
        Rectangle {
            visible: body.cookbooks.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.preferredHeight: 1
            color: body.colors.hairline
        }
        ListView {
            id: list

            objectName: "pickerCookbooks"
            visible: body.cookbooks.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: list.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: body.cookbooks

            delegate: ItemDelegate {
                id: row

                required property var modelData

                objectName: "pickerCookbook"
                width: list.width
                onClicked: row.Sheet.close({
                        "id": row.modelData.id
                    })
                contentItem: Row {
                    spacing: 16

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "menu_book"
                        size: 22
                        color: body.colors.textSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.width - 22 - 16 - row.leftPadding - row.rightPadding
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: body.colors.text
                        font: body.colors.typography.bodyLarge
                    }
                }
            }
        }
        Item {
            Layout.preferredHeight: 8
        }
    }
}
