#include "tests/e2e/nutritionsettingsjourney.h"

#include "tests/e2e/journeys.h"

#include <QQuickItem>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// The switch of a nutrient's row, scrolled into view.
QQuickItem *nutrientSwitch(Robot &robot, const QString &key)
{
    QQuickItem *row = robot.reveal(u"nutrientRow_"_s + key);
    auto *toggle = row->findChild<QQuickItem *>(u"nutrientSwitch"_s);
    if (!toggle) {
        robot.fail(u"the row of "_s + key + u" has no switch"_s);
    }
    return toggle;
}

// The scrolled view of the recipe whose title shows.
QQuickItem *recipeScroller(Robot &robot)
{
    QQuickItem *scroller = robot.find(u"recipeTitle"_s);
    while (scroller && !scroller->inherits("QQuickFlickable")) {
        scroller = scroller->parentItem();
    }
    if (!scroller) {
        robot.fail(u"the recipe is in no scrolled view"_s);
    }
    return scroller;
}

// The recipe's rows come in while it opens and move its nutrition panel down: the item is scrolled
// into view once the recipe's content stays as long as it was at the last look.
QQuickItem *revealSettled(Robot &robot, QQuickItem *recipe, const QString &objectName)
{
    std::optional<qreal> last;
    robot.waitUntil(
        [&] {
            const qreal height = recipe->property("contentHeight").toReal();
            return std::exchange(last, height) == height;
        },
        u"the recipe's rows to be in"_s);
    return robot.reveal(objectName);
}

// The chart style selector's segment of the value ("donut", "bars"), in whatever language.
QQuickItem *chartSegment(Robot &robot, const QString &value)
{
    QQuickItem *selector = robot.find(u"chartStyleSelector"_s);
    for (QQuickItem *segment : robot.all(u"touchSegment"_s)) {
        if (selector->isAncestorOf(segment) && segment->property("entry").value<QObject *>()->property("value").toString() == value) {
            return segment;
        }
    }
    robot.fail(u"no segment for "_s + value);
}

} // namespace

// A starter recipe's nutrition panel leads to the settings: the preview in donut style, the bulk
// calculation over the library opened and cancelled, the preview redrawn as bars and in another
// palette, iron listed and the defaults back, the groups down to the vitamins; back on the recipe, its
// panel draws bars.
void nutritionSettings(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    goTo(robot, ShellDestination::AllRecipes);
    robot.waitUntil([&] { return robot.shows(u"recipeRow"_s) || robot.shows(u"recipeCard"_s); }, u"the library's recipes"_s);
    robot.click(robot.all(robot.shows(u"recipeRow"_s) ? u"recipeRow"_s : u"recipeCard"_s).constFirst());
    QQuickItem *recipe = recipeScroller(robot);
    robot.click(revealSettled(robot, recipe, u"nutritionSettingsLink"_s));
    robot.waitForLocation(u"/settings/nutrition"_s);
    robot.find(u"donutView"_s);
    robot.step(u"the nutrition settings with the donut preview"_s);

    robot.click(u"bulkNutritionLibraryRow"_s);
    robot.find(u"choiceBody"_s, {}, 30s);
    robot.step(u"the bulk calculation over the whole library"_s);
    robot.click(u"cancelButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"bulkNutritionSheet"_s); }, u"the sheet to close"_s);

    robot.click(chartSegment(robot, u"bars"_s));
    robot.find(u"barView"_s);
    robot.step(u"the preview redrawn as bars"_s);

    robot.click(robot.reveal(u"paletteSwatch_warm"_s));
    robot.reveal(u"nutritionPreview"_s);
    robot.step(u"the preview in the warm palette"_s);

    QQuickItem *iron = nutrientSwitch(robot, u"iron"_s);
    robot.click(iron);
    robot.waitUntil([&] { return iron->property("checked").toBool(); }, u"iron to be listed"_s);
    robot.step(u"iron listed"_s);
    // Saturated fat, just under the reset button, shows the reset take it away again.
    QQuickItem *saturatedFat = nutrientSwitch(robot, u"saturatedFat"_s);
    robot.click(saturatedFat);
    robot.click(robot.reveal(u"resetNutrientsButton"_s));
    robot.waitUntil([&] { return !saturatedFat->property("checked").toBool() && !iron->property("checked").toBool(); }, u"the defaults to be listed"_s);
    robot.step(u"the nutrients reset to the defaults"_s);

    robot.reveal(u"nutrientRow_choline"_s);
    robot.step(u"the vitamins at the end of the list"_s);

    robot.click(u"nutritionSettingsBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"nutritionSettingsScreen"_s); }, u"the recipe again"_s);
    // Its panel draws bars now. Part-way down, the recipe's rows pass under the pane's picture header,
    // which the robot does not take for opaque: the recipe is read from its top again.
    QQuickItem *bars = revealSettled(robot, recipe, u"barView"_s);
    while (robot.scrollPages(bars, -1)) { }
    robot.find(u"recipeTitle"_s);
    robot.step(u"the recipe again"_s);
}

} // namespace bw::e2e
