/*
 * Checks how a recipe and the recipes it links to are flattened into a list of nodes, each with a
 * depth, a scale and its ingredients. A test first writes recipes, lines and links through the
 * RecipeGraph base, then resolves them and compares node order, scales and flags. Lines that link
 * to several recipes come back as conflicts; the test fills in the chosen ids and passes the same
 * result to a second resolving step. Limits and cycles are reported in the result beside the nodes
 * already found.
 */
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"
#include "tests/services/recipegraph.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {

// GoogleTest finds this through argument-dependent lookup, which ignores the unnamed namespace
// below, so it has to stand outside it. The quotes make an empty unit or a stray blank visible.
void PrintTo(const AmountWithUnit &value, std::ostream *out)
{
    *out << '"' << value.amount.toStdString() << "\" \"" << value.unit.toStdString() << '"';
}

namespace {

// The graph base supplies database and the functions that write rows, such as recipe, line, link
// and linkedLine.
class IngredientResolver : public testing::Test, protected test::RecipeGraph
{
protected:
    RecipeResolutionResult resolve(const QString &recipeId, double scale = 1)
    {
        return QCoro::waitFor(IngredientResolverService::resolveRecipe(&database, recipeId, scale));
    }
    RecipeResolutionResult resolvePlanned(const QList<PlannedRecipe> &recipes)
    {
        return QCoro::waitFor(IngredientResolverService::resolvePlannedRecipes(&database, recipes));
    }
    // The choices travel inside the result itself, in chosenIds of its conflicts.
    RecipeResolutionResult resolveChoices(const RecipeResolutionResult &result)
    {
        return QCoro::waitFor(IngredientResolverService::resolveWithConflictChoices(&database, result));
    }

    static QStringList nodeIds(const RecipeResolutionResult &result)
    {
        QStringList ids;
        for (const ResolvedRecipeNode &node : result.nodes) {
            ids.append(node.recipeId);
        }
        return ids;
    }

