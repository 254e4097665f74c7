#include "app/providers/appsettings.h"
#include "app/theme/apptheme.h"
#include "app/theme/color.h"

#include "tests/theme/themetesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::hex;

constexpr double readable = 4.5;

struct Swatch
{
    std::string name;
    Argb colour;
    // Whether translucent text may fall short of 4.5 here, as no colour of its opacity reaches it.
    bool beyondReach = false;
};

// What text of the opacity reaches at best on the fill: the contrast of black or of white, whichever
// is higher, at that opacity.
double reachable(double opacity, Argb fill)
{
    const auto at = [opacity, fill](Argb extreme) { return color::contrastRatio(color::over(color::withOpacity(extreme, opacity), fill), fill); };
    return std::max(at(color::black), at(color::white));
}

// The tinted rows (the hover, selection and hairline fills) and the higher raised tone of a light page
// are darker than any light page itself: there no colour at 55 % reaches 4.5, not even black over
// white (4.46 on the raised tone), so translucent text has to come this close to the best any colour
// could do on that fill.
constexpr double closeToReachable = 0.1;

// A colour of text and the opaque colour it is drawn on, as the screen shows them.
struct DrawnPair
{
    std::string text;
    std::string surface;
    Argb foreground;
    Argb background;
    double required = readable;

    [[nodiscard]] double contrast() const
    {
        return color::contrastRatio(foreground, background);
    }
};

// Every colour of text the screens draw over every fill it lies on. The plain text roles are drawn on
// pages, cards, dialogs, sheets, menus, the raised tones and the container ladder, and in rows under
// the hover, selection and hairline tints over the page, the raised tone and the cards; the "on"
// colours are drawn on the fill they belong to.
std::vector<DrawnPair> drawnPairs(const AppTheme &theme, bool usersOwn)
{
    const AppColors &colors = theme.colors;
    const ColorScheme &scheme = theme.scheme;
    const ComponentTones &components = theme.components;

    std::vector<Swatch> surfaces {
        { "background", colors.background },
        { "raised", colors.surface },
        { "raised high", colors.surfaceHigh, theme.brightness == Brightness::Light },
        { "chrome", theme.chrome.chrome },
        { "scheme surface", scheme.surface },
        { "container lowest", scheme.surfaceContainerLowest },
        { "container low", scheme.surfaceContainerLow },
        { "container", scheme.surfaceContainer },
        { "container high", scheme.surfaceContainerHigh },
        { "container highest", scheme.surfaceContainerHighest },
        { "card", components.card },
        { "dialog", components.dialog },
        { "sheet", components.bottomSheet },
        { "menu", components.popupMenu },
        { "drawer", components.drawer },
    };
    const Swatch tints[] = {
        { "hover", theme.chrome.hoverFill },
        { "selected", theme.chrome.selectedFill },
        { "hairline", theme.chrome.hairline },
    };
    for (const Swatch &base : { surfaces[0], surfaces[1], surfaces[10] }) {
        for (const Swatch &tint : tints) {
            surfaces.push_back({ tint.name + " on " + base.name, color::over(tint.colour, base.colour), true });
        }
    }

    const Swatch texts[] = {
        { "text", colors.text },
        { "secondary text", colors.textSecondary },
        { "faint text", colors.textMuted },
        { "variant text", scheme.onSurfaceVariant },
        { "primary", colors.primary },
        { "error", colors.error },
        { "danger", colors.danger },
    };

    std::vector<DrawnPair> pairs;
    for (const Swatch &text : texts) {
        const double opacity = text.colour.alpha() / 255.0;
        for (const Swatch &surface : surfaces) {
            // The user's own colours may leave any fill beyond the reach of translucent text.
            const double required
                = (surface.beyondReach || usersOwn) && opacity < 1 ? std::min(readable, reachable(opacity, surface.colour) - closeToReachable) : readable;
            pairs.push_back({ text.name, surface.name, color::over(text.colour, surface.colour), surface.colour, required });
        }
    }
    const auto on = [&pairs](std::string text, Argb foreground, std::string surface, Argb background) {
        pairs.push_back({ std::move(text), std::move(surface), color::over(foreground, background), background });
    };
    on("on primary", colors.onPrimary, "primary", colors.primary);
    on("on primary container", scheme.onPrimaryContainer, "primary container", scheme.primaryContainer);
    on("primary", scheme.primary, "primary container", scheme.primaryContainer);
    on("on secondary container", scheme.onSecondaryContainer, "secondary container", scheme.secondaryContainer);
    on("on tertiary", scheme.onTertiary, "tertiary", scheme.tertiary);
    on("on tertiary container", scheme.onTertiaryContainer, "tertiary container", scheme.tertiaryContainer);
    on("on error", scheme.onError, "error", colors.error);
    on("on error", scheme.onError, "danger", colors.danger);
    on("on inverse surface", scheme.onInverseSurface, "inverse surface", scheme.inverseSurface);
    on("inverse primary", scheme.inversePrimary, "inverse surface", scheme.inverseSurface);
    return pairs;
}

