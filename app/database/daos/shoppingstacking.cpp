// Merging the ingredients of a recipe into a shopping list, which stacks them onto the open items
// with the same ingredient; kept apart from the plain list and item operations in shoppingdao.cpp,
// as it alone needs the amount arithmetic and the JSON of the item sources.

#include "app/database/daos/shoppingdao.h"

#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/database/shoppingsourcetracker.h"
#include "app/platform/clock.h"
#include "app/utils/ingredient/amount.h"
#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/ingredient/amountsum.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The aisle of an ingredient that comes without one.
constexpr QStringView otherAisle = u"other";

QString joinedWithBlanks(const QStringList &parts)
{
    QStringList present = parts;
    present.removeAll(QString());
    return present.join(u' ');
}

// One amount of an ingredient, as texts; an empty unit is none.
struct Portion
{
    QString amount;
    QString unit;
};

// The recipe's lines of one ingredient after lines with the same matching key were collapsed, with
// the name of the first of them.
struct CollapsedIngredient
{
    QString key;
    QString name;
    std::optional<QString> categoryId;
    // The unit of the first line, for a line without an amount.
    QString firstUnit;
    AmountSum sum;

    // One portion per part of the sum (amounts that cannot be added stay apart), or one without an
    // amount.
    [[nodiscard]] QList<Portion> portions() const
    {
        if (sum.isEmpty()) {
            return { { QString(), firstUnit } };
        }
        QList<Portion> parts;
        for (const AmountWithUnit &part : sum.displayParts()) {
            parts.append({ part.amount, part.unit });
        }
        return parts;
    }
};

// Collapses the lines that share a matching key, in the order in which the keys first appear, adding
// their amounts by the shopping sum. Lines without a name are skipped.
QList<CollapsedIngredient> collapseByKey(const QList<ShoppingIngredient> &lines)
{
    QList<CollapsedIngredient> collapsed;
    QHash<QString, qsizetype> indexByKey;
    for (const ShoppingIngredient &line : lines) {
        if (line.name.isEmpty()) {
            continue;
        }
        const QString key = normalizeIngredientName(line.name);
        auto found = indexByKey.constFind(key);
        if (found == indexByKey.cend()) {
            found = indexByKey.insert(key, collapsed.size());
            collapsed.append({ key, line.name, line.categoryId, line.unit, {} });
        }
        collapsed[*found].sum.add(line.amount, line.unit);
    }
    return collapsed;
}

QString sourceText(const ShoppingSource &source)
{
    return joinedWithBlanks({ source.value(u"amount"_s), source.value(u"unit"_s), source.value(u"ingredientName"_s) });
}

// The text of an item made from recipes: the sum of its sources' amounts and the first source's
// ingredient name; sums in units that cannot be added are joined by " + ". The sum keeps its running
// unit (no move to a larger one). A single source, or sources without any amount, give the first
// source as written.
QString buildCombinedDisplayName(const QList<ShoppingSource> &sources)
{
    if (sources.isEmpty()) {
        return {};
    }
    const ShoppingSource &first = sources.first();
    if (sources.size() == 1) {
        return sourceText(first);
    }
    AmountSum sum;
    for (const ShoppingSource &source : sources) {
        sum.add(source.value(u"amount"_s), source.value(u"unit"_s));
    }
    if (sum.isEmpty()) {
        return sourceText(first);
    }
    return joinedWithBlanks({ AmountSum::joined(sum.runningParts()), first.value(u"ingredientName"_s) });
}

QList<ShoppingSource> sourceTexts(const QList<Json> &sources)
{
    QList<ShoppingSource> texts;
    for (const Json &source : sources) {
        texts.append(ShoppingSourceTracker::sourceOf(source));
    }
    return texts;
}

QString sourceListText(const QList<Json> &sources)
{
    Json array = Json::array();
    for (const Json &source : sources) {
        array.push_back(source);
    }
    return toJsonText(array);
}

Json contribution(const QString &recipeId, const QString &recipeName, const Portion &portion, const QString &ingredientName)
{
    Json object = Json::object();
    object["recipeId"] = jsonString(recipeId);
    object["recipeName"] = jsonString(recipeName);
    object["amount"] = jsonString(portion.amount);
    object["unit"] = jsonString(portion.unit);
    object["ingredientName"] = jsonString(ingredientName);
    return object;
}

// What an item held before anything was stacked onto it, when its note holds no source list: the
// amount in its text, credited to its recipe, or to no recipe for an item typed by hand.
Json heldContribution(const ShoppingListItem &item)
{
    const ParsedIngredient parsed = parseIngredient(item.name());
    const Portion held { parsed.quantity ? formatAmount(*parsed.quantity) : QString(), parsed.unit.value_or(QString()) };
    return contribution(item.recipeId().value_or(QString()), QString(), held, parsed.ingredientName);
}

