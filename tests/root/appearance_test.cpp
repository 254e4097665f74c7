/*
 * Drives Appearance through the settings and a fake desktop brightness, and checks the colours,
 * sizes and font families it hands out. A change goes in through SettingsNotifier or
 * FakePlatformBrightness and may reach Appearance some time later, so the tests poll with QTRY
 * macros until the awaited value arrives. The plain checks that follow such a wait rely on it.
 */
#include "app/root/appearance.h"

#include "app/providers/settingsnotifier.h"
#include "app/theme/qtcolor.h"
#include "tests/support/platform/fakeplatformbrightness.h"
#include "tests/support/platform/memorypreferences.h"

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
    // The spy has to be connected before the theme is set, or early steps of the transition would
    // go uncounted.
    QSignalSpy changes(&appearance, &Appearance::colorsChanged);
    settings.setAppTheme(AppColorTheme::Ocean);

    // Built for light brightness, so the comparison also relies on a fresh fixture resolving to
    // light.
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
    // The desktop's preference is expected at once, while the switch to dark is waited for.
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
    // 24 * 1.2 = 28.8, which rounds to 29; cutting off the fraction would give 28.
    EXPECT_EQ(appearance.scaledPixelSize(24), 29);
    EXPECT_EQ(appearance.bodyPixelSize(), 17);
    EXPECT_EQ(appearance.headlineFamily(), u"Fraunces"_s);
    const ThemeTypography typography = appearance.typography();
    EXPECT_EQ(typography.headlineSmall.family(), u"Fraunces"_s);
    EXPECT_EQ(typography.headlineSmall.pixelSize(), 29);
    EXPECT_EQ(typography.appBarTitle.weight(), QFont::DemiBold);
    EXPECT_NE(typography.bodyMedium.family(), u"Fraunces"_s);
}

// Every style keeps its own face and falls back to the CJK faces of its kind, the language's own cut first.
TEST_F(AppearanceTest, TextStylesFallBackToTheCjkFacesOfTheLanguage)
{
    // German stands for a language without a CJK cut of its own: there the JP cut leads.
    const struct
    {
        QString language;
        QString firstCut;
    } cases[] = { { u"zh"_s, u"SC"_s }, { u"ko"_s, u"KR"_s }, { u"ja"_s, u"JP"_s }, { u"de"_s, u"JP"_s } };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.language.toStdString());
        settings.setLanguage(testCase.language);
        QTRY_COMPARE(appearance.languageSetting(), testCase.language);
        const ThemeTypography typography = appearance.typography();
        const QStringList serif = typography.headlineSmall.families();
        // Stops here on a short list, since at(1) below needs a second entry. For Japanese the
        // sans list is its own face, then JP, with KR and SC behind it.
        ASSERT_EQ(serif.size(), 4);
        EXPECT_EQ(serif.first(), u"Fraunces"_s);
        EXPECT_EQ(serif.at(1), u"Noto Serif CJK "_s + testCase.firstCut);
        const QStringList sans = typography.bodyMedium.families();
        ASSERT_EQ(sans.size(), 4);
        EXPECT_NE(sans.first(), u"Fraunces"_s);
        EXPECT_EQ(sans.at(1), u"Noto Sans CJK "_s + testCase.firstCut);
        EXPECT_TRUE(sans.contains(u"Noto Sans CJK KR"_s) && sans.contains(u"Noto Sans CJK SC"_s));
    }
}

} // namespace
} // namespace bw
