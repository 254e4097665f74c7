#pragma once

#include "app/services/pantryservice/pantryservice.h"

namespace bw::test {

// A pantry with no items and no basics, for the tests whose shopping-list generator must find nothing
// covered: it answers the generator itself, and every other operation fails.
class EmptyPantry final : public PantryService
{
public:
    [[nodiscard]] QCoro::Task<QSet<QString>> filterPantryMatches(QHash<QString, QString> lines) override
    {
        Q_UNUSED(lines);
        co_return QSet<QString>();
    }
};

} // namespace bw::test
