import QtQuick
import Brindlewick

// A search result on touch layouts: in selection mode the selection mark, then the photo, the cleaned
// title in at most two lines, the description and the meta line (the cookbook's name when the library
// has two or more cookbooks, then time and servings), and a heart for a favourite. A selected row takes
// the selected fill. Every input is a property, so a list may reuse rows.
Item {
    id: row

    required property string recipeId
    required property string title
    property string description
    property string cookbookId
    property var servings
    property var prepTimeMinutes
    property var cookTimeMinutes
    property string imagePath
    property string courseId
    property string categoryId
    property bool isFavorite: false
    property bool selectionMode: false
    property bool selected: false
    // Every cookbook's id to its name (App.library.cookbookNames).
    property var cookbookNames: ({})
    property color backdrop: App.appearance.background
    property ServerImageUrls urls: App.serverImageUrls

    readonly property string displayTitle: RecipeCardFormat.displayTitle(row.title)
    readonly property string metaLine: LibraryFormat.texts.searchMetaLine(row.cookbookId, row.prepTimeMinutes, row.cookTimeMinutes, row.servings, row.cookbookNames)
    readonly property string shownDescription: row.description.trim()

    signal tapped
    signal longPressed

    implicitHeight: Math.max(60, texts.implicitHeight) + 16 + 2
    Accessible.role: Accessible.Button
    Accessible.name: row.displayTitle
    Accessible.selectable: row.selectionMode
    Accessible.selected: row.selected

    Rectangle {
        id: panel

        objectName: "panel"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        radius: 12
        color: row.selected ? App.appearance.selectedFill : "transparent"

        AppIcon {
            id: mark

            objectName: "selectionMark"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: row.selectionMode
            name: row.selected ? "check_circle" : "radio_button_unchecked"
            size: 22
            color: row.selected ? App.appearance.primary : App.appearance.textMuted
        }

        SearchResultPhoto {
            id: photo

            x: row.selectionMode ? mark.x + mark.width + 12 : 8
            anchors.verticalCenter: parent.verticalCenter
            imagePath: row.imagePath
            recipeId: row.recipeId
            title: row.title
            courseId: row.courseId
            categoryId: row.categoryId
            backdrop: Qt.tint(row.backdrop, panel.color)
            urls: row.urls
        }

        Column {
            id: texts

            anchors.left: photo.right
            anchors.leftMargin: 12
            anchors.right: heart.visible ? heart.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "title"
                width: parent.width
                text: row.displayTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.3
                color: App.appearance.text
                font.pointSize: TextSizes.points(15.5 * App.appearance.textScale)
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "description"
                width: parent.width
                visible: row.shownDescription !== ""
                text: row.shownDescription
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: App.appearance.textSecondary
                font.pointSize: TextSizes.points(13 * App.appearance.textScale)
            }
            Text {
                objectName: "metaLine"
                width: parent.width
                visible: row.metaLine !== ""
                text: row.metaLine
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: App.appearance.textMuted
                font.pointSize: TextSizes.points(12.5 * App.appearance.textScale)
            }
        }

        AppIcon {
            id: heart

            objectName: "heart"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: row.isFavorite
            name: "favorite"
            size: 18
            color: App.appearance.danger
        }
    }

    TapHandler {
        id: tap

        // A press that became a long press is no tap when it ends.
        property bool held: false

        onPressedChanged: {
            if (tap.pressed)
                tap.held = false;
        }
        onTapped: {
            if (!tap.held)
                row.tapped();
        }
        onLongPressed: {
            tap.held = true;
            row.longPressed();
        }
    }
}
