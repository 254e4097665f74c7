#include "app/database/daos/shoppingdao.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/database/shoppingsourcetracker.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/useringredientmappings.h"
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

// The seeded list, also the answer when no list can be found.
constexpr QStringView fallbackListId = u"list_default";
// The aisle of an ingredient that comes without one.
constexpr QStringView otherAisle = u"other";

template<typename Row>
std::optional<Row> firstOf(const QList<Row> &rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional<Row>(rows.first());
}

bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// The id without the "_m" and digits that an earlier move appended, so that an item moved again
// carries one such mark, not two.
QString withoutMoveMark(const QString &id)
{
    qsizetype digitsStart = id.size();
    while (digitsStart > 0 && isAsciiDigit(id.at(digitsStart - 1))) {
        --digitsStart;
    }
    if (digitsStart == id.size() || !QStringView(id).first(digitsStart).endsWith(u"_m")) {
        return id;
    }
    return id.first(digitsStart - 2);
}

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

QList<ShoppingList> ShoppingDao::getAllLists()
{
    return ShoppingListsTable::select(m_executor, u"ORDER BY \"name\""_s);
}

WatchedQuery<QList<ShoppingList>> ShoppingDao::watchAllLists(AppDatabase &database)
{
    return { database, { ShoppingListsTable::name() }, [](Executor &executor) { return ShoppingDao(executor).getAllLists(); } };
}

std::optional<ShoppingList> ShoppingDao::getListById(const QString &listId)
{
    return firstOf(ShoppingListsTable::select(m_executor, u"WHERE \"id\" = ?"_s, { listId }));
}

std::optional<ShoppingList> ShoppingDao::getDefaultList()
{
    return firstOf(ShoppingListsTable::select(m_executor, u"WHERE \"is_default\" = 1 LIMIT 1"_s));
}

QString ShoppingDao::defaultListId()
{
    if (const std::optional<ShoppingList> list = getDefaultList()) {
        return list->id();
    }
    if (getListById(fallbackListId.toString())) {
        return fallbackListId.toString();
    }
    const std::optional<ShoppingList> first = firstOf(ShoppingListsTable::select(m_executor, u"ORDER BY \"name\" LIMIT 1"_s));
    return first ? first->id() : fallbackListId.toString();
}

qint64 ShoppingDao::insertList(const ShoppingListsCompanion &list)
{
    ShoppingListsTable::insert(m_executor, list);
    return m_executor.lastInsertRowId();
}

int ShoppingDao::updateListName(const QString &listId, const QString &name)
{
    return ShoppingListsTable::update(m_executor, { .name = name, .updatedAt = m_executor.clock().nowLocal() }, u"\"id\" = ?"_s, { listId });
}

void ShoppingDao::setDefaultList(const QString &listId)
{
    m_executor.transaction([&listId](Executor &executor) {
        const QDateTime now = executor.clock().nowLocal();
        ShoppingListsTable::update(executor, { .isDefault = false, .updatedAt = now }, u"\"is_default\" = 1"_s);
        ShoppingListsTable::update(executor, { .isDefault = true, .updatedAt = now }, u"\"id\" = ?"_s, { listId });
    });
}

void ShoppingDao::deleteList(const QString &listId)
{
    m_executor.transaction([this, &listId](Executor &executor) {
        const QHash<QString, QString> items = itemIds(u"\"list_id\" = ?"_s, { listId });
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"list_id\" = ?"_s, { listId });
        executor.execute(u"DELETE FROM \"shopping_lists\" WHERE \"id\" = ?"_s, { listId });
        SyncJournal::recordDeletions(executor, JournalEntity::shoppingListItems, items.keys(), items);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingLists, listId);
    });
}

QList<ShoppingListItem> ShoppingDao::getItemsForList(const QString &listId)
{
    return ShoppingListItemsTable::select(m_executor, u"WHERE \"list_id\" = ? ORDER BY \"sort_order\""_s, { listId });
}

WatchedQuery<QList<ShoppingListItem>> ShoppingDao::watchItemsInList(AppDatabase &database, QString listId)
{
    return { database, { ShoppingListItemsTable::name() }, [listId = std::move(listId)](Executor &executor) {
                return ShoppingDao(executor).itemsUncheckedFirst(listId);
            } };
}

WatchedQuery<QHash<QString, int>> ShoppingDao::watchUncheckedCountsByList(AppDatabase &database)
{
    return { database, { ShoppingListItemsTable::name() }, [](Executor &executor) { return ShoppingDao(executor).uncheckedCountsByList(); } };
}

QList<ShoppingListItem> ShoppingDao::itemsUncheckedFirst(const QString &listId)
{
    return ShoppingListItemsTable::select(m_executor, u"WHERE \"list_id\" = ? ORDER BY \"is_checked\", \"sort_order\""_s, { listId });
}

QHash<QString, int> ShoppingDao::uncheckedCountsByList()
{
    QHash<QString, int> counts;
    const QString sql = u"SELECT \"list_id\", count(*) AS \"unchecked\" FROM \"shopping_list_items\" WHERE \"is_checked\" = 0 GROUP BY \"list_id\""_s;
    for (const ResultRow &row : m_executor.select(sql)) {
        counts.insert(row.value(u"list_id").toText(), int(row.value(u"unchecked").toInteger()));
    }
    return counts;
}

qint64 ShoppingDao::insertItem(const ShoppingListItemsCompanion &item)
{
    ShoppingListItemsTable::insert(m_executor, item);
    return m_executor.lastInsertRowId();
}

