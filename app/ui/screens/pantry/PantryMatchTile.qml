pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick

// One recipe on the cook-from-pantry screen: its picture (72 px wide, 64 narrow), the title with a red
// heart for a favourite, the coverage bar with "Ready now" or "2 of 3 in your pantry  ·  67%", what
// comes from the pantry (every line's items in a tooltip), up to four missing foods as pills that put
// the food in the pantry, the optional foods in italics, and at the end the check of a ready recipe or
// the add-missing action ("Add missing" wide, the cart button narrow). A tap elsewhere opens the recipe.
AbstractButton {
    id: tile

    required property pantryMatchTile row
    property bool wide: true

    readonly property Appearance colors: App.appearance
    readonly property real pictureSize: tile.wide ? 72 : 64

    signal addMissing
    signal addFood(string food)

    objectName: "pantry-tile-" + tile.row.key
    hoverEnabled: true
    padding: 10
    implicitWidth: row.implicitWidth + tile.leftPadding + tile.rightPadding
    implicitHeight: row.implicitHeight + tile.topPadding + tile.bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: tile.row.title

    background: Rectangle {
        radius: 12
        color: tile.hovered ? tile.colors.hoverFill : "transparent"
        border.width: 1
        border.color: tile.colors.hairline
    }

    // The row is a child rather than the content item, whose ids would be made at once.
    contentItem: Item {}

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: tile.leftPadding
        anchors.rightMargin: tile.rightPadding
        anchors.topMargin: tile.topPadding
        anchors.bottomMargin: tile.bottomPadding
        spacing: 12

        Item {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: tile.pictureSize
            Layout.preferredHeight: tile.pictureSize

            RecipeImage {
                anchors.fill: parent
                reference: tile.row.imagePath
                recipeId: tile.row.key
                title: tile.row.fullTitle
                courseId: tile.row.courseId
                categoryId: tile.row.categoryId
                cacheHeight: 320
            }
            CornerMask {
                radius: 10
                color: tile.hovered ? tile.colors.hoverFill : tile.colors.background
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    objectName: "pantryTileTitle"
                    Layout.fillWidth: true
                    text: tile.row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: tile.colors.text
                    font: tile.colors.typography.titleSmall
                }
                AppIcon {
                    objectName: "pantryTileFavourite"
                    Layout.alignment: Qt.AlignTop
                    visible: tile.row.favourite
                    name: "favorite"
                    size: 16
                    color: tile.colors.danger
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Rectangle {
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 6
                    radius: 3
                    color: tile.colors.hairline

                    Rectangle {
                        objectName: "pantryTileBar"
                        width: parent.width * tile.row.coverage
                        height: parent.height
                        radius: parent.radius
                        color: tile.colors.primary
                    }
                }
                Text {
                    objectName: "pantryTileCoverage"
                    Layout.fillWidth: true
                    text: tile.row.coverageText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: tile.row.ready ? tile.colors.primary : tile.colors.textSecondary
                    font.pointSize: TextSizes.points(12.5 * tile.colors.textScale)
                    font.weight: tile.row.ready ? Font.Bold : Font.Normal
                }
            }

            Text {
                id: fromPantry

                objectName: "pantryTileFromPantry"
                Layout.fillWidth: true
                visible: tile.row.fromPantry.length > 0
                text: tile.row.fromPantry
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: tile.colors.textSecondary
                font.pointSize: TextSizes.points(12.5 * tile.colors.textScale)

                HoverHandler {
                    id: fromPantryHover
                }
                HoverToolTip {
                    objectName: "pantryTileFromPantryTip"
                    text: tile.row.fromPantryTip
                    delay: 500
                    wanted: fromPantryHover.hovered
                }
            }

            Flow {
                Layout.fillWidth: true
                visible: tile.row.hasMissing
                spacing: 6

                Text {
                    height: 26
                    verticalAlignment: Text.AlignVCenter
                    text: L10n.pantryCookMissingLabel
                    textFormat: Text.PlainText
                    color: tile.colors.textSecondary
                    font.pointSize: TextSizes.points(12.5 * tile.colors.textScale)
                }
                Repeater {
                    model: tile.row.missingPills

                    AbstractButton {
                        id: pill

                        required property string modelData

                        objectName: "pantryMissingPill"
                        height: 26
                        text: pill.modelData
                        hoverEnabled: true
                        leftPadding: 10
                        rightPadding: 10
                        onClicked: tile.addFood(pill.modelData)

                        background: Rectangle {
                            radius: height / 2
                            color: pill.hovered ? tile.colors.hoverFill : "transparent"
                            border.width: 1
                            border.color: tile.colors.border
                        }
                        contentItem: Text {
                            text: pill.text
                            textFormat: Text.PlainText
                            verticalAlignment: Text.AlignVCenter
                            color: tile.colors.text
                            font.pointSize: TextSizes.points(12 * tile.colors.textScale)
                        }
                        HoverToolTip {
                            text: L10n.pantryCookHaveIt(pill.modelData)
                            delay: 500
                            wanted: pill.hovered
                        }
                    }
                }
                Text {
                    objectName: "pantryTileMoreMissing"
                    height: 26
                    visible: tile.row.moreMissing.length > 0
                    verticalAlignment: Text.AlignVCenter
                    text: tile.row.moreMissing
                    textFormat: Text.PlainText
                    color: tile.colors.textSecondary
                    font.pointSize: TextSizes.points(12.5 * tile.colors.textScale)
                }
            }

            Text {
                objectName: "pantryTileOptional"
                Layout.fillWidth: true
                visible: tile.row.optionalMissing.length > 0
                text: tile.row.optionalMissing
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: true
                color: tile.colors.textSecondary
                font.pointSize: TextSizes.points(12.5 * tile.colors.textScale)
            }
        }

        AppIcon {
            objectName: "pantryTileReady"
            Layout.alignment: Qt.AlignVCenter
            visible: !tile.row.hasMissing
            name: "check_circle"
            size: 24
            color: tile.colors.primary
        }
        Button {
            id: addMissing

            objectName: "pantryTileAddMissing"
            Layout.alignment: Qt.AlignVCenter
            visible: tile.row.hasMissing && tile.wide
            flat: true
            text: L10n.pantryCookAddMissing
            leftPadding: 12
            rightPadding: 14
            onClicked: tile.addMissing()

            background: Rectangle {
                implicitHeight: 36
                radius: 18
                color: addMissing.hovered ? tile.colors.hoverFill : "transparent"
                border.width: 1
                border.color: tile.colors.border
            }
            contentItem: Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "shopping_cart"
                    size: 18
                    color: tile.colors.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: addMissing.text
                    textFormat: Text.PlainText
                    color: tile.colors.primary
                    font: tile.colors.typography.labelLarge
                }
            }
        }
        ToolbarIconButton {
            objectName: "pantryTileCart"
            Layout.alignment: Qt.AlignVCenter
            visible: tile.row.hasMissing && !tile.wide
            icon: "shopping_cart"
            tooltip: L10n.pantryCookAddMissingTooltip
            boxSize: 36
            iconSize: 18
            onClicked: tile.addMissing()
        }
    }
}
