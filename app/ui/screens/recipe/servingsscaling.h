#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The scale factor of a shown recipe: its limits, its texts and the scaled servings.
namespace bw::scaling {

inline constexpr double minimumFactor = 0.25;
inline constexpr double maximumFactor = 100;

// The sheet's presets, in their order.
[[nodiscard]] const QList<double> &presetFactors();

// A scaled servings count with one decimal, without a trailing ".0": 4 gives "4", 3.333 "3.3".
[[nodiscard]] QString scaledServingsNumber(double servings);

// The servings text with every number in it ("4-6 servings", "Serves 2") multiplied by the factor. A
// comma is no decimal separator here: "2,5" is two numbers.
[[nodiscard]] QString scaleServingsLabel(const QString &servings, double factor);

// The first number of the servings text when it is above 0 ("4-6" gives 4, "1/2" gives 1).
[[nodiscard]] std::optional<double> baseServings(const std::optional<QString> &servings);

// A decimal text without the zeros after its point, nor a point left bare: "12.50" gives "12.5".
[[nodiscard]] QString withoutTrailingZeros(QString text);

// A factor with at most two decimals and no trailing zeros: 0.333 gives "0.33", 12.5 "12.5", 2 "2".
[[nodiscard]] QString trimFactor(double factor);
// The same followed by the multiplication sign: "1.5×".
[[nodiscard]] QString formatFactor(double factor);

// The factor a sheet opened at the given one starts at: 1 for 0 or less.
[[nodiscard]] double initialSheetFactor(double factor);

// The factor as applied: kept within 0.25..100 and rounded to two decimals.
[[nodiscard]] double appliedFactor(double factor);

// A factor typed by the user: a decimal number with a point (no exponent, no "inf", no hexadecimal),
// blanks around it allowed, above 0 and at most 100. Nothing for any other text.
[[nodiscard]] std::optional<double> parseCustomFactor(QStringView text);

// The sheet's slider at a factor: from 0.25 to the larger of 8 and the factor, in steps of 0.25.
struct FactorSlider
{
    double from = minimumFactor;
    double to = 8;
    double value = 1;
    int steps = 31;

    friend bool operator==(const FactorSlider &, const FactorSlider &) = default;
};

[[nodiscard]] FactorSlider factorSlider(double factor);

// Whether a preset's chip is selected at the factor, and whether the custom chip is (no preset is).
[[nodiscard]] bool isPresetSelected(double factor, double preset);
[[nodiscard]] bool isCustomSelected(double factor);

} // namespace bw::scaling
