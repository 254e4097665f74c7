/*
 * Reads written kitchen amounts into doubles and writes doubles back as short text. Reading first
 * turns raised and lowered digits, special slashes and decimal commas into plain ones, then tries
 * the written forms in a fixed order, because several of them overlap. A range is split by the
 * shared patterns and each end goes through the same reader. Writing settles non-finite, huge,
 * near-whole and negative values first and leaves the rest to the fraction rules. Both directions
 * use one glyph table, whose order matters.
 */
#include "app/utils/ingredient/amount.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/numbertext.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace bw {

using namespace Qt::StringLiterals;

namespace {

struct FractionGlyph
{
    QChar glyph;
    double value;
};

// Read in this order; thirds and sixths are the nearest doubles. Fifths are read but never written.
constexpr std::array<FractionGlyph, 15> readingGlyphs { {
    { u'½', 0.5 },
    { u'¼', 0.25 },
    { u'¾', 0.75 },
    { u'⅓', 1.0 / 3.0 },
    { u'⅔', 2.0 / 3.0 },
    { u'⅛', 0.125 },
    { u'⅜', 0.375 },
    { u'⅝', 0.625 },
    { u'⅞', 0.875 },
    { u'⅙', 1.0 / 6.0 },
    { u'⅚', 5.0 / 6.0 },
    { u'⅕', 0.2 },
    { u'⅖', 0.4 },
    { u'⅗', 0.6 },
    { u'⅘', 0.8 },
} };
// Writing looks at this many entries from the front of the table, so a glyph that may be written
// has to stand before the fifths, and this number has to follow any change there.
constexpr qsizetype writingGlyphCount = 11;

// Wide enough for rounded input: 0.33 and 0.67 lie about 0.0033 from a third and two thirds. The
// written glyphs are at least 0.041 apart, so no value can match two of them.
constexpr double glyphTolerance = 0.006;
constexpr double nearWholeTolerance = 0.01;
constexpr double sixteenth = 0.0625;
constexpr int fewestDecimals = 2;
constexpr int mostDecimals = 8;

// Table order decides, not the position in the text, when several glyphs occur. The pointer refers
// to the constant table and stays valid.
const FractionGlyph *firstReadingGlyphIn(const QString &text)
{
    for (const FractionGlyph &reading : readingGlyphs) {
        if (text.contains(reading.glyph))
            return &reading;
    }
    return nullptr;
}

// The 0 for an unknown character is not reached from hyphenMixedValue(), whose pattern admits just
// the fifteen glyphs of the table.
double readingGlyphValue(QChar glyph)
{
    for (const FractionGlyph &reading : readingGlyphs) {
        if (reading.glyph == glyph)
            return reading.value;
    }
    return 0;
}

std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<double> decimalValue(QStringView text)
{
    return numbertext::parseReal(detail::trimmed(text));
}

// Anchored at both ends, so the whole text has to be a range. The two shared patterns have no
// groups of their own, which makes group 1 the low end and group 2 the high end.
const EcmaRegExp &amountRange()
{
    static const EcmaRegExp pattern(
        QString(u"^(" % amountNumberPattern % u")" % amountRangeSeparatorPattern % u"(" % amountNumberPattern % u")$"), EcmaFlag::IgnoreCase);
    return pattern;
}

std::optional<int> superscriptDigit(QChar c)
{
    // The raised 1, 2 and 3 lie apart from the other raised digits in Unicode and need cases of
    // their own; 4 to 9 are consecutive and can be computed.
    switch (c.unicode()) {
    case u'⁰':
        return 0;
    case u'¹':
        return 1;
    case u'²':
        return 2;
    case u'³':
        return 3;
    default:
        if (c >= u'⁴' && c <= u'⁹')
            return c.unicode() - u'⁴' + 4;
        return std::nullopt;
    }
}

std::optional<int> subscriptDigit(QChar c)
{
    if (c >= u'₀' && c <= u'₉')
        return c.unicode() - u'₀';
    return std::nullopt;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString withPlainDigits(QStringView text)
{
    QString plain;
    plain.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The look-back reads the source text, not the output, so raised digits in a row stay one
        // number: "¹²" becomes "12", while "1¹²" becomes "1 12".
        if (const auto digit = superscriptDigit(c)) {
            // "1¹/₂" is one and a half, not eleven halves.
            if (i > 0 && isAsciiDigit(text[i - 1]))
                plain += u' ';
            plain += QChar(u'0' + *digit);
        } else if (const auto digit = subscriptDigit(c)) {
            plain += QChar(u'0' + *digit);
        } else if (c == u'\u2044' || c == u'\u2215') {
            plain += u'/';
        } else {
            plain += c;
        }
    }
    return plain;
}

// "1,5" and "0,125" are decimal commas; "1,250" and "12,500" keep theirs, which only the unit after the
// number can tell apart (the ingredient grammar reads them).
QString withDecimalPoints(const QString &text)
{
    // The look-behind keeps a match from starting in the middle of a run of digits.
    static const EcmaRegExp commaNumber(u"(?<!\\d)(\\d+),(\\d+)");
    return commaNumber.replaceAll(text, [](const QRegularExpressionMatch &match) -> QString {
        const QStringView whole = match.capturedView(1);
        const QStringView decimals = match.capturedView(2);
        const bool readsAsZero = numbertext::parseReal(whole) == 0.0;
        // A comma stays when exactly three digits follow and one to three digits that are not zero
        // stand before it. "1234,567" has four in front and becomes "1234.567".
        if (decimals.size() == 3 && whole.size() <= 3 && !readsAsZero)
            return match.captured(0);
        return whole + u'.' + decimals;
    });
}

QString plainNumber(const QString &text)
{
    static const EcmaRegExp fancyNumber(u"[,⁰¹²³⁴⁵⁶⁷⁸⁹₀₁₂₃₄₅₆₇₈₉⁄∕]");
    // Text without a comma, raised or lowered digit or special slash needs no rewriting.
    if (!fancyNumber.test(text))
        return text;
    // Digits are made plain first, because the comma rule recognises plain digits and would pass
    // over "¹,⁵".
    return withDecimalPoints(withPlainDigits(text));
}

std::optional<double> hyphenMixedValue(const QString &text)
{
    // Group 1 is the whole number, groups 2 and 3 are a written fraction, group 4 is a glyph.
    // "1-1/2" gives 1 + 1/2 = 1.5 and "2-½" gives 2.5.
    static const EcmaRegExp hyphenMixed(u"^(\\d+)[-\\u2010-\\u2014\\u2212](?:(\\d+)/(\\d+)|([½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘]))$");
    const QRegularExpressionMatch match = hyphenMixed.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double whole = numbertext::parseReal(match.capturedView(1)).value_or(0);
    if (match.hasCaptured(4))
        return finite(whole + readingGlyphValue(match.capturedView(4).front()));
    const double denominator = numbertext::parseReal(match.capturedView(3)).value_or(0);
    // "1-1/0" goes on to the range test in parseAmount(), which turns it away too.
    if (denominator == 0)
        return std::nullopt;
    return finite(whole + numbertext::parseReal(match.capturedView(2)).value_or(0) / denominator);
}

// "1½" and "1 ½": the number before the glyph plus the glyph; "about ½" is a half.
std::optional<double> glyphAmountValue(const QString &text, const FractionGlyph &glyph)
{
    if (text == glyph.glyph)
        return glyph.value;
    // The glyph is known to be in the text, since firstReadingGlyphIn() found it there, so
    // indexOf() cannot return -1.
    const QStringView before = QStringView(text).first(text.indexOf(glyph.glyph));
    return finite(decimalValue(before).value_or(0) + glyph.value);
}

// One part of a slash amount: "1" adds one, "1/2" a half; what cannot be read adds nothing.
double slashPartValue(const QString &part)
{
    if (!part.contains(u'/'))
        return decimalValue(part).value_or(0);
    const QStringList pieces = part.split(u'/');
    if (pieces.size() != 2)
        return 0;
    const double denominator = decimalValue(pieces[1]).value_or(1);
    // "1/0" adds nothing, so slashSumValue() ends at zero and reports no amount.
    if (denominator == 0)
        return 0;
    return decimalValue(pieces[0]).value_or(0) / denominator;
}

// "1 1/2", "1 / 2", "2 1/2 1/4": whole numbers and fractions separated by blanks, summed.
std::optional<double> slashSumValue(const QString &text)
{
    static const EcmaRegExp whiteSpaceRun(u"\\s+");
    // Splitting at the slashes, trimming and joining again closes "1 / 2" up to "1/2", so the
    // blanks that remain separate the parts: "2 1/2 1/4" sums to 2.75.
    QStringList pieces = text.split(u'/');
    for (QString &piece : pieces)
        piece = detail::trimmed(piece).toString();
    double sum = 0;
    for (const QString &part : whiteSpaceRun.split(pieces.join(u'/')))
        sum += slashPartValue(part);
    // Written this way round, the test also turns away NaN. A zero such as "0/4" counts as no
    // amount.
    if (!(sum > 0))
        return std::nullopt;
    return finite(sum);
}

QString wholeNumberText(double value)
{
    return numbertext::toFixed(std::round(value), 0);
}

QString withoutTrailingZeros(const QString &decimal)
{
    // Expects text with a decimal point: "2.40" becomes "2.4" and "3.00" becomes "3", but a bare
    // "10" would shrink to "1". decimalText() asks for at least two decimals.
    static const EcmaRegExp trailingZeros(u"\\.?0+$");
    return trailingZeros.replace(decimal, QString());
}

// Small values get more decimals so that they do not vanish: 2.4, 0.4, 0.04, 0.0005.
QString decimalText(double value)
{
    int decimals = fewestDecimals;
    // One more decimal for each factor of ten below 1: 0.04 passes through 0.04 and 0.4, which
    // makes four decimals and "0.0400", then "0.04". The cap ends the loop for tiny values;
    // 0.000000001 is written as "0".
    for (double scaled = value; scaled < 1 && decimals < mostDecimals; scaled *= 10)
        ++decimals;
    return withoutTrailingZeros(numbertext::toFixed(value, decimals));
}

QString toFraction(double value)
{
    if (isNearWhole(value))
        return wholeNumberText(value);
    // Flooring gives the right fraction for positive values, which is why formatAmount() takes the
    // sign off first. 1.5 splits into 1 and 0.5 and reads "1 ½"; 2.4 finds no glyph and is written
    // whole as "2.4".
    const double whole = std::floor(value);
    const double fraction = value - whole;
    QString glyph;
    if (const auto writing = fractionGlyphFor(fraction))
        glyph = *writing;
    else if (std::abs(fraction - sixteenth) < 1e-9)
        glyph = u"1/16"_s;
    if (glyph.isEmpty())
        return decimalText(value);
    if (whole < 1)
        return glyph;
    return wholeNumberText(whole) + u' ' + glyph;
}

} // namespace

