/*
 * Carries values between QML's loosely typed properties and plannedServingsStepper(). A setter
 * turns its QVariant into an optional, stops if nothing changed, and otherwise calls update(),
 * which derives the whole state anew from both inputs. The getters only hand out what is stored.
 */
#include "app/ui/widgets/plannedservings/plannedservingsqml.h"

#include <cmath>

namespace bw {

namespace {

// A whole number from QML (an int, or a double holding one); none for null, undefined and anything
// else, so a stray value never reads as a count.
std::optional<qint64> countOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // 4.0 passes as 4, while 2.5 and NaN give none; the bound keeps the cast to qint64 in range.
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || std::abs(number) > 1e9) {
        return std::nullopt;
    }
    return qint64(number);
}

QVariant variantOf(std::optional<int> count)
{
    // A variant holding nullptr reaches QML as null, where an empty QVariant would arrive as
    // undefined.
    return count ? QVariant(*count) : QVariant::fromValue(nullptr);
}

} // namespace

QVariant PlannedServingsStepperRules::planned() const
{
    return m_planned ? QVariant(m_planned.value()) : QVariant::fromValue(nullptr);
}

void PlannedServingsStepperRules::setPlanned(const QVariant &planned)
{
    const std::optional<qint64> count = countOf(planned);
    if (count == m_planned) {
        return;
    }
    m_planned = count;
    update();
}

QVariant PlannedServingsStepperRules::recipeServings() const
{
    return m_recipeServings ? QVariant(*m_recipeServings) : QVariant::fromValue(nullptr);
}

void PlannedServingsStepperRules::setRecipeServings(const QVariant &servings)
{
    // An empty text stays a text; only null and undefined become none.
    const std::optional<QString> text = servings.isValid() && !servings.isNull() ? std::optional<QString>(servings.toString()) : std::nullopt;
    if (text == m_recipeServings) {
        return;
    }
    m_recipeServings = text;
    update();
}

QVariant PlannedServingsStepperRules::shown() const
{
    return variantOf(m_state.shown);
}

QVariant PlannedServingsStepperRules::fewer() const
{
    return variantOf(m_state.fewer);
}

QVariant PlannedServingsStepperRules::more() const
{
    return variantOf(m_state.more);
}

void PlannedServingsStepperRules::update()
{
    // The state is replaced before the signal, since bindings read the getters again while it is
    // emitted.
    m_state = plannedServingsStepper(m_planned, m_recipeServings);
    Q_EMIT inputChanged();
}

} // namespace bw

#include "moc_plannedservingsqml.cpp"
