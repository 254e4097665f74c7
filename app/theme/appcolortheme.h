#pragma once

#include "app/theme/membernames.h"
#include "app/theme/themepalette.h"

#include "app/theme/argb.h"
#include <QString>
#include <QStringView>

#include <array>

namespace bw {

// The colour themes the user chooses from. Custom stands for the user's own colours, whose palettes
// are derived from the settings; its palettes here serve only where a theme's own palette is drawn
// directly (the gradient placeholder pictures).
enum class AppColorTheme { Brindlewick, Custom, Forest, Ocean, Sunset, Midnight, Rose, Frost, Ember, Spring, Alchemist, Matcha };

// Every colour theme in declaration order (the order of the grids and the picker), and the eleven
// built-in ones: all but the user's own.
inline constexpr std::array<AppColorTheme, 12> allColorThemes { AppColorTheme::Brindlewick,
    AppColorTheme::Custom,
    AppColorTheme::Forest,
    AppColorTheme::Ocean,
    AppColorTheme::Sunset,
    AppColorTheme::Midnight,
    AppColorTheme::Rose,
    AppColorTheme::Frost,
    AppColorTheme::Ember,
    AppColorTheme::Spring,
    AppColorTheme::Alchemist,
    AppColorTheme::Matcha };
inline constexpr std::array<AppColorTheme, 11> builtInColorThemes { AppColorTheme::Brindlewick,
    AppColorTheme::Forest,
    AppColorTheme::Ocean,
    AppColorTheme::Sunset,
    AppColorTheme::Midnight,
    AppColorTheme::Rose,
    AppColorTheme::Frost,
    AppColorTheme::Ember,
    AppColorTheme::Spring,
    AppColorTheme::Alchemist,
    AppColorTheme::Matcha };

template<>
struct MemberNames<AppColorTheme>
{
    static constexpr std::array<QStringView, 12> names {
        u"brindlewick", u"custom", u"forest", u"ocean", u"sunset", u"midnight", u"rose", u"frost", u"ember", u"spring", u"alchemist", u"matcha"
    };
};

// What a colour theme shows in the theme picker, and its two palettes.
struct ColorThemeInfo
{
    // The English name of the theme.
    QStringView label;
    QStringView emoji;
    // The colour of the theme's dot in the picker.
    Argb swatch = 0;
    ThemePalette light;
    // Midnight's light palette is itself dark: that theme always shows dark.
    ThemePalette dark;
};

[[nodiscard]] const ColorThemeInfo &colorThemeInfo(AppColorTheme theme);

[[nodiscard]] const ThemePalette &colorThemePalette(AppColorTheme theme, Brightness brightness);

// The asset path of the theme's banner picture, "assets/images/themes/theme_<member name>.png".
[[nodiscard]] QString colorThemeBanner(AppColorTheme theme);

} // namespace bw
