pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The recipe picker of the edit-meal sheet, the body of an adaptive sheet: a search over the recipe
// list of the add-meal sheet. A tapped recipe closes the sheet with its id. As a bottom sheet it
// takes 75 % of the window's height.
Item {
    id: body

    required property PlannerServices services

    readonly property Appearance colors: App.appearance
    readonly property PlannerRecipeList recipes: recipeList

    implicitWidth: 480
    implicitHeight: body.Sheet.isBottomSheet ? body.Responsive.height * 0.75 : 600

    PlannerRecipeList {
        id: recipeList

        services: body.services
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        spacing: 10

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 0
        }
        TextField {
            id: searchField

            objectName: "pickerSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: body.Sheet.isBottomSheet ? 0 : 16
            leftPadding: 40
            placeholderText: L10n.recipeSearchHint
            onTextEdited: recipeList.search = searchField.text

            AppIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 20
                color: body.colors.textSecondary
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: body.colors.hairline
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                objectName: "pickerEmpty"
                anchors.centerIn: parent
                width: parent.width - 40
                visible: recipeList.empty
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: recipeList.emptyText
                textFormat: Text.PlainText
                color: body.colors.textSecondary
            }
            ListView {
                id: pickerList

                objectName: "pickerRecipes"
                anchors.fill: parent
                visible: !recipeList.empty
                clip: true
                model: recipeList
                // Made as they come into view, as in the add-meal sheet: a search that shortens the
                // list while Qt 6.4 makes a row beyond the view leaves the view waiting for it.
                cacheBuffer: 0
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                delegate: PlannerRecipeTile {
                    id: pickTile

                    required property var row

                    objectName: "pickRecipe_" + pickTile.row.id
                    width: pickerList.width
                    recipe: pickTile.row
                    onClicked: body.Sheet.close(pickTile.row.id)
                }
            }
        }
    }
}
