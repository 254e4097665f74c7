import QtQuick
import Brindlewick

// A recipe as a compact row: the 44 × 44 thumbnail (with the selection dot over its corner in
// selection mode), the title and the summary line, a heart for a favourite and the trailing view. The
// row's surface takes the selected fill when the row is current or selected, the hover fill while
// hovered and the hairline colour while pressed. Every input is a property, so a list may reuse rows.
Item {
    id: row

    required property string recipeId
    required property string title
    property var servings
    property var prepTimeMinutes
    property var cookTimeMinutes
    property string imagePath
    property string courseId
    property string categoryId
    property bool isFavorite: false
    // The row's recipe is the one open beside the list.
    property bool current: false
    property bool selected: false
    property bool selectionMode: false
    property list<ContextMenuItem> contextEntries
    // Shown at the end of the row; null for nothing.
    property Component trailing: null
    property bool longPressEnabled: false
    // What lies behind the row's surface.
    property color backdrop: App.appearance.background
    property ServerImageUrls urls: App.serverImageUrls

    readonly property string displayTitle: RecipeCardFormat.displayTitle(row.title)
    readonly property string metaLine: RecipeCardFormat.texts.metaLine(row.prepTimeMinutes, row.cookTimeMinutes, row.servings)
    readonly property bool hovered: hover.hovered

    signal tapped
    signal longPressed

    implicitHeight: 62
    Accessible.role: Accessible.Button
    Accessible.name: row.displayTitle
    Accessible.selectable: true
    Accessible.selected: row.selected

    Rectangle {
        id: surface

        objectName: "surface"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        radius: 8
        color: tap.pressed ? App.appearance.hairline : row.current || row.selected ? App.appearance.selectedFill : row.hovered ? App.appearance.hoverFill : "transparent"

        Rectangle {
            id: thumbnail

            objectName: "thumbnail"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            color: App.appearance.surfaceHigh

            RecipeImage {
                anchors.fill: parent
                reference: row.imagePath
                recipeId: row.recipeId
                title: row.title
                courseId: row.courseId
                categoryId: row.categoryId
                cacheHeight: 320
                urls: row.urls
            }
            CornerMask {
                radius: 8
                color: Qt.tint(row.backdrop, surface.color)
            }
            SelectionDot {
                objectName: "selectionDot"
                x: -2
                y: -2
                visible: row.selectionMode
                selected: row.selected
                diameter: 18
            }
        }

        Column {
            anchors.left: thumbnail.right
            anchors.leftMargin: 12
            anchors.right: ends.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "title"
                width: parent.width
                text: row.displayTitle
                textFormat: Text.PlainText
                color: App.appearance.text
                font.pointSize: TextSizes.points(13.5)
                font.weight: row.current ? Font.DemiBold : Font.Medium
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            Text {
                objectName: "metaLine"
                width: parent.width
                visible: row.metaLine !== ""
                text: row.metaLine
                textFormat: Text.PlainText
                color: App.appearance.textMuted
                font.pointSize: TextSizes.points(12)
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Row {
            id: ends

            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            AppIcon {
                objectName: "heart"
                anchors.verticalCenter: parent.verticalCenter
                visible: row.isFavorite
                name: "favorite_rounded"
                size: 14
                color: App.appearance.danger
            }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: row.trailing !== null
                sourceComponent: row.trailing
            }
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap

        onTapped: row.tapped()
        onLongPressed: {
            if (row.longPressEnabled)
                row.longPressed();
        }
    }
    ContextMenuRegion {
        anchors.fill: parent
        // Qt 6.4's qmllint takes one list property handed to another for a type mismatch.
        entries: row.contextEntries // qmllint disable type
    }
}
