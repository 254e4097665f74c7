#pragma once

#include "app/services/nutrition/usdafoodresult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace bw::nutrition {

// What the nutrition calculator asks of the shipped food list and the user's saved food choices. The
// program's source is UsdaService; tests put a fake in its place. Every call is made and finishes on the
// thread the source lives on (the UI thread); a database failure is rethrown from the task.
class FoodListSource
{
public:
    virtual ~FoodListSource() = default;

    // The foods of the list that hold every word of the query in their description or keywords, best
    // first, at most limit of them. The first search of a process copies the shipped list into an empty
    // table.
    virtual QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString query, int limit) = 0;

    // The one food for an ingredient query, without asking the user: the food saved for the query's
    // name, else the best scored of the first ten search results, marked low-confidence when its score
    // is below 0.4; nothing when the search finds nothing.
    virtual QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString query) = 0;

    // The food the user chose for an ingredient row's own name (normalised with normalizeMappingName);
    // nothing when no choice is saved or the chosen food is no longer in the list.
    virtual QCoro::Task<std::optional<UsdaFoodResult>> mappingFor(QString ingredientName) = 0;

    // Saves the user's choice of a food for an ingredient name (normalised with normalizeMappingName).
    virtual QCoro::Task<void> saveIngredientMapping(qint64 fdcId, QString ingredientName) = 0;

protected:
    FoodListSource() = default;
    FoodListSource(const FoodListSource &) = default;
    FoodListSource &operator=(const FoodListSource &) = default;
};

} // namespace bw::nutrition
