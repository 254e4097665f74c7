#include "tests/e2e/settingsdatajourney.h"

#include "app/ui/shell/shelldestination.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// How often the program asked to end; the robot's program keeps running so the progress is seen.
std::atomic<int> g_quits { 0 };

// The dialog that holds the item of this name, once it stands open (a dialog is found by what it shows).
QQuickItem *openDialog(Robot &robot, const QString &name)
{
    QQuickItem *dialog = robot.find(name);
    robot.waitUntil([&] { return !robot.pagesMoving(); }, name + u" to settle"_s);
    return dialog;
}

// After the first start the settings open from the shell and the data section shows: the export sheet
// folded and then unfolded, closed again; then "Delete Data": the choice, the warning with both boxes
// ticked, the final confirmation with the word typed, and the progress that nothing closes, over which
// the program asks to end.
void walk(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    if (robot.window().width() >= 900) {
        robot.click(robot.find(u"settingsNav_data"_s));
    }
    robot.reveal(u"settingsDataRow_deleteData"_s);
    robot.step(u"the data section"_s);

    robot.click(robot.reveal(u"settingsDataRow_export"_s));
    robot.find(u"exportOptionsSheet"_s);
    robot.find(u"exportSaveToDevice"_s);
    robot.step(u"the export sheet"_s);
    robot.click(u"exportAdvancedToggle"_s);
    robot.find(u"exportChoice0"_s);
    robot.step(u"the export sheet with its advanced options"_s);
    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.shows(u"exportOptionsSheet"_s); }, u"the export sheet to close"_s);

    robot.click(robot.reveal(u"settingsDataRow_deleteData"_s));
    openDialog(robot, u"resetLocalChoice"_s);
    robot.step(u"what to delete"_s);
    robot.click(u"resetAllChoice"_s);
    openDialog(robot, u"allDataUnderstand"_s);
    robot.step(u"the warning before everything is deleted"_s);
    robot.click(u"allDataUnderstand"_s);
    robot.click(u"allDataNoUndo"_s);
    robot.findEnabled(u"allDataContinue"_s);
    robot.step(u"both boxes ticked"_s);
    robot.click(u"allDataContinue"_s);
    openDialog(robot, u"typeDeleteField"_s);
    robot.step(u"the final confirmation"_s);
    robot.type(u"delete"_s);
    robot.findEnabled(u"typeDeleteConfirm"_s);
    robot.step(u"the word typed"_s);
    const int before = g_quits.load();
    robot.click(u"typeDeleteConfirm"_s);
    robot.find(u"resetProgressSpinner"_s);
    robot.waitUntil([&] { return g_quits.load() > before; }, u"the program to be asked to end"_s);
    robot.step(u"the deletion's progress"_s);
    // Nothing closes it: Escape leaves it on screen.
    robot.key(Qt::Key_Escape);
    robot.find(u"resetProgressSpinner"_s);
}

} // namespace

Journey settingsDataJourney()
{
    return { .name = u"settings-data"_s, .walk = walk, .seams = [](AppRoot::Seams &seams) { seams.quitApp = [] { ++g_quits; }; } };
}

} // namespace bw::e2e
