#pragma once

#include <QString>

#include <optional>

namespace bw {

class EcmaRegExp;

// One ingredient line read into its parts: "1 1/2 cups sugar" is 1.5, "cup" and "sugar".
struct ParsedIngredient
{
    std::optional<double> quantity;
    // The upper end of a range ("2-3"); only when the caller asked for ranges.
    std::optional<double> quantityMax;
    // One of "cup", "tbsp", "tsp", "oz", "fl oz", "lb", "g", "kg", "ml", "l", "pint", "quart", "gallon",
    // or another unit word as written, lower-cased and without dots ("el", "zehe", "cloves").
    std::optional<QString> unit;
    // What remains: the name with its notes and any measures moved behind it.
    QString ingredientName;

    // The quantity as formatAmount() writes it, or "low-high" for a range; nothing without a quantity.
    [[nodiscard]] std::optional<QString> amountText() const;
    // Amount, unit and name joined by single blanks ("2 cup flour"; units are not made plural here).
    [[nodiscard]] QString toString() const;

    friend bool operator==(const ParsedIngredient &, const ParsedIngredient &) = default;
};

struct IngredientParseOptions
{
    // Reads "1-2 eggs" as 1 to 2 eggs; without it such a line has no quantity and is all name, so that
    // callers that keep one number per line never lose the upper end silently.
    bool ranges = false;
};

// The one grammar of ingredient lines: English, French, Spanish and German units, decimal commas,
// thousands separators, fraction glyphs, ranges, counts of packs ("2-8 oz cans"), sizes ("2 1/2-inch
// pieces") and alternative measures after a slash ("1 cup / 250 ml"). Never fails: a line it cannot
// read comes back whole as the name.
[[nodiscard]] ParsedIngredient parseIngredient(const QString &line, IngredientParseOptions options = {});

// The trimmed line without up to two leading list markers: "- [ ] 1 egg" and "• 1 egg" give "1 egg".
// A line framed by dashes ("— Sauce —") is a heading and stays as it is.
[[nodiscard]] QString stripListMarker(const QString &line);

// One ingredient line of a MealMaster file as an ordinary line: "  1 1/2 c  flour" gives
// "1 1/2 cup flour", "1 ea onion" gives "1 onion"; a line with an unknown code keeps its words.
[[nodiscard]] QString mealMasterIngredient(const QString &line);

// The canonical form of a unit word that unitPattern() matched: "Tablespoons" gives "tbsp", "c. à s."
// gives "tbsp", "Zehe(n)" gives "zehe"; a word outside the table comes back cleaned.
[[nodiscard]] QString normalizeUnit(const QString &unitWord);

// The value of a leading number, reading a thousands comma by the unit after it: "1,250" before "g" or
// "ml" is 1250, before another unit 1.25, and without a unit nothing.
[[nodiscard]] std::optional<double> quantityValue(const QString &numberText, const QString &textAfter);

// The unit words of the grammar, matched at the start of a text (case-insensitive); the only list of
// units: a word it does not name is not a unit.
[[nodiscard]] const EcmaRegExp &unitPattern();

// One alternative measure written after a slash ("/ 250 ml ", "/ 1 lb 2 oz "), matched at the start of a
// text and before more text; group 1 holds the measure.
[[nodiscard]] const EcmaRegExp &otherMeasurePattern();

} // namespace bw
