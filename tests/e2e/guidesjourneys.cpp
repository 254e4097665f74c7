/*
 * Drives the running program through the guide, settings and about screens by clicking and typing
 * at items found by object name, waiting for the state each input should lead to, and recording a
 * named step there. The journeys share one opening: the starter recipes are set up and their
 * banner is waited out before anything else is touched. At the end a list pairs the functions with
 * their journey names. One entry also carries a hook that puts a fake push service into the
 * program's seams and keeps a pointer to it in a file-wide variable, so its journey can change the
 * system's answer midway and depends on that hook having run first.
 */
#include "tests/e2e/guidesjourneys.h"

#include "tests/support/platform/fakepushmessaging.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// Types into a search field, emptied first.
void typeInto(Robot &robot, const QString &objectName, const QString &text)
{
    QQuickItem *field = robot.find(objectName);
    auto *input = field->property("field").value<QQuickItem *>();
    // The keyboard focus sits on the inner input that the field exposes as its "field" property,
    // so that item is asked, and a click is spent only when it lacks the focus.
    if (!input || !input->hasActiveFocus()) {
        robot.click(field);
    }
    // Select all and Backspace empty the field, since typing alone would add to what it holds:
    // "butter" followed by "zzzz" would search for "butterzzzz". An empty text stops after this,
    // which makes the call a plain clear.
    if (!input->property("text").toString().isEmpty()) {
        robot.key(Qt::Key_A, Qt::ControlModifier);
        robot.key(Qt::Key_Backspace);
    }
    if (!text.isEmpty()) {
        robot.type(text);
    }
}

// The guide opened pre-filled by its route, then its chips, a category, a search, an opened card and a
// search without a match.
void substitutions(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    robot.open(u"/substitutions?q=butter"_s);
    robot.find(u"ingredientSubstitutionsScreen"_s);
    robot.find(u"substitutionCard_Butter"_s);
    // The chips give way to text in the field, so their absence shows that the route's q=butter
    // reached the search field and not just the results.
    robot.waitUntil([&] { return !robot.shows(u"substitutionsChips"_s); }, u"no chips while the field holds text"_s);
    robot.step(u"the guide opened on butter"_s);

    typeInto(robot, u"substitutionsSearch"_s, {});
    robot.find(u"substitutionsChips"_s);
    robot.step(u"the whole guide with its chips"_s);
    robot.click(u"substitutionChip_Fats & Oils"_s);
    // The chip is looked up again at each check, so the wait does not rely on the clicked item
    // outliving the change of category.
    robot.waitUntil([&] { return robot.find(u"substitutionChip_Fats & Oils"_s)->property("selected").toBool(); }, u"the chip to be selected"_s);
    robot.step(u"the fats and oils"_s);

    typeInto(robot, u"substitutionsSearch"_s, u"butter"_s);
    QQuickItem *butter = robot.find(u"substitutionCard_Butter"_s);
    // The click goes to the header inside the card, while the opened state is read from the card
    // itself.
    robot.click(butter->findChild<QQuickItem *>(u"substitutionCardHeader"_s));
    robot.waitUntil([&] { return butter->property("expanded").toBool(); }, u"the butter card to open"_s);
    robot.find(u"substituteRatio"_s, u"3/4 cup per 1 cup"_s);
    robot.step(u"the butter card opened"_s);

    typeInto(robot, u"substitutionsSearch"_s, u"zzzz"_s);
    robot.find(u"substitutionsNoResults"_s);
    robot.step(u"a search without a match"_s);
}

