#include "tests/e2e/homejourneys.h"

#include "app/providers/appsettings.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw::e2e {

// Named apart from the desktop walk's helpers, which the unity build puts in the same unit.
namespace {

[[nodiscard]] QString narrowText(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

[[nodiscard]] bool narrowAddButtonExtended(Robot &robot)
{
    return robot.find(u"homeAddFab"_s)->property("extended").toBool();
}

// Chooses the cookbook in the switcher's picker and waits until the home shows it.
void switchNarrowCookbook(Robot &robot, const QString &name)
{
    robot.click(u"homeCookbookSwitcher"_s);
    robot.find(u"homeCookbookPicker"_s);
    robot.click(u"pickerCookbook"_s, name);
    robot.waitUntil([&] { return !robot.shows(u"homeCookbookPicker"_s) && narrowText(robot.find(u"homeCookbookName"_s)) == name; },
        u"the picker to close on the chosen cookbook"_s);
}

} // namespace

// The narrow home, at 800×700 beside the rail and at 400×800 over the tab bar: the header and the
// panels of the starter cookbook, a day chosen in the week, a shopping item ticked off, the add button
// shrinking on the way down and back on the way up, every section turned off, and the picker's empty
// cookbook chosen and left again.
void walkMobileHome(Robot &robot)
{
    robot.find(u"mobileHome"_s);
    if (narrowText(robot.find(u"homeGreeting"_s)).isEmpty()) {
        robot.fail(u"the home has no greeting"_s);
    }
    robot.find(u"homeWeekPanel"_s);
    robot.find(u"homeShoppingPanel"_s);
    robot.waitUntil([&] { return robot.shows(u"homeNothingPlanned"_s) && robot.shows(u"glanceItem"_s); }, u"today without a meal and the list's items"_s);
    robot.step(u"the narrow home with nothing planned"_s);

    const QList<QQuickItem *> days = robot.all(u"dayCell"_s);
    if (days.size() != 7) {
        robot.fail(u"the week shows %1 days"_s.arg(days.size()));
    }
    const QString todayLabel = narrowText(robot.find(u"weekDayLabel"_s));
    robot.click(days.at(2));
    robot.waitUntil([&] { return narrowText(robot.find(u"weekDayLabel"_s)) != todayLabel; }, u"the chosen day's label"_s);
    robot.step(u"the third day chosen"_s);

    const QString toBuy = narrowText(robot.find(u"shoppingToBuy"_s));
    const QString first = robot.all(u"glanceItem"_s).constFirst()->property("name").toString();
    robot.click(robot.all(u"glanceItem"_s).constFirst());
    robot.waitUntil(
        [&] { return narrowText(robot.find(u"shoppingToBuy"_s)) != toBuy && !robot.shows(u"glanceName"_s, first); }, u"the ticked item to leave the panel"_s);
    robot.step(u"a shopping item ticked off"_s);

    // Two pages down and one back up: the button shrinks on the way down and shows its label again on
    // the way up while the column is still far from the top.
    QQuickItem *body = robot.find(u"homeBody"_s);
    robot.scrollPages(body, 2);
    robot.waitUntil([&] { return !narrowAddButtonExtended(robot); }, u"the add button to shrink to its icon"_s);
    robot.step(u"scrolled down, the add button shrunk"_s);
    robot.scrollPages(body, -1);
    robot.waitUntil([&] { return narrowAddButtonExtended(robot) && body->property("contentY").toDouble() > 40; }, u"the add button to show its label again"_s);
    robot.step(u"scrolled back up, the add button extended"_s);
    robot.scrollPages(body, -3);

    const auto sections = MemberNames<HomeSection>::names;
    for (std::size_t section = 0; section < sections.size(); ++section) {
        robot.showHomeSection(HomeSection(section), false);
    }
    robot.find(u"homeAllHiddenMessage"_s);
    robot.step(u"every section turned off"_s);
    for (std::size_t section = 0; section < sections.size(); ++section) {
        robot.showHomeSection(HomeSection(section), true);
    }
    robot.find(u"homeWeekPanel"_s);

    const QString starter = narrowText(robot.find(u"homeCookbookName"_s));
    robot.click(u"homeCookbookSwitcher"_s);
    robot.find(u"pickerCookbook"_s);
    robot.step(u"the cookbook picker"_s);
    robot.click(u"pickerCookbook"_s, u"Weeknight Dinners"_s);
    robot.waitUntil([&] { return !robot.shows(u"homeCookbookPicker"_s) && robot.shows(u"homeEmptyCookbook"_s); }, u"the empty cookbook chosen in the picker"_s);
    if (robot.shows(u"homeAddFab"_s) || robot.shows(u"homeCravingButton"_s) || robot.shows(u"homeRecipeCount"_s)) {
        robot.fail(u"the empty cookbook shows the add button, the craving button or a recipe count"_s);
    }
    robot.step(u"the empty cookbook chosen"_s);
    switchNarrowCookbook(robot, starter);
    robot.find(u"homeWeekPanel"_s);
}

} // namespace bw::e2e
