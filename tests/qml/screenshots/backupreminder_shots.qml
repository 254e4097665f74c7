import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the backup reminder banner (never backed up, 30 days ago) at the
// three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/backupreminder_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: bannerComponent

        BackupReminderBanner {
            width: root.width
        }
    }

    TestCase {
        name: "BackupReminderShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('cb_shots', 'Book')");
            for (let i = 0; i < 5; ++i)
                TestData.execute("INSERT OR IGNORE INTO recipes (id, cookbook_id, title) VALUES (?, 'cb_shots', 'Soup')", ["shots_" + i]);
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            const states = [["never", null], ["30days", Date.now() - 30 * 24 * 3600 * 1000]];
            for (const [name, last] of states) {
                if (last === null)
                    TestData.removePreference("backup_last_at");
                else
                    TestData.setIntegerPreference("backup_last_at", last);
                for (const [w, h] of sizes) {
                    root.Window.window.width = w;
                    root.Window.window.height = h;
                    root.width = w;
                    root.height = h;
                    const banner = createTemporaryObject(bannerComponent, root);
                    tryVerify(() => banner.checked);
                    verify(banner.shown);
                    wait(100);
                    shoot("backupreminder-" + name + "-" + w + "x" + h);
                    banner.destroy();
                    wait(50);
                }
            }
            TestData.removePreference("backup_last_at");
        }
    }
}
