#pragma once

#include "app/providers/appsettings.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace bw {

class AppLocalizations;

namespace settingsrows {

// The settings screen's sections in the order they are listed; the selected section of the wide
// layout is remembered by this id, so a change of language keeps it.
enum class Section { Appearance = 1, Recipes, ShoppingPlanning, Manage, Family, Data, About };

// Every row of the settings screen, by what it does.
enum class Row {
    ThemeSelection,
    ThemeMode,
    Language,
    TextSize,
    NutritionDisplay,
    WeekStart,
    HomeScreen,
    IngredientLayout,
    Measurements,
    Allergies,
    HouseholdSize,
    Pantry,
    ShoppingCategories,
    Trash,
    Tags,
    Courses,
    Categories,
    FamilySharing,
    Export,
    Import,
    RestoreDefaults,
    DeleteData,
    About
};

// What a tap on a row does: opens a screen (its route on a narrow window, the pane on a wide one),
// opens the row's value picker, starts one of the data section's actions, or pushes its route on every
// width.
enum class Action { Screen, Value, Data, Route };

// One row of the table: the texts are read from the catalogue of the moment, the keywords are English
// in every language.
struct RowInfo
{
    Row row;
    Section section;
    QStringView id;
    QStringView icon;
    Action action;
    // The keywords searched besides the title; the home-screen row adds its texts to these.
    QStringView keywords;
    bool destructive = false;
    // A screen row's location, and the largest dialog that shows it when there is no pane.
    QStringView location;
    int dialogHeight = 0;
    int dialogWidth = 0;
};

// The rows in the order they are listed.
[[nodiscard]] std::span<const RowInfo> rows();
[[nodiscard]] const RowInfo &infoOf(Row row);
[[nodiscard]] std::optional<Row> rowOf(QStringView id);

// A section's id as QML knows it ("appearance", "recipes", "shoppingPlanning", "manage", "family",
// "data", "about"), its icon and its title.
[[nodiscard]] QString sectionId(Section section);
[[nodiscard]] std::optional<Section> sectionOf(QStringView id);
[[nodiscard]] QString sectionIcon(Section section);
[[nodiscard]] QString sectionTitle(Section section, const AppLocalizations &texts);
// The extra words of a section's own test; empty for a section without one. A section with a test is
// listed only while the query is empty or passes it.
[[nodiscard]] QString sectionKeywords(Section section);
[[nodiscard]] bool sectionHasOwnTest(Section section);
// The title a section's own test reads: the section's title, but the product's name for the about
// section, whose one row it always lists when the test passes.
[[nodiscard]] QString sectionTestTitle(Section section, const AppLocalizations &texts);

// The search test of one row: the query trimmed; an empty query shows every row, any other shows a
// row whose lower-cased title or keywords contain the lower-cased query, as a plain substring (no
// word splitting, no accent folding).
[[nodiscard]] bool matches(QStringView query, QStringView title, QStringView keywords = {});

// A row's title and subtitle in the catalogue's language; a value row's subtitle is the current value.
[[nodiscard]] QString rowTitle(Row row, const AppLocalizations &texts);
// The keywords a row is searched by: the table's, and for the home-screen row the current language's
// texts of the home screen's parts before them.
[[nodiscard]] QString rowKeywords(Row row, const AppLocalizations &texts);

// One choice of interface language: fixed texts, not the catalogue's.
struct SupportedLanguage
{
    QStringView code;
    QStringView englishName;
    QStringView nativeName;
    QStringView flag;
};
[[nodiscard]] std::span<const SupportedLanguage> supportedLanguages();
// The entry of the stored code, none when no entry has it.
[[nodiscard]] std::optional<SupportedLanguage> languageOf(QStringView code);
// The language row's subtitle: the entry's flag and native name, else the globe and "System".
[[nodiscard]] QString languageSubtitle(QStringView code, const AppLocalizations &texts);

// The text size's name by the factor: Small to 0.85, Default to 0.95, Medium to 1.05, Large to 1.15,
// else Extra Large.
[[nodiscard]] QString textScaleLabel(double factor, const AppLocalizations &texts);
// The factor as a rounded percentage: 1.1 is "110%".
[[nodiscard]] QString textScalePercent(double factor);
// The slider's stops.
inline constexpr double textScaleMinimum = 0.8;
inline constexpr double textScaleMaximum = 1.3;
inline constexpr int textScaleSteps = 5;

// A week day's name by its number, 1 Monday to 7 Sunday; any other number reads Monday.
[[nodiscard]] QString dayName(int day, const AppLocalizations &texts);

// The measurement row's subtitle: fixed English in every language.
[[nodiscard]] QString measurementSubtitle(MeasurementSystem system);

// The household size row's subtitle: the unset text below 1, else the number of people.
[[nodiscard]] QString householdSubtitle(int servings, const AppLocalizations &texts);
// The household stepper as the picker uses it: none below 1, else the count up to 99.
[[nodiscard]] std::optional<int> householdValue(int servings);
inline constexpr int householdMaximum = 99;

} // namespace settingsrows
} // namespace bw
