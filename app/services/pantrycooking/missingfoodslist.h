#pragma once

#include "app/database/tables/shoppinglists.h"
#include "app/services/pantry/recipelibrary.h"

#include <QList>
#include <QString>

#include <optional>

// The road of a recipe's missing foods to a shopping list, as database work: the list the user shops
// from is found (or made), and the foods are stacked onto it, in one transaction.
namespace bw {

class Executor;

// The list that missing foods go to: the stored one while it exists, else the default list, else
// "list_default", else the first by name (the generator's order); without any list, a new one of the
// given name under a fresh "list_" id.
ShoppingList resolveActiveShoppingList(Executor &executor, const std::optional<QString> &storedListId, const QString &defaultListName);

struct MissingFoodsAddition
{
    int added = 0;
    int combined = 0;
    ShoppingList list;
};

// Resolves the list and stacks the lines onto it, each under the aisle of the user's mapping or the
// built-in one, tagged with the recipe: one transaction, so a failure leaves no list and no item behind
// and a second call finds the list the first made.
MissingFoodsAddition addMissingFoods(Executor &executor,
    const QList<pantry::LibraryIngredient> &lines,
    const std::optional<QString> &storedListId,
    const QString &defaultListName,
    const QString &recipeId,
    const QString &recipeTitle);

} // namespace bw
