#pragma once

#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {
class EcmaRegExp;
}

// Servings that fact lines do not state: inside an ingredient heading ("Ingredients (serves 4)",
// "Zutaten für 4 Personen"), inside a sentence ("This salad serves 6 as a side"), and in the summary
// boxes of recipe cards copied from web pages, whose labels stand one to a line above their values
// ("Prep Time", "Cook Time", "Servings", then "10 mins", "25 mins", "4").
namespace bw::recipetext {

// A yield inside a sentence: "serves", "feeds", "makes" or "yields" and a count or range (group 1), or a
// count or range with "servings" or "portions" (group 2). Case-insensitive.
[[nodiscard]] const EcmaRegExp &proseYield();

// A yield label alone: "Serves", "Servings:", "Yield", "Makes", "Portions" (case-insensitive).
[[nodiscard]] const EcmaRegExp &bareYieldLabel();

// A time label alone: "Prep", "Cooking time:", "Ready in", "Chilling time", "Hands-on time", "Time"
// (case-insensitive).
[[nodiscard]] const EcmaRegExp &bareTimeLabel();

// The servings of a match of a yield pattern with its count in group 1 or else group 2; nothing when a
// unit of measure follows the match ("makes 2 cups" is a quantity) or a count lies outside 1..200.
[[nodiscard]] std::optional<QString> servingsNamed(const QRegularExpressionMatch &yield, const QString &text);

// The servings an ingredient heading states in brackets ("Ingredients (4-6 servings)") or in words of
// many languages ("Ingrédients pour 6 personnes", "Ingredients for 6 to 8"); nothing for a quantity
// ("Ingredients for 500 g of dough").
[[nodiscard]] std::optional<QString> servingsInHeader(const QString &line);

// The label of a line that is only a time or yield label ("Prep Time", "• Servings:"), cleaned and without
// its colon; nothing for a line of 41 characters or more, or one with a digit or fraction.
[[nodiscard]] std::optional<QString> bareLabel(const QString &line);

// "Label: value" when the value line fits the label: a duration for a time label ("25 mins"), a count
// for any other ("4", "6-8 people"); nothing otherwise.
[[nodiscard]] std::optional<QString> labelWithValue(const QString &label, const QString &valueLine);

// The summary box of a recipe card as "Label: value" lines.
struct SummaryBox
{
    // Empty when two or more labels were found but their values were not: the lines are no box, and
    // need not be asked again up to endIndex.
    QStringList lines;
    qsizetype endIndex = 0; // of the last line the box covers

    friend bool operator==(const SummaryBox &, const SummaryBox &) = default;
};

// The summary box that starts at lines[start]: up to 8 label lines, blank lines between them skipped,
// then one value line per label in the same order. Nothing when no label starts there, or when a
// single label finds no value.
[[nodiscard]] std::optional<SummaryBox> summaryBox(const QStringList &lines, qsizetype start);

} // namespace bw::recipetext
