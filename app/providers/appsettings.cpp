/*
 * Works out from the settings what goes beyond the stored values: the starting nutrients, whether
 * a home section shows, and the custom theme's two palettes. For the palettes the light colours
 * are settled first, because the dark ones may be derived from them.
 */
#include "app/providers/appsettings.h"

#include "app/theme/customthemecolors.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<SeedColors> chosenDarkColors(const AppSettings &settings)
{
    // All three dark colours or none: one missing colour drops the other two, so chosen and
    // derived dark colours never mix.
    if (settings.customDarkLinked || !settings.customDarkBgColor || !settings.customDarkPrimaryColor || !settings.customDarkAccentColor) {
        return std::nullopt;
    }
    return SeedColors { .background = *settings.customDarkBgColor, .primary = *settings.customDarkPrimaryColor, .accent = *settings.customDarkAccentColor };
}

} // namespace

QStringList defaultEnabledNutrients()
{
    return { u"calories"_s, u"protein"_s, u"carbohydrates"_s, u"fat"_s, u"fiber"_s, u"sugar"_s, u"sodium"_s };
}

bool AppSettings::showsHomeSection(HomeSection section) const
{
    // The list holds what is hidden, so its empty default shows every section.
    return !hiddenHomeSections.contains(section);
}

std::optional<CustomThemePalettes> customThemePalettes(const AppSettings &settings)
{
    if (settings.appTheme != AppColorTheme::Custom) {
        return std::nullopt;
    }
    const SeedColors light { .background = settings.customBgColor.value_or(defaultCustomColors.background),
        .primary = settings.customPrimaryColor.value_or(defaultCustomColors.primary),
        .accent = settings.customAccentColor.value_or(defaultCustomColors.accent) };
    const SeedColors dark = chosenDarkColors(settings).value_or(autoDarkColors(light));
    return CustomThemePalettes { .light = ThemePalette::deriveFrom(light, Brightness::Light), .dark = ThemePalette::deriveFrom(dark, Brightness::Dark) };
}

} // namespace bw
