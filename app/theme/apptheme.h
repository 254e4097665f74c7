/*
 * Gathers into one value the colours that the screens and the themed controls draw with, and
 * declares how such a value is built and how two of them are mixed. The two field lists are macros
 * that apply X once to each name: the structs here expand them into data members, and any other
 * code can pass its own X to visit the same names in the same order. AppTheme then holds one
 * struct of each kind beside the palette and the other colour groups. A theme starts at build, and
 * lerp makes the values between two built themes while one replaces the other.
 */
#pragma once

#include "app/theme/appcolors.h"
#include "app/theme/appcolortheme.h"
#include "app/theme/themepalette.h"

#include "app/theme/argb.h"

#include <optional>

namespace bw {

// The roles of the controls' colour scheme. Each list names its fields once, so that mixing two themes
// during a theme change cannot forget one.
#define BW_COLOR_SCHEME_FIELDS(X)                                                                                                                              \
    X(primary)                                                                                                                                                 \
    X(onPrimary)                                                                                                                                               \
    X(primaryContainer)                                                                                                                                        \
    X(onPrimaryContainer)                                                                                                                                      \
    X(secondary)                                                                                                                                               \
    X(onSecondary)                                                                                                                                             \
    X(secondaryContainer)                                                                                                                                      \
    X(onSecondaryContainer)                                                                                                                                    \
    X(tertiary)                                                                                                                                                \
    X(onTertiary)                                                                                                                                              \
    X(tertiaryContainer)                                                                                                                                       \
    X(onTertiaryContainer)                                                                                                                                     \
    X(error)                                                                                                                                                   \
    X(onError)                                                                                                                                                 \
    X(surface)                                                                                                                                                 \
    X(onSurface)                                                                                                                                               \
    X(onSurfaceVariant)                                                                                                                                        \
    X(outline)                                                                                                                                                 \
    X(outlineVariant)                                                                                                                                          \
    X(shadow)                                                                                                                                                  \
    X(scrim)                                                                                                                                                   \
    X(inverseSurface)                                                                                                                                          \
    X(onInverseSurface)                                                                                                                                        \
    X(inversePrimary)                                                                                                                                          \
    X(surfaceContainerLowest)                                                                                                                                  \
    X(surfaceContainerLow)                                                                                                                                     \
    X(surfaceContainer)                                                                                                                                        \
    X(surfaceContainerHigh)                                                                                                                                    \
    X(surfaceContainerHighest)

// The colours the themed controls take beyond the scheme: the application's look of cards, dialogs,
// fields and the rest.
#define BW_COMPONENT_TONE_FIELDS(X)                                                                                                                            \
    X(backButtonFill)                                                                                                                                          \
    X(appBarBackground)                                                                                                                                        \
    X(appBarForeground)                                                                                                                                        \
    X(card)                                                                                                                                                    \
    X(navigationIndicator)                                                                                                                                     \
    X(fabBackground)                                                                                                                                           \
    X(fabForeground)                                                                                                                                           \
    X(chip)                                                                                                                                                    \
    X(chipLabel)                                                                                                                                               \
    X(dialog)                                                                                                                                                  \
    X(bottomSheet)                                                                                                                                             \
    X(drawer)                                                                                                                                                  \
    X(outlinedButtonBorder)                                                                                                                                    \
    X(textFieldFill)                                                                                                                                           \
    X(textFieldBorder)                                                                                                                                         \
    X(textFieldEnabledBorder)                                                                                                                                  \
    X(textFieldFocusedBorder)                                                                                                                                  \
    X(listTileIcon)                                                                                                                                            \
    X(divider)                                                                                                                                                 \
    X(snackBarBackground)                                                                                                                                      \
    X(snackBarText)                                                                                                                                            \
    X(switchThumbOn)                                                                                                                                           \
    X(switchThumbOff)                                                                                                                                          \
    X(switchTrackOn)                                                                                                                                           \
    X(switchTrackOff)                                                                                                                                          \
    X(progressTrack)                                                                                                                                           \
    X(tabLabel)                                                                                                                                                \
    X(icon)                                                                                                                                                    \
    X(popupMenu)                                                                                                                                               \
    X(dropdownFill)

// Turns one name of a list into one data member: X(primary) becomes "Argb primary = 0;". The
// semicolon belongs to the macro, which is why the lines that expand a list end without one. The 0
// goes through Argb's implicit constructor and has an alpha of 0, so a field that nobody sets is
// fully transparent and not opaque black. The macro is needed by the two structs below only and is
// undefined after them.
#define BW_THEME_COLOR_FIELD(name) Argb name = 0;

// No colour is declared by hand here. A new role goes into the list above and so becomes a member,
// takes part in the comparison and reaches whatever else expands the list. Code that assigns the
// roles one by one does not learn of it that way: until such code sets the new role, it keeps the
// transparent 0.
struct ColorScheme
{
    // The members are declared in the order of the list. The struct is an aggregate, so positional
    // and designated initialisers depend on that order: moving a name within the list can break a
    // designated initialiser, or silently give a positional one's colours to other roles, since
    // all members have the same type.
    BW_COLOR_SCHEME_FIELDS(BW_THEME_COLOR_FIELD)

