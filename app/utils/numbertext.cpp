#include "app/utils/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace bw::numbertext {

namespace {

// Doubles span orders of magnitude -324 to 308, so clamping a longer written exponent to this keeps
// the arithmetic from overflowing without changing which side of one a value lies.
constexpr qint64 ExponentLimit = 100'000;

// Every finite double is a whole multiple of 2^-1074, so 1074 fraction digits hold any of them exactly.
constexpr int MaxExactFractionDigits = 1074;

QString fromAscii(std::string_view ascii)
{
    return QString::fromLatin1(ascii.data(), qsizetype(ascii.size()));
}

std::optional<QString> nonFiniteText(double value)
{
    if (std::isnan(value)) {
        return u"NaN"_s;
    }
    if (std::isinf(value)) {
        return value < 0 ? u"-Infinity"_s : u"Infinity"_s;
    }
    return std::nullopt;
}

// The exact decimal expansion of a finite, non-negative double, with at least minFractionDigits
// digits after the point.
std::string exactDecimal(double magnitude, int minFractionDigits)
{
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    // The value is a 53-bit integer times 2^(binaryExponent - 53), and every binary fraction digit
    // takes exactly one decimal fraction digit, so with this precision to_chars does not round.
    const int exactDigits = std::clamp(53 - binaryExponent, 0, MaxExactFractionDigits);
    const int precision = std::max(exactDigits, minFractionDigits);
    // Up to 21 whole digits below 1e21, the point, and the fraction digits.
    std::string text(std::size_t(24 + precision), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, precision);
    text.resize(std::size_t(result.ptr - text.data()));
    return text;
}

// Adds one unit in the last place of a decimal like "19.99", carrying through the point.
void incrementLastDigit(std::string &decimal)
{
    for (auto digit = decimal.rbegin(); digit != decimal.rend(); ++digit) {
        if (*digit == '.') {
            continue;
        }
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    decimal.insert(decimal.begin(), '1');
}

// Rounds an exact decimal expansion to fractionDigits digits, an exact half upwards.
std::string roundHalfUp(const std::string &exact, int fractionDigits)
{
    const std::size_t point = exact.find('.');
    const std::size_t kept = point + std::size_t(fractionDigits) + (fractionDigits > 0 ? 1 : 0);
    const std::size_t next = point + std::size_t(fractionDigits) + 1;
    // The expansion is exact, so a first dropped digit of 5 or more means "at least half a unit".
    const bool roundsUp = next < exact.size() && exact[next] >= '5';
    std::string rounded = exact.substr(0, kept);
    if (roundsUp) {
        incrementLastDigit(rounded);
    }
    return rounded;
}

struct ShortestDigits
{
    std::string digits; // significant digits, no leading or trailing zeros (just "0" for zero)
    int pointPosition = 0; // the value is 0.digits × 10^pointPosition
};

ShortestDigits shortestDigits(double magnitude)
{
    // Shortest scientific form, at most "d.dddddddddddddddde-308".
    std::array<char, 32> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer.data(), std::size_t(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');

    ShortestDigits shortest;
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            shortest.digits.push_back(c);
        }
    }
    int exponent = 0;
    const std::string_view exponentText = text.substr(e + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0), exponentText.data() + exponentText.size(), exponent);
    shortest.pointPosition = exponent + 1;
    return shortest;
}

