pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// The page of "/more", the narrow layouts' more tab: the account header, the library, kitchen, import,
// sharing and app rows of the screens that are built, and the version at the foot, on a list at most
// 760 wide.
Rectangle {
    id: screen

    property HomeServices services: App.home
    readonly property MoreScreenModel more: moreModel
    readonly property Appearance colors: App.appearance

    objectName: "moreScreen"
    color: screen.colors.background

    // What the router view hands every page; the screen reads none of it.
    property string screen
    property string routeName
    property string location
    property var routeArguments
    property var argumentLines

    MoreScreenModel {
        id: moreModel

        services: screen.services
    }

    // A row's tap: the dialogs are the screens' own, the rest the model's.
    function activate(action: string) {
        if (action === "importRecipe")
            App.importSheets.showImportDialog(moreModel.cookbookId);
        else if (action === "joinWithLink")
            App.shell.requestJoinWithLink();
        else
            moreModel.activate(action, ShareAnchor.of(list));
    }

    // The rows of a group that are shown, in order.
    function shownOf(rows: list<Item>): list<Item> {
        const shown = [];
        for (let i = 0; i < rows.length; ++i) {
            const row = rows[i] as MoreRow;
            if (row && row.shown)
                shown.push(row);
        }
        return shown;
    }

    ConstrainScrollable {
        id: cap

        anchors.fill: parent
        maxWidth: 760
        topPadding: 8
        bottomPadding: 48

        Flickable {
            id: list

            objectName: "moreList"
            anchors.fill: parent
            contentWidth: list.width
            contentHeight: column.implicitHeight + cap.insets.top + cap.insets.bottom
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column

                x: cap.insets.left
                y: cap.insets.top
                width: Math.max(0, list.width - cap.insets.left - cap.insets.right)
                spacing: 0

                MoreProfileHeader {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    model: moreModel
                }

                TouchGroupLabel {
                    objectName: "moreGroup_library"
                    Layout.fillWidth: true
                    visible: library.rows.length > 0
                    text: moreModel.libraryLabel
                }
                TouchGroup {
                    id: library

                    objectName: "moreRows_library"
                    Layout.fillWidth: true
                    rows: screen.shownOf([allRecipes, favorites, cookbooks])
                }
                TouchGroupLabel {
                    objectName: "moreGroup_kitchen"
                    Layout.fillWidth: true
                    visible: kitchen.rows.length > 0
                    text: moreModel.kitchenLabel
                }
                TouchGroup {
                    id: kitchen

                    objectName: "moreRows_kitchen"
                    Layout.fillWidth: true
                    rows: screen.shownOf([pantryCooking, pantry])
                }
                TouchGroupLabel {
                    objectName: "moreGroup_addRecipes"
                    Layout.fillWidth: true
                    visible: addRecipes.rows.length > 0
                    text: moreModel.addRecipesLabel
                }
                TouchGroup {
                    id: addRecipes

                    objectName: "moreRows_addRecipes"
                    Layout.fillWidth: true
                    rows: screen.shownOf([importRecipe, addBook, importGuides, transfer])
                }
                TouchGroupLabel {
                    objectName: "moreGroup_sharing"
                    Layout.fillWidth: true
                    visible: sharing.rows.length > 0
                    text: moreModel.sharingLabel
                }
                TouchGroup {
                    id: sharing

                    objectName: "moreRows_sharing"
                    Layout.fillWidth: true
                    rows: screen.shownOf([joinWithLink, family, inviteFriends])
                }
                TouchGroupLabel {
                    objectName: "moreGroup_app"
                    Layout.fillWidth: true
                    visible: app.rows.length > 0
                    text: moreModel.appLabel
                }
                TouchGroup {
                    id: app

                    objectName: "moreRows_app"
                    Layout.fillWidth: true
                    rows: screen.shownOf([settings, help])
                }

                Text {
                    objectName: "moreVersion"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: moreModel.versionText
                    textFormat: Text.PlainText
                    color: screen.colors.textMuted
                    font.pointSize: TextSizes.points(12 * screen.colors.textScale)
                }
            }
        }
    }

    // The rows, which their groups take in while shown; those of screens not built stay here, hidden.
    Item {
        visible: false

        MoreRow {
            id: allRecipes

            model: moreModel
            action: "allRecipes"
            onClicked: screen.activate(allRecipes.action)
        }
        MoreRow {
            id: favorites

            model: moreModel
            action: "favorites"
            onClicked: screen.activate(favorites.action)
        }
        MoreRow {
            id: cookbooks

            model: moreModel
            action: "cookbooks"
            onClicked: screen.activate(cookbooks.action)
        }
        MoreRow {
            id: pantryCooking

            model: moreModel
            action: "pantryCooking"
            onClicked: screen.activate(pantryCooking.action)
        }
        MoreRow {
            id: pantry

            model: moreModel
            action: "pantry"
            onClicked: screen.activate(pantry.action)
        }
        MoreRow {
            id: importRecipe

            model: moreModel
            action: "importRecipe"
            onClicked: screen.activate(importRecipe.action)
        }
        MoreRow {
            id: addBook

            model: moreModel
            action: "addBook"
            onClicked: screen.activate(addBook.action)
        }
        MoreRow {
            id: importGuides

            model: moreModel
            action: "importGuides"
            onClicked: screen.activate(importGuides.action)
        }
        MoreRow {
            id: transfer

            model: moreModel
            action: "transfer"
            onClicked: screen.activate(transfer.action)
        }
        MoreRow {
            id: joinWithLink

            model: moreModel
            action: "joinWithLink"
            onClicked: screen.activate(joinWithLink.action)
        }
        MoreRow {
            id: family

            model: moreModel
            action: "family"
            onClicked: screen.activate(family.action)
        }
        MoreRow {
            id: inviteFriends

            model: moreModel
            action: "inviteFriends"
            onClicked: screen.activate(inviteFriends.action)
        }
        MoreRow {
            id: settings

            model: moreModel
            action: "settings"
            onClicked: screen.activate(settings.action)
        }
        MoreRow {
            id: help

            model: moreModel
            action: "help"
            onClicked: screen.activate(help.action)
        }
    }
}
