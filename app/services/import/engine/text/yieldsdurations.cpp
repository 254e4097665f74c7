#include "app/services/import/engine/text/yieldsdurations.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/text/timevalues.h"
#include "app/services/import/engine/text/titletests.h"
#include "app/utils/ecmaregexp.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Three days: a longer duration in a fact line is no cooking time.
constexpr double longestDurationMinutes = 4320;

// The capture groups of yieldLeadPattern().
enum YieldLeadGroup {
    LeadCount = 1, // "4" or "4-6"
    LeadFractionTail, // ".5", " 1/2", "½", "/2" after the count
    LeadFraction, // "½" alone
    LeadDozen, // " dozen"
};

// The capture groups of durationTokenPattern().
enum DurationGroup {
    DurationNumber = 1,
    DurationNumerator,
    DurationDenominator,
    DurationFraction,
    DurationHourUnit,
    DurationMinutesAfterHours, // "30" of "1h30"
    DurationDayOrMinuteUnit,
};

// A yield word with its count at the start, after a comma, semicolon or slash, or after a spaced dash;
// optionally after "number of", "total", "(original) recipe (US)" or "yield:". A range whose second
// number is followed by a time unit is no range ("Serves 2-3 hours").
// The blanks around an opening bracket after the separator are one run unless the bracket is there:
// two quantifiers of blanks side by side tried every split of a long run of blanks after a dash or comma.
const EcmaRegExp &yieldLeadPattern()
{
    // clang-format off
    static const EcmaRegExp pattern(
        uR"((?:^\(?\s*|[,;/]\s*(?:\(\s*)?|\s[–\u2014-]\s+(?:\(\s*)?)(?:(?:(?:number|no\.?)\s+of|total|(?:original\s+)?recipe(?:\s+\(\w{1,4}\))?)\s+|yields?\s*:\s*)?)"
        uR"((?:serves|servings|yields?|makes|portions|feeds)(?![a-z])\s*(?:[:\-–]\s*)?(?:(?:about|approx\.?|approximately|around|roughly|up\s+to)\s+)?)"
        uR"((?:(\d{1,4}(?:\s*(?:-|–|\u2014|to)\s*\d{1,4}(?!\s*(?:hours?|hrs?|h|minutes?|mins?|m)\b))?)(?!\d)([.,]\d{1,3}|\s+\d/\d{1,2}|\s?[½¼¾⅓⅔]|/\d{1,2})?|([½¼¾⅓⅔])))"
        uR"((\s+dozen\b)?)",
        EcmaFlag::IgnoreCase);
    // clang-format on
    return pattern;
}

