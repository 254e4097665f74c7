/*
 * Tests topologicalSortRecipes, which reorders a list of recipe JSON in place so that linked
 * sub-recipes come before the recipes that use them. Small hand-written lists pin the exact order,
 * the handling of absent links and the refusal of malformed ones. A plain reference version,
 * multiWalk, then sorts thousands of random lists, and both results must match exactly. Exact
 * order matters throughout: a merely valid dependency order is not enough to pass.
 */
#include "app/services/sync/recipeorder.h"

#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::sync {
namespace {

struct OrderedRecipe
{
    const char *id;
    std::vector<const char *> linkedIds;
};

// Builds the JSON row from the short form. A recipe without links still carries an empty array, so
// the absent and null forms need rows written by hand.
Json orderRow(const OrderedRecipe &recipe)
{
    Json links = Json::array();
    for (const char *linked : recipe.linkedIds) {
        links.push_back({ { "sourceRecipeId", recipe.id }, { "ingredientId", "ing" }, { "linkedRecipeId", linked }, { "scale", 1.0 } });
    }
    return { { "id", recipe.id }, { "title", recipe.id }, { "recipeLinks", links } };
}

QStringList orderIds(const QList<Json> &recipes)
{
    QStringList ids;
    for (const Json &recipe : recipes) {
        ids.append(toQString(recipe["id"]));
    }
    return ids;
}

QStringList sortedOrder(const std::vector<OrderedRecipe> &listed)
{
    QList<Json> recipes;
    for (const OrderedRecipe &recipe : listed) {
        recipes.append(orderRow(recipe));
    }
    topologicalSortRecipes(recipes);
    return orderIds(recipes);
}

TEST(RecipeOrder, FollowsTheWalksOverTheList)
{
    struct Case
    {
        const char *name;
        std::vector<OrderedRecipe> listed;
        QStringList expected;
    };
    // Example with a cycle: in D→A, A→B, B→A, C, walk 1 places only C and walk 2 places nothing,
    // so D, A and B are appended in list order although D is not on the cycle itself.
    const Case cases[] = {
        { "no links keep the order", { { "A", {} }, { "B", {} }, { "C", {} } }, { u"A"_s, u"B"_s, u"C"_s } },
        { "a sub-recipe listed later comes first", { { "A", { "B" } }, { "B", {} } }, { u"B"_s, u"A"_s } },
        { "a chain in list order takes one walk", { { "A", {} }, { "B", { "A" } }, { "C", { "B" } } }, { u"A"_s, u"B"_s, u"C"_s } },
        { "a chain in reverse takes three walks", { { "C", { "B" } }, { "B", { "A" } }, { "A", {} } }, { u"A"_s, u"B"_s, u"C"_s } },
        { "a cycle goes last in list order", { { "A", { "B" } }, { "B", { "A" } }, { "C", {} } }, { u"C"_s, u"A"_s, u"B"_s } },
        { "a recipe on a cycle holds its dependants back",
            { { "D", { "A" } }, { "A", { "B" } }, { "B", { "A" } }, { "C", {} } },
            { u"C"_s, u"D"_s, u"A"_s, u"B"_s } },
        { "a link out of the list holds nothing back", { { "A", { "X" } }, { "B", {} } }, { u"A"_s, u"B"_s } },
        { "a link to itself is a cycle", { { "A", { "A" } }, { "B", {} } }, { u"B"_s, u"A"_s } },
        { "a link named twice counts once", { { "A", { "B", "B" } }, { "B", {} } }, { u"B"_s, u"A"_s } },
        // Walk 1 places A; walk 2 reaches D before C is placed, then places C; walk 3 places D and
        // then B, which follows D within the same walk.
        { "a recipe freed early in a walk is placed in that walk",
            { { "D", { "C" } }, { "C", { "A" } }, { "A", {} }, { "B", { "D" } } },
            { u"A"_s, u"C"_s, u"D"_s, u"B"_s } },
        { "two sub-recipes, the later placed first", { { "A", { "C", "B" } }, { "B", {} }, { "C", { "B" } } }, { u"B"_s, u"C"_s, u"A"_s } },
        { "an empty list", {}, {} },
    };
    for (const Case &row : cases) {
        EXPECT_EQ(sortedOrder(row.listed), row.expected) << row.name;
    }
}

TEST(RecipeOrder, MissingOrNullLinksAreNoLinks)
{
    QList<Json> recipes {
        Json { { "id", "A" }, { "recipeLinks", { { { "linkedRecipeId", "B" } } } } }, Json { { "id", "B" } }, Json { { "id", "C" }, { "recipeLinks", nullptr } }
    };
    topologicalSortRecipes(recipes);
    // Walk 1 places B and C, walk 2 places A.
    EXPECT_EQ(orderIds(recipes), (QStringList { u"B"_s, u"C"_s, u"A"_s }));
}

TEST(RecipeOrder, AMalformedLinkListIsRefusedAndNothingMoves)
{
    // In turn: a string and an object where the array belongs, an array element that is no object,
    // and a linkedRecipeId that is a number, null or absent.
    const char *malformed[] = {
        R"("B")",
        R"({"linkedRecipeId": "B"})",
        R"([{"linkedRecipeId": "B"}, 7])",
        R"([{"linkedRecipeId": 7}])",
        R"([{"linkedRecipeId": null}])",
        R"([{"ingredientId": "i"}])",
    };
    for (const char *links : malformed) {
        // A needs B, so a sort that began before checking the last recipe would already have
        // swapped them; the comparison below would show it.
        QList<Json> recipes { orderRow({ "A", { "B" } }), orderRow({ "B", {} }), Json { { "id", "C" }, { "recipeLinks", Json::parse(links) } } };
        const QList<Json> before = recipes;
        EXPECT_THROW(topologicalSortRecipes(recipes), std::invalid_argument) << links;
        EXPECT_EQ(recipes, before) << links;
    }
}

// The walks exactly as they are described: walk the remaining recipes, placing each whose sub-recipes
// in the list are all placed, until a walk places none.
void multiWalk(QList<Json> &recipes)
{
    // Only recipes with a string id can be linked to, so only these are collected.
    QSet<QString> ids;
    for (const Json &recipe : recipes) {
        if (recipe["id"].is_string()) {
            ids.insert(toQString(recipe["id"]));
        }
    }
    QList<QSet<QString>> dependencies;
    bool any = false;
    for (const Json &recipe : recipes) {
        QSet<QString> needed;
        if (recipe.contains("recipeLinks")) {
            for (const Json &link : recipe["recipeLinks"]) {
                const QString linked = toQString(link["linkedRecipeId"]);
                // A link out of the list is dropped here, since its id would never be placed and
                // would hold the recipe back for good. A recipe's own id is kept, which makes a
                // self-link a cycle.
                if (ids.contains(linked)) {
                    needed.insert(linked);
                }
            }
        }
        any = any || !needed.isEmpty();
        dependencies.append(needed);
    }
    if (!any) {
        return;
    }
    // Positions are tracked, not ids, because two recipes may share an id and both must survive
    // the sort.
    QList<qsizetype> remaining;
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        remaining.append(index);
    }
    QList<qsizetype> result;
    QSet<QString> placed;
    // Starts true only to let the first walk run; afterwards a walk that places nothing ends the
    // loop, which is what stops it on a cycle.
    bool moved = true;
    while (moved && !remaining.isEmpty()) {
        moved = false;
        QList<qsizetype> left;
        for (const qsizetype index : remaining) {
            bool ready = true;
            for (const QString &needed : dependencies.at(index)) {
                ready = ready && placed.contains(needed);
            }
            if (!ready) {
                left.append(index);
                continue;
            }
            result.append(index);
            if (recipes.at(index)["id"].is_string()) {
                // Recorded at once, not after the walk, so a later recipe in the same walk can
                // already count on it. With a shared id, the first copy placed frees the
                // dependants.
                placed.insert(toQString(recipes.at(index)["id"]));
            }
            moved = true;
        }
        remaining = left;
    }
    // What is left is on a cycle or depends on one. Each walk keeps the leftovers in ascending
    // position, so they end in list order.
    result.append(remaining);
    QList<Json> ordered;
    for (const qsizetype index : result) {
        ordered.append(recipes.at(index));
    }
    recipes = ordered;
}

