import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One row of the sub-recipe chooser: a chosen recipe in a tinted, outlined box, or a recipe it links,
// indented under it with an arrow. The tick box, the 44 × 44 photo, the title, the times and servings
// and, for a linked recipe of the delete action, where else it is used. A tap toggles the tick.
Item {
    id: row

    required property int index
    required property string recipeId
    required property string title
    required property string imagePath
    required property bool isPrimary
    required property string subtitle
    required property string usage
    required property bool usedElsewhere
    required property bool ticked
    property bool destructive: false

    readonly property Appearance colors: App.appearance

    signal toggled(int row)

    implicitHeight: box.implicitHeight + 8

    Rectangle {
        id: box

        objectName: "chooserRow"
        x: row.isPrimary ? 8 : 32
        y: 4
        width: row.width - box.x - 8
        implicitHeight: content.implicitHeight + 16
        height: box.implicitHeight
        radius: 10
        color: row.isPrimary ? Qt.alpha(row.colors.scheme.primaryContainer, 0.15) : "transparent"
        border.width: row.isPrimary ? 1 : 0
        border.color: Qt.alpha(row.colors.primary, 0.3)

        TapHandler {
            onTapped: row.toggled(row.index)
        }

        RowLayout {
            id: content

            x: 8
            y: 8
            width: box.width - 16
            spacing: 8

            CheckBox {
                objectName: "chooserTick"
                checked: row.ticked
                Material.accent: row.destructive ? row.colors.error : row.colors.primary
                onToggled: row.toggled(row.index)
            }
            AppIcon {
                visible: !row.isPrimary
                name: "subdirectory_arrow_right"
                size: 16
                color: row.colors.scheme.outline
            }
            Item {
                Layout.preferredWidth: 44
                Layout.preferredHeight: 44

                RecipeImage {
                    anchors.fill: parent
                    reference: row.imagePath
                    recipeId: row.recipeId
                    title: row.title
                    cacheHeight: 320
                }
                CornerMask {
                    radius: 8
                    color: Qt.tint(row.colors.background, box.color)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    AppIcon {
                        visible: row.isPrimary
                        name: "menu_book"
                        size: 14
                        color: row.colors.primary
                    }
                    Text {
                        objectName: "chooserRowTitle"
                        Layout.fillWidth: true
                        text: row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: row.colors.text
                        font.pixelSize: 14
                        font.weight: row.isPrimary ? Font.DemiBold : Font.Medium
                    }
                }
                Text {
                    objectName: "chooserRowSubtitle"
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: row.colors.scheme.outline
                    font.pixelSize: 11
                }
                Text {
                    objectName: "chooserRowUsage"
                    Layout.fillWidth: true
                    visible: row.usage !== ""
                    text: row.usage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: row.usedElsewhere ? row.colors.scheme.tertiary : row.colors.scheme.outline
                    font.pixelSize: 11
                    font.italic: true
                }
            }
        }
    }
}
