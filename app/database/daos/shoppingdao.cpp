/*
 * Reads and writes shopping lists, their items and the aisles through one executor. An item
 * removal first reads the ids and list ids of the rows, then deletes them and hands both to the
 * sync journal, all in one transaction, so a row and its tombstone change together. Updates of
 * lists and items stamp the update time from the executor's clock, while changes to an aisle are
 * noted by touching its journal entry. The watch methods run the same reads as the plain ones, on
 * a short-lived ShoppingDao built over the executor their closure is given.
 */
#include "app/database/daos/shoppingdao.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/useringredientmappings.h"
#include "app/database/watchedquery.h"
#include "app/platform/clock.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The seeded list, also the answer when no list can be found.
constexpr QStringView fallbackListId = u"list_default";

// Copies the first row out, so the result stays valid after the list of rows is gone. The empty
// test has to come first, since first() may not be called on an empty list.
template<typename Row>
std::optional<Row> firstOf(const QList<Row> &rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional<Row>(rows.first());
}

// QChar::isDigit would also accept the decimal digits of other scripts; only 0 to 9 count as part
// of a move mark.
bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// The id without the "_m" and digits that an earlier move appended, so that an item moved again
// carries one such mark, not two.
QString withoutMoveMark(const QString &id)
{
    // Walks back over the trailing digits. For "milk_m1700" digitsStart goes from 10 to 6, the
    // first 6 characters "milk_m" end in "_m", and the first 4, "milk", are returned.
    qsizetype digitsStart = id.size();
    while (digitsStart > 0 && isAsciiDigit(id.at(digitsStart - 1))) {
        --digitsStart;
    }
    // An id without trailing digits, such as "milk_m", and one whose digits follow something else,
    // such as "item_42", come back whole. An id of digits alone leaves an empty prefix, which does
    // not end in "_m" either.
    if (digitsStart == id.size() || !QStringView(id).first(digitsStart).endsWith(u"_m")) {
        return id;
    }
    // Two is the length of "_m"; the endsWith test above guarantees that digitsStart is at least
    // that.
    return id.first(digitsStart - 2);
}

} // namespace

QList<ShoppingList> ShoppingDao::getAllLists()
{
    return ShoppingListsTable::select(m_executor, u"ORDER BY \"name\""_s);
}

WatchedQuery<QList<ShoppingList>> ShoppingDao::watchAllLists(AppDatabase &database)
{
    // The set names the table that the closure reads, so it has to grow with the read if
    // getAllLists ever uses another one.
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
    // The id answered need not belong to a row: with no lists at all it is still "list_default",
    // so a caller that needs the list itself has to look it up.
    return first ? first->id() : fallbackListId.toString();
}

qint64 ShoppingDao::insertList(const ShoppingListsCompanion &list)
{
    ShoppingListsTable::insert(m_executor, list);
    // SQLite keeps one last row id per connection, so this must follow the insert directly. It is
    // the integer row id, not the text id of the list.
    return m_executor.lastInsertRowId();
}

int ShoppingDao::updateListName(const QString &listId, const QString &name)
{
    // Fields not named in the companion stay absent, and their columns keep their values.
    return ShoppingListsTable::update(m_executor, { .name = name, .updatedAt = m_executor.clock().nowLocal() }, u"\"id\" = ?"_s, { listId });
}

void ShoppingDao::setDefaultList(const QString &listId)
{
    // The old mark is cleared before the new one is set; the other way round, the clearing update
    // would also take the mark from the chosen list. Choosing the list that is already default
    // clears and sets it again, so it ends up marked with a new update time. The transaction keeps
    // the state in between, with no default, from being stored on its own.
    m_executor.transaction([&listId](Executor &executor) {
        const QDateTime now = executor.clock().nowLocal();
        ShoppingListsTable::update(executor, { .isDefault = false, .updatedAt = now }, u"\"is_default\" = 1"_s);
        ShoppingListsTable::update(executor, { .isDefault = true, .updatedAt = now }, u"\"id\" = ?"_s, { listId });
    });
}

