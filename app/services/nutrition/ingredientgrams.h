#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The grams of one ingredient row (amount, unit, name, notes), which the nutrition calculator
// multiplies with a food's values per 100 g: weight units, weights written in the text, volumes
// through a food's density, count units and pieces through the portion tables, default grams where no
// amount is given, less the frying fat that is not eaten and the bones that are weighed but not eaten.
// Pure functions, safe from any thread.
namespace bw::nutrition {

// A unit text as the row gives it ("heaping Tbsp.", "cans (14.5 oz)", "cucharadas").
struct UnitReading
{
    QString parenthetical; // the contents of its brackets, joined by blanks
    double sizeFactor = 1; // the product of its size words ("heaping" 1.25, "large" 1.3)
    bool hasSizeWord = false;
    QString unit; // canonical: "tbsp", "cup", "metric cup", "can"; empty when none

    friend bool operator==(const UnitReading &, const UnitReading &) = default;
};

[[nodiscard]] UnitReading readUnit(const QString &unitText);

// Which way the grams were found, in the order they are tried.
enum class GramsSource {
    WeightUnit, // "500 g"
    WrittenWeight, // "(400 g)" in the unit, name or notes
    Volume, // "2 cups" through the food's density
    CountUnit, // "1 can", "2 cloves"
    PieceWeight, // "3 eggs"
    HerbOrSpiceAsGrams, // "2 dried oregano": the amount taken as grams
    HundredGramsAPiece, // a counted food without a piece weight
    DefaultGrams, // no amount: "salt"
};

// The member's name ("weightUnit", "defaultGrams"), as the benchmark writes it.
[[nodiscard]] QStringView nameOf(GramsSource source);

// How a row was weighed. The grams are the row's; the rest says where they came from, for the
// result review and the benchmark's per-line output.
struct GramsReading
{
    double grams = 0;
    GramsSource source = GramsSource::DefaultGrams;
    // The grams of one unit, piece or count unit used (a volume unit: its millilitres times the
    // density); the written weight; the default grams.
    double unitGrams = 0;
    // A volume's density in grams per millilitre, 0 for anything else.
    double gramsPerMl = 0;
    // The piece or cup table key, or the cooked-food word, the weight came from; empty when none.
    QString tableKey;
    double sizeFactor = 1;
    double fatFactor = 1; // 0.5 or 0.1 for frying fat
    double boneFactor = 1; // 0.7 for meat weighed with its bones
};

// The grams of a row; nothing when they cannot be worked out. An empty text stands for an absent one.
// The name is the English name of the food.
[[nodiscard]] std::optional<GramsReading> parseAmountToGrams(const QString &amount, const QString &name, const QString &notes, const QString &unit);

} // namespace bw::nutrition
