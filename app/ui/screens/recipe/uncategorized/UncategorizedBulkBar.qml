import QtQuick
import Brindlewick

// The strip the uncategorised screen shows at the bottom while rows are selected: Course, Category,
// Favorite and Delete (in red), spread evenly.
Rectangle {
    id: bar

    // The bottom system inset, kept clear below the buttons.
    property real bottomInset: 0

    signal deleteRequested
    signal setCourseRequested
    signal setCategoryRequested
    signal markFavoriteRequested

    implicitHeight: buttons.implicitHeight + 16 + bar.bottomInset
    color: App.appearance.scheme.surfaceContainerHighest

    Rectangle {
        width: parent.width
        height: 1
        color: Qt.rgba(App.appearance.scheme.outline.r, App.appearance.scheme.outline.g, App.appearance.scheme.outline.b, 0.2)
    }

    Row {
        id: buttons

        readonly property real slot: width / 4

        x: 8
        y: 8
        width: parent.width - 16

        Item {
            width: buttons.slot
            height: course.implicitHeight

            BulkBarButton {
                id: course

                objectName: "courseButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "restaurant_menu"
                label: L10n.bulkCourse
                onClicked: bar.setCourseRequested()
            }
        }
        Item {
            width: buttons.slot
            height: course.implicitHeight

            BulkBarButton {
                objectName: "categoryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "category"
                label: L10n.category
                onClicked: bar.setCategoryRequested()
            }
        }
        Item {
            width: buttons.slot
            height: course.implicitHeight

            BulkBarButton {
                objectName: "favoriteButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "star_outline"
                label: L10n.bulkFavorite
                onClicked: bar.markFavoriteRequested()
            }
        }
        Item {
            width: buttons.slot
            height: course.implicitHeight

            BulkBarButton {
                objectName: "deleteButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "delete_outline"
                label: L10n.bulkDeleteLabel
                tint: App.appearance.danger
                onClicked: bar.deleteRequested()
            }
        }
    }
}
