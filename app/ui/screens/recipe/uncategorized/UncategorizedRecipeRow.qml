import QtQuick
import QtQuick.Controls
import Brindlewick

// A recipe without a course (course mode) or without a category, as the uncategorised screen lists
// it: in bulk selection a checkbox, the photo on its course's colour, the title as stored, the time
// and rating, the hint to assign one, and out of bulk selection a chevron. A selected row is tinted.
Item {
    id: row

    required property string recipeId
    required property string title
    property var prepTimeMinutes
    property var cookTimeMinutes
    property var rating
    property string imagePath
    property string courseId
    property string categoryId
    // LibraryEnums.BrowseMode.
    property int mode: LibraryEnums.BrowseMode.Courses
    property bool selectionMode: false
    property bool selected: false
    property ServerImageUrls urls: App.serverImageUrls

    readonly property string timeText: LibraryFormat.uncategorizedTime(row.prepTimeMinutes, row.cookTimeMinutes)
    readonly property int stars: row.rating ?? 0
    readonly property color courseColor: LibraryFormat.courseColor(row.courseId)

    signal tapped
    signal longPressed

    implicitHeight: 84 + 8
    Accessible.role: Accessible.Button
    Accessible.name: row.title
    Accessible.selectable: row.selectionMode
    Accessible.selected: row.selected

    Rectangle {
        id: card

        objectName: "card"
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        radius: 12
        color: row.selected ? Qt.rgba(App.appearance.scheme.primaryContainer.r, App.appearance.scheme.primaryContainer.g, App.appearance.scheme.primaryContainer.b, 0.4) : App.appearance.surface
        border.color: App.appearance.hairline

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: tap.pressed ? App.appearance.hairline : hover.hovered ? App.appearance.hoverFill : "transparent"
        }

        CheckBox {
            id: check

            objectName: "checkbox"
            x: 10 - check.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: row.selectionMode
            checked: row.selected
            onToggled: row.tapped()
        }

        Rectangle {
            id: photo

            x: row.selectionMode ? check.x + check.width - check.rightPadding + 4 : 10
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 64
            color: row.courseColor.a > 0 ? row.courseColor : App.appearance.scheme.primaryContainer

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
                radius: 10
                color: card.color
            }
        }

        Column {
            anchors.left: photo.right
            anchors.leftMargin: 14
            anchors.right: chevron.visible ? chevron.left : parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0

            Text {
                objectName: "title"
                width: parent.width
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: App.appearance.text
                font.pointSize: TextSizes.points(14 * App.appearance.textScale)
                font.weight: Font.DemiBold
            }
            Row {
                objectName: "facts"
                topPadding: 4
                spacing: 4
                visible: row.timeText !== "" || row.stars > 0

                AppIcon {
                    objectName: "clock"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.timeText !== ""
                    name: "schedule"
                    size: 14
                    color: App.appearance.scheme.outline
                }
                Text {
                    objectName: "time"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.timeText !== ""
                    text: row.timeText
                    textFormat: Text.PlainText
                    rightPadding: 6
                    color: App.appearance.scheme.outline
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                }
                AppIcon {
                    objectName: "star"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.stars > 0
                    name: "star"
                    size: 14
                    color: "#FFC107"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.stars > 0
                    text: row.stars
                    textFormat: Text.PlainText
                    color: App.appearance.scheme.outline
                    font.pointSize: TextSizes.points(12 * App.appearance.textScale)
                }
            }
            Text {
                objectName: "hint"
                topPadding: 2
                width: parent.width
                text: row.mode === LibraryEnums.BrowseMode.Courses ? L10n.tapToAssignCourse : L10n.tapToAssignCategory
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Qt.rgba(App.appearance.scheme.outline.r, App.appearance.scheme.outline.g, App.appearance.scheme.outline.b, 0.7)
                font.pointSize: TextSizes.points(11)
            }
        }

        AppIcon {
            id: chevron

            objectName: "chevron"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.selectionMode
            name: "chevron_right"
            size: 22
            color: App.appearance.scheme.outline
        }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.PointingHandCursor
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
