/*
 * Checks how foods and the mappings from ingredient names to foods are written and read back. Most
 * tests write through the DAO twice and look at what the second write replaced and what it left
 * alone. A mapping refers to its food only by number, so it can be stored and read without that
 * food. Names are normalised when the user's choice is saved, but a lookup takes them as they are
 * given, so a caller has to pass the normalised form.
 */
#include "app/database/daos/usdadao.h"

#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class UsdaDaoTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    UsdaDao dao()
    {
        return UsdaDao(executor());
    }
    // Reads the table directly, so the food tests do not depend on a read method of the DAO.
    QList<UsdaFood> foods()
    {
        return UsdaFoodsTable::select(executor(), u"ORDER BY fdc_id"_s);
    }

    PreparedDatabase m_database;
};

TEST_F(UsdaDaoTest, AFoodWhoseIdExistsGetsTheGivenColumnsAndStaysOneRow)
{
    dao().upsertFood({ .fdcId = 171705, .description = u"Apples, raw"_s, .nutrientsJson = u"{}"_s, .foodCategory = u"Fruits"_s });

    // The record leaves out foodCategory, and the upsert writes only the columns that are given. A
    // plain replacement of the row would lose "Fruits".
    dao().upsertFood({ .fdcId = 171705, .description = u"Apple"_s, .nutrientsJson = uR"({"calories":52})"_s, .isBundled = true });

    const QList<UsdaFood> all = foods();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().description(), u"Apple"_s);
    EXPECT_EQ(all.first().nutrientsJson(), uR"({"calories":52})"_s);
    EXPECT_TRUE(all.first().isBundled());
    EXPECT_EQ(all.first().foodCategory(), u"Fruits"_s) << "a column the second record does not give";
}

TEST_F(UsdaDaoTest, ABatchOfFoodsIsWrittenWholeOrNotAtAll)
{
    dao().upsertFoods(
        { { .fdcId = 1, .description = u"Rice"_s, .nutrientsJson = u"{}"_s }, { .fdcId = 2, .description = u"Beans"_s, .nutrientsJson = u"{}"_s } });
    EXPECT_EQ(foods().size(), 2);

    // Food 4 has no nutrients and is refused. Food 3 before it is valid, so a count of 3
    // afterwards would mean that the batch was written food by food.
    EXPECT_THROW(dao().upsertFoods({ { .fdcId = 3, .description = u"Oats"_s, .nutrientsJson = u"{}"_s }, { .fdcId = 4, .description = u"No nutrients"_s } }),
        InvalidDataError);
    EXPECT_EQ(foods().size(), 2);
}

TEST_F(UsdaDaoTest, AMappingComesWithItsFoodWhenTheFoodExists)
{
    dao().upsertFood({ .fdcId = 171705, .description = u"Apples, raw"_s, .nutrientsJson = u"{}"_s });
    dao().upsertMapping({ .ingredientName = u"apple"_s, .fdcId = 171705 });
    // No food 999 is stored, and the mapping is accepted all the same.
    dao().upsertMapping({ .ingredientName = u"dragon fruit"_s, .fdcId = 999 });

    const std::optional<MappingWithFood> apple = dao().getMappingWithFood(u"apple"_s);
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ(apple->mapping.gramsPer(), std::nullopt);
    EXPECT_EQ(apple->mapping.portionDescription(), std::nullopt);
    ASSERT_TRUE(apple->food.has_value());
    EXPECT_EQ(apple->food->description(), u"Apples, raw"_s);

    // The two optionals answer different questions: the outer one is empty when the name has no
    // mapping, the inner one when the mapping's food is not stored.
    const std::optional<MappingWithFood> dragonFruit = dao().getMappingWithFood(u"dragon fruit"_s);
    ASSERT_TRUE(dragonFruit.has_value());
    EXPECT_EQ(dragonFruit->food, std::nullopt) << "the mapping names a food that is not stored";

    // Only "apple" is stored. The lookup does not change the case, so "Apple" finds nothing.
    EXPECT_EQ(dao().getMappingWithFood(u"Apple"_s), std::nullopt) << "names are looked up as given";
}

TEST_F(UsdaDaoTest, SavingAMappingAgainKeepsItsCreationTime)
{
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::LocalTime);
    dao().upsertMapping({ .ingredientName = u"apple"_s, .fdcId = 1, .createdAt = created });

    // Gives no creation time, so the stored one must survive while the food changes from 1 to 2.
    dao().upsertMapping({ .ingredientName = u"apple"_s, .fdcId = 2 });

    const std::optional<MappingWithFood> apple = dao().getMappingWithFood(u"apple"_s);
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ(apple->mapping.fdcId(), 2);
    EXPECT_EQ(apple->mapping.createdAt(), created);
}

TEST_F(UsdaDaoTest, ASavedChoiceIsStoredUnderTheNormalisedNameWithoutPortionAndKeepsItsCreationTime)
{
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::LocalTime);
    dao().upsertFood({ .fdcId = 171077, .description = u"Chicken, broilers or fryers, breast, meat only, cooked, roasted"_s, .nutrientsJson = u"{}"_s });
    // The earlier choice already stands under the normalised name, with a portion and a creation
    // time, so that the save has something to clear and something to keep.
    dao().upsertMapping({ .ingredientName = u"chicken breast"_s, .fdcId = 1, .gramsPer = 120.0, .portionDescription = u"1 breast"_s, .createdAt = created });

    // Trimmed, lower-cased and with the run of spaces and tab reduced to one space, the name
    // becomes "chicken breast" and meets the existing row.
    dao().saveMapping(171077, u" Chicken \t Breast "_s);

    const std::optional<MappingWithFood> saved = dao().getMappingWithFood(u"chicken breast"_s);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->mapping.fdcId(), 171077);
    // The 120 g for "1 breast" were stored along with food 1 and must not pass to the newly chosen
    // food.
    EXPECT_EQ(saved->mapping.gramsPer(), std::nullopt);
    EXPECT_EQ(saved->mapping.portionDescription(), std::nullopt);
    EXPECT_EQ(saved->mapping.createdAt(), created);
    ASSERT_TRUE(saved->food.has_value());
    EXPECT_EQ(saved->food->fdcId(), 171077);
    // A second row here would mean that the name was stored under another spelling.
    EXPECT_EQ(dao().allMappings().size(), 1);
}

// The flag on the rows decides, not whether the table has any: the first food, stored without
// isBundled, leaves the answer at false.
TEST_F(UsdaDaoTest, OnlyAShippedFoodCountsAsTheShippedList)
{
    EXPECT_FALSE(dao().hasBundledData());
    dao().upsertFood({ .fdcId = 1, .description = u"Rice"_s, .nutrientsJson = u"{}"_s });
    EXPECT_FALSE(dao().hasBundledData());
    dao().upsertFood({ .fdcId = 2, .description = u"Beans"_s, .nutrientsJson = u"{}"_s, .isBundled = true });
    EXPECT_TRUE(dao().hasBundledData());
}

} // namespace
} // namespace bw::test
