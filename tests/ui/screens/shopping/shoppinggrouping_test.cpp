/*
 * Checks the functions that turn a watched list of shopping items into what the list screen shows:
 * the open and checked parts, the groups by aisle or recipe, and the short texts on a row. Items
 * are built in memory, so no database or event loop takes part. The results are reduced to lists
 * of ids or group keys and compared whole, which pins the order as well as the content. Input ids
 * are mostly numbered in list order, so an expected list shows directly what was moved.
 */
#include "app/ui/screens/shopping/shoppinggrouping.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using namespace bw::shopping;

// The defaults describe an open item added by hand: no aisle, no recipe, sort order 0. A test
// passes only what its rule depends on, and {} for the category means none.
ShoppingListItem groupedItem(const QString &id,
    const QString &name,
    std::optional<QString> category = std::nullopt,
    qint64 sortOrder = 0,
    bool checked = false,
    std::optional<QString> recipeId = std::nullopt)
{
    return ShoppingListItem({ .id = id,
        .listId = u"list_default"_s,
        .name = name,
        .shoppingCategoryId = std::move(category),
        .isChecked = checked,
        .sortOrder = sortOrder,
        .recipeId = std::move(recipeId) });
}

QStringList idsOf(const QList<ShoppingListItem> &items)
{
    QStringList ids;
    for (const ShoppingListItem &item : items) {
        ids.append(item.id());
    }
    return ids;
}

// Keeps the groups in the order they were returned, so a comparison fails on a wrong rank as well
// as on a missing group.
QStringList keysOf(const QList<ItemGroup> &groups)
{
    QStringList keys;
    for (const ItemGroup &group : groups) {
        keys.append(group.key);
    }
    return keys;
}

TEST(ShoppingGroupMode, ReadsOnlyRecipeAsTheRecipeMode)
{
    EXPECT_EQ(groupModeFromText(u"recipe"_s), GroupMode::Recipe);
    // The match is exact and case sensitive: a missing value, another word and "Recipe" with a
    // capital all fall back to sections, so an unknown stored text cannot cause an error.
    for (const std::optional<QString> &other : { std::optional<QString>(), std::optional(u"section"_s), std::optional(u"Recipe"_s), std::optional(u""_s) }) {
        EXPECT_EQ(groupModeFromText(other), GroupMode::Section) << other.value_or(u"(none)"_s).toStdString();
    }
    EXPECT_EQ(groupModeText(GroupMode::Recipe), u"recipe"_s);
    EXPECT_EQ(groupModeText(GroupMode::Section), u"section"_s);
}

TEST(ShoppingItemSplit, KeepsAPendingItemInItsPlaceAmongTheOpenOnes)
{
    // As watched: unchecked first, then checked, each by sort order.
    const QList<ShoppingListItem> watched = { groupedItem(u"a"_s, u"milk"_s, {}, 1),
        groupedItem(u"c"_s, u"eggs"_s, {}, 3),
        groupedItem(u"b"_s, u"bread"_s, {}, 2, true),
        groupedItem(u"d"_s, u"jam"_s, {}, 4, true) };

    // With no pending ids the split follows the checked flag alone.
    const ItemSplit none = splitItems(watched, {});
    EXPECT_EQ(idsOf(none.open), QStringList({ u"a"_s, u"c"_s }));
    EXPECT_EQ(idsOf(none.checked), QStringList({ u"b"_s, u"d"_s }));

    // Item b is checked but pending, so it counts as open. Its sort order 2 puts it between a (1)
    // and c (3), although the watched list has it after c; appending it would give a, c, b.
    const ItemSplit pending = splitItems(watched, { u"b"_s });
    EXPECT_EQ(idsOf(pending.open), QStringList({ u"a"_s, u"b"_s, u"c"_s })) << "a just-checked item does not jump to the end";
    EXPECT_EQ(idsOf(pending.checked), QStringList({ u"d"_s }));

    // A list with nothing open must still give its checked items, with an empty open part.
    const ItemSplit onlyChecked = splitItems({ groupedItem(u"x"_s, u"tea"_s, {}, 0, true) }, {});
    EXPECT_TRUE(onlyChecked.open.isEmpty());
    EXPECT_EQ(idsOf(onlyChecked.checked), QStringList({ u"x"_s }));
}

TEST(ShoppingSections, FollowTheAisleOrderWithOwnSectionsAfterOther)
{
    // The aisles are deliberately out of order, and dairy occurs twice with other items between,
    // so neither the ranking nor the collecting can succeed by keeping the input order.
    const QList<ShoppingListItem> open = {
        groupedItem(u"1"_s, u"Soap"_s, u"my_aisle"_s),
        groupedItem(u"2"_s, u"Rice"_s, u"pantry"_s),
        groupedItem(u"3"_s, u"Thing"_s, u"other"_s),
        groupedItem(u"4"_s, u"Milk"_s, u"dairy"_s),
        groupedItem(u"5"_s, u"Apples"_s, u"produce"_s),
        groupedItem(u"6"_s, u"Oats"_s, u"grains"_s),
        groupedItem(u"7"_s, u"Spaghetti"_s, u"grainsAndPasta"_s),
        groupedItem(u"8"_s, u"Salmon"_s, u"seafood"_s),
        groupedItem(u"9"_s, u"Brie"_s, u"dairy"_s),
    };

    const QList<ItemGroup> groups = groupBySection(open, {});

    // Both grain keys share a rank, and item 6 comes before item 7, so "grains" leads. "my_aisle"
    // and "pantry" both rank after "other" and keep the order of items 1 and 2.
    EXPECT_EQ(keysOf(groups), QStringList({ u"produce"_s, u"dairy"_s, u"seafood"_s, u"grains"_s, u"grainsAndPasta"_s, u"other"_s, u"my_aisle"_s, u"pantry"_s }))
        << "an old id ranks with its current key but stays a group of its own; equal ranks keep the order of their first item";
    EXPECT_EQ(idsOf(groups[1].items), QStringList({ u"4"_s, u"9"_s }));
}

