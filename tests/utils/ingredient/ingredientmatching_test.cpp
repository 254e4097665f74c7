/*
 * Checks how an ingredient name is reduced to a key and how that key leads to a shopping category.
 * A category is sought first among the user's choices, then by rules and word tables, and ends at
 * "other" when nothing fits. Ids from earlier naming are turned into current ones on the way, and
 * the last test pins the size and order of the word table.
 */
#include "app/utils/ingredient/ingredientmatching.h"
#include "tests/utils/ingredient/ingredienttesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using namespace testhelpers;

TEST(NormalizeIngredientNameTest, KeysNameTheIngredientOnly)
{
    // Count nouns, preparation words, text in parentheses and what follows a comma are removed,
    // but a leading number stays, so "2 Bunches Cilantro" gives "2 cilantro". The compound
    // "Knoblauchzehen" is one word and is not split. A name made of punctuation alone keeps its
    // text, so the key is not empty.
    const TextCase cases[] = {
        { u"Fresh Basil Leaves"_s, u"basil"_s },
        { u"garlic cloves"_s, u"garlic"_s },
        { u"cloves"_s, u"cloves"_s }, // one word is never a count noun alone
        { u"2 Bunches Cilantro"_s, u"2 cilantro"_s },
        { u"2 cloves garlic, minced"_s, u"2 garlic"_s },
        { u"boneless skinless chicken breasts (about 2 lbs)"_s, u"chicken breasts"_s },
        { u"low-fat milk"_s, u"milk"_s },
        { u"freshly ground black pepper"_s, u"black pepper"_s },
        { u", chopped onion,"_s, u"onion"_s },
        { u"3 Zehen Knoblauch"_s, u"3 knoblauch"_s },
        { u"Knoblauchzehen"_s, u"knoblauchzehen"_s },
        // Punctuation that joined a removed word goes with it, so these meet the plain names.
        { u"Extra-Virgin Olive Oil"_s, u"olive oil"_s },
        { u"fresh/frozen peas"_s, u"peas"_s },
        { u"chicken breasts, (about 2 lbs)"_s, u"chicken breasts"_s },
        { u"-"_s, u"-"_s },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(normalizeIngredientName(testCase.input), testCase.expected);
    }
}

TEST(GetShoppingCategoryTest, FilesNamesByRulesThenTables)
{
    // Longer phrases must win over the words inside them: "egg noodles" is pasta and not dairy,
    // and "garlic powder" is a spice although garlic itself is produce.
    const TextCase cases[] = {
        { u"Frozen peas"_s, u"frozen"_s },
        { u"ice cubes"_s, u"frozen"_s },
        { u"Ice"_s, u"frozen"_s },
        { u"bread"_s, u"bakery"_s },
        { u"Organic Sugar"_s, u"cookingAndBaking"_s }, // its key "sugar" is an exact name
        { u"tomato sauce"_s, u"condiments"_s },
        { u"pasta sauce"_s, u"condiments"_s }, // the condiments phrases come before the pasta ones
        { u"mac and cheese"_s, u"grainsAndPasta"_s },
        { u"corn flakes"_s, u"breakfastCereal"_s },
        { u"canned corn"_s, u"cannedGoods"_s },
        { u"olive oil"_s, u"cookingAndBaking"_s },
        { u"egg noodles"_s, u"grainsAndPasta"_s },
        { u"garlic powder"_s, u"spices"_s },
        { u"kiwifruit"_s, u"produce"_s },
        { u"2 lbs apples"_s, u"produce"_s },
        { u"chicken breast"_s, u"meat"_s },
        { u"salmon fillet"_s, u"seafood"_s },
        { u"dog food"_s, u"pet"_s },
        { u"paper towels"_s, u"household"_s },
        // A keyword is found only where a word of the name begins.
        { u"ground cinnamon"_s, u"spices"_s },
        { u"ground nutmeg"_s, u"spices"_s },
        { u"ground beef"_s, u"meat"_s },
        { u"figure"_s, u"other"_s },
        { u"xylophone"_s, u"other"_s },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(getShoppingCategory(testCase.input), testCase.expected);
    }
}

// The mappings stand for the user's own choices, from a lower-case key or plain name to a category
// id.
struct MappingCase
{
    const char *name;
    QHash<QString, QString> mappings;
    QString ingredient;
    QString expected;
};

TEST(GetShoppingCategoryTest, UserChoicesWinByKeyThenPlainName)
{
    // "Fresh Basil" is looked up as its key "basil" first and then as the trimmed, lower-case
    // "fresh basil", so the key wins when both are mapped. The stored id is made canonical before
    // it is returned, which turns "shop_produce" into "produce".
    const MappingCase cases[] = {
        { "by key", { { u"basil"_s, u"spices"_s } }, u"Fresh Basil"_s, u"spices"_s },
        { "by plain name", { { u"fresh basil"_s, u"custom_herbs"_s } }, u" Fresh Basil "_s, u"custom_herbs"_s },
        { "key before plain name", { { u"fresh basil"_s, u"custom_herbs"_s }, { u"basil"_s, u"spices"_s } }, u"Fresh Basil"_s, u"spices"_s },
        { "earlier id", { { u"basil"_s, u"shop_produce"_s } }, u"Fresh Basil"_s, u"produce"_s },
        { "before the frozen rule", { { u"frozen peas"_s, u"custom_freezer"_s } }, u"Frozen peas"_s, u"custom_freezer"_s },
        { "other names use the rules", { { u"basil"_s, u"spices"_s } }, u"bread"_s, u"bakery"_s },
    };
    for (const MappingCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(getShoppingCategory(testCase.ingredient, testCase.mappings), testCase.expected);
    }
}

