/*
 * Turns theme and mode values into the names, labels, icons and card colours that the theme
 * selectors show. The functions keep no state and take the texts as an argument, so a result is in
 * the language those texts had at the call, and callers must ask again after a language change.
 */
#include "app/ui/screens/settings/appearance/themechoices.h"

#include "app/l10n/applocalizations.h"

using namespace Qt::StringLiterals;

namespace bw::themechoices {

QString themeName(AppColorTheme theme, const AppLocalizations &texts)
{
    // There is no default case, so a compiler that checks enum switches can point out a theme
    // added without a name. A value outside the enumerators gets the empty string at the end.
    switch (theme) {
    case AppColorTheme::Brindlewick:
        return texts.themeBrindlewick();
    case AppColorTheme::Custom:
        return texts.themeCustom();
    case AppColorTheme::Forest:
        return texts.themeForest();
    case AppColorTheme::Ocean:
        return texts.themeOcean();
    case AppColorTheme::Sunset:
        return texts.themeSunset();
    case AppColorTheme::Midnight:
        return texts.themeMidnight();
    case AppColorTheme::Rose:
        return texts.themeRose();
    case AppColorTheme::Frost:
        return texts.themeFrost();
    case AppColorTheme::Ember:
        return texts.themeEmber();
    case AppColorTheme::Spring:
        return texts.themeSpring();
    case AppColorTheme::Alchemist:
        return texts.themeAlchemist();
    case AppColorTheme::Matcha:
        return texts.themeMatcha();
    }
    return {};
}

QString themeSubtitle(AppColorTheme theme, const AppLocalizations &texts)
{
    return colorThemeInfo(theme).emoji.toString() + u' ' + themeName(theme, texts);
}

QString modeLabel(ThemeMode mode, const AppLocalizations &texts)
{
    switch (mode) {
    case ThemeMode::System:
        return texts.settingsThemeModeSystem();
    // The light and dark labels are, in every language, the custom theme editor's tab names.
    case ThemeMode::Light:
        return texts.customThemeLightMode();
    case ThemeMode::Dark:
        return texts.customThemeDarkMode();
    }
    return {};
}

// Glyph names are identifiers for the icon font, not words to read, so they are the same in every
// language.
QString modeIcon(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::System:
        return u"brightness_auto"_s;
    case ThemeMode::Light:
        return u"light_mode"_s;
    case ThemeMode::Dark:
        return u"dark_mode"_s;
    }
    return {};
}

CustomCardColors customCardColors(const AppSettings &settings)
{
    // Each colour falls back on its own: with only an accent saved, the result is 0xFF6750A4, the
    // saved accent and 0xFFF5F5F5. What counts is whether a value is present, so a saved 0 is kept
    // and not replaced by the default.
    return { .primary = settings.customPrimaryColor.value_or(defaultCustomPrimary),
        .accent = settings.customAccentColor.value_or(defaultCustomAccent),
        .background = settings.customBgColor.value_or(defaultCustomBackground) };
}

} // namespace bw::themechoices