TEST(ShoppingSections, PlaceAnItemWithoutAisleByTheLearnedKeyOfItsIngredient)
{
    const QList<ShoppingListItem> open = { groupedItem(u"1"_s, u"1 cup flour"_s), groupedItem(u"2"_s, u"bananas"_s, u""_s) };

    // With nothing learned, bananas are placed by their name while the flour line falls to
    // "other". Produce leads although the flour is first in the list.
    EXPECT_EQ(keysOf(groupBySection(open, {})), QStringList({ u"produce"_s, u"other"_s }));
    // Learned from "3 cup flour": kept under "flour", which reaches "1 cup flour" too.
    EXPECT_EQ(aisleLearningKey(u"3 cup flour"_s), u"flour"_s);
    // The one learned entry moves the flour line from "other" to "pantry"; the bananas stay where
    // their name put them.
    EXPECT_EQ(keysOf(groupBySection(open, { { u"flour"_s, u"pantry"_s } })), QStringList({ u"produce"_s, u"pantry"_s }));
    // A choice under the whole name still comes first.
    EXPECT_EQ(aisleOfName(u"1 cup flour"_s, { { u"flour"_s, u"pantry"_s }, { u"1 cup flour"_s, u"bakery"_s } }), u"bakery"_s);
}

TEST(ShoppingRecipeGroups, PutTheItemsAddedByHandLast)
{
    const QList<ShoppingListItem> open = {
        groupedItem(u"1"_s, u"salt"_s),
        groupedItem(u"2"_s, u"pasta"_s, {}, 0, false, u"r2"_s),
        groupedItem(u"3"_s, u"eggs"_s, {}, 0, false, u"r1"_s),
        groupedItem(u"4"_s, u"basil"_s, {}, 0, false, u"r2"_s),
        groupedItem(u"5"_s, u"pepper"_s),
    };

    // Groups follow the first item of each recipe: r2 (item 2) before r1 (item 3). Items 1 and 5
    // have no recipe and share the group with the null key, which goes last although item 1 opens
    // the list.
    const QList<ItemGroup> groups = groupByRecipe(open);

    EXPECT_EQ(keysOf(groups), QStringList({ u"r2"_s, u"r1"_s, QString() }));
    EXPECT_EQ(idsOf(groups[0].items), QStringList({ u"2"_s, u"4"_s }));
    EXPECT_EQ(idsOf(groups[2].items), QStringList({ u"1"_s, u"5"_s }));
}

TEST(ShoppingRowTexts, EmojiNamesBadgesAndRoutes)
{
    // Old and current ids of an aisle share an emoji, while an unknown id and a missing one get
    // the same box as "other".
    const std::pair<QString, QString> emoji[] = {
        { u"grains"_s, u"🌾"_s },
        { u"grainsAndPasta"_s, u"🌾"_s },
        { u"pantry"_s, u"🥫"_s },
        { u"shop_meat"_s, u"🥩"_s },
        { u"other"_s, u"📦"_s },
        { u"my_aisle"_s, u"📦"_s },
        { QString(), u"📦"_s },
    };
    for (const auto &[id, expected] : emoji) {
        EXPECT_EQ(categoryEmoji(id), expected) << id.toStdString();
    }

    // A new word starts at a capital letter only, so an underscore stays in the name.
    EXPECT_EQ(formatCategoryName(u"grainsAndPasta"_s), u"Grains And Pasta"_s);
    EXPECT_EQ(formatCategoryName(u"my_aisle"_s), u"My_aisle"_s);

    // Zero gives no badge, 99 is the last count shown exactly, and from 100 the text is capped
    // with a second plus sign.
    EXPECT_EQ(otherListsBadge(0), QString());
    EXPECT_EQ(otherListsBadge(99), u"+99"_s);
    EXPECT_EQ(otherListsBadge(100), u"+99+"_s);

    // The id is percent-encoded as one path segment: "?" becomes %3F, "=" becomes %3D and "/"
    // becomes %2F, while dots stay as they are.
    EXPECT_EQ(recipeRoute(u"r1"_s), u"/recipe/r1"_s);
    EXPECT_EQ(recipeRoute(u"x?servings=99"_s), u"/recipe/x%3Fservings%3D99"_s) << "an id cannot add a query";
    EXPECT_EQ(recipeRoute(u"../settings"_s), u"/recipe/..%2Fsettings"_s) << "nor leave its segment";
}

} // namespace
} // namespace bw::test
