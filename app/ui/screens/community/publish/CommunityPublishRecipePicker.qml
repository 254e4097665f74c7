import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The picker is made inside a sheet's body, where a bound component cannot be made, so its row's
// reach to the picker that closes the sheet is unqualified.
// qmllint disable unqualified

// The recipe picker of the publish chooser, the body of its sheet: the heading, a search field that
// has the focus at once, and every live recipe of the library (read once, as the picker opens), newest
// first, narrowed to the titles that hold the search text. A row closes the sheet with the recipe's id.
Item {
    id: picker

    required property CommunityScreens services

    readonly property PublishChooserModel model: recipes

    objectName: "publishRecipePicker"
    implicitWidth: 480
    implicitHeight: 560

    PublishChooserModel {
        id: recipes

        services: picker.services
    }

    Component.onCompleted: search.field.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 8
        }
        Label {
            objectName: "pickRecipeHeading"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: picker.Sheet.isBottomSheet ? 0 : 16
            text: L10n.communityPickRecipeToPublish
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: App.appearance.text
            font.pixelSize: 18
            font.weight: Font.Bold
        }
        TouchSearchField {
            id: search

            objectName: "pickRecipeSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 8
            implicitHeight: 40
            placeholderText: L10n.communitySearchYourRecipes
            onEdited: text => recipes.query = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "pickRecipeEmpty"
                anchors.centerIn: parent
                width: parent.width - 40
                visible: recipes.noResults || recipes.loadFailed
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: recipes.loadFailed ? L10n.errorGeneric : L10n.searchNoResults
                textFormat: Text.PlainText
                color: App.appearance.scheme.outline
                font.pixelSize: 15
            }

            ListView {
                id: list

                objectName: "pickRecipeList"
                anchors.fill: parent
                clip: true
                visible: recipes.count > 0
                boundsBehavior: Flickable.StopAtBounds
                model: recipes
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: row

                    required property string recipeId
                    required property string title
                    required property string imagePath
                    required property string courseId
                    required property string categoryId

                    objectName: "pickRecipeRow"
                    width: ListView.view.width
                    onClicked: picker.Sheet.close({
                            "recipeId": row.recipeId
                        })
                    contentItem: RowLayout {
                        spacing: 16

                        Item {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44

                            RecipeImage {
                                objectName: "pickRecipeThumb"
                                anchors.fill: parent
                                reference: row.imagePath
                                recipeId: row.recipeId
                                title: row.title
                                courseId: row.courseId
                                categoryId: row.categoryId
                                cacheHeight: 88
                            }
                            CornerMask {
                                radius: 8
                                color: App.appearance.scheme.surfaceContainerLow
                            }
                        }
                        Label {
                            objectName: "pickRecipeTitle"
                            Layout.fillWidth: true
                            text: row.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: App.appearance.text
                            font.pixelSize: 15
                        }
                    }
                }
            }
        }
    }
}
