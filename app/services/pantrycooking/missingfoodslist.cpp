/*
 * Finds or makes the shopping list that takes a recipe's missing foods and stacks the foods onto
 * it. addMissingFoods opens the transaction and resolves the list through that transaction's
 * executor, so a newly made list and its items are kept or rolled back together.
 */
#include "app/services/pantrycooking/missingfoodslist.h"

#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/services/shoppinglistgenerator/shoppinglistgenerator.h"
#include "app/utils/ingredient/ingredientmatching.h"

namespace bw {

using namespace Qt::StringLiterals;

ShoppingList resolveActiveShoppingList(Executor &executor, const std::optional<QString> &storedListId, const QString &defaultListName)
{
    ShoppingDao shopping(executor);
    if (const std::optional<QString> id = preferredListId(shopping.getAllLists(), storedListId)) {
        if (std::optional<ShoppingList> list = shopping.getListById(*id)) {
            return *list;
        }
    }
    const QString id = newTimeId(u"list_", executor.clock());
    shopping.insertList({ .id = id, .name = defaultListName });
    // Read back so that the caller gets the row as stored, not just the id and name set here.
    return *shopping.getListById(id);
}

MissingFoodsAddition addMissingFoods(Executor &executor,
    const QList<pantry::LibraryIngredient> &lines,
    const std::optional<QString> &storedListId,
    const QString &defaultListName,
    const QString &recipeId,
    const QString &recipeTitle)
{
    return executor.transaction([&](Executor &transaction) {
        MissingFoodsAddition addition { .list = resolveActiveShoppingList(transaction, storedListId, defaultListName) };
        // Tested after the list is resolved: a call without lines can still make the list, and
        // returns it with both counts at zero.
        if (lines.isEmpty()) {
            return addition;
        }
        ShoppingDao shopping(transaction);
        const QHash<QString, QString> mappings = shopping.getUserIngredientMappings();
        QList<ShoppingIngredient> items;
        items.reserve(lines.size());
        for (const pantry::LibraryIngredient &line : lines) {
            // An absent amount or unit becomes an empty text. The mappings were read once before
            // the loop and serve every line.
            items.append(
                { line.name, line.amount.value_or(QString()), line.unit.value_or(QString()), canonicalCategoryId(getShoppingCategory(line.name, mappings)) });
        }
        const StackingResult stacked = shopping.addItemsFromRecipeWithStacking(items, addition.list.id(), recipeId, recipeTitle);
        addition.added = stacked.added;
        addition.combined = stacked.combined;
        return addition;
    });
}

} // namespace bw
