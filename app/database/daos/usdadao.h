#pragma once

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

private:
    Executor &m_executor;
};

} // namespace bw
