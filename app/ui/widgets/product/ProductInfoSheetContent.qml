pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// What a scanned product's sheet shows, top to bottom: the handle, the header, the Nutri-Score and
// NOVA badges, "Add to Shopping List", the two other actions, the nutrition per 100 g, the additives,
// where the data comes from with the link to fix the record, and "Scan Another". Sections without
// data are left out. The body scrolls; the sheet around it is dragged to its size.
Flickable {
    id: content

    required property ProductSheetView view

    readonly property Appearance colors: App.appearance

    objectName: "productSheetContent"
    implicitWidth: 520
    contentWidth: content.width
    contentHeight: column.implicitHeight + 24
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Material.accent: content.colors.primary
    ScrollBar.vertical: ScrollBar {}

    // A button's icon and label side by side, centred in the button or at its start.
    component IconLabel: Item {
        id: iconLabel

        property string iconName
        property string text
        property color color
        property real iconSize: 20
        property real pixelSize: content.colors.typography.labelLarge.pixelSize
        property bool centred: true

        implicitWidth: labelRow.implicitWidth
        implicitHeight: labelRow.implicitHeight

        RowLayout {
            id: labelRow

            anchors.verticalCenter: parent.verticalCenter
            x: iconLabel.centred ? Math.max(0, (iconLabel.width - labelRow.width) / 2) : 0
            width: Math.min(labelRow.implicitWidth, iconLabel.width)
            spacing: 8

            AppIcon {
                name: iconLabel.iconName
                size: iconLabel.iconSize
                color: iconLabel.color
            }
            Text {
                Layout.fillWidth: true
                text: iconLabel.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: iconLabel.color
                font.pixelSize: iconLabel.pixelSize
                font.weight: Font.DemiBold
            }
        }
    }

    // A row of the action list: an icon, the label and a chevron.
    component ActionRow: ItemDelegate {
        id: row

        property string iconName

        Layout.fillWidth: true
        implicitHeight: 52
        leftPadding: 16
        rightPadding: 12
        Accessible.name: row.text

        background: Rectangle {
            color: row.pressed ? content.colors.selectedFill : (row.hovered ? content.colors.hoverFill : "transparent")
            radius: 11
        }
        contentItem: RowLayout {
            spacing: 14

            AppIcon {
                name: row.iconName
                size: 22
                color: content.colors.primary
            }
            Text {
                Layout.fillWidth: true
                text: row.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: content.colors.text
                font.pixelSize: content.colors.typography.bodyLarge.pixelSize
                font.weight: Font.Medium
            }
            AppIcon {
                name: "chevron_right"
                size: 20
                color: content.colors.textMuted
            }
        }
    }

    // A Nutri-Score or NOVA tile: the value on a square of the badge's colour, the label and the
    // description beside it.
    component ScoreBadge: Rectangle {
        id: badge

        required property var modelData

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        implicitHeight: Math.max(36, info.implicitHeight) + 24
        radius: 12
        color: Qt.rgba(badge.modelData.color.r, badge.modelData.color.g, badge.modelData.color.b, 0.09)
        border.width: 1
        border.color: Qt.rgba(badge.modelData.color.r, badge.modelData.color.g, badge.modelData.color.b, 0.28)

        Rectangle {
            id: square

            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 8
            color: badge.modelData.color

            Text {
                objectName: "badgeValue"
                anchors.centerIn: parent
                text: badge.modelData.value
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 18
                font.weight: Font.Black
            }
        }
        Column {
            id: info

            anchors.left: square.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "badgeLabel"
                width: parent.width
                text: badge.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: content.colors.textMuted
                font.pixelSize: 11
                font.weight: Font.Bold
            }
            Text {
                objectName: "badgeDescription"
                width: parent.width
                visible: badge.modelData.description.length > 0
                text: badge.modelData.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: badge.modelData.descriptionColor
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }
    }

    // In a bottom sheet the frame draws its grab bar over the body's top edge: scrolled text passes under
    // this strip of the sheet's colour, held still at the top, rather than under the bar.
    Item {
        objectName: "handleStrip"
        parent: content
        z: 1
        width: content.width
        height: 20
        visible: content.Sheet.isBottomSheet && content.contentY > 0
        clip: true

        // Rounded at the top as the sheet is.
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: content.Sheet.surfaceRadius
            color: App.appearance.scheme.surface
        }
    }

    ColumnLayout {
        id: column

        x: 20
        width: content.width - 40
        spacing: 16

        SheetHandle {
            Layout.alignment: Qt.AlignHCenter
            topGap: 8
            bottomGap: 0
        }

        ProductSheetHeader {
            Layout.fillWidth: true
            view: content.view
        }

        RowLayout {
            objectName: "scoreBadges"
            Layout.fillWidth: true
            visible: content.view.badges.length > 0
            spacing: 12

            Repeater {
                model: content.view.badges

                ScoreBadge {}
            }
        }

        Button {
            id: addToShopping

            objectName: "addToShoppingButton"
            Layout.fillWidth: true
            implicitHeight: 52
            highlighted: true
            text: L10n.addToShoppingList
            Accessible.name: addToShopping.text
            onClicked: content.Sheet.close("addToShopping")

            contentItem: IconLabel {
                iconName: "add_shopping_cart"
                text: addToShopping.text
                color: content.colors.onPrimary
            }
        }

        Rectangle {
            objectName: "productActions"
            Layout.fillWidth: true
            implicitHeight: actions.implicitHeight + 2
            radius: 12
            color: "transparent"
            border.width: 1
            border.color: content.colors.hairline

            ColumnLayout {
                id: actions

                x: 1
                y: 1
                width: parent.width - 2
                spacing: 0

                ActionRow {
                    objectName: "findRecipesRow"
                    iconName: "search"
                    text: L10n.findRecipesWithThis
                    onClicked: content.Sheet.close("searchRecipes")
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: 52
                    implicitHeight: 1
                    color: content.colors.hairline
                }
                ActionRow {
                    objectName: "saveAsRecipeRow"
                    iconName: "menu_book"
                    text: L10n.saveAsRecipe
                    onClicked: content.Sheet.close("saveAsRecipe")
                }
            }
        }

        NutritionPanel {
            objectName: "nutritionCard"
            Layout.fillWidth: true
            visible: content.view.nutritionRows.length > 0

            NutritionSectionTitle {
                width: parent.width
                title: L10n.nutritionPer100g
                icon: "local_fire_department"
            }
            Item {
                width: 1
                height: 4
            }
            NutritionFactsTable {
                objectName: "per100gTable"
                width: parent.width
                mainRows: content.view.nutritionRows
                showDailyValue: false
                showBars: false
            }
        }

        NutritionPanel {
            objectName: "additivesCard"
            Layout.fillWidth: true
            visible: content.view.hasAdditives

            ProductAdditives {
                width: parent.width
                view: content.view
            }
        }

        Rectangle {
            objectName: "sourceFooter"
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 24
            radius: 12
            color: Qt.rgba(content.colors.primary.r, content.colors.primary.g, content.colors.primary.b, 0.06)

            ColumnLayout {
                id: footer

                x: 14
                y: 12
                width: parent.width - 28
                spacing: 8

                RowLayout {
                    objectName: "incompleteNote"
                    Layout.fillWidth: true
                    visible: content.view.incomplete
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "info"
                        size: 18
                        color: content.colors.primary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.barcodeRecordIncomplete
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: content.colors.textSecondary
                        font.pixelSize: content.colors.typography.bodySmall.pixelSize
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "public"
                        size: 16
                        color: content.colors.textMuted
                    }
                    Text {
                        objectName: "sourceLine"
                        Layout.fillWidth: true
                        text: content.view.sourceLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: content.colors.textMuted
                        font.pixelSize: content.colors.typography.bodySmall.pixelSize
                    }
                }
                AbstractButton {
                    id: mismatch

                    objectName: "reportMismatchButton"
                    Layout.maximumWidth: footer.width
                    implicitWidth: mismatch.implicitContentWidth + mismatch.leftPadding + mismatch.rightPadding
                    implicitHeight: Math.max(32, mismatch.implicitContentHeight)
                    leftPadding: 0
                    rightPadding: 8
                    text: L10n.productReportMismatch
                    hoverEnabled: true
                    Accessible.name: mismatch.text
                    onClicked: content.view.openProductPage()

                    background: Rectangle {
                        radius: 6
                        color: mismatch.pressed ? content.colors.selectedFill : (mismatch.hovered ? content.colors.hoverFill : "transparent")
                    }
                    contentItem: IconLabel {
                        iconName: "flag"
                        iconSize: 16
                        text: mismatch.text
                        color: content.colors.primary
                        pixelSize: content.colors.typography.bodySmall.pixelSize
                        centred: false
                    }
                }
            }
        }

        Button {
            id: scanAnother

            objectName: "scanAnotherButton"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: L10n.scanAnother
            Accessible.name: scanAnother.text
            onClicked: content.Sheet.close()

            contentItem: IconLabel {
                iconName: "qr_code_scanner"
                text: scanAnother.text
                color: content.colors.primary
            }
        }
    }
}