int ShoppingDao::updateItem(const QString &itemId, const ShoppingItemChanges &changes)
{
    ShoppingListItemsCompanion record { .updatedAt = m_executor.clock().nowLocal() };
    if (changes.name) {
        record.name = *changes.name;
    }
    if (changes.shoppingCategoryId) {
        record.shoppingCategoryId = *changes.shoppingCategoryId;
    }
    return ShoppingListItemsTable::update(m_executor, record, u"\"id\" = ?"_s, { itemId });
}

int ShoppingDao::toggleItemChecked(const QString &itemId, bool checked)
{
    return ShoppingListItemsTable::update(m_executor, { .isChecked = checked, .updatedAt = m_executor.clock().nowLocal() }, u"\"id\" = ?"_s, { itemId });
}

int ShoppingDao::checkAllItems(const QString &listId)
{
    return setCheckedForList(listId, true);
}

int ShoppingDao::uncheckAllItems(const QString &listId)
{
    return setCheckedForList(listId, false);
}

int ShoppingDao::setCheckedForList(const QString &listId, bool checked)
{
    return ShoppingListItemsTable::update(m_executor, { .isChecked = checked, .updatedAt = m_executor.clock().nowLocal() }, u"\"list_id\" = ?"_s, { listId });
}

void ShoppingDao::deleteItem(const QString &itemId)
{
    m_executor.transaction([this, &itemId](Executor &executor) {
        const QHash<QString, QString> items = itemIds(u"\"id\" = ?"_s, { itemId });
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { itemId });
        const auto list = items.constFind(itemId);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, itemId, list == items.cend() ? std::nullopt : std::optional<QString>(*list));
    });
}

void ShoppingDao::deleteCheckedItems(const QString &listId)
{
    m_executor.transaction([this, &listId](Executor &executor) {
        const QString checkedOfList = u"\"list_id\" = ? AND \"is_checked\" = 1"_s;
        const QHash<QString, QString> items = itemIds(checkedOfList, { listId });
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE "_s % checkedOfList, { listId });
        SyncJournal::recordDeletions(executor, JournalEntity::shoppingListItems, items.keys(), items);
    });
}

void ShoppingDao::moveItemToList(const QString &itemId, const QString &targetListId)
{
    m_executor.transaction([&itemId, &targetListId](Executor &executor) {
        const std::optional<ShoppingListItem> item = firstOf(ShoppingListItemsTable::select(executor, u"WHERE \"id\" = ?"_s, { itemId }));
        if (!item || item->listId() == targetListId) {
            return;
        }
        ShoppingListItemsCompanion moved = ShoppingListItemsTable::toCompanion(*item);
        moved.id = newMicrosTimeId(QString(withoutMoveMark(itemId) % u"_m"), executor.clock());
        moved.listId = targetListId;
        moved.updatedAt = executor.clock().nowLocal();
        ShoppingListItemsTable::insert(executor, moved);
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { itemId });
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, itemId, item->listId());
    });
}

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

QList<ShoppingCategory> ShoppingDao::getAllShoppingCategories()
{
    return ShoppingCategoriesTable::select(m_executor, u"ORDER BY \"sort_order\""_s);
}

WatchedQuery<QList<ShoppingCategory>> ShoppingDao::watchAllShoppingCategories(AppDatabase &database)
{
    return { database, { ShoppingCategoriesTable::name() }, [](Executor &executor) { return ShoppingDao(executor).getAllShoppingCategories(); } };
}

qint64 ShoppingDao::insertShoppingCategory(const ShoppingCategoriesCompanion &category)
{
    ShoppingCategoriesTable::insert(m_executor, category);
    return m_executor.lastInsertRowId();
}

void ShoppingDao::updateShoppingCategoryName(const QString &categoryId, const QString &name)
{
    m_executor.transaction([&categoryId, &name](Executor &executor) {
        ShoppingCategoriesTable::update(executor, { .name = name }, u"\"id\" = ?"_s, { categoryId });
        SyncJournal::touch(executor, JournalEntity::shoppingCategories, categoryId);
    });
}

void ShoppingDao::updateShoppingCategorySortOrder(const QString &categoryId, qint64 sortOrder)
{
    m_executor.transaction([&categoryId, sortOrder](Executor &executor) {
        ShoppingCategoriesTable::update(executor, { .sortOrder = sortOrder }, u"\"id\" = ?"_s, { categoryId });
        SyncJournal::touch(executor, JournalEntity::shoppingCategories, categoryId);
    });
}

void ShoppingDao::deleteShoppingCategory(const QString &categoryId)
{
    m_executor.transaction([&categoryId](Executor &executor) {
        executor.execute(u"DELETE FROM \"shopping_categories\" WHERE \"id\" = ?"_s, { categoryId });
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingCategories, categoryId);
    });
}

QHash<QString, QString> ShoppingDao::getUserIngredientMappings()
{
    QHash<QString, QString> mappings;
    for (const UserIngredientMapping &mapping : UserIngredientMappingsTable::select(m_executor)) {
        mappings.insert(mapping.ingredient(), mapping.shoppingCategoryId());
    }
    return mappings;
}

QHash<QString, QString> ShoppingDao::itemIds(const QString &condition, const SqlValues &parameters)
{
    QHash<QString, QString> lists;
    for (const ResultRow &row : m_executor.select(u"SELECT \"id\", \"list_id\" FROM \"shopping_list_items\" WHERE "_s % condition, parameters)) {
        lists.insert(row.value(u"id").toText(), row.value(u"list_id").toText());
    }
    return lists;
}

} // namespace bw
