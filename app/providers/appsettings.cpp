#include "app/providers/appsettings.h"

#include "app/theme/color.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr SeedColors defaultCustomColors { .background = 0xFFF5F5F5, .primary = 0xFF6750A4, .accent = 0xFF7D5260 };

// A dark background in the colour's hue: far darker, between 0.05 and 0.12 in lightness.
Argb darkenedForDark(Argb colour)
{
    return color::withLightness(colour, std::clamp(color::lightness(colour) * 0.15, 0.05, 0.12));
}

// An accent that stands out on a dark background: lighter, between 0.55 and 0.8 in lightness.
Argb lightenedForDark(Argb colour)
{
    return color::withLightness(colour, std::clamp(color::lightness(colour) * 0.6 + 0.4, 0.55, 0.8));
}

std::optional<SeedColors> chosenDarkColors(const AppSettings &settings)
{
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
    const SeedColors dark = chosenDarkColors(settings).value_or(
        SeedColors { .background = darkenedForDark(light.background), .primary = lightenedForDark(light.primary), .accent = lightenedForDark(light.accent) });
    return CustomThemePalettes { .light = ThemePalette::deriveFrom(light, Brightness::Light), .dark = ThemePalette::deriveFrom(dark, Brightness::Dark) };
}

} // namespace bw
