#pragma once

#include "app/database/tables/categories.h"
#include "app/database/tables/shoppinglists.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppDatabase;
// Only named in the watch* declarations; their callers include watchedquery.h.
template<typename T>
class WatchedQuery;
class Executor;

// One ingredient of a recipe sent to a shopping list. A line without a name is skipped; an ingredient
// without an aisle is filed under "other", while an empty aisle stays empty.
struct ShoppingIngredient
{
    QString name;
    // As the user sees it, for example a fraction.
    QString amount;
    QString unit;
    // A shopping_categories id; the callers take it from getShoppingCategory().
    std::optional<QString> categoryId;
};

// What a merge of recipe ingredients did to the list.
struct StackingResult
{
    // New items inserted.
    int added = 0;
    // Open items that the recipe's ingredients were stacked onto.
    int combined = 0;

    friend bool operator==(const StackingResult &, const StackingResult &) = default;
};

// The changes updateItem can make; a missing value keeps the column, so the aisle cannot be cleared.
struct ShoppingItemChanges
{
    std::optional<QString> name;
    std::optional<QString> shoppingCategoryId;
};

// The data access of shopping lists, their items and the aisles, over the executor of one job.
// Every removal is recorded in the sync journal with its tombstone in the same transaction, and every
// change of an aisle's name or position as a touched row.
class ShoppingDao
{
public:
    explicit ShoppingDao(Executor &executor) : m_executor(executor)
    {
    }

    // Lists, by name in SQLite's byte order (upper case before lower case).
    [[nodiscard]] QList<ShoppingList> getAllLists();
    [[nodiscard]] static WatchedQuery<QList<ShoppingList>> watchAllLists(AppDatabase &database);
    [[nodiscard]] std::optional<ShoppingList> getListById(const QString &listId);
    // A list marked default (if several are, any one of them).
    [[nodiscard]] std::optional<ShoppingList> getDefaultList();
    // The default list, else "list_default" when that list exists, else the first list by name, else
    // "list_default".
    [[nodiscard]] QString defaultListId();
    // Answers the row id of the new row.
    qint64 insertList(const ShoppingListsCompanion &list);
    // Answers the number of rows changed.
    int updateListName(const QString &listId, const QString &name);
    // Makes the list the only default one; an id that names no list leaves none.
    void setDefaultList(const QString &listId);
    // Removes the list and its items, with a tombstone for each. No other list becomes the default.
    void deleteList(const QString &listId);

    // The list's items by sort order.
    [[nodiscard]] QList<ShoppingListItem> getItemsForList(const QString &listId);
    // The list's items, unchecked before checked, each group by sort order.
    [[nodiscard]] static WatchedQuery<QList<ShoppingListItem>> watchItemsInList(AppDatabase &database, QString listId);
    // List id to the number of its unchecked items; a list without any has no entry.
    [[nodiscard]] static WatchedQuery<QHash<QString, int>> watchUncheckedCountsByList(AppDatabase &database);
    // The checked items of every list, the most recently changed first, at most 150: what was bought
    // lately. Items changed in the same second come newest row first.
    [[nodiscard]] static WatchedQuery<QList<ShoppingListItem>> watchRecentlyCheckedItems(AppDatabase &database);
    // Inserts the record as it is (nothing tests that its list exists); answers the new row id.
    qint64 insertItem(const ShoppingListItemsCompanion &item);
    // The update methods answer the number of rows changed.
    int updateItem(const QString &itemId, const ShoppingItemChanges &changes);
    // Sets the state given, whatever the stored one.
    int toggleItemChecked(const QString &itemId, bool checked);
    int checkAllItems(const QString &listId);
    int uncheckAllItems(const QString &listId);
    // The tombstone is recorded even for an id that names no item (then without its list).
    void deleteItem(const QString &itemId);
    void deleteCheckedItems(const QString &listId);
    // Removes the items in one transaction with their tombstones and answers the rows as they were,
    // in the order of the ids, for an undo; ids without an item are passed over.
    QList<ShoppingListItem> deleteItems(const QStringList &itemIds);
    // Brings removed items back exactly as they were (id, every column, time stamps) and takes back
    // their tombstones, all in one transaction; an item whose id exists again makes it fail whole.
    void restoreItems(const QList<ShoppingListItem> &items);
    // Stores the item anew on the target list under its id with one "_m<microseconds>" suffix, keeping
    // every other column but the update time; nothing happens when it is on that list already.
    void moveItemToList(const QString &itemId, const QString &targetListId);

    // Sends one recipe's ingredients to the list, in one transaction: an ingredient whose matching key
    // (normalizeIngredientName) an open item of the list has is stacked onto that item, every other one
    // becomes a new item. Each item made or stacked keeps in its note the item source list: one JSON
    // object per contribution, {"recipeId", "recipeName", "amount", "unit", "ingredientName"}, in the
    // order of first contribution; a recipe that contributes again replaces its earlier objects. No
    // amount is lost: amounts in units that cannot be added stay side by side ("1 cup + 100 g flour"),
    // and what an item held before it was first stacked onto stays as a contribution of its own.
    StackingResult addItemsFromRecipeWithStacking(
        const QList<ShoppingIngredient> &items, const QString &listId, const QString &recipeId, const QString &recipeName);

    // Aisles by sort order.
    [[nodiscard]] QList<ShoppingCategory> getAllShoppingCategories();
    [[nodiscard]] static WatchedQuery<QList<ShoppingCategory>> watchAllShoppingCategories(AppDatabase &database);
    // Answers the new row id.
    qint64 insertShoppingCategory(const ShoppingCategoriesCompanion &category);
    void updateShoppingCategoryName(const QString &categoryId, const QString &name);
    void updateShoppingCategorySortOrder(const QString &categoryId, qint64 sortOrder);
    // Removes the aisle with its tombstone, and in the same transaction takes it from every item filed
    // under it (each stamped as changed) and forgets the user's choices of it.
    void deleteShoppingCategory(const QString &categoryId);

    // The user's aisle choices: ingredient key to aisle id.
    [[nodiscard]] QHash<QString, QString> getUserIngredientMappings();

private:
    [[nodiscard]] QList<ShoppingListItem> itemsUncheckedFirst(const QString &listId);
    [[nodiscard]] QHash<QString, int> uncheckedCountsByList();
    [[nodiscard]] QList<ShoppingListItem> recentlyCheckedItems();
    // Item id to list id of the items that match the condition on shopping_list_items.
    [[nodiscard]] QHash<QString, QString> itemIds(const QString &condition, const SqlValues &parameters);
    int setCheckedForList(const QString &listId, bool checked);

    Executor &m_executor;
};

} // namespace bw

Q_DECLARE_TYPEINFO(bw::ShoppingIngredient, Q_RELOCATABLE_TYPE);
