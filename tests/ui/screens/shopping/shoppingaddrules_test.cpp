/*
 * Checks the plain functions behind adding shopping items: splitting pasted text, finding an
 * amount, cutting a name for highlighting, choosing an emoji and planning a bulk add. They are
 * called directly with values, without a database or an event loop. The bulk tests chain two
 * steps: groupBulkLines() merges the lines of one ingredient, and planBulkAdd() sets the groups
 * against the existing items and the known aisles to give a list of writes. The table tests go on
 * after a failing case and print its input, so one run shows all the cases that broke.
 */
#include "app/ui/screens/shopping/add/shoppingaddrules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::shopping {
namespace {

// A line can lose a bullet, then a number, then a check mark, each once and in that order. "- 1. ☐
// eggs" loses all three, but "☐ - eggs" keeps its dash because the turn of the bullet has passed.
TEST(ShoppingAddRules, PastedLinesLoseOneMarkerOfEachKindInOrder)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // A number alone is no marker, so "3 eggs" stays whole, while "12)" is one even without a
    // space after it. A lone carriage return ends a line as well. Repeated lines are kept, since
    // adding them up is the job of the grouping step. Single characters and bare markers vanish.
    const QList<Case> cases {
        { u"1) eggs\n\n- • bread\nx"_s, { u"eggs"_s, u"• bread"_s } },
        { u"- 1. ☐ eggs"_s, { u"eggs"_s } },
        { u"☐ - eggs"_s, { u"- eggs"_s } },
        { u"  * milk \r\n→ 2. butter\r\r> ✔ salt"_s, { u"milk"_s, u"butter"_s, u"salt"_s } },
        { u"12)flour\n3 eggs\nmilk\nmilk"_s, { u"flour"_s, u"3 eggs"_s, u"milk"_s, u"milk"_s } },
        { u"\n - \n1.\n☐"_s, {} },
        { QString(), {} },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pastedLines(c.text), c.lines) << c.text.toStdString();
    }
}

TEST(ShoppingAddRules, LeadingAmountIsFoundAndStripped)
{
    // The "of" and the space after it belong to the amount, so what is left is the bare name.
    EXPECT_EQ(leadingAmount(u"2 cups of chick"_s), u"2 cups of "_s);
    EXPECT_EQ(leadingAmount(u"3 TBSP sugar"_s), u"3 TBSP "_s);
    // The first alternative that matches wins, as in the expression's own engine: "1 " of a mixed number.
    EXPECT_EQ(leadingAmount(u"1 1/2 cups sugar"_s), u"1 "_s);
    EXPECT_EQ(leadingAmount(u"½ onion"_s), u"½ "_s);
    // No amount gives an empty string.
    EXPECT_EQ(leadingAmount(u"chicken"_s), QString());
    // The query is trimmed and lower-cased either way; the flag decides whether the amount goes
    // too.
    EXPECT_EQ(highlightQuery(u"  2 Cups of Chick "_s, true), u"chick"_s);
    EXPECT_EQ(highlightQuery(u"  2 Cups of Chick "_s, false), u"2 cups of chick"_s);
    EXPECT_EQ(withoutLeadingAmount(u"3 eggs"_s), u"eggs"_s);
}

// The search ignores case, but the parts are cut from the name as it is written, so "chick" gives
// back "Chick". No hit and an empty query both give no parts.
TEST(ShoppingAddRules, HighlightCutsTheNameItself)
{
    const std::optional<HighlightParts> chick = highlightParts(u"Chicken breast"_s, u"chick"_s);
    ASSERT_TRUE(chick);
    EXPECT_EQ(chick->before, QString());
    EXPECT_EQ(chick->match, u"Chick"_s);
    EXPECT_EQ(chick->after, u"en breast"_s);
    EXPECT_FALSE(highlightParts(u"Chicken breast"_s, u"beef"_s));
    EXPECT_FALSE(highlightParts(u"Chicken breast"_s, QString()));

    // "İ" lower-cases to two code units; the cut must still fall on "stan" of the name.
    const std::optional<HighlightParts> istanbul = highlightParts(u"İstanbul"_s, u"stan"_s);
    ASSERT_TRUE(istanbul);
    EXPECT_EQ(istanbul->before, u"İ"_s);
    EXPECT_EQ(istanbul->match, u"stan"_s);
    EXPECT_EQ(istanbul->after, u"bul"_s);
    // Here the match ends with the name. The two letters take four code units in lower case but
    // two in the name, so a length measured on the lower-cased text would run past the end.
    const std::optional<HighlightParts> end = highlightParts(u"Kale İİ"_s, u"İİ"_s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->match, u"İİ"_s);
    EXPECT_EQ(end->after, QString());
}

