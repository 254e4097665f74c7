/*
 * Takes recipes through the last steps of the shopping list generator and checks what a user sees
 * against what is stored. The fixture stores recipes, resolves them as planned and turns the
 * result into a selection. That selection feeds two routes: combineIngredients and groupByAisle
 * for the preview, and itemsByRecipe with writeGeneratorResult for the stored list and meal plans.
 * The tests then read the tables back through the fixture's helpers, so a list has to be in place
 * before a write that names it by id.
 */
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/shoppingsourcetracker.h"
#include "app/services/shoppinglistgenerator/shoppinglistgenerator.h"
#include "tests/services/recipegraph.h"

#include <gtest/gtest.h>

#include <exception>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The amount stays text, so a case can hold a range such as "2-3" or nothing at all.
struct Line
{
    QString name;
    QString amount;
    QString unit;
};

class GeneratorFinalStep : public testing::Test, protected test::RecipeGraph
{
protected:
    // Each recipe with its lines, resolved as a plan, every line chosen.
    RecipeResolutionResult plan(const std::vector<std::pair<QString, std::vector<Line>>> &recipes)
    {
        QList<PlannedRecipe> planned;
        for (const auto &[id, lines] : recipes) {
            // The name is derived from the id so that a test can predict the sources of a combined
            // ingredient: id "a0" gives "Recipe a0".
            recipe(id, u"Recipe "_s + id);
            for (const Line &given : lines) {
                line(id, given.name, given.amount, given.unit);
            }
            planned.append({ id, 1, std::nullopt });
        }
        return QCoro::waitFor(IngredientResolverService::resolvePlannedRecipes(&database, planned));
    }

    // Chosen rows are kept per recipe id, so rows from several nodes of one recipe gather under
    // one key. A node without ingredients gets no entry, because the key is only created inside
    // the inner loop.
    static GeneratorSelection everything(const RecipeResolutionResult &result)
    {
        GeneratorSelection selection;
        for (const ResolvedRecipeNode &node : result.nodes) {
            for (const ResolvedIngredient &ingredient : node.ingredients) {
                selection.chosen[node.recipeId].insert(ingredient.row.id());
            }
        }
        return selection;
    }

    GeneratorWriteResult write(const GeneratorWrite &request)
    {
        // The job captures its own copy of the request, so it does not lean on the caller's object
        // while it runs.
        return run([request](Executor &executor) { return writeGeneratorResult(executor, request); });
    }

    QList<ShoppingListItem> items(const QString &listId)
    {
        return run([listId](Executor &executor) { return ShoppingDao(executor).getItemsForList(listId); });
    }
    QList<ShoppingList> lists()
    {
        return run([](Executor &executor) { return ShoppingDao(executor).getAllLists(); });
    }
    QList<MealPlan> mealPlans()
    {
        return run([](Executor &executor) { return MealPlansTable::select(executor, u"ORDER BY id"_s); });
    }
};

// One pair of lines for the same ingredient, with the two texts it must lead to. The shown text is
// the amount alone, while the stored one is the item's whole name, amount included.
struct CombineCase
{
    const char *rule;
    Line first;
    Line second;
    // Applies to the second recipe only: 1 cup plus 1 cup at scale 2 makes 3 cup.
    double secondScale;
    QString shown;
    QString stored;
};