// A count or range followed by a servings word that ends the text or a clause, after a separator read
// as yieldLeadPattern() reads it.
const EcmaRegExp &yieldCountPattern()
{
    static const EcmaRegExp pattern(
        uR"((?:^\(?\s*|[,;/]\s*(?:\(\s*)?|\s[–\u2014-]\s+(?:\(\s*)?)(\d{1,3}(?:\s*(?:-|–|\u2014|to)\s*\d{1,3})?)\s*(?:servings?|portions?|serves|people|persons?)\b(?=\s*(?:\([^()]*\)\s*)?(?:$|[,;:.)])))",
        EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &mixedNumberPattern()
{
    static const EcmaRegExp pattern(uR"(^(\d{1,4}(?:[.,]\d{1,3})?)?\s*(?:(\d)/(\d{1,2})|([½¼¾⅓⅔]))?$)");
    return pattern;
}

// One duration term of lower-cased text. An hour unit may be followed by a bare minute count when the
// text ends after it or a separator follows ("1h30", "1 hr 15 | ...").
// A match never starts inside a run of digits or of blanks: from the start of the run, the same match
// (with the whole number) is found first, and trying every later start again made a long run of
// blanks or digits take quadratic time.
const EcmaRegExp &durationTokenPattern()
{
    static const EcmaRegExp pattern(
        uR"((?:(?<!\d)(\d+(?:[.,]\d+)?)|(?<![\d\s]))\s*(?:(?:(\d)/(\d)|([½¼¾⅓⅔]))\s*)?(?:(hours?|hrs?|h)(?![a-z])\.?(\s?[0-5]?\d(?=\s*(?:$|[|•·,;.()]|[–\u2014-]\s)))?|(days?|minutes?|mins?|m)\b))");
    return pattern;
}

// The text with every unpaired surrogate as U+FFFD, for QRegularExpression's own anchored matching,
// which finds nothing in a text that holds one.
QString withPairedSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

// The servings of a yield with a fraction: only a fraction of dozens makes a whole count ("Makes 1½
// dozen" is 18); any other fraction is a quantity.
std::optional<QString> dozensWithFraction(const QRegularExpressionMatch &match, QStringView fraction)
{
    const std::optional<double> dozens = mixedNumber(match.captured(LeadCount) + fraction);
    if (!dozens) {
        return std::nullopt;
    }
    const double count = *dozens * 12;
    const double whole = std::round(count);
    if (std::abs(count - whole) > 0.01) {
        return std::nullopt;
    }
    return servingsFrom(QString::number(int(whole)));
}

YieldStatement statementOf(const QRegularExpressionMatch &match, std::optional<QString> servings)
{
    return { match.capturedStart(), match.capturedLength(), std::move(servings) };
}

} // namespace

std::optional<YieldStatement> yieldIn(const QString &text)
{
    if (const QRegularExpressionMatch lead = yieldLeadPattern().match(text); lead.hasMatch()) {
        const bool dozen = lead.hasCaptured(LeadDozen);
        const QStringView fraction = lead.hasCaptured(LeadFractionTail) ? lead.capturedView(LeadFractionTail) : lead.capturedView(LeadFraction);
        if (!fraction.isEmpty() || measureUnitAt(text, lead.capturedEnd())) {
            return statementOf(lead, dozen && !fraction.isEmpty() ? dozensWithFraction(lead, fraction) : std::nullopt);
        }
        std::optional<QString> servings = servingsFrom(lead.capturedView(LeadCount), dozen);
        if (!servings) {
            return std::nullopt;
        }
        return statementOf(lead, std::move(servings));
    }
    if (const QRegularExpressionMatch count = yieldCountPattern().match(text); count.hasMatch()) {
        std::optional<QString> servings = servingsFrom(count.capturedView(1));
        if (!servings) {
            return std::nullopt;
        }
        return statementOf(count, std::move(servings));
    }
    return std::nullopt;
}

bool measureUnitAt(const QString &text, qsizetype position)
{
    if (position < 0 || position > text.size()) {
        return false;
    }
    // The unit pattern looks at nothing before its start, so the rest of the text is enough.
    const QString rest = withPairedSurrogates(text.sliced(position));
    return measureUnit().regex().match(rest, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption).hasMatch();
}

std::optional<double> mixedNumber(const QString &text)
{
    const QRegularExpressionMatch match = mixedNumberPattern().match(trimmed(text));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const std::optional<double> whole = match.hasCaptured(1) ? std::optional<double>(capturedNumber(match.capturedView(1))) : std::nullopt;
    if (match.hasCaptured(2)) {
        const double denominator = capturedNumber(match.capturedView(3));
        if (denominator == 0) {
            return std::nullopt;
        }
        return whole.value_or(0) + capturedNumber(match.capturedView(2)) / denominator;
    }
    if (match.hasCaptured(4)) {
        return whole.value_or(0) + fractionValue(match.capturedView(4).front()).value_or(0);
    }
    return whole;
}

std::optional<int> durationMinutes(const QString &text)
{
    double sum = 0;
    for (const QRegularExpressionMatch &match : durationTokenPattern().matchAll(text.toLower())) {
        std::optional<double> amount;
        if (match.hasCaptured(DurationNumber)) {
            amount = capturedNumber(match.capturedView(DurationNumber));
        }
        if (match.hasCaptured(DurationNumerator) && match.capturedView(DurationDenominator) != u"0") {
            amount = amount.value_or(0) + capturedNumber(match.capturedView(DurationNumerator)) / capturedNumber(match.capturedView(DurationDenominator));
        } else if (match.hasCaptured(DurationFraction)) {
            amount = amount.value_or(0) + fractionValue(match.capturedView(DurationFraction).front()).value_or(0);
        }
        if (!amount) {
            continue; // a unit word alone
        }
        if (match.hasCaptured(DurationHourUnit)) {
            sum += *amount * 60 + capturedNumber(trimmedView(match.capturedView(DurationMinutesAfterHours)));
        } else if (match.capturedView(DurationDayOrMinuteUnit).startsWith(u'd')) {
            sum += *amount * 1440;
        } else {
            sum += *amount;
        }
    }
    const double rounded = std::round(sum);
    if (!std::isfinite(rounded) || rounded < 1 || rounded > longestDurationMinutes) {
        return std::nullopt;
    }
    return int(rounded);
}

QString withoutLeadingSymbols(const QString &text)
{
    // Text that opens with an ASCII letter, a digit or "(" has no leading symbols.
    const QChar first = text.isEmpty() ? QChar() : text.front();
    if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z') || (first >= u'0' && first <= u'9') || first == u'(') {
        return text;
    }
    return leadingSymbols().replace(text, QString());
}

} // namespace bw::recipetext
