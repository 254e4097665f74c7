#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers as text with JavaScript's and Dart's rules, the same on every machine: nothing here reads
// the C locale or QLocale, so the decimal separator is always '.'.
namespace bw::numbertext {

// JavaScript's Number.prototype.toFixed: the exact binary value rounded to fractionDigits (0..100)
// digits, exact ties away from zero. From 1e21 on, and for NaN and the infinities, the result is the
// shortest text instead, as in JavaScript.
[[nodiscard]] QString toFixed(double value, int fractionDigits);

// The shortest text that reads back as the same double, laid out like Dart's double.toString:
// whole numbers keep ".0" ("2.0", "-0.0"), exponent form below 1e-6 and from 1e21 on ("1.5e-7",
// "1e+21"), and "NaN", "Infinity", "-Infinity".
[[nodiscard]] QString toShortestText(double value);

// A decimal integer in ASCII with an optional leading sign and nothing else around or inside it;
// nothing when the text has another shape or the value does not fit.
[[nodiscard]] std::optional<qint64> parseInteger(QStringView text);

// A decimal real in ASCII: optional sign, digits with an optional point (".5" and "5." included),
// optional exponent. No white space, separators, hexadecimal or named values. Correctly rounded;
// values too large for a double are refused, values too small for one read as zero.
[[nodiscard]] std::optional<double> parseReal(QStringView text);

} // namespace bw::numbertext
