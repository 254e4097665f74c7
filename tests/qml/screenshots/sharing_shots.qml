import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// Not a test: writes screenshots of sharing (a shopping list's share sheet, the link sheet, the members'
// avatars with the banner of a list shared for ticking, and a cookbook's share sheet) at the three
// window sizes into /tmp/brindlewick-shots, which must exist. Run under a display:
//   DISPLAY=:63 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/sharing_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    SharingFixture {
        id: fixture
    }

    Rectangle {
        anchors.fill: parent
        color: App.appearance.background
    }

    Loader {
        id: loader

        anchors.fill: parent
        sourceComponent: screenComponent
    }

    Component {
        id: screenComponent

        ShoppingScreen {
            services: fixture.services
        }
    }

    CookbookSharingSheets {
        id: cookbookSheets

        services: fixture.cookbookScreens
    }

    AppSnackbarHost {
        anchors.fill: parent
        z: 10
        surfaceColor: "#ffffff"
        surfaceContentColor: "#1c1b1f"
    }

    TestCase {
        name: "SharingShots"
        when: windowShown

        function shoot(name) {
            grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/" + name + ".png");
        }

        function test_shots() {
            TestData.execute("INSERT INTO shopping_list_items (id, list_id, name, is_checked, sort_order, created_at, updated_at) VALUES ('a', 'list_default', 'milk', 0, 0, 0, 0), ('b', 'list_default', 'eggs', 1, 1, 0, 0)", []);
            TestData.execute("INSERT OR IGNORE INTO cookbooks (id, name) VALUES ('soups', 'Soups')", []);
            fixture.signIn("tok");
            fixture.answer("GET", "/v1/family/shares", 200, '{"granted": ['
                + '{"id": "g1", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "Ann"}},'
                + '{"id": "g2", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "émile"}},'
                + '{"id": "g3", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "Zoe"}},'
                + '{"id": "g4", "resourceType": "shopping_list", "resourceId": "list_default", "permission": "full", "owner": {"name": "Me"}, "sharedWith": {"name": "Bo"}}'
                + '], "received": []}');
            fixture.answer("POST", "/v1/share", 201, '{"code": "K7P2", "url": "https://share.example.com/s/K7P2QX9", "expiresAt": "2026-12-17T10:00:00Z"}');
            fixture.setPermission("list_default", "check");
            fixture.reloadMembers();
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (let i = 0; i < sizes.length; ++i) {
                const size = sizes[i][0] + "x" + sizes[i][1];
                root.Window.window.width = sizes[i][0];
                root.Window.window.height = sizes[i][1];
                root.width = sizes[i][0];
                root.height = sizes[i][1];
                loader.active = false;
                loader.active = true;
                wait(900);
                shoot("sharing_listAvatarsBanner_" + size);
                const host = findChild(loader.item, "shoppingSharing");
                host.openShareSheet("list_default", "Shopping List");
                wait(700);
                shoot("sharing_listShareSheet_" + size);
                host.openSheet.close();
                wait(400);
                host.sharing.createOneTimeLink("list_default");
                wait(1200);
                shoot("sharing_linkSheet_" + size);
                if (host.openSheet)
                    host.openSheet.close();
                wait(400);
                App.snackbar.dismissCurrent();
                cookbookSheets.share("soups", "Soups");
                wait(700);
                shoot("sharing_cookbookShareSheet_" + size);
                cookbookSheets.openSheet.close();
                wait(400);
            }
        }
    }
}
