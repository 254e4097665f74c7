#include "tests/e2e/allergysettingsjourney.h"

#include "app/platform/filepreferences.h"
#include "app/providers/dismissedallergywarnings.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// Opens the allergy settings from the settings list: in the pane beside the sidebar from 900 pixels,
// as its own page below.
void openAllergySettings(Robot &robot)
{
    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    if (robot.window().width() >= 900 && !robot.shows(u"settingsRow_allergies"_s)) {
        robot.click(u"settingsNav_recipes"_s);
        robot.find(u"settingsSection_recipes"_s);
    }
    robot.click(robot.reveal(u"settingsRow_allergies"_s));
    robot.find(u"allergySettingsScreen"_s);
}

// Ticks the allergen's tile, scrolled into view, and waits until it shows the tick.
void tick(Robot &robot, const QString &key)
{
    QQuickItem *tile = robot.reveal(u"allergenTile_"_s + key);
    const bool was = tile->property("ticked").toBool();
    robot.click(tile);
    robot.waitUntil([&] { return tile->property("ticked").toBool() != was; }, key + u" to change"_s);
}

// Two recipes whose warning was turned off on another device and are not in this library: they show
// their ids and the fallback picture, one with six allergens, of which four show.
std::shared_ptr<void> twoTurnedOff(const Folders &folders)
{
    (void)folders.ensureExist();
    FilePreferences preferences(folders);
    preferences.setStringList(DismissedAllergyWarningsNotifier::preferenceKey.toString(),
        { u"recipe_from_the_tablet|milk,eggs,wheat,soy,sesame,treeNuts"_s, u"recipe_from_the_phone|peanuts"_s });
    (void)preferences.flush();
    return {};
}

void walkAllergySettings(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    openAllergySettings(robot);
    robot.find(u"tabBadge1"_s);
    robot.step(u"the allergy settings with nothing chosen"_s);

    tick(robot, u"milk"_s);
    tick(robot, u"peanuts"_s);
    robot.find(robot.window().width() >= 600 ? u"barSaveButton"_s : u"saveFab"_s);
    robot.step(u"two allergens chosen, with the save control"_s);
    tick(robot, u"gelatin"_s);
    robot.step(u"the additional allergens"_s);

    robot.click(u"tab1"_s);
    robot.find(u"disabledTile_recipe_from_the_tablet"_s);
    robot.step(u"the recipes whose warning is turned off"_s);
    robot.click(robot.all(u"restoreButton"_s).constLast());
    robot.waitUntil([&] { return !robot.shows(u"disabledTile_recipe_from_the_phone"_s); }, u"the restored recipe to leave"_s);
    robot.step(u"one recipe's warning restored"_s);
    robot.click(u"restoreAllButton"_s);
    robot.find(u"confirmRestoreAll"_s);
    robot.step(u"the question before restoring every warning"_s);
    robot.click(u"confirmRestoreAll"_s);
    robot.find(u"disabledEmpty"_s);
    robot.waitUntil([&] { return !robot.shows(u"tabBadge1"_s); }, u"the badge to go"_s);
    robot.step(u"no disabled warnings"_s);

    robot.click(u"tab0"_s);
    robot.click(u"allergySettingsBack"_s);
    robot.find(u"discardButton"_s);
    robot.step(u"the question before leaving unsaved edits"_s);
    robot.click(u"saveButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"allergySettingsScreen"_s); }, u"the screen to close"_s);
    robot.step(u"the settings after saving"_s);

    // Opened again it shows the saved choice, in the order chosen.
    openAllergySettings(robot);
    robot.waitUntil([&] { return robot.find(u"allergyCount"_s)->property("text").toString().startsWith(u"3"_s); }, u"the three allergens saved"_s);
    robot.step(u"the saved choice"_s);
}

} // namespace

Journey allergySettingsJourney()
{
    return { .name = u"allergy-settings"_s, .walk = walkAllergySettings, .prepare = twoTurnedOff };
}

} // namespace bw::e2e
