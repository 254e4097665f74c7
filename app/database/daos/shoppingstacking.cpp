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
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The aisle of an ingredient that comes without one.
constexpr QStringView otherAisle = u"other";

std::optional<QString> unitOrNone(const QString &unit)
{
    return unit.isEmpty() ? std::nullopt : std::optional<QString>(unit);
}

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

// The recipe's lines of one ingredient after lines with the same matching key were collapsed: either
// one portion whose amount is empty or does not parse, or portions whose amounts parse, in units that
// cannot be added to each other.
struct CollapsedIngredient
{
    QString key;
    QString name;
    std::optional<QString> categoryId;
    QList<Portion> portions;

    [[nodiscard]] bool hasAmount() const
    {
        return parseAmount(portions.first().amount).has_value();
    }
};

CollapsedIngredient collapsedFrom(const QString &key, const ShoppingIngredient &line)
{
    return { key, line.name, line.categoryId, { { line.amount, line.unit } } };
}

// Two lines of one recipe in units that can be added; the sum moves to a larger unit where it reads
// cleanly there (3 tsp become 1 tbsp).
Portion sumOf(const Portion &portion, const Portion &added, double addedAmount)
{
    const UnitAmount sum = combineAmounts(unitOrNone(portion.unit), unitOrNone(added.unit), parseAmount(portion.amount).value_or(0), addedAmount);
    if (!sum.unit) {
        return { formatAmount(sum.amount), {} };
    }
    const AmountWithUnit written = formatScaledWithUnit(sum.amount, *sum.unit);
    return { written.amount, written.unit };
}

// Adds the amount to the first portion it can be added to, or keeps it beside them: an amount in a
// unit that cannot be added is never dropped.
void addPortion(QList<Portion> &portions, const Portion &added, double addedAmount)
{
    for (Portion &portion : portions) {
        if (areUnitsCompatible(unitOrNone(portion.unit), unitOrNone(added.unit))) {
            portion = sumOf(portion, added, addedAmount);
            return;
        }
    }
    portions.append(added);
}

// Collapses the lines that share a matching key, in the order in which the keys first appear; a line
// whose amount does not parse gives way to one whose amount does. Lines without a name are skipped.
QList<CollapsedIngredient> collapseByKey(const QList<ShoppingIngredient> &lines)
{
    QList<CollapsedIngredient> collapsed;
    QHash<QString, qsizetype> indexByKey;
    for (const ShoppingIngredient &line : lines) {
        if (line.name.isEmpty()) {
            continue;
        }
        const QString key = normalizeIngredientName(line.name);
        const auto found = indexByKey.constFind(key);
        if (found == indexByKey.cend()) {
            indexByKey.insert(key, collapsed.size());
            collapsed.append(collapsedFrom(key, line));
            continue;
        }
        CollapsedIngredient &entry = collapsed[*found];
        const std::optional<double> amount = parseAmount(line.amount);
        if (!amount) {
            continue;
        }
        if (entry.hasAmount()) {
            addPortion(entry.portions, { line.amount, line.unit }, *amount);
        } else {
            entry = collapsedFrom(key, line);
        }
    }
    return collapsed;
}

// The running totals of a source list, one per group of units that can be added to each other.
void addToTotals(QList<UnitAmount> &totals, const std::optional<QString> &unit, double amount)
{
    const auto sameUnit = std::find_if(totals.begin(), totals.end(), [&unit](const UnitAmount &total) { return total.unit == unit; });
    if (sameUnit != totals.end()) {
        sameUnit->amount += amount;
        return;
    }
    const auto compatible = std::find_if(totals.begin(), totals.end(), [&unit](const UnitAmount &total) { return areUnitsCompatible(total.unit, unit); });
    if (compatible != totals.end()) {
        *compatible = combineAmounts(compatible->unit, unit, compatible->amount, amount);
        return;
    }
    totals.append({ amount, unit });
}

// Nothing when an amount does not parse; sources without an amount add nothing.
std::optional<QList<UnitAmount>> totalsOf(const QList<ShoppingSource> &sources)
{
    QList<UnitAmount> totals;
    for (const ShoppingSource &source : sources) {
        const QString amountText = source.value(u"amount"_s);
        if (amountText.isEmpty()) {
            continue;
        }
        const std::optional<double> amount = parseAmount(amountText);
        if (!amount) {
            return std::nullopt;
        }
        addToTotals(totals, unitOrNone(source.value(u"unit"_s)), *amount);
    }
    return totals;
}

QString sourceText(const ShoppingSource &source)
{
    return joinedWithBlanks({ source.value(u"amount"_s), source.value(u"unit"_s), source.value(u"ingredientName"_s) });
}

// The text of an item made from recipes: the sum of its sources' amounts and the first source's
// ingredient name; sums in units that cannot be added are joined by " + ". The sum keeps its unit
// (no move to a larger one). When an amount does not parse, or none is given, the first source alone.
QString buildCombinedDisplayName(const QList<ShoppingSource> &sources)
{
    if (sources.isEmpty()) {
        return {};
    }
    const ShoppingSource &first = sources.first();
    const std::optional<QList<UnitAmount>> totals = sources.size() > 1 ? totalsOf(sources) : std::nullopt;
    if (!totals || totals->isEmpty()) {
        return sourceText(first);
    }
    QStringList amounts;
    for (const UnitAmount &total : *totals) {
        amounts.append(joinedWithBlanks({ formatAmount(total.amount), total.unit.value_or(QString()) }));
    }
    return joinedWithBlanks({ amounts.join(u" + "_s), first.value(u"ingredientName"_s) });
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
    for (const Portion &portion : ingredient.portions) {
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
