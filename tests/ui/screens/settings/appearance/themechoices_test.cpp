/*
 * Checks the pure functions that turn appearance settings into what the screen draws: the colours
 * of the custom theme's card, the mode labels, and the names and subtitles of the themes. They
 * take plain settings or a set of texts, so no window or stored preferences are needed.
 */
#include "app/ui/screens/settings/appearance/themechoices.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

namespace choices = themechoices;

// The three saved colours, each of which may be unset, and the colours the card is then drawn
// with.
struct CardCase
{
    const char *name;
    std::optional<Argb> background;
    std::optional<Argb> primary;
    std::optional<Argb> accent;
    choices::CustomCardColors drawn;
};

class CustomCard : public testing::TestWithParam<CardCase>
{
};

// Each colour that was never saved is replaced by its own default, whatever the others hold.
TEST_P(CustomCard, DrawsTheSavedColoursAndTheDefaultsOfTheOthers)
{
    // Only the three custom colours are set. The other settings keep their defaults.
    AppSettings settings;
    settings.customBgColor = GetParam().background;
    settings.customPrimaryColor = GetParam().primary;
    settings.customAccentColor = GetParam().accent;
    EXPECT_EQ(choices::customCardColors(settings), GetParam().drawn);
}

// With only the primary saved as 0xFFAA0000, the accent stays 0xFF7D5260 and the background
// 0xFFF5F5F5, which shows that the fallback is chosen colour by colour.
INSTANTIATE_TEST_SUITE_P(AppearanceScreen,
    CustomCard,
    testing::Values(CardCase { "never_saved", {}, {}, {}, { .primary = 0xFF6750A4, .accent = 0xFF7D5260, .background = 0xFFF5F5F5 } },
        CardCase { "all_saved", 0xFF101010, 0xFF202020, 0xFF303030, { .primary = 0xFF202020, .accent = 0xFF303030, .background = 0xFF101010 } },
        CardCase { "primary_only", {}, 0xFFAA0000, {}, { .primary = 0xFFAA0000, .accent = 0xFF7D5260, .background = 0xFFF5F5F5 } },
        CardCase { "background_only", 0xFF000000, {}, {}, { .primary = 0xFF6750A4, .accent = 0xFF7D5260, .background = 0xFF000000 } }),
    [](const testing::TestParamInfo<CardCase> &info) { return std::string(info.param.name); });

// The light and dark modes read, in every language, as the custom theme editor's tabs; the system mode
// as its own text.
TEST(AppearanceScreen, TheModesReadAsTheEditorsTabsInEveryLanguage)
{
    for (const QStringView code : { u"en", u"de", u"es", u"fr", u"it", u"nl", u"pt", u"pl", u"ja", u"ko", u"ru", u"zh" }) {
        const auto texts = lookupAppLocalizations(code);
        EXPECT_EQ(choices::modeLabel(ThemeMode::System, *texts), texts->settingsThemeModeSystem()) << code.toString().toStdString();
        EXPECT_EQ(choices::modeLabel(ThemeMode::Light, *texts), texts->customThemeLightMode()) << code.toString().toStdString();
        EXPECT_EQ(choices::modeLabel(ThemeMode::Dark, *texts), texts->customThemeDarkMode()) << code.toString().toStdString();
        // Every theme has a name of its own in the language.
        QSet<QString> names;
        for (const AppColorTheme theme : allColorThemes) {
            const QString name = choices::themeName(theme, *texts);
            EXPECT_FALSE(name.isEmpty());
            names.insert(name);
        }
        // A set drops duplicates, so 12 entries mean that no two themes share a name in this
        // language. A theme added to allColorThemes needs this number raised.
        EXPECT_EQ(names.size(), 12) << code.toString().toStdString();
    }
}

TEST(AppearanceScreen, TheThemeRowReadsTheSymbolAndTheName)
{
    const auto english = lookupAppLocalizations(u"en");
    // The escape is the variation selector that asks for the emoji form of the snowflake. It
    // cannot be seen in an editor, so it is spelled out, and the comparison fails without it.
    EXPECT_EQ(choices::themeSubtitle(AppColorTheme::Frost, *english), u"❄\uFE0F Frost"_s);
    EXPECT_EQ(choices::themeSubtitle(AppColorTheme::Custom, *english), u"🎨 Custom"_s);
    const auto french = lookupAppLocalizations(u"fr");
    EXPECT_EQ(choices::themeSubtitle(AppColorTheme::Matcha, *french), u"🍵 Matcha"_s);
}

} // namespace
} // namespace bw
