/*
 * Holds the recipe text's size factor in memory and mirrors it to the preferences. The constructor
 * loads it without a signal; afterwards setScale() is the one way to change it, and reset() goes
 * through it too, so the range check, the signal and the write apply to both.
 */
#include "app/ui/screens/recipe/recipefontscalenotifier.h"

#include "app/platform/preferences.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString preferenceKey = u"recipe_font_scale"_s;

} // namespace

RecipeFontScaleNotifier::RecipeFontScaleNotifier(Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
    // Anything but a stored real leaves the normal size.
    if (const std::optional<double> stored = m_preferences.real(preferenceKey); stored && std::isfinite(*stored)) {
        m_scale = std::clamp(*stored, minimumScale, maximumScale);
    }
}

double RecipeFontScaleNotifier::scale() const
{
    return m_scale;
}

QString RecipeFontScaleNotifier::percentText() const
{
    return percentText(m_scale);
}

void RecipeFontScaleNotifier::setScale(double scale)
{
    // std::clamp() would pass a NaN through, and since NaN differs from everything it would count
    // as a change. Infinities are ignored here too, not clamped.
    if (!std::isfinite(scale)) {
        return;
    }
    const double clamped = std::clamp(scale, minimumScale, maximumScale);
    // An unchanged factor emits nothing, though it is still written below.
    if (clamped != m_scale) {
        m_scale = clamped;
        Q_EMIT scaleChanged();
    }
    // The store reports its own write failures; the factor shown stays.
    m_preferences.setReal(preferenceKey, clamped);
}

void RecipeFontScaleNotifier::reset()
{
    setScale(defaultScale);
}

QString RecipeFontScaleNotifier::percentText(double scale)
{
    // Rounding matters because 1.15 * 100 comes out just under 115 in binary floating point.
    return QString::number(std::lround(scale * 100)) + u'%';
}

} // namespace bw

#include "moc_recipefontscalenotifier.cpp"
