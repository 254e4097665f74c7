#pragma once

#include "app/providers/appsettings.h"
#include "app/theme/appcolortheme.h"
#include "app/theme/argb.h"

#include <QString>
#include <QStringView>

#include <array>

namespace bw {

class AppLocalizations;

namespace themechoices {

// The three theme modes in the order every selector lists them.
inline constexpr std::array<ThemeMode, 3> allModes { ThemeMode::System, ThemeMode::Light, ThemeMode::Dark };

// A colour theme's name in the catalogue's language: the one mapping behind the appearance screen's
// cards, the picker's cards and the settings list's theme row.
[[nodiscard]] QString themeName(AppColorTheme theme, const AppLocalizations &texts);

// The settings list's theme row: the theme's symbol, one space and its name.
[[nodiscard]] QString themeSubtitle(AppColorTheme theme, const AppLocalizations &texts);

// A theme mode's label ("System", "Light", "Dark" in English) and its icon's glyph name.
[[nodiscard]] QString modeLabel(ThemeMode mode, const AppLocalizations &texts);
[[nodiscard]] QString modeIcon(ThemeMode mode);

// The custom theme card's three gradient stops, in the order drawn: the saved primary, accent and
// background, each the default where none is saved.
struct CustomCardColors
{
    Argb primary = 0;
    Argb accent = 0;
    Argb background = 0;

    friend bool operator==(const CustomCardColors &, const CustomCardColors &) = default;
};
inline constexpr Argb defaultCustomPrimary = 0xFF6750A4;
inline constexpr Argb defaultCustomAccent = 0xFF7D5260;
inline constexpr Argb defaultCustomBackground = 0xFFF5F5F5;
[[nodiscard]] CustomCardColors customCardColors(const AppSettings &settings);

} // namespace themechoices
} // namespace bw
