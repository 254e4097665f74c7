import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest

// The categories, courses and tags screens over the test root's library: what each lists and offers,
// the add control by window width, the dialogs that stay open for a blank name, the question before the
// custom entries go, and the tags' empty state, swatches, colours and icons.
Item {
    id: root

    width: 1280
    height: 840

    Component {
        id: categoriesComponent

        ManageCategoriesScreen {
            anchors.fill: parent
        }
    }

    Component {
        id: coursesComponent

        ManageCoursesScreen {
            anchors.fill: parent
        }
    }

    Component {
        id: tagsComponent

        ManageTagsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test

        name: "ManageTaxonomy"
        when: windowShown

        property Item shown: null

        function init() {
            L10n.setLanguage("en");
            root.Window.window.width = 1280;
            TestData.execute("DELETE FROM custom_categories");
            TestData.execute("DELETE FROM custom_courses");
            TestData.execute("DELETE FROM recipe_tags");
            TestData.execute("DELETE FROM tags");
        }

        function cleanup() {
            root.Window.window.width = 1280;
            wait(250);
        }

        function open(component) {
            test.shown = createTemporaryObject(component, root);
            verify(test.shown);
            tryVerify(() => !test.shown.model.loading, 5000);
            wait(100);
            waitForRendering(test.shown);
            return test.shown;
        }

        function settle() {
            tryVerify(() => test.shown.model.running() === 0, 5000);
            wait(100);
        }

        // A part of a dialog of the screen, once it is visible and past its opening transition.
        function overlayPart(name) {
            let found = null;
            tryVerify(() => {
                found = findChild(test.shown, name) || findChild(Overlay.overlay, name);
                return found !== null && found.visible;
            }, 3000, name);
            wait(350);
            return found;
        }

        function row(listName, index) {
            const list = findChild(test.shown, listName);
            list.positionViewAtIndex(index, ListView.Contain);
            let item = null;
            tryVerify(() => {
                item = list.itemAtIndex(index);
                return item !== null;
            }, 2000);
            waitForRendering(list);
            return item;
        }

        function typeInto(field, text) {
            field.forceActiveFocus();
            field.text = "";
            for (const ch of text)
                keyClick(ch);
        }

        function test_builtInEntriesAreLockedAndOfferNothing_data() {
            return [
                { tag: "categories", component: categoriesComponent, count: 17, title: "Manage Categories" },
                { tag: "courses", component: coursesComponent, count: 9, title: "Manage Courses" }
            ];
        }

        function test_builtInEntriesAreLockedAndOfferNothing(data) {
            const screen = test.open(data.component);
            compare(findChild(screen, "screenTitle").text, data.title);
            const list = findChild(screen, "taxonomyList");
            compare(list.count, data.count);
            for (let i = 0; i < list.count; ++i) {
                const item = test.row("taxonomyList", i);
                verify(findChild(item, "entryLock").visible, "row " + i);
                verify(!findChild(item, "editEntry").visible, "row " + i);
                verify(!findChild(item, "deleteEntry").visible, "row " + i);
                compare(findChild(item, "entrySubtitle").text, "Built-in");
            }
        }

        function test_theAddControlFollowsTheWindowWidth_data() {
            return [
                { tag: "narrow", width: 400, floating: true, component: categoriesComponent, label: "Add Category", tooltip: "Add" },
                { tag: "just below 600", width: 599, floating: true, component: coursesComponent, label: "Add Course", tooltip: "Add Course" },
                { tag: "600", width: 600, floating: false, component: categoriesComponent, label: "Add Category", tooltip: "Add" },
                { tag: "wide courses", width: 1280, floating: false, component: coursesComponent, label: "Add Course", tooltip: "Add Course" }
            ];
        }

        function test_theAddControlFollowsTheWindowWidth(data) {
            root.Window.window.width = data.width;
            const screen = test.open(data.component);
            tryCompare(findChild(screen, "addFab"), "visible", data.floating);
            compare(findChild(screen, "addInTitleBar").visible, !data.floating);
            compare(findChild(screen, "addFab").label, data.label);
            compare(findChild(screen, "addInTitleBar").tooltip, data.tooltip);
        }

        function test_aBlankNameKeepsTheDialogOpenAndANameIsStoredTrimmed() {
            const screen = test.open(categoriesComponent);
            mouseClick(findChild(screen, "addInTitleBar"));
            const name = test.overlayPart("nameField");
            const emoji = test.overlayPart("emojiField");
            compare(emoji.text, "📁");
            verify(test.overlayPart("emojiHint").visible);
            test.typeInto(name, "   ");
            mouseClick(test.overlayPart("saveEntry"));
            wait(300);
            verify(name.visible, "a blank name keeps the dialog open");
            compare(TestData.query("SELECT COUNT(*) AS n FROM custom_categories")[0].n, 0);

            test.typeInto(name, "  Vegan ");
            emoji.text = "";
            mouseClick(test.overlayPart("saveEntry"));
            tryVerify(() => !name.visible, 3000);
            const rows = TestData.query("SELECT id, cookbook_id, name, emoji FROM custom_categories");
            compare(rows.length, 1);
            compare(rows[0].name, "Vegan");
            compare(rows[0].emoji, "📁");
            compare(rows[0].cookbook_id, "starter");
            verify(/^custom_category_\d{13}$/.test(rows[0].id), rows[0].id);
            const item = test.row("taxonomyList", 17);
            compare(findChild(item, "entryTitle").text, "Vegan");
            compare(findChild(item, "entrySubtitle").text, "Custom");
            verify(findChild(item, "editEntry").visible);
            verify(!findChild(item, "entryLock").visible);
        }

        function test_theDeleteQuestionNamesTheEntryAndDeleteRemovesIt() {
            TestData.execute("INSERT INTO custom_courses (id, cookbook_id, name, emoji) VALUES ('course_1', 'starter', 'Brunch', '🥞')");
            const screen = test.open(coursesComponent);
            mouseClick(findChild(test.row("taxonomyList", 9), "deleteEntry"));
            compare(test.overlayPart("deleteEntryDialogQuestion").text, "Delete \"Brunch\"? Recipes using this course will become uncategorized.");
            mouseClick(test.overlayPart("deleteEntryDialogConfirm"));
            tryVerify(() => !test.overlayPartVisible("deleteEntryDialogQuestion"), 3000);
            compare(TestData.query("SELECT COUNT(*) AS n FROM custom_courses")[0].n, 0);
            tryCompare(findChild(screen, "taxonomyList"), "count", 9);
        }

        function test_restoringDefaultsAsksFirstWhenThereAreCustomEntries() {
            for (const name of ["One", "Two", "Three"])
                TestData.execute("INSERT INTO custom_categories (id, cookbook_id, name, emoji) VALUES (?, 'starter', ?, '📁')", ["custom_category_" + name, name]);
            const screen = test.open(categoriesComponent);
            mouseClick(findChild(screen, "taxonomyMenu"));
            mouseClick(test.overlayPart("restoreDefaults"));
            compare(test.overlayPart("restoreDefaultsDialogQuestion").text,
                "This deletes the 3 custom categories of this cookbook. The built-in categories stay.");
            mouseClick(test.overlayPart("restoreDefaultsDialogCancel"));
            wait(300);
            compare(TestData.query("SELECT COUNT(*) AS n FROM custom_categories")[0].n, 3);

            mouseClick(findChild(screen, "taxonomyMenu"));
            mouseClick(test.overlayPart("restoreDefaults"));
            mouseClick(test.overlayPart("restoreDefaultsDialogConfirm"));
            tryVerify(() => !test.overlayPartVisible("restoreDefaultsDialogQuestion"), 3000);
            compare(TestData.query("SELECT COUNT(*) AS n FROM custom_categories")[0].n, 0);
            tryCompare(findChild(screen, "taxonomyList"), "count", 17);
        }

        function test_anEmptyTableOffersTheBuiltInTags() {
            const screen = test.open(tagsComponent);
            const empty = findChild(screen, "tagsEmpty");
            verify(empty.visible);
            compare(findChild(empty, "emptyTitle").text, "No Tags Yet");
            mouseClick(findChild(empty, "emptyAction"));
            tryCompare(findChild(screen, "tagList"), "count", 20);
            verify(!empty.visible);
            compare(TestData.query("SELECT COUNT(*) AS n FROM tags WHERE is_built_in = 1")[0].n, 20);
        }

        function test_theSwatchesAndTheCardColours_data() {
            return [
                { tag: "no colour", stored: null, selected: "#9C27B0", saved: "#9C27B0", primary: true },
                { tag: "a palette colour", stored: "#4CAF50", selected: "#4CAF50", saved: "#4CAF50", primary: false },
                { tag: "another colour", stored: "#123ABC", selected: "", saved: "#123ABC", primary: false },
                { tag: "no hash", stored: "F44336", selected: "", saved: "F44336", primary: true }
            ];
        }

        function test_theSwatchesAndTheCardColours(data) {
            TestData.execute("INSERT INTO tags (id, name, color, icon, sort_order) VALUES ('tag_1', 'Quick', ?, '⚡', 0)", [data.stored]);
            const screen = test.open(tagsComponent);
            const card = test.row("tagList", 0);
            const badge = findChild(card, "tagBadge");
            const expected = data.primary ? App.appearance.primary : Qt.color(data.stored);
            verify(Qt.colorEqual(badge.color, Qt.alpha(expected, 0.2)), String(badge.color));

            mouseClick(findChild(card, "editTag"));
            test.overlayPart("tagNameField");
            for (const color of screen.model.swatches) {
                const swatch = findChild(Overlay.overlay, "swatch_" + color) || findChild(screen, "swatch_" + color);
                compare(swatch.selected, color === data.selected, color);
            }
            mouseClick(test.overlayPart("saveTag"));
            tryVerify(() => !test.overlayPartVisible("tagNameField"), 3000);
            compare(TestData.query("SELECT color FROM tags WHERE id = 'tag_1'")[0].color, data.saved);
        }

        function overlayPartVisible(name) {
            const found = findChild(test.shown, name) || findChild(Overlay.overlay, name);
            return found !== null && found.visible;
        }

        function test_aClearedIconShowsTheLabelGlyph() {
            TestData.execute("INSERT INTO tags (id, name, color, icon, sort_order) VALUES ('tag_1', 'Quick', '#FF9800', '⚡', 0)");
            test.open(tagsComponent);
            let card = test.row("tagList", 0);
            verify(findChild(card, "tagIcon").visible);
            verify(!findChild(card, "tagGlyph").visible);
            mouseClick(findChild(card, "editTag"));
            const icon = test.overlayPart("tagIconField");
            compare(icon.text, "⚡");
            icon.text = "  ";
            mouseClick(test.overlayPart("saveTag"));
            tryVerify(() => !test.overlayPartVisible("tagNameField"), 3000);
            compare(TestData.query("SELECT icon FROM tags WHERE id = 'tag_1'")[0].icon, null);
            card = test.row("tagList", 0);
            tryVerify(() => findChild(card, "tagGlyph").visible, 2000);
            verify(Qt.colorEqual(findChild(card, "tagGlyph").color, "#FF9800"));
        }

        function test_deletingTheLastTagAsksByNameAndBringsBackTheEmptyState() {
            TestData.execute("INSERT INTO tags (id, name, color, sort_order) VALUES ('tag_1', 'Quick', '#FF9800', 0)");
            const screen = test.open(tagsComponent);
            mouseClick(findChild(test.row("tagList", 0), "deleteTag"));
            compare(test.overlayPart("deleteTagDialogQuestion").text, "Are you sure you want to delete \"Quick\"?");
            mouseClick(test.overlayPart("deleteTagDialogConfirm"));
            tryVerify(() => findChild(screen, "tagsEmpty").visible, 3000);
            compare(TestData.query("SELECT COUNT(*) AS n FROM tags")[0].n, 0);
        }
    }
}
