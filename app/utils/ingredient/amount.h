#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// Amounts are stored as text ("1 ½", "2-3", "0,5") and become numbers only while the program computes
// with them; these are the one way to read such a text and to write a number back for a cook to read.
namespace bw {

// One written amount: "1 1/2", "1-1/2", "1-½", "1/2", "1¹/₂", "1.5", "1,5", "1½", ".5" or "½" (ECMAScript
// syntax, no groups of its own). The ingredient grammar and the instruction scaler build on it.
inline constexpr QStringView amountNumberPattern
    = u"(?:\\d+[^\\S\\r\\n]+\\d+[^\\S\\r\\n]*[/\\u2044\\u2215][^\\S\\r\\n]*\\d+"
      u"|\\d+[-\\u2010-\\u2014\\u2212](?:\\d+[/\\u2044\\u2215]\\d+|[⁰¹²³⁴-⁹]+[/\\u2044\\u2215][₀-₉\\d]+|[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])"
      u"|\\d+[^\\S\\r\\n]*[/\\u2044\\u2215][^\\S\\r\\n]*\\d+"
      u"|(?:\\d+[^\\S\\r\\n]*)?[⁰¹²³⁴-⁹]+[/\\u2044\\u2215][₀-₉\\d]+"
      u"|\\d+(?:\\.\\d+|,\\d+(?![\\d,]))?(?:[^\\S\\r\\n]*[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])?"
      u"|\\.\\d+"
      u"|[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])";

// What joins the two ends of a range: a dash with optional blanks, or "to", "or", "bis", "oder", "à",
// "a", "ou", "o", "tot" between blanks (ECMAScript syntax, no groups of its own).
inline constexpr QStringView amountRangeSeparatorPattern
    = u"(?:[^\\S\\r\\n]*[-\\u2010-\\u2014\\u2212][^\\S\\r\\n]*|[^\\S\\r\\n]+(?:to|or|bis|oder|à|a|ou|o|tot)[^\\S\\r\\n]+)";

struct AmountRange
{
    double low = 0;
    double high = 0;

    friend bool operator==(const AmountRange &, const AmountRange &) = default;
};

// A finite value, or nothing for unreadable text, a zero denominator and ranges ("2-3" is not one amount).
// A thousands comma ("1,250") is not read here: only the unit after it tells what it means.
[[nodiscard]] std::optional<double> parseAmount(const QString &text);

// (low, high) of a range such as "2-3", "2 to 3" or "½-1"; a single amount x gives (x, x). Nothing when
// the text is unreadable or the low end is above the high end.
[[nodiscard]] std::optional<AmountRange> parseAmountRange(const QString &text);

// Whole numbers plain, common fractions as glyphs ("⅓", "1 ½", "1/16"), anything else as a short decimal.
[[nodiscard]] QString formatAmount(double value);

// Within 0.01 of a whole number, without taking tiny amounts for zero: 2.994 is, 0.005 is not.
[[nodiscard]] bool isNearWhole(double value);

// The fraction glyph that a fractional part is written with, when one lies within 0.006 of it.
[[nodiscard]] std::optional<QChar> fractionGlyphFor(double fraction);

} // namespace bw
