#pragma once

#include <QString>

#include <optional>

// The numbers of the nutrition fields and texts, as typed and as shown. Locale-free: the fields take and
// show a decimal point whatever the language.
namespace bw::nutrition {

// What a numeric field keeps of a typed or pasted text: its leading run of digits with at most one
// decimal point ("12.5g" keeps "12.5", "1.2.3" keeps "1.2", "-3" keeps nothing).
[[nodiscard]] QString leadingDecimalOf(const QString &text);

// A value as a field shows it: the nearest whole number, halves away from zero, in plain digits; empty
// for none.
[[nodiscard]] QString wholeNumberText(std::optional<double> value);

// A scale as the nutrition views write it: its shortest decimal text with at least one digit after the
// point, and "x" ("0.25x", "2.0x", "1.5x").
[[nodiscard]] QString scaleText(double scale);

// The nearest whole number, halves away from zero, as the count a catalogue text takes: held to the
// range of int, 0 for NaN.
[[nodiscard]] int wholeCountOf(double value);

} // namespace bw::nutrition
