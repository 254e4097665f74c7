import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

// Not a test: writes screenshots of the selection bar (with its "More" sheet on narrow windows), the
// library empty states and cookbook cover thumbnails at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/libraryviews_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    readonly property string photo: Qt.resolvedUrl("../../fixtures/images/photo_64x48.png").toString().replace("file://", "")

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    SelectionBarModel {
        id: barModel
    }

    Row {
        id: covers

        x: 24
        y: 24
        spacing: 16

        CookbookCoverThumb {
            imagePath: root.photo
            size: 40
        }
        CookbookCoverThumb {
            imagePath: ""
            size: 40
        }
        CookbookCoverThumb {
            imagePath: root.photo
            size: 72
        }
        CookbookCoverThumb {
            imagePath: "/nowhere/cover.jpg"
            size: 72
        }
    }

    Row {
        anchors.top: covers.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        height: 300

        LibraryEmptyState {
            width: parent.width / 3
            height: parent.height
            filtered: false
            cookbookId: "starter"
        }
        LibraryEmptyState {
            width: parent.width / 3
            height: parent.height
            filtered: true
            cookbookId: "starter"
        }
        QuickAccessEmptyState {
            width: parent.width / 3
            height: parent.height
            filter: LibraryEnums.QuickAccessFilter.MealPlan
        }
    }

    SelectionActionBar {
        id: bar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: bar.wide ? 16 : 0
        model: barModel
    }

    TestCase {
        name: "LibraryViewShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            barModel.describe([
                { "icon": "category", "label": "Category" },
                { "icon": "favorite", "label": "Favorite" },
                { "icon": "content_copy", "label": "Copy to cookbook" },
                { "icon": "restaurant_menu", "label": "Course" },
                { "icon": "drive_file_move", "label": "Move" }
            ], { "icon": "delete", "label": "Delete", "destructive": true }, [
                { "icon": "ios_share", "label": "Share" },
                { "icon": "delete_forever", "label": "Delete forever", "destructive": true }
            ], 3, true);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                wait(400);
                shoot("library_" + sizes[i][0] + "x" + sizes[i][1]);
                if (!bar.wide) {
                    mouseClick(findChild(bar, "moreCell"));
                    wait(500);
                    shoot("library_more_" + sizes[i][0] + "x" + sizes[i][1]);
                    keyClick(Qt.Key_Escape);
                    wait(400);
                }
            }
        }
    }
}
