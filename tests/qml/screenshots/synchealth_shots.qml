import QtQuick
import QtTest
import Brindlewick

// Not a test: writes screenshots of the sync run's warning lines (one flag, all three) into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/synchealth_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    SyncHealthTiles {
        id: tiles

        x: 24
        y: 24
        width: 420
    }

    TestCase {
        name: "SyncHealthShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            tiles.model.pantryFailed = true;
            wait(50);
            shoot("synchealth-pantry");
            tiles.model.sharedPushFailed = true;
            tiles.model.sharedPullFailed = true;
            wait(50);
            shoot("synchealth-all");
            tiles.model.sharedPushFailed = false;
            tiles.model.sharedPullFailed = false;
            tiles.model.pantryFailed = false;
            wait(50);
            shoot("synchealth-none");
        }
    }
}
