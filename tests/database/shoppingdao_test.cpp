/*
 * Exercises ShoppingDao against a real database: lists, items and aisles, the tombstones and
 * touched marks that their changes leave for the sync, and the merging of recipe ingredients into
 * a list. Most tests run on an executor directly, with a clock that moves only when told to, so
 * time stamps can be compared exactly. The merge tests add ingredients recipe by recipe and then
 * read the item's name, which shows the sum, and its note, which holds the contributions as JSON.
 * The last group goes through the asynchronous AppDatabase to check the watched queries.
 */
#include "app/database/daos/shoppingdao.h"

#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/shoppingsourcetracker.h"
#include "app/database/syncjournal.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// A tombstone as the tests compare it: entity, id and parent.
struct Tombstone
{
    QString entity;
    QString id;
    // The id of the list for an item whose list was known when it was deleted, otherwise empty, as
    // for lists and aisles.
    std::optional<QString> parent;

    friend bool operator==(const Tombstone &, const Tombstone &) = default;
};

void PrintTo(const Tombstone &tombstone, std::ostream *out)
{
    *out << tombstone.entity.toStdString() << '/' << tombstone.id.toStdString() << " parent " << tombstone.parent.value_or(u"none"_s).toStdString();
}

// Gives each test a fresh seeded database, with short helpers for inserting and reading rows.
class ShoppingDaoTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    // A new object for each call, working on the one executor, so the tests depend on nothing kept
    // inside the DAO.
    ShoppingDao dao()
    {
        return ShoppingDao(executor());
    }
    void insertList(const QString &id, const QString &name)
    {
        dao().insertList({ .id = id, .name = name });
    }
    // The list need not exist: some tests put items into list_other without creating it.
    void insertItem(const QString &id, const QString &listId, qint64 sortOrder = 0, bool checked = false)
    {
        dao().insertItem({ .id = id, .listId = listId, .name = QString(u"Item " % id), .isChecked = checked, .sortOrder = sortOrder });
    }
    // Reads the table directly, so the outcome of a DAO call is not judged through the DAO itself.
    std::optional<ShoppingListItem> item(const QString &id)
    {
        const QList<ShoppingListItem> items = ShoppingListItemsTable::select(executor(), u"WHERE id = ?"_s, { id });
        return items.isEmpty() ? std::nullopt : std::optional(items.first());
    }
    QStringList itemIdsOf(const QString &listId)
    {
        QStringList ids;
        for (const ShoppingListItem &item : dao().getItemsForList(listId)) {
            ids.append(item.id());
        }
        return ids;
    }
    // Every tombstone, ordered by entity and id.
    QList<Tombstone> tombstones()
    {
        QList<Tombstone> all;
        for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor())) {
            all.append({ entry.entity, entry.entityId, entry.parentId });
        }
        std::sort(all.begin(), all.end(), [](const Tombstone &a, const Tombstone &b) { return std::tie(a.entity, a.id) < std::tie(b.entity, b.id); });
        return all;
    }
    // The clock stands still between calls to advanceMillis, so a time stamped by the DAO equals
    // this one exactly.
    QDateTime now()
    {
        return executor().clock().nowLocal();
    }

    PreparedDatabase m_database;
};

// Goes through the fallbacks one by one: the marked list, the list with the seeded id, the first
// by name, and at last the seeded id itself.
TEST_F(ShoppingDaoTest, TheDefaultListIdFallsBackToTheSeededIdThenToTheFirstListByName)
{
    EXPECT_EQ(dao().defaultListId(), u"list_default"_s) << "the seeded default list";

    insertList(u"list_b"_s, u"banana"_s);
    insertList(u"list_a"_s, u"Zucchini"_s);
    // The condition holds for all rows, so no list is marked as default after this.
    ShoppingListsTable::update(executor(), { .isDefault = false }, u"1 = 1"_s);
    EXPECT_EQ(dao().defaultListId(), u"list_default"_s) << "the seeded list, though no longer marked";

    dao().deleteList(u"list_default"_s);
    // Names are compared by character code: Z is 90 and b is 98, so Zucchini comes before banana.
    EXPECT_EQ(dao().defaultListId(), u"list_a"_s) << "upper case sorts before lower case";

    dao().deleteList(u"list_a"_s);
    dao().deleteList(u"list_b"_s);
    // With no list left the seeded id is returned all the same, so a caller cannot conclude that a
    // list of that id exists.
    EXPECT_EQ(dao().defaultListId(), u"list_default"_s);
}

