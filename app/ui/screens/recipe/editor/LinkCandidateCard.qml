import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Brindlewick

// One recipe the link page offers: its photo, title, a note or its description, the time it takes
// and the link badge; a tap links it.
Clickable {
    id: card

    // { id, title, description, imagePath, courseId, categoryId, time }
    required property var recipe
    // Said instead of the description, such as that the recipe will be copied.
    property string note: ""

    readonly property Appearance colors: App.appearance

    implicitHeight: row.implicitHeight + 20
    semanticLabel: card.recipe.title

    background: Rectangle {
        radius: 14
        color: card.highlighted ? Qt.darker(card.colors.surfaceHigh, 1.04) : card.colors.surfaceHigh
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        RecipeImage {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            reference: card.recipe.imagePath
            recipeId: card.recipe.id
            title: card.recipe.title
            courseId: card.recipe.courseId
            categoryId: card.recipe.categoryId
            cacheHeight: 240
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: card.recipe.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: card.colors.text
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: card.note.length > 0 ? card.note : card.recipe.description
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.italic: card.note.length > 0
                font.pixelSize: 12
                color: card.note.length > 0 ? Material.color(Material.Amber, Material.Shade700) : card.colors.textMuted
            }
            RowLayout {
                visible: card.recipe.time.length > 0
                spacing: 4

                AppIcon {
                    name: "schedule"
                    size: 12
                    color: card.colors.textMuted
                }
                Label {
                    text: card.recipe.time
                    font.pixelSize: 11
                    color: card.colors.textMuted
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 16
            color: Qt.alpha(card.colors.primary, 0.1)

            AppIcon {
                anchors.centerIn: parent
                name: "add_link"
                size: 18
                color: card.colors.primary
            }
        }
    }
}
