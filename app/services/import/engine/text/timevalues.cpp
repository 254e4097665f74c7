/*
 * Turns the ways a source writes a time or a star rating into whole numbers. One reader for each
 * notation (clock, rough figure, ISO duration, words) works out raw minutes, which may be 0 or,
 * except for the clock and ISO readers, beyond the limit. The parseTimeValue overloads choose
 * among the ISO, plain-number and word readers and end in the overload for numbers, which rounds
 * and applies the range. parseTimeString tries the clock and rough readers first and leaves the
 * rest to parseTimeValue. Ratings take a path of their own and share just the number reading.
 */
#include "app/services/import/engine/text/timevalues.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// The capture groups of timeInWordsPattern().
enum WordsGroup {
    // The values are the group numbers of the pattern, counted by its opening capture brackets. A
    // group added to or moved in timeInWordsPattern() needs the same change here.
    WordsNumber = 1,
    WordsNumerator,
    WordsDenominator,
    WordsFraction,
    BareNumerator,
    BareDenominator,
    BareFraction,
    DayUnit,
    HourUnit,
    MinuteUnit,
    SecondUnit,
    MinutesAfterHours, // "30" of "1 h 30"
};

// The seconds are matched but not captured. Minutes stop at 59, so "1:75" is no clock time.
const EcmaRegExp &clockPattern()
{
    static const EcmaRegExp pattern(uR"(^(\d{1,3}):([0-5]\d)(?::[0-5]\d)?$)");
    return pattern;
}

