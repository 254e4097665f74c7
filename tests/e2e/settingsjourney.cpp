/*
 * Walks a robot through the settings in one fixed order: the search, the value pickers, the rows
 * that open a screen, then the sidebar sections or the account. The window's width picks between
 * two layouts, and the walk checks different signs in each: wide, a screen fills the pane while
 * the location stays put; narrow, the location changes. The table of rows feeds one loop, so a row
 * added there is walked in both layouts. Nearly all steps wait for an item to appear or go before
 * the next click, since the screens change while the robot runs.
 */
#include "tests/e2e/settingsjourney.h"

#include "tests/e2e/journeys.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// The rows that open a screen, each with what shows once it is open and its way back.
struct ScreenRow
{
    // Completes the object names "settingsNav_" and "settingsSection_", which are used only in the
    // wide layout.
    QString section;
    QString row;
    // Checked only when narrow; in the pane the location stays "/settings".
    QString location;
    QString shown;
    // Clicked to leave the screen, and its disappearance is the sign that the screen has gone.
    QString back;
};

const QList<ScreenRow> &screenRows()
{
    // Rows of one section stand together, so when wide the sidebar is clicked only as the section
    // changes. Two rows may share a back button, as courses and categories do with "taxonomyBack".
    static const QList<ScreenRow> rows {
        { u"appearance"_s, u"nutritionDisplay"_s, u"/settings/nutrition"_s, u"nutritionSettingsScreen"_s, u"nutritionSettingsBack"_s },
        { u"appearance"_s, u"homeScreen"_s, u"/settings/home-screen"_s, u"homeScreenSettingsScreen"_s, u"homeSettingsBack"_s },
        { u"recipes"_s, u"ingredientLayout"_s, u"/settings/ingredient-layout"_s, u"ingredientLayoutSettingsScreen"_s, u"ingredientLayoutBack"_s },
        { u"shoppingPlanning"_s, u"pantry"_s, u"/pantry"_s, u"pantryTitle"_s, u"pantryBack"_s },
        { u"shoppingPlanning"_s, u"shoppingCategories"_s, u"/settings/shopping-categories"_s, u"shoppingCategoriesBack"_s, u"shoppingCategoriesBack"_s },
        { u"shoppingPlanning"_s, u"trash"_s, u"/settings/trash"_s, u"trashScreen"_s, u"trashBack"_s },
        { u"manage"_s, u"tags"_s, u"/settings/tags"_s, u"manageTagsScreen"_s, u"tagsBack"_s },
        { u"manage"_s, u"courses"_s, u"/settings/courses"_s, u"manageCoursesScreen"_s, u"taxonomyBack"_s },
        { u"manage"_s, u"categories"_s, u"/settings/categories"_s, u"manageCategoriesScreen"_s, u"taxonomyBack"_s },
        { u"family"_s, u"familySharing"_s, u"/settings/family"_s, u"familyScreen"_s, u"familyBack"_s },
    };
    return rows;
}

// Types into the settings search, the field emptied first.
void search(Robot &robot, const QString &text)
{
    QQuickItem *field = robot.find(u"settingsSearch"_s);
    // The named item wraps the real input, which holds the focus and the text, so both are read
    // from the inner one.
    auto *input = field->property("field").value<QQuickItem *>();
    if (!input || !input->hasActiveFocus()) {
        robot.click(field);
    }
    // Selecting everything first makes the new text replace the old: after "font", typing "zzz"
    // gives "zzz" and not "fontzzz".
    if (!input->property("text").toString().isEmpty()) {
        robot.key(Qt::Key_A, Qt::ControlModifier);
        robot.key(Qt::Key_Backspace);
    }
    // An empty text just clears the field, which brings the full list back.
    if (!text.isEmpty()) {
        robot.type(text);
    }
}

// Taps a row of the settings: wide, its section is picked in the sidebar first where the pane shows
// another.
void tapRow(Robot &robot, const QString &section, const QString &row)
{
    // A row already on show needs no sidebar click: after "language", "textSize" is in the same
    // section. The narrow layout has no sidebar, so there the row is only scrolled to.
    if (robot.window().width() >= 900 && !robot.shows(u"settingsRow_"_s + row)) {
        robot.click(u"settingsNav_"_s + section);
        robot.find(u"settingsSection_"_s + section);
    }
    robot.click(robot.reveal(u"settingsRow_"_s + row));
}

// Closes the picker on show with the Escape key.
void dismiss(Robot &robot, const QString &picker)
{
    robot.key(Qt::Key_Escape);
    // Waiting here keeps the next click from landing while the picker is still open.
    robot.waitUntil([&] { return !robot.shows(picker); }, picker + u" to close"_s);
}

} // namespace

