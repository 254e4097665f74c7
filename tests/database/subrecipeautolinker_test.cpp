/*
 * Checks how references to other recipes inside ingredient names become link rows. The tests take
 * the steps apart first, extracting references from text and matching a reference to a title, and
 * then run the whole linking against a database. Ingredients are inserted and read back before
 * linking, so the linker receives rows as stored. Results are then read from the database again,
 * because the ingredient objects held by a test still carry the old names.
 */
#include "app/database/subrecipeautolinker.h"

#include "app/database/appdatabase.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipelinks.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

void addRecipe(Executor &executor, const QString &id, const QString &title, const QString &cookbookId = u"starter"_s)
{
    RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = title });
}

// The row always belongs to the recipe "pizza", so a test has to add that recipe and pass the same
// id to the linker. The id must be new, since the row is read back by it.
Ingredient addIngredient(Executor &executor, const QString &id, const QString &name)
{
    const IngredientsCompanion row { .id = id, .recipeId = u"pizza"_s, .sortOrder = 0, .name = name };
    IngredientsTable::insert(executor, row);
    return IngredientsTable::select(executor, u"WHERE id = ?"_s, { id }).first();
}

// The id must exist, because first() may not be called on an empty list.
QString nameOf(Executor &executor, const QString &ingredientId)
{
    return IngredientsTable::select(executor, u"WHERE id = ?"_s, { ingredientId }).first().name();
}

// The links as "ingredient->linked recipe", in insertion order.
QStringList linksOf(Executor &executor)
{
    QStringList links;
    // SQL promises no order without an ORDER BY, and the expected lists depend on one.
    for (const RecipeLink &link : RecipeLinksTable::select(executor, u"ORDER BY rowid"_s)) {
        links.append(link.ingredientId() % u"->" % link.linkedRecipeId());
    }
    return links;
}

TEST(SubRecipeAutoLinkerTest, AWikiLinkBecomesASubRecipeAndPlainTextOnce)
{
    TestFolders folders;
    FakeClock clock { testNowMillis };
    AppDatabase database { folders.folders(), clock };
    const QList<Ingredient> saved = QCoro::waitFor(database.run([](Executor &executor) {
        addRecipe(executor, u"pizza"_s, u"Pizza"_s);
        addRecipe(executor, u"dough"_s, u"Pizza Dough"_s);
        return QList { addIngredient(executor, u"base"_s, u"2 cups [[Pizza Dough]]"_s) };
    }));

    const AutoLinkResult first = QCoro::waitFor(SubRecipeAutoLinker::autoLinkIngredients(u"starter"_s, database, saved, u"pizza"_s));
    // Takes the same input as the first run: saved still says "2 cups [[Pizza Dough]]" although
    // the stored name has changed. The repeat must report nothing and add no second link.
    const AutoLinkResult second = QCoro::waitFor(SubRecipeAutoLinker::autoLinkIngredients(u"starter"_s, database, saved, u"pizza"_s));

    EXPECT_EQ(first.linkedTitles, QStringList { u"Pizza Dough"_s });
    EXPECT_EQ(second, AutoLinkResult {});
    const auto [links, name]
        = QCoro::waitFor(database.run([](Executor &executor) { return std::pair(RecipeLinksTable::select(executor), nameOf(executor, u"base"_s)); }));
    EXPECT_EQ(name, u"2 cups Pizza Dough"_s);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].sourceRecipeId(), u"pizza"_s);
    EXPECT_EQ(links[0].ingredientId(), u"base"_s);
    EXPECT_EQ(links[0].linkedRecipeId(), u"dough"_s);
    // The "2 cups" in the name does not affect the scale.
    EXPECT_EQ(links[0].scale(), 1.0);
    EXPECT_EQ(links[0].sortOrder(), 0);
}

TEST(SubRecipeAutoLinkerTest, ReferencesComeBracketedFirstThenInWords)
{
    // Brackets come first even when they stand later in the text, so Aioli precedes Pesto. Blanks
    // inside brackets are trimmed, which makes "[[ Pesto ]]" and "see the Pesto recipe" one
    // reference. Spellings that differ in case stay separate, as with Pesto and pesto.
    const struct
    {
        QString text;
        QStringList references;
    } cases[] = {
        { u"2 cups flour"_s, {} },
        { u"see the pizza dough recipe"_s, { u"pizza dough"_s } },
        { u"1 jar, use my Tomato Sauce recipe"_s, { u"Tomato Sauce"_s } },
        { u"stock (FROM THE Chicken Stock RECIPE)"_s, { u"Chicken Stock"_s } },
        { u"see the Pesto recipe and [[Aioli]]"_s, { u"Aioli"_s, u"Pesto"_s } },
        { u"[[ Pesto ]], or see the Pesto recipe"_s, { u"Pesto"_s } },
        { u"[[Pesto]] and [[pesto]]"_s, { u"Pesto"_s, u"pesto"_s } },
        // The words admit no apostrophe, comma or accented letter; brackets admit anything.
        { u"see Grandma's Pie recipe"_s, {} },
        { u"see the Salt, Pepper recipe"_s, {} },
        { u"see the Crème recipe"_s, {} },
        { u"[[Grandma's Pie]]"_s, { u"Grandma's Pie"_s } },
    };
    for (const auto &extraction : cases) {
        EXPECT_EQ(SubRecipeAutoLinker::extractReferences(extraction.text), extraction.references) << extraction.text.toStdString();
    }
}