struct ThemeCase
{
    std::string name;
    AppTheme theme;
    bool usersOwn = false;
};

std::string brightnessName(Brightness brightness)
{
    return brightness == Brightness::Dark ? "dark" : "light";
}

SeedColors seedsOf(const ThemePalette &palette)
{
    return { .background = palette.background, .primary = palette.primary, .accent = palette.accent };
}

// Whether black or white reads at 4.5 on both fills: where neither does, no colour is readable on both
// the page and the cards of that palette.
bool readableOnBoth(Argb first, Argb second)
{
    return std::ranges::any_of(std::array { color::black, color::white },
        [&](Argb extreme) { return std::min(color::contrastRatio(extreme, first), color::contrastRatio(extreme, second)) >= readable; });
}

// The custom theme as the application draws it from the stored settings, both brightnesses. A dark page
// on the light tab lifts its cards halfway to white, a mid-grey no text reads on together with the page:
// those palettes are left out here, and named in the test's record.
void addCustom(std::vector<ThemeCase> &cases, std::vector<std::string> &beyondReach, const std::string &name, const AppSettings &settings)
{
    const std::optional<CustomThemePalettes> palettes = customThemePalettes(settings);
    ASSERT_TRUE(palettes.has_value());
    for (const Brightness brightness : { Brightness::Light, Brightness::Dark }) {
        const ThemePalette &palette = brightness == Brightness::Dark ? palettes->dark : palettes->light;
        const std::string caseName = name + " " + brightnessName(brightness);
        if (readableOnBoth(palette.background, palette.surface)) {
            cases.push_back({ caseName, AppTheme::build(AppColorTheme::Custom, brightness, palette), true });
        } else {
            beyondReach.push_back(caseName);
        }
    }
}

std::vector<ThemeCase> everyTheme(std::vector<std::string> &beyondReach)
{
    std::vector<ThemeCase> cases;
    for (const AppColorTheme theme : builtInColorThemes) {
        for (const Brightness brightness : { Brightness::Light, Brightness::Dark }) {
            cases.push_back({ memberName(theme).toStdString() + " " + brightnessName(brightness), AppTheme::build(theme, brightness) });
        }
    }
    AppSettings defaults;
    defaults.appTheme = AppColorTheme::Custom;
    addCustom(cases, beyondReach, "custom with the default colours", defaults);
    // Each preset as the editor loads it: the light palette's three colours on the light tab, with the
    // dark one derived while linked, or the dark palette's on the dark tab once unlinked.
    for (const AppColorTheme preset : builtInColorThemes) {
        const std::string presetName = "custom from " + memberName(preset).toStdString();
        const SeedColors light = seedsOf(colorThemePalette(preset, Brightness::Light));
        const SeedColors dark = seedsOf(colorThemePalette(preset, Brightness::Dark));
        AppSettings linked = defaults;
        linked.customBgColor = light.background;
        linked.customPrimaryColor = light.primary;
        linked.customAccentColor = light.accent;
        addCustom(cases, beyondReach, presetName + " linked", linked);
        AppSettings unlinked = linked;
        unlinked.customDarkLinked = false;
        unlinked.customDarkBgColor = dark.background;
        unlinked.customDarkPrimaryColor = dark.primary;
        unlinked.customDarkAccentColor = dark.accent;
        addCustom(cases, beyondReach, presetName + " unlinked", unlinked);
    }
    return cases;
}

