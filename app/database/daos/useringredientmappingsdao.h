#pragma once

#include "app/database/tables/useringredientmappings.h"

#include <QHash>
#include <QList>
#include <QString>

namespace bw {

class AppDatabase;
// Only named in the watch* declarations; their callers include watchedquery.h.
template<typename T>
class WatchedQuery;
class Executor;

// The data access of the aisles the user chose for ingredients, over the executor of one job. An
// ingredient is keyed lower-cased and trimmed; the key is an ingredient name or its matching key.
// The choices stay on this device: nothing here is journaled for the sync.
class UserIngredientMappingsDao
{
public:
    explicit UserIngredientMappingsDao(Executor &executor) : m_executor(executor)
    {
    }

    // Every mapping, in no particular order.
    [[nodiscard]] QList<UserIngredientMapping> getAllMappings();
    // getAllMappings, again after every change to the mappings.
    [[nodiscard]] static WatchedQuery<QList<UserIngredientMapping>> watchAllMappings(AppDatabase &database);
    // The mappings as ingredient key to aisle key, again after every change to them.
    [[nodiscard]] static WatchedQuery<QHash<QString, QString>> watchMappingsAsMap(AppDatabase &database);

    // Files the ingredient in the aisle (any aisle key, known or not). Mapping it again replaces the
    // aisle and keeps the time of the first choice.
    void setMapping(const QString &ingredient, const QString &shoppingCategoryId);
    // Forgets the ingredient's aisle; nothing happens when it has none.
    void removeMapping(const QString &ingredient);

private:
    Executor &m_executor;
};

} // namespace bw
