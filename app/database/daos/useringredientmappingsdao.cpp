/*
 * Reads and writes the table that files ingredients under aisles, through the executor of the
 * running job. The setter and the remover normalise the ingredient first, while the reads return
 * keys as stored, so a lookup in the map must use the normalised form. The two watchers hand over
 * the table's name and a query that builds a new dao on the executor it is given.
 */
#include "app/database/daos/useringredientmappingsdao.h"

#include "app/database/executor.h"
#include "app/database/fieldcodec.h"
#include "app/database/watchedquery.h"
#include "app/platform/clock.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Lower-cases and trims the ends: "  Red Onion " becomes "red onion", and inner spaces stay.
// Setting and removing must share this form, or a removal would miss the row that setting wrote.
QString keyOf(const QString &ingredient)
{
    return ingredient.toLower().trimmed();
}

QHash<QString, QString> asMap(const QList<UserIngredientMapping> &mappings)
{
    QHash<QString, QString> map;
    for (const UserIngredientMapping &mapping : mappings) {
        // Two rows cannot collide here, since the conflict clause in setMapping relies on
        // ingredient being unique.
        map.insert(mapping.ingredient(), mapping.shoppingCategoryId());
    }
    return map;
}

} // namespace

QList<UserIngredientMapping> UserIngredientMappingsDao::getAllMappings()
{
    return UserIngredientMappingsTable::select(m_executor);
}

WatchedQuery<QList<UserIngredientMapping>> UserIngredientMappingsDao::watchAllMappings(AppDatabase &database)
{
    return WatchedQuery<QList<UserIngredientMapping>>(
        database, { UserIngredientMappingsTable::name() }, [](Executor &executor) { return UserIngredientMappingsDao(executor).getAllMappings(); });
}

WatchedQuery<QHash<QString, QString>> UserIngredientMappingsDao::watchMappingsAsMap(AppDatabase &database)
{
    return WatchedQuery<QHash<QString, QString>>(
        database, { UserIngredientMappingsTable::name() }, [](Executor &executor) { return asMap(UserIngredientMappingsDao(executor).getAllMappings()); });
}

void UserIngredientMappingsDao::setMapping(const QString &ingredient, const QString &shoppingCategoryId)
{
    // Written out rather than as the table's upsert, which would also replace updated_at.
    m_executor.execute(u"INSERT INTO user_ingredient_mappings (ingredient, shopping_category_id, updated_at) VALUES (?, ?, ?)"
                       " ON CONFLICT (ingredient) DO UPDATE SET shopping_category_id = excluded.shopping_category_id"_s,
        { keyOf(ingredient), shoppingCategoryId, FieldCodec<QDateTime>::toSql(m_executor.clock().nowLocal()) });
}

void UserIngredientMappingsDao::removeMapping(const QString &ingredient)
{
    m_executor.execute(u"DELETE FROM user_ingredient_mappings WHERE ingredient = ?"_s, { keyOf(ingredient) });
}

} // namespace bw