    // r0 links r1, which links r2 ... up to the last.
    void chain(int length)
    {
        for (int index = 0; index < length; ++index) {
            recipe(u"r%1"_s.arg(index));
        }
        // Runs after the first loop so that both ends of a link exist. The last recipe links to
        // nothing: a length of 12 gives r0 to r11 and 11 links.
        for (int index = 0; index + 1 < length; ++index) {
            linkedLine(u"r%1"_s.arg(index), u"r%1"_s.arg(index + 1));
        }
    }
};

TEST_F(IngredientResolver, ARecipeWithoutLinksIsOneSimpleNode)
{
    recipe(u"soup"_s);
    line(u"soup"_s, u"onion"_s, u"2"_s);
    // The fifth argument marks this row as a heading, which the resolver has to leave out.
    line(u"soup"_s, u"Vegetables"_s, {}, {}, u"__header__"_s);
    line(u"soup"_s, u"carrot"_s, u"3"_s);

    const RecipeResolutionResult result = resolve(u"soup"_s);

    ASSERT_EQ(result.nodes.size(), 1);
    EXPECT_TRUE(result.isSingleSimpleRecipe());
    EXPECT_FALSE(result.recipeLimitReached);
    EXPECT_FALSE(result.depthLimitReached);
    EXPECT_TRUE(result.cycleIds.isEmpty());
    const ResolvedRecipeNode &node = result.nodes.first();
    EXPECT_EQ(node.depth, 0);
    EXPECT_FALSE(node.parentRecipeId);
    QStringList names;
    for (const ResolvedIngredient &ingredient : node.ingredients) {
        names.append(ingredient.row.name());
    }
    EXPECT_EQ(names, (QStringList { u"onion"_s, u"carrot"_s })) << "a heading is never an ingredient";
}

// A trashed recipe and an id that was never stored give the same answer, an empty node list and no
// exception.
TEST_F(IngredientResolver, AMissingOrTrashedStartGivesNoNode)
{
    recipe(u"gone"_s, std::nullopt, true);

    EXPECT_TRUE(resolve(u"gone"_s).nodes.isEmpty());
    EXPECT_TRUE(resolve(u"never"_s).nodes.isEmpty());
}

TEST_F(IngredientResolver, ScalesAmountsAlongTheWay)
{
    recipe(u"soup"_s);
    line(u"soup"_s, u"broth"_s, u"2-3"_s, u"cups"_s);

    // Both ends of the range are multiplied: 2-3 at scale 2 becomes 4-6.
    EXPECT_EQ(resolve(u"soup"_s, 2).nodes.first().ingredients.first().scaledWithUnit(), (AmountWithUnit { u"4-6"_s, u"cups"_s }));
    EXPECT_EQ(resolve(u"soup"_s, 1).nodes.first().ingredients.first().scaledWithUnit(), (AmountWithUnit { u"2-3"_s, u"cups"_s }));
}

TEST_F(IngredientResolver, ALinkBackOnItsOwnPathIsACycle)
{
    recipe(u"self"_s);
    linkedLine(u"self"_s, u"self"_s);
    recipe(u"a"_s);
    recipe(u"b"_s);
    linkedLine(u"a"_s, u"b"_s);
    linkedLine(u"b"_s, u"a"_s);

    const RecipeResolutionResult selfLinked = resolve(u"self"_s);
    EXPECT_EQ(nodeIds(selfLinked), QStringList { u"self"_s });
    EXPECT_EQ(selfLinked.cycleIds.values(), QStringList { u"self"_s });

    // The path is a, b and back to a. The recipe returned to is recorded as the cycle, not b,
    // which holds the link, and a is not added as a second node.
    const RecipeResolutionResult loop = resolve(u"a"_s);
    EXPECT_EQ(nodeIds(loop), (QStringList { u"a"_s, u"b"_s }));
    EXPECT_EQ(loop.cycleIds.values(), QStringList { u"a"_s });
}

TEST_F(IngredientResolver, StopsTenLinksDeep)
{
    // Depth counts from 0, so r0 to r9 become nodes. The next one, r10, would have depth 10; it is
    // logged and the walk ends there.
    chain(12);
    test::DiagnosticCapture capture;

    const RecipeResolutionResult result = resolve(u"r0"_s);

    ASSERT_EQ(result.nodes.size(), 10);
    for (int depth = 0; depth < 10; ++depth) {
        EXPECT_EQ(result.nodes[depth].depth, depth);
    }
    EXPECT_TRUE(result.depthLimitReached);
    EXPECT_TRUE(capture.lines().contains(u"[IngredientResolver] Depth limit: r10"_s)) << capture.lines().join(u'\n').toStdString();
}

TEST_F(IngredientResolver, StopsLinkedRecipesAtThirty)
{
    recipe(u"feast"_s);
    // With feast itself there are 41 recipes. The limit counts feast too, so 29 parts fit, and the
    // message appears once although 11 parts are left out.
    for (int index = 0; index < 40; ++index) {
        recipe(u"part%1"_s.arg(index));
        linkedLine(u"feast"_s, u"part%1"_s.arg(index));
    }
    test::DiagnosticCapture capture;

    const RecipeResolutionResult result = resolve(u"feast"_s);

    EXPECT_EQ(result.nodes.size(), 30);
    EXPECT_TRUE(result.recipeLimitReached);
    EXPECT_EQ(capture.linesOf(u"IngredientResolver").count(u"[IngredientResolver] Hit 30 recipe limit"_s), 1);
}

// 35 planned recipes exceed the limit of 30 and still become nodes without setting the flag, as
// the limit concerns recipes reached through links.
TEST_F(IngredientResolver, EveryPlannedRecipeIsResolvedWhateverTheLimit)
{
    QList<PlannedRecipe> planned;
    for (int index = 0; index < 35; ++index) {
        recipe(u"meal%1"_s.arg(index));
        planned.append({ u"meal%1"_s.arg(index), 1, 4 });
    }

    const RecipeResolutionResult result = resolvePlanned(planned);

    EXPECT_EQ(result.nodes.size(), 35);
    EXPECT_FALSE(result.recipeLimitReached);
    EXPECT_EQ(result.nodes.first().plannedServings, 4);
}

TEST_F(IngredientResolver, ASharedSubRecipeIsBoughtForEveryUse)
{
    recipe(u"margherita"_s);
    recipe(u"marinara"_s);
    recipe(u"dough"_s, u"Pizza Dough"_s);
    recipe(u"yeast"_s);
    linkedLine(u"margherita"_s, u"dough"_s);
    linkedLine(u"marinara"_s, u"dough"_s);
    linkedLine(u"dough"_s, u"yeast"_s, 0.5);
    line(u"dough"_s, u"flour"_s, u"500"_s, u"g"_s);

    // Dough is needed once at scale 1 and once at scale 2, so its scale is 3, its 500 g of flour
    // becomes 1500 g, shown as 1 ½ kg, and yeast gets 3 times 0.5. The parent is the first recipe
    // that led to it. Being reached along two paths does not count as a cycle.
    const RecipeResolutionResult result = resolvePlanned({ { u"margherita"_s, 1, std::nullopt }, { u"marinara"_s, 2, std::nullopt } });

    EXPECT_EQ(nodeIds(result), (QStringList { u"margherita"_s, u"marinara"_s, u"dough"_s, u"yeast"_s }));
    EXPECT_DOUBLE_EQ(result.node(u"dough"_s)->scale, 3);
    EXPECT_EQ(result.node(u"dough"_s)->parentRecipeId, u"margherita"_s);
    EXPECT_EQ(result.node(u"dough"_s)->ingredients.first().scaledWithUnit(), (AmountWithUnit { u"1 ½"_s, u"kg"_s }));
    EXPECT_DOUBLE_EQ(result.node(u"yeast"_s)->scale, 1.5) << "the sub-recipe's own links follow with the sum";
    EXPECT_TRUE(result.cycleIds.isEmpty());
}

TEST_F(IngredientResolver, AConflictWaitsForTheUsersChoice)
{
    recipe(u"tacos"_s);
    recipe(u"salsa_roja"_s);
    recipe(u"salsa_verde"_s);
    line(u"salsa_roja"_s, u"tomato"_s, u"4"_s);
    // Two links on this one line are what makes the conflict, so its id is kept for both.
    const QString salsa = line(u"tacos"_s, u"salsa"_s);
    link(u"tacos"_s, salsa, u"salsa_roja"_s, 2);
    link(u"tacos"_s, salsa, u"salsa_verde"_s, 0.5);

    RecipeResolutionResult result = resolve(u"tacos"_s, 3);

    // Neither salsa is resolved before a choice is made.
    EXPECT_EQ(nodeIds(result), QStringList { u"tacos"_s });
    ASSERT_EQ(result.conflicts.size(), 1);
    EXPECT_EQ(result.conflicts.first().options.size(), 2);
    ASSERT_EQ(result.nodes.first().linkedIngredients.size(), 1);
    EXPECT_EQ(result.nodes.first().linkedIngredients.first().options.size(), 2);
    EXPECT_FALSE(result.isSingleSimpleRecipe());

    // Verde is chosen first although roja was linked first, and the nodes follow the order of
    // choosing. Each scale is the link's times the recipe's: 0.5 times 3 is 1.5 and 2 times 3 is
    // 6, which turns 4 tomatoes into 24.
    result.conflicts.first().chosenIds.insert(u"salsa_verde"_s);
    result.conflicts.first().chosenIds.insert(u"salsa_roja"_s);
    const RecipeResolutionResult chosen = resolveChoices(result);

    EXPECT_EQ(nodeIds(chosen), (QStringList { u"tacos"_s, u"salsa_verde"_s, u"salsa_roja"_s }));
    EXPECT_DOUBLE_EQ(chosen.node(u"salsa_verde"_s)->scale, 1.5);
    EXPECT_DOUBLE_EQ(chosen.node(u"salsa_roja"_s)->scale, 6);
    EXPECT_EQ(chosen.node(u"salsa_roja"_s)->ingredients.first().scaledWithUnit().amount, u"24"_s);
    EXPECT_FALSE(chosen.hasConflicts());
}

TEST_F(IngredientResolver, AChosenRecipeThatIsANodeAddsItsScale)
{
    recipe(u"bowl"_s);
    recipe(u"rice"_s);
    recipe(u"beans"_s);
    linkedLine(u"bowl"_s, u"rice"_s);
    const QString side = line(u"bowl"_s, u"side"_s);
    link(u"bowl"_s, side, u"rice"_s, 2);
    link(u"bowl"_s, side, u"beans"_s);

    RecipeResolutionResult result = resolve(u"bowl"_s);
    ASSERT_EQ(result.conflicts.size(), 1);
    result.conflicts.first().chosenIds.insert(u"rice"_s);
    const RecipeResolutionResult chosen = resolveChoices(result);

    // Rice is a node already, at scale 1 through its own line. The choice adds 2, giving one node
    // at scale 3, and the beans that were not chosen get no node.
    EXPECT_EQ(nodeIds(chosen), (QStringList { u"bowl"_s, u"rice"_s }));
    EXPECT_DOUBLE_EQ(chosen.node(u"rice"_s)->scale, 3);
}

} // namespace
} // namespace bw
