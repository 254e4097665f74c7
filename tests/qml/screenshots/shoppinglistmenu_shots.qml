import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of the shopping screen's more-options, export and import sheets and
// of the paste import they open, at the three window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/shoppinglistmenu_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    ShoppingFixture {
        id: fixture
    }

    Loader {
        id: loader

        anchors.fill: parent
        active: false
        sourceComponent: ShoppingScreen {
            services: fixture.services
        }
    }

    TestCase {
        name: "ShoppingListMenuShots"
        when: windowShown

        function item(id, name, sortOrder, checked, category) {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, shopping_category_id, created_at, updated_at) VALUES (?, 'list_weekend', ?, ?, ?, ?, 0, 0)",
                [id, name, checked ? 1 : 0, sortOrder, category || null]);
        }

        function shoot(name) {
            wait(500);
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function showSheet(screen, open) {
            open();
            tryVerify(() => screen.openSheet !== null && screen.openSheet.opened, 5000);
        }

        function closeSheet(screen) {
            screen.openSheet.close();
            tryVerify(() => screen.openSheet === null, 5000);
        }

        function test_shots() {
            fixture.reset();
            TestData.execute("INSERT INTO shopping_lists (id, name, is_default, created_at, updated_at) VALUES ('list_weekend', 'Weekend', 0, 0, 0)", []);
            item("a", "2 cup tomatoes", 0, false, "produce");
            item("b", "Milk", 1, false, "dairy");
            item("c", "Spaghetti", 2, false, "grainsAndPasta");
            item("d", "Eggs", 3, true, "dairy");
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                const size = sizes[i][0] + "x" + sizes[i][1];
                loader.active = true;
                const screen = loader.item;
                screen.state.setCurrentList("list_weekend", "Weekend");
                tryVerify(() => screen.state.rows.count > 0, 5000);
                showSheet(screen, () => screen.openMoreOptions());
                shoot("shopping_more_" + size);
                closeSheet(screen);
                mouseClick(findChild(screen, screen.desktop ? "desktopMore" : "moreOptions"));
                tryVerify(() => screen.openSheet !== null && screen.openSheet.opened, 5000);
                mouseClick(findChild(screen.openSheet.contentItem, "option_export"));
                tryVerify(() => screen.openSheet !== null && screen.openSheet.opened && findChild(screen.openSheet.contentItem, "option_md") !== null, 5000);
                shoot("shopping_export_" + size);
                closeSheet(screen);
                mouseClick(findChild(screen, screen.desktop ? "desktopMore" : "moreOptions"));
                tryVerify(() => screen.openSheet !== null && screen.openSheet.opened, 5000);
                mouseClick(findChild(screen.openSheet.contentItem, "option_import"));
                tryVerify(() => screen.openSheet !== null && screen.openSheet.opened && findChild(screen.openSheet.contentItem, "option_photo") !== null, 5000);
                shoot("shopping_import_" + size);
                // "From text": the add page with its paste dialog, over the screen at every width.
                mouseClick(findChild(screen.openSheet.contentItem, "option_text"));
                tryVerify(() => screen.addPage !== null, 5000);
                shoot("shopping_fromtext_" + size);
                screen.addPage.closed();
                tryVerify(() => screen.addPage === null, 5000);
                loader.active = false;
                wait(100);
            }
        }
    }
}
