#include "app/services/sync/recipeorder.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bw::sync {

namespace {

// The text of a JSON string as it is stored, without a copy; valid while the recipe list is unchanged.
std::optional<std::string_view> textOf(const Json &value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    return std::string_view(value.get_ref<const std::string &>());
}

std::optional<std::string_view> orderedRecipeId(const Json &recipe)
{
    const auto id = recipe.find("id");
    return id == recipe.end() ? std::nullopt : textOf(*id);
}

// The ids a recipe links to as sub-recipes, possibly more than once. Checks the links' form, so that
// a malformed list is refused before anything moves.
std::vector<std::string_view> linkedRecipeIds(const Json &recipe)
{
    std::vector<std::string_view> ids;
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
    ids.reserve(links->size());
    for (const Json &link : *links) {
        if (!link.is_object()) {
            throw std::invalid_argument("a link of a pushed recipe is not an object");
        }
        const auto linked = link.find("linkedRecipeId");
        const std::optional<std::string_view> id = linked == link.end() ? std::nullopt : textOf(*linked);
        if (!id) {
            throw std::invalid_argument("\"linkedRecipeId\" of a pushed recipe's link is not a text");
        }
        ids.push_back(*id);
    }
    return ids;
}

using ListPositionQueue = std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<>>;

constexpr qsizetype noId = -1;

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
    const QList<Json> &listed = recipes;

    // Each distinct id of the list gets a number; two recipes may share one.
    std::unordered_map<std::string_view, qsizetype> idNumbers;
    idNumbers.reserve(size_t(count));
    std::vector<qsizetype> idOf(size_t(count), noId);
    for (qsizetype position = 0; position < count; ++position) {
        if (!listed.at(position).is_object()) {
            throw std::invalid_argument("a pushed recipe is not an object");
        }
        if (const std::optional<std::string_view> id = orderedRecipeId(listed.at(position))) {
            idOf[size_t(position)] = idNumbers.try_emplace(*id, qsizetype(idNumbers.size())).first->second;
        }
    }

    // Per recipe, the number of its sub-recipe ids in the list that are not placed yet; per id, the
    // recipes waiting for it.
    std::vector<qsizetype> waitingFor(size_t(count), 0);
    std::vector<std::vector<qsizetype>> dependants(idNumbers.size());
    bool anyDependency = false;
    std::vector<qsizetype> needed;
    for (qsizetype position = 0; position < count; ++position) {
        needed.clear();
        for (const std::string_view linked : linkedRecipeIds(listed.at(position))) {
            if (const auto number = idNumbers.find(linked); number != idNumbers.end()) {
                needed.push_back(number->second);
            }
        }
        std::sort(needed.begin(), needed.end());
        needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
        for (const qsizetype number : needed) {
            dependants[size_t(number)].push_back(position);
        }
        waitingFor[size_t(position)] = qsizetype(needed.size());
        anyDependency = anyDependency || !needed.empty();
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
    std::vector<bool> placedIds(idNumbers.size(), false);
    while (!thisWalk.empty()) {
        while (!thisWalk.empty()) {
            const qsizetype position = thisWalk.top();
            thisWalk.pop();
            order.append(position);
            placed[size_t(position)] = true;
            const qsizetype id = idOf[size_t(position)];
            // Another recipe of the same id placed earlier has freed the dependants already.
            if (id == noId || placedIds[size_t(id)]) {
                continue;
            }
            placedIds[size_t(id)] = true;
            for (const qsizetype dependant : dependants[size_t(id)]) {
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