std::optional<double> parseAmount(const QString &text)
{
    const QString amount = plainNumber(detail::trimmed(text).toString());
    if (amount.isEmpty())
        return std::nullopt;
    // Has to come before the range test, because "1-1/2" also matches as a range from 1 to 1/2.
    if (const auto mixed = hyphenMixedValue(amount))
        return mixed;
    // Has to come before the glyph and slash readings, which would take "½-1" for a half.
    if (amountRange().test(amount))
        return std::nullopt;
    if (const FractionGlyph *glyph = firstReadingGlyphIn(amount))
        return glyphAmountValue(amount, *glyph);
    if (amount.contains(u'/'))
        return slashSumValue(amount);
    const auto value = decimalValue(amount);
    return value ? finite(*value) : std::nullopt;
}

std::optional<AmountRange> parseAmountRange(const QString &text)
{
    const QString amount = detail::trimmed(text).toString();
    // Matched before any rewriting, since the pattern itself knows raised digits, special slashes
    // and commas; parseAmount() makes each end plain.
    const QRegularExpressionMatch range = amountRange().match(amount);
    if (range.hasMatch()) {
        const auto low = parseAmount(range.captured(1));
        const auto high = parseAmount(range.captured(2));
        // "1-1/2" splits into 1 and 0.5, fails this test and is then read below as the single
        // amount 1.5. "3-2" fails here and below, where parseAmount() refuses ranges.
        if (low && high && *low <= *high)
            return AmountRange { *low, *high };
    }
    if (const auto value = parseAmount(amount))
        return AmountRange { *value, *value };
    return std::nullopt;
}