void ShoppingDao::deleteList(const QString &listId)
{
    m_executor.transaction([this, &listId](Executor &executor) {
        // Read before the deletes: afterwards the rows are gone and there would be no ids left to
        // record.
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
    // The closure owns the id, because it can run after this call has returned; a reference to the
    // parameter would dangle by then.
    return { database, { ShoppingListItemsTable::name() }, [listId = std::move(listId)](Executor &executor) {
                return ShoppingDao(executor).itemsUncheckedFirst(listId);
            } };
}

WatchedQuery<QHash<QString, int>> ShoppingDao::watchUncheckedCountsByList(AppDatabase &database)
{
    return { database, { ShoppingListItemsTable::name() }, [](Executor &executor) { return ShoppingDao(executor).uncheckedCountsByList(); } };
}

WatchedQuery<QList<ShoppingListItem>> ShoppingDao::watchRecentlyCheckedItems(AppDatabase &database)
{
    return { database, { ShoppingListItemsTable::name() }, [](Executor &executor) { return ShoppingDao(executor).recentlyCheckedItems(); } };
}

QList<ShoppingListItem> ShoppingDao::itemsUncheckedFirst(const QString &listId)
{
    // Unchecked is 0 and checked is 1, so ascending order puts open items first: an open item with
    // sort order 5 comes before a checked one with sort order 1.
    return ShoppingListItemsTable::select(m_executor, u"WHERE \"list_id\" = ? ORDER BY \"is_checked\", \"sort_order\""_s, { listId });
}

QList<ShoppingListItem> ShoppingDao::recentlyCheckedItems()
{
    // The update time is stored in whole seconds; the row id orders the items of one second.
    return ShoppingListItemsTable::select(m_executor, u"WHERE \"is_checked\" = 1 ORDER BY \"updated_at\" DESC, \"rowid\" DESC LIMIT 150"_s);
}

QHash<QString, int> ShoppingDao::uncheckedCountsByList()
{
    QHash<QString, int> counts;
    // The WHERE runs before the grouping, so a list with only checked items yields no row. Reading
    // the hash with value(listId) still gives 0 for it.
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
    // The update time is set before any change is looked at, so a call with no changes still
    // stamps the item. An empty name is a value like any other and is stored.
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
    // The time is stamped even if the state stays the same, so checking a checked item again moves
    // it to the front of the recently checked ones.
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
    // Matches by list alone, so items already in the wanted state are stamped too. After
    // checkAllItems the whole list shares one update time, and recentlyCheckedItems orders those
    // items by row id.
    return ShoppingListItemsTable::update(m_executor, { .isChecked = checked, .updatedAt = m_executor.clock().nowLocal() }, u"\"list_id\" = ?"_s, { listId });
}

void ShoppingDao::deleteItem(const QString &itemId)
{
    m_executor.transaction([this, &itemId](Executor &executor) {
        const QHash<QString, QString> items = itemIds(u"\"id\" = ?"_s, { itemId });
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { itemId });
        // An unknown id leaves the map empty, so the iterator is compared with the end before it
        // is read.
        const auto list = items.constFind(itemId);
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, itemId, list == items.cend() ? std::nullopt : std::optional<QString>(*list));
    });
}

void ShoppingDao::deleteCheckedItems(const QString &listId)
{
    m_executor.transaction([this, &listId](Executor &executor) {
        // One condition serves both the read and the delete, so that the tombstones name exactly
        // the rows removed. Changing it in one place only would break that match.
        const QString checkedOfList = u"\"list_id\" = ? AND \"is_checked\" = 1"_s;
        const QHash<QString, QString> items = itemIds(checkedOfList, { listId });
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE "_s % checkedOfList, { listId });
        SyncJournal::recordDeletions(executor, JournalEntity::shoppingListItems, items.keys(), items);
    });
}

QList<ShoppingListItem> ShoppingDao::deleteItems(const QStringList &itemIds)
{
    return m_executor.transaction([&itemIds](Executor &executor) {
        QList<ShoppingListItem> removed;
        QHash<QString, QString> lists;
        // Each row is read whole before it is deleted, as the caller gets it back for
        // restoreItems. A repeated id finds no row the second time, so the ids a, b, a give the
        // rows a and b, and one tombstone each.
        for (const QString &id : itemIds) {
            const std::optional<ShoppingListItem> item = firstOf(ShoppingListItemsTable::select(executor, u"WHERE \"id\" = ?"_s, { id }));
            if (!item || lists.contains(id)) {
                continue;
            }
            executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { id });
            lists.insert(id, item->listId());
            removed.append(*item);
        }
        // Built from the rows removed and not from the ids passed in, so an id without an item
        // gets no tombstone here, unlike in deleteItem.
        QStringList ids;
        for (const ShoppingListItem &item : removed) {
            ids.append(item.id());
        }
        SyncJournal::recordDeletions(executor, JournalEntity::shoppingListItems, ids, lists);
        return removed;
    });
}

