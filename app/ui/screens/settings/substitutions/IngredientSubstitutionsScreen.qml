pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// The substitution guide of "/substitutions": a search over the built-in table, the category chips
// while the field is empty, and one expandable card per entry, on one column at most 760 wide. The
// route's "q" opens the screen with the field filled. The table's texts show as stored, as plain text.
Page {
    id: screen

    // What the router view hands every page; "q" comes in the route's arguments.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    property AppRouter router: App.router
    readonly property bool canClose: screen.SettingsPaneHost.inPane || (screen.router !== null && screen.router.canPop)
    readonly property IngredientSubstitutionsModel guide: guideModel
    readonly property Appearance colors: App.appearance

    objectName: "ingredientSubstitutionsScreen"

    background: Rectangle {
        color: screen.colors.background
    }

    IngredientSubstitutionsModel {
        id: guideModel

        catalogue: App.catalogue
        initialQuery: screen.routeArguments && typeof screen.routeArguments.q === "string" ? screen.routeArguments.q : ""
    }

    header: ToolBar {
        Material.elevation: 0
        Material.background: screen.colors.background

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: screen.canClose ? 4 : 20
            anchors.rightMargin: 16
            spacing: 4

            HeaderBackButton {
                objectName: "substitutionsBack"
                visible: screen.canClose
                router: screen.router
                pane: screen.SettingsPaneHost
            }
            Label {
                objectName: "screenTitle"
                Layout.fillWidth: true
                text: L10n.ingredientSubstitutionsTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: screen.colors.text
                font: screen.colors.typography.appBarTitle
            }
        }
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 760
        minSidePadding: 16

        ColumnLayout {
            x: cap.insets.left
            width: Math.max(0, cap.width - cap.insets.left - cap.insets.right)
            height: cap.height
            spacing: 0

            TouchSearchField {
                id: searchField

                objectName: "substitutionsSearch"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: guideModel.searchText
                placeholderText: L10n.ingredientSubstitutionsSearch
                onEdited: text => guideModel.search(text)
            }

            ListView {
                id: chipRow

                objectName: "substitutionsChips"
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.preferredHeight: 36
                visible: guideModel.showsChips
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: guideModel.chips

                delegate: TouchChip {
                    id: chip

                    required property var modelData

                    objectName: "substitutionChip_" + (chip.modelData.category.length > 0 ? chip.modelData.category : "all")
                    label: chip.modelData.label
                    selected: chip.modelData.category === guideModel.selectedCategory
                    topPadding: 6
                    bottomPadding: 6
                    onClicked: guideModel.chooseCategory(chip.modelData.category)
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 12

                ColumnLayout {
                    objectName: "substitutionsEmpty"
                    anchors.centerIn: parent
                    width: parent.width
                    visible: guideModel.empty
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "search_off"
                        size: 56
                        color: screen.colors.scheme.outline
                    }
                    Text {
                        objectName: "substitutionsNoResults"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.ingredientSubstitutionsNoResults
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.text
                        font: screen.colors.typography.titleMedium
                    }
                    Text {
                        objectName: "substitutionsTryDifferent"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: L10n.ingredientSubstitutionsTryDifferent
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: screen.colors.scheme.outline
                        font: screen.colors.typography.bodyMedium
                    }
                }

                ListView {
                    id: cards

                    objectName: "substitutionCards"
                    anchors.fill: parent
                    visible: !guideModel.empty
                    clip: true
                    spacing: 8
                    boundsBehavior: Flickable.StopAtBounds
                    model: guideModel.cards
                    // The empty space after the last card.
                    bottomMargin: 40

                    ScrollBar.vertical: ScrollBar {}

                    delegate: SubstitutionCard {
                        width: ListView.view.width
                    }
                }
            }
        }
    }
}
