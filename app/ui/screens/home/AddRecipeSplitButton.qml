import QtQuick
import QtQuick.Controls
import Brindlewick

// The desktop home's add button: two joined filled buttons 36 high. The main part ("Add Recipe")
// opens the add-recipe chooser for the cookbook; the narrow part with the expand icon opens a menu of
// the other ways in: the import sheet, the cookbook barcode and the import guides. A press on the
// narrow part while its menu is open closes it.
Item {
    id: split

    // The cookbook the new recipes go into.
    required property string cookbookId
    // The main part's tooltip: "New recipe" and its shortcut.
    required property string newRecipeTooltip
    property ImportSheets sheets: App.importSheets
    property AppRouter router: App.router

    readonly property Appearance colors: App.appearance
    // Whether the menu shows, once it has come in.
    readonly property bool menuOpen: _private.menu !== null && _private.menu.opened

    function toggleMenu() {
        // Still coming in counts as open.
        if (_private.menu !== null) {
            _private.menu.close();
            return;
        }
        const corner = menuButton.mapToGlobal(menuButton.width - 220, menuButton.height + 4);
        const menu = ContextMenus.showAppContextMenu(split, corner, [importEntry, barcodeEntry, guidesEntry]);
        _private.menu = menu;
        // Told as the menu starts on its way out (a press outside it, this part's too), which it does
        // before the part hears of that press; once gone it is closed.
        if (menu !== null)
            menu.aboutToHide.connect(() => {
                // The menu may outlive the button, which goes with its page.
                if (split)
                    split.menuClosed(menu);
            });
    }
    function menuClosed(menu: Popup) {
        // A menu that went before the next one opened has nothing more to say.
        if (_private.menu !== menu)
            return;
        _private.menu = null;
        // A press on the menu part closes the menu before the part hears of it: that same press is no
        // new open. Anything later is.
        _private.closedByThisPress = true;
        // Qt 6.4 describes Qt.callLater to qmllint as a property rather than a method.
        Qt.callLater(() => _private.closedByThisPress = false); // qmllint disable type
    }

    objectName: "homeSplitButton"
    implicitWidth: mainButton.implicitWidth + 1 + menuButton.implicitWidth
    implicitHeight: 36

    QtObject {
        id: _private

        property Popup menu: null
        property bool closedByThisPress: false
    }

    ContextMenuItem {
        id: importEntry

        icon: "download"
        label: L10n.importRecipe
        onTriggered: split.sheets.showImportDialog(split.cookbookId)
    }
    ContextMenuItem {
        id: barcodeEntry

        icon: "qr_code_scanner"
        label: L10n.isbnAddFromBarcode
        onTriggered: split.router.push("/cookbooks/add-book")
    }
    ContextMenuItem {
        id: guidesEntry

        icon: "menu_book"
        label: L10n.importGuides
        onTriggered: split.router.go("/import-guides")
    }

    AbstractButton {
        id: mainButton

        objectName: "homeSplitMain"
        height: 36
        implicitWidth: mainRow.implicitWidth + 28
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.recipeAdd
        onClicked: split.sheets.showNewRecipeDialog(split.cookbookId)

        background: Rectangle {
            radius: 8
            color: mainButton.hovered ? Qt.darker(split.colors.primary, 1.08) : split.colors.primary

            // Square where the two parts meet.
            Rectangle {
                anchors.right: parent.right
                width: 8
                height: parent.height
                color: parent.color
            }
        }
        // A child of the button rather than its content item, so that the button can be sized by it.
        Row {
            id: mainRow

            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                size: 18
                color: split.colors.onPrimary
            }
            Text {
                objectName: "homeSplitMainLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.recipeAdd
                textFormat: Text.PlainText
                color: split.colors.onPrimary
                font.pointSize: TextSizes.points(13.5 * split.colors.textScale)
                font.weight: Font.DemiBold
            }
        }

        AppToolTip {
            objectName: "homeSplitMainToolTip"
            text: split.newRecipeTooltip
            delay: 600
            visible: mainButton.hovered
        }
    }
    AbstractButton {
        id: menuButton

        objectName: "homeSplitMenu"
        x: mainButton.width + 1
        height: 36
        implicitWidth: 34
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: L10n.moreLabel
        onPressed: {
            if (!_private.closedByThisPress)
                split.toggleMenu();
            _private.closedByThisPress = false;
        }

        background: Rectangle {
            radius: 8
            color: menuButton.hovered || split.menuOpen ? Qt.darker(split.colors.primary, 1.08) : split.colors.primary

            Rectangle {
                anchors.left: parent.left
                width: 8
                height: parent.height
                color: parent.color
            }
        }
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                name: "expand_more"
                size: 20
                color: split.colors.onPrimary
            }
        }

        AppToolTip {
            objectName: "homeSplitMenuToolTip"
            text: L10n.moreLabel
            delay: 600
            visible: menuButton.hovered && !split.menuOpen
        }
    }
}
