/*
 * Checks what CommandPalette does when a chosen action is run: it navigates through the router,
 * asks for a dialog by signal, swaps overlays or changes the theme. The fixture mounts a real
 * router at "/" and opens the palette, so each test can see both the effect and whether the
 * palette closed. Navigation that passes the unsaved-editor guard finishes asynchronously, so
 * those tests let the event loop run before they judge the location.
 */
#include "app/ui/shell/palette/commandpalette.h"

#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/shell/palette/shelloverlays.h"
#include "tests/support/fakepaletterecipes.h"
#include "tests/support/platform/fakeplatformbrightness.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using palette::Action;
using palette::ActionKind;

class CommandPaletteTest : public testing::Test
{
protected:
    CommandPaletteTest()
    {
        router.setMounted(true);
        router.go(u"/"_s);
        overlays.openCommandPalette();
    }

    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    FakePlatformBrightness brightness;
    FakePaletteRecipes recipes;
    Router router;
    ShellOverlays overlays;
    // Declared last because it is given references to the members above: it is built after them
    // and destroyed before them.
    CommandPalette palette { { .overlays = overlays, .router = router, .settings = settings, .brightness = brightness, .recipes = recipes } };
};

TEST(ShellOverlays, OpeningOrClosingTheSheetClosesThePalette)
{
    ShellOverlays overlays;
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    EXPECT_TRUE(overlays.openCommandPalette());
    EXPECT_TRUE(overlays.isCommandPaletteOpen());

    overlays.toggleShortcutsCheatSheet();
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    EXPECT_TRUE(overlays.isShortcutsCheatSheetOpen());

    overlays.openCommandPalette();
    // The sheet is still open at this point, so the toggle closes it and both overlays end up
    // closed. Had opening the palette closed the sheet, this call would have opened it again.
    overlays.toggleShortcutsCheatSheet();
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    EXPECT_FALSE(overlays.isShortcutsCheatSheetOpen());
}

TEST_F(CommandPaletteTest, APushClosesThePaletteAndOpensThePageOnTop)
{
    palette.run({ .kind = ActionKind::Push, .location = u"/settings/appearance"_s });
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    EXPECT_EQ(router.location(), u"/settings/appearance"_s);
    // A push keeps the previous page beneath the new one, so going back leads to "/".
    EXPECT_TRUE(router.canPop());
}

TEST_F(CommandPaletteTest, GuardedNavigationWaitsForTheEditorsAnswer)
{
    QObject editor;
    // The check answers false, which refuses to leave the editor. It is registered under the
    // editor object, and the same pointer is needed to clear it.
    router.unsavedEditorGuard().registerCheck(&editor, []() -> QCoro::Task<bool> { co_return false; });
    palette.run({ .kind = ActionKind::GuardedGo, .location = u"/search?q=soup"_s });
    palette.run({ .kind = ActionKind::GoToDestination, .destination = ShellDestination::Planner });
    // Gives both pending navigations the chance to finish, so an unchanged location means that
    // they were refused and not merely late.
    QCoreApplication::processEvents();
    // The palette closes even though the navigation is refused.
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    EXPECT_EQ(router.location(), u"/"_s);

    // With the check gone the same action goes through, which shows that the guard alone held it
    // back.
    router.unsavedEditorGuard().clearCheck(&editor);
    palette.run({ .kind = ActionKind::GoToDestination, .destination = ShellDestination::Planner });
    EXPECT_TRUE(QTest::qWaitFor([&] { return router.location() == u"/planner"_s; }));
}

TEST_F(CommandPaletteTest, DialogsAreAskedForTheSelectedCookbookOrTheStarter)
{
    QSignalSpy newRecipe(&palette, &CommandPalette::newRecipeRequested);
    QSignalSpy import(&palette, &CommandPalette::importRecipeRequested);
    QSignalSpy scan(&palette, &CommandPalette::scanBarcodeRequested);
    // No cookbook is selected yet, so the request carries the id "starter". The two later requests
    // carry "c7". The palette is already closed when they run, so run() does not depend on it
    // being open.
    palette.run({ .kind = ActionKind::NewRecipe });
    palette.setSelectedCookbookId(u"c7"_s);
    palette.run({ .kind = ActionKind::ImportRecipe });
    palette.run({ .kind = ActionKind::ScanBarcode });
    ASSERT_EQ(newRecipe.size(), 1);
    EXPECT_EQ(newRecipe.at(0).at(0).toString(), u"starter"_s);
    ASSERT_EQ(import.size(), 1);
    EXPECT_EQ(import.at(0).at(0).toString(), u"c7"_s);
    ASSERT_EQ(scan.size(), 1) << "the add-recipe sheet that scans at once";
    EXPECT_EQ(scan.at(0).at(0).toString(), u"c7"_s);
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
}

TEST_F(CommandPaletteTest, TheShortcutsRowSwapsThePaletteForTheSheet)
{
    // The sheet starts closed, so the toggle opens it.
    palette.run({ .kind = ActionKind::ToggleShortcutsCheatSheet });
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    EXPECT_TRUE(overlays.isShortcutsCheatSheetOpen());
}

struct ThemeCase
{
    const char *name;
    ThemeMode mode;
    bool platformDark;
    ThemeMode toggled;
};

// Combines the palette fixture with the parameter, so each case starts with fresh preferences and
// settings.
class ThemeToggle : public CommandPaletteTest, public testing::WithParamInterface<ThemeCase>
{
};

// The toggle starts from the brightness on screen, not from the stored mode: System on a dark
// desktop shows dark and therefore becomes Light. The result is an explicit mode, which must also
// reach the preferences as text.
TEST_P(ThemeToggle, SwitchesToTheOtherBrightnessOfWhatIsShown)
{
    settings.setThemeMode(GetParam().mode);
    brightness.setPrefersDark(GetParam().platformDark);
    palette.run({ .kind = ActionKind::ToggleTheme });
    EXPECT_EQ(settings.settings().themeMode, GetParam().toggled) << GetParam().name;
    EXPECT_EQ(preferences.string(u"theme_mode"_s), GetParam().toggled == ThemeMode::Dark ? u"dark"_s : u"light"_s);
}

// The explicit modes are paired with a desktop of the opposite brightness. If the desktop were
// consulted there, Dark on a light desktop would stay Dark instead of becoming Light.
INSTANTIATE_TEST_SUITE_P(Cases,
    ThemeToggle,
    testing::Values(ThemeCase { "system on a dark desktop", ThemeMode::System, true, ThemeMode::Light },
        ThemeCase { "system on a light desktop", ThemeMode::System, false, ThemeMode::Dark },
        ThemeCase { "dark", ThemeMode::Dark, false, ThemeMode::Light },
        ThemeCase { "light on a dark desktop", ThemeMode::Light, true, ThemeMode::Dark }));

} // namespace
} // namespace bw
