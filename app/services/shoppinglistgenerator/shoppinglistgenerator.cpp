/*
 * Turns resolved recipes and the user's choice into a combined preview and into the rows written
 * to a shopping list. For the preview, selectedLines feeds combineIngredients, whose result goes
 * to groupByAisle. For the write, itemsByRecipe keeps the chosen lines apart by recipe, and
 * writeGeneratorResult stores them. Both paths take their amounts from lineAmount and their aisles
 * from aisleOf, so a change to either helper reaches the preview and the written items alike.
 */
#include "app/services/shoppinglistgenerator/shoppinglistgenerator.h"

#include "app/data/localizedunits.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/utils/ingredient/ingredientmatching.h"
#include "app/utils/numbertext.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The category an ingredient is written under and grouped by: the user's aisle for it, else the
// built-in one, by its current key.
QString aisleOf(const QString &name, const QHash<QString, QString> &userMappings)
{
    return canonicalCategoryId(getShoppingCategory(name, userMappings));
}

} // namespace

// Counts the ids held in the selection itself, without comparing them with a resolution result.
int GeneratorSelection::totalChosen() const
{
    int total = 0;
    for (const OrderedIdSet &ids : chosen) {
        total += static_cast<int>(ids.size());
    }
    return total;
}

AmountWithUnit lineAmount(const ResolvedIngredient &ingredient, double userScale)
{
    const AmountWithUnit resolved = ingredient.scaledWithUnit();
    // A line without an amount has nothing to scale, and a scale of exactly 1, the default, keeps
    // the resolved text as it is. Otherwise the already scaled amount is scaled again: with a
    // resolution scale of 2 and a card scale of 1.5, the row's amount is taken three times.
    if (resolved.amount.isEmpty() || userScale == 1) {
        return resolved;
    }
    return scaleQuantityString(resolved.amount, resolved.unit, userScale);
}

QList<SelectedLine> selectedLines(const RecipeResolutionResult &result, const GeneratorSelection &selection)
{
    QList<SelectedLine> lines;
    // The preview is made again on every tick, and recipes repeat their amounts ("1" cup, "2"): each
    // amount is scaled once per pair of scales.
    QHash<QString, AmountWithUnit> scaled;
    for (const ResolvedRecipeNode &node : result.nodes) {
        // A recipe missing from the selection gives an empty set here and is skipped like one with
        // nothing ticked.
        const OrderedIdSet chosen = selection.chosen.value(node.recipeId);
        if (chosen.isEmpty()) {
            continue;
        }
        const double userScale = selection.userScale(node.recipeId);
        for (const ResolvedIngredient &ingredient : node.ingredients) {
            if (!chosen.contains(ingredient.row.id())) {
                continue;
            }
            // The key must hold each value the scaled amount depends on: amount, unit and both
            // scales. The separator keeps the parts distinct, so "1" with "12" does not meet "11"
            // with "2". An absent amount or unit is keyed like an empty one.
            const QString key = ingredient.row.amount().value_or(QString()) + u'\x1f' + ingredient.row.unit().value_or(QString()) + u'\x1f'
                + numbertext::toShortestText(ingredient.scale) + u'\x1f' + numbertext::toShortestText(userScale);
            auto found = scaled.constFind(key);
            if (found == scaled.cend()) {
                found = scaled.insert(key, lineAmount(ingredient, userScale));
            }
            lines.append({ node.recipeId, node.title, ingredient.row.name(), *found });
        }
    }
    return lines;
}

QList<CombinedIngredient> combineIngredients(const QList<SelectedLine> &lines)
{
    QList<CombinedIngredient> combined;
    // Holds positions and not pointers, because the list grows while lines are added and may move
    // its entries.
    QHash<QString, qsizetype> indexByKey;
    // Recipes share names, and the preview is combined again on every tick: each name is keyed once.
    QHash<QString, QString> keyByName;
    for (const SelectedLine &line : lines) {
        auto known = keyByName.constFind(line.name);
        if (known == keyByName.cend()) {
            known = keyByName.insert(line.name, normalizeIngredientName(line.name));
        }
        const QString &key = *known;
        auto found = indexByKey.constFind(key);
        if (found == indexByKey.cend()) {
            // The position is taken before the append, so it is the index the new entry is about
            // to get. The entry keeps this first line's spelling of the name, even when later
            // lines with the same key are spelled differently.
            found = indexByKey.insert(key, combined.size());
            combined.append({ line.name, {}, {} });
        }
        CombinedIngredient &entry = combined[*found];
        entry.sum.add(line.amount.amount, line.amount.unit);
        // Sources are told apart by title, so two recipes with the same title show as one.
        if (!entry.sources.contains(line.recipeTitle)) {
            entry.sources.append(line.recipeTitle);
        }
    }
    return combined;
}

int distinctRecipeTitles(const QList<SelectedLine> &lines)
{
    // Compares titles, not recipe ids, in line with the sources of a combined ingredient.
    QSet<QString> titles;
    for (const SelectedLine &line : lines) {
        titles.insert(line.recipeTitle);
    }
    return static_cast<int>(titles.size());
}