TEST_F(GeneratorFinalStep, ThePreviewAndTheListHoldTheSameAmounts)
{
    // Shown and stored amounts are equal in value but may differ in unit: 3 tsp and 3 tsp are
    // previewed as 2 tbsp yet stored as "6 tsp salt". A range adds to both ends, so 2-3 plus 1
    // gives 3-4. Four tablespoons are a quarter cup, hence 1 ¼ cup for the milk.
    const std::vector<CombineCase> cases {
        { "the same unit adds", { u"flour"_s, u"2"_s, u"cup"_s }, { u"flour"_s, u"1"_s, u"cup"_s }, 1, u"3 cup"_s, u"3 cup flour"_s },
        { "spellings of a unit add", { u"flour"_s, u"2"_s, u"cups"_s }, { u"flour"_s, u"1"_s, u"cup"_s }, 1, u"3 cup"_s, u"3 cup flour"_s },
        { "units that do not convert stay side by side",
            { u"flour"_s, u"2"_s, u"cup"_s },
            { u"flour"_s, u"100"_s, u"g"_s },
            1,
            u"2 cup + 100 g"_s,
            u"2 cup + 100 g flour"_s },
        { "a count beside a weight", { u"onion"_s, u"2"_s, {} }, { u"onion"_s, u"100"_s, u"g"_s }, 1, u"2 + 100 g"_s, u"2 + 100 g onion"_s },
        { "ranges add end by end", { u"flour"_s, u"2-3"_s, u"cup"_s }, { u"flour"_s, u"1"_s, u"cup"_s }, 1, u"3-4 cup"_s, u"3-4 cup flour"_s },
        { "the preview moves to a larger unit", { u"salt"_s, u"3"_s, u"tsp"_s }, { u"salt"_s, u"3"_s, u"tsp"_s }, 1, u"2 tbsp"_s, u"6 tsp salt"_s },
        { "volumes convert", { u"milk"_s, u"1"_s, u"cup"_s }, { u"milk"_s, u"4"_s, u"tbsp"_s }, 1, u"1 ¼ cup"_s, u"1 ¼ cup milk"_s },
        { "an empty amount adds nothing", { u"eggs"_s, u"2"_s, {} }, { u"eggs"_s, {}, {} }, 1, u"2"_s, u"2 eggs"_s },
        { "an empty amount first adds nothing", { u"eggs"_s, {}, {} }, { u"eggs"_s, u"2"_s, {} }, 1, u"2"_s, u"2 eggs"_s },
        { "the card's scale applies", { u"milk"_s, u"1"_s, u"cup"_s }, { u"milk"_s, u"1"_s, u"cup"_s }, 2, u"3 cup"_s, u"3 cup milk"_s },
    };
    int round = 0;
    for (const CombineCase &given : cases) {
        // All cases share one database, so the round number keeps their recipes and lists apart:
        // a0 and b0, then a1 and b1.
        const QString first = u"a%1"_s.arg(round);
        const QString second = u"b%1"_s.arg(round);
        ++round;
        const RecipeResolutionResult result = plan({ { first, { given.first } }, { second, { given.second } } });
        GeneratorSelection selection = everything(result);
        // Set before either route runs, since preview and write must both see the same scales.
        selection.userScales.insert(second, given.secondScale);

        const QList<CombinedIngredient> combined = combineIngredients(selectedLines(result, selection));
        // An assertion rather than an expectation, because the checks below call first(), which
        // needs a non-empty list.
        ASSERT_EQ(combined.size(), 1) << given.rule;
        EXPECT_EQ(combined.first().quantityText(), given.shown) << given.rule;
        EXPECT_EQ(combined.first().name, given.first.name) << given.rule;
        EXPECT_EQ(combined.first().sources, (QStringList { u"Recipe "_s + first, u"Recipe "_s + second })) << given.rule;

        const QString listId = u"list_"_s + first;
        // The write below gives no new list name, only an id, so the list must already be in the
        // table.
        run([listId](Executor &executor) { ShoppingDao(executor).insertList({ .id = listId, .name = listId }); });
        write({ std::nullopt, listId, itemsByRecipe(result, selection, {}), std::nullopt });
        const QList<ShoppingListItem> written = items(listId);
        ASSERT_EQ(written.size(), 1) << given.rule;
        EXPECT_EQ(written.first().name(), given.stored) << given.rule;
        // The two recipes share one stored item, and its note is what still tells them apart.
        EXPECT_EQ(ShoppingSourceTracker::parseSources(written.first().note()).size(), 2) << given.rule;
    }
}

TEST_F(GeneratorFinalStep, AUsersAisleComesAfterTheBuiltInOnesAndReachesTheItem)
{
    const RecipeResolutionResult result = plan({ { u"bread"_s, { { u"flour"_s, u"500"_s, u"g"_s }, { u"milk"_s, u"1"_s, u"cup"_s } } } });
    const QHash<QString, QString> mappings { { u"flour"_s, u"shop_1"_s } };
    const GeneratorSelection selection = everything(result);

    // Only flour is mapped. Milk falls back to its built-in aisle, and the user's aisle gets its
    // id in capitals as header: shop_1 becomes SHOP_1.
    const QList<AisleGroup> groups = groupByAisle(combineIngredients(selectedLines(result, selection)), mappings);

    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].header, u"DAIRY & EGGS"_s);
    EXPECT_EQ(groups[1].categoryId, u"shop_1"_s);
    EXPECT_EQ(groups[1].header, u"SHOP_1"_s);
    write({ std::nullopt, u"list_default"_s, itemsByRecipe(result, selection, mappings), std::nullopt });
    for (const ShoppingListItem &item : items(u"list_default"_s)) {
        // Stored names begin with the amount, as in "500 g flour", so the ingredient is found by
        // the end of the name.
        if (item.name().endsWith(u"flour"_s)) {
            EXPECT_EQ(item.shoppingCategoryId(), u"shop_1"_s);
        }
    }
}

