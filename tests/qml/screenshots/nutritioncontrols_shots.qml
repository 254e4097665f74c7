import QtQuick
import QtTest
import Brindlewick

// Not a test: writes screenshots of the nutrition controls (the macro ring at 419 and 420 pixels of
// width, a facts table with bars, the serving toggle in a section title, the notes and a banner of
// pills) at the three window sizes into /tmp/brindlewick-shots/nutritioncontrols, which must exist.
// Run under a display:
//   DISPLAY=:78 build/tests/qml/qml_tests -platform xcb -input tests/qml/screenshots/nutritioncontrols_shots.qml
Item {
    id: root

    width: 1280
    height: 840

    readonly property Appearance colors: App.appearance

    Rectangle {
        anchors.fill: parent
        color: root.colors.surface
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentHeight: page.implicitHeight + 40

        Column {
            id: page

            x: 20
            y: 20
            width: Math.min(root.width - 40, 640)
            spacing: 16

            Repeater {
                // The two widths either side of the switch, and the page's own.
                model: [419, 420, page.width - 32]

                NutritionPanel {
                    id: ringPanel

                    required property real modelData

                    width: ringPanel.modelData + 2 * ringPanel.padding

                    NutritionSectionTitle {
                        width: parent.width
                        title: "Macros at " + Math.round(ringPanel.modelData) + " px"
                        icon: "donut_large"
                    }
                    Item {
                        width: 1
                        height: 12
                    }
                    MacroRing {
                        objectName: "ring" + Math.round(ringPanel.modelData)
                        width: ringPanel.modelData
                        calories: 412
                        protein: 10
                        carbs: 20
                        fat: 10
                        subLabel: L10n.nutritionPerServingLabel
                    }
                }
            }

            NutritionPanel {
                width: page.width

                NutritionSectionTitle {
                    width: parent.width
                    title: L10n.nutritionTitle
                    icon: "local_fire_department"
                    trailing: ServingToggle {
                        perServingLabel: L10n.nutritionPerServingLabel
                        totalLabel: L10n.nutritionTotalLabel
                    }
                }
                NutritionFactsTable {
                    width: parent.width
                    showBars: true
                    mainRows: [
                        { "label": "Calories", "amount": "520 kcal", "percent": "26%", "indented": false, "divider": false, "hasBar": true, "barFill": 0.26, "barColor": root.colors.primary, "emphasized": true },
                        { "label": "Total Fat", "amount": "117 g", "percent": "150%", "indented": false, "divider": true, "hasBar": true, "barFill": 1, "barColor": root.colors.error, "emphasized": false },
                        { "label": "Saturated Fat", "amount": "2.5 g", "percent": "12%", "indented": true, "divider": false, "hasBar": true, "barFill": 0.12, "barColor": root.colors.primary, "emphasized": false },
                        { "label": "Sodium", "amount": "2300 mg", "percent": "100%", "indented": false, "divider": true, "hasBar": true, "barFill": 1, "barColor": root.colors.primary, "emphasized": false },
                        { "label": "Iron", "amount": "1 mg", "percent": "", "indented": false, "divider": true, "hasBar": false, "barFill": 0, "barColor": root.colors.primary, "emphasized": false }
                    ]
                    moreRows: [
                        { "label": "Potassium", "amount": "420 mg", "percent": "9%", "indented": false, "divider": false, "hasBar": true, "barFill": 0.09, "barColor": root.colors.primary, "emphasized": false },
                        { "label": "Vitamin C", "amount": "12 mg", "percent": "13%", "indented": false, "divider": true, "hasBar": true, "barFill": 0.13, "barColor": root.colors.primary, "emphasized": false }
                    ]
                    moreLabel: "Minerals · Vitamins"
                    expanded: true
                }
            }

            NutritionNote {
                width: page.width
                icon: "lightbulb"
                iconColor: root.colors.primary
                textColor: root.colors.text
                color: Qt.rgba(root.colors.primary.r, root.colors.primary.g, root.colors.primary.b, 0.08)
                text: L10n.nutriSheetTapIngredientHint
            }
            NutritionNote {
                width: page.width
                icon: "info"
                text: L10n.nutritionDisclaimer
            }

            Rectangle {
                width: page.width
                height: 64
                radius: 12
                color: "#1f2937"

                Row {
                    anchors.fill: parent

                    Repeater {
                        model: [["413", "Calories"], ["30g", "Protein"], ["52g", "Carbs"], ["9g", "Fat"]]

                        NutrientPill {
                            required property var modelData

                            width: page.width / 4
                            anchors.verticalCenter: parent.verticalCenter
                            value: modelData[0]
                            label: modelData[1]
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "NutritionControlsShots"
        when: windowShown

        function resize(width, height) {
            root.Window.window.width = width;
            root.Window.window.height = height;
            root.width = width;
            root.height = height;
            wait(300);
        }

        function test_shots() {
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                resize(size[0], size[1]);
                wait(400);
                flick.contentY = 0;
                wait(100);
                grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/nutritioncontrols/controls-" + size[0] + "x" + size[1] + ".png");
                flick.contentY = Math.max(0, flick.contentHeight - flick.height);
                wait(100);
                grabImage(root.Window.window.contentItem).save("/tmp/brindlewick-shots/nutritioncontrols/controls-" + size[0] + "x" + size[1] + "-end.png");
            }
            resize(1280, 840);
            flick.contentY = 0;
            wait(100);
            for (const width of [419, 420]) {
                const ring = findChild(root, "ring" + width);
                let saved = false;
                ring.parent.parent.grabToImage(result => {
                    saved = result.saveToFile("/tmp/brindlewick-shots/nutritioncontrols/macroring-" + width + ".png");
                });
                tryVerify(() => saved);
            }
        }
    }
}
