/*
 * Drives the shopping sections model against a library with a database and compares the rows it
 * lists with the rows the DAO reads back. The fixture hands the model its catalogue and services
 * and lets the first load finish; a test then calls the model, waits in settle() and checks both
 * sides. Signal spies show whether a write was announced and whether rows were moved or inserted
 * instead of the whole list being reset. Many row numbers rest on the 23 seeded sections, with
 * "other" in row 22.
 */
#include "app/ui/screens/settings/shoppingcategoriesmodel.h"

#include "app/database/daos/shoppingdao.h"
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/syncjournal.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/shopping/shoppinggrouping.h"
#include "app/utils/ingredient/ingredientmatching.h"
#include "tests/ui/screens/settings/settingstesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class ShoppingCategoriesModelTest : public testing::Test
{
protected:
    ShoppingCategoriesModelTest()
    {
        model.setCatalogue(&catalogue);
        model.setServices(&library.services);
        settle();
    }

    // Writes and loads finish later than the call that starts them, so reading at once could show
    // the old state. qWaitFor keeps the event loop going until running() is 0; after 5 seconds the
    // expectation fails, but the test goes on.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return model.running() == 0; }, 5000));
    }
    QVariant at(int row, int role) const
    {
        return model.data(model.index(row), role);
    }
    QStringList shownIds() const
    {
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row) {
            ids.append(at(row, ShoppingCategoriesModel::IdRole).toString());
        }
        return ids;
    }
    QList<ShoppingCategory> stored()
    {
        return library.run([](Executor &executor) { return ShoppingDao(executor).getAllShoppingCategories(); });
    }
    QStringList storedIds()
    {
        QStringList ids;
        for (const ShoppingCategory &category : stored()) {
            ids.append(category.id());
        }
        return ids;
    }
    // Maps each section id in the sync journal to the time it was touched. Comparing these times
    // with the library's clock tells which rows a step wrote.
    QHash<QString, QDateTime> touched()
    {
        return library.run([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::shoppingCategories); });
    }

    // Members are destroyed in reverse order, so the model goes first, while the library and
    // catalogue it was given pointers to still exist. Keep it declared last.
    ShoppingLibrary library;
    Catalogue catalogue;
    ShoppingCategoriesModel model;
};

TEST_F(ShoppingCategoriesModelTest, AFreshLibraryListsTheSeededSectionsBySortOrderWithOtherLast)
{
    EXPECT_FALSE(model.loading());
    ASSERT_EQ(model.count(), 23);
    EXPECT_EQ(shownIds(), storedIds());
    EXPECT_EQ(shownIds().last(), u"other"_s);
    EXPECT_EQ(at(0, ShoppingCategoriesModel::IdRole).toString(), u"produce"_s);
    EXPECT_EQ(at(0, ShoppingCategoriesModel::DisplayNameRole).toString(), u"Produce"_s);
    EXPECT_EQ(at(0, ShoppingCategoriesModel::EmojiRole).toString(), u"🥬"_s);
    EXPECT_EQ(at(0, ShoppingCategoriesModel::ColorRole).toString(), u"#ff4caf50"_s);
    EXPECT_EQ(at(0, ShoppingCategoriesModel::PriorityRole).toString(), u"Priority: 1"_s);
    // The priority shown is the row plus one, not the stored order: "other" is stored with 99 but
    // shows 23 in row 22.
    EXPECT_EQ(at(22, ShoppingCategoriesModel::PriorityRole).toString(), u"Priority: 23"_s);
    for (int row = 0; row < model.count(); ++row) {
        EXPECT_FALSE(at(row, ShoppingCategoriesModel::DeletableRole).toBool()) << row;
    }

    model.remove(u"dairy"_s);
    settle();
    EXPECT_EQ(model.count(), 23) << "a seeded section is never deleted";
}