    [[nodiscard]] ColorScheme lerp(const ColorScheme &other, double t) const;
    // The defaulted comparison goes through the members as declared, so a role added to the list
    // is compared with no change here. Two colours are equal only when all 32 bits are, alpha
    // included: 0x00FFFFFF and 0xFFFFFFFF differ although both are white.
    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;
};

// The tones are colours of their own and not references to roles of the ColorScheme. Changing a
// role of a scheme afterwards leaves the tones as they were, so the two structs have to be filled
// for the same theme and brightness to match each other on the screen.
struct ComponentTones
{
    // Only the colours come from the list. The elevation declared after them is an int and stands
    // outside it, so code that expands the list does not reach the elevation and has to treat it
    // by name.
    BW_COMPONENT_TONE_FIELDS(BW_THEME_COLOR_FIELD)
    // Cards lie flat on dark backgrounds and rise a little on light ones.
    int cardElevation = 0;

    // Expanding the field list is not enough for this one: the result starts with an elevation of
    // 0 unless it is set separately. The elevation is a whole number that is switched and not
    // mixed, so it has no values in between during a theme change.
    [[nodiscard]] ComponentTones lerp(const ComponentTones &other, double t) const;
    // Unlike an expansion of the list, this covers the elevation as well, so two sets with the
    // same colours and different elevations are unequal.
    friend bool operator==(const ComponentTones &, const ComponentTones &) = default;
};

#undef BW_THEME_COLOR_FIELD

// Everything the screens draw with for one colour theme at one brightness.
struct AppTheme
{
    // Dark for midnight whatever was asked, else the requested brightness.
    Brightness brightness = Brightness::Light;
    // The palette the theme was built from, kept beside the colours so that a reader of the theme
    // can still get at it. The brightness above does not tell which brightness this palette
    // belongs to: midnight asked for in light has the palette picked for light, yet is marked
    // dark.
    ThemePalette palette;
    // The general roles, for controls that have no tone of their own among the components below.
    ColorScheme scheme;
    // The planner's card colours take this group alone and not the whole theme: mealColorPresets
    // and resolveMealCardColor turn the hue of its primary. A change to that primary therefore
    // changes each card stored under a "rot:" key, while a "custom:" key keeps its colour.
    AppColors colors;
    // The fields of this group and of the one above are in neither list of this header. A field
    // added to them is not picked up by code that expands those lists, so mixing them needs its
    // own provision.
    ChromeTones chrome;
    // Carries the card elevation too, which is the one value in here that lerp does not mix.
    ComponentTones components;

    // The theme of a colour theme for the brightness asked for. A custom palette, when given, replaces
    // the theme's own; midnight picks its palette by the requested brightness but always shows dark.
    [[nodiscard]] static AppTheme build(AppColorTheme theme, Brightness requested, const std::optional<ThemePalette> &custom = std::nullopt);

    // Each colour mixed from this theme toward the other by t; the brightness and the elevation switch
    // at the end.
    [[nodiscard]] AppTheme lerp(const AppTheme &other, double t) const;

    // Needs an equality operator in the type of each member. If one of them lacks it, this
    // operator is deleted without an error here, and the compiler complains only where two themes
    // are compared. The brightness counts as well, so themes with equal colours but different
    // brightness are unequal.
    friend bool operator==(const AppTheme &, const AppTheme &) = default;
};

// The family of the serif that headlines and large titles are set in.
inline constexpr char16_t headlineFontFamily[] = u"Fraunces";

} // namespace bw
