#include "tests/e2e/appearancejourney.h"

#include "tests/e2e/journeys.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

const QStringList members { u"brindlewick"_s,
    u"custom"_s,
    u"forest"_s,
    u"ocean"_s,
    u"sunset"_s,
    u"midnight"_s,
    u"rose"_s,
    u"frost"_s,
    u"ember"_s,
    u"spring"_s,
    u"alchemist"_s,
    u"matcha"_s };

// Every theme's card, each scrolled into view, draws its name whole on its one line, after its symbol.
void expectWholeNames(Robot &robot, const QString &cardPrefix)
{
    for (const QString &member : members) {
        QQuickItem *card = robot.reveal(cardPrefix + member);
        auto *name = card->findChild<QQuickItem *>(u"cardName"_s);
        auto *emoji = card->findChild<QQuickItem *>(u"cardEmoji"_s);
        if (!name || !emoji || emoji->property("text").toString().isEmpty()) {
            robot.fail(u"the card of "_s + member + u" has no name or no symbol"_s);
        }
        if (name->property("truncated").toBool()) {
            robot.fail(u"the card of "_s + member + u" cuts its name \""_s + name->property("text").toString() + u"\""_s);
        }
    }
}

// The appearance screen from the palette where the window has the sidebar, else by its location.
void openAppearance(Robot &robot)
{
    if (robot.shows(u"accountRow"_s)) {
        robot.openPalette();
        robot.type(u"appearance"_s);
        robot.findText(u"palette"_s);
        robot.step(u"the palette's appearance command"_s);
        robot.key(Qt::Key_Return);
        robot.waitForLocation(u"/settings/appearance"_s);
    } else {
        robot.open(u"/settings/appearance"_s);
    }
    robot.find(u"appearanceScreen"_s);
}

bool drawnDark(Robot &robot)
{
    return robot.find(u"appearanceScreen"_s)->property("colors").value<QObject *>()->property("dark").toBool();
}

} // namespace

// The appearance screen: the modes, the twelve themes with their pictures and whole names and the
// preview, light; a theme chosen, then the dark mode with the same theme's dark colours; the custom
// card's editor over the screen. Then the settings list's theme rows: the picker sheet of the twelve
// themes, a theme chosen there, and the mode picker.
void appearance(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    openAppearance(robot);
    robot.find(u"themeMode_system"_s);
    expectWholeNames(robot, u"colorThemeCard_"_s);
    robot.reveal(u"themeModeTitle"_s);
    robot.step(u"the appearance screen, light"_s);
    robot.reveal(u"colorThemeCard_matcha"_s);
    robot.step(u"the last of the colour themes, light"_s);

    robot.click(robot.reveal(u"colorThemeCard_forest"_s));
    robot.waitUntil([&] { return robot.find(u"colorThemeCard_forest"_s)->property("selected").toBool(); }, u"forest to be chosen"_s);
    robot.step(u"the forest theme"_s);

    robot.click(robot.reveal(u"themeMode_dark"_s));
    robot.waitUntil([&] { return drawnDark(robot); }, u"the application to be drawn dark"_s);
    expectWholeNames(robot, u"colorThemeCard_"_s);
    robot.reveal(u"colorThemeCard_forest"_s);
    robot.step(u"the appearance screen, dark"_s);
    robot.reveal(u"themePreview"_s);
    robot.step(u"the preview of forest in the dark"_s);

    robot.click(robot.reveal(u"colorThemeCard_custom"_s));
    robot.find(u"customThemeScreen"_s);
    robot.step(u"the custom theme's editor"_s);

    goTo(robot, ShellDestination::Settings);
    robot.find(u"settingsScreen"_s);
    if (robot.window().width() >= 900 && !robot.shows(u"settingsRow_theme"_s)) {
        robot.click(u"settingsNav_appearance"_s);
    }
    robot.click(robot.reveal(u"settingsRow_theme"_s));
    robot.find(u"themePicker"_s);
    robot.find(u"themeCard_forest"_s);
    robot.step(u"the theme picker"_s);
    expectWholeNames(robot, u"themeCard_"_s);
    robot.click(robot.reveal(u"themeCard_ocean"_s));
    robot.waitUntil([&] { return !robot.shows(u"themePicker"_s); }, u"the theme picker to close"_s);

    robot.click(robot.reveal(u"settingsRow_themeMode"_s));
    robot.find(u"themeModePicker"_s);
    robot.step(u"the theme mode picker"_s);
    robot.click(u"themeModeChoice_light"_s);
    robot.waitUntil([&] { return !robot.shows(u"themeModePicker"_s); }, u"the theme mode picker to close"_s);
    robot.waitUntil([&] { return !robot.find(u"settingsScreen"_s)->property("colors").value<QObject *>()->property("dark").toBool(); },
        u"the application to be drawn light"_s);
    robot.step(u"the settings list in the ocean theme, light"_s);
}

} // namespace bw::e2e
