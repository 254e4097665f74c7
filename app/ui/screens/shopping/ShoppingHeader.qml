pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Brindlewick

// The list's header on narrow windows: the list's name with a chevron that opens the list switcher
// and the badge of the other lists' unchecked items, then the group-mode toggle and the number of
// open items.
ColumnLayout {
    id: header

    required property ShoppingScreenState state
    // The room at the end of the title's row left to controls drawn over the header's corner.
    property real titleEndRoom: 0
    readonly property Appearance colors: App.appearance

    signal switcherRequested
    signal addRequested

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        Layout.rightMargin: header.titleEndRoom
        spacing: 8

        Clickable {
            id: titleButton

            objectName: "listSwitcherButton"
            Layout.fillWidth: true
            Layout.preferredHeight: titleRow.implicitHeight + 8
            semanticLabel: header.state.header.currentListName
            onClicked: header.switcherRequested()

            RowLayout {
                id: titleRow

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "listName"
                    Layout.maximumWidth: titleRow.width - chevron.width - badge.width - 16
                    text: header.state.header.currentListName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: header.colors.text
                    font: header.colors.typography.headlineSmall
                }
                AppIcon {
                    id: chevron

                    name: "expand_more"
                    size: 24
                    color: header.colors.textSecondary
                }
                Rectangle {
                    id: badge

                    objectName: "otherListsBadge"
                    visible: header.state.header.otherListsBadge.length > 0
                    Layout.preferredWidth: badgeText.implicitWidth + 14
                    Layout.preferredHeight: 22
                    radius: 11
                    color: header.colors.selectedFill

                    Text {
                        id: badgeText

                        anchors.centerIn: parent
                        text: header.state.header.otherListsBadge
                        textFormat: Text.PlainText
                        color: header.colors.primary
                        font.bold: true
                        font.pointSize: TextSizes.points(11)
                    }
                    AppToolTip {
                        objectName: "toolTip"
                        text: L10n.shoppingListsTitle
                        delay: 500
                        visible: badgeHover.hovered
                    }

                    HoverHandler {
                        id: badgeHover
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }
    // The group-mode toggle and the count share a line where both fit; on a narrow window ("Keine
    // Artikel" beside the German toggle at 400 wide) the count takes a line of its own below.
    GridLayout {
        readonly property bool oneLine: modeToggle.implicitWidth + 12 + itemCount.implicitWidth <= header.width

        Layout.fillWidth: true
        columns: oneLine ? 2 : 1
        columnSpacing: 12
        rowSpacing: 4

        TouchSegmented {
            id: modeToggle

            objectName: "groupModeToggle"
            selectedValue: header.state.header.groupMode
            segments: [
                TouchSegment {
                    value: "section"
                    label: L10n.shoppingBySection
                    icon: "storefront"
                },
                TouchSegment {
                    value: "recipe"
                    label: L10n.shoppingByRecipe
                    icon: "restaurant_menu"
                }
            ]
            onActivated: value => header.state.setGroupMode(value)
        }
        Text {
            id: itemCount

            objectName: "itemCount"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: header.state.header.itemCountText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: header.colors.textSecondary
            font.pointSize: TextSizes.points(13 * header.colors.textScale)
        }
    }

    // Shaped as an input field; only for a list that may be edited.
    Clickable {
        id: addField

        objectName: "addItemField"
        Layout.fillWidth: true
        Layout.preferredHeight: 46
        visible: header.state.header.canEdit
        semanticLabel: L10n.shoppingAddItem
        onClicked: header.addRequested()

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: addField.highlighted ? header.colors.hoverFill : "transparent"
            border.width: 1
            border.color: header.colors.hairline
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            spacing: 10

            AppIcon {
                name: "add"
                size: 20
                color: header.colors.textMuted
            }
            Text {
                Layout.fillWidth: true
                text: L10n.shoppingAddItem
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: header.colors.textMuted
            }
        }
    }
}
