#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

namespace bw {

// What the shopping list generator asks of the pantry: which ingredient lines it covers. The pantry's
// own service implements it; until the pantry exists the empty pantry stands in.
class PantryService
{
public:
    virtual ~PantryService() = default;

    // Takes line id to ingredient line; gives the ids of the lines whose every food is among the pantry
    // items or the basics. Empty, without matching, when both are empty.
    [[nodiscard]] virtual QCoro::Task<QSet<QString>> filterPantryMatches(QHash<QString, QString> lines) = 0;
};

// A pantry with no items and no basics: it covers nothing.
class EmptyPantryService final : public PantryService
{
public:
    [[nodiscard]] QCoro::Task<QSet<QString>> filterPantryMatches(QHash<QString, QString> lines) override;
};

} // namespace bw
