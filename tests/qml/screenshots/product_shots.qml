import QtQuick
import QtQuick.Window
import QtTest
import Brindlewick
import BrindlewickTesting

// Not a test: writes screenshots of the product sheet (a full record and a bare one) and of the
// viewfinder over a picture, idle and busy, at the three window sizes, into build/shots/product under
// the folder it runs in. Run under a display from the source folder:
//   mkdir -p build/shots/product
//   DISPLAY=:61 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/product_shots.qml
TestCase {
    id: testCase

    name: "ProductShots"
    when: windowShown

    ProductFixture {
        id: products
    }

    readonly property var fullRecord: ({
            "barcode": "4006381333931",
            "name": "Organic Dark Chocolate 70 % Cocoa with Sea Salt and Caramelised Almonds",
            "brand": "Acme Chocolatiers of the Valley",
            "category": "Dark chocolates with almonds and sea salt",
            "servingSize": "25 g (2 squares)",
            "nutriScoreGrade": "b",
            "novaGroup": 4,
            "additiveTags": ["en:e330", "en:e250", "en:e322", "en:e476", "en:e150a", "en:e999"],
            "nutrition": {
                "calories": 560,
                "fat": 42,
                "saturatedFat": 24,
                "carbs": 33,
                "sugar": 28,
                "fiber": 11,
                "protein": 8.2,
                "sodium": 120
            },
            "completeness": 0.3,
            "lastModified": "2025-03-14T10:00:00"
        })

    Component {
        id: windowComponent

        Window {
            property alias host: host
            property alias camera: camera
            property alias viewfinder: viewfinder

            visible: true
            color: "black"

            Image {
                id: camera

                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                source: "qrc:/assets/images/default_recipes/carbonara.png"
            }
            ScanViewfinder {
                id: viewfinder

                hintText: L10n.pointCameraBarcode
                busyText: L10n.lookingUpProduct
            }
            Row {
                x: 16
                y: 16
                spacing: 12

                CameraButton {
                    iconName: "arrow_back"
                }
                CameraButton {
                    iconName: "flash_on"
                    active: true
                }
                CameraButton {
                    iconName: "flash_off"
                }
            }
            // The dialogs' pieces on a dialog's colour, as the scanner's dialogs show them.
            Rectangle {
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 16
                width: pieces.width + 32
                height: pieces.height + 32
                radius: 16
                color: App.appearance.components.dialog

                Column {
                    id: pieces

                    x: 16
                    y: 16
                    spacing: 8

                    Row {
                        spacing: 8

                        DialogBadge {
                            icon: "wifi_off"
                        }
                        DialogBadge {
                            icon: "search_off"
                        }
                    }
                    BarcodeChip {
                        code: "4006381333931"
                    }
                }
            }
            ProductSheetHost {
                id: host

                anchors.fill: parent
            }
        }
    }

    function shoot(window, name) {
        window.requestUpdate();
        wait(300);
        grabImage(window.contentItem).save("build/shots/product/" + name + ".png");
    }

    function test_shots() {
        const sizes = [[1280, 840], [800, 700], [400, 800]];
        for (const size of sizes) {
            const window = createTemporaryObject(windowComponent, testCase, {
                    "width": size[0],
                    "height": size[1]
                });
            tryCompare(window, "width", size[0]);
            tryCompare(window, "height", size[1]);
            tryCompare(window.camera, "status", Image.Ready);
            const tag = size[0] + "x" + size[1];
            shoot(window, "viewfinder_" + tag);
            window.viewfinder.busy = true;
            shoot(window, "viewfinder_busy_" + tag);
            window.viewfinder.busy = false;

            window.host.show(products.product(testCase.fullRecord), "4006381333931", () => {});
            tryCompare(window.host.shownSheet, "opened", true);
            shoot(window, "sheet_full_" + tag);
            const content = findChild(window.host.shownSheet.contentItem, "productSheetContent");
            content.contentY = Math.max(0, content.contentHeight - content.height) / 2;
            shoot(window, "sheet_full_middle_" + tag);
            content.contentY = Math.max(0, content.contentHeight - content.height);
            shoot(window, "sheet_full_end_" + tag);
            window.host.close();
            tryCompare(window.host, "shownSheet", null);

            window.host.show(products.product({}), "12345678", () => {});
            tryCompare(window.host.shownSheet, "opened", true);
            shoot(window, "sheet_bare_" + tag);
            window.host.close();
            tryCompare(window.host, "shownSheet", null);
        }
    }
}