TEST(ShoppingCategoryIdTest, EarlierIdsMapToCurrentKeys)
{
    // Trimming and lower-casing serve the lookup only: " Shop_Meat " is found and becomes "meat",
    // but an id that is not found comes back untouched, with its blank and capital.
    const TextCase cases[] = {
        { u"shop_meat"_s, u"meat"_s },
        { u"grains"_s, u"grainsAndPasta"_s },
        { u"canned"_s, u"cannedGoods"_s },
        { u" Shop_Meat "_s, u"meat"_s },
        { u"produce"_s, u"produce"_s },
        { u"custom_1"_s, u"custom_1"_s },
        { u" Custom_1"_s, u" Custom_1"_s },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(canonicalCategoryId(testCase.input), testCase.expected);
    }
}

TEST(ShoppingCategoryIdTest, DisplayNamesAreEnglishOrTheId)
{
    // Earlier ids are made canonical first, so "pasta" shows the name of grainsAndPasta.
    const TextCase cases[] = {
        { u"shop_dairy"_s, u"Dairy & Eggs"_s },
        { u"breakfastCereal"_s, u"Breakfast & Cereal"_s },
        { u"pasta"_s, u"Grains, Pasta & Rice"_s },
        { u"other"_s, u"Other"_s },
        { u"custom_1"_s, u"custom_1"_s },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(getShoppingCategoryDisplayName(testCase.input), testCase.expected);
    }
}

TEST(AisleWordTableTest, HoldsTheWordsOfTwentyOneSectionsInTableOrder)
{
    const QList<AisleWord> &table = aisleWordTable();
    // ASSERT stops the test here on a wrong size, before first() and last() could be called on an
    // empty list. Adding a word means changing this total, the size of its section and, if the
    // word is new, the count of distinct words.
    ASSERT_EQ(table.size(), 1009);
    EXPECT_EQ(table.first().word, u"apple"_s);
    EXPECT_EQ(table.first().categoryId, u"produce"_s);
    EXPECT_EQ(table.last().word, u"q-tip"_s);
    EXPECT_EQ(table.last().categoryId, u"personalCare"_s);

    QStringList sections;
    QList<int> sizes;
    QHash<QString, QStringList> sectionsOfWord;
    for (const AisleWord &entry : table) {
        // A change of id opens a new section, and meeting an id that was already closed means its
        // words are split into two runs. The isEmpty() check comes first because last() needs an
        // element.
        if (sections.isEmpty() || sections.last() != entry.categoryId) {
            ASSERT_FALSE(sections.contains(entry.categoryId)) << "each section is one run: " << entry.categoryId.toStdString();
            sections.append(entry.categoryId);
            sizes.append(0);
        }
        // The first entry has always opened a section by now, so sizes has a last element to count
        // up.
        ++sizes.last();
        sectionsOfWord[entry.word].append(entry.categoryId);
        EXPECT_EQ(entry.word, entry.word.toLower());
    }
    EXPECT_EQ(sections,
        QStringList({ u"produce"_s,
            u"dairy"_s,
            u"meat"_s,
            u"deli"_s,
            u"seafood"_s,
            u"bakery"_s,
            u"frozen"_s,
            u"breakfastCereal"_s,
            u"grainsAndPasta"_s,
            u"cookingAndBaking"_s,
            u"cannedGoods"_s,
            u"condiments"_s,
            u"spices"_s,
            u"snacks"_s,
            u"beverages"_s,
            u"beerWineSpirits"_s,
            u"international"_s,
            u"baby"_s,
            u"pet"_s,
            u"household"_s,
            u"personalCare"_s }));
    // These sizes follow the order of the sections above and add up to the 1009 entries of the
    // table.
    EXPECT_EQ(sizes, QList<int>({ 140, 49, 67, 26, 46, 46, 36, 17, 34, 67, 45, 42, 85, 66, 44, 35, 74, 15, 11, 27, 37 }));
    // Two fewer than the entries, because "chives" and "pepper" are each listed under both produce
    // and spices. Any further repeated word would lower this count.
    EXPECT_EQ(sectionsOfWord.size(), 1007);
    EXPECT_EQ(sectionsOfWord.value(u"chives"_s), QStringList({ u"produce"_s, u"spices"_s }));
    EXPECT_EQ(sectionsOfWord.value(u"pepper"_s), QStringList({ u"produce"_s, u"spices"_s }));
}

} // namespace
} // namespace bw