TEST(RecipeOrder, AgreesWithThePlainWalksOnRandomGraphs)
{
    // The fixed seed repeats the same graphs on every run with the same standard library, so a
    // failing graph number can be found again.
    std::mt19937 random(80);
    // Gives 0 to bound - 1, so bound must be at least 1.
    const auto below = [&random](int bound) { return int(std::uniform_int_distribution<int>(0, bound - 1)(random)); };
    for (int graph = 0; graph < 10'000; ++graph) {
        // Mostly small lists, where walks and cycles interleave, some larger ones.
        const int count = below(10) == 0 ? below(60) : below(12);
        // Now and then two recipes share an id.
        const int idPool = below(8) == 0 ? qMax(1, count - 2) : count;
        QList<Json> recipes;
        for (int index = 0; index < count; ++index) {
            // With 5 recipes and a pool of 3, ids are drawn from r0 to r2, so some must repeat;
            // otherwise each recipe is named after its position.
            const std::string id = "r" + std::to_string(idPool == count ? index : below(idPool));
            Json recipe = { { "id", id } };
            // One recipe in five gets -1 and no recipeLinks key at all; the others get 0 to 3
            // links, where 0 leaves an empty array.
            const int linkCount = below(5) == 0 ? -1 : below(4);
            if (linkCount >= 0) {
                Json links = Json::array();
                for (int link = 0; link < linkCount; ++link) {
                    // The eight remaining kinds draw from r0 to count - 1, which can also hit the
                    // recipe itself or, with a smaller id pool, an id that no recipe holds.
                    const int kind = below(10);
                    // Another recipe of the list, the recipe itself, or one outside the list.
                    const std::string linked = kind == 0 ? id : kind == 1 ? "outside" + std::to_string(below(3)) : "r" + std::to_string(below(qMax(1, count)));
                    links.push_back({ { "linkedRecipeId", linked } });
                }
                recipe["recipeLinks"] = links;
            }
            recipes.append(recipe);
        }
        QList<Json> expected = recipes;
        multiWalk(expected);
        topologicalSortRecipes(recipes);
        // Stops at the first graph that differs. The JSON printed is the list after sorting, not
        // the input.
        ASSERT_EQ(recipes, expected) << "graph " << graph << ": " << toJsonText(Json(std::vector<Json>(recipes.begin(), recipes.end()))).toStdString();
    }
}

} // namespace
} // namespace bw::sync