TEST_F(ShoppingCategoriesModelTest, AnAddedSectionIsTrimmedAndNumberedAfterTheListedOnes)
{
    QSignalSpy added(&model, &ShoppingCategoriesModel::added);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // A blank name is refused at once, so the single added signal expected below belongs to
    // "Bulk".
    EXPECT_FALSE(model.add(u"   "_s));
    ASSERT_TRUE(model.add(u" Bulk "_s));
    settle();

    ASSERT_EQ(added.count(), 1);
    const QString id = added.first().at(0).toString();
    // The id is the prefix followed by the library clock's milliseconds, which the test can
    // predict because it does not advance that clock.
    EXPECT_EQ(id, u"shop_"_s + QString::number(settingsMorning));
    const QList<ShoppingCategory> sections = stored();
    ASSERT_EQ(sections.size(), 24);
    // The seeded orders 1 to 22 fill indexes 0 to 21, the new section with order 23 lands at index
    // 22, and "other" with 99 moves to index 23.
    const ShoppingCategory bulk = sections.at(22);
    EXPECT_EQ(bulk.id(), id);
    EXPECT_EQ(bulk.name(), u"Bulk"_s);
    // 23 is the number of sections listed before the add. One more than the largest stored order
    // would be 100 and would put the section behind "other".
    EXPECT_EQ(bulk.sortOrder(), 23);
    EXPECT_FALSE(bulk.isDefault());
    EXPECT_EQ(shownIds().mid(21), QStringList({ u"pantry"_s, id, u"other"_s }));
    EXPECT_EQ(at(22, ShoppingCategoriesModel::EmojiRole).toString(), u"📦"_s);
    EXPECT_EQ(at(22, ShoppingCategoriesModel::ColorRole).toString(), u"#ff9e9e9e"_s);
    EXPECT_TRUE(at(22, ShoppingCategoriesModel::DeletableRole).toBool());
    EXPECT_EQ(at(23, ShoppingCategoriesModel::PriorityRole).toString(), u"Priority: 24"_s);
    // The reload slips one row into the list. A reset would make an attached view drop its state
    // and build all its rows anew.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(ShoppingCategoriesModelTest, ADropRenumbersEveryChangedSectionAndLaterAddsGoLast)
{
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const QStringList before = shownIds();

    // The first row dragged below the last one: rows 64 high.
    QVariantList middles;
    for (int row = 0; row < model.count(); ++row) {
        middles.append(64.0 * row + 32.0);
    }
    // The middles run from 32 to 1440 and the drop is at 64 * 23 = 1472, below them all, so the
    // result is 23, the slot after the last row.
    const int drop = model.dropIndex(middles, 0, 64.0 * model.count());
    EXPECT_EQ(drop, model.count());
    // The target is a slot counted while the dragged row is still in the list, so moving row 0 to
    // slot 23 leaves it at row 22.
    model.move(0, drop);
    EXPECT_EQ(shownIds().last(), u"produce"_s) << "shown at once";
    settle();

    QStringList expected = before.mid(1);
    expected.append(u"produce"_s);
    EXPECT_EQ(storedIds(), expected);
    const QList<ShoppingCategory> sections = stored();
    for (int position = 0; position < sections.size(); ++position) {
        // A drop numbers the sections from 0, unlike the seed, which starts at 1.
        EXPECT_EQ(sections.at(position).sortOrder(), position) << sections.at(position).id().toStdString();
    }
    // Each section gets a new number here: the one now first goes from 2 to 0, "other" from 99 to
    // 21 and "produce" from 1 to 22. Hence all 23 are touched.
    EXPECT_EQ(touched().size(), 23) << "all the seeded orders were 1 to 22 and 99";
    EXPECT_EQ(shownIds(), expected);
    EXPECT_EQ(at(22, ShoppingCategoriesModel::PriorityRole).toString(), u"Priority: 23"_s);
    EXPECT_GE(moved.count(), 1);
    EXPECT_EQ(resets.count(), 0);

    // A row dropped one below its place stays; dropped two below, it swaps with the next one.
    library.clock.advanceMillis(60'000);
    model.move(0, 1);
    model.move(0, 2);
    settle();
    const QHash<QString, QDateTime> times = touched();
    QStringList renumbered;
    for (auto entry = times.cbegin(); entry != times.cend(); ++entry) {
        // The clock was moved on by a minute after the first drop, so an entry with the present
        // time can only come from the moves that followed.
        if (entry.value() == library.clock.nowLocal()) {
            renumbered.append(entry.key());
        }
    }
    renumbered.sort();
    // A QHash has no fixed order, so both id lists are sorted before they are compared.
    QStringList swapped { expected.at(0), expected.at(1) };
    swapped.sort();
    EXPECT_EQ(renumbered, swapped);
    EXPECT_EQ(storedIds().mid(0, 2), QStringList({ expected.at(1), expected.at(0) }));

    ASSERT_TRUE(model.add(u"Bulk"_s));
    settle();
    EXPECT_EQ(stored().last().name(), u"Bulk"_s);
    // The orders are 0 to 22 by now, so 23 is the largest. "other" has lost its 99 and no longer
    // stays behind new sections.
    EXPECT_EQ(stored().last().sortOrder(), 23);
    EXPECT_EQ(at(23, ShoppingCategoriesModel::NameRole).toString(), u"Bulk"_s);
}

TEST_F(ShoppingCategoriesModelTest, DeletingASectionAsksByNameAndLeavesItsItemsWithout)
{
    ASSERT_TRUE(model.add(u"Bulk"_s));
    settle();
    const QString id = shownIds().at(22);
    library.run([id](Executor &executor) {
        // The new section is referred to in two ways, by a list item and by a learned mapping for
        // "oats", so the delete has to clear both.
        ShoppingDao(executor).insertItem({ .id = u"item_1"_s, .listId = u"list_default"_s, .name = u"oats"_s, .shoppingCategoryId = id });
        UserIngredientMappingsDao(executor).setMapping(u"oats"_s, id);
        return 0;
    });
    EXPECT_EQ(model.deleteQuestion(id), u"Delete \"Bulk\"? Items in this category will become uncategorized."_s);
    QSignalSpy removed(&model, &ShoppingCategoriesModel::removed);

    model.remove(id);
    settle();

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(model.count(), 23);
    EXPECT_FALSE(shownIds().contains(id));
    const QList<ShoppingListItem> items = library.run([](Executor &executor) { return ShoppingDao(executor).getItemsForList(u"list_default"_s); });
    ASSERT_EQ(items.size(), 1);
    // The item outlives its section and just loses the reference to it.
    EXPECT_EQ(items.first().shoppingCategoryId(), std::nullopt);
    // With no mappings passed in, an item without a section is grouped by what its name suggests.
    const QList<shopping::ItemGroup> groups = shopping::groupBySection(items, {});
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().key, getShoppingCategory(u"oats"_s)) << "filed by its name again";
    // A mapping left behind would still send "oats" to the deleted id.
    EXPECT_TRUE(library.run([](Executor &executor) { return UserIngredientMappingsDao(executor).getAllMappings(); }).isEmpty());
}

TEST_F(ShoppingCategoriesModelTest, RenamingStoresTheTrimmedNameAndABlankNameNothing)
{
    QSignalSpy renamed(&model, &ShoppingCategoriesModel::renamed);
    EXPECT_FALSE(model.rename(u"produce"_s, u"  "_s));
    ASSERT_TRUE(model.rename(u"produce"_s, u"  fresh_stuff "_s));
    settle();

    ASSERT_EQ(renamed.count(), 1);
    // nameOf gives the stored text, while the display name turns "fresh_stuff" into "Fresh Stuff".
    EXPECT_EQ(model.nameOf(u"produce"_s), u"fresh_stuff"_s);
    EXPECT_EQ(at(0, ShoppingCategoriesModel::DisplayNameRole).toString(), u"Fresh Stuff"_s);
    // Emoji and colour follow the id, not the new name.
    EXPECT_EQ(at(0, ShoppingCategoriesModel::EmojiRole).toString(), u"🥬"_s);
}

TEST_F(ShoppingCategoriesModelTest, AWriteThatFailsIsNotAnnouncedAndChangesNothing)
{
    QSignalSpy added(&model, &ShoppingCategoriesModel::added);
    QSignalSpy renamed(&model, &ShoppingCategoriesModel::renamed);

    // A stored name holds at most 50 characters.
    ASSERT_TRUE(model.add(QString(51, u'x')));
    // Both calls return true because the name is not blank. Its length is refused later, in the
    // write, so the failure shows only in the missing signals and the unchanged rows.
    ASSERT_TRUE(model.rename(u"produce"_s, QString(51, u'x')));
    settle();

    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_EQ(model.count(), 23);
    EXPECT_EQ(stored().size(), 23);
    EXPECT_EQ(model.nameOf(u"produce"_s), u"Produce"_s);
}

TEST_F(ShoppingCategoriesModelTest, NamesFollowTheLanguage)
{
    library.run([](Executor &executor) {
        // Order 50 lies between the seeded 22 and 99, which puts this section in row 22. It is
        // written past the model, so reload() has to fetch it.
        ShoppingDao(executor).insertShoppingCategory({ .id = u"shop_1"_s, .name = u"dairy"_s, .sortOrder = 50 });
        return 0;
    });
    model.reload();
    settle();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    catalogue.setLanguage(u"de"_s);

    // One signal covers all the rows: the texts change in place, without a new load to wait for.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(at(22, ShoppingCategoriesModel::DisplayNameRole).toString(), u"Milchprodukte & Eier"_s) << "a stored name that is a key";
    EXPECT_EQ(at(0, ShoppingCategoriesModel::PriorityRole).toString(), lookupAppLocalizations(u"de")->shoppingPriority(1));
}

} // namespace
} // namespace bw::test
