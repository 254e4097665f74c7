import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick

Item {
    id: root

    width: 900
    height: 700

    readonly property string photo: Qt.resolvedUrl("../fixtures/images/photo_64x48.png").toString().replace("file://", "")

    Component {
        id: cardComponent

        RecipeGridCard {
            width: 241
            height: 264.75
            recipeId: "r1"
            title: "Pasta night"
        }
    }

    Component {
        id: rowComponent

        RecipeListRow {
            width: 400
            height: 62
            recipeId: "r1"
            title: "Pasta night"
        }
    }

    Component {
        id: gridComponent

        RecipeCardGrid {
            width: 1032
            height: 700
        }
    }

    Component {
        id: entryComponent

        ContextMenuItem {
            icon: "edit"
            label: "Edit"
        }
    }

    Component {
        id: photoComponent

        FileImage {
            width: 160
            height: 120
            reference: root.photo
        }
    }

    TestCase {
        id: testCase

        name: "RecipeCards"
        when: windowShown

        function findMenuRow() {
            return findChild(root.Overlay.overlay, "contextMenuRow");
        }

        function findViewer() {
            const overlay = root.Overlay.overlay;
            for (let i = 0; i < overlay.children.length; ++i) {
                if (overlay.children[i].objectName === "barrier" || findChild(overlay.children[i], "closeButton"))
                    return overlay.children[i];
            }
            return null;
        }

        function test_hoveringShowsTheOutlinedHeartOfANonFavourite() {
            const card = createTemporaryObject(cardComponent, root);
            const heart = findChild(card, "heart");
            verify(!heart.visible);
            mouseMove(card, 120, 200);
            tryVerify(() => card.hovered);
            verify(heart.visible);
            compare(heart.iconName, "favorite_border_rounded");
            compare(heart.iconColor, App.appearance.textSecondary);
            mouseMove(root, 890, 690);
            tryVerify(() => !card.hovered);
            verify(!heart.visible);
        }

        function test_aFavouriteAlwaysShowsTheFilledHeart() {
            const card = createTemporaryObject(cardComponent, root, {
                    "isFavorite": true
                });
            const heart = findChild(card, "heart");
            verify(heart.visible);
            compare(heart.iconName, "favorite_rounded");
            compare(heart.iconColor, App.appearance.danger);
            const toggled = signalSpy.createObject(testCase, {
                    "target": card,
                    "signalName": "favoriteToggled"
                });
            mouseClick(heart);
            compare(toggled.count, 1);
        }

        function test_selectionModeShowsTheDotInsteadOfHeartAndBadge() {
            const card = createTemporaryObject(cardComponent, root, {
                    "isFavorite": true,
                    "badgeIcon": "push_pin",
                    "badgeLabel": "Pinned"
                });
            verify(findChild(card, "badge").visible);
            verify(!findChild(card, "selectionDot").visible);
            card.selectionMode = true;
            card.selected = true;
            verify(!findChild(card, "heart").visible);
            verify(!findChild(card, "badge").visible);
            const dot = findChild(card, "selectionDot");
            verify(dot.visible);
            compare(dot.width, 22);
            compare(findChild(card, "border").border.width, 2);
        }

        function test_onlyACutTitleHasItsTooltip() {
            const brief = createTemporaryObject(cardComponent, root, {
                    "title": "Soup"
                });
            const shortTitle = findChild(brief, "title");
            verify(!shortTitle.cut);
            const lengthy = createTemporaryObject(cardComponent, root, {
                    "title": "A very long title of a slow-cooked braise with roasted roots, herbs, garlic and a red wine sauce"
                });
            const longTitle = findChild(lengthy, "title");
            verify(longTitle.cut);
            mouseMove(longTitle, 20, 10);
            wait(300);
            const tip = findChild(longTitle, "toolTip");
            verify(!tip.visible);
            tryVerify(() => tip.visible, 2000);
            compare(tip.text, longTitle.text);
            mouseMove(root, 890, 690);
        }

        function test_theSummaryLineShowsOnlyWithTimesOrServings() {
            const bare = createTemporaryObject(cardComponent, root);
            verify(!findChild(bare, "metaLine").visible);
            const full = createTemporaryObject(cardComponent, root, {
                    "prepTimeMinutes": 10,
                    "cookTimeMinutes": 20,
                    "servings": "4"
                });
            compare(L10n.language, "en");
            compare(findChild(full, "metaLine").text, "30 min · 4 servings");
        }

        // Opened in German, a card's summary line is German from the start, and follows a change of
        // language while the card is shown.
        function test_theSummaryLineIsInTheLanguageShown() {
            const english = "30 min · 4 servings";
            L10n.setLanguage("de");
            try {
                const full = createTemporaryObject(cardComponent, root, {
                        "prepTimeMinutes": 10,
                        "cookTimeMinutes": 20,
                        "servings": "4"
                    });
                const german = L10n.durationMinutes(30) + " · 4 " + L10n.servingsUnit;
                verify(german !== english, german);
                compare(findChild(full, "metaLine").text, german);
                L10n.setLanguage("en");
                compare(findChild(full, "metaLine").text, english);
            } finally {
                L10n.setLanguage("en");
            }
        }

        function test_aListRowIsSixtyHighWithTheSelectedFillWhenCurrent() {
            const row = createTemporaryObject(rowComponent, root, {
                    "current": true,
                    "isFavorite": true
                });
            const surface = findChild(row, "surface");
            compare(surface.height, 60);
            compare(surface.color, App.appearance.selectedFill);
            verify(findChild(row, "heart").visible);
            row.current = false;
            compare(surface.color, Qt.rgba(0, 0, 0, 0));
            row.selectionMode = true;
            compare(findChild(row, "selectionDot").width, 18);
        }

        function test_aSecondaryClickOpensTheGivenEntries() {
            const card = createTemporaryObject(cardComponent, root);
            mouseClick(card, 100, 100, Qt.RightButton);
            wait(50);
            compare(findMenuRow(), null);
            const entry = createTemporaryObject(entryComponent, testCase);
            const triggered = signalSpy.createObject(testCase, {
                    "target": entry,
                    "signalName": "triggered"
                });
            // Lists of objects are assigned once made: as initial properties they arrive empty.
            card.contextEntries = [entry];
            mouseClick(card, 100, 100, Qt.RightButton);
            tryVerify(() => findMenuRow() !== null);
            mouseClick(findMenuRow());
            tryVerify(() => findMenuRow() === null);
            const row = createTemporaryObject(rowComponent, root, {
                    "y": 400
                });
            row.contextEntries = [entry];
            mouseClick(row, 100, 30, Qt.RightButton);
            tryVerify(() => findMenuRow() !== null);
            mouseClick(findMenuRow());
            tryVerify(() => findMenuRow() === null);
            compare(triggered.count, 2);
        }

        function test_theGridLaysOutItsColumnsFromTheWidth() {
            const grid = createTemporaryObject(gridComponent, root, {
                    "model": [{
                            "recipeId": "a",
                            "title": "Soup"
                        }, {
                            "recipeId": "b",
                            "title": "Stew"
                        }],
                    "selectedIds": ["b"],
                    "selectionMode": true
                });
            // 1032 less the margins of 16 is 1000 wide.
            compare(grid.layout.columns, 4);
            compare(grid.layout.cellWidth, 241);
            compare(grid.layout.cellHeight, 264.75);
            compare(grid.layout.rowSpacing, 16);
            tryCompare(grid.view, "count", 2);
            verify(!grid.view.reuseItems);
            grid.width = 250 + 32;
            compare(grid.layout.columns, 1);
        }

        function test_aGridShownFromNoWidthLaysOutWithoutABindingLoop() {
            // Regression: a grid made while its screen had no width yet reported a loop on cellWidth.
            failOnWarning(/Binding loop/);
            const grid = createTemporaryObject(gridComponent, root, {
                    "width": 0,
                    "leftMargin": 28,
                    "rightMargin": 28,
                    "spacing": 16,
                    "model": [{
                            "recipeId": "a",
                            "title": "Soup"
                        }]
                });
            compare(grid.layout.columns, 1);
            grid.width = 1032;
            compare(grid.layout.columns, 4);
            tryCompare(grid.view, "count", 1);
            compare(grid.view.cellWidth, grid.layout.cellWidth + 16);
        }

        function test_theGridComesBackToItsScrollPositionUnderItsKey() {
            const recipes = [];
            for (let i = 0; i < 60; ++i)
                recipes.push({
                        "recipeId": "r" + i,
                        "title": "Recipe " + i
                    });
            const first = createTemporaryObject(gridComponent, root, {
                    "model": recipes,
                    "scrollKey": "tst_recipecards.grid"
                });
            tryVerify(() => first.view.contentHeight > first.height);
            first.view.contentY = 500;
            first.destroy();
            wait(0);
            const second = createTemporaryObject(gridComponent, root, {
                    "model": recipes,
                    "scrollKey": "tst_recipecards.grid"
                });
            tryCompare(second.view, "contentY", 500);
            const unkeyed = createTemporaryObject(gridComponent, root, {
                    "model": recipes
                });
            wait(50);
            compare(unkeyed.view.contentY, -16);
        }

        function test_theViewerZoomsWithinItsBoundsAndCloses_data() {
            return [{
                    "tag": "button",
                    "target": "closeButton"
                }, {
                    "tag": "picture",
                    "target": "picture"
                }, {
                    "tag": "barrier",
                    "target": "barrier"
                }];
        }

        function test_theViewerZoomsWithinItsBoundsAndCloses(data) {
            const image = createTemporaryObject(photoComponent, root);
            tryCompare(image, "status", Image.Ready);
            const viewer = ImageViewers.showFullScreenImage(image, "step_image_photo", PhotoFiles.imageUrl(root.photo));
            verify(viewer);
            compare(viewer.heroTag, "step_image_photo");
            tryCompare(viewer, "opened", true);
            tryCompare(viewer, "pictureStatus", Image.Ready);
            // The wheel zooms, as far as the bounds.
            const stage = findChild(viewer.contentItem, "picture");
            for (let k = 0; k < 10; ++k)
                mouseWheel(stage, stage.width / 2, stage.height / 2, 0, 240);
            verify(viewer.zoom > 1);
            compare(viewer.zoom, 4);
            for (let i = 0; i < 20; ++i)
                viewer.zoomBy(1.5);
            compare(viewer.zoom, 4);
            for (let j = 0; j < 40; ++j)
                viewer.zoomBy(0.5);
            compare(viewer.zoom, 0.5);
            const closed = signalSpy.createObject(testCase, {
                    "target": viewer,
                    "signalName": "closed"
                });
            const target = findChild(viewer.contentItem, data.target);
            verify(target);
            if (data.target === "barrier")
                mouseClick(target, 5, target.height - 5);
            else
                mouseClick(target);
            tryCompare(closed, "count", 1);
        }

        function test_theViewerClosesWithTheCatalogueTooltip() {
            const image = createTemporaryObject(photoComponent, root);
            const viewer = ImageViewers.showFullScreenImage(image, "tag", PhotoFiles.imageUrl(root.photo));
            tryCompare(viewer, "opened", true);
            const button = findChild(viewer.contentItem, "closeButton");
            compare(findChild(button, "toolTip").text, L10n.closeTooltip);
            compare(button.anchors.topMargin, 8);
            compare(button.anchors.rightMargin, 16);
            viewer.close();
            tryCompare(viewer, "opened", false);
        }
    }

    Component {
        id: signalSpy

        SignalSpy {}
    }
}
