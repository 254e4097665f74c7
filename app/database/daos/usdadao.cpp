/*
 * Stores foods and the mappings from ingredient names to them, and searches the foods by words. A
 * search runs in two stages: SQL narrows the table to a limited list of candidates, then the
 * foodsearch functions rank that list in memory. Both stages work from the same parsed query, so
 * they agree on its words.
 */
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
    // The name is written as the record gives it; only saveMapping normalises it here.
    IngredientUsdaMappingsTable::upsert(m_executor, mapping);
}

std::optional<MappingWithFood> UsdaDao::getMappingWithFood(const QString &ingredientName)
{
    // Both tables have an fdc_id column, so each table's columns are selected under its own
    // prefix, and the reads below must use the same prefixes. The outer join keeps a mapping whose
    // food is missing.
    const QString sql = u"SELECT "_s % IngredientUsdaMappingsTable::aliasedColumns(u"ingredient_usda_mappings") % u", "_s
        % UsdaFoodsTable::aliasedColumns(u"usda_foods")
        % u" FROM \"ingredient_usda_mappings\" LEFT OUTER JOIN \"usda_foods\" ON \"usda_foods\".\"fdc_id\" = \"ingredient_usda_mappings\".\"fdc_id\""
          u" WHERE \"ingredient_usda_mappings\".\"ingredient_name\" = ?"_s;
    const std::optional<ResultRow> row = m_executor.selectFirst(sql, { ingredientName });
    if (!row) {
        return std::nullopt;
    }
    // A joined food has a non-null fdc_id, as the join compares it for equality; null therefore
    // means that no food matched.
    const bool hasFood = !row->value(u"usda_foods.fdc_id").isNull();
    return MappingWithFood {
        IngredientUsdaMappingsTable::read(*row, u"ingredient_usda_mappings"),
        hasFood ? std::optional<UsdaFood>(UsdaFoodsTable::read(*row, u"usda_foods")) : std::nullopt,
    };
}

void UsdaDao::saveMapping(qint64 fdcId, const QString &ingredientName)
{
    IngredientUsdaMappingsTable::upsert(m_executor,
        {
            .ingredientName = foodsearch::normalizeMappingName(ingredientName),
            .fdcId = fdcId,
            .gramsPer = std::nullopt,
            .portionDescription = std::nullopt,
        });
}

QList<IngredientUsdaMapping> UsdaDao::allMappings()
{
    return IngredientUsdaMappingsTable::select(m_executor);
}

bool UsdaDao::hasBundledData()
{
    // An aggregate without GROUP BY gives one row even for an empty table, so the result can be
    // dereferenced unchecked.
    return m_executor.selectFirst(u"SELECT COUNT(fdc_id) AS n FROM usda_foods WHERE is_bundled = 1"_s)->value(u"n").toInteger() > 0;
}

QList<UsdaFood> UsdaDao::searchCandidates(const foodsearch::FoodQuery &query)
{
    QString where;
    SqlValues parameters;
    for (const QString &word : query.words) {
        if (!where.isEmpty()) {
            where += u" AND "_s;
        }
        where += u"(LOWER(description) LIKE ? ESCAPE '\\' OR LOWER(search_keywords) LIKE ? ESCAPE '\\')"_s;
        // Bound twice, once for each column. Two words give two bracketed conditions joined by AND
        // and the values p1, p1, p2, p2, followed by the limit.
        const QString pattern = foodsearch::containsPattern(word);
        parameters << pattern << pattern;
    }
    // The id last makes the order total, so that the copy in memory can give the very same candidates.
    parameters << qint64(foodsearch::candidateLimit);
    return UsdaFoodsTable::select(m_executor, u"WHERE "_s % where % u" ORDER BY is_bundled DESC, LENGTH(description) ASC, fdc_id ASC LIMIT ?"_s, parameters);
}

QList<UsdaFood> UsdaDao::searchLocalFoods(const QString &query, int limit)
{
    const foodsearch::FoodQuery read = foodsearch::readFoodQuery(query);
    const QList<UsdaFood> candidates = searchCandidates(read);
    // The ranking returns positions in candidates, not foods, so that list must stay unchanged
    // until they are resolved below. Foods cut off by the candidate limit never reach this step,
    // however well they would rank.
    const QList<qsizetype> order = foodsearch::rankCandidates(
        read,
        candidates.size(),
        [&candidates](qsizetype position) {
            const UsdaFood &food = candidates[position];
            return foodsearch::RankCandidate { food.description().toLower(), food.isBundled() };
        },
        limit);
    QList<UsdaFood> ranked;
    ranked.reserve(order.size());
    for (const qsizetype position : order) {
        ranked.append(candidates[position]);
    }
    return ranked;
}

} // namespace bw
