#pragma once

#include "app/utils/ingredient/amount.h"
#include "app/utils/ingredient/amountscaling.h"

#include <QList>
#include <QString>

#include <optional>

// The one rule by which the amounts of one ingredient are added up for a shopping list, shared by the
// generator's preview and the database's merge so that both always hold the same amounts. Nothing is
// dropped: amounts in units that can be added are added (ranges end by end), the others stay side by
// side in the order they were met ("2 cup + 100 g").
namespace bw {

// One part of a sum: a number or a range in one unit, or an amount text that is not a number
// ("a pinch"), kept as written.
struct AmountTerm
{
    AmountRange value;
    // After normalizeUnit(); none for a count.
    std::optional<QString> unit;
    // False for an amount that is not a number; value is then unused.
    bool isNumber = true;
    // How many amounts were added into this part.
    int addends = 1;
    // The first amount and unit as they were written: a part of one amount is shown so.
    AmountWithUnit written;
};

class AmountSum
{
public:
    // Adds an amount text with its unit text. An empty amount adds nothing; the unit is compared
    // after normalizeUnit(), so "cups" and "cup" add up.
    void add(const QString &amount, const QString &unit);

    [[nodiscard]] const QList<AmountTerm> &terms() const
    {
        return m_terms;
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_terms.isEmpty();
    }

    // Each term in the unit its sum ran in ("6 tsp"), the way a stored item writes it.
    [[nodiscard]] QList<AmountWithUnit> runningParts() const;
    // Each term moved to a larger unit where it reads cleanly there ("2 tbsp"), the way the preview
    // shows it.
    [[nodiscard]] QList<AmountWithUnit> displayParts() const;

    // "2 cup + 100 g": each part's amount and unit joined by a blank, the parts by " + ".
    [[nodiscard]] static QString joined(const QList<AmountWithUnit> &parts);

private:
    QList<AmountTerm> m_terms;
};

} // namespace bw
