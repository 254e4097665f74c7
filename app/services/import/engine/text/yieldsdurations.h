#pragma once

#include <QString>

#include <optional>

// The pieces of fact lines such as "Serves 4 | Prep 10 min | Cook 1 hr 15": yield statements and their
// servings, mixed numbers ("1 ½", "2,5", "3/4"), the minutes of duration phrases, and the decoration
// (emoji, bullets, arrows) at the start of a line.
namespace bw::recipetext {

// A yield statement found in a text.
struct YieldStatement
{
    qsizetype start = 0; // of the matched text, which may begin with the separator before the yield
    qsizetype length = 0;
    // One count or a range ("4-6"); nothing when the statement gives a quantity, as "Makes 2 cups".
    std::optional<QString> servings;

    friend bool operator==(const YieldStatement &, const YieldStatement &) = default;
};

// The first yield statement of the text: a yield word and its count ("Serves 4-6", "Makes 2 dozen",
// "Yield: makes 24") at the start or after a separator, else a count with a servings word that ends a
// clause ("4 servings", "2-3 people."). Nothing when there is none, or when its count lies outside 1..200.
[[nodiscard]] std::optional<YieldStatement> yieldIn(const QString &text);

// Whether a unit of measure stands right at position of the text ("cups" after "Makes 2"), so that
// the count before it is a quantity rather than servings.
[[nodiscard]] bool measureUnitAt(const QString &text, qsizetype position);

// A trimmed text that is a whole number, a decimal ("2,5"), a fraction ("3/4", "½") or a whole number
// with a fraction ("1 3/4", "1½"); nothing for anything else, an empty text and a zero denominator included.
[[nodiscard]] std::optional<double> mixedNumber(const QString &text);

// The minutes of every duration in the text added up ("1 hr 15", "1 1/2 hours", "10-15 minutes" counts
// 15), rounded; nothing below 1 minute or above three days.
[[nodiscard]] std::optional<int> durationMinutes(const QString &text);

// The text without the emoji, bullets and arrows it opens with ("🥣 Serves 4" gives "Serves 4"); an
// opening parenthesis stays.
[[nodiscard]] QString withoutLeadingSymbols(const QString &text);

} // namespace bw::recipetext
