/*
 * Keeps three inputs, the factor, the servings text and the catalogue, and works out every text,
 * slider value and chip from them on demand with the functions of bw::scaling. Because nothing
 * derived is stored, the one changed() signal is enough to make QML read all of it again. Slider,
 * chips and typed text all end in apply(), which also tells the screen through applied().
 */
#include "app/ui/screens/recipe/scalesheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/ui/screens/recipe/servingsscaling.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

ScaleSheetModel::ScaleSheetModel(QObject *parent) : QObject(parent)
{
}

ScaleSheetModel::~ScaleSheetModel() = default;

// Only changed() is emitted, not applied(), since the factor comes from the screen. It is neither
// clamped nor rounded here; that happens in apply().
void ScaleSheetModel::setInitialFactor(double factor)
{
    const double start = scaling::initialSheetFactor(factor);
    if (start != m_scale) {
        m_scale = start;
        Q_EMIT changed();
    }
}

QString ScaleSheetModel::servings() const
{
    return m_servings;
}

void ScaleSheetModel::setServings(const QString &servings)
{
    if (servings != m_servings) {
        m_servings = servings;
        Q_EMIT changed();
    }
}

Catalogue *ScaleSheetModel::catalogue() const
{
    return m_catalogue;
}

void ScaleSheetModel::setCatalogue(Catalogue *catalogue)
{
    followCatalogue(m_catalogue, catalogue, this, &ScaleSheetModel::changed);
}

double ScaleSheetModel::scale() const
{
    return m_scale;
}

QString ScaleSheetModel::resultLabel() const
{
    if (!m_catalogue) {
        return {};
    }
    // With "4-6 servings" at 1.5 the base is 4, so the label is "6" and the unit. Text without a
    // number above 0 falls through to the factor or, at 1, the label for the unscaled recipe.
    if (const std::optional<double> base = scaling::baseServings(m_servings.isEmpty() ? std::nullopt : std::optional(m_servings))) {
        return scaling::scaledServingsNumber(*base * m_scale) + u' ' + m_catalogue->texts().servingsUnit();
    }
    return isScaled() ? scaling::formatFactor(m_scale) : m_catalogue->texts().scaleOriginalLabel();
}

QString ScaleSheetModel::subtitle() const
{
    if (!m_catalogue) {
        return {};
    }
    if (scaling::baseServings(m_servings.isEmpty() ? std::nullopt : std::optional(m_servings))) {
        return scaling::formatFactor(m_scale) + u" · "_s + m_catalogue->texts().scaleOriginal(m_servings);
    }
    return m_catalogue->texts().scaleAdjustQuantities();
}

bool ScaleSheetModel::isScaled() const
{
    // An exact comparison works for applied factors because they are read back from two-decimal
    // text: 1.004 becomes "1.00" and so exactly 1.
    return m_scale != 1;
}

double ScaleSheetModel::sliderFrom() const
{
    // Each slider getter computes the whole FactorSlider anew; range, value and steps agree
    // because all come from the same m_scale.
    return scaling::factorSlider(m_scale).from;
}

double ScaleSheetModel::sliderTo() const
{
    return scaling::factorSlider(m_scale).to;
}

double ScaleSheetModel::sliderValue() const
{
    return scaling::factorSlider(m_scale).value;
}

int ScaleSheetModel::sliderSteps() const
{
    return scaling::factorSlider(m_scale).steps;
}

QString ScaleSheetModel::factorText() const
{
    return scaling::formatFactor(m_scale);
}

QString ScaleSheetModel::customText() const
{
    return scaling::trimFactor(m_scale);
}

QVariantList ScaleSheetModel::chips() const
{
    if (!m_catalogue) {
        return {};
    }
    QVariantList chips;
    for (const double preset : scaling::presetFactors()) {
        chips.append(QVariantMap { { u"label"_s, preset == 1 ? m_catalogue->texts().scaleOriginalLabel() : scaling::formatFactor(preset) },
            { u"factor"_s, preset },
            { u"selected"_s, scaling::isPresetSelected(m_scale, preset) },
            { u"custom"_s, false } });
    }
    // The custom chip comes last and carries the current factor instead of a fixed one. At 2.5 it
    // is the selected chip; at 2 the preset is.
    chips.append(QVariantMap { { u"label"_s, m_catalogue->texts().custom() },
        { u"factor"_s, m_scale },
        { u"selected"_s, scaling::isCustomSelected(m_scale) },
        { u"custom"_s, true } });
    return chips;
}

void ScaleSheetModel::apply(double factor)
{
    const double applied = scaling::appliedFactor(factor);
    if (applied != m_scale) {
        m_scale = applied;
        Q_EMIT changed();
    }
    // Emitted even when the factor did not change, so choosing the active chip again still reaches
    // the screen. The local variable hides the signal's name, hence this->.
    Q_EMIT this->applied(applied);
}

bool ScaleSheetModel::applyTyped(const QString &text)
{
    const std::optional<double> factor = scaling::parseCustomFactor(text);
    if (!factor) {
        return false;
    }
    // The typed value still passes through the limits and the rounding: "0.1" is accepted but
    // applied as 0.25, and "1.234" as 1.23.
    apply(*factor);
    return true;
}

} // namespace bw

#include "moc_scalesheetmodel.cpp"