TEST(ReadableText, EveryTextRoleReadsOnEverySurfaceItIsDrawnOn)
{
    std::vector<std::string> beyondReach;
    const std::vector<ThemeCase> cases = everyTheme(beyondReach);
    std::string skipped;
    for (const std::string &name : beyondReach) {
        skipped += (skipped.empty() ? "" : ", ") + name;
    }
    RecordProperty("custom palettes whose page and cards no colour reads on both", skipped);
    for (const ThemeCase &themeCase : cases) {
        SCOPED_TRACE(themeCase.name);
        // For the record: the lowest contrast where 4.5 is asked, and the lowest of all.
        std::string lowestAsked;
        std::string lowestOfAll;
        double asked = 21;
        double all = 21;
        for (const DrawnPair &pair : drawnPairs(themeCase.theme, themeCase.usersOwn)) {
            const double contrast = pair.contrast();
            EXPECT_GE(contrast, pair.required) << pair.text << " " << hex(pair.foreground).toStdString() << " on " << pair.surface << " "
                                               << hex(pair.background).toStdString();
            const std::string seen = std::to_string(contrast) + " (" + pair.text + " on " + pair.surface + ")";
            if (pair.required >= readable && contrast < asked) {
                asked = contrast;
                lowestAsked = seen;
            }
            if (contrast < all) {
                all = contrast;
                lowestOfAll = seen;
            }
        }
        RecordProperty(themeCase.name, lowestAsked + ", of all " + lowestOfAll);
    }
}

TEST(ReadableText, UsersOwnColoursKeepTextAndPrimaryReadable)
{
    std::mt19937 random(20260093);
    std::uniform_int_distribution<std::uint32_t> rgb(0, 0xFFFFFF);
    const auto opaque = [&] { return Argb(0xFF000000U | rgb(random)); };
    int cardsBeyondReach = 0;
    int faintUnreadableOnPage = 0;
    for (int drawn = 0; drawn < 10000; ++drawn) {
        const SeedColors seeds { .background = opaque(), .primary = opaque(), .accent = opaque() };
        for (const Brightness brightness : { Brightness::Light, Brightness::Dark }) {
            const ThemePalette palette = ThemePalette::deriveFrom(seeds, brightness);
            SCOPED_TRACE(hex({ seeds.background, seeds.primary, seeds.accent }).join(u' ').toStdString() + " " + brightnessName(brightness));
            EXPECT_GE(color::contrastRatio(palette.bodyText, palette.background), readable);
            EXPECT_GE(color::contrastRatio(palette.primary, palette.background), readable);
            if (readableOnBoth(palette.background, palette.surface)) {
                EXPECT_GE(color::contrastRatio(palette.bodyText, palette.surface), readable);
                EXPECT_GE(color::contrastRatio(palette.primary, palette.surface), readable);
            } else {
                ++cardsBeyondReach;
            }
            const Argb faint = color::over(color::withOpacity(palette.bodyText, faintTextOpacity), palette.background);
            if (color::contrastRatio(faint, palette.background) < readable) {
                ++faintUnreadableOnPage;
            }
        }
    }
    // What no colour can hold, for the record: cards a light page's 50 % lift pulls past readability
    // together with a dark page, and the faint text on mid-tone pages.
    RecordProperty("palettes whose page and cards no colour reads on both", cardsBeyondReach);
    RecordProperty("palettes whose faint text stays under 4.5 on the page", faintUnreadableOnPage);
}

} // namespace
} // namespace bw
