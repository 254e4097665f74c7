import QtQuick
import QtTest
import Brindlewick
import BrindlewickTesting

// The automatic tab's views of the nutrition calculation sheet: loading, error with Retry, and the
// review of a result, whose facts rows open the trace of their totals and whose breakdown rows report
// their taps; the accuracy dialog.
Item {
    id: root

    // Frames the window has shown, for the screenshots to wait on.
    property int frames: 0

    width: 800
    height: 700

    // The calculation sheet's own fill, which the review is drawn on.
    Rectangle {
        anchors.fill: parent
        color: App.appearance.scheme.surface
    }

    Connections {
        target: root.Window.window

        function onFrameSwapped() {
            ++root.frames;
        }
    }

    NutritionReviewFixture {
        id: fixture
    }

    Component {
        id: reviewComponent

        NutritionResultReview {
            anchors.fill: parent
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "NutritionResultReview"
        when: windowShown

        function make() {
            const review = createTemporaryObject(reviewComponent, root, { "model": fixture.model });
            verify(review);
            return review;
        }

        function visibleChildren(item, name) {
            const found = [];
            const visit = node => {
                if (!node.visible) {
                    return;
                }
                if (node.objectName === name) {
                    found.push(node);
                }
                for (let i = 0; i < node.children.length; ++i) {
                    visit(node.children[i]);
                }
            };
            visit(item);
            return found;
        }

        function textsOf(item, name) {
            return visibleChildren(item, name).map(node => node.text);
        }

        function fact(review, label) {
            const rows = visibleChildren(review, "reviewFact").filter(row => row.label === label);
            compare(rows.length, 1, label);
            return rows[0];
        }

        // Unfolds the minerals and vitamins and opens the trace of the row.
        function openTrace(review, label) {
            const more = findChild(review, "reviewMoreFacts");
            if (!more.visible) {
                mouseClick(findChild(review, "reviewMoreHeader"));
            }
            const row = fact(review, label);
            tryVerify(() => row.mapToItem(findChild(review, "reviewScroll").contentItem, 0, 0).y > 100, 5000, "the facts card is laid out");
            const scroll = findChild(review, "reviewScroll");
            scroll.contentY = Math.max(0, row.mapToItem(scroll.contentItem, 0, 0).y - 40);
            mouseClick(row);
            const trace = findChild(review, "reviewTrace");
            tryVerify(() => trace.visible);
            return trace;
        }

        function init() {
            fixture.model.loading = false;
            fixture.model.errorText = "";
            fixture.model.servingsText = "";
            fixture.model.closeTrace();
        }

        function test_loadingThenErrorWithRetry() {
            const review = make();
            fixture.model.loading = true;
            verify(findChild(review, "reviewLoading").visible);
            verify(!findChild(review, "reviewScroll").visible);

            fixture.model.loading = false;
            fixture.model.errorText = "database is locked";
            fixture.showRecipe(false);
            verify(findChild(review, "reviewError").visible, "an error hides an older result");
            verify(!findChild(review, "reviewScroll").visible);
            compare(findChild(review, "reviewErrorText").text, "database is locked");
            const retried = createTemporaryObject(spyComponent, root, { "target": review, "signalName": "retryRequested" });
            mouseClick(findChild(review, "reviewRetry"));
            compare(retried.count, 1);
        }

        function test_emptyResultShowsNothingMatched() {
            const review = make();
            fixture.showEmpty();
            verify(findChild(review, "reviewScroll").visible);
            compare(findChild(review, "matchPercent").text, "0%");
            compare(findChild(review, "matchPercent").color, Qt.color("#F44336"));
            compare(findChild(review, "matchedText").text, "0 of 0 matched");
            verify(!findChild(review, "reviewWarnings").visible);
            verify(!findChild(review, "editedText").visible);
            compare(visibleChildren(review, "breakdownRow").length, 0);
            compare(visibleChildren(review, "reviewFact").length, 0);
            verify(!findChild(review, "reviewMoreHeader").visible);
        }

        function test_reviewOfARecipe() {
            const review = make();
            fixture.model.servingsText = "4";
            fixture.showRecipe(true);
            compare(findChild(review, "matchPercent").text, "75%");
            compare(findChild(review, "matchedText").text, "6 of 8 matched");
            compare(findChild(review, "editedText").text, "1 manually edited");
            compare(textsOf(review, "reviewWarning"), [
                "⚠️ Protein (102g) is unusually high. Verify ingredient matches.",
                "⚠️ Fat (229g) seems high. Check butter/oil amounts."
            ]);
            verify(findChild(review, "reviewServingsChip").visible);
            compare(textsOf(review, "factLabel"), ["Calories", "Total Fat", "Saturated Fat", "Carbohydrates", "Dietary Fiber", "Sugars", "Protein", "Cholesterol", "Sodium"]);
            compare(fact(review, "Total Fat").amount, "229 g");
            compare(fact(review, "Total Fat").percent, "293%");

            // The minerals and vitamins are folded until their header is clicked.
            verify(!findChild(review, "reviewMoreFacts").visible);
            mouseClick(findChild(review, "reviewMoreHeader"));
            verify(findChild(review, "reviewMoreFacts").visible);
            const potassium = fact(review, "Potassium");
            verify(potassium.partial, "flour and ham give no potassium");

            compare(textsOf(review, "breakdownSubtitle"), [
                "flour",
                "Cheese, cheddar",
                "Water, no calories",
                "Basil pesto (2.0x)",
                "Manually edited",
                " (verify match)",
                "No match found - tap to search",
                "Butter, salted"
            ]);
            const chips = visibleChildren(review, "breakdownCalories").map(chip => chip.children[0].text);
            compare(chips, ["910 cal", "806 cal", "0 cal", "600 cal", "120 cal", "813 cal"]);
            verify(findChild(review, "reviewTip").visible);
            verify(findChild(review, "reviewDisclaimer").visible);
        }

        function test_aBreakdownTapReportsTheRow() {
            const review = make();
            fixture.showRecipe(false);
            const tapped = createTemporaryObject(spyComponent, root, { "target": review, "signalName": "rowTapped" });
            const rows = visibleChildren(review, "breakdownRow");
            const scroll = findChild(review, "reviewScroll");
            const pesto = rows[3];
            tryVerify(() => pesto.y > 0, 5000, "the breakdown is laid out");
            scroll.contentY = Math.max(0, pesto.mapToItem(scroll.contentItem, 0, 0).y - 40);
            mouseClick(pesto);
            compare(tapped.count, 1);
            compare(tapped.signalArguments[0][0], 3);
        }

        function test_howToFixOpensTheAccuracyDialog() {
            const review = make();
            fixture.showRecipe(false);
            const scroll = findChild(review, "reviewScroll");
            const button = findChild(review, "reviewHowToFix");
            tryVerify(() => button.mapToItem(scroll.contentItem, 0, 0).y > 300, 5000, "the review is laid out");
            scroll.contentY = Math.max(0, button.mapToItem(scroll.contentItem, 0, 0).y - 40);
            mouseClick(button);
            const dialog = findChild(review, "accuracyDialog");
            tryVerify(() => dialog.opened);
            compare(dialog.title, "How to Improve Accuracy");
            compare(textsOf(dialog.contentItem, "accuracyLine"), [
                "Tap any ingredient to change its USDA food match",
                "Enter exact nutrition values if you know them",
                "Choose specific types (e.g., \"all-purpose flour\" not just \"flour\")",
                "Your corrections are saved for future recipes"
            ]);
            const gotIt = findChild(dialog.footer, "accuracyGotIt");
            compare(gotIt.text, "Got it");
            mouseClick(gotIt);
            tryVerify(() => !dialog.visible);
        }

        function test_aFactsRowOpensItsTrace() {
            const review = make();
            fixture.showRecipe(true);
            const trace = openTrace(review, "Protein");
            verify(!findChild(review, "reviewScroll").visible);
            compare(findChild(trace, "traceTitle").text, "Protein");
            compare(findChild(trace, "traceTotal").text, "102 g");
            verify(!findChild(trace, "tracePartialNote").visible);
            const lines = findChild(trace, "traceLines");
            compare(lines.count, 8);
            tryVerify(() => visibleChildren(trace, "traceLine").length >= 4);
            compare(textsOf(trace, "traceRowText").slice(0, 2), ["2 cups flour", "200 g cheddar"]);
            compare(textsOf(trace, "traceSource").slice(0, 2), ["Built-in table: flour", "Cheese, cheddar, FDC 328637"]);
            compare(textsOf(trace, "traceWeighing")[0], "250 g · 2 cup × 125 g a cup");
            compare(textsOf(trace, "traceAmount").slice(0, 3), ["26 g", "46 g", "0 g"]);

            mouseClick(findChild(trace, "traceBack"));
            tryVerify(() => !trace.visible);
            verify(findChild(review, "reviewScroll").visible);
        }

        function test_aPartialTotalNamesTheRowsWithoutIt() {
            const review = make();
            fixture.showRecipe(false);
            const trace = openTrace(review, "Potassium");
            compare(findChild(trace, "traceTitle").text, "Potassium");
            verify(findChild(trace, "tracePartialNote").visible);
            compare(findChild(findChild(trace, "tracePartialNote"), "noteText").text, "Partial total: no value from 2 cups flour, 3 slices ham");
            // Escape steps back to the review.
            keyClick(Qt.Key_Escape);
            tryVerify(() => !trace.visible);
            verify(findChild(review, "reviewScroll").visible);
        }

        // Waits until the review is laid out at the window's size and drawn twice more.
        function settle(review) {
            tryVerify(() => review.width === root.Window.window.width);
            const rows = visibleChildren(review, "breakdownRow");
            tryVerify(() => rows.length < 2 || rows[rows.length - 1].y > 0);
            for (let frame = 0; frame < 2; ++frame) {
                const seen = root.frames;
                root.Window.window.update();
                tryVerify(() => root.frames > seen);
            }
        }

        function shoot(review, name) {
            settle(review);
            grabImage(review).save(fixture.screenshotDir + "/" + name);
        }

        function test_screenshots() {
            if (fixture.screenshotDir.length === 0) {
                skip("BRINDLEWICK_SCREENSHOT_DIR names no folder");
            }
            const window = root.Window.window;
            const sizes = [[1280, 840], [800, 700], [400, 800]];
            for (const size of sizes) {
                window.width = size[0];
                window.height = size[1];
                root.width = size[0];
                root.height = size[1];
                const review = make();
                fixture.model.servingsText = "4";
                fixture.showRecipe(true);
                const name = size[0] + "x" + size[1] + ".png";
                shoot(review, "review-" + name);
                const scroll = findChild(review, "reviewScroll");
                scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height);
                shoot(review, "review-end-" + name);
                const accuracy = findChild(review, "accuracyDialog");
                accuracy.open();
                tryVerify(() => accuracy.opened);
                shoot(review, "accuracy-" + name);
                accuracy.close();
                tryVerify(() => !accuracy.visible);
                scroll.contentY = 0;
                openTrace(review, "Protein");
                shoot(review, "trace-protein-" + name);
                fixture.model.closeTrace();
                openTrace(review, "Potassium");
                shoot(review, "trace-potassium-" + name);
                fixture.model.closeTrace();
                review.visible = false;
            }
        }
    }
}
