/*
 * Checks how item texts from shopping become food names, for a list cut at a limit and for the
 * foods put away into the pantry. Tables of cases run through both functions and compare whole
 * lists, so the order of the names counts as well as their presence. A last test shows that
 * putting away is not cut short.
 */
#include "app/services/pantry/recentlybought.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

struct RecentlyBoughtCase
{
    const char *rule;
    QStringList itemNames;
    qsizetype limit;
    QStringList names;
};

// The limit counts names given, not items read: with a limit of 2, "milk", "1 l milk", "a pinch",
// "eggs" still reaches the eggs, because the repeat and the item without a food use up nothing.
TEST(RecentlyBoughtNamesTest, GivesEachFoodOnceInItemOrder)
{
    const RecentlyBoughtCase cases[] = {
        { "amounts and plurals name one food", { u"2 lb chicken breasts"_s, u"chicken breast"_s }, 10, { u"chicken breasts"_s } },
        { "the first item gives the name", { u"Milk"_s, u"2 eggs"_s, u"1 l milk"_s }, 10, { u"milk"_s, u"eggs"_s } },
        { "an item without a food is passed over", { u"a pinch"_s, u"butter"_s }, 10, { u"butter"_s } },
        { "the walk stops at the limit", { u"milk"_s, u"eggs"_s, u"butter"_s }, 2, { u"milk"_s, u"eggs"_s } },
        { "only names count towards the limit", { u"milk"_s, u"1 l milk"_s, u"a pinch"_s, u"eggs"_s }, 2, { u"milk"_s, u"eggs"_s } },
        { "no items", {}, 10, {} },
    };
    for (const RecentlyBoughtCase &c : cases) {
        EXPECT_EQ(recentlyBoughtNames(c.itemNames, c.limit), c.names) << c.rule;
    }
}

struct PutAwayCase
{
    const char *rule;
    QStringList itemNames;
    QStringList foods;
};

TEST(PantryFoodsFromShoppingTest, KeepsTheFoodsOfTheItemsOnce)
{
    const PutAwayCase cases[] = {
        { "household, personal care, pet and baby aisles hold no food",
            { u"paper towels"_s, u"2 bars soap"_s, u"shampoo"_s, u"dog food"_s, u"diapers"_s },
            {} },
        { "two amounts of one food are one", { u"2 lb chicken breasts"_s, u"chicken breast"_s }, { u"chicken breasts"_s } },
        { "foods keep their order among the other items", { u"milk"_s, u"dish soap"_s, u"2 eggs"_s, u"a pinch"_s }, { u"milk"_s, u"eggs"_s } },
    };
    for (const PutAwayCase &c : cases) {
        EXPECT_EQ(pantryFoodsFromShopping(c.itemNames), c.foods) << c.rule;
    }
}

TEST(PantryFoodsFromShoppingTest, HasNoLimit)
{
    QStringList itemNames;
    for (int i = 0; i < 60; ++i) {
        // The letter repeats after 26 items, so the run of z grows by one to keep the names
        // distinct: 0 gives "foodaz", 26 gives "foodazz" and 59 gives "foodhzzz".
        itemNames.append(u"food%1"_s.arg(QChar(u'a' + i % 26)) + QString(i / 26 + 1, u'z'));
    }
    EXPECT_EQ(pantryFoodsFromShopping(itemNames).size(), 60);
}

} // namespace
} // namespace bw::pantry
