import QtQuick
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The dinner cards on a test page: the strip's cards for a width and scrolling, its header's shuffle,
// a card without a tap opening its recipe, the reason chip, and the "What can I make?" card, which
// opens cook-from-pantry also with an empty pantry.
Item {
    id: root

    width: 1280
    height: 840

    FakeDinnerSuggestions {
        id: suggestions
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: stripComponent

        DinnerSuggestionsSection {
            day: new Date(2026, 5, 10)
            source: suggestions
            sideInset: 20
            header: Item {
                property var shuffle: null

                objectName: "stripHeader"
                implicitHeight: 20
            }
        }
    }

    Component {
        id: chipComponent

        DinnerReasonChip {
            text: "A favorite you haven't made in 3 weeks"
            icon: "favorite"
            width: 90
        }
    }

    Component {
        id: homeCardComponent

        PantryCookingHomeCard {
            width: 600
        }
    }

    TestCase {
        id: test

        name: "DinnerCards"
        when: windowShown

        function addRecipes(count) {
            const ids = [];
            for (let index = 0; index < count; ++index) {
                const id = "r" + index;
                TestData.execute("INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES (?, 'starter', ?, 0, 0)", [id, "Recipe number " + index]);
                ids.push(id);
            }
            return ids;
        }

        function strip(properties) {
            const made = createTemporaryObject(stripComponent, root, properties);
            verify(made);
            return made;
        }

        function visibleCards(section) {
            const row = findChild(section, "dinnerSuggestionRow");
            const cards = [];
            for (let index = 0; index < row.children.length; ++index) {
                const child = row.children[index];
                if (child.visible && child.objectName.startsWith("dinnerSuggestion_"))
                    cards.push(child);
            }
            return cards;
        }

        function init() {
            TestData.execute("DELETE FROM recipes");
        }

        function test_theWidthChoosesHowManyCardsShow_data() {
            return [
                { tag: "1000", width: 1000, suggested: 6, cards: 5, cardWidth: 187.2 },
                { tag: "400", width: 400, suggested: 6, cards: 3, cardWidth: 368 / 3 },
                { tag: "2000", width: 2000, suggested: 6, cards: 6, cardWidth: 320 },
                { tag: "two at 400", width: 400, suggested: 2, cards: 2, cardWidth: 368 / 3 },
            ];
        }

        function test_theWidthChoosesHowManyCardsShow(data) {
            suggestions.suggest(test.addRecipes(data.suggested));
            const section = test.strip({ fitWidth: data.width });
            tryCompare(section, "count", data.suggested);
            const cards = test.visibleCards(section);
            compare(cards.length, data.cards);
            for (const card of cards) {
                fuzzyCompare(card.width, data.cardWidth, 1e-6);
                fuzzyCompare(card.height, data.cardWidth * 0.75 + 80, 1e-6);
            }
            fuzzyCompare(findChild(section, "dinnerSuggestionRow").height, data.cardWidth * 0.75 + 84, 1e-6);
        }

        function test_withoutAWidthTheCardsScroll() {
            suggestions.suggest(test.addRecipes(6));
            const section = test.strip({ cardWidth: 148 });
            const list = findChild(section, "dinnerSuggestionCards");
            tryCompare(list, "count", 6);
            verify(list.visible);
            compare(list.height, 148 * 0.75 + 84);
        }

        function test_nothingShowsWithoutSuggestions() {
            suggestions.suggest([]);
            const section = test.strip({ fitWidth: 1000 });
            compare(section.visible, false);
        }

        function test_theHeaderShufflesAndACardWithoutATapOpensItsRecipe() {
            suggestions.suggest(test.addRecipes(3));
            const router = createTemporaryObject(routerComponent, test);
            router.go("/");
            const section = test.strip({ fitWidth: 1000, router: router });
            tryCompare(section, "count", 3);
            const shuffles = suggestions.shuffles;
            findChild(section, "stripHeader").shuffle();
            compare(suggestions.shuffles, shuffles + 1);

            const card = findChild(section, "dinnerSuggestion_r1");
            compare(findChild(card, "dinnerReasonLabel").text, "Quick: 25 min");
            compare(findChild(card, "dinnerCardTitle").text, "Recipe number 1");
            mouseClick(card);
            tryCompare(router, "location", "/recipe/r1");
        }

        function test_aCardWithATapCallsItWithItsRow() {
            suggestions.suggest(test.addRecipes(3));
            let tapped = "";
            const section = test.strip({ fitWidth: 1000, tap: row => tapped = row.recipeId });
            tryCompare(section, "count", 3);
            mouseClick(findChild(section, "dinnerSuggestion_r2"));
            compare(tapped, "r2");
        }

        function test_aHoveredCardRises() {
            suggestions.suggest(test.addRecipes(3));
            const section = test.strip({ fitWidth: 1000 });
            tryCompare(section, "count", 3);
            const card = findChild(section, "dinnerSuggestion_r0");
            const frame = findChild(card, "dinnerCardFrame");
            compare(frame.y, 0);
            mouseMove(card, card.width / 2, card.height / 2);
            tryCompare(frame, "y", -2);
        }

        function test_chipsTakeTheColoursOfTheirGroupAndShortenTheirLabel_data() {
            return [
                { tag: "neutral", tone: 0, foreground: App.appearance.textSecondary, tint: App.appearance.text, alpha: 0.05 },
                { tag: "primary", tone: 1, foreground: App.appearance.primary, tint: App.appearance.primary, alpha: 0.12 },
                { tag: "danger", tone: 2, foreground: App.appearance.danger, tint: App.appearance.danger, alpha: 0.12 },
            ];
        }

        function test_chipsTakeTheColoursOfTheirGroupAndShortenTheirLabel(data) {
            const chip = createTemporaryObject(chipComponent, root, { tone: data.tone });
            compare(chip.foreground, data.foreground);
            fuzzyCompare(chip.color.a, data.alpha, 0.01);
            fuzzyCompare(chip.color.r, data.tint.r, 0.01);
            verify(findChild(chip, "dinnerReasonLabel").truncated);
        }

        function test_theHomeCardOpensCookFromPantryWithAnEmptyPantry() {
            const router = createTemporaryObject(routerComponent, test);
            router.go("/");
            const card = createTemporaryObject(homeCardComponent, root, { router: router });
            tryCompare(findChild(card, "pantryHomeCardAction"), "text", "Add items");
            compare(findChild(card, "pantryHomeCardLine").text, "Add what's in your pantry and see which recipes you can cook");
            mouseClick(card);
            tryCompare(router, "location", "/pantry-cooking");
        }
    }
}
