// The ranked word search of the food list over a small fixture table, asked of the database and of the
// copy in memory, which must agree on every query.

#include "app/database/daos/foodsearch.h"
#include "app/database/daos/usdadao.h"
#include "tests/services/nutrition/foodlisttesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using nutrition::FoodTableCopy;
using nutrition::UsdaFoodResult;

// Each test gets a database of its own in its own folder, writes its foods and then searches.
// Since search asks both implementations, a change to the ranking of one must be made in the other
// too.
class FoodSearchTest : public testing::Test
{
protected:
    void write(const QList<UsdaFoodsCompanion> &foods)
    {
        // The list is captured by value because the work is handed over to the database; the wait
        // makes sure the rows are there before the test searches.
        awaitedVoid(m_database.run([foods](Executor &executor) { UsdaDao(executor).upsertFoods(foods); }));
    }

    // The descriptions the database's search gives, after checking that the copy gives the same foods.
    QStringList search(const QString &query, int limit = 20)
    {
        const QList<UsdaFood> found = awaited(m_database.run([query, limit](Executor &executor) { return UsdaDao(executor).searchLocalFoods(query, limit); }));
        // The copy is made from the table anew for each search, so it holds what the test has
        // written so far.
        const FoodTableCopy copy(awaited(m_database.run([](Executor &executor) { return UsdaFoodsTable::select(executor); })));
        QStringList descriptions;
        for (const UsdaFood &food : found) {
            descriptions.append(food.description());
        }
        QStringList fromCopy;
        for (const UsdaFoodResult &food : copy.search(query, limit)) {
            fromCopy.append(food.description);
        }
        // The lists are compared with their order, so a difference in ranking fails as a missing
        // food does.
        EXPECT_EQ(fromCopy, descriptions) << "query \"" << query.toStdString() << "\"";
        return descriptions;
    }

    static UsdaFoodsCompanion food(qint64 id, const QString &description, bool shipped = true, std::optional<QString> keywords = std::nullopt)
    {
        return { .fdcId = id, .description = description, .nutrientsJson = u"{}"_s, .isBundled = shipped, .searchKeywords = std::move(keywords) };
    }

    // Declared before the database, which takes its path from it; members are destroyed in
    // reverse, so the database goes before the folders do.
    TestFolders m_folders;
    AppDatabase m_database { m_folders.path(u"brindlewick.sqlite"_s) };
};

// Foods 1 and 5 have "milk" after the first comma and drop out. The foods beginning with the word
// come first, and the short "Buttermilk" stands before the longer "Chocolate milk, reduced fat".
TEST_F(FoodSearchTest, AOneWordQueryLeavesOutFoodsThatHoldTheWordOnlyAfterTheirFirstComma)
{
    write({ food(1, u"Cheese, cheddar, milk"_s),
        food(2, u"Milk, whole"_s),
        food(3, u"Chocolate milk, reduced fat"_s),
        food(4, u"Buttermilk"_s),
        food(5, u"Beverages, almond milk"_s),
        food(6, u"Milkfish, raw"_s) });

    EXPECT_EQ(search(u"milk"_s), (QStringList { u"Milk, whole"_s, u"Milkfish, raw"_s, u"Buttermilk"_s, u"Chocolate milk, reduced fat"_s }));
    EXPECT_EQ(search(u"milk cheddar"_s), QStringList { u"Cheese, cheddar, milk"_s }) << "two words keep every food holding both";
    // The limit cuts the ranked list, so a limit of 1 leaves the best food.
    EXPECT_EQ(search(u"  MILK  "_s, 1), QStringList { u"Milk, whole"_s }) << "the query in lower case and trimmed";
}

TEST_F(FoodSearchTest, TheKeywordsAreSearchedAsTheDescriptionIs)
{
    write({ food(1, u"Beverages, water, tap"_s, true, u"aqua, drinking"_s), food(2, u"Oil, olive"_s), food(3, u"Olives, ripe"_s, true, u"oil fruit"_s) });

    EXPECT_EQ(search(u"aqua"_s), QStringList {}) << "one word found in the keywords alone, but the description does not begin with it";
    EXPECT_EQ(search(u"aqua drinking"_s), QStringList { u"Beverages, water, tap"_s });
    // The words of a query may be found in different texts: the olives have "olive" in the
    // description and "oil" in the keywords.
    EXPECT_EQ(search(u"olive oil"_s), (QStringList { u"Oil, olive"_s, u"Olives, ripe"_s }));
}