// The typed text is trimmed and keeps its own case, and the suggestion "milk" is dropped because
// it differs from it only in case. Blank input gives no options, even with suggestions at hand.
TEST(ShoppingAddRules, InlineOptionsPutTheTypedTextFirst)
{
    const QList<IngredientResult> suggestions { { u"milk"_s, QString() }, { u"Milk chocolate"_s, u"Sweets"_s } };
    EXPECT_EQ(inlineOptions(u" Milk "_s, suggestions), (QStringList { u"Milk"_s, u"Milk chocolate"_s }));
    EXPECT_EQ(inlineOptions(u"  "_s, suggestions), QStringList());
}

TEST(ShoppingAddRules, SuggestionEmojiByNameThenCategory)
{
    struct Case
    {
        QString category;
        QString name;
        QString emoji;
    };
    // The table fixes which words count inside longer ones: "Eggplant" takes the egg and
    // "peppercorns" the corn, while "Butternut", "Pineapple" and "foil" fall back to the cart. A
    // change to one word or to the order of the checks can move other rows, so the table has to be
    // read as a whole.
    const QList<Case> cases {
        { u"Legumes and Legume Products"_s, u"Peanut butter"_s, u"🥬"_s },
        { u"Vegetables and Vegetable Products"_s, u"Sweet potato"_s, u"🥬"_s },
        { u"Plastics"_s, u"Widget"_s, u"🛒"_s },
        { QString(), u"Butter, salted"_s, u"🧈"_s },
        { QString(), u"Butternut squash"_s, u"🛒"_s },
        { QString(), u"Eggplant"_s, u"🥚"_s },
        { QString(), u"Green bell pepper"_s, u"🌶\uFE0F"_s },
        { u"Spices and Herbs"_s, u"Ground cinnamon"_s, u"✨"_s },
        { u"Spices and Herbs"_s, u"Pink peppercorns"_s, u"🌽"_s },
        { QString(), u"Pineapple"_s, u"🛒"_s },
        { QString(), u"Aluminium foil"_s, u"🛒"_s },
        { QString(), u"Olive oil"_s, u"🫒"_s },
        { QString(), u"Corned beef"_s, u"🥩"_s },
        { QString(), u"Green tea"_s, u"🍵"_s },
        { u"Beverages"_s, u"Cola"_s, u"🥤"_s },
        { u"Sausages and Luncheon Meats"_s, u"Bologna"_s, u"🌭"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(suggestionEmoji(c.category, c.name), c.emoji) << c.name.toStdString();
    }
}

// Flattens each write to "id:name", with "new" where the write has no item id and so creates one.
QStringList names(const QList<BulkWrite> &writes)
{
    QStringList result;
    for (const BulkWrite &write : writes) {
        result.append(write.itemId.value_or(u"new"_s) + u':' + write.name);
    }
    return result;
}

// Without a note the item counts as added by hand and can take a bulk amount.
ShoppingListItem handItem(const QString &id, const QString &name, bool checked = false, std::optional<QString> note = std::nullopt)
{
    return ShoppingListItem({ .id = id, .listId = u"list"_s, .name = name, .isChecked = checked, .note = std::move(note) });
}

// Only an open item without a recipe note may be changed; a checked one or one from a recipe is
// left alone and the line becomes a new item.
TEST(ShoppingAddRules, BulkAddKeepsEveryAmount)
{
    struct Case
    {
        QStringList lines;
        QList<ShoppingListItem> items;
        QStringList writes;
    };
    const QString fromRecipe = uR"([{"recipeId":"r1","recipeName":"Pasta","amount":"1","unit":"","ingredientName":"milk"}])"_s;
    // A line without a number counts as one, so "milk", "Milk" and "2 milk" make 4. Units that
    // convert are added in the item's unit: 2 tbsp is an eighth of a cup, which turns 1 cup into 1
    // ⅛ cup. In the last case the ounce counts as an eighth of a cup, the item ends up in cups,
    // and the grams no longer fit.
    const QList<Case> cases {
        { { u"milk"_s, u"Milk"_s, u"2 milk"_s }, {}, { u"new:4 milk"_s } },
        { { u"2 cups flour"_s }, { handItem(u"f"_s, u"1 cup flour"_s) }, { u"f:3 cup flour"_s } },
        { { u"2 tbsp flour"_s }, { handItem(u"f"_s, u"1 cup flour"_s) }, { u"f:1 ⅛ cup flour"_s } },
        { { u"100 g flour"_s }, { handItem(u"f"_s, u"1 cup flour"_s) }, { u"new:100 g flour"_s } },
        { { u"½ onion"_s }, {}, { u"new:½ onion"_s } },
        { { u"⅓ cup sugar"_s, u"⅓ cup sugar"_s }, {}, { u"new:⅔ cup sugar"_s } },
        { { u"milk"_s }, { handItem(u"m"_s, u"milk"_s, true) }, { u"new:milk"_s } },
        { { u"milk"_s }, { handItem(u"m"_s, u"milk"_s, false, fromRecipe) }, { u"new:milk"_s } },
        // Lines in units that cannot be added stay apart, in the order they came.
        { { u"1 cup rice"_s, u"200 g rice"_s, u"1 cup rice"_s }, {}, { u"new:2 cup rice"_s, u"new:200 g rice"_s } },
        // The later of two open items of one ingredient takes the amount.
        { { u"milk"_s }, { handItem(u"a"_s, u"milk"_s), handItem(u"b"_s, u"2 milk"_s) }, { u"b:3 milk"_s } },
        // An amount that the item's can no longer take after the first entry becomes an item of its own.
        { { u"1 cup oats"_s, u"100 g oats"_s }, { handItem(u"o"_s, u"1 oz oats"_s) }, { u"o:1 ⅛ cup oats"_s, u"new:100 g oats"_s } },
    };
    for (const Case &c : cases) {
        // No aisles are known here, which does not matter because only ids and names are compared.
        EXPECT_EQ(names(planBulkAdd(groupBulkLines(c.lines), c.items, {})), c.writes) << c.lines.join(u" | ").toStdString();
    }
}

// The amounts add up to 1 + 2 + 1 = 4 under one ingredient, and the longest of the three names is
// kept for the entry.
TEST(ShoppingAddRules, BulkEntriesTakeTheLongestNameAndLearnOnce)
{
    const QList<BulkEntry> entries = groupBulkLines({ u"egg"_s, u"2 egg"_s, u"fresh egg"_s });
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].quantity, 4);
    EXPECT_EQ(entries[0].name, u"fresh egg"_s);

    // With no known aisle the write carries both a category and the key to learn it under.
    const QList<BulkWrite> fresh = planBulkAdd(groupBulkLines({ u"2 cups flour"_s }), {}, {});
    ASSERT_EQ(fresh.size(), 1);
    EXPECT_EQ(fresh[0].learnKey, u"flour"_s);
    EXPECT_FALSE(fresh[0].categoryId.isEmpty());
    // A known aisle is used as it is, and the empty key tells that there is nothing to learn.
    const QList<BulkWrite> known = planBulkAdd(groupBulkLines({ u"2 cups flour"_s }), {}, { { u"flour"_s, u"bakery"_s } });
    ASSERT_EQ(known.size(), 1);
    EXPECT_EQ(known[0].learnKey, QString());
    EXPECT_EQ(known[0].categoryId, u"bakery"_s);
}

// A single add follows the same rule as a bulk add: the amount is taken off before the aisle is
// looked up, and a known ingredient gives an empty key.
TEST(ShoppingAddRules, HandAddedTextLearnsUnderItsIngredient)
{
    EXPECT_EQ(addedItemLearnKey(u"2 cups flour"_s, {}), u"flour"_s);
    EXPECT_EQ(addedItemLearnKey(u"milk"_s, { { u"milk"_s, u"dairy"_s } }), QString());
    EXPECT_EQ(addedItemCategory(u"2 cups flour"_s, { { u"flour"_s, u"pantry"_s } }), u"pantry"_s);
}

} // namespace
} // namespace bw::shopping
