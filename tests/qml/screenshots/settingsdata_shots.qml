import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// Not a test: writes screenshots of the settings screen's data section (its rows, the export sheet
// folded and unfolded, the reset's three dialogs and its progress) at the three window sizes into
// /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:72 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/settingsdata_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Component {
        id: sectionComponent

        Item {
            property alias section: section

            anchors.fill: parent

            SettingsDataSection {
                id: section

                y: 24
                x: (parent.width - width) / 2
                width: Math.min(parent.width - (wide ? 48 : 0), 760)
                wide: parent.width >= 900
            }
            ResetProgressDialog {
                id: progress

                objectName: "shotsProgress"
            }
        }
    }

    TestCase {
        name: "SettingsDataShots"
        when: windowShown

        function shoot(name) {
            wait(150);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/settingsdata-" + name + ".png");
        }

        function dialogNamed(host, name) {
            tryVerify(() => host.section.currentDialog !== null && host.section.currentDialog.objectName === name && host.section.currentDialog.opened);
            return host.section.currentDialog;
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const [w, h] of sizes) {
                root.Window.window.width = w;
                root.Window.window.height = h;
                root.width = w;
                root.height = h;
                const size = w + "x" + h;
                const host = createTemporaryObject(sectionComponent, root);
                wait(100);
                shoot(size + "-rows");

                host.section.activate("export");
                tryVerify(() => host.section.currentSheet !== null);
                let sheet = null;
                tryVerify(() => {
                    sheet = findChild(root.Window.window.contentItem, "exportOptionsSheet");
                    return sheet !== null && sheet.visible;
                });
                wait(400);
                shoot(size + "-export");
                sheet.state.expanded = true;
                sheet.state.setChoice(2, false);
                wait(300);
                shoot(size + "-export-advanced");
                host.section.currentSheet.close();
                tryVerify(() => host.section.currentSheet === null);
                wait(300);

                host.section.activate("deleteData");
                dialogNamed(host, "resetChoiceDialog");
                shoot(size + "-reset-choice");
                host.section.currentDialog.close();
                tryVerify(() => host.section.currentDialog === null);

                host.section.openDialog(Qt.createComponent("qrc:/qt/qml/Brindlewick/ui/screens/settings/data/AllDataWarningDialog.qml"), {
                    showsAccountBullets: true,
                    understood: true,
                    noUndo: true
                });
                dialogNamed(host, "allDataWarningDialog");
                shoot(size + "-reset-warning");
                host.section.currentDialog.close();
                tryVerify(() => host.section.currentDialog === null);

                host.section.showTypeDeleteConfirmation(1);
                const confirm = dialogNamed(host, "typeDeleteDialog");
                findChild(confirm, "typeDeleteField").text = "delete";
                shoot(size + "-reset-confirm");
                confirm.close();
                tryVerify(() => host.section.currentDialog === null);

                const progress = findChild(host, "shotsProgress");
                progress.running = true;
                tryVerify(() => progress.opened);
                shoot(size + "-reset-progress");
                progress.running = false;
                tryVerify(() => !progress.visible);
                host.destroy();
                wait(50);
            }
        }
    }
}
