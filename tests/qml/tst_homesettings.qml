import QtQuick
import QtQuick.Controls
import QtTest
import Brindlewick
import BrindlewickTest
import BrindlewickTesting

// The home screen's settings over the test root's settings (and its seeded library, for the home that
// follows them): the introduction, the switches in their groups, the jump-back-in parts and their count,
// the two routes that show the screen, and the desktop home changing at once.
Item {
    id: root

    width: 900
    height: 800

    readonly property var planning: ["nextSevenDays", "shoppingList", "whatCanIMake", "dinnerIdeas"]
    readonly property var recipes: ["libraryChips", "jumpBackIn", "favorites", "browse", "cookbookShelf"]
    readonly property var tips: ["guidesTip", "backupReminder", "cookbookUpdates"]
    readonly property var parts: ["jump-back-in-meals", "jump-back-in-pinned", "jump-back-in-recent"]

    HomeFixture {
        id: fixture
    }

    Component {
        id: screenComponent

        HomeScreenSettingsScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: routerComponent

        AppRouter {}
    }

    Component {
        id: routerViewComponent

        AppRouterView {
            anchors.fill: parent
        }
    }

    Component {
        id: homeComponent

        DesktopHome {
            id: desktop

            width: 1280
            height: 840
            home: HomeScreenModel {
                services: App.home
            }
            cookbookId: desktop.home.cookbookId
            emptyView: Component {
                HomeEmptyCookbook {
                    cookbookId: desktop.cookbookId
                }
            }
        }
    }

    Component {
        id: mobileComponent

        MobileHome {
            id: mobile

            width: 400
            height: 800
            home: HomeScreenModel {
                services: App.home
            }
            cookbookId: mobile.home.cookbookId
            emptyView: Component {
                HomeEmptyCookbook {
                    cookbookId: mobile.cookbookId
                }
            }
        }
    }

    TestCase {
        id: test

        name: "HomeScreenSettings"
        when: windowShown

        function init() {
            L10n.setLanguage("en");
            fixture.hideSections([]);
            fixture.setShowSurpriseMe(true);
            fixture.setJumpBackInParts(true, true, true);
            fixture.setHistoryCount(20);
        }

        function show() {
            const screen = createTemporaryObject(screenComponent, root);
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        function named(parent, name) {
            const found = findChild(parent, name);
            verify(found, name);
            return found;
        }

        // Whether the item and every item above it up to the screen are visible.
        function shows(screen, item) {
            for (let above = item; above && above !== screen; above = above.parent) {
                if (!above.visible)
                    return false;
            }
            return true;
        }

        // Scrolls the list until the item shows, as a person scrolls down to it.
        function reveal(screen, item) {
            const list = named(screen, "homeSettingsList");
            const top = item.mapToItem(list.contentItem, 0, 0).y;
            list.contentY = Math.max(0, Math.min(top - 40, list.contentHeight - list.height));
            waitForRendering(screen);
            return item;
        }

        function click(screen, name) {
            mouseClick(reveal(screen, named(screen, name)));
        }

        // The visible items under the node with the objectName, in the order of the item tree.
        function shown(node, name) {
            const found = [];
            const visit = item => {
                if (!item.visible)
                    return;
                if (item.objectName === name)
                    found.push(item);
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i]);
            };
            visit(node);
            return found;
        }

        // The objectNames of the visible switches, group by group.
        function switchesByGroup(screen) {
            return shown(screen, "homeSettingsGroup").map(group => {
                const names = [];
                const visit = item => {
                    if (!item.visible)
                        return;
                    if (item instanceof Switch)
                        names.push(item.objectName);
                    for (let i = 0; i < item.children.length; ++i)
                        visit(item.children[i]);
                };
                visit(group);
                return names;
            });
        }

        function test_theIntroAndTheThirteenSwitchesInThreeGroups() {
            const screen = show();
            compare(named(screen, "screenTitle").text, "Home screen");
            compare(named(screen, "homeSettingsIntro").text, "Turn off what you do not use to keep Home tidy. The greeting, the search bar and the add button always stay.");
            compare(named(screen, "homeSettingsIntro").color, App.appearance.textSecondary);
            compare(shown(screen, "homeSettingsGroupTitle").map(title => title.text), ["Planning", "Recipes", "Tips and reminders"]);
            const sections = names => names.map(name => "home-section-" + name);
            // The parts stand under the jump-back-in switch while it is on.
            compare(switchesByGroup(screen), [
                sections(root.planning),
                ["home-section-libraryChips", "home-section-jumpBackIn"].concat(root.parts, sections(["favorites", "browse", "cookbookShelf"])),
                ["home-section-craving"].concat(sections(root.tips)),
            ]);
            for (const group of switchesByGroup(screen)) {
                for (const key of group)
                    verify(named(screen, key).checked, key);
            }
            const favorites = named(screen, "home-section-favorites").parent.parent;
            compare(named(favorites, "homeSettingsTitle").text, "Favorites");
            compare(named(favorites, "homeSettingsSubtitle").text, "Your favorite recipes in a row");
            compare(named(favorites, "homeSettingsIcon").name, "favorite_border");
            const craving = named(screen, "home-section-craving").parent.parent;
            compare(named(craving, "homeSettingsTitle").text, "What are you craving?");
        }

        // Each switch stores its own setting: the home's sections, the craving button, the parts.
        function test_aSwitchStoresItsSetting_data() {
            return [
                { tag: "a section", key: "home-section-favorites", off: () => TestData.storedList("home_hidden_sections").indexOf("favorites") >= 0 },
                { tag: "the craving button", key: "home-section-craving", off: () => TestData.booleanPreference("show_surprise_me") === false },
                { tag: "today's meals", key: "jump-back-in-meals", off: () => TestData.booleanPreference("quick_access_show_meal_plan") === false },
                { tag: "pinned", key: "jump-back-in-pinned", off: () => TestData.booleanPreference("quick_access_show_pinned") === false },
                { tag: "recently viewed", key: "jump-back-in-recent", off: () => TestData.booleanPreference("quick_access_show_history") === false },
            ];
        }

        function test_aSwitchStoresItsSetting(data) {
            const screen = show();
            const toggle = named(screen, data.key);
            click(screen, data.key);
            verify(!toggle.checked);
            verify(data.off());
            // A press on the row beside the switch changes it too.
            mouseClick(toggle.parent.parent, 30, toggle.parent.parent.height / 2);
            verify(toggle.checked);
            verify(!data.off());
        }

        function test_jumpBackInOffHidesItsPartsAndOnTurnsThemOn() {
            const screen = show();
            const count = named(screen, "jumpBackInCountRow");
            verify(shows(screen, count));
            for (const part of root.parts)
                click(screen, part);
            verify(!shows(screen, count), "no count without the recently viewed part");
            click(screen, "home-section-jumpBackIn");
            verify(!named(screen, "home-section-jumpBackIn").checked);
            for (const part of root.parts)
                verify(!shows(screen, named(screen, part)), part + " hidden");
            verify(!shows(screen, count));

            click(screen, "home-section-jumpBackIn");
            for (const part of root.parts) {
                verify(shows(screen, named(screen, part)), part + " shown");
                verify(named(screen, part).checked, part + " on");
            }
            verify(shows(screen, count));
            compare(TestData.storedList("home_hidden_sections"), []);
        }

        function test_theRecentPartShowsTheCountRowWithTheStoredCount() {
            fixture.setHistoryCount(7);
            const screen = show();
            const count = named(screen, "jumpBackInCountRow");
            click(screen, "jump-back-in-recent");
            verify(!shows(screen, count));
            click(screen, "jump-back-in-recent");
            verify(shows(screen, count));
            compare(named(screen, "jumpBackInCountValue").text, "7");
            compare(named(screen, "jump-back-in-count").value, 7);
            compare(named(screen, "jumpBackInCountTitle").text, "How many recently viewed to show");
        }

        function test_aStoredCountOf25() {
            fixture.setHistoryCount(25);
            const screen = show();
            const slider = named(screen, "jump-back-in-count");
            compare(slider.from, 3);
            compare(slider.to, 20);
            compare(slider.stepSize, 1);
            compare(slider.value, 20);
            compare(slider.label, "25");
            compare(named(screen, "jumpBackInCountValue").text, "25");
            compare(fixture.storedHistoryCount(), 25, "showing the slider stores nothing");

            // Held, it shows its label with the stored count.
            reveal(screen, slider);
            mousePress(slider.handle);
            tryVerify(() => slider.labelTip.visible);
            compare(slider.labelTip.text, "25");
            mouseRelease(slider.handle);
            tryVerify(() => !slider.labelTip.visible, 2000, "the label goes with the press");
        }

        // Dragged past either end or stepped by the keys, the slider stores whole counts from 3 to 20,
        // one on every change.
        function test_movingTheSliderStoresOnly3To20() {
            fixture.setHistoryCount(25);
            const screen = show();
            const slider = reveal(screen, named(screen, "jump-back-in-count"));
            const y = slider.height / 2;
            mousePress(slider, slider.width - 2, y);
            compare(fixture.storedHistoryCount(), 25, "a press where the slider stands stores nothing");
            const stored = [];
            for (let step = 1; step <= 6; ++step) {
                mouseMove(slider, slider.width - step * slider.width / 4, y);
                stored.push(fixture.storedHistoryCount());
                compare(named(screen, "jumpBackInCountValue").text, String(fixture.storedHistoryCount()));
            }
            verify(stored.indexOf(25) < 0, "every move stored a count: " + stored);
            mouseMove(slider, slider.width + 200, y);
            compare(fixture.storedHistoryCount(), 20);
            mouseMove(slider, -300, y);
            mouseRelease(slider, -300, y);
            compare(fixture.storedHistoryCount(), 3);
            compare(slider.value, 3);
            for (const count of stored)
                verify(Number.isInteger(count) && count >= 3 && count <= 20, "stored " + count);

            slider.forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(fixture.storedHistoryCount(), 4);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            compare(fixture.storedHistoryCount(), 3);
            compare(named(screen, "jumpBackInCountValue").text, "3");
        }

        function test_theSwitchesFollowTheSettingsFromElsewhere() {
            const screen = show();
            fixture.hideSections(["browse"]);
            verify(!named(screen, "home-section-browse").checked);
            fixture.setShowSurpriseMe(false);
            verify(!named(screen, "home-section-craving").checked);
            fixture.setHistoryCount(12);
            compare(named(screen, "jump-back-in-count").value, 12);
        }

        function test_theTextsFollowTheLanguage() {
            const screen = show();
            L10n.setLanguage("de");
            compare(named(screen, "homeSettingsIntro").text, L10n.homeSettingsIntro);
            compare(named(screen, "screenTitle").text, L10n.settingsHomeScreen);
            verify(L10n.homeSettingsIntro !== "Turn off what you do not use to keep Home tidy. The greeting, the search bar and the add button always stay.");
            verify(named(screen, "home-section-jumpBackIn").checked);
        }

        // Both routes show the one screen with the same switches and values.
        function test_bothRoutesShowTheSameList() {
            fixture.hideSections(["favorites", "guidesTip"]);
            fixture.setJumpBackInParts(true, false, true);
            fixture.setHistoryCount(9);
            const seen = [];
            for (const location of ["/settings/home-screen", "/settings/quick-access"]) {
                const router = createTemporaryObject(routerComponent, root);
                const view = createTemporaryObject(routerViewComponent, root, { "router": router });
                router.go(location);
                tryVerify(() => view.currentPage instanceof HomeScreenSettingsScreen, 5000, location);
                const page = view.currentPage;
                compare(page.screen, "HomeScreenSettingsScreen");
                waitForRendering(page);
                const switches = switchesByGroup(page);
                const values = {};
                for (const group of switches) {
                    for (const key of group)
                        values[key] = named(page, key).checked;
                }
                seen.push({
                    "switches": switches,
                    "values": values,
                    "count": named(page, "jump-back-in-count").value,
                    "countText": named(page, "jumpBackInCountValue").text
                });
                view.destroy();
            }
            compare(seen[1], seen[0]);
            compare(seen[0].switches.length, 3);
            compare(seen[0].values["home-section-favorites"], false);
            compare(seen[0].values["home-section-guidesTip"], false);
            compare(seen[0].values["jump-back-in-pinned"], false);
            compare(seen[0].values["jump-back-in-meals"], true);
            compare(seen[0].count, 9);
            compare(seen[0].countText, "9");
        }

        // The homes beside the settings lose a section the moment its switch goes off, and with every
        // section but the library shortcuts off the desktop home says that all of Home is turned off.
        function test_theHomesFollowAtOnce() {
            const desktop = createTemporaryObject(homeComponent, root);
            const mobile = createTemporaryObject(mobileComponent, root);
            const home = desktop.home;
            for (const model of [home, mobile.home])
                tryVerify(() => model.status === HomeScreenModel.Ready && !model.recipesLoading, 10000);
            const screen = show();
            screen.z = 1;
            verify(home.desktopRows.indexOf("favorites") >= 0);
            verify(mobile.home.mobileRows.indexOf("favorites") >= 0);
            click(screen, "home-section-favorites");
            verify(home.desktopRows.indexOf("favorites") < 0, "favorites gone from the desktop home");
            verify(mobile.home.mobileRows.indexOf("favorites") < 0, "favorites gone from the narrow home");
            verify(!findChild(desktop, "homeRow_favorites") || !findChild(desktop, "homeRow_favorites").visible);

            for (const name of root.planning.concat(root.recipes.slice(1), root.tips)) {
                if (named(screen, "home-section-" + name).checked)
                    click(screen, "home-section-" + name);
            }
            compare(home.desktopRows, ["edit"]);
            verify(home.desktopAllHidden);
            tryVerify(() => findChild(desktop, "homeAllHiddenMessage") !== null && findChild(desktop, "homeAllHiddenMessage").visible);
            compare(findChild(desktop, "homeAllHiddenMessage").text, "Every section of Home is turned off.");
            verify(findChild(desktop, "home-edit").visible, "the way back to the settings");
        }
    }
}