// Fixes the order of choice: the stored id if that list exists, then the list flagged as default,
// then the one with the id list_default, then the first list. Without lists there is no answer. A
// stored id beats the flag, as "a" does against "b".
TEST_F(GeneratorFinalStep, OffersTheStoredListThenTheDefaultOne)
{
    const auto list = [](const QString &id, bool isDefault = false) {
        return ShoppingList({ .id = id, .name = id, .color = std::nullopt, .isDefault = isDefault, .createdAt = {}, .updatedAt = {}, .deletedAt = {} });
    };
    EXPECT_EQ(preferredListId({}, u"x"_s), std::nullopt);
    EXPECT_EQ(preferredListId({ list(u"a"_s), list(u"b"_s, true) }, u"a"_s), u"a"_s);
    EXPECT_EQ(preferredListId({ list(u"a"_s), list(u"b"_s, true) }, u"gone"_s), u"b"_s);
    EXPECT_EQ(preferredListId({ list(u"a"_s), list(u"list_default"_s) }, u"gone"_s), u"list_default"_s);
    EXPECT_EQ(preferredListId({ list(u"a"_s), list(u"c"_s) }, std::nullopt), u"a"_s);
}

TEST_F(GeneratorFinalStep, WritesANewListItsItemsAndTheMealPlans)
{
    const RecipeResolutionResult result = plan({ { u"r1"_s, { { u"flour"_s, u"1"_s, u"cup"_s } } }, { u"r2"_s, { { u"milk"_s, u"1"_s, u"cup"_s } } } });
    const GeneratorSelection selection = everything(result);
    const GeneratorWrite request {
        u"Weekend"_s, {}, itemsByRecipe(result, selection, {}), GeneratorWrite::MealPlans { QDate(2024, 3, 11), u"Lunch"_s, { u"r1"_s, u"r2"_s } }
    };

    const GeneratorWriteResult first = write(request);

    // The new list's id is built from the clock, so this comparison relies on the clock standing
    // still since the write.
    EXPECT_EQ(first.listId, u"list_"_s + QString::number(clock.nowMillis()));
    EXPECT_EQ(first.mealPlansAdded, 2);
    EXPECT_EQ(items(first.listId).size(), 2);
    const QList<MealPlan> planned = mealPlans();
    ASSERT_EQ(planned.size(), 2);
    EXPECT_TRUE(planned[0].id().startsWith(u"meal_"_s) && planned[0].id().endsWith(u"_0"_s)) << planned[0].id().toStdString();
    EXPECT_EQ(planned[0].date(), QDate(2024, 3, 11).startOfDay());
    EXPECT_EQ(planned[0].mealType(), u"Lunch"_s);
    EXPECT_FALSE(planned[0].time());
    EXPECT_FALSE(planned[0].servings());

    // The second write reuses the first one's list and the same meal plans, so the only thing it
    // can show about them is that duplicates are skipped.
    GeneratorWrite again = request;
    again.newListName = std::nullopt;
    again.listId = first.listId;
    EXPECT_EQ(write(again).mealPlansAdded, 0) << "already planned for that day and meal type";
    EXPECT_EQ(mealPlans().size(), 2);
}

TEST_F(GeneratorFinalStep, AFailureLeavesNothingBehind)
{
    const RecipeResolutionResult result = plan(
        { { u"r1"_s, { { u"flour"_s, u"1"_s, u"cup"_s } } }, { u"r2"_s, { { u"milk"_s, u"1"_s, u"cup"_s } } }, { u"r3"_s, { { u"eggs"_s, u"2"_s, {} } } } });
    // The trigger lets the items of r1 and r2 through and aborts on the one of r3, so the write
    // can fail with earlier rows already inserted.
    run([](Executor &executor) {
        executor.execute(
            u"CREATE TRIGGER failing_item BEFORE INSERT ON shopping_list_items WHEN NEW.recipe_id = 'r3' BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    });
    // Counted beforehand rather than assumed to be zero, as the database may start with lists of
    // its own.
    const qsizetype listsBefore = lists().size();
    const GeneratorWrite request {
        u"Weekend"_s, {}, itemsByRecipe(result, everything(result), {}), GeneratorWrite::MealPlans { QDate(2024, 3, 11), u"Dinner"_s, { u"r1"_s } }
    };

    EXPECT_TRUE(failureOf([request](Executor &executor) { return writeGeneratorResult(executor, request); }));

    EXPECT_EQ(lists().size(), listsBefore);
    EXPECT_TRUE(mealPlans().isEmpty());
    // Counts the whole table, because a failed write returns no list id to look items up by.
    const qint64 itemCount
        = run([](Executor &executor) { return executor.selectFirst(u"SELECT count(*) FROM shopping_list_items"_s)->values().first().toInteger(); });
    EXPECT_EQ(itemCount, 0);
}

} // namespace
} // namespace bw
