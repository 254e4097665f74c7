/*
 * Pins down how the key or the free text of a shopping section becomes an emoji, a colour and a
 * display name. An emoji comes from the exact key if there is one and otherwise from a word found
 * inside the lower-cased text, while a colour goes by such words. A display name comes from the
 * catalogue for a known key and is otherwise built from the text itself. One text can hold several
 * of the words, so the order in which they are tried is part of the expected behaviour.
 */
#include "app/data/shoppingcategorystyle.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct SectionTextCase
{
    QString input;
    QString expected;
};

// Text that no rule matches, such as "shop_1" or the empty string, gets the same emoji as "other".
TEST(ShoppingCategoryStyleTest, EmojiComeFromTheExactKeyThenTheFirstWordInsideTheText)
{
    const SectionTextCase cases[] = {
        { u"cookingAndBaking"_s, u"🧁"_s },
        // Not a key: lower-cased, it holds "cooking", whose rule gives butter.
        { u"Cooking & Baking"_s, u"🧈"_s },
        { u"shop_1"_s, u"📦"_s },
        { u"other"_s, u"📦"_s },
        { u"pantry"_s, u"🥫"_s },
        { u"breakfastCereal"_s, u"🥣"_s },
        { u"Breakfast & Cereal"_s, u"🥣"_s },
        // Keys match exactly; in another case the word rules decide.
        { u"Produce"_s, u"🥬"_s },
        { u"COOKINGANDBAKING"_s, u"🧈"_s },
        { u"Fresh Fruit"_s, u"🥬"_s },
        // "dairy" is tried before "bread", "egg" before "meat".
        { u"Bread & Dairy"_s, u"🥛"_s },
        { u"Eggs and Meat"_s, u"🥛"_s },
        { u"Hot Sauce"_s, u"🍯"_s },
        { u"Rice"_s, u"🌾"_s },
        { u"Candy"_s, u"🍿"_s },
        { u"Skin Care"_s, u"🧴"_s },
        { u"Pet Supplies"_s, u"🐕"_s },
        { u""_s, u"📦"_s },
    };
    for (const SectionTextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(getCategoryEmoji(testCase.input), testCase.expected);
    }
}

TEST(ShoppingCategoryStyleTest, ColoursComeFromTheFirstWordInsideTheLowerCasedText)
{
    // The expected value is a number here, so SectionTextCase does not fit. The type has no name,
    // which is why the loop below uses auto.
    const struct
    {
        QString input;
        quint32 expected;
    } cases[] = {
        { u"cookingAndBaking"_s, 0xFFEF6C00 },
        { u"beerWineSpirits"_s, 0xFF673AB7 },
        { u"cannedGoods"_s, 0xFF795548 },
        { u"breakfastCereal"_s, 0xFFF9A825 },
        { u"other"_s, 0xFF9E9E9E },
        { u"produce"_s, 0xFF4CAF50 },
        { u"Dairy & Eggs"_s, 0xFF2196F3 },
        { u"meat"_s, 0xFFF44336 },
        { u"seafood"_s, 0xFF00BCD4 },
        { u"bakery"_s, 0xFFFF9800 },
        { u"deli"_s, 0xFFFF5722 },
        { u"frozen"_s, 0xFF03A9F4 },
        { u"beverages"_s, 0xFF9C27B0 },
        { u"pantry"_s, 0xFF795548 },
        { u"condiments"_s, 0xFFFFA000 },
        { u"spices"_s, 0xFFFFC107 },
        { u"Seasonings"_s, 0xFFFFC107 },
        { u"grainsAndPasta"_s, 0xFFAFB42B },
        { u"snacks"_s, 0xFFE91E63 },
        { u"international"_s, 0xFF009688 },
        { u"baby"_s, 0xFFF48FB1 },
        { u"pet"_s, 0xFF8D6E63 },
        { u"household"_s, 0xFF607D8B },
        { u"personalCare"_s, 0xFF3F51B5 },
        // Fish has an emoji rule of its own but no colour rule.
        { u"Fish"_s, 0xFF9E9E9E },
        { u"shop_1"_s, 0xFF9E9E9E },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        // 0xFF9E9E9E is the result for "other" and also for text without a matching word, such as
        // "shop_1".
        EXPECT_EQ(getCategoryColor(testCase.input), testCase.expected);
    }
}

// Without a catalogue entry the words are split, capitalised and joined again: "fruitsAndVeg"
// becomes "Fruits & Veg". Only a whole word "and" turns into "&", so "sandwich" keeps its letters.
// The rest of a word is lower-cased, which makes "BBQ" into "Bbq".
TEST(ShoppingCategoryStyleTest, DisplayNamesAreTheCataloguesForKeysAndHumanisedOtherwise)
{
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    const SectionTextCase cases[] = {
        { u"frozen_foods"_s, u"Frozen Foods"_s },
        { u"fruitsAndVeg"_s, u"Fruits & Veg"_s },
        { u"BBQ"_s, u"Bbq"_s },
        { u"Dairy & Eggs"_s, u"Dairy & Eggs"_s },
        { u"dairy"_s, u"Dairy & Eggs"_s },
        { u"cookingAndBaking"_s, u"Cooking & Baking"_s },
        { u"other"_s, u"Other"_s },
        // A key of an earlier version is not a seeded key.
        { u"shop_meat"_s, u"Shop Meat"_s },
        { u"shop_1718000000000"_s, u"Shop 1718000000000"_s },
        // Blanks are kept as empty words; only the split letters and "_" make new ones.
        { u"  bulk  goods"_s, u"  Bulk  Goods"_s },
        { u"rock and roll"_s, u"Rock & Roll"_s },
        { u"sandwich"_s, u"Sandwich"_s },
        { u"ÉPICERIE fine"_s, u"Épicerie Fine"_s },
        { u""_s, u""_s },
    };
    for (const SectionTextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        // "dairy" shows that the catalogue is asked first: built from the key alone, the name
        // would be "Dairy" and not "Dairy & Eggs".
        EXPECT_EQ(formatCategoryDisplayName(testCase.input, *english), testCase.expected);
    }

    // A second language tells the two ways apart: a known key follows the catalogue, while a name
    // built from the text is the same in German as in English, with its "&".
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    EXPECT_EQ(formatCategoryDisplayName(u"dairy"_s, *german), german->shoppingDairy());
    EXPECT_EQ(formatCategoryDisplayName(u"fruitsAndVeg"_s, *german), u"Fruits & Veg"_s);
}

// In "aBcD" the capitals B and D follow "a" and "c", which gives "a Bc D". "BBQ" has no lower-case
// letter before a capital, and the "é" in "éA" is not ASCII, so both stay whole. The underscore is
// left alone here, although display names turn it into a blank.
TEST(ShoppingCategoryStyleTest, CamelHumpsSplitOnlyAfterAnAsciiLowerCaseLetter)
{
    const SectionTextCase cases[] = {
        { u"grainsAndPasta"_s, u"grains And Pasta"_s },
        { u"BBQ"_s, u"BBQ"_s },
        { u"aBcD"_s, u"a Bc D"_s },
        { u"éA"_s, u"éA"_s },
        { u"a_B"_s, u"a_B"_s },
    };
    for (const SectionTextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(spacedCamelHumps(testCase.input), testCase.expected);
    }
}

} // namespace
} // namespace bw
