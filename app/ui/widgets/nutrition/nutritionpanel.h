#pragma once

#include "app/models/nutritiondata.h"
#include "app/providers/appsettings.h"
#include "app/theme/argb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppLocalizations;

namespace nutrition {

// The colours of one nutrition palette; calories colour only the bar view's calorie figure.
struct NutritionColors
{
    Argb protein;
    Argb carbs;
    Argb fat;
    Argb calories;

    friend bool operator==(const NutritionColors &, const NutritionColors &) = default;
};
[[nodiscard]] NutritionColors nutritionColors(NutritionPalette palette);

// Bars of nutrients past these shares of their daily value.
inline constexpr Argb overDailyValueColor = 0xFFEF5350;
inline constexpr Argb pastHalfDailyValueColor = 0xFFFFA726;

// The values the panel shows: one serving, or the whole recipe at the screen's scale. Per-serving
// values do not follow the scale.
[[nodiscard]] NutritionData displayedValues(const NutritionData &nutrition, std::optional<qint64> servings, double scale, bool perServing);

// The servings the scaled recipe makes: the count times the scale, rounded, when scaled.
[[nodiscard]] std::optional<qint64> effectiveServings(std::optional<qint64> servings, double scale);

// The bar view's line under the calories: the calories of the other form (the whole scaled recipe
// beside one serving, one serving beside the whole), rounded; nothing without calories or servings.
//
// Both come from the same record as the figure above, so the per-serving figure never moves with the
// scale and the total always matches the servings the header names.
[[nodiscard]] std::optional<qint64> otherFormCalories(const NutritionData &nutrition, std::optional<qint64> servings, double scale, bool perServing);

// One facts row as the panel hands it to the facts table.
struct NutritionFact
{
    QString label;
    double value = 0;
    QString unit;
    std::optional<double> dailyValue;
    bool indented = false;
    std::optional<Argb> barColor;
    bool emphasized = false;

    friend bool operator==(const NutritionFact &, const NutritionFact &) = default;
};

struct NutritionFacts
{
    QList<NutritionFact> macronutrients;
    QList<NutritionFact> others;
};

// The enabled nutrients with a value in catalogue order, calories never; protein, carbohydrates and
// fat only when included, which also indents the secondary rows. Bars take barColor's colours.
[[nodiscard]] NutritionFacts nutritionFacts(const NutritionData &values,
    const QStringList &enabledNutrients,
    bool includeMacros,
    bool withBars,
    NutritionColors colors,
    Argb primary,
    const AppLocalizations &catalogue);

// A facts row's bar: protein, carbohydrates and fat in the palette's colours; past 100 % of the daily
// value red, past 50 % orange, else (and without a daily value) the theme's primary colour.
[[nodiscard]] Argb barColor(NutritionData::Nutrient nutrient, std::optional<double> dailyValue, double value, NutritionColors colors, Argb primary);

// The "more" header of the folded rows: "Minerals · Vitamins".
[[nodiscard]] QString moreLabel(const AppLocalizations &catalogue);

// A facts row as drawn.
struct FactRow
{
    QString label;
    QString amount; // "2.5 g"
    QString percent; // "23%", empty without a daily value above 0
    bool indented = false;
    bool divider = false; // a thin line above it
    std::optional<double> barFill; // 0 to 1; nothing for no bar
    Argb barColor;
    bool emphasized = false;

    friend bool operator==(const FactRow &, const FactRow &) = default;
};

// The rows of one list of the facts table: a divider before every row but the first, never before an
// indented one; with bars, rows with a share of their daily value get a bar in their own colour, else
// the error colour past 100 %, else the primary colour.
[[nodiscard]] QList<FactRow> factRows(const QList<NutritionFact> &facts, bool showDailyValue, bool showBars, Argb primary, Argb error);

// The shares of energy from protein, carbohydrates and fat (4, 4 and 9 kcal a gram); all 0 without
// energy.
struct MacroShares
{
    double protein = 0;
    double carbs = 0;
    double fat = 0;
};
[[nodiscard]] MacroShares macroShares(double protein, double carbs, double fat);
[[nodiscard]] MacroShares macroShares(const NutritionData &values);

// One arc of a chart: clockwise from start (radians, 0 at three o'clock) over sweep, in a colour.
struct Arc
{
    double start = 0;
    double sweep = 0;
    Argb color;

    friend bool operator==(const Arc &, const Arc &) = default;
};

struct ChartGeometry
{
    double radius = 0;
    double stroke = 0;
    QList<Arc> arcs;
};

struct Segment
{
    double fraction = 0;
    Argb color;
};

// The donut on a canvas of the size: a 12-wide ring, each segment drawn 0.04 radians short so that
// a gap ends it; segments too small for that are left out without taking up room.
[[nodiscard]] ChartGeometry donutGeometry(const QList<Segment> &segments, double width, double height);

// The macro ring's colours, the same whatever the nutrition palette.
inline constexpr Argb macroRingCarbsColor = 0xFF14B8A6;
inline constexpr Argb macroRingFatColor = 0xFF8B5CF6;
inline constexpr Argb macroRingProteinColor = 0xFFF59E0B;

// The macro ring on a canvas of the width: a 14-wide ring of carbohydrates (teal), fat (violet) and
// protein (amber), 0.12 radians apart when more than one is drawn, none shorter than 0.02.
[[nodiscard]] ChartGeometry ringGeometry(double carbs, double fat, double protein, double width);

// The side of the macro ring's square.
inline constexpr double macroRingSize = 132;

// From 420 pixels of width on the stats sit beside the ring; below that they go under it.
[[nodiscard]] bool macroRingSideBySide(double width);

// One figure beside the macro ring: its share of the energy ("38%"), its grams ("20 g") and its name.
struct MacroStat
{
    QString percent;
    QString grams;
    QString label;
    Argb color;

    friend bool operator==(const MacroStat &, const MacroStat &) = default;
};

// Carbohydrates, fat and protein, in the ring's order and colours, shares and grams rounded to whole
// numbers.
[[nodiscard]] QList<MacroStat> macroStats(double protein, double carbs, double fat, const AppLocalizations &catalogue);

} // namespace nutrition
} // namespace bw