// The settings from the navigation: the search finding a keyword and nothing, every value picker
// (language, text size at 110 %, Sunday, metric, one person), and every row that opens a screen, which
// opens in the pane beside the sidebar from 900 pixels and as its own page below; wide, every section
// of the sidebar and the account view.
void settings(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    // The same 900 pixel limit stands in tapRow; the two must change together.
    const bool wide = robot.window().width() >= 900;
    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    robot.find(wide ? u"settingsSidebar"_s : u"settingsAccountCard"_s);
    robot.step(wide ? u"the settings with the appearance section"_s : u"the settings list"_s);

    search(robot, u"font"_s);
    // The language row going is what proves the filter ran, as the text size row could be on show
    // before it.
    robot.waitUntil([&] { return !robot.shows(u"settingsRow_language"_s); }, u"the list to narrow"_s);
    robot.find(u"settingsRow_textSize"_s);
    robot.step(u"the search for a keyword"_s);
    search(robot, u"zzz"_s);
    robot.find(u"settingsNoMatches"_s);
    robot.step(u"a search that matches nothing"_s);
    search(robot, {});
    robot.find(u"settingsRow_language"_s);

    tapRow(robot, u"appearance"_s, u"language"_s);
    robot.find(u"languagePicker"_s);
    robot.find(u"language_de"_s);
    robot.step(u"the language sheet"_s);
    robot.click(robot.reveal(u"language_en"_s));
    robot.waitUntil([&] { return !robot.shows(u"languagePicker"_s); }, u"the language sheet to close"_s);

    tapRow(robot, u"appearance"_s, u"textSize"_s);
    // Six stops leave five gaps, so the fourth stop lies at 3 / 5 = 0.6 of the width.
    QQuickItem *slider = robot.find(u"textSizeSlider"_s);
    // The fourth of the six stops is 110 %.
    robot.click(slider, QPointF(slider->width() * 0.6, slider->height() / 2));
    robot.waitUntil([&] { return robot.find(u"textSizePercent"_s)->property("text").toString() == u"110%"_s; }, u"the text size to be 110%"_s);
    robot.step(u"the text size picker at 110%"_s);
    dismiss(robot, u"textSizePicker"_s);
    robot.step(u"the settings in larger text"_s);

    tapRow(robot, u"appearance"_s, u"weekStart"_s);
    robot.find(u"weekStartPicker"_s);
    robot.step(u"the week start picker"_s);
    robot.click(u"weekDay_7"_s);
    robot.waitUntil([&] { return !robot.shows(u"weekStartPicker"_s); }, u"the week start picker to close"_s);

    tapRow(robot, u"recipes"_s, u"measurements"_s);
    robot.find(u"measurementPicker"_s);
    robot.step(u"the measurement picker"_s);
    robot.click(u"measurement_metric"_s);
    robot.waitUntil([&] { return !robot.shows(u"measurementPicker"_s); }, u"the measurement picker to close"_s);

    tapRow(robot, u"shoppingPlanning"_s, u"householdSize"_s);
    robot.find(u"householdPicker"_s);
    robot.step(u"the household size picker, unset"_s);
    // One press takes the unset size to one.
    robot.click(u"plannedServingsMore"_s);
    robot.find(u"householdUnset"_s);
    robot.step(u"a household of one"_s);
    dismiss(robot, u"householdPicker"_s);
    robot.reveal(u"settingsRow_householdSize"_s);
    robot.step(u"the value rows after the changes"_s);

    for (const ScreenRow &row : screenRows()) {
        tapRow(robot, row.section, row.row);
        if (!wide) {
            robot.waitForLocation(row.location);
        }
        robot.find(row.shown, {}, 20s);
        robot.step(u"the "_s + row.row + u" screen"_s + (wide ? u" in the pane"_s : QString()));
        if (wide) {
            // The sidebar still on show and the unchanged location together tell the pane from a
            // page of its own.
            robot.find(u"settingsSidebar"_s);
            robot.waitUntil([&] { return robot.location() == u"/settings"_s; }, u"the settings to stay on show"_s);
        }
        robot.click(robot.findEnabled(row.back));
        // Both conditions matter: with a shared back button, the next round could otherwise find
        // the one of the screen just left.
        robot.waitUntil([&] { return robot.shows(u"settingsRow_"_s + row.row) && !robot.shows(row.back); }, u"the settings again"_s);
    }

    if (wide) {
        // The appearance section is left out because the walk's first step already showed it.
        for (const QString &section : { u"recipes"_s, u"shoppingPlanning"_s, u"manage"_s, u"family"_s, u"data"_s, u"about"_s }) {
            QQuickItem *nav = robot.find(u"settingsNav_"_s + section);
            robot.click(nav);
            // The click is confirmed by the sidebar entry's own state before the heading is looked
            // for.
            robot.waitUntil([&] { return nav->property("selected").toBool(); }, u"the "_s + section + u" section to be selected"_s);
            robot.find(u"settingsPaneHeading"_s);
            robot.step(u"the "_s + section + u" section"_s);
        }
        robot.click(u"settingsSidebarAccount"_s);
        robot.find(u"settingsAccountView"_s);
        robot.step(u"the account view"_s);
    } else {
        robot.click(robot.reveal(u"settingsAccountCard"_s));
        robot.waitForLocation(u"/settings/account"_s);
        robot.step(u"the account screen"_s);
    }
}

} // namespace bw::e2e
