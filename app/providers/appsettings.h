#pragma once

#include "app/theme/appcolortheme.h"
#include "app/theme/membernames.h"
#include "app/theme/placeholdermode.h"
#include "app/theme/themepalette.h"

#include "app/theme/argb.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace bw {

// Settings enumerations are stored by member name (see MemberNames); a stored name that names no member
// reads as the field's default.

enum class ThemeMode { System, Light, Dark };

template<>
struct MemberNames<ThemeMode>
{
    static constexpr std::array<QStringView, 3> names { u"system", u"light", u"dark" };
};

enum class MeasurementSystem { Us, Metric };

template<>
struct MemberNames<MeasurementSystem>
{
    static constexpr std::array<QStringView, 2> names { u"us", u"metric" };
};

enum class NutritionChartStyle { Bars, Donut };

template<>
struct MemberNames<NutritionChartStyle>
{
    static constexpr std::array<QStringView, 2> names { u"bars", u"donut" };
};

enum class NutritionPalette { Classic, Warm, Cool, Mono };

template<>
struct MemberNames<NutritionPalette>
{
    static constexpr std::array<QStringView, 4> names { u"classic", u"warm", u"cool", u"mono" };
};

enum class IngredientLayout { Inline, Columnar };

template<>
struct MemberNames<IngredientLayout>
{
    static constexpr std::array<QStringView, 2> names { u"inline", u"columnar" };
};

// The sections of the home screen, in the order they are shown.
enum class HomeSection {
    LibraryChips,
    NextSevenDays,
    ShoppingList,
    WhatCanIMake,
    DinnerIdeas,
    JumpBackIn,
    Favorites,
    Browse,
    CookbookShelf,
    GuidesTip,
    BackupReminder,
    CookbookUpdates,
};

template<>
struct MemberNames<HomeSection>
{
    static constexpr std::array<QStringView, 12> names { u"libraryChips",
        u"nextSevenDays",
        u"shoppingList",
        u"whatCanIMake",
        u"dinnerIdeas",
        u"jumpBackIn",
        u"favorites",
        u"browse",
        u"cookbookShelf",
        u"guidesTip",
        u"backupReminder",
        u"cookbookUpdates" };
};

// The language setting that follows the device's language.
inline constexpr QStringView systemLanguage = u"system";

// The nutrients shown until the user chooses: calories, protein, carbohydrates, fat, fiber, sugar and
// sodium, in this order.
[[nodiscard]] QStringList defaultEnabledNutrients();

// All of the user's preferences, one field per stored key, each at its default until loaded or set.
// SettingsNotifier is its only writer.
struct AppSettings
{
    AppColorTheme appTheme = AppColorTheme::Brindlewick;
    ThemeMode themeMode = ThemeMode::System;
    // Kept from the store; nothing sets it.
    bool kitchenBuddyEnabled = false;
    MeasurementSystem measurementSystem = MeasurementSystem::Us;
    // The cookbook selected in the library, home and sync screens; none means the starter cookbook.
    std::optional<QString> currentCookbookId;
    // systemLanguage, or one of the twelve catalogue languages that it forces.
    QString languageCode = systemLanguage.toString();
    // The stored keys of the allergens the user avoids, such as "tree_nuts", in the user's order.
    QStringList allergens;
    // The parts of the home screen's jump-back-in list: recently viewed recipes (up to the count),
    // today's meal plan and pinned recipes.
    bool quickAccessShowHistory = true;
    int quickAccessHistoryCount = 20;
    bool quickAccessShowMealPlan = true;
    bool quickAccessShowPinned = true;
    PlaceholderImageMode recipePlaceholderMode = PlaceholderImageMode::Custom;
    PlaceholderImageMode cookbookPlaceholderMode = PlaceholderImageMode::Custom;
    NutritionChartStyle nutritionChartStyle = NutritionChartStyle::Donut;
    NutritionPalette nutritionPalette = NutritionPalette::Classic;
    // Nutrient keys without repeats, in the user's order.
    QStringList enabledNutrients = defaultEnabledNutrients();
    // Scales all text, 0.8 to 1.3.
    double textScaleFactor = 1.0;
    // The first day of the planner week: 1 is Monday, 7 Sunday.
    int weekStartDay = 1;
    // The default number of servings, 1 to 99; 0 when not set.
    int householdServings = 0;
    IngredientLayout ingredientLayout = IngredientLayout::Inline;
    bool showSurpriseMe = true;
    // The home sections switched off, without repeats, in the order they were switched off.
    QList<HomeSection> hiddenHomeSections;
    // The colours of the custom colour theme: none until chosen. Its dark palette is derived from the
    // light colours while customDarkLinked holds or a dark colour is missing.
    std::optional<Argb> customBgColor;
    std::optional<Argb> customPrimaryColor;
    std::optional<Argb> customAccentColor;
    bool customDarkLinked = true;
    std::optional<Argb> customDarkBgColor;
    std::optional<Argb> customDarkPrimaryColor;
    std::optional<Argb> customDarkAccentColor;

    [[nodiscard]] bool showsHomeSection(HomeSection section) const;

    friend bool operator==(const AppSettings &, const AppSettings &) = default;
};

struct CustomThemePalettes
{
    ThemePalette light;
    ThemePalette dark;

    friend bool operator==(const CustomThemePalettes &, const CustomThemePalettes &) = default;
};

// The palettes of the custom colour theme while it is chosen, derived from the chosen colours or, where
// none is chosen, from 0xFFF5F5F5, 0xFF6750A4 and 0xFF7D5260; nothing while another theme is chosen.
[[nodiscard]] std::optional<CustomThemePalettes> customThemePalettes(const AppSettings &settings);

} // namespace bw