// The layout chosen from the settings list while a recipe is open below it: the recipe shows the
// columnar amounts once back, and inline again after the second change.
void ingredientLayout(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    goTo(robot, ShellDestination::AllRecipes);
    robot.waitUntil([&] { return robot.shows(u"recipeRow"_s) || robot.shows(u"recipeCard"_s); }, u"the library's recipes"_s);
    // The library shows its recipes as rows or as cards, and the name is picked by what is on
    // screen. The wait before this matters: constFirst needs a list that is not empty.
    robot.click(robot.all(robot.shows(u"recipeRow"_s) ? u"recipeRow"_s : u"recipeCard"_s).constFirst());
    robot.find(u"recipeTitle"_s);
    // The amount column shows only in the columnar layout.
    const auto amountsInColumns = [&robot] { return robot.shows(u"amountColumn"_s); };
    robot.reveal(u"ingredientText"_s, 20s);
    // A missing amount column alone would also be true of a recipe that shows no ingredients yet,
    // so a visible ingredient line is required with it.
    robot.waitUntil([&] { return robot.shows(u"ingredientText"_s) && !amountsInColumns(); }, u"the recipe's lines inline"_s);

    robot.open(u"/settings/ingredient-layout"_s);
    robot.find(u"ingredientLayoutSettingsScreen"_s);
    robot.waitUntil([&] { return robot.find(u"inlineLayoutCard"_s)->property("selected").toBool(); }, u"the inline card to be selected"_s);
    robot.step(u"the layout screen, inline selected"_s);
    robot.click(robot.reveal(u"columnarLayoutCard"_s));
    robot.waitUntil([&] { return robot.find(u"columnarLayoutCard"_s)->property("selected").toBool(); }, u"the columnar card to be selected"_s);
    robot.step(u"the columnar layout chosen"_s);

    robot.click(u"ingredientLayoutBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"ingredientLayoutSettingsScreen"_s); }, u"the recipe again"_s);
    robot.reveal(u"ingredientText"_s);
    robot.waitUntil(amountsInColumns, u"the recipe's amounts in their column"_s);
    robot.step(u"the recipe in columns"_s);

    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    // From 900 pixels on, the section has to be picked in the settings' navigation before its row
    // is looked for; at 899 the row is sought directly in the list.
    if (robot.window().width() >= 900) {
        robot.click(u"settingsNav_recipes"_s);
        robot.find(u"settingsSection_recipes"_s);
    }
    robot.click(robot.reveal(u"settingsRow_ingredientLayout"_s));
    robot.find(u"ingredientLayoutSettingsScreen"_s, {}, 20s);
    robot.step(robot.window().width() >= 900 ? u"the layout screen in the settings pane"_s : u"the layout screen from the settings list"_s);
    robot.click(robot.reveal(u"inlineLayoutCard"_s));
    robot.waitUntil([&] { return robot.find(u"inlineLayoutCard"_s)->property("selected").toBool(); }, u"the inline card to be selected"_s);
    robot.click(robot.findEnabled(u"ingredientLayoutBack"_s));
    // Both halves are needed: the row can be on screen beside the layout screen in the wide
    // settings, so only the screen's absence tells that Back has worked.
    robot.waitUntil(
        [&] { return robot.shows(u"settingsRow_ingredientLayout"_s) && !robot.shows(u"ingredientLayoutSettingsScreen"_s); }, u"the settings again"_s);
    robot.step(u"the settings row says inline"_s);
}

// The switch on the desktop, which has no push service: turning it on ends in the error banner and the
// switch stays off and usable.
void notificationSettings(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    robot.open(u"/settings/notifications"_s);
    QQuickItem *toggle = robot.find(u"newDownloadsSwitch"_s);
    robot.step(u"the notification settings"_s);
    robot.click(toggle);
    robot.find(u"bannerMessage"_s, u"This device could not be registered for notifications. Try again later."_s);
    // Being off is not enough, because a switch left disabled could not be tried again.
    robot.waitUntil([&] { return toggle->isEnabled() && !toggle->property("checked").toBool(); }, u"the switch to be off and usable"_s);
    robot.step(u"the device could not be registered"_s);
}

// The push service of the journey with one, which the journey scripts while the program runs.
test::FakePushMessaging *scriptedPush = nullptr;

// A device with a push service: turned on while the system allows it, the switch stays on; once the
// system refuses, the screen opened again shows the switch off and the note.
void notificationsRefused(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    robot.open(u"/settings/notifications"_s);
    QQuickItem *toggle = robot.find(u"newDownloadsSwitch"_s);
    robot.click(toggle);
    robot.waitUntil([&] { return toggle->isEnabled() && toggle->property("checked").toBool(); }, u"the switch to be on"_s);
    robot.step(u"the notifications on"_s);
    // The screen is left before the system's answer changes, so the refusal is met by a fresh
    // opening and not by the page already showing.
    robot.click(u"notificationSettingsBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"notificationSettingsScreen"_s); }, u"the page before"_s);

    // This is the very object the program holds, so the new answer applies without a restart.
    scriptedPush->present = PushAuthorization::Denied;
    robot.open(u"/settings/notifications"_s);
    robot.find(u"permissionRefusedNote"_s);
    // The switch is found anew because the pointer taken earlier belongs to the first opening of
    // the screen.
    robot.waitUntil([&] { return !robot.find(u"newDownloadsSwitch"_s)->property("checked").toBool(); }, u"the switch to show off"_s);
    robot.step(u"the system refuses: the note"_s);
}

// The about screen from the settings list, its licence page and one licence's text, and back.
void about(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    if (robot.window().width() >= 900) {
        robot.click(u"settingsNav_about"_s);
        robot.find(u"settingsSection_about"_s);
    }
    robot.click(robot.reveal(u"settingsRow_about"_s));
    robot.waitForLocation(u"/about"_s);
    robot.find(u"aboutScreen"_s);
    // The version text ends in three dots until the version is there, and the step should not
    // record that state.
    robot.waitUntil([&] { return !robot.find(u"aboutVersion"_s)->property("text").toString().endsWith(u"..."_s); }, u"the version"_s);
    robot.step(u"the about screen"_s);
    robot.reveal(u"aboutRightsNotice"_s);
    robot.step(u"the end of the about screen"_s);

    robot.click(robot.reveal(u"aboutLicenses"_s));
    robot.find(u"licencesPage"_s);
    // The licence page can already be found while the pages are still changing, so the container
    // has to stop being busy before a row is clicked.
    robot.waitUntil([&] { return !robot.find(u"aboutPages"_s)->property("busy").toBool(); }, u"the licence page to be in"_s);
    robot.step(u"the licences"_s);
    QQuickItem *zlib = robot.reveal(u"licence_zlib"_s);
    robot.click(zlib->findChild<QQuickItem *>(u"licenceRow"_s));
    // The search starts at the zlib entry, so another licence's text cannot answer for it. The
    // text item is expected to exist while closed too, hence the check of its visibility.
    robot.waitUntil([&] { return zlib->findChild<QQuickItem *>(u"licenceText"_s)->isVisible(); }, u"the zlib licence to open"_s);
    robot.step(u"the zlib licence"_s);

    robot.click(u"aboutBack"_s);
    // The same back button serves both pages, so the first return must finish before the second
    // click, which then leaves the about screen.
    robot.waitUntil([&] { return !robot.shows(u"licencesPage"_s); }, u"the about screen again"_s);
    robot.click(u"aboutBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"aboutScreen"_s); }, u"the settings again"_s);
    robot.find(u"settingsScreen"_s);
}

} // namespace

QList<Journey> guidesJourneys()
{
    return {
        { u"substitutions"_s, false, substitutions },
        { u"ingredient-layout"_s, false, ingredientLayout },
        { u"notification-settings"_s, false, notificationSettings },
        { u"notification-settings-refused"_s,
            false,
            notificationsRefused,
            {},
            [](AppRoot::Seams &seams) {
                auto push = std::make_unique<test::FakePushMessaging>();
                push->deviceToken = u"fcm-device-token-abcdefghijklm"_s;
                // The pointer is taken before the move, which leaves push empty. It owns nothing
                // and is valid only as long as the service handed to the seams lives.
                scriptedPush = push.get();
                seams.push = std::move(push);
            } },
        { u"about"_s, false, about },
    };
}

} // namespace bw::e2e
