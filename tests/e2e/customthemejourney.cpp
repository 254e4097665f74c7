#include "tests/e2e/customthemejourney.h"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// The colour code its tile shows.
QString customThemeTileCode(Robot &robot, const QString &tile)
{
    auto *code = robot.find(tile)->findChild<QQuickItem *>(u"colorCode"_s);
    if (!code) {
        robot.fail(tile + u" shows no colour code"_s);
    }
    return code->property("text").toString();
}

void showCustomThemeTab(Robot &robot, int tab)
{
    robot.click(robot.find(u"customThemeTab_"_s + QString::number(tab)));
    robot.waitUntil([&] { return robot.find(u"customThemeScreen"_s)->property("currentTab").toInt() == tab && !robot.pagesMoving(); }, u"the tab to show"_s);
    // Until the tab has slid in, a click lands on the one going out.
    QQuickItem *body = robot.find(u"customThemeTabBody_"_s + QString::number(tab));
    QQuickItem *screen = robot.find(u"customThemeScreen"_s);
    robot.waitUntil([&] { return qAbs(body->mapToItem(screen, QPointF()).x()) < 0.5; }, u"the tab to slide in"_s);
}

// From the appearance screen's custom card: the light tab with its preview, colours and presets, the
// dark tab covered by the link, unlinked, a preset loaded on it, and the save, back on the appearance
// screen with the custom theme in force.
void walkCustomTheme(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    robot.open(u"/settings/appearance"_s);
    robot.step(u"the appearance screen"_s);
    robot.click(robot.reveal(u"colorThemeCard_custom"_s));
    robot.find(u"customThemeScreen"_s);
    robot.waitUntil([&] { return !robot.pagesMoving(); }, u"the editor to be in"_s);
    robot.find(u"customThemePreview_0"_s);
    if (customThemeTileCode(robot, u"customThemeTile_0_primary"_s) != u"#6750A4"_s) {
        robot.fail(u"the default primary reads "_s + customThemeTileCode(robot, u"customThemeTile_0_primary"_s));
    }
    robot.step(u"the light tab with its preview"_s);

    robot.reveal(u"customThemeTile_0_accent"_s);
    robot.step(u"the light tab's colours"_s);
    robot.reveal(u"customThemeLink_0"_s);
    robot.step(u"the preset grid and the link button"_s);

    showCustomThemeTab(robot, 1);
    robot.find(u"customThemeLinkedText"_s);
    robot.step(u"the dark tab covered by the link"_s);

    robot.click(robot.find(u"customThemeUnlock"_s));
    robot.waitUntil([&] { return !robot.shows(u"customThemeLinkedOverlay"_s); }, u"the cover to go"_s);
    robot.step(u"the dark tab unlinked"_s);

    robot.click(robot.reveal(u"preset_1_forest"_s));
    robot.waitUntil([&] { return customThemeTileCode(robot, u"customThemeTile_1_primary"_s) == u"#7DB685"_s; }, u"the forest's dark colours"_s);
    robot.reveal(u"customThemeLink_1"_s);
    robot.step(u"the forest preset on the dark tab"_s);

    robot.click(u"customThemeSave"_s);
    robot.waitUntil([&] { return !robot.shows(u"customThemeScreen"_s) && !robot.pagesMoving(); }, u"the editor to close"_s);
    robot.find(u"appearanceScreen"_s);
    robot.step(u"the appearance screen with the custom theme"_s);
}

} // namespace

Journey customThemeJourney()
{
    return { .name = u"custom-theme"_s, .walk = walkCustomTheme };
}

} // namespace bw::e2e
