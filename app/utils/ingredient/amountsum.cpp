/*
 * Sums the amounts of one ingredient as a list of terms in the order they were first met. Each
 * added amount is parsed, its unit normalised, and then it joins the first numeric term it can be
 * added to or becomes a term of its own. Words that are no number are kept once per unit. The two
 * part lists differ for sums of several amounts: one stays in the unit the sum ran in, the other
 * may move it up.
 */
#include "app/utils/ingredient/amountsum.h"

#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/trimming.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QString> normalizedUnitOrNone(const QString &unit)
{
    const QString trimmedUnit = detail::trimmed(unit).toString();
    // No unit means a count, and areUnitsCompatible() lets counts be added to counts only.
    if (trimmedUnit.isEmpty()) {
        return std::nullopt;
    }
    // A list is summed again on every change of the generator's preview, and recipes use a handful
    // of unit words: each thread keeps the ones it has normalised.
    thread_local QHash<QString, QString> normalized;
    auto found = normalized.constFind(trimmedUnit);
    if (found == normalized.cend()) {
        // Unit texts are free input, so the cache is emptied once it has grown past 512 words.
        // Clearing invalidates the iterator, which the insertion below sets anew.
        if (normalized.size() > 512) {
            normalized.clear();
        }
        found = normalized.insert(trimmedUnit, normalizeUnit(trimmedUnit));
    }
    return *found;
}

// Adds the range to the term end by end; both ends end in the unit the low end chose, so a range never
// reads "1 cup-5 tbsp".
void addRange(AmountTerm &term, const std::optional<QString> &unit, const AmountRange &added)
{
    // Expects units that areUnitsCompatible() accepts; combineAmounts() would drop the added
    // amount otherwise. Both ends are combined before the term changes, because both calls read
    // its old unit.
    const UnitAmount low = combineAmounts(term.unit, unit, term.value.low, added.low);
    UnitAmount high = combineAmounts(term.unit, unit, term.value.high, added.high);
    // The ends can land in different units: 100-200 ml plus 2-3 tbsp gives about 8.76 tbsp and
    // 1.03 cup. The high end is turned back into tablespoons, about 16.53, so the term holds one
    // unit.
    if (high.unit != low.unit && high.unit && low.unit) {
        high.amount = convertAmount(high.amount, *high.unit, *low.unit).value_or(high.amount);
    }
    term.value = { low.amount, high.amount };
    term.unit = low.unit;
    ++term.addends;
}

QString numberText(const AmountRange &value)
{
    // Exact comparison is enough: a single amount has equal ends, and the same steps applied to
    // both keep them equal.
    if (value.low == value.high) {
        return formatAmount(value.low);
    }
    return formatAmount(value.low) + u'-' + formatAmount(value.high);
}

AmountWithUnit runningPart(const AmountTerm &term)
{
    // A lone amount is shown as it was typed, so "0.5 cups" does not turn into "½ cup".
    if (!term.isNumber || term.addends == 1) {
        return term.written;
    }
    return { numberText(term.value), term.unit.value_or(QString()) };
}

AmountWithUnit displayPart(const AmountTerm &term)
{
    // A count has no larger unit to move to, and a lone amount stays as written.
    if (!term.isNumber || term.addends == 1 || !term.unit) {
        return runningPart(term);
    }
    const AmountWithUnit low = formatScaledWithUnit(term.value.low, *term.unit);
    if (term.value.low == term.value.high) {
        return low;
    }
    const AmountWithUnit high = formatScaledWithUnit(term.value.high, *term.unit);
    // When just one end moves up, the sum stays in its running unit: for 4-5 tbsp the low end
    // would be "¼" cup and the high end still 5 tbsp, so "4-5" tbsp is shown.
    if (low.unit != high.unit) {
        return runningPart(term);
    }
    return { low.amount + u'-' + high.amount, low.unit };
}

} // namespace

void AmountSum::add(const QString &amount, const QString &unit)
{
    const QString trimmedAmount = detail::trimmed(amount).toString();
    if (trimmedAmount.isEmpty()) {
        return;
    }
    const std::optional<QString> addedUnit = normalizedUnitOrNone(unit);
    // Keeps the typed unit beside the normalised one, for as long as nothing else is added to the
    // term.
    const AmountWithUnit written { trimmedAmount, detail::trimmed(unit).toString() };
    const std::optional<AmountRange> range = parseAmountRange(trimmedAmount);
    if (!range) {
        // The same words twice ("to taste" from two recipes) say nothing more.
        const bool known = std::any_of(m_terms.cbegin(), m_terms.cend(), [&](const AmountTerm &term) {
            // The words are compared exactly, including case, and the units after normalising.
            return !term.isNumber && term.written.amount == trimmedAmount && term.unit == addedUnit;
        });
        if (!known) {
            m_terms.append({ {}, addedUnit, false, 1, written });
        }
        return;
    }
    for (AmountTerm &term : m_terms) {
        // The first term that fits takes the amount. As "oz" is both volume and weight, 8 oz
        // accepts 1 cup or 1 lb, whichever comes first; the unit of that sum then decides what
        // still fits.
        if (term.isNumber && areUnitsCompatible(term.unit, addedUnit)) {
            addRange(term, addedUnit, *range);
            return;
        }
    }
    // Nothing could take the amount, so it starts a term at the end, which keeps the order of
    // arrival.
    m_terms.append({ *range, addedUnit, true, 1, written });
}

QList<AmountWithUnit> AmountSum::runningParts() const
{
    QList<AmountWithUnit> parts;
    parts.reserve(m_terms.size());
    for (const AmountTerm &term : m_terms) {
        parts.append(runningPart(term));
    }
    return parts;
}

QList<AmountWithUnit> AmountSum::displayParts() const
{
    QList<AmountWithUnit> parts;
    parts.reserve(m_terms.size());
    for (const AmountTerm &term : m_terms) {
        parts.append(displayPart(term));
    }
    return parts;
}

QString AmountSum::joined(const QList<AmountWithUnit> &parts)
{
    QStringList texts;
    texts.reserve(parts.size());
    for (const AmountWithUnit &part : parts) {
        // A count has no unit and gets no blank after it: "2 + 100 g".
        texts.append(part.unit.isEmpty() ? part.amount : part.amount + u' ' + part.unit);
    }
    return texts.join(u" + "_s);
}

} // namespace bw
