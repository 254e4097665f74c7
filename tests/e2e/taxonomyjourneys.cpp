#include "tests/e2e/taxonomyjourneys.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/filepreferences.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/ui/shell/shelldestination.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// Opens a row of the settings' manage section: wide, the section is picked in the sidebar first.
void openManageRow(Robot &robot, const QString &row)
{
    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    if (robot.window().width() >= 900 && !robot.shows(u"settingsRow_"_s + row)) {
        robot.click(u"settingsNav_manage"_s);
        robot.find(u"settingsSection_manage"_s);
    }
    robot.click(robot.reveal(u"settingsRow_"_s + row));
}

// The add control of the categories or courses screen: the title bar's plus from 600 pixels, the
// floating button below.
void tapAdd(Robot &robot)
{
    robot.click(robot.window().width() >= 600 ? u"addInTitleBar"_s : u"addFab"_s);
    robot.find(u"nameField"_s);
    robot.waitUntil([&] { return !robot.pagesMoving(); }, u"the dialog to settle"_s);
}

// Adds an entry with the default emoji.
void addEntry(Robot &robot, const QString &name, const QString &after)
{
    tapAdd(robot);
    robot.click(u"nameField"_s);
    robot.type(name);
    if (!after.isEmpty()) {
        robot.step(after);
    }
    robot.click(u"saveEntry"_s);
    robot.waitUntil([&] { return !robot.shows(u"nameField"_s); }, u"the dialog to close once the entry is written"_s);
    // The cookbook's own entries follow the built-in ones, at the end of the list.
    QQuickItem *list = robot.find(u"taxonomyList"_s);
    while (robot.scrollPages(list, 1)) { }
    robot.findText(name);
}

void backFrom(Robot &robot, const QString &back, const QString &screen)
{
    if (robot.shows(back)) {
        robot.click(back);
    } else {
        robot.key(Qt::Key_Escape);
    }
    robot.waitUntil([&] { return !robot.shows(screen); }, screen + u" to close"_s);
}

// The categories with two of the cookbook's own after the built-in ones, the edit and the delete
// question, the restore's question cancelled; the courses with one of their own.
void manageTaxonomy(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    openManageRow(robot, u"categories"_s);
    robot.find(u"manageCategoriesScreen"_s);
    robot.find(u"taxonomyList"_s);
    robot.step(u"the built-in categories"_s);

    addEntry(robot, u"Vegan"_s, u"the add dialog with a name"_s);
    addEntry(robot, u"Zucchini"_s, {});
    robot.step(u"two categories of the cookbook after the built-in ones"_s);

    QQuickItem *deleteButton = nullptr;
    for (QQuickItem *button : robot.all(u"deleteEntry"_s)) {
        if (button->isVisible()) {
            deleteButton = button;
        }
    }
    if (!deleteButton) {
        robot.fail(u"no custom entry offers a delete button"_s);
    }
    robot.scrollIntoView(deleteButton);
    robot.click(deleteButton);
    robot.find(u"deleteEntryDialogQuestion"_s);
    robot.waitUntil([&] { return !robot.pagesMoving(); }, u"the question to settle"_s);
    robot.step(u"the delete question"_s);
    robot.click(u"deleteEntryDialogCancel"_s);
    robot.waitUntil([&] { return !robot.shows(u"deleteEntryDialogQuestion"_s); }, u"the question to close"_s);

    robot.click(u"taxonomyMenu"_s);
    robot.click(u"restoreDefaults"_s);
    robot.find(u"restoreDefaultsDialogQuestion"_s);
    robot.waitUntil([&] { return !robot.pagesMoving(); }, u"the question to settle"_s);
    robot.step(u"the question before the custom categories go"_s);
    robot.click(u"restoreDefaultsDialogCancel"_s);
    robot.waitUntil([&] { return !robot.shows(u"restoreDefaultsDialogQuestion"_s); }, u"the question to close"_s);
    backFrom(robot, u"taxonomyBack"_s, u"manageCategoriesScreen"_s);

    openManageRow(robot, u"courses"_s);
    robot.find(u"manageCoursesScreen"_s);
    robot.step(u"the built-in courses"_s);
    addEntry(robot, u"Brunch"_s, {});
    robot.step(u"a course of the cookbook after the built-in ones"_s);
}

// A library whose tags were all deleted, behind a first start already made.
std::shared_ptr<void> noTags(const Folders &folders)
{
    {
        FilePreferences preferences(folders);
        preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
        preferences.setBoolean(OnboardingService::completeKey.toString(), true);
    }
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) { executor.execute(u"DELETE FROM tags"_s); }));
    return {};
}

// The tags screen empty, the built-in tags loaded, one added and one card held in a drag, then
// dropped below the next one.
void manageTags(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s && robot.location() != u"/onboarding"_s; }, u"the first page"_s, 20s);
    openManageRow(robot, u"tags"_s);
    robot.find(u"manageTagsScreen"_s);
    robot.find(u"tagsEmpty"_s);
    robot.step(u"no tags yet"_s);

    robot.click(robot.findText(robot.find(u"tagsEmpty"_s)->property("actionLabel").toString()));
    robot.find(u"tagList"_s);
    robot.waitUntil([&] { return robot.all(u"tagName"_s).size() >= 5; }, u"the built-in tags"_s);
    robot.step(u"the built-in tags loaded"_s);

    robot.click(u"addTag"_s);
    robot.find(u"tagNameField"_s);
    robot.waitUntil([&] { return !robot.pagesMoving(); }, u"the dialog to settle"_s);
    robot.click(u"tagNameField"_s);
    robot.type(u"Weeknight"_s);
    robot.click(robot.reveal(u"swatch_#2196F3"_s));
    robot.step(u"a new tag with its icon and colour"_s);
    robot.click(u"saveTag"_s);
    robot.waitUntil([&] { return !robot.shows(u"tagNameField"_s); }, u"the dialog to close once the tag is written"_s);

    // The first card held by its handle and moved down by one and a half cards.
    QQuickItem *list = robot.find(u"tagList"_s);
    while (robot.scrollPages(list, -1)) { }
    QQuickItem *handle = nullptr;
    qreal top = 1e9;
    for (QQuickItem *candidate : robot.all(u"dragHandle"_s)) {
        const qreal y = candidate->mapToScene({ 0, 0 }).y();
        if (candidate->isVisible() && y < top) {
            top = y;
            handle = candidate;
        }
    }
    if (!handle) {
        robot.fail(u"no card offers a drag handle"_s);
    }
    const QPoint start = handle->mapToScene({ handle->width() / 2, handle->height() / 2 }).toPoint();
    QQuickWindow &window = robot.window();
    QTest::mousePress(&window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(&window, start + QPoint(0, step * 8));
        QTest::qWait(16);
    }
    robot.step(u"a card in a drag"_s);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, start + QPoint(0, 96));
    robot.waitUntil([&] { return !robot.find(u"manageTagsScreen"_s)->property("model").value<QObject *>()->property("reordering").toBool(); },
        u"the new order to be written"_s);
    robot.step(u"the card dropped below the next one"_s);
}

} // namespace

QList<Journey> taxonomyJourneys()
{
    return {
        { u"manage-taxonomy"_s, false, manageTaxonomy },
        { u"manage-tags"_s, false, manageTags, noTags },
    };
}

} // namespace bw::e2e
