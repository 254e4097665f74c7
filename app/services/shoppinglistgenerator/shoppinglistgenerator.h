#pragma once

#include "app/database/daos/shoppingdao.h"
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"
#include "app/utils/ingredient/amountsum.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The work of the shopping list generator's last step, apart from its screen: the selected lines
// after both scales, their combination by ingredient and aisle, the destination list, and the write
// of everything in one transaction.
namespace bw {

class Clock;
class Executor;

// What the user chose on the recipe cards.
struct GeneratorSelection
{
    // Recipe id to the ids of its chosen ingredient rows.
    QHash<QString, OrderedIdSet> chosen;
    // Recipe id to the scale picked on its card; 1 when none was picked.
    QHash<QString, double> userScales;

    [[nodiscard]] double userScale(const QString &recipeId) const
    {
        return userScales.value(recipeId, 1.0);
    }
    [[nodiscard]] bool isChosen(const QString &recipeId, const QString &ingredientId) const
    {
        const auto found = chosen.constFind(recipeId);
        return found != chosen.cend() && found->contains(ingredientId);
    }
    [[nodiscard]] int totalChosen() const;
};

// The amount of a line after the resolution's scale and then the recipe card's scale.
[[nodiscard]] AmountWithUnit lineAmount(const ResolvedIngredient &ingredient, double userScale);

// One chosen line, with its amount after both scales.
struct SelectedLine
{
    QString recipeId;
    QString recipeTitle;
    QString name;
    AmountWithUnit amount;
};

// The chosen lines: each resolved recipe in result order, its lines in line order.
[[nodiscard]] QList<SelectedLine> selectedLines(const RecipeResolutionResult &result, const GeneratorSelection &selection);

// One line of the combined preview: the lines of one ingredient (by its matching key), with the
// first line's name and every recipe they came from.
struct CombinedIngredient
{
    QString name;
    AmountSum sum;
    QStringList sources;

    // "2 cup + 100 g"; empty without an amount.
    [[nodiscard]] QString quantityText() const
    {
        return AmountSum::joined(sum.displayParts());
    }
};

// In the order the ingredients are first met. No amount is dropped (see AmountSum).
[[nodiscard]] QList<CombinedIngredient> combineIngredients(const QList<SelectedLine> &lines);

// The number of distinct recipe titles among the lines.
[[nodiscard]] int distinctRecipeTitles(const QList<SelectedLine> &lines);

struct AisleGroup
{
    QString categoryId;
    // The aisle's English name in upper case ("DAIRY & EGGS"), or its id in upper case: the
    // preview's aisle names are not translated.
    QString header;
    QList<CombinedIngredient> entries;
};

// The combined lines by aisle (the user's mappings first): the built-in aisles in their order, then
// the others in the order first met.
[[nodiscard]] QList<AisleGroup> groupByAisle(const QList<CombinedIngredient> &combined, const QHash<QString, QString> &userMappings);

// The list the generator offers first: the stored one when it still exists, else the default list,
// else "list_default", else the first by name; none without lists.
[[nodiscard]] std::optional<QString> preferredListId(const QList<ShoppingList> &lists, const std::optional<QString> &storedListId);

// What one press of the add button writes.
struct GeneratorWrite
{
    // A new list of this (trimmed, not blank) name, or else the existing list.
    std::optional<QString> newListName;
    QString listId;

    struct RecipeItems
    {
        QString recipeId;
        QString recipeTitle;
        QList<ShoppingIngredient> items;
    };
    // One per recipe with chosen lines, in result order.
    QList<RecipeItems> recipes;

    struct MealPlans
    {
        QDate day;
        QString mealType;
        // The starting recipes with chosen lines, in order.
        QStringList recipeIds;
    };
    std::optional<MealPlans> mealPlans;
};

// The items of each recipe with chosen lines, filed under the aisle the preview showed.
[[nodiscard]] QList<GeneratorWrite::RecipeItems> itemsByRecipe(
    const RecipeResolutionResult &result, const GeneratorSelection &selection, const QHash<QString, QString> &userMappings);

struct GeneratorWriteResult
{
    QString listId;
    int mealPlansAdded = 0;
};

// Writes the new list, every recipe's items (stacked onto the list's open items) and the meal plans
// in one transaction: a failure leaves nothing behind. A starting recipe already planned for that
// day and meal type gets no second meal plan.
GeneratorWriteResult writeGeneratorResult(Executor &executor, const GeneratorWrite &write);

} // namespace bw
