pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// The sidebar's cookbook switcher: the current cookbook's picture and name (the application's when
// none is selected), opening a menu of all cookbooks with New Cookbook and Manage cookbooks.
AbstractButton {
    id: switcher

    required property DesktopSidebarModel model
    property bool collapsed: false

    readonly property Appearance colors: App.appearance
    readonly property alias menu: menu

    implicitWidth: switcher.collapsed ? 40 : 200
    implicitHeight: 40
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: switcher.model.currentCookbookName

    AppToolTip {
        objectName: "toolTip"
        text: switcher.collapsed ? switcher.model.currentCookbookName : L10n.sidebarSwitchCookbook
        delay: 600
        visible: switcher.hovered && !menu.visible
    }

    onClicked: menu.visible ? menu.close() : menu.open()

    background: Rectangle {
        radius: 8
        color: switcher.hovered ? switcher.colors.hoverFill : "transparent"
    }

    contentItem: content

    Item {
        id: content

        SidebarSwitcherPicture {
            id: picture

            x: switcher.collapsed ? (parent.width - width) / 2 : 7
            anchors.verticalCenter: parent.verticalCenter
            model: switcher.model
            collapsed: switcher.collapsed
        }

        Text {
            id: name

            objectName: "switcherName"
            visible: !switcher.collapsed
            x: picture.x + picture.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, chevron.x - x - 4)
            text: switcher.model.currentCookbookName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: switcher.colors.text
            font.family: switcher.colors.headlineFamily
            font.pointSize: TextSizes.points(15.5 * switcher.colors.textScale)
            font.weight: Font.DemiBold
            font.letterSpacing: -0.1
        }

        AppIcon {
            id: chevron

            visible: !switcher.collapsed
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            name: "unfold_more"
            size: 16
            color: switcher.colors.textMuted
        }
    }

    SidebarMenu {
        id: menu

        objectName: "cookbookMenu"
        y: switcher.height + 4
        minimumWidth: 236

        Text {
            width: parent ? parent.width : implicitWidth
            leftPadding: 10
            rightPadding: 10
            topPadding: 6
            bottomPadding: 6
            text: L10n.sidebarSwitchCookbook
            textFormat: Text.PlainText
            font.capitalization: Font.AllUppercase
            font.pointSize: TextSizes.points(10.5 * switcher.colors.textScale)
            font.weight: Font.Bold
            font.letterSpacing: 0.7
            color: switcher.colors.textMuted
        }

        Repeater {
            model: switcher.model.cookbooks

            SidebarMenuEntry {
                id: cookbookEntry

                required property string cookbookId
                required property string name
                required property url image
                required property bool selected

                objectName: "cookbookEntry"
                width: parent ? parent.width : implicitWidth
                text: cookbookEntry.name
                marked: cookbookEntry.selected
                maximumTextWidth: 180
                showsThumbnail: true
                thumbnail: cookbookEntry.image
                onClicked: {
                    menu.close();
                    switcher.model.selectCookbook(cookbookEntry.cookbookId);
                }
            }
        }

        Item {
            width: parent ? parent.width : 0
            height: 9

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: switcher.colors.hairline
            }
        }

        SidebarMenuEntry {
            objectName: "newCookbookEntry"
            width: parent ? parent.width : implicitWidth
            glyph: "add"
            text: L10n.cookbookNew
            onClicked: {
                menu.close();
                switcher.model.newCookbook();
            }
        }

        SidebarMenuEntry {
            objectName: "manageCookbooksEntry"
            width: parent ? parent.width : implicitWidth
            glyph: "menu_book"
            text: L10n.sidebarManageCookbooks
            onClicked: {
                menu.close();
                switcher.model.manageCookbooks();
            }
        }
    }
}
