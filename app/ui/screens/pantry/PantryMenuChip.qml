pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// A chip that opens a menu of choices (pantryCookingChoice values): a pill with its label and a drop-down
// arrow, tinted with a primary border while active. With pictures, the chosen value's picture (22 px)
// stands before the label while active, and each item shows its own (28 px) with a check behind the
// chosen one; without, the check stands in front of the chosen item. Choosing an item closes the menu
// and emits chosen with its value.
AbstractButton {
    id: chip

    required property string label
    property bool active: false
    required property var items
    // Each item shows a picture: the all-cookbooks mark, or the cookbook's cover.
    property bool pictures: false
    // The chosen value's picture, shown before the label while active.
    property string activeImage: ""

    readonly property Appearance colors: App.appearance
    readonly property Popup menu: menu

    signal chosen(string value)

    hoverEnabled: true
    leftPadding: chip.active && chip.pictures ? 6 : 14
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: chip.label
    onClicked: menu.opened ? menu.close() : menu.open()

    background: Rectangle {
        implicitHeight: 36
        radius: height / 2
        color: chip.active ? chip.colors.selectedFill : (chip.hovered ? chip.colors.hoverFill : "transparent")
        border.width: 1
        border.color: chip.active ? Qt.rgba(chip.colors.primary.r, chip.colors.primary.g, chip.colors.primary.b, 0.4) : chip.colors.hairline
    }

    contentItem: RowLayout {
        spacing: 6

        CookbookCoverThumb {
            visible: chip.active && chip.pictures
            imagePath: chip.activeImage
            size: 22
            backdrop: chip.colors.selectedFill
        }
        Text {
            text: chip.label
            textFormat: Text.PlainText
            color: chip.active ? chip.colors.primary : chip.colors.textSecondary
            font.pointSize: TextSizes.points(13.5 * chip.colors.textScale)
            font.weight: chip.active ? Font.DemiBold : Font.Medium
        }
        AppIcon {
            name: "arrow_drop_down"
            size: 20
            color: chip.active ? chip.colors.primary : chip.colors.textSecondary
        }
    }

    Popup {
        id: menu

        objectName: chip.objectName + "-menu"
        y: chip.height + 4
        padding: 4
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        background: Rectangle {
            radius: 10
            color: chip.colors.background
            border.width: 1
            border.color: chip.colors.hairline
        }

        Column {
            Repeater {
                model: chip.items

                ItemDelegate {
                    id: entry

                    required property pantryCookingChoice modelData
                    required property int index

                    objectName: chip.objectName + "-item-" + entry.index
                    width: Math.max(implicitWidth, 220)
                    leftPadding: 10
                    rightPadding: 12
                    Accessible.name: entry.modelData.label
                    onClicked: {
                        menu.close();
                        chip.chosen(entry.modelData.value);
                    }

                    background: Rectangle {
                        radius: 6
                        color: entry.hovered ? chip.colors.hoverFill : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 10

                        AppIcon {
                            visible: !chip.pictures
                            name: "check"
                            size: 18
                            color: entry.modelData.selected ? chip.colors.primary : "transparent"
                        }
                        AllCookbooksMark {
                            objectName: "allCookbooksMark"
                            visible: chip.pictures && entry.modelData.allCookbooks
                            size: 28
                        }
                        CookbookCoverThumb {
                            objectName: "cookbookCover"
                            visible: chip.pictures && !entry.modelData.allCookbooks
                            imagePath: entry.modelData.imagePath
                            size: 28
                            backdrop: entry.hovered ? chip.colors.hoverFill : chip.colors.background
                        }
                        Text {
                            Layout.fillWidth: true
                            text: entry.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: entry.modelData.selected ? chip.colors.primary : chip.colors.text
                            font: chip.colors.typography.bodyMedium
                        }
                        AppIcon {
                            visible: chip.pictures
                            name: "check"
                            size: 18
                            color: entry.modelData.selected ? chip.colors.primary : "transparent"
                        }
                    }
                }
            }
        }
    }
}