// Builds the recipe in memory only, so matching is tested without a database.
Recipe candidate(const QString &id, const QString &title)
{
    return Recipe({ .id = id, .cookbookId = u"starter"_s, .title = title });
}

TEST(SubRecipeAutoLinkerTest, AnExactTitleWinsOverAnyNearOne)
{
    // The near title stands before the exact one on purpose: a search that took the first
    // acceptable candidate would return "deluxe" for "tomato sauce".
    const QList<Recipe> candidates {
        candidate(u"deluxe"_s, u"Tomato Sauce Deluxe"_s),
        candidate(u"plain"_s, u"Tomato Sauce"_s),
        candidate(u"pancake"_s, u"Pancake"_s),
    };
    // A near match works both ways, with the reference inside the title ("Sauce") or the title
    // inside the reference ("Tomato Sauce Deluxe with basil"). Where both sauces qualify, "deluxe"
    // is expected. An empty excluded id rules out no candidate here.
    const struct
    {
        QString reference;
        QString excluded;
        std::optional<QString> match;
    } cases[] = {
        { u"tomato sauce"_s, {}, u"plain"_s },
        { u"  TOMATO SAUCE "_s, {}, u"plain"_s },
        { u"Sauce"_s, {}, u"deluxe"_s },
        { u"Tomato Sauce Deluxe with basil"_s, {}, u"deluxe"_s },
        // Contained, but only as part of a word.
        { u"cake"_s, {}, std::nullopt },
        // The recipe being saved never links itself; a near title may still match.
        { u"Tomato Sauce"_s, u"plain"_s, u"deluxe"_s },
        { u"Pancake"_s, u"pancake"_s, std::nullopt },
    };
    for (const auto &search : cases) {
        SCOPED_TRACE(search.reference.toStdString());
        const std::optional<Recipe> match = SubRecipeAutoLinker::findBestMatch(search.reference, candidates, search.excluded);
        // Comparing optional ids lets one check cover both a wrong recipe and an unexpected match
        // or miss.
        EXPECT_EQ(match ? std::optional(match->id()) : std::nullopt, search.match);
    }
}

// GoogleTest builds a new fixture for each test, so rows added in one are not seen by the next.
// The executor reference is valid only while the fixture lives.
class SubRecipeAutoLinkerRunTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }

    PreparedDatabase m_database;
};

TEST_F(SubRecipeAutoLinkerRunTest, OnlyOtherLiveRecipesOfTheCookbookAreLinked)
{
    CookbooksTable::insert(executor(), { .id = u"other"_s, .name = u"Other"_s });
    addRecipe(executor(), u"pizza"_s, u"Margherita"_s);
    addRecipe(executor(), u"dough"_s, u"Pizza Dough"_s);
    addRecipe(executor(), u"pesto"_s, u"Pesto"_s);
    addRecipe(executor(), u"aioli"_s, u"Aioli"_s, u"other"_s);
    // Zero is a deletion time like any other: what counts is that the column is not null, so Pesto
    // must not be linked.
    executor().execute(u"UPDATE recipes SET deleted_at = 0 WHERE id = 'pesto'"_s);
    // The first three names point at the recipe itself, a deleted one and one in another cookbook,
    // and none may be linked. "both" yields two references, "Pizza Dough" and "pizza dough", that
    // lead to the same recipe but give one link. "again" shows that another ingredient may link
    // that recipe too.
    const QList<Ingredient> ingredients {
        addIngredient(executor(), u"self"_s, u"[[Margherita]]"_s),
        addIngredient(executor(), u"trashed"_s, u"[[Pesto]]"_s),
        addIngredient(executor(), u"elsewhere"_s, u"[[Aioli]]"_s),
        addIngredient(executor(), u"both"_s, u"[[Pizza Dough]], see the pizza dough recipe"_s),
        addIngredient(executor(), u"again"_s, u"more [[Pizza Dough]]"_s),
        addIngredient(executor(), u"plain"_s, u"[flour]"_s),
    };

    const AutoLinkResult result = SubRecipeAutoLinker::autoLinkIngredients(executor(), u"starter"_s, ingredients, u"pizza"_s);

    // One title is reported per link made, so the same title appears twice.
    EXPECT_EQ(result.linkedTitles, QStringList({ u"Pizza Dough"_s, u"Pizza Dough"_s }));
    EXPECT_EQ(linksOf(executor()), QStringList({ u"both->dough"_s, u"again->dough"_s }));
    const QStringList names { nameOf(executor(), u"self"_s),
        nameOf(executor(), u"trashed"_s),
        nameOf(executor(), u"elsewhere"_s),
        nameOf(executor(), u"both"_s),
        nameOf(executor(), u"plain"_s) };
    // Only double brackets are markup, so "[flour]" keeps its single ones.
    EXPECT_EQ(names, QStringList({ u"Margherita"_s, u"Pesto"_s, u"Aioli"_s, u"Pizza Dough, see the pizza dough recipe"_s, u"[flour]"_s }))
        << "brackets go whether or not the reference was linked";
}

} // namespace
} // namespace bw::test
