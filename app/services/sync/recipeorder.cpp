#include "app/services/sync/recipeorder.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <queue>
#include <stdexcept>
#include <vector>

namespace bw::sync {

namespace {

// The ids a recipe links to as sub-recipes, each once. Checks the links' form, so that a malformed
// list is refused before anything moves.
QSet<QString> linkedRecipeIds(const Json &recipe)
{
    QSet<QString> ids;
    if (!recipe.is_object()) {
        throw std::invalid_argument("a pushed recipe is not an object");
    }
    const auto links = recipe.find("recipeLinks");
    if (links == recipe.end() || links->is_null()) {
        return ids;
    }
    if (!links->is_array()) {
        throw std::invalid_argument("\"recipeLinks\" of a pushed recipe is not an array");
    }
    for (const Json &link : *links) {
        if (!link.is_object()) {
            throw std::invalid_argument("a link of a pushed recipe is not an object");
        }
        const auto linked = link.find("linkedRecipeId");
        if (linked == link.end() || !linked->is_string()) {
            throw std::invalid_argument("\"linkedRecipeId\" of a pushed recipe's link is not a text");
        }
        ids.insert(toQString(*linked));
    }
    return ids;
}

std::optional<QString> orderedRecipeId(const Json &recipe)
{
    return stringAt(recipe, "id");
}

using ListPositionQueue = std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<>>;

} // namespace

// The order is that of repeated walks over the list, in each walk placing every recipe whose
// sub-recipes are all placed, a recipe placed in a walk freeing the later ones of the same walk. Rather
// than walk the list again and again (a chain listed backwards takes as many walks as it has recipes),
// each recipe counts the sub-recipe ids not yet placed; when the count of one reaches nought it is
// queued for the walk that will come to it first: this walk when it lies after the recipe just placed,
// else the next walk. Each queue gives out the lowest list position, which is the order a walk meets
// the recipes in.
void topologicalSortRecipes(QList<Json> &recipes)
{
    const qsizetype count = recipes.size();
    QHash<QString, QList<qsizetype>> positionsById;
    for (qsizetype position = 0; position < count; ++position) {
        if (const std::optional<QString> id = orderedRecipeId(recipes.at(position))) {
            positionsById[*id].append(position);
        }
    }

    // Per recipe, the number of its sub-recipe ids in the list that are not placed yet; per id, the
    // recipes waiting for it.
    std::vector<qsizetype> waitingFor(size_t(count), 0);
    QHash<QString, QList<qsizetype>> dependants;
    bool anyDependency = false;
    for (qsizetype position = 0; position < count; ++position) {
        for (const QString &linked : linkedRecipeIds(recipes.at(position))) {
            if (positionsById.contains(linked)) {
                ++waitingFor[size_t(position)];
                dependants[linked].append(position);
                anyDependency = true;
            }
        }
    }
    if (!anyDependency) {
        return;
    }

    ListPositionQueue thisWalk;
    ListPositionQueue nextWalk;
    for (qsizetype position = 0; position < count; ++position) {
        if (waitingFor[size_t(position)] == 0) {
            thisWalk.push(position);
        }
    }

    QList<qsizetype> order;
    order.reserve(count);
    std::vector<bool> placed(size_t(count), false);
    QSet<QString> placedIds;
    while (!thisWalk.empty()) {
        while (!thisWalk.empty()) {
            const qsizetype position = thisWalk.top();
            thisWalk.pop();
            order.append(position);
            placed[size_t(position)] = true;
            const std::optional<QString> id = orderedRecipeId(recipes.at(position));
            // Another recipe of the same id placed earlier has freed the dependants already.
            if (!id || placedIds.contains(*id)) {
                continue;
            }
            placedIds.insert(*id);
            for (const qsizetype dependant : dependants.value(*id)) {
                if (--waitingFor[size_t(dependant)] == 0) {
                    (dependant > position ? thisWalk : nextWalk).push(dependant);
                }
            }
        }
        std::swap(thisWalk, nextWalk);
    }

    // What is left waits on a cycle: it keeps its list order at the end.
    for (qsizetype position = 0; position < count; ++position) {
        if (!placed[size_t(position)]) {
            order.append(position);
        }
    }

    QList<Json> sorted;
    sorted.reserve(count);
    for (const qsizetype position : order) {
        sorted.append(std::move(recipes[position]));
    }
    recipes = std::move(sorted);
}

} // namespace bw::sync
