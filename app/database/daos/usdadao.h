#pragma once

#include "app/database/daos/foodsearch.h"
#include "app/database/tables/usdafoods.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {

class Executor;

// A saved mapping with the food it names: no food when usda_foods has no row of its fdc_id, since
// nothing ties the two tables together.
struct MappingWithFood
{
    IngredientUsdaMapping mapping;
    std::optional<UsdaFood> food;

    friend bool operator==(const MappingWithFood &, const MappingWithFood &) = default;
};

// The data access of the food tables, over the executor of one job. Neither table is journaled.
class UsdaDao
{
public:
    explicit UsdaDao(Executor &executor) : m_executor(executor)
    {
    }

    // Inserts the food or, when its fdc_id exists, writes the given columns into that row.
    void upsertFood(const UsdaFoodsCompanion &food);
    // All foods or none, in one transaction.
    void upsertFoods(const QList<UsdaFoodsCompanion> &foods);

    // Inserts the mapping or, when its ingredient name exists, writes the given columns into that
    // row; the first creation time stays unless the record gives one.
    void upsertMapping(const IngredientUsdaMappingsCompanion &mapping);
    // The mapping of the ingredient name exactly as stored (the callers normalise it), with its food.
    [[nodiscard]] std::optional<MappingWithFood> getMappingWithFood(const QString &ingredientName);
    // Saves the user's choice of a food for an ingredient name, under the normalised name
    // (foodsearch::normalizeMappingName), clearing grams_per and portion_description; a name saved
    // before keeps its first creation time.
    void saveMapping(qint64 fdcId, const QString &ingredientName);
    // Every saved mapping.
    [[nodiscard]] QList<IngredientUsdaMapping> allMappings();

    // Whether the table holds any food of the shipped list.
    [[nodiscard]] bool hasBundledData();

    // The foods that hold every word of the query (lower case, trimmed, split at white space) in their
    // description or keywords, as the letters' case is folded by SQLite (ASCII only), each word matched
    // as it is written ("%" and "_" included); of the first foodsearch::candidateLimit of them, shipped
    // rows and short descriptions first, the best ranked (foodsearch::rankCandidates), at most limit.
    [[nodiscard]] QList<UsdaFood> searchLocalFoods(const QString &query, int limit);
    // The candidates of searchLocalFoods before the ranking, in the database's order.
    [[nodiscard]] QList<UsdaFood> searchCandidates(const foodsearch::FoodQuery &query);

private:
    Executor &m_executor;
};

} // namespace bw
