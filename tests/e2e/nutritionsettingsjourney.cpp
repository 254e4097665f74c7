#include "tests/e2e/nutritionsettingsjourney.h"

#include "app/l10n/applocalizations.h"
#include "tests/e2e/journeys.h"

#include <QQuickItem>

#include <memory>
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

// The recipe's rows come in while it opens and move its nutrition panel down: the item scrolled into
// view until it stays where it was at the last look.
QQuickItem *revealSettled(Robot &robot, const QString &objectName)
{
    QQuickItem *item = nullptr;
    std::optional<QPointF> last;
    robot.waitUntil(
        [&] {
            item = robot.reveal(objectName);
            const QPointF at = item->mapToScene(QPointF());
            return std::exchange(last, at) == at;
        },
        objectName + u" to stay in place"_s);
    return item;
}

} // namespace

// A starter recipe's nutrition panel leads to the settings: the preview in donut style, then redrawn
// as bars, in another palette, iron listed, the groups down to the vitamins; back on the recipe, its
// panel shows the bars.
void nutritionSettings(Robot &robot)
{
    startWithStarterRecipes(robot);
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    goTo(robot, ShellDestination::AllRecipes);
    robot.waitUntil([&] { return robot.shows(u"recipeRow"_s) || robot.shows(u"recipeCard"_s); }, u"the library's recipes"_s);
    robot.click(robot.all(robot.shows(u"recipeRow"_s) ? u"recipeRow"_s : u"recipeCard"_s).constFirst());
    robot.find(u"recipeTitle"_s);
    robot.click(revealSettled(robot, u"nutritionSettingsLink"_s));
    robot.waitForLocation(u"/settings/nutrition"_s);
    robot.find(u"donutView"_s);
    robot.step(u"the nutrition settings with the donut preview"_s);

    robot.click(robot.find(u"touchSegment"_s, texts->chartBars()));
    robot.find(u"barView"_s);
    robot.step(u"the preview redrawn as bars"_s);

    robot.click(robot.reveal(u"paletteSwatch_warm"_s));
    robot.reveal(u"nutritionPreview"_s);
    robot.step(u"the preview in the warm palette"_s);

    QQuickItem *iron = nutrientSwitch(robot, u"iron"_s);
    robot.click(iron);
    robot.waitUntil([&] { return iron->property("checked").toBool(); }, u"iron to be listed"_s);
    robot.step(u"iron listed"_s);

    robot.reveal(u"nutrientRow_choline"_s);
    robot.step(u"the vitamins at the end of the list"_s);

    robot.click(u"nutritionSettingsBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"nutritionSettingsScreen"_s); }, u"the recipe again"_s);
    revealSettled(robot, u"barView"_s);
    robot.step(u"the recipe's panel in bars"_s);
}

} // namespace bw::e2e
