import QtQuick
import QtTest
import Brindlewick

// The recipe text-size sheet over the application's one text size.
Item {
    id: root

    width: 480
    height: 600

    Component {
        id: sheetComponent

        FontSizeSheet {
            width: 480
        }
    }

    Component {
        id: windowComponent

        Window {
            property alias probe: probe

            visible: true
            width: 1000
            height: 800

            Item {
                id: probe

                anchors.fill: parent
            }
        }
    }

    TestCase {
        id: testCase

        name: "FontSize"
        when: windowShown

        function cleanup() {
            App.recipeFontScale.reset();
        }

        function test_startsInTheMiddleAtNormalSize() {
            App.recipeFontScale.reset();
            const sheet = createTemporaryObject(sheetComponent, root);
            // 1.0 lies a quarter of the way along 0.8 to 1.6.
            fuzzyCompare(sheet.slider.position, 0.25, 1e-9);
            compare(sheet.valueLabel, "100%");
        }

        function test_theLabelAndPreviewFollowTheScale_data() {
            return [
                { tag: "1.2", requested: 1.2, label: "120%", title: 16 * 1.2, line: 15 * 1.2 },
                { tag: "2.0 is kept at 1.6", requested: 2.0, label: "160%", title: 25.6, line: 24 },
            ];
        }

        function test_theLabelAndPreviewFollowTheScale(data) {
            const sheet = createTemporaryObject(sheetComponent, root);
            App.recipeFontScale.setScale(data.requested);
            compare(sheet.valueLabel, data.label);
            fuzzyCompare(sheet.previewTitleSize, data.title, 1e-9);
            fuzzyCompare(sheet.previewLineSize, data.line, 1e-9);
            fuzzyCompare(sheet.slider.value, App.recipeFontScale.scale, 1e-9);
        }

        function test_theSliderStoresEveryStep() {
            const sheet = createTemporaryObject(sheetComponent, root);
            sheet.slider.forceActiveFocus();
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            fuzzyCompare(App.recipeFontScale.scale, 1.2, 1e-9);
            compare(sheet.valueLabel, "120%");
        }

        function test_showFontSizeSheetOpensTheSheet() {
            const window = createTemporaryObject(windowComponent, testCase);
            tryVerify(() => window.probe.width === 1000);
            const shown = FontSizeSheets.showFontSizeSheet(window.probe);
            verify(shown !== null);
        }
    }
}