TEST_F(ShoppingDaoTest, SettingTheDefaultListLeavesExactlyOneStampedWithTheSameTime)
{
    insertList(u"list_week"_s, u"Week"_s);
    // Moves the clock past the insertion time, so the checks below can tell a new stamp from the
    // old one.
    m_database.clock().advanceMillis(60'000);

    dao().setDefaultList(u"list_week"_s);

    const QList<ShoppingList> defaults = ShoppingListsTable::select(executor(), u"WHERE is_default = 1"_s);
    ASSERT_EQ(defaults.size(), 1);
    EXPECT_EQ(defaults.first().id(), u"list_week"_s);
    EXPECT_EQ(defaults.first().updatedAt(), now());
    // The list that lost the mark is stamped as well, since its row changed too.
    EXPECT_EQ(dao().getListById(u"list_default"_s)->updatedAt(), now());

    dao().setDefaultList(u"no_such_list"_s);
    // An unknown id still clears the old mark, which leaves no default list at all.
    EXPECT_EQ(dao().getDefaultList(), std::nullopt);
}

TEST_F(ShoppingDaoTest, DeletingAListRemovesItsItemsWithATombstoneEach)
{
    insertList(u"list_a"_s, u"A"_s);
    insertList(u"list_b"_s, u"B"_s);
    for (const QString &id : { u"i1"_s, u"i2"_s, u"i3"_s }) {
        insertItem(id, u"list_a"_s);
    }
    insertItem(u"other"_s, u"list_b"_s);

    dao().deleteList(u"list_a"_s);

    EXPECT_EQ(dao().getListById(u"list_a"_s), std::nullopt);
    EXPECT_EQ(itemIdsOf(u"list_a"_s), QStringList());
    EXPECT_EQ(itemIdsOf(u"list_b"_s), QStringList { u"other"_s });
    // One tombstone for each item, naming the list as its parent, and one for the list itself. The
    // item on the other list gets none.
    EXPECT_EQ(tombstones(),
        QList<Tombstone>({
            { u"shoppingListItems"_s, u"i1"_s, u"list_a"_s },
            { u"shoppingListItems"_s, u"i2"_s, u"list_a"_s },
            { u"shoppingListItems"_s, u"i3"_s, u"list_a"_s },
            { u"shoppingLists"_s, u"list_a"_s, std::nullopt },
        }));
}

// A move writes the item under a new id on the target list and removes the old row, leaving a
// tombstone with the list it left. The item's own values have to survive both moves.
TEST_F(ShoppingDaoTest, MovingAnItemTwiceKeepsOneMoveMarkAndItsOwnColumns)
{
    insertList(u"list_a"_s, u"A"_s);
    insertList(u"list_b"_s, u"B"_s);
    insertItem(u"item_1"_s, u"list_a"_s, 7, true);
    // A copy taken before the first move; that row is gone afterwards.
    const ShoppingListItem original = *item(u"item_1"_s);
    m_database.clock().advanceMillis(5'000);

    dao().moveItemToList(u"item_1"_s, u"list_b"_s);
    // value(0) gives an empty string if the move put nothing on the list, where first() would not
    // be allowed.
    const QString onB = itemIdsOf(u"list_b"_s).value(0);
    m_database.clock().advanceMillis(5'000);
    dao().moveItemToList(onB, u"list_a"_s);

    ASSERT_EQ(itemIdsOf(u"list_b"_s), QStringList());
    const QStringList onA = itemIdsOf(u"list_a"_s);
    ASSERT_EQ(onA.size(), 1);
    const ShoppingListItem moved = *item(onA.first());
    // Accepts a single _m mark with digits up to the end of the id. A second move that appended
    // another mark, as in item_1_m1_m2, would not match.
    const QRegularExpression movedId(u"^item_1_m\\d+$"_s);
    EXPECT_TRUE(movedId.match(onB).hasMatch()) << onB.toStdString();
    EXPECT_TRUE(movedId.match(moved.id()).hasMatch()) << moved.id().toStdString();
    // The creation time comes from the original, while the update time is that of the last move.
    EXPECT_EQ(moved.createdAt(), original.createdAt());
    EXPECT_TRUE(moved.isChecked());
    EXPECT_EQ(moved.sortOrder(), 7);
    EXPECT_EQ(moved.name(), original.name());
    EXPECT_EQ(moved.updatedAt(), now());
    EXPECT_EQ(tombstones(),
        QList<Tombstone>({
            { u"shoppingListItems"_s, u"item_1"_s, u"list_a"_s },
            { u"shoppingListItems"_s, onB, u"list_b"_s },
        }));
}

// Without this rule a move to the same list would change the item's id and leave a tombstone for
// nothing. An unknown item is ignored in the same way.
TEST_F(ShoppingDaoTest, MovingAnItemToItsOwnListChangesNothing)
{
    insertItem(u"item_1"_s, u"list_default"_s);

    dao().moveItemToList(u"item_1"_s, u"list_default"_s);
    dao().moveItemToList(u"no_such_item"_s, u"list_default"_s);

    EXPECT_EQ(itemIdsOf(u"list_default"_s), QStringList { u"item_1"_s });
    EXPECT_EQ(tombstones(), QList<Tombstone>());
}

TEST_F(ShoppingDaoTest, DeletingItemsRecordsTheirListsAsParents)
{
    insertItem(u"open"_s, u"list_default"_s);
    insertItem(u"done1"_s, u"list_default"_s, 1, true);
    insertItem(u"done2"_s, u"list_default"_s, 2, true);
    insertItem(u"elsewhere"_s, u"list_other"_s, 0, true);

    dao().deleteCheckedItems(u"list_default"_s);
    dao().deleteItem(u"elsewhere"_s);
    // A single deletion writes a tombstone even for an id that is not in the table; its list is
    // unknown, so the parent stays empty.
    dao().deleteItem(u"never_there"_s);

    EXPECT_EQ(itemIdsOf(u"list_default"_s), QStringList { u"open"_s });
    EXPECT_EQ(item(u"elsewhere"_s), std::nullopt);
    EXPECT_EQ(tombstones(),
        QList<Tombstone>({
            { u"shoppingListItems"_s, u"done1"_s, u"list_default"_s },
            { u"shoppingListItems"_s, u"done2"_s, u"list_default"_s },
            { u"shoppingListItems"_s, u"elsewhere"_s, u"list_other"_s },
            { u"shoppingListItems"_s, u"never_there"_s, std::nullopt },
        }));
}

TEST_F(ShoppingDaoTest, RemovedItemsComeBackWholeAndTheirTombstonesGo)
{
    // Sets nearly all fields to values that are not defaults, so one that is lost in the removal
    // or the return breaks the comparison with the copy. The creation time lies three days back,
    // to reveal a restore that stamps a new one.
    dao().insertItem({ .id = u"full"_s,
        .listId = u"list_default"_s,
        .name = u"2 cup flour"_s,
        .quantity = u"2"_s,
        .unit = u"cup"_s,
        .shoppingCategoryId = u"pantry"_s,
        .isChecked = true,
        .isFavorite = true,
        .useCount = 7,
        .note = uR"([{"recipeId":"r1","recipeName":"Bread"}])"_s,
        .sortOrder = 4,
        .recipeId = u"r1"_s,
        .createdAt = now().addDays(-3) });
    insertItem(u"plain"_s, u"list_other"_s);
    const std::optional<ShoppingListItem> before = item(u"full"_s);
    // A restore that stamped the present time would now differ from the copy.
    m_database.clock().advanceMillis(60'000);

    // Asks for four ids, one of them unknown and one given twice, so two items come back.
    const QList<ShoppingListItem> removed = dao().deleteItems({ u"plain"_s, u"never_there"_s, u"full"_s, u"plain"_s });

    ASSERT_EQ(removed.size(), 2) << "in the order asked, once each, without unknown ids";
    EXPECT_EQ(removed[0].id(), u"plain"_s);
    EXPECT_EQ(removed[1], *before);
    // The unknown id has no tombstone here, unlike with deleteItem().
    EXPECT_EQ(
        tombstones(), QList<Tombstone>({ { u"shoppingListItems"_s, u"full"_s, u"list_default"_s }, { u"shoppingListItems"_s, u"plain"_s, u"list_other"_s } }));

    // Has to undo both halves of the removal: put the rows back as they were and take out their
    // tombstones.
    dao().restoreItems(removed);

    EXPECT_EQ(item(u"full"_s), before) << "quantity, unit, favourite flag, use count and times included";
    EXPECT_TRUE(item(u"plain"_s).has_value());
    EXPECT_EQ(tombstones(), QList<Tombstone>()) << "the next sync must not remove what came back";
    // The rows are inserted, not replaced, so an id that is present makes the call fail.
    EXPECT_THROW(dao().restoreItems(removed), DatabaseError) << "the ids exist again";
}

TEST_F(ShoppingDaoTest, ADeletionWhoseTombstoneCannotBeWrittenIsUndone)
{
    insertItem(u"item_1"_s, u"list_default"_s);
    // Without this table the tombstone cannot be written, so each of the four deletions below
    // fails partway.
    executor().execute(u"DROP TABLE sync_tombstones"_s);

    EXPECT_THROW(dao().deleteItem(u"item_1"_s), DatabaseError);
    EXPECT_THROW(dao().deleteList(u"list_default"_s), DatabaseError);
    EXPECT_THROW(dao().deleteShoppingCategory(u"dairy"_s), DatabaseError);
    EXPECT_THROW(dao().deleteItems({ u"item_1"_s }), DatabaseError);

    // The rows are still there, so a deletion and its tombstone take effect together or not at
    // all. A row removed without a tombstone would be a deletion that the sync never learns of.
    EXPECT_TRUE(item(u"item_1"_s).has_value());
    EXPECT_TRUE(dao().getListById(u"list_default"_s).has_value());
    EXPECT_EQ(dao().getAllShoppingCategories().size(), 23);
}

TEST_F(ShoppingDaoTest, ItemUpdatesStampTheUpdateTimeAndChangeOnlyWhatIsGiven)
{
    insertItem(u"item_1"_s, u"list_default"_s, 0, true);
    m_database.clock().advanceMillis(60'000);

    // The item is already checked and is set to checked again; an inversion would clear it. The
    // return value is the number of rows changed.
    EXPECT_EQ(dao().toggleItemChecked(u"item_1"_s, true), 1);
    EXPECT_TRUE(item(u"item_1"_s)->isChecked()) << "the state given, not the stored one inverted";
    EXPECT_EQ(item(u"item_1"_s)->updatedAt(), now());

    m_database.clock().advanceMillis(60'000);
    EXPECT_EQ(dao().updateItem(u"item_1"_s, { .shoppingCategoryId = u"dairy"_s }), 1);
    EXPECT_EQ(item(u"item_1"_s)->name(), u"Item item_1"_s);
    EXPECT_EQ(item(u"item_1"_s)->shoppingCategoryId(), u"dairy"_s);
    EXPECT_EQ(item(u"item_1"_s)->updatedAt(), now());

    // An unknown id is no error and is reported as zero rows.
    EXPECT_EQ(dao().updateItem(u"no_such_item"_s, { .name = u"x"_s }), 0);
    EXPECT_EQ(dao().uncheckAllItems(u"list_default"_s), 1);
    EXPECT_FALSE(item(u"item_1"_s)->isChecked());
}

TEST_F(ShoppingDaoTest, AisleEditsAreJournaledAsTouchedRowsAndRemovalsAsTombstones)
{
    dao().updateShoppingCategoryName(u"produce"_s, u"Fruit & Veg"_s);
    dao().updateShoppingCategorySortOrder(u"bakery"_s, 42);
    dao().deleteShoppingCategory(u"dairy"_s);

    const QHash<QString, QDateTime> touched = SyncJournal::touched(executor(), JournalEntity::shoppingCategories);
    // Edits mark the row as touched, while a removed aisle appears among the tombstones and not
    // here.
    EXPECT_EQ(QSet<QString>(touched.keyBegin(), touched.keyEnd()), QSet<QString>({ u"produce"_s, u"bakery"_s }));
    EXPECT_EQ(tombstones(), QList<Tombstone>({ { u"shoppingCategories"_s, u"dairy"_s, std::nullopt } }));

    // Inside applyingRemote the same deletion leaves no tombstone, so a change that came from the
    // server is not sent back. The one that remains belongs to dairy.
    SyncJournal::applyingRemote(executor(), [](Executor &remote) { ShoppingDao(remote).deleteShoppingCategory(u"meat"_s); });
    EXPECT_EQ(tombstones().size(), 1) << "a change from the server is not journaled";
}

// Two items on different lists and one remembered choice point to the aisle that goes. One item
// and one choice point to another aisle and must stay untouched.
TEST_F(ShoppingDaoTest, DeletingAnAisleTakesItFromItsItemsAndForgetsTheChoicesOfIt)
{
    dao().insertShoppingCategory({ .id = u"shop_1"_s, .name = u"Bulk"_s, .sortOrder = 23, .isDefault = false });
    insertList(u"list_2"_s, u"Party"_s);
    insertItem(u"item_1"_s, u"list_default"_s);
    insertItem(u"item_2"_s, u"list_2"_s);
    insertItem(u"item_3"_s, u"list_default"_s);
    dao().updateItem(u"item_1"_s, { .shoppingCategoryId = u"shop_1"_s });
    dao().updateItem(u"item_2"_s, { .shoppingCategoryId = u"shop_1"_s });
    dao().updateItem(u"item_3"_s, { .shoppingCategoryId = u"dairy"_s });
    UserIngredientMappingsDao mappings(executor());
    mappings.setMapping(u"oats"_s, u"shop_1"_s);
    mappings.setMapping(u"milk"_s, u"dairy"_s);
    // Taken before the clock moves on, to show later that item_3 kept its old time stamp.
    const QDateTime before = now();
    m_database.clock().advanceMillis(60'000);

    dao().deleteShoppingCategory(u"shop_1"_s);

    // The 23 seeded aisles are left after the added one is gone.
    EXPECT_EQ(dao().getAllShoppingCategories().size(), 23);
    EXPECT_EQ(tombstones(), QList<Tombstone>({ { u"shoppingCategories"_s, u"shop_1"_s, std::nullopt } }));
    for (const QString &id : { u"item_1"_s, u"item_2"_s }) {
        EXPECT_EQ(item(id)->shoppingCategoryId(), std::nullopt) << id.toStdString();
        EXPECT_EQ(item(id)->updatedAt(), now()) << id.toStdString() << " is sent again by the sync";
    }
    EXPECT_EQ(item(u"item_3"_s)->shoppingCategoryId(), u"dairy"_s);
    EXPECT_EQ(item(u"item_3"_s)->updatedAt(), before);
    EXPECT_EQ(dao().getUserIngredientMappings(), (QHash<QString, QString> { { u"milk"_s, u"dairy"_s } }));
}

TEST_F(ShoppingDaoTest, AnAisleDeletionThatFailsChangesNoItemAndNoChoice)
{
    insertItem(u"item_1"_s, u"list_default"_s);
    dao().updateItem(u"item_1"_s, { .shoppingCategoryId = u"dairy"_s });
    UserIngredientMappingsDao(executor()).setMapping(u"milk"_s, u"dairy"_s);
    // The last statement of the deletion fails, after the others ran.
    executor().execute(u"CREATE TRIGGER refuse_forgetting BEFORE DELETE ON user_ingredient_mappings BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);

    // RAISE(ABORT) takes back the failing statement alone and leaves a surrounding transaction
    // open. The earlier changes therefore disappear only because the whole deletion is rolled
    // back.
    EXPECT_THROW(dao().deleteShoppingCategory(u"dairy"_s), DatabaseError);

    EXPECT_EQ(dao().getAllShoppingCategories().size(), 23);
    EXPECT_EQ(item(u"item_1"_s)->shoppingCategoryId(), u"dairy"_s);
    EXPECT_TRUE(tombstones().isEmpty());
    EXPECT_EQ(dao().getUserIngredientMappings().size(), 1);
}

// The merge of recipe ingredients into a list.
class ShoppingMergeTest : public ShoppingDaoTest
{
protected:
    // Adds to the seeded default list. In the results compared below, the first number counts
    // items created and the second counts existing items that took a contribution.
    StackingResult add(const QString &recipeId, const QList<ShoppingIngredient> &ingredients, const QString &recipeName = u"Recipe"_s)
    {
        return dao().addItemsFromRecipeWithStacking(ingredients, u"list_default"_s, recipeId, recipeName);
    }
    QList<ShoppingListItem> items()
    {
        return dao().getItemsForList(u"list_default"_s);
    }
    // The names carry the summed amounts, so one list comparison checks both the sums and the
    // number of items.
    QStringList names()
    {
        QStringList all;
        for (const ShoppingListItem &item : items()) {
            all.append(item.name());
        }
        return all;
    }
};

TEST_F(ShoppingMergeTest, TwoRecipesAddingTheSameIngredientShareOneItem)
{
    // The first recipe creates the item, the second finds it by its name and adds to it: 2 cup and
    // 2 cup make 4 cup flour.
    EXPECT_EQ(add(u"r1"_s, { { .name = u"flour"_s, .amount = u"2"_s, .unit = u"cup"_s } }, u"A"_s), (StackingResult { 1, 0 }));
    EXPECT_EQ(add(u"r2"_s, { { .name = u"flour"_s, .amount = u"2"_s, .unit = u"cup"_s } }, u"B"_s), (StackingResult { 0, 1 }));

    ASSERT_EQ(items().size(), 1);
    const ShoppingListItem flour = items().first();
    EXPECT_EQ(flour.name(), u"4 cup flour"_s);
    // The note keeps what each recipe asked for, in the order of adding, so a later merge can
    // compute the sum afresh.
    EXPECT_EQ(flour.note(),
        uR"([{"recipeId":"r1","recipeName":"A","amount":"2","unit":"cup","ingredientName":"flour"},)"
        uR"({"recipeId":"r2","recipeName":"B","amount":"2","unit":"cup","ingredientName":"flour"}])"_s);
    // The item points to the recipe added last; the earlier one is found only in the note.
    EXPECT_EQ(flour.recipeId(), u"r2"_s);
    // A merged amount is part of the name, so the separate quantity field stays empty.
    EXPECT_EQ(flour.quantity(), std::nullopt);
}

// Contributions are kept by recipe id. Adding r1 again replaces its 2 cup, so the sum is 2 + 1 = 3
// and not 5.
TEST_F(ShoppingMergeTest, TheSameRecipeAddedAgainReplacesItsContribution)
{
    add(u"r1"_s, { { .name = u"flour"_s, .amount = u"2"_s, .unit = u"cup"_s } });
    add(u"r2"_s, { { .name = u"flour"_s, .amount = u"1"_s, .unit = u"cup"_s } });
    add(u"r1"_s, { { .name = u"flour"_s, .amount = u"2"_s, .unit = u"cup"_s } });

    EXPECT_EQ(names(), QStringList { u"3 cup flour"_s });
    const QList<ShoppingSource> sources = ShoppingSourceTracker::parseSources(items().first().note());
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(sources.at(0).value(u"recipeId"_s), u"r1"_s) << "in place of the first contribution";
}

// Two contributions to one item from two recipes, with the name expected afterwards.
struct StackCase
{
    // Printed by PrintTo when a case fails.
    const char *label;
    ShoppingIngredient first;
    ShoppingIngredient second;
    QString name;
};

void PrintTo(const StackCase &given, std::ostream *out)
{
    *out << given.label;
}

// 250 ml is about 1.06 cup, so with 1 cup the first case gives 2.06 cup. Ranges add at both ends:
// 2-3 and 1 give 3-4. Amounts without a common unit are joined by a plus sign in the order in
// which they came. The empty braces at the end of each ingredient leave its aisle unset.
const StackCase stackCases[] = {
    { "units that convert", { u"milk"_s, u"250"_s, u"ml"_s, {} }, { u"milk"_s, u"1"_s, u"cup"_s, {} }, u"2.06 cup milk"_s },
    { "no units", { u"eggs"_s, u"2"_s, u""_s, {} }, { u"eggs"_s, u"3"_s, u""_s, {} }, u"5 eggs"_s },
    { "units that cannot be added stay side by side", { u"cheese"_s, u"1"_s, u"cup"_s, {} }, { u"cheese"_s, u"100"_s, u"g"_s, {} }, u"1 cup + 100 g cheese"_s },
    { "a count beside a measure", { u"eggs"_s, u"2"_s, u""_s, {} }, { u"eggs"_s, u"1"_s, u"cup"_s, {} }, u"2 + 1 cup eggs"_s },
    { "an amount that does not parse stays beside the numbers",
        { u"salt"_s, u"a pinch"_s, u""_s, {} },
        { u"salt"_s, u"1"_s, u"tsp"_s, {} },
        u"a pinch + 1 tsp salt"_s },
    { "units are compared after normalising", { u"flour"_s, u"2"_s, u"cups"_s, {} }, { u"flour"_s, u"1"_s, u"cup"_s, {} }, u"3 cup flour"_s },
    { "ranges add end by end", { u"flour"_s, u"2-3"_s, u"cup"_s, {} }, { u"flour"_s, u"1"_s, u"cup"_s, {} }, u"3-4 cup flour"_s },
    { "a contribution without an amount", { u"basil"_s, u""_s, u""_s, {} }, { u"basil"_s, u"2"_s, u"tbsp"_s, {} }, u"2 tbsp basil"_s },
};

class ShoppingStackTest : public ShoppingMergeTest, public testing::WithParamInterface<StackCase>
{
};

// Both contributions stay in the note in each case, also where one has no amount or the two cannot
// be added.
TEST_P(ShoppingStackTest, TheStackedItemShowsTheSumOfItsSources)
{
    add(u"r1"_s, { GetParam().first });
    add(u"r2"_s, { GetParam().second });

    EXPECT_EQ(names(), QStringList { GetParam().name });
    EXPECT_EQ(ShoppingSourceTracker::parseSources(items().first().note()).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(ShoppingSources, ShoppingStackTest, testing::ValuesIn(stackCases));

// Several lines of a single recipe, with the name and the number of contributions expected
// afterwards.
struct CollapseCase
{
    const char *label;
    QList<ShoppingIngredient> lines;
    QString name;
    // Lines that add up are stored as one contribution; amounts that cannot be added are stored
    // separately.
    int sources;
};

void PrintTo(const CollapseCase &given, std::ostream *out)
{
    *out << given.label;
}

// 1 tsp and 2 tsp make 3 tsp, which is shown as 1 tbsp. Salt and salt count as the same
// ingredient, and the spelling of the first line is kept. Where two amounts stand side by side in
// the name, the note holds two contributions, and in the other cases one.
const CollapseCase collapseCases[] = {
    { "the sum moves to a larger unit", { { u"salt"_s, u"1"_s, u"tsp"_s, {} }, { u"salt"_s, u"2"_s, u"tsp"_s, {} } }, u"1 tbsp salt"_s, 1 },
    { "an amount that does not parse is kept first",
        { { u"salt"_s, u"a pinch"_s, u""_s, {} }, { u"Salt"_s, u"1"_s, u"tsp"_s, {} } },
        u"a pinch + 1 tsp salt"_s,
        2 },
    { "a later amount that does not parse is kept",
        { { u"salt"_s, u"1"_s, u"tsp"_s, {} }, { u"salt"_s, u"a pinch"_s, u""_s, {} } },
        u"1 tsp + a pinch salt"_s,
        2 },
    { "an empty amount adds nothing", { { u"eggs"_s, u""_s, u""_s, {} }, { u"eggs"_s, u"2"_s, u""_s, {} } }, u"2 eggs"_s, 1 },
    { "units that cannot be added are both kept", { { u"flour"_s, u"1"_s, u"cup"_s, {} }, { u"flour"_s, u"100"_s, u"g"_s, {} } }, u"1 cup + 100 g flour"_s, 2 },
};

class ShoppingCollapseTest : public ShoppingMergeTest, public testing::WithParamInterface<CollapseCase>
{
};

TEST_P(ShoppingCollapseTest, LinesOfOneRecipeWithOneKeyBecomeOneItem)
{
    // The lines are combined before they reach the list, so the result is one new item and none
    // stacked.
    EXPECT_EQ(add(u"r1"_s, GetParam().lines), (StackingResult { 1, 0 }));

    EXPECT_EQ(names(), QStringList { GetParam().name });
    EXPECT_EQ(ShoppingSourceTracker::parseSources(items().first().note()).size(), GetParam().sources);
}

INSTANTIATE_TEST_SUITE_P(ShoppingLines, ShoppingCollapseTest, testing::ValuesIn(collapseCases));

// The item already shows 1 cup + 100 g when the third recipe arrives. Its cup joins the first one,
// which gives 2 cup, and the grams stay beside it.
TEST_F(ShoppingMergeTest, AnItemWithAmountsSideBySideStillTakesTheNextRecipe)
{
    add(u"r1"_s, { { .name = u"cheese"_s, .amount = u"1"_s, .unit = u"cup"_s } });
    add(u"r2"_s, { { .name = u"cheese"_s, .amount = u"100"_s, .unit = u"g"_s } });
    add(u"r3"_s, { { .name = u"cheese"_s, .amount = u"1"_s, .unit = u"cup"_s } });

    EXPECT_EQ(names(), QStringList { u"2 cup + 100 g cheese"_s });
}

// An item without a note has its amount read out of its name. That amount becomes the first
// contribution, under the item's own recipe id if it has one and under an empty id otherwise, so
// nothing the user typed is lost.
TEST_F(ShoppingMergeTest, WhatAnItemHeldBeforeStaysAsAContribution)
{
    dao().insertItem({ .id = u"typed"_s, .listId = u"list_default"_s, .name = u"2 apples"_s });
    // The empty note counts as no note, so the 2 cup are credited to r0, the item's recipe.
    dao().insertItem({ .id = u"planned"_s, .listId = u"list_default"_s, .name = u"2 cup flour"_s, .note = u""_s, .recipeId = u"r0"_s });

    EXPECT_EQ(
        add(u"r1"_s, { { .name = u"apples"_s, .amount = u"3"_s }, { .name = u"flour"_s, .amount = u"1"_s, .unit = u"cup"_s } }), (StackingResult { 0, 2 }));

    // The typed 2 and the recipe's 3 are added.
    EXPECT_EQ(item(u"typed"_s)->name(), u"5 apples"_s);
    EXPECT_EQ(item(u"typed"_s)->note(),
        uR"([{"recipeId":"","recipeName":"","amount":"2","unit":"","ingredientName":"apples"},)"
        uR"({"recipeId":"r1","recipeName":"Recipe","amount":"3","unit":"","ingredientName":"apples"}])"_s);
    EXPECT_EQ(item(u"planned"_s)->name(), u"3 cup flour"_s);

    // r0 now asks for 5 cup in place of the 2 credited to it. With the 1 cup of r1 that makes 6;
    // had the old contribution stayed, it would be 8.
    add(u"r0"_s, { { .name = u"flour"_s, .amount = u"5"_s, .unit = u"cup"_s } });
    EXPECT_EQ(item(u"planned"_s)->name(), u"6 cup flour"_s) << "the same recipe replaces the contribution rebuilt from the text";
}

TEST_F(ShoppingMergeTest, MembersOfOtherWritersSurviveAStack)
{
    // The note holds a member named servings, which the merge itself does not write. It has to be
    // kept at its place in the stored contribution.
    dao().insertItem({
        .id = u"item_1"_s,
        .listId = u"list_default"_s,
        .name = u"2 cup flour"_s,
        .note = uR"([{"recipeId":"r1","recipeName":"A","amount":"2","unit":"cup","ingredientName":"flour","servings":4}])"_s,
    });

    add(u"r2"_s, { { .name = u"flour"_s, .amount = u"1"_s, .unit = u"cup"_s } }, u"B"_s);

    // Compares just the beginning, up to the comma; the contribution of r2 follows it.
    EXPECT_TRUE(
        item(u"item_1"_s)->note()->startsWith(uR"([{"recipeId":"r1","recipeName":"A","amount":"2","unit":"cup","ingredientName":"flour","servings":4},)"_s));
}

// A checked item counts as done, so a new need for the same ingredient becomes an item of its own
// beside it.
TEST_F(ShoppingMergeTest, ACheckedItemIsNeverStackedOnto)
{
    dao().insertItem({ .id = u"bought"_s, .listId = u"list_default"_s, .name = u"2 cup flour"_s, .isChecked = true });

    EXPECT_EQ(add(u"r1"_s, { { .name = u"flour"_s, .amount = u"1"_s, .unit = u"cup"_s } }), (StackingResult { 1, 0 }));

    EXPECT_EQ(item(u"bought"_s)->name(), u"2 cup flour"_s);
    EXPECT_EQ(items().size(), 2);
}

TEST_F(ShoppingMergeTest, NewItemsAreNumberedInEntryOrderAndStackingSetsTheLatestAisle)
{
    insertItem(u"existing"_s, u"list_default"_s, 5);
    add(u"r1"_s, { { .name = u"milk"_s, .amount = u"1"_s, .unit = u"cup"_s, .categoryId = u"dairy"_s } });

    // Two new items and one that stacks. The line with an empty name is skipped and appears in
    // neither count.
    const StackingResult result = add(u"r2"_s,
        {
            { .name = u"flour"_s, .amount = u"1"_s, .unit = u"cup"_s },
            { .name = u"milk"_s, .amount = u"1"_s, .unit = u"cup"_s, .categoryId = u"beverages"_s },
            { .name = u"eggs"_s, .amount = u"2"_s, .categoryId = u""_s },
            { .name = u""_s, .amount = u"1"_s },
        });

    EXPECT_EQ(result, (StackingResult { 2, 1 }));
    // Gives an item only if exactly one row has the name, so a duplicate fails the test just as a
    // missing row does.
    const auto named = [this](const QString &name) {
        const QList<ShoppingListItem> found = ShoppingListItemsTable::select(executor(), u"WHERE name = ?"_s, { name });
        return found.size() == 1 ? std::optional(found.first()) : std::nullopt;
    };
    const std::optional<ShoppingListItem> milkItem = named(u"2 cup milk"_s), flourItem = named(u"1 cup flour"_s), eggsItem = named(u"2 eggs"_s);
    ASSERT_TRUE(milkItem && flourItem && eggsItem);
    const ShoppingListItem &milk = *milkItem, &flour = *flourItem, &eggs = *eggsItem;
    // The aisle of the latest contribution replaces the earlier one, dairy.
    EXPECT_EQ(milk.shoppingCategoryId(), u"beverages"_s);
    // A line without an aisle goes to the aisle other, whereas one given as an empty text is
    // stored as it is.
    EXPECT_EQ(flour.shoppingCategoryId(), u"other"_s);
    EXPECT_EQ(eggs.shoppingCategoryId(), u""_s);
    // Numbering starts at 0 for each merge and counts new items only. The stacked milk between
    // flour and eggs uses up no number, and the existing position 5 plays no part.
    EXPECT_EQ(flour.sortOrder(), 0);
    EXPECT_EQ(eggs.sortOrder(), 1);
    // Splits an id into the stamp shared by a merge and the running number of the item within it.
    const QRegularExpression newId(u"^(item_\\d+_)([01])$"_s);
    const QRegularExpressionMatch flourId = newId.match(flour.id());
    const QRegularExpressionMatch eggsId = newId.match(eggs.id());
    ASSERT_TRUE(flourId.hasMatch() && eggsId.hasMatch()) << flour.id().toStdString() << " " << eggs.id().toStdString();
    EXPECT_EQ(flourId.captured(2), u"0"_s);
    EXPECT_EQ(eggsId.captured(2), u"1"_s);
    EXPECT_EQ(flourId.captured(1), eggsId.captured(1)) << "one time stamp per merge";
    // The clock does not move between the two merges. If both used the bare time, their first
    // items would get the same id.
    EXPECT_FALSE(milk.id().startsWith(flourId.captured(1))) << "two merges within one millisecond get different stamps";
}

TEST_F(ShoppingMergeTest, AFailingMergeWritesNothing)
{
    // The first line is valid and the second has a name of 201 characters, which is refused. The
    // flour must not be stored either, since a merge is written as a whole.
    const QList<ShoppingIngredient> ingredients { { .name = u"flour"_s, .amount = u"1"_s }, { .name = QString(201, u'x') } };

    EXPECT_THROW(add(u"r1"_s, ingredients), InvalidDataError);

    EXPECT_EQ(items().size(), 0);
}

// The watched item lists, through the asynchronous database.
class ShoppingWatchTest : public testing::Test
{
protected:
    // Blocks the test until the task is done while events keep being processed, so the coroutine
    // can finish.
    template<typename T>
    T run(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }
    void insertItem(const QString &id, qint64 sortOrder, bool checked)
    {
        // The job runs later and away from this call, so it takes copies of the arguments instead
        // of references.
        run(m_database.run([=](Executor &executor) {
            return ShoppingDao(executor).insertItem({ .id = id, .listId = u"list_default"_s, .name = id, .isChecked = checked, .sortOrder = sortOrder });
        }));
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    // Members are destroyed in reverse order, so the database goes before the clock and the
    // folders that it was built with.
    AppDatabase m_database { m_folders.folders(), m_clock };
    // Receiver for the listeners; declared last, so it is destroyed before the database.
    QObject m_context;
};

// The checked state counts before the position: done_early has position 0 but comes after late
// with 3.
TEST_F(ShoppingWatchTest, ItemsListUncheckedFirstEachBySortOrder)
{
    insertItem(u"done_early"_s, 0, true);
    insertItem(u"late"_s, 3, false);
    insertItem(u"early"_s, 1, false);
    insertItem(u"done_late"_s, 2, true);

    QStringList ids;
    for (const ShoppingListItem &item : run(ShoppingDao::watchItemsInList(m_database, u"list_default"_s).get())) {
        ids.append(item.id());
    }

    EXPECT_EQ(ids, QStringList({ u"early"_s, u"late"_s, u"done_early"_s, u"done_late"_s }));
}

TEST_F(ShoppingWatchTest, UncheckedCountsDropAListOnceItsLastItemIsChecked)
{
    insertItem(u"milk"_s, 0, false);
    QList<QHash<QString, int>> counts;
    ShoppingDao::watchUncheckedCountsByList(m_database).listen(&m_context, [&counts](const QHash<QString, int> &value) { counts.append(value); });
    // The first value is awaited before the data changes, so that the change arrives as a second
    // value of its own.
    ASSERT_TRUE(QTest::qWaitFor([&counts] { return counts.size() == 1; }));
    EXPECT_EQ(counts.last(), (QHash<QString, int> { { u"list_default"_s, 1 } }));

    run(m_database.run([](Executor &executor) { return ShoppingDao(executor).toggleItemChecked(u"milk"_s, true); }));

    ASSERT_TRUE(QTest::qWaitFor([&counts] { return counts.size() == 2; }));
    // The list disappears from the result instead of staying with a count of 0, so a reader must
    // treat a missing list as zero. The extra parentheses keep the macro from splitting the type
    // at its comma.
    EXPECT_EQ(counts.last(), (QHash<QString, int>()));
}

TEST_F(ShoppingWatchTest, RecentlyCheckedItemsAreTheNewest150CheckedOfEveryList)
{
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(testNowMillis);
    run(m_database.run([start](Executor &executor) {
        ShoppingDao(executor).insertList({ .id = u"weekend"_s, .name = u"Weekend"_s });
        // Items changed one second apart, the oldest first, alternating between two lists.
        for (int i = 0; i < 152; ++i) {
            // Written through the table and not the DAO, with the update time given for each row.
            ShoppingListItemsTable::insert(executor,
                { .id = u"bought_%1"_s.arg(i),
                    .listId = i % 2 == 0 ? u"list_default"_s : u"weekend"_s,
                    .name = u"bought %1"_s.arg(i),
                    .isChecked = true,
                    .updatedAt = start.addSecs(i) });
        }
        // The newest row of all, but unchecked, so it must not appear.
        ShoppingListItemsTable::insert(executor, { .id = u"open"_s, .listId = u"list_default"_s, .name = u"open"_s, .updatedAt = start.addSecs(200) });
    }));

    const QList<ShoppingListItem> items = run(ShoppingDao::watchRecentlyCheckedItems(m_database).get());

    // Of the items 0 to 151 the newest 150 remain, from 151 down to 2; the two oldest fall away.
    // Neighbours in the result belong to different lists, so the limit applies to the lists
    // together and not to each one.
    ASSERT_EQ(items.size(), 150);
    EXPECT_EQ(items.first().id(), u"bought_151"_s);
    EXPECT_EQ(items.at(1).id(), u"bought_150"_s);
    EXPECT_EQ(items.last().id(), u"bought_2"_s);
}

} // namespace
} // namespace bw::test
