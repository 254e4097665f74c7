#include "tests/e2e/homejourneys.h"

#include "app/providers/appsettings.h"
#include "tests/e2e/journeys.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// The text an item shows, read from its text property.
[[nodiscard]] QString desktopText(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// The recipe open on the recipe screen, back home through the sidebar's Home.
void backHome(Robot &robot)
{
    goTo(robot, ShellDestination::Home);
    robot.find(u"desktopHome"_s);
}

// The visible card of the recipe in the section (the same recipe can stand in another row too).
[[nodiscard]] QQuickItem *cardIn(Robot &robot, QQuickItem *section, const QString &title)
{
    for (QQuickItem *card : robot.all(u"homeRecipeCard"_s, title)) {
        for (QQuickItem *above = card->parentItem(); above; above = above->parentItem()) {
            if (above == section) {
                return card;
            }
        }
    }
    robot.fail(u"no card of \"%1\" in the section"_s.arg(title));
}

} // namespace

// The dashboard at 1280×840: the greeting and the sections of the starter cookbook, a shopping item
// ticked off on the glance card, a recipe planned for today and opened again from "Jump back in", the
// split button's menu, every section turned off, and the shelf's empty cookbook chosen.
void walkDesktopHome(Robot &robot)
{
    robot.find(u"desktopHome"_s);
    if (desktopText(robot.find(u"headerTitle"_s)).isEmpty()) {
        robot.fail(u"the home has no greeting"_s);
    }
    robot.find(u"homeWeekCard"_s);
    robot.find(u"homeShoppingCard"_s);
    // 1280 pixels hold five of the seven days.
    robot.waitUntil(
        [&] { return robot.all(u"homeMealChip"_s).isEmpty() && robot.all(u"dayColumnEmpty"_s).size() == 5 && robot.all(u"homeDayColumn"_s).size() == 5; },
        u"five days without a meal"_s);
    robot.step(u"the home with nothing planned"_s);

    const QString toBuy = desktopText(robot.find(u"homeShoppingToBuy"_s));
    const QString first = desktopText(robot.all(u"glanceItemName"_s).constFirst());
    robot.click(robot.all(u"homeGlanceItem"_s).constFirst());
    robot.waitUntil([&] { return desktopText(robot.find(u"homeShoppingToBuy"_s)) != toBuy && !robot.shows(u"glanceItemName"_s, first); },
        u"the ticked item to leave the card"_s);
    robot.step(u"a shopping item ticked off"_s);

    // A course chip opens the cookbook's recipes of that course; the first of them is planned for today.
    robot.click(robot.reveal(u"homeBrowseChip"_s));
    robot.waitUntil([&] { return robot.location().startsWith(u"/recipes?"_s); }, u"the course's recipes"_s);
    robot.click(robot.find(u"recipeCard"_s));
    const QString title = desktopText(robot.find(u"recipeTitle"_s));
    robot.click(u"action_mealPlan"_s);
    robot.click(robot.find(u"addToMealPlanButton"_s));
    robot.waitUntil([&] { return !robot.shows(u"addToMealPlanButton"_s); }, u"the meal to be planned"_s);
    backHome(robot);
    robot.find(u"homeMealChip"_s, title);
    robot.step(u"the settled home with a meal planned for today"_s);

    QQuickItem *jumpBackIn = robot.reveal(u"homeJumpBackIn"_s);
    robot.step(u"the recipe opened last in Jump back in"_s);
    robot.click(cardIn(robot, jumpBackIn, title));
    robot.find(u"recipeTitle"_s, title);
    robot.step(u"the recipe opened from Jump back in"_s);
    backHome(robot);

    robot.click(u"homeSplitMenu"_s);
    robot.find(u"contextMenuRow"_s);
    robot.step(u"the split button's menu"_s);
    robot.click(u"homeSplitMenu"_s);
    robot.waitUntil([&] { return !robot.shows(u"contextMenuRow"_s); }, u"the menu to close on a second press"_s);

    const auto sections = MemberNames<HomeSection>::names;
    for (std::size_t section = 0; section < sections.size(); ++section) {
        robot.showHomeSection(HomeSection(section), false);
    }
    robot.find(u"homeAllHiddenMessage"_s);
    robot.step(u"every section turned off"_s);
    for (std::size_t section = 0; section < sections.size(); ++section) {
        robot.showHomeSection(HomeSection(section), true);
    }
    robot.find(u"homeWeekCard"_s);
    robot.step(u"every section back on"_s);

    robot.reveal(u"homeShelfTile"_s);
    robot.step(u"the browse chips and the cookbook shelf"_s);
    robot.click(robot.find(u"homeShelfTile"_s, u"Weeknight Dinners"_s));
    robot.waitForLocation(u"/recipes"_s);
    backHome(robot);
    robot.find(u"homeEmptyCookbook"_s);
    robot.step(u"the empty cookbook chosen on the shelf"_s);
}

} // namespace bw::e2e
