/*
 * Holds the arithmetic and number texts behind recipe scaling, as free functions without state
 * besides two constant statics. Servings texts are searched with one shared pattern, either for
 * the first number or for all of them. Factors are limited, rounded and formatted here, so the
 * sheet's label, slider and chips follow the same rules.
 */
#include "app/ui/screens/recipe/servingsscaling.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::scaling {
namespace {

const EcmaRegExp &servingsNumber()
{
    // Built on the first call and then reused. A minus is not part of a number, so "4-6" holds 4
    // and 6, not 4 and -6.
    static const EcmaRegExp pattern(uR"((\d+\.?\d*))");
    return pattern;
}

} // namespace

QString withoutTrailingZeros(QString text)
{
    // Without a point the zeros are significant: the loop below would turn "100" into "1".
    if (!text.contains(u'.')) {
        return text;
    }
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

const QList<double> &presetFactors()
{
    static const QList<double> presets { 0.5, 1.0, 1.5, 2.0, 3.0 };
    return presets;
}

QString scaledServingsNumber(double servings)
{
    QString text = numbertext::toFixed(servings, 1);
    if (text.endsWith(u".0"_s)) {
        text.chop(2);
    }
    return text;
}

QString scaleServingsLabel(const QString &servings, double factor)
{
    // Factor 1 returns the text as written, so a number such as "2.50" is not reformatted.
    if (factor == 1) {
        return servings;
    }
    const QList<QRegularExpressionMatch> matches = servingsNumber().matchAll(servings);
    QString scaled = servings;
    // From the last match back, so the earlier matches' offsets still hold.
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        // For "8-10" at 1.5, the 10 at offset 2 becomes "15" first, then the 8 at offset 0 becomes
        // "12": "12-15". A number that cannot be parsed stays as it is.
        if (const std::optional<double> number = numbertext::parseReal(it->capturedView())) {
            scaled.replace(it->capturedStart(), it->capturedLength(), scaledServingsNumber(*number * factor));
        }
    }
    return scaled;
}

std::optional<double> baseServings(const std::optional<QString> &servings)
{
    if (!servings) {
        return std::nullopt;
    }
    const QRegularExpressionMatch match = servingsNumber().match(*servings);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const std::optional<double> number = numbertext::parseReal(match.capturedView());
    // Written as a negated comparison so that NaN is refused along with 0.
    if (!number || !(*number > 0)) {
        return std::nullopt;
    }
    return number;
}

QString trimFactor(double factor)
{
    return withoutTrailingZeros(numbertext::toFixed(factor, 2));
}

QString formatFactor(double factor)
{
    return trimFactor(factor) + u'\u00D7';
}

double initialSheetFactor(double factor)
{
    return factor > 0 ? factor : 1;
}

double appliedFactor(double factor)
{
    // Limits first, then rounding: 250 becomes 100, 0.1 becomes 0.25 and 0.333 becomes 0.33.
    const double bounded = std::clamp(factor, minimumFactor, maximumFactor);
    // Read back from its two-decimal text, so the factor is the one the user sees.
    return numbertext::parseReal(numbertext::toFixed(bounded, 2)).value_or(1);
}

std::optional<double> parseCustomFactor(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // parseReal reads an exponent, which a typed factor does not have.
    if (trimmed.contains(u'e', Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const std::optional<double> value = numbertext::parseReal(trimmed);
    // Too large a value is refused, not lowered to the limit. A value below minimumFactor passes,
    // as appliedFactor() raises it later.
    if (!value || !(*value > 0) || *value > maximumFactor) {
        return std::nullopt;
    }
    return value;
}

FactorSlider factorSlider(double factor)
{
    FactorSlider slider;
    slider.to = std::max(8.0, factor);
    slider.value = std::clamp(factor, slider.from, slider.to);
    // Factor 2 gives (8 - 0.25) / 0.25 = 31 steps, factor 20 gives 79 and factor 100 gives 399.
    // Rounding keeps a quotient just below a whole number from losing a step.
    slider.steps = std::clamp(static_cast<int>(std::lround((slider.to - slider.from) / minimumFactor)), 1, 400);
    return slider;
}

bool isPresetSelected(double factor, double preset)
{
    // The tolerance absorbs floating-point error yet stays well below 0.01, the smallest
    // difference between two applied factors.
    return std::abs(factor - preset) < 0.001;
}

bool isCustomSelected(double factor)
{
    return std::none_of(presetFactors().cbegin(), presetFactors().cend(), [factor](double preset) { return isPresetSelected(factor, preset); });
}

} // namespace bw::scaling