// By the terms checked in TheScoreOfADescription, where lower is better, the shipped "Butter,
// salted" gets -500 - 300 - 200 + 7 = -993 and the other one -793. The whipped butter falls
// between them, which makes the gap visible although both descriptions read the same. The brand
// adds 500 and goes last.
TEST_F(FoodSearchTest, AShippedFoodComesBeforeAnotherOfTheSameDescriptionAndBrandsLast)
{
    write({ food(1, u"Butter, salted"_s, false),
        food(2, u"Butter, salted"_s, true),
        food(3, u"Butter, Burger King, pats, salted"_s, true),
        food(4, u"Butter, whipped, with salt, stick, unsalted"_s, true) });

    EXPECT_EQ(search(u"butter"_s),
        (QStringList { u"Butter, salted"_s, u"Butter, whipped, with salt, stick, unsalted"_s, u"Butter, salted"_s, u"Butter, Burger King, pats, salted"_s }));
}

// In an SQL LIKE pattern % stands for any text and _ for any character. Foods 2 and 4 are there to
// be found wrongly if the query's characters were taken that way, and the backslash query covers
// the usual escape character itself.
TEST_F(FoodSearchTest, PercentAndUnderscoreInAQueryAreCharacters)
{
    write({ food(1, u"Orange juice, 100% juice"_s),
        food(2, u"Apple juice, 100 calorie"_s),
        food(3, u"Grape_juice"_s),
        food(4, u"Grapexjuice"_s),
        food(5, u"Back\\slash lime"_s) });

    EXPECT_EQ(search(u"100% juice"_s), QStringList { u"Orange juice, 100% juice"_s });
    EXPECT_EQ(search(u"grape_juice"_s), QStringList { u"Grape_juice"_s });
    EXPECT_EQ(search(u"k\\s"_s), QStringList { u"Back\\slash lime"_s });
}

TEST_F(FoodSearchTest, ABlankQueryHasOneEmptyWordThatEveryFoodHolds)
{
    write({ food(1, u"Rice"_s), food(2, u"Beans, raw"_s) });

    // Splitting a blank query leaves one empty word, not an empty list. Any text holds it, so the
    // search lists foods instead of finding none.
    EXPECT_EQ(foodsearch::readFoodQuery(u" \t "_s).words, QStringList { QString() });
    EXPECT_EQ(search(u"   "_s), (QStringList { u"Rice"_s, u"Beans, raw"_s }));
    EXPECT_EQ(search(u""_s), (QStringList { u"Rice"_s, u"Beans, raw"_s }));
}

// A lower score ranks higher. The terms are -1000 for an equal description, -500 for a leading
// word, -300 for the first part, -200 for a shipped food and half a point for each character.
TEST(FoodSearchScore, TheScoreOfADescription)
{
    const foodsearch::FoodQuery milk = foodsearch::readFoodQuery(u"milk"_s);
    // The optional is read without a check, so this helper suits descriptions that do rank; the
    // one that does not is asked for directly at the end.
    const auto score = [&milk](const QString &description, bool shipped = false) { return *foodsearch::rankScore(milk, description, shipped); };
    const double base = score(u"milk, a"_s);

    EXPECT_EQ(score(u"milk"_s), -1000 - 500 - 300 + 2) << "equal, leading and the first part";
    // "milk, a" has 7 characters, hence 3.5, and the base is -796.5. Halves are exact in a double,
    // so plain equality works here.
    EXPECT_EQ(base, -500 - 300 + 3.5);
    EXPECT_EQ(score(u"milk, a"_s, true) - base, -200);
    EXPECT_EQ(score(u"milk, a, b"_s) - base, 1.5) << "two commas add nothing but their length";
    // Six more characters than the base give 3, and the third comma brings the 60.
    EXPECT_EQ(score(u"milk, a, b, c"_s) - base, 3 + 60);
    // Both descriptions have the same length, so the difference is the brand's 500 alone.
    EXPECT_EQ(score(u"milk, burger king"_s) - score(u"milk, burger_king"_s), 500);
    EXPECT_EQ(score(u"milk, kfc"_s) - score(u"milk, kfx"_s), 500);
    // No score means that the food is left out of the results, which is different from ranking
    // last; being shipped does not bring it back.
    EXPECT_EQ(foodsearch::rankScore(milk, u"cheese, cheddar, milk"_s, true), std::nullopt);
}

} // namespace
} // namespace bw::test
