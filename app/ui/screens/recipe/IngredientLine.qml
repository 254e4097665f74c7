pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brindlewick

// One ingredient line: the round tick, the food's picture character, the amount in bold with its unit
// (in a 72-wide column in the columnar layout) and the name; struck through when ticked, with the
// allergen mark at its end and the linked recipes under it.
Item {
    id: line

    // The row's roles.
    property string rowId
    property bool ticked: false
    property string amount
    property string unit
    property string name
    property string emoji
    property string allergenTooltip
    // Each linked recipe as { id, title, storedTitle, imagePath, courseId, categoryId, location }.
    property var links: []
    property bool columnar: false
    // A short divider above the line, for the touch sections.
    property bool divider: false

    readonly property Appearance colors: App.appearance
    readonly property color textColor: line.ticked ? line.colors.scheme.outline : line.colors.text

    signal tickToggled(string rowId)
    signal recipeOpened(string location)

    function escaped(text: string): string {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    implicitHeight: content.implicitHeight

    Rectangle {
        objectName: "touchSectionDivider"
        visible: line.divider
        x: 32
        width: line.width - 32
        height: 1
        color: Qt.rgba(line.colors.text.r, line.colors.text.g, line.colors.text.b, 0.09)
    }

    Column {
        id: content

        width: line.width
        topPadding: 6
        bottomPadding: 6
        spacing: 4

        Row {
            width: content.width
            spacing: 10

            TickMark {
                id: tick

                objectName: "ingredientTick"
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                border.width: 2
                border.color: line.ticked ? line.colors.primary : line.colors.scheme.outline
                color: line.ticked ? line.colors.primary : "transparent"
                checked: line.ticked
                name: line.name
                onToggled: line.tickToggled(line.rowId)

                AppIcon {
                    anchors.centerIn: parent
                    visible: line.ticked
                    name: line.ticked ? "check" : ""
                    size: 16
                    color: line.colors.onPrimary
                }
            }
            Text {
                objectName: "ingredientEmoji"
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                text: line.emoji
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 18
                opacity: line.ticked ? 0.5 : 1
            }
            // The amount column and the allergen mark are made only where they show: a long recipe's
            // first frame would otherwise build a text, a hover handler and a tooltip for each line.
            // They load from their files, as Qt 6.4 cannot load this file's bound components here.
            Loader {
                id: amountColumn

                objectName: "amountColumn"
                active: line.columnar
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                width: 72
                source: "IngredientAmountColumn.qml"
                onLoaded: amountColumn.item.line = line
            }
            HoverSelectableText {
                objectName: "ingredientText"
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - 22 - 24 - 20 - (line.columnar ? 82 : 0) - (allergen.visible ? 32 : 0)
                textFormat: Text.StyledText
                text: {
                    let shown = "";
                    if (!line.columnar) {
                        if (line.amount !== "")
                            shown += "<b>" + line.escaped(line.amount) + "</b> ";
                        if (line.unit !== "")
                            shown += line.escaped(line.unit) + " ";
                    }
                    return shown + line.escaped(line.name);
                }
                color: line.textColor
                font.pixelSize: 15
                font.strikeout: line.ticked
            }
            Loader {
                id: allergen

                objectName: "allergenMark"
                active: line.allergenTooltip !== ""
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                source: "IngredientAllergenMark.qml"
                onLoaded: allergen.item.line = line
            }
        }
        Repeater {
            model: line.links

            AbstractButton {
                id: link

                required property var modelData

                objectName: "linkedRecipe"
                x: 32
                width: content.width - 32
                height: 32
                hoverEnabled: true
                onClicked: line.recipeOpened(link.modelData.location)
                HoverToolTip {
                    text: link.modelData.storedTitle
                    delay: 500
                    wanted: link.hovered
                }
                background: Rectangle {
                    radius: 6
                    color: Qt.rgba(line.colors.text.r, line.colors.text.g, line.colors.text.b, link.hovered ? 0.05 : 0)
                }
                contentItem: Row {
                    spacing: 6

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "subdirectory_arrow_right"
                        size: 16
                        color: line.colors.textMuted
                    }
                    RecipeImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        reference: link.modelData.imagePath
                        recipeId: link.modelData.id
                        title: link.modelData.storedTitle
                        courseId: link.modelData.courseId
                        categoryId: link.modelData.categoryId
                        cacheHeight: 320
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, link.width - 16 - 24 - 18 - 24)
                        text: link.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 14
                        font.underline: true
                        color: line.colors.primary
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "open_in_new"
                        size: 14
                        color: line.colors.textMuted
                    }
                }
            }
        }
    }
}