// Puts the recipe's contributions where its first earlier one was, dropping the others, or after all
// sources when it had none.
QList<Json> withContributions(const QList<Json> &sources, const QString &recipeId, const QList<Json> &contributions)
{
    QList<Json> merged;
    qsizetype position = -1;
    for (const Json &source : sources) {
        if (ShoppingSourceTracker::sourceOf(source).value(u"recipeId"_s) != recipeId) {
            merged.append(source);
        } else if (position < 0) {
            position = merged.size();
        }
    }
    if (position < 0) {
        position = merged.size();
    }
    for (const Json &added : contributions) {
        merged.insert(position++, added);
    }
    return merged;
}

// The matching key of an open item. An item made from recipes is keyed by the ingredient its sources
// name, because its text may join several amounts ("1 cup + 100 g flour"); any other item by the
// ingredient name in its text.
QString matchingKeyOf(const ShoppingListItem &item)
{
    const QList<ShoppingSource> sources = ShoppingSourceTracker::parseSources(item.note());
    const QString sourceName = sources.isEmpty() ? QString() : sources.first().value(u"ingredientName"_s);
    return normalizeIngredientName(sourceName.isEmpty() ? parseIngredient(item.name()).ingredientName : sourceName);
}

// When several open items share a key, the last one read receives the stack.
QHash<QString, ShoppingListItem> openItemsByKey(Executor &executor, const QString &listId)
{
    QHash<QString, ShoppingListItem> items;
    for (const ShoppingListItem &item : ShoppingListItemsTable::select(executor, u"WHERE \"list_id\" = ? AND \"is_checked\" = 0"_s, { listId })) {
        items.insert(matchingKeyOf(item), item);
    }
    return items;
}

// What every item written by one merge shares.
struct MergeContext
{
    Executor &executor;
    QString listId;
    QString recipeId;
    QString recipeName;
    QDateTime now;
};

QList<Json> contributionsOf(const MergeContext &merge, const CollapsedIngredient &ingredient)
{
    QList<Json> contributions;
    for (const Portion &portion : ingredient.portions()) {
        contributions.append(contribution(merge.recipeId, merge.recipeName, portion, ingredient.name));
    }
    return contributions;
}

void insertNewItem(const MergeContext &merge, const QString &id, int sortOrder, const QString &category, const QList<Json> &sources)
{
    ShoppingListItemsTable::insert(merge.executor,
        {
            .id = id,
            .listId = merge.listId,
            .name = buildCombinedDisplayName(sourceTexts(sources)),
            .shoppingCategoryId = category,
            .note = sourceListText(sources),
            .sortOrder = sortOrder,
            .recipeId = merge.recipeId,
            .createdAt = merge.now,
            .updatedAt = merge.now,
        });
}

void stackOnto(const MergeContext &merge, const ShoppingListItem &item, const QString &category, const QList<Json> &contributions)
{
    QList<Json> sources = ShoppingSourceTracker::parseSourceObjects(item.note());
    if (sources.isEmpty()) {
        sources.append(heldContribution(item));
    }
    sources = withContributions(sources, merge.recipeId, contributions);
    ShoppingListItemsTable::update(merge.executor,
        {
            .name = buildCombinedDisplayName(sourceTexts(sources)),
            .shoppingCategoryId = category,
            .note = sourceListText(sources),
            .recipeId = merge.recipeId,
            .updatedAt = merge.now,
        },
        u"\"id\" = ?"_s,
        { item.id() });
}

} // namespace

StackingResult ShoppingDao::addItemsFromRecipeWithStacking(
    const QList<ShoppingIngredient> &items, const QString &listId, const QString &recipeId, const QString &recipeName)
{
    return m_executor.transaction([&](Executor &executor) {
        const QString idStem = newTimeId(u"item_", executor.clock()) + u'_';
        const MergeContext merge { executor, listId, recipeId, recipeName, executor.clock().nowLocal() };
        const QHash<QString, ShoppingListItem> openItems = openItemsByKey(executor, listId);
        StackingResult result;
        for (const CollapsedIngredient &ingredient : collapseByKey(items)) {
            const QString category = ingredient.categoryId.value_or(otherAisle.toString());
            const auto open = openItems.constFind(ingredient.key);
            if (open == openItems.cend()) {
                insertNewItem(merge, idStem + QString::number(result.added), result.added, category, contributionsOf(merge, ingredient));
                ++result.added;
            } else {
                stackOnto(merge, *open, category, contributionsOf(merge, ingredient));
                ++result.combined;
            }
        }
        return result;
    });
}

} // namespace bw