// JavaScript's Number::toString layout, with Dart's ".0" after whole numbers in plain form.
std::string layOut(const ShortestDigits &shortest)
{
    const std::string &digits = shortest.digits;
    const int count = int(digits.size());
    const int point = shortest.pointPosition;
    if (count <= point && point <= 21) {
        return digits + std::string(std::size_t(point - count), '0') + ".0";
    }
    if (0 < point && point <= 21) {
        return digits.substr(0, std::size_t(point)) + '.' + digits.substr(std::size_t(point));
    }
    if (-6 < point && point <= 0) {
        return "0." + std::string(std::size_t(-point), '0') + digits;
    }
    const int exponent = point - 1;
    std::string text = digits.substr(0, 1);
    if (count > 1) {
        text += '.' + digits.substr(1);
    }
    return text + (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype leadingDigitCount(QStringView text)
{
    return std::find_if_not(text.begin(), text.end(), isAsciiDigit) - text.begin();
}

QStringView withoutSign(QStringView text)
{
    return text.startsWith(u'+') || text.startsWith(u'-') ? text.sliced(1) : text;
}

bool hasIntegerShape(QStringView text)
{
    const QStringView digits = withoutSign(text);
    return !digits.isEmpty() && leadingDigitCount(digits) == digits.size();
}

bool hasRealShape(QStringView text)
{
    QStringView rest = withoutSign(text);
    const qsizetype wholeDigits = leadingDigitCount(rest);
    rest = rest.sliced(wholeDigits);
    qsizetype fractionDigits = 0;
    if (rest.startsWith(u'.')) {
        fractionDigits = leadingDigitCount(rest.sliced(1));
        rest = rest.sliced(1 + fractionDigits);
    }
    if (wholeDigits + fractionDigits == 0) {
        return false;
    }
    if (rest.startsWith(u'e') || rest.startsWith(u'E')) {
        rest = withoutSign(rest.sliced(1));
        const qsizetype exponentDigits = leadingDigitCount(rest);
        if (exponentDigits == 0) {
            return false;
        }
        rest = rest.sliced(exponentDigits);
    }
    return rest.isEmpty();
}

// The digits of a well-formed number for from_chars, which takes '-' but not '+'.
std::string_view withoutPlus(const QByteArray &ascii)
{
    const std::string_view text(ascii.constData(), std::size_t(ascii.size()));
    return text.starts_with('+') ? text.substr(1) : text;
}

qint64 clampedExponent(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    qint64 exponent = 0;
    for (const char c : text) {
        exponent = std::min(exponent * 10 + (c - '0'), ExponentLimit);
    }
    return negative ? -exponent : exponent;
}

// from_chars reports a value too large and a nonzero value too small for a double alike. The two
// ranges lie over 600 orders of magnitude apart, so the order of the first significant digit decides.
bool isBelowOne(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const qint64 exponent = e == std::string_view::npos ? 0 : clampedExponent(number.substr(e + 1));
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    const qint64 order = first < point ? qint64(point - first) - 1 : -qint64(first - point);
    return order + exponent < 0;
}

} // namespace

QString toFixed(double value, int fractionDigits)
{
    Q_ASSERT(fractionDigits >= 0 && fractionDigits <= 100);
    fractionDigits = std::clamp(fractionDigits, 0, 100);
    if (std::isnan(value) || std::abs(value) >= 1e21) {
        return toShortestText(value);
    }
    // As in JavaScript, only values below zero get a sign, so -0 has none while -0.001 keeps it.
    const std::string digits = roundHalfUp(exactDecimal(std::abs(value), fractionDigits + 1), fractionDigits);
    return fromAscii(value < 0 ? '-' + digits : digits);
}

QString toShortestText(double value)
{
    if (auto text = nonFiniteText(value)) {
        return *text;
    }
    const std::string text = layOut(shortestDigits(std::abs(value)));
    return fromAscii(std::signbit(value) ? '-' + text : text);
}

std::optional<qint64> parseInteger(QStringView text)
{
    if (!hasIntegerShape(text)) {
        return std::nullopt;
    }
    const QByteArray ascii = text.toLatin1();
    const std::string_view digits = withoutPlus(ascii);
    qint64 value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc {}) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseReal(QStringView text)
{
    if (!hasRealShape(text)) {
        return std::nullopt;
    }
    const QByteArray ascii = text.toLatin1();
    const std::string_view number = withoutPlus(ascii);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const bool negative = number.starts_with('-');
        if (isBelowOne(number.substr(negative ? 1 : 0))) {
            return negative ? -0.0 : 0.0;
        }
    }
    if (result.ec != std::errc {}) {
        return std::nullopt;
    }
    return value;
}

} // namespace bw::numbertext
