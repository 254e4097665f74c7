#include "app/root/appearance.h"

#include "app/platform/memorypreferences.h"
#include "app/platform/platformbrightness.h"
#include "app/providers/settingsnotifier.h"
#include "app/theme/qtcolor.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class AppearanceTest : public ::testing::Test
{
protected:
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    FakePlatformBrightness system;
    Appearance appearance { settings, system };
};

TEST_F(AppearanceTest, ThemeChangeMovesTheColoursOverToTheNewTheme)
{
    const QColor before = appearance.primary();
    QSignalSpy changes(&appearance, &Appearance::colorsChanged);
    settings.setAppTheme(AppColorTheme::Ocean);

    const AppTheme ocean = AppTheme::build(AppColorTheme::Ocean, Brightness::Light);
    QTRY_COMPARE(appearance.primary(), toQColor(ocean.colors.primary));
    EXPECT_NE(before, appearance.primary());
    // Shown in steps, not in one jump.
    EXPECT_GT(changes.count(), 1);
    EXPECT_EQ(appearance.scheme().surfaceContainerHigh, toQColor(ocean.scheme.surfaceContainerHigh));
    EXPECT_EQ(appearance.components().card, toQColor(ocean.components.card));
    EXPECT_EQ(appearance.theme(), ocean);
}

TEST_F(AppearanceTest, SystemModeFollowsTheDesktop)
{
    settings.setThemeMode(ThemeMode::System);
    QTRY_VERIFY(!appearance.isDark());
    system.setPrefersDark(true);
    EXPECT_TRUE(appearance.systemPrefersDark());
    QTRY_VERIFY(appearance.isDark());

    // An explicit mode ignores the desktop.
    settings.setThemeMode(ThemeMode::Light);
    QTRY_VERIFY(!appearance.isDark());
}

TEST_F(AppearanceTest, TextSizesScaleWithTheSetting)
{
    settings.setTextScaleFactor(1.2);
    QTRY_COMPARE(appearance.textScale(), 1.2);
    EXPECT_EQ(appearance.scaledPixelSize(24), 29);
    EXPECT_EQ(appearance.bodyPixelSize(), 17);
    EXPECT_EQ(appearance.headlineFamily(), u"Fraunces"_s);
    const ThemeTypography typography = appearance.typography();
    EXPECT_EQ(typography.headlineSmall.family(), u"Fraunces"_s);
    EXPECT_EQ(typography.headlineSmall.pixelSize(), 29);
    EXPECT_EQ(typography.appBarTitle.weight(), QFont::DemiBold);
    EXPECT_NE(typography.bodyMedium.family(), u"Fraunces"_s);
}

} // namespace
} // namespace bw
