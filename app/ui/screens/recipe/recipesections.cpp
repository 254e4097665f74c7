/*
 * Keeps per-recipe sets of marked row ids and works out what ingredient lines, the servings
 * stepper and the allergy warning show. Only the marks hold state; the other functions compute
 * their result from their arguments, so a caller calls them again when an input changes. The
 * allergy warning runs each ingredient name through the same matcher that serves a single line.
 */
#include "app/ui/screens/recipe/recipesections.h"

#include "app/data/ingredientimages.h"
#include "app/data/localizedunits.h"
#include "app/ui/screens/recipe/servingsscaling.h"
#include "app/utils/numbertext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipeview {

QSet<QString> RecipeMarks::marksOf(const QString &recipeId) const
{
    return m_marks.value(recipeId);
}

bool RecipeMarks::contains(const QString &recipeId, const QString &rowId) const
{
    // A const lookup, so asking about an unknown recipe adds no entry for it.
    const auto marks = m_marks.constFind(recipeId);
    return marks != m_marks.cend() && marks->contains(rowId);
}

void RecipeMarks::toggle(const QString &recipeId, const QString &rowId)
{
    // Works on a copy that must be written back below, or the change would be lost.
    QSet<QString> marks = m_marks.value(recipeId);
    if (!marks.remove(rowId)) {
        marks.insert(rowId);
    }
    // A recipe whose last mark goes loses its entry, so the hash holds no empty sets.
    if (marks.isEmpty()) {
        m_marks.remove(recipeId);
    } else {
        m_marks.insert(recipeId, marks);
    }
    // Emitted after the store, so a slot that reads the marks at once gets the new set.
    Q_EMIT changed(recipeId);
}

void RecipeMarks::ensureMarked(const QString &recipeId, const QString &rowId)
{
    if (contains(recipeId, rowId)) {
        return;
    }
    m_marks[recipeId].insert(rowId);
    Q_EMIT changed(recipeId);
}

IngredientLineText ingredientLineText(const Ingredient &ingredient, double scale, UnitConversion conversion, const LocalizedUnits &units)
{
    QString amount = ingredient.amount().value_or(QString());
    QString unit = ingredient.unit().value_or(QString());
    if (scale != 1 && !amount.isEmpty()) {
        const AmountWithUnit scaled = scaleQuantityString(amount, unit, scale);
        amount = scaled.amount;
        unit = scaled.unit;
    }
    if (conversion != UnitConversion::None && !unit.isEmpty()) {
        const AmountWithUnit converted = convertUnits(amount, unit, conversion);
        amount = converted.amount;
        unit = converted.unit;
    }
    // Localised last, because scaling and conversion are given the unit as stored, not its
    // translated word.
    if (!unit.isEmpty()) {
        unit = units.localizeUnit(unit, numbertext::parseReal(amount.trimmed()).value_or(1));
    }
    return { .amount = amount, .unit = unit, .name = ingredient.name(), .emoji = IngredientImages::getEmoji(ingredient.name()) };
}

QStringList allergensOfLine(QStringView text, const QStringList &chosenKeys)
{
    QStringList found;
    if (chosenKeys.isEmpty()) {
        return found;
    }
    for (const QString &key : allergens::detectAllergens(text)) {
        if (chosenKeys.contains(key)) {
            found.append(key);
        }
    }
    return found;
}

namespace cookbar {

std::optional<double> base(const std::optional<QString> &servings)
{
    return scaling::baseServings(servings);
}

// With a base of 3 and a scale of 1, a step up gives 4 servings, 4 / 3, kept as 1.3333. Without a
// base, 1 goes to 1.5. The division relies on a base above 0.
double step(double scale, std::optional<double> base, int delta)
{
    double next = 0;
    if (!base) {
        next = std::clamp(scale + delta * 0.5, 0.5, 8.0);
    } else {
        const double servings = std::clamp(scale * *base + delta, 1.0, 999.0);
        next = numbertext::parseReal(numbertext::toFixed(servings / *base, 4)).value_or(scale);
    }
    // Clamping a scale that lies beyond the range would move it against the step.
    if ((delta > 0 && next < scale) || (delta < 0 && next > scale)) {
        // Without a base, a step up from 10 clamps to 8, so 10 is kept.
        return scale;
    }
    return next;
}

bool canStepDown(double scale, std::optional<double> base)
{
    return base ? *base * scale > 1.0001 : scale > 0.5001;
}

QString label(const QString &servings, double scale)
{
    // Servings text of nothing but spaces counts as none and shows the factor.
    if (!servings.trimmed().isEmpty()) {
        return scaling::scaleServingsLabel(servings, scale);
    }
    return scaling::formatFactor(scale);
}

} // namespace cookbar

AllergyWarning allergyWarning(const AllergyWarningInputs &inputs)
{
    // Tested before the closed state, so without chosen allergens even an open question is not
    // shown.
    if (inputs.chosenKeys.isEmpty()) {
        return {};
    }
    if (inputs.closed) {
        return { .shown = inputs.questionOpen ? AllergyWarningShown::Question : AllergyWarningShown::Nothing, .keys = {} };
    }
    QStringList keys;
    for (const QString &name : inputs.ingredientNames) {
        for (const QString &key : allergensOfLine(name, inputs.chosenKeys)) {
            if (!keys.contains(key)) {
                keys.append(key);
            }
        }
    }
    if (inputs.dismissed) {
        // A key that names no known allergen cannot be matched to a dismissal and stays in the
        // warning.
        keys.removeIf([&inputs](const QString &key) {
            const std::optional<Allergen> allergen = allergens::fromKey(key);
            return allergen && inputs.dismissed->contains(*allergen);
        });
    }
    // Reached with no keys both when nothing matched and when each match was dismissed; neither
    // shows a card.
    if (keys.isEmpty()) {
        return {};
    }
    return { .shown = AllergyWarningShown::Card, .keys = keys };
}

} // namespace bw::recipeview

#include "moc_recipesections.cpp"
