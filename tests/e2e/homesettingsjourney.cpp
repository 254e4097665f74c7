#include "tests/e2e/homesettingsjourney.h"

#include "tests/e2e/journeys.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// Clicks the switch, scrolled into view, and waits until it shows the other value.
void flip(Robot &robot, const QString &key)
{
    QQuickItem *toggle = robot.reveal(key);
    const bool was = toggle->property("checked").toBool();
    robot.click(toggle);
    robot.waitUntil([&] { return toggle->property("checked").toBool() != was; }, key + u" to change"_s);
}

} // namespace

// After the first start, the home's "Edit Home screen" opens the settings: the switches in their
// groups, the jump-back-in parts with the count, the count moved along its slider, the count row gone
// with the recently viewed part and back with it, and the shopping list switched off, which the home
// no longer shows once the page is left.
void homeSettings(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    const bool desktop = robot.window().width() >= 900;
    const QString homeName = desktop ? u"desktopHome"_s : u"mobileHome"_s;
    const QString shoppingName = desktop ? u"homeShoppingCard"_s : u"homeShoppingPanel"_s;
    robot.find(homeName);
    robot.find(shoppingName);

    robot.click(robot.reveal(u"home-edit"_s));
    robot.waitForLocation(u"/settings/home-screen"_s);
    robot.find(u"homeSettingsIntro"_s);
    robot.step(u"the home screen settings"_s);

    QQuickItem *slider = robot.reveal(u"jump-back-in-count"_s);
    robot.step(u"the jump-back-in parts and the count"_s);
    // A press a quarter along the track moves the slider there, and the number beside it follows.
    robot.click(slider, QPointF(slider->width() / 4, slider->height() / 2));
    robot.waitUntil([&] { return robot.find(u"jumpBackInCountValue"_s)->property("text").toString() != u"20"_s; }, u"the count to follow the slider"_s);
    robot.waitUntil(
        [&] { return !slider->property("labelTip").value<QObject *>()->property("visible").toBool(); }, u"the slider's label to go with the press"_s);
    robot.step(u"fewer recently viewed recipes"_s);
    flip(robot, u"jump-back-in-recent"_s);
    robot.waitUntil([&] { return !robot.shows(u"jump-back-in-count"_s); }, u"the count row to go"_s);
    robot.step(u"recently viewed switched off"_s);
    flip(robot, u"jump-back-in-recent"_s);
    robot.find(u"jump-back-in-count"_s);

    robot.reveal(u"home-section-cookbookUpdates"_s);
    robot.step(u"the tips and reminders"_s);

    flip(robot, u"home-section-shoppingList"_s);
    robot.step(u"the shopping list switched off"_s);

    robot.click(u"homeSettingsBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"homeScreenSettingsScreen"_s); }, u"the home again"_s);
    robot.find(homeName);
    robot.waitUntil([&] { return !robot.shows(shoppingName); }, u"the shopping list to be gone from the home"_s);
    robot.step(u"the home without the shopping list"_s);
}

} // namespace bw::e2e