// Only the first number is captured, so "20-30" yields 20. The anchors leave a text with a unit,
// such as "about 20 minutes", to the reader of times in words.
const EcmaRegExp &roughTimePattern()
{
    static const EcmaRegExp pattern(
        uR"(^(?:(?:~|≈|ca\.?|circa|about|approx(?:\.|imately)?|around|roughly)\s{0,3})?(\d{1,6}(?:\.\d{1,3})?)(?:\s{0,3}(?:[-\u2013]|to)\s{0,3}\d{1,6})?\s{0,3}\+?$)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// Not anchored itself: isoDurationMinutes() ties each match to its current position.
const EcmaRegExp &isoDurationPartPattern()
{
    static const EcmaRegExp pattern(uR"((\d+(?:[.,]\d+)?)([YMWDHS]))");
    return pattern;
}

// The lookbehind keeps a match from starting inside a longer number, and the lookahead after the
// unit stops "2 medium" from reading as 2 m. The trailing figure is captured only when no letter
// follows it: "1 h 30" is one match, while in "1 h 30 min" the 30 starts a second match of its
// own. Both come to 90.
const EcmaRegExp &timeInWordsPattern()
{
    // clang-format off
    static const EcmaRegExp pattern(
        uR"((?<![\d.,/])(?:(\d{1,4}(?:[.,]\d{1,2})?)(?:\s{0,2}(\d)/([1-9]\d?)|\s{0,2}([½¼¾]))?|(\d)/([1-9]\d?)|([½¼¾]))\s{0,3})"
        uR"((?:(days?|d)|(hours?|hrs?|hr|h|stunden?|std|heures?|horas?|uur|uren)|(minutes?|mins?|min|m|minuten?|minutos?|minuti)|(seconds?|secs?|sec|s)))"
        uR"((?![a-z])\.?(?:\s{0,2}(\d{1,2})(?![\d.,:/]|\s{0,3}[a-z½¼¾]))?)",
        EcmaFlag::IgnoreCase);
    // clang-format on
    return pattern;
}

const EcmaRegExp &ratingFigurePattern()
{
    static const EcmaRegExp pattern(uR"((\d+(?:[.,]\d+)?)(?:\s*/\s*(\d+))?)");
    return pattern;
}

// A black star or a star emoji.
bool isStarSign(QChar c)
{
    return c == u'★' || c == u'⭐';
}

// "45" and "1.5", without exponent, sign or separators.
const EcmaRegExp &plainNumberPattern()
{
    static const EcmaRegExp pattern(uR"(^(?:\d+(?:\.\d*)?|\.\d+)$)");
    return pattern;
}

// The first character of a group that holds one fraction character; nothing when the group did not match.
std::optional<double> capturedFraction(const QRegularExpressionMatch &match, int group)
{
    const QStringView text = match.capturedView(group);
    return text.isEmpty() ? std::nullopt : fractionValue(text.front());
}

// The denominator patterns start at 1, so this does not divide by zero.
double capturedRatio(const QRegularExpressionMatch &match, int numerator, int denominator)
{
    return capturedNumber(match.capturedView(numerator)) / capturedNumber(match.capturedView(denominator));
}

// The value of one match of timeInWordsPattern() in minutes.
double wordsMatchMinutes(const QRegularExpressionMatch &match)
{
    // Empty when the amount is a bare fraction; it then counts as 0 and the fraction is added
    // below. "1 1/2 hours" gives 1 + 0.5, times 60, so 90.
    double amount = capturedNumber(match.capturedView(WordsNumber));
    if (match.hasCaptured(WordsNumerator)) {
        amount += capturedRatio(match, WordsNumerator, WordsDenominator);
    } else if (match.hasCaptured(BareNumerator)) {
        amount += capturedRatio(match, BareNumerator, BareDenominator);
    }
    amount += capturedFraction(match, WordsFraction).value_or(capturedFraction(match, BareFraction).value_or(0));
    if (match.hasCaptured(DayUnit)) {
        return amount * 1440;
    }
    if (match.hasCaptured(HourUnit)) {
        // The trailing figure counts only after hours; after any other unit it is matched and
        // ignored.
        return amount * 60 + capturedNumber(match.capturedView(MinutesAfterHours));
    }
    if (match.hasCaptured(MinuteUnit)) {
        return amount;
    }
    return amount / 60;
}

} // namespace

std::optional<double> fractionValue(QChar c)
{
    switch (c.unicode()) {
    case u'½':
        return 0.5;
    case u'¼':
        return 0.25;
    case u'¾':
        return 0.75;
    case u'⅓':
        return 1.0 / 3.0;
    case u'⅔':
        return 2.0 / 3.0;
    default:
        return std::nullopt;
    }
}

// Callers must have matched the text as a number first, because unreadable text comes back as
// infinity and not as an error.
double capturedNumber(QStringView digits)
{
    if (digits.isEmpty()) {
        return 0;
    }
    QString text = digits.toString();
    text.replace(u',', u'.');
    // The patterns capture digits only, so a number that cannot be read is one beyond a double.
    return numbertext::parseReal(text).value_or(std::numeric_limits<double>::infinity());
}

std::optional<int> parseTimeValue(double minutes)
{
    // Must come before the range test: NaN would pass both comparisons there and reach the cast to
    // int.
    if (!std::isfinite(minutes)) {
        return std::nullopt;
    }
    const double rounded = std::round(minutes);
    // Tested after rounding, so 0.5 becomes 1 and is kept, while 0.4 becomes 0 and gives nothing.
    if (rounded < 1 || rounded > longestRecipeMinutes) {
        return std::nullopt;
    }
    return int(rounded);
}

std::optional<int> parseTimeValue(const QString &text)
{
    const QString value = trimmed(text);
    // A duration of 0 still has a value here, so "PT0M" ends in nothing without the other readers
    // being tried.
    if (const std::optional<int> iso = isoDurationMinutes(value)) {
        return parseTimeValue(double(*iso));
    }
    if (plainNumberPattern().test(value)) {
        return parseTimeValue(capturedNumber(value));
    }
    if (const std::optional<int> words = minutesInWords(value)) {
        return parseTimeValue(double(*words));
    }
    return std::nullopt;
}

std::optional<int> parseTimeValue(const Json &value)
{
    if (value.is_number()) {
        return parseTimeValue(value.get<double>());
    }
    if (value.is_string()) {
        return parseTimeValue(toQString(value));
    }
    return std::nullopt;
}

std::optional<int> parseTimeString(const QString &text)
{
    const QString value = trimmed(text);
    if (const std::optional<int> clock = clockMinutes(value)) {
        return parseTimeValue(double(*clock));
    }
    // Also takes bare numbers such as "45". The result is unrounded: "about 1.5" passes 1.5 on,
    // which becomes 2.
    if (const std::optional<double> rough = roughMinutes(value)) {
        return parseTimeValue(*rough);
    }
    return parseTimeValue(value);
}

std::optional<int> clockMinutes(const QString &text)
{
    const QRegularExpressionMatch match = clockPattern().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // At most three hour digits, so the largest result is 999 * 60 + 59 = 59999.
    return int(capturedNumber(match.capturedView(1))) * 60 + int(capturedNumber(match.capturedView(2)));
}

std::optional<double> roughMinutes(const QString &text)
{
    const QRegularExpressionMatch match = roughTimePattern().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return capturedNumber(match.capturedView(1));
}

std::optional<int> isoDurationMinutes(const QString &text)
{
    QString upper = text.toUpper();
    if (!upper.startsWith(u'P')) {
        return std::nullopt;
    }
    // The walk stops at the first character that is neither "T" nor part of an element, and every such
    // character is ASCII; so is all that remains, which the anchored matching below relies on.
    const auto nonAscii = std::find_if(upper.cbegin(), upper.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    upper.truncate(nonAscii - upper.cbegin());
    // Without any "T" an M counts as minutes, so "P30M" is 30. With one, M counts only once the
    // "T" is passed: "P1MT30M" is 30 too.
    bool minutesMode = !upper.contains(u'T');
    double sum = 0;
    // Tells a duration of zero from a word that merely starts with P: "PT0S" gives 0, "Pasta"
    // gives nothing.
    bool matched = false;
    qsizetype position = 1;
    while (position < upper.size()) {
        if (upper[position] == u'T') {
            minutesMode = true;
            ++position;
            continue;
        }
        // Anchored at the position, since a free search would skip over other characters and pick
        // up an element further on.
        const QRegularExpressionMatch element
            = isoDurationPartPattern().regex().match(upper, position, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!element.hasMatch()) {
            break;
        }
        // Set for years and months too, so "P1Y" is a duration of 0 and not an unread text.
        matched = true;
        const double number = capturedNumber(element.capturedView(1));
        switch (element.capturedView(2).front().unicode()) {
        case u'W':
            sum += number * 10080;
            break;
        case u'D':
            sum += number * 1440;
            break;
        case u'H':
            sum += number * 60;
            break;
        case u'M':
            sum += minutesMode ? number : 0;
            break;
        case u'S':
            sum += number / 60;
            break;
        default: // years
            break;
        }
        position = element.capturedEnd();
    }
    if (!matched) {
        return std::nullopt;
    }
    // Gives 0 and not nothing, so the caller knows the text was a duration and tries no other
    // reader. It also keeps the cast below within an int.
    if (!std::isfinite(sum) || sum > longestRecipeMinutes) {
        return 0;
    }
    return int(std::round(sum));
}

std::optional<int> minutesInWords(const QString &text)
{
    // The bound on the sum below rests on this limit; raise it only together with a check before
    // the cast.
    if (text.size() > 120) {
        return std::nullopt;
    }
    const QList<QRegularExpressionMatch> matches = timeInWordsPattern().matchAll(text);
    if (matches.isEmpty()) {
        return std::nullopt;
    }
    double sum = 0;
    for (const QRegularExpressionMatch &match : matches) {
        sum += wordsMatchMinutes(match);
    }
    // 120 characters hold at most 24 times of 9999 days: far below the limit of an int.
    return int(std::round(sum));
}

std::optional<int> starsOutOfFive(const QString &text)
{
    double value = 0;
    // Star signs win over any figure in the same text. Hollow stars are not counted, so "★★★★☆" is
    // 4.
    if (const qsizetype stars = std::count_if(text.cbegin(), text.cend(), isStarSign); stars > 0) {
        value = double(stars);
    } else {
        const QRegularExpressionMatch figure = ratingFigurePattern().match(text);
        if (!figure.hasMatch()) {
            return std::nullopt;
        }
        value = capturedNumber(figure.capturedView(1));
        if (figure.hasCaptured(2)) {
            // A scale of 0 is ignored and the figure stands as it is. "8/10" becomes 8 / 10 * 5 =
            // 4, while a lone "8" stays 8 and falls out of the range below.
            if (const double scale = capturedNumber(figure.capturedView(2)); scale > 0) {
                value = value / scale * 5;
            }
        }
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = std::round(value);
    if (rounded < 1 || rounded > 5) {
        return std::nullopt;
    }
    return int(rounded);
}

} // namespace bw::recipetext
