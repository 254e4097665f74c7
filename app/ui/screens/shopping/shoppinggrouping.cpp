/*
 * Turns the flat items of one list into what the screen lays out. Items are first split into open
 * and checked ones, and the open ones are then grouped by aisle or by recipe. Both groupings use
 * one helper that collects items by key in order of first appearance, and then only reorder whole
 * groups, so items keep their order inside a group. Aisle keys pass through canonicalCategoryId
 * wherever they are ranked or given an emoji. No state is kept apart from a constant rank table.
 */
#include "app/ui/screens/shopping/shoppinggrouping.h"

#include "app/data/localizedunits.h"
#include "app/data/shoppingcategorystyle.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::shopping {

// Only the exact lower-case word matches. An absent text is caught before it is dereferenced.
GroupMode groupModeFromText(const std::optional<QString> &text)
{
    return text && *text == u"recipe"_s ? GroupMode::Recipe : GroupMode::Section;
}

QString groupModeText(GroupMode mode)
{
    return mode == GroupMode::Recipe ? u"recipe"_s : u"section"_s;
}

// A checked item whose id is pending counts as open. With A open at sort order 1, B checked and
// pending at 2 and C open at 3, given as A, C, B, the open items come out as A, B, C. The sort is
// stable, so items with equal sort order keep the order given.
ItemSplit splitItems(const QList<ShoppingListItem> &items, const QSet<QString> &pending)
{
    ItemSplit split;
    for (const ShoppingListItem &item : items) {
        if (!item.isChecked() || pending.contains(item.id())) {
            split.open.append(item);
        } else {
            split.checked.append(item);
        }
    }
    // The watched order puts checked items last; a pending one goes back among the others.
    std::stable_sort(split.open.begin(), split.open.end(), [](const ShoppingListItem &a, const ShoppingListItem &b) { return a.sortOrder() < b.sortOrder(); });
    return split;
}

// If parsing leaves no ingredient name, the whole item name is used, so the key is not built from
// an empty text.
QString aisleLearningKey(const QString &itemName)
{
    const ParsedIngredient parsed = parseIngredient(itemName);
    return normalizeIngredientName(parsed.ingredientName.isEmpty() ? itemName : parsed.ingredientName);
}

QString aisleOfName(const QString &itemName, const QHash<QString, QString> &userMappings)
{
    // A choice made under the full name wins over the learned one, so the learning key is tried
    // only when neither direct key is in the mappings.
    const bool chosenUnderName = userMappings.contains(normalizeIngredientName(itemName)) || userMappings.contains(itemName.toLower().trimmed());
    if (!chosenUnderName) {
        if (const auto learned = userMappings.constFind(aisleLearningKey(itemName)); learned != userMappings.cend()) {
            return canonicalCategoryId(*learned);
        }
    }
    return getShoppingCategory(itemName, userMappings);
}

QString sectionKeyOf(const ShoppingListItem &item, const QHash<QString, QString> &userMappings)
{
    // An empty stored id is treated like an absent one; otherwise such items would form a group
    // without a name.
    const std::optional<QString> &stored = item.shoppingCategoryId();
    if (stored && !stored->isEmpty()) {
        return *stored;
    }
    return aisleOfName(item.name(), userMappings);
}

int aisleRank(const QString &key)
{
    // Built once, on the first call. The position in the list is the rank: produce is 0, dairy 1
    // and other 21, so inserting an aisle shifts all that follow.
    static const QHash<QString, int> ranks = [] {
        const QStringList order = { u"produce"_s,
            u"dairy"_s,
            u"meat"_s,
            u"seafood"_s,
            u"bakery"_s,
            u"deli"_s,
            u"frozen"_s,
            u"breakfastCereal"_s,
            u"cannedGoods"_s,
            u"grainsAndPasta"_s,
            u"cookingAndBaking"_s,
            u"condiments"_s,
            u"spices"_s,
            u"snacks"_s,
            u"beverages"_s,
            u"beerWineSpirits"_s,
            u"baby"_s,
            u"personalCare"_s,
            u"household"_s,
            u"pet"_s,
            u"international"_s,
            u"other"_s };
        QHash<QString, int> result;
        for (qsizetype i = 0; i < order.size(); ++i) {
            result.insert(order[i], int(i));
        }
        return result;
    }();
    // 999 lies beyond the last rank, so unknown keys sort behind "other".
    return ranks.value(canonicalCategoryId(key), 999);
}

namespace {

// Appends each item to the group of its key, groups in the order of their first item.
template<typename KeyOf>
QList<ItemGroup> groupsInFirstOrder(const QList<ShoppingListItem> &items, KeyOf keyOf)
{
    QList<ItemGroup> groups;
    // Maps a key to its group's position. Groups are only appended here, so the positions stay
    // valid. Keys a, b, a give group a with the first and third item, then group b with the
    // second.
    QHash<QString, qsizetype> indexes;
    for (const ShoppingListItem &item : items) {
        const QString key = keyOf(item);
        const auto found = indexes.constFind(key);
        if (found == indexes.cend()) {
            indexes.insert(key, groups.size());
            groups.append({ key, { item } });
        } else {
            groups[*found].items.append(item);
        }
    }
    return groups;
}

} // namespace

QList<ItemGroup> groupBySection(const QList<ShoppingListItem> &open, const QHash<QString, QString> &userMappings)
{
    QList<ItemGroup> groups = groupsInFirstOrder(open, [&userMappings](const ShoppingListItem &item) { return sectionKeyOf(item, userMappings); });
    // Sections unknown to the rank table all tie at 999, and the stable sort keeps them in order
    // of first appearance.
    std::stable_sort(groups.begin(), groups.end(), [](const ItemGroup &a, const ItemGroup &b) { return aisleRank(a.key) < aisleRank(b.key); });
    return groups;
}

QList<ItemGroup> groupByRecipe(const QList<ShoppingListItem> &open)
{
    // An absent recipe id and an empty one both give the empty key and share one group.
    QList<ItemGroup> groups = groupsInFirstOrder(open, [](const ShoppingListItem &item) { return item.recipeId().value_or(QString()); });
    std::stable_partition(groups.begin(), groups.end(), [](const ItemGroup &group) { return !group.key.isEmpty(); });
    return groups;
}

QString categoryEmoji(const QString &id)
{
    return LocalizedDefaults::builtInShoppingCategoryEmoji(canonicalCategoryId(id)).value_or(u"📦"_s);
}

QString formatCategoryName(const QString &id)
{
    QString name = spacedCamelHumps(id);
    // Indexing the first character needs a text that is not empty.
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return name;
}

QString otherListsBadge(int total)
{
    if (total <= 0) {
        return {};
    }
    // A total of 7 gives "+7", 99 gives "+99" and 100 gives "+99+".
    return total < 100 ? u"+"_s + QString::number(total) : u"+99+"_s;
}

QString recipeRoute(const QString &recipeId)
{
    // A slash in the id is encoded too: "a/b" gives "/recipe/a%2Fb", so it cannot add a path
    // segment. The encoded bytes are plain ASCII, which makes the Latin-1 conversion lossless.
    return u"/recipe/"_s + QString::fromLatin1(QUrl::toPercentEncoding(recipeId));
}

} // namespace bw::shopping