// Works in two passes: entries are first gathered by aisle as they are met, then the groups are
// put in order. If the built-in order is A, B, C and the entries are met in C, X, A, the result is
// A, C, X.
QList<AisleGroup> groupByAisle(const QList<CombinedIngredient> &combined, const QHash<QString, QString> &userMappings)
{
    QList<AisleGroup> metOrder;
    QHash<QString, qsizetype> indexById;
    for (const CombinedIngredient &entry : combined) {
        const QString categoryId = aisleOf(entry.name, userMappings);
        auto found = indexById.constFind(categoryId);
        if (found == indexById.cend()) {
            found = indexById.insert(categoryId, metOrder.size());
            metOrder.append({ categoryId, getShoppingCategoryDisplayName(categoryId).toUpper(), {} });
        }
        metOrder[*found].entries.append(entry);
    }

    QList<AisleGroup> groups;
    groups.reserve(metOrder.size());
    QSet<QString> builtIn;
    for (const ShoppingCategoryData &aisle : LocalizedDefaults::sortedShoppingCategories()) {
        const QString id = aisle.id.toString();
        // Recorded even when the aisle has no entries; the last loop uses this set to pick out the
        // groups that the built-in order has not placed.
        builtIn.insert(id);
        if (const auto found = indexById.constFind(id); found != indexById.cend()) {
            groups.append(metOrder[*found]);
        }
    }
    for (const AisleGroup &group : metOrder) {
        if (!builtIn.contains(group.categoryId)) {
            groups.append(group);
        }
    }
    return groups;
}

std::optional<QString> preferredListId(const QList<ShoppingList> &lists, const std::optional<QString> &storedListId)
{
    if (lists.isEmpty()) {
        return std::nullopt;
    }
    const auto withId
        = [&lists](const QString &id) { return std::any_of(lists.cbegin(), lists.cend(), [&id](const ShoppingList &list) { return list.id() == id; }); };
    // A stored id whose list is gone is ignored, and the search goes on with the default list.
    if (storedListId && withId(*storedListId)) {
        return storedListId;
    }
    const auto isDefault = std::find_if(lists.cbegin(), lists.cend(), [](const ShoppingList &list) { return list.isDefault(); });
    if (isDefault != lists.cend()) {
        return isDefault->id();
    }
    if (withId(u"list_default"_s)) {
        return u"list_default"_s;
    }
    // The lists are not sorted here, so "first" is whatever order the caller passes. The early
    // return above guarantees that there is one.
    return lists.first().id();
}

// Does not combine equal ingredients: each chosen row becomes its own item, so that it can be
// written under its recipe.
QList<GeneratorWrite::RecipeItems> itemsByRecipe(
    const RecipeResolutionResult &result, const GeneratorSelection &selection, const QHash<QString, QString> &userMappings)
{
    QList<GeneratorWrite::RecipeItems> recipes;
    for (const ResolvedRecipeNode &node : result.nodes) {
        const double userScale = selection.userScale(node.recipeId);
        QList<ShoppingIngredient> items;
        for (const ResolvedIngredient &ingredient : node.ingredients) {
            if (!selection.isChosen(node.recipeId, ingredient.row.id())) {
                continue;
            }
            const AmountWithUnit amount = lineAmount(ingredient, userScale);
            items.append({ ingredient.row.name(), amount.amount, amount.unit, aisleOf(ingredient.row.name(), userMappings) });
        }
        // Recipes without a chosen line are left out, so the write does not meet an empty item
        // list.
        if (!items.isEmpty()) {
            recipes.append({ node.recipeId, node.title, items });
        }
    }
    return recipes;
}

GeneratorWriteResult writeGeneratorResult(Executor &executor, const GeneratorWrite &write)
{
    return executor.transaction([&write](Executor &transaction) {
        ShoppingDao shopping(transaction);
        GeneratorWriteResult result { write.listId, 0 };
        // The new list is inserted before any item, and its id replaces the given one, so the
        // items below go to the new list and the caller learns its id.
        if (write.newListName) {
            result.listId = newTimeId(u"list_", transaction.clock());
            shopping.insertList({ .id = result.listId, .name = *write.newListName });
        }
        for (const GeneratorWrite::RecipeItems &recipe : write.recipes) {
            shopping.addItemsFromRecipeWithStacking(recipe.items, result.listId, recipe.recipeId, recipe.recipeTitle);
        }
        if (write.mealPlans) {
            MealPlanDao mealPlans(transaction);
            // The plans of one write share this stamp and differ by a running number: the first
            // ends in "_0", the second in "_1". The number rises only when a plan is inserted, so
            // it also serves as the count returned.
            const QString stamp = newTimeId(u"meal_", transaction.clock());
            // The same start-of-day value is used for the check and for the insert; if they
            // differed, an existing plan could be missed.
            const QDateTime day = write.mealPlans->day.startOfDay();
            for (const QString &recipeId : write.mealPlans->recipeIds) {
                if (mealPlans.isRecipePlanned(day, write.mealPlans->mealType, recipeId)) {
                    continue;
                }
                mealPlans.insertMealPlan({
                    .id = QString(stamp + u'_' + QString::number(result.mealPlansAdded)),
                    .date = day,
                    .mealType = write.mealPlans->mealType,
                    .recipeId = recipeId,
                });
                ++result.mealPlansAdded;
            }
        }
        return result;
    });
}

} // namespace bw
