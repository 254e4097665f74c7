#include "app/data/nutritiondatabase.h"

#include "app/data/foodwords.h"
#include "app/data/generated/foodtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::food {
namespace {

QString keyOf(const QString &text)
{
    const auto match = NutritionDatabase::findMatch(text);
    return match ? match->key : u"(none)"_s;
}

// The values a row gets: its key's values for the state its name says.
double kcalOf(const QString &name)
{
    const auto match = NutritionDatabase::findMatch(name);
    if (!match) {
        ADD_FAILURE() << "no key for " << name.toStdString();
        return -1;
    }
    return NutritionDatabase::forState(match->key, match->values, foodTokens(name)).calories;
}

double mainKcalOf(const QString &key)
{
    const auto found = std::find_if(foodtables::mainRows.begin(), foodtables::mainRows.end(), [&](const auto &row) { return tableText(row.key) == key; });
    if (found == foodtables::mainRows.end()) {
        ADD_FAILURE() << "no main row " << key.toStdString();
        return -1;
    }
    return found->values[0];
}

TEST(NutritionDatabase, AKeyNeverStandsForTheFoodItsHeadWordMakes)
{
    const std::pair<QString, QString> cases[] = {
        // "powder" changes the food and garlic is no powder exception; its own key answers.
        { u"garlic powder"_s, u"garlic powder"_s },
        // A paste exception: garlic paste is garlic.
        { u"garlic paste"_s, u"garlic"_s },
        { u"2% milk"_s, u"2% milk"_s },
        { u"part-skim mozzarella"_s, u"part skim mozzarella"_s },
        // The first phrase is the part before the comma.
        { u"onions, finely chopped"_s, u"onion"_s },
        { u"chicken or vegetable stock (low sodium)"_s, u"chicken stock"_s },
        { u""_s, u"(none)"_s },
        { u"xyzzy"_s, u"(none)"_s },
    };
    for (const auto &[text, key] : cases) {
        EXPECT_EQ(keyOf(text), key) << text.toStdString();
    }
    EXPECT_NE(keyOf(u"garlic powder"_s), u"garlic"_s);
}

TEST(NutritionDatabase, ForStateGivesDryRawOrCookedValues)
{
    const std::pair<QString, double> cases[] = {
        { u"rice"_s, 365 },
        { u"cooked rice"_s, 130 },
        { u"leftover rice"_s, 130 },
        { u"pasta"_s, 371 },
        // "fresh" keeps the main table's cooked pasta values.
        { u"fresh pasta"_s, 158 },
        { u"chicken breast"_s, 120 },
        { u"grilled chicken breast"_s, 165 },
        { u"chicken thigh"_s, 121 },
        { u"chicken thigh with skin"_s, 221 },
        { u"skinless chicken thigh, skin removed"_s, 121 },
        { u"dried black beans"_s, 341 },
        { u"dry black beans"_s, 341 },
        // No key of its own: the state table's couscous answers, dry unless the row says cooked.
        { u"pearl couscous"_s, 376 },
    };
    for (const auto &[name, kcal] : cases) {
        EXPECT_EQ(kcalOf(name), kcal) << name.toStdString();
    }
    // A cooked word wins over "dried", and takes the main table's value.
    EXPECT_EQ(kcalOf(u"dried black beans, cooked"_s), mainKcalOf(u"black bean"_s));
    EXPECT_EQ(kcalOf(u"roasted chicken thigh with skin"_s), mainKcalOf(u"chicken thigh"_s));
    EXPECT_EQ(kcalOf(u"cooked pearl couscous"_s), mainKcalOf(u"couscous"_s));
    // Beans without "dried" keep the main table's (cooked) value.
    EXPECT_EQ(kcalOf(u"black beans"_s), mainKcalOf(u"black bean"_s));
    // A key of no state table keeps its values whatever the row says.
    const BasicNutrients values { 1, 2, 3, 4, 5, 6, 7 };
    EXPECT_EQ(NutritionDatabase::forState(u"broccoli"_s, values, { u"raw"_s }), values);
}

TEST(NutritionDatabase, FoodChangingWordsAreCanonicalTokens)
{
    EXPECT_TRUE(NutritionDatabase::isFoodChangingWord(u"powder"));
    EXPECT_TRUE(NutritionDatabase::isFoodChangingWord(canonicalFoodWord(u"cookies"_s)));
    EXPECT_FALSE(NutritionDatabase::isFoodChangingWord(u"garlic"));
    // An exception of the head word keeps the key: miso paste is miso, cinnamon powder cinnamon.
    EXPECT_EQ(keyOf(u"miso paste"_s), u"miso"_s);
    EXPECT_EQ(keyOf(u"cinnamon powder"_s), u"cinnamon"_s);
    // Without an exception the next match that does not change the food answers, or none.
    EXPECT_NE(keyOf(u"onion powder"_s), u"onion"_s);
}

TEST(NutritionDatabase, StripCookingModifiersCleansANameIntoAQuery)
{
    const std::pair<QString, QString> cases[] = {
        { u"2 cups finely chopped yellow onions (about 2)"_s, u"yellow onion"_s },
        { u"boneless skinless chicken breasts"_s, u"chicken"_s },
        { u"tomatoes"_s, u"tomato"_s },
        { u"olives"_s, u"oliv"_s },
        { u"peaches"_s, u"peache"_s },
        { u"berries"_s, u"berry"_s },
        { u"asparagus"_s, u"asparagus"_s },
        { u"glass"_s, u"glass"_s },
        { u"salt for the water"_s, u"salt"_s },
        { u"jalapeño"_s, u"jalapeno"_s },
        // A unit word of the leading amount counts only where a word ends.
        { u"1 garlic clove"_s, u"1 garlic"_s },
        { u"2 large eggs"_s, u"2 egg"_s },
        { u"500 g flour"_s, u"flour"_s },
        { u"1 1/2 cups milk"_s, u"milk"_s },
        { u"Crème, Fraîche,, Épaisse"_s, u"creme fraiche epaisse"_s },
    };
    for (const auto &[text, cleaned] : cases) {
        EXPECT_EQ(stripCookingModifiers(text), cleaned) << text.toStdString();
    }
}

TEST(NutritionDatabase, TheIndexIsBuiltOnceFromAnyThread)
{
    std::vector<std::thread> threads;
    std::array<QString, 4> keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        threads.emplace_back([&keys, i] { keys[i] = keyOf(u"2 large Roma tomatoes, diced"_s); });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    for (const auto &key : keys) {
        EXPECT_EQ(key, u"roma tomato"_s);
    }
}

TEST(FoodTables, HoldTheirRowsWithTheGivenOnesFirst)
{
    EXPECT_EQ(foodtables::pieceRows.size(), 291u);
    EXPECT_EQ(foodtables::cupRows.size(), 559u);
    EXPECT_EQ(foodtables::cookedCupWeights.size(), 17u);
    EXPECT_EQ(foodtables::mainRows.size(), 1105u);
    EXPECT_EQ(foodtables::dryGrainsAndPasta.size(), 49u);
    EXPECT_EQ(foodtables::driedBeans.size(), 12u);
    EXPECT_EQ(foodtables::rawPoultry.size(), 3u);
    EXPECT_EQ(foodtables::rawChickenThighWithSkin.size(), 1u);

    const auto givenFirst = [](const auto &rows, size_t given) {
        const auto firstAuthored = std::find_if(rows.begin(), rows.end(), [](const auto &row) { return row.fdcId != 0; });
        return size_t(firstAuthored - rows.begin()) == given && std::none_of(firstAuthored, rows.end(), [](const auto &row) { return row.fdcId == 0; });
    };
    EXPECT_TRUE(givenFirst(foodtables::pieceRows, 107));
    EXPECT_TRUE(givenFirst(foodtables::cupRows, 97));
    EXPECT_TRUE(givenFirst(foodtables::mainRows, 21));
    // The tables go on where the known rows say they do.
    EXPECT_EQ(tableText(foodtables::cupRows[97].key), u"honey"_s);
    EXPECT_EQ(tableText(foodtables::mainRows[21].key), u"broccoli"_s);
}

} // namespace
} // namespace bw::food