void ShoppingDao::restoreItems(const QList<ShoppingListItem> &items)
{
    m_executor.transaction([&items](Executor &executor) {
        QStringList ids;
        for (const ShoppingListItem &item : items) {
            ShoppingListItemsTable::insert(executor, ShoppingListItemsTable::toCompanion(item));
            ids.append(item.id());
        }
        // Belongs in the same transaction as the inserts: an item restored with its tombstone left
        // in place would be both present and recorded as deleted.
        SyncJournal::withdrawDeletions(executor, JournalEntity::shoppingListItems, ids);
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
        // The moved row needs an id of its own: the old row still exists when it is inserted, and
        // the tombstone below names the old id. Moving "milk_m1700" gives "milk_m" followed by the
        // new time, not "milk_m1700_m" and the time.
        moved.id = newMicrosTimeId(QString(withoutMoveMark(itemId) % u"_m"), executor.clock());
        moved.listId = targetListId;
        moved.updatedAt = executor.clock().nowLocal();
        ShoppingListItemsTable::insert(executor, moved);
        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { itemId });
        // The item was read before the move, so its listId() is still the list it left, which is
        // where the deletion belongs.
        SyncJournal::recordDeletion(executor, JournalEntity::shoppingListItems, itemId, item->listId());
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
    // Journalled as touched, as an edit is: found by its creation time alone, a category made on a
    // clock set back since the last sync would never be sent.
    return m_executor.transaction([&category](Executor &executor) {
        ShoppingCategoriesTable::insert(executor, category);
        // Taken before the touch, since a row inserted by the journal would replace the
        // connection's last row id.
        const qint64 rowId = executor.lastInsertRowId();
        // The id can be absent from the record or present but null, hence two tests. In either
        // case the aisle is inserted without being journalled, as there is no id to record.
        if (category.id.isPresent() && category.id.get()) {
            SyncJournal::touch(executor, JournalEntity::shoppingCategories, *category.id.get());
        }
        return rowId;
    });
}

void ShoppingDao::updateShoppingCategoryName(const QString &categoryId, const QString &name)
{
    m_executor.transaction([&categoryId, &name](Executor &executor) {
        ShoppingCategoriesTable::update(executor, { .name = name }, u"\"id\" = ?"_s, { categoryId });
        // The update sets no time on the aisle itself, so this entry is what marks the change. It
        // is made even if the id matched no row.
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
        // The update time tells the sync which items changed; the lists then file them by name.
        ShoppingListItemsCompanion uncategorised { .shoppingCategoryId = std::nullopt, .updatedAt = executor.clock().nowLocal() };
        // A present null clears the column, whereas an absent field, as updateItem leaves it for a
        // missing value, would keep it. The condition spans all lists but stamps only the items
        // that were filed under this aisle.
        ShoppingListItemsTable::update(executor, uncategorised, u"\"shopping_category_id\" = ?"_s, { categoryId });
        // A choice left pointing at the section would keep filing new items under it.
        executor.execute(u"DELETE FROM \"user_ingredient_mappings\" WHERE \"shopping_category_id\" = ?"_s, { categoryId });
    });
}

QHash<QString, QString> ShoppingDao::getUserIngredientMappings()
{
    QHash<QString, QString> mappings;
    for (const UserIngredientMapping &mapping : UserIngredientMappingsTable::select(m_executor)) {
        // If an ingredient occurred in two rows, the one read later would win.
        mappings.insert(mapping.ingredient(), mapping.shoppingCategoryId());
    }
    return mappings;
}

// The condition is pasted into the SQL text, so it should be fixed text with a ? for each value,
// and the values go in parameters in the same order. Callers that delete must call this first,
// within their transaction.
QHash<QString, QString> ShoppingDao::itemIds(const QString &condition, const SqlValues &parameters)
{
    QHash<QString, QString> lists;
    for (const ResultRow &row : m_executor.select(u"SELECT \"id\", \"list_id\" FROM \"shopping_list_items\" WHERE "_s % condition, parameters)) {
        lists.insert(row.value(u"id").toText(), row.value(u"list_id").toText());
    }
    return lists;
}

} // namespace bw
