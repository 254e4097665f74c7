#pragma once

#include "app/services/nutrition/nutritioncalculation.h"
#include "app/theme/argb.h"
#include "app/ui/widgets/nutrition/nutritionpanel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppLocalizations;

namespace nutrition {

// The rows the user corrected in the edit dialog.
using EditedRows = QSet<IngredientRowKey>;

// The state colours of the review: the match ring, the warnings box and the breakdown rows.
enum class ReviewTone {
    Green,
    Orange,
    Red,
    Primary, // the theme's own, for a row the user edited
};

// What a tone is drawn in for the theme: green and red have a light and a dark form, orange is the
// dark theme's tertiary colour (its secondary one when it has none).
struct ReviewPalette
{
    bool dark = false;
    Argb primary;
    Argb secondary;
    std::optional<Argb> tertiary;
};
[[nodiscard]] Argb toneColor(ReviewTone tone, const ReviewPalette &palette);

// How many rows were matched: the ring's share (not rounded), its rounded per cent and the tone the
// rounded figure falls in (80 and up green, 50 to 79 orange, below red).
struct MatchSummary
{
    double fraction = 0;
    qint64 percent = 0;
    ReviewTone tone = ReviewTone::Red;
    qint64 matched = 0;
    qint64 total = 0;
};
[[nodiscard]] MatchSummary matchSummary(const NutritionCalculationResult &result);
[[nodiscard]] ReviewTone matchTone(qint64 percent);

// The totals that look implausible for a whole recipe, as fixed English lines that begin with a
// warning sign, in a fixed order; a rule whose values are absent says nothing.
[[nodiscard]] QStringList validationWarnings(const NutritionData &total);

// One row of the facts card: the nutrient it shows (so that it opens that nutrient's trace), the row,
// and whether a counted row had no value for it, which makes the total cover only some rows.
struct ReviewFact
{
    NutritionData::Nutrient nutrient = NutritionData::Calories;
    NutritionFact fact;
    bool partial = false;
};

// The card's main rows (calories to sodium) and its folded minerals and vitamins, each only when the
// total has it, with the daily values of a whole recipe's label.
struct ReviewFacts
{
    QList<ReviewFact> main;
    QList<ReviewFact> more;
};
[[nodiscard]] ReviewFacts reviewFacts(const NutritionCalculationResult &result, const AppLocalizations &catalogue);

// The nutrients the card shows, in its order.
[[nodiscard]] bool isReviewNutrient(NutritionData::Nutrient nutrient);

// The chip of the card's title: the servings the saved record is divided by, as the catalogue counts
// them ("Serves 4-6" shows "4 servings", "1" shows "1 serving"); a text without a count shows as written,
// and an empty text shows no chip.
[[nodiscard]] QString servingsChip(const QString &servingsText, const AppLocalizations &catalogue);
// The summary's count of edited rows, " manually edited" after it; empty for none.
[[nodiscard]] QString editedCountText(qsizetype edited);

// How a breakdown row was resolved, as its icon shows it.
enum class RowIcon {
    Pencil,
    Cancel,
    Error,
    Check,
    Question,
};

struct BreakdownRow
{
    IngredientRowKey key = IngredientRowKey::ofPosition(0);
    // The row's place in the result, which the sheet is told on a tap.
    qsizetype position = 0;
    RowIcon icon = RowIcon::Cancel;
    ReviewTone tone = ReviewTone::Red;
    QString title;
    QString subtitle;
    // The row's calories and " cal"; empty without calories.
    QString calories;
    bool isLinkedRecipe = false;

    friend bool operator==(const BreakdownRow &, const BreakdownRow &) = default;
};

// The breakdown row of the result at that position; the first state that applies decides: edited,
// a linked recipe without nutrition, a failed lookup, a linked recipe, no food, an uncertain match,
// a match.
[[nodiscard]] BreakdownRow breakdownRow(
    const IngredientNutritionResult &result, qsizetype position, const EditedRows &edited, const AppLocalizations &catalogue);
[[nodiscard]] QList<BreakdownRow> breakdownRows(const NutritionCalculationResult &result, const EditedRows &edited, const AppLocalizations &catalogue);

// One line of a nutrient's trace: a row of the recipe, where its values came from, its grams and how
// they were weighed, and its amount of the nutrient.
struct TraceLine
{
    IngredientRowKey key = IngredientRowKey::ofPosition(0);
    QString rowText;
    QString source;
    QString grams; // "250 g"; empty for a row without grams
    QString weighing; // "2 cup × 125 g a cup × 0.1 frying fat"
    std::optional<double> amount; // nothing when the row has no value, or does not count
    QString amountText; // "12.5 g", "No value", "Not counted"
    bool counted = false;
    bool lacksValue = false; // counted, without a value for the nutrient

    friend bool operator==(const TraceLine &, const TraceLine &) = default;
};

// The lines one total of the facts card is made of: every row of the result in order. The counted
// lines' amounts add up to the total; a counted row without a value is listed as such and makes the
// total partial. A zero-calorie row counts 0 of everything: it was left out on purpose.
struct NutrientTrace
{
    NutritionData::Nutrient nutrient = NutritionData::Calories;
    QString label;
    QString totalText;
    bool partial = false;
    // "Partial total: no value from …" naming the rows; empty when whole.
    QString partialNote;
    QList<TraceLine> lines;
};
[[nodiscard]] NutrientTrace nutrientTrace(const NutritionCalculationResult &result, NutritionData::Nutrient nutrient, const AppLocalizations &catalogue);

// How the grams of a row were found, from its reading: "2 cup × 125 g a cup", "written weight 400 g",
// "3 × 50 g a piece × 0.88", "default 14 g", with "× 0.1 frying fat" or "× 0.7 bones" after it;
// nothing more for a weight in grams.
[[nodiscard]] QString weighingText(const GramsReading &reading, const Ingredient &row, const AppLocalizations &catalogue);

// Where a row's values came from: the food and its FDC id, the built-in key, the zero-calorie reason,
// the linked recipe and its multiplier, or the user's correction.
[[nodiscard]] QString sourceText(const IngredientNutritionResult &result, const AppLocalizations &catalogue);

} // namespace nutrition
} // namespace bw