QString formatAmount(double value)
{
    if (!std::isfinite(value))
        return numbertext::toShortestText(value);
    // At this size neighbouring doubles are an eighth or more apart, so the number is written
    // without a fraction.
    if (value != 0 && std::abs(value) >= 1e15)
        return numbertext::toFixed(value, 0);
    if (isNearWhole(value))
        return wholeNumberText(value);
    // The fraction rules are written for positive amounts; a negative one is its magnitude with a sign.
    if (value < 0)
        return u'-' + toFraction(-value);
    return toFraction(value);
}

bool isNearWhole(double value)
{
    const double whole = std::round(value);
    // A value that rounds to zero passes just when it is zero, so 0.004 is written out instead of
    // becoming "0".
    return std::abs(value - whole) < nearWholeTolerance && (whole != 0 || value == 0);
}

std::optional<QChar> fractionGlyphFor(double fraction)
{
    // Stops before the fifths, so 0.2 finds no glyph and is written as a decimal. The argument is
    // a fractional part: 1.5 would find nothing.
    for (qsizetype i = 0; i < writingGlyphCount; ++i) {
        if (std::abs(readingGlyphs[i].value - fraction) < glyphTolerance)
            return readingGlyphs[i].glyph;
    }
    return std::nullopt;
}

} // namespace bw
