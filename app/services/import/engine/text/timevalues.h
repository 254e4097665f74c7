#pragma once

#include "app/utils/json.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// Times and star ratings as recipe sources write them: ISO 8601 durations, plain minute counts, clock
// notation, rough figures and words in several languages. Nothing here fails on bad input: what cannot
// be read gives nothing.
namespace bw::recipetext {

// The longest time a recipe may state, in minutes: 366 days.
inline constexpr int longestRecipeMinutes = 527040;

// The value of the fraction characters that times, yields and mixed numbers read (½ ¼ ¾ ⅓ ⅔); nothing
// for every other character, the other vulgar fractions included.
[[nodiscard]] std::optional<double> fractionValue(QChar c);

// A number as the patterns of the text parser capture it: digits with at most one decimal point or
// comma ("2,5" is two and a half). Infinity when it has too many digits for a double, 0 for an empty text.
[[nodiscard]] double capturedNumber(QStringView digits);

// Whole minutes from 1 to longestRecipeMinutes, halves rounded away from zero; nothing otherwise.
[[nodiscard]] std::optional<int> parseTimeValue(double minutes);
// A trimmed text read as an ISO duration ("PT1H30M"), a plain decimal number ("45", "1.5") or a time in
// words ("1 Stunde 20 Minuten"), the first reader that gives a value deciding; that value then counts
// as the overload for numbers says, so a duration of 0 or beyond the limit gives nothing.
[[nodiscard]] std::optional<int> parseTimeValue(const QString &text);
// A JSON number or string as above; any other kind of value gives nothing.
[[nodiscard]] std::optional<int> parseTimeValue(const Json &value);

// A trimmed text read as a clock time ("1:30"), a rough figure ("about 20", "20-30") or else as
// parseTimeValue reads it.
[[nodiscard]] std::optional<int> parseTimeString(const QString &text);

// Hours and minutes of a whole text "h:mm" or "h:mm:ss" (the seconds dropped); not trimmed.
[[nodiscard]] std::optional<int> clockMinutes(const QString &text);

// The number of a whole text such as "about 1.5", "~ 15 +" or "20-30" (the lower end of a range).
[[nodiscard]] std::optional<double> roughMinutes(const QString &text);

// The minutes of an ISO 8601 duration (case ignored); 0 when it is 0 or longer than
// longestRecipeMinutes, nothing when the text is no duration. An M before the "T" means months and
// counts nothing, years count nothing.
[[nodiscard]] std::optional<int> isoDurationMinutes(const QString &text);

// The sum of every time in words of a text of at most 120 characters ("1 h 30", "1½ hours",
// "90 seconds"), rounded; nothing when it names no time.
[[nodiscard]] std::optional<int> minutesInWords(const QString &text);

// A whole rating from 1 to 5: the number of star signs, else the first figure ("4.5", "8/10") scaled
// to five; nothing otherwise.
[[nodiscard]] std::optional<int> starsOutOfFive(const QString &text);

} // namespace bw::recipetext
