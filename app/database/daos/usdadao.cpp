#include "app/database/daos/usdadao.h"

#include "app/database/executor.h"

using namespace Qt::StringLiterals;

namespace bw {

void UsdaDao::upsertFood(const UsdaFoodsCompanion &food)
{
    UsdaFoodsTable::upsert(m_executor, food);
}

void UsdaDao::upsertFoods(const QList<UsdaFoodsCompanion> &foods)
{
    m_executor.transaction([&foods](Executor &executor) {
        for (const UsdaFoodsCompanion &food : foods) {
            UsdaFoodsTable::upsert(executor, food);
        }
    });
}

void UsdaDao::upsertMapping(const IngredientUsdaMappingsCompanion &mapping)
{
    IngredientUsdaMappingsTable::upsert(m_executor, mapping);
}

std::optional<MappingWithFood> UsdaDao::getMappingWithFood(const QString &ingredientName)
{
    const QString sql = u"SELECT "_s % IngredientUsdaMappingsTable::aliasedColumns(u"ingredient_usda_mappings") % u", "_s
        % UsdaFoodsTable::aliasedColumns(u"usda_foods")
        % u" FROM \"ingredient_usda_mappings\" LEFT OUTER JOIN \"usda_foods\" ON \"usda_foods\".\"fdc_id\" = \"ingredient_usda_mappings\".\"fdc_id\""
          u" WHERE \"ingredient_usda_mappings\".\"ingredient_name\" = ?"_s;
    const std::optional<ResultRow> row = m_executor.selectFirst(sql, { ingredientName });
    if (!row) {
        return std::nullopt;
    }
    const bool hasFood = !row->value(u"usda_foods.fdc_id").isNull();
    return MappingWithFood {
        IngredientUsdaMappingsTable::read(*row, u"ingredient_usda_mappings"),
        hasFood ? std::optional<UsdaFood>(UsdaFoodsTable::read(*row, u"usda_foods")) : std::nullopt,
    };
}

} // namespace bw
