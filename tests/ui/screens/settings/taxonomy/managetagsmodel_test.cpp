/*
 * Tests the tag management model against a database whose tag table is emptied first, so that each
 * test sets up its own orders and ids. Changes come either through the model or straight through
 * the DAO and SQL, and settleList() waits until the model lists the same ids as the table. The
 * sync journal and the clock show which rows a step wrote: a test moves the clock on and then asks
 * which tags carry the present time. Spies count signals and table changes where a single write or
 * none is expected.
 */
#include "app/ui/screens/settings/taxonomy/managetagsmodel.h"

#include "app/database/daos/tagsdao.h"
#include "app/database/seededdefaults.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "tests/ui/screens/settings/taxonomy/taxonomytesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class ManageTagsModelTest : public testing::Test
{
protected:
    ManageTagsModelTest()
    {
        // The tests start from an empty table, whatever a fresh library holds.
        library.run([](Executor &executor) {
            executor.execute(u"DELETE FROM tags"_s);
            return 0;
        });
        // The services are handed over after the delete, so the model's first load already finds
        // the empty table.
        model.setServices(&library.services);
        settleList();
    }

    // Until the writes are done and the list shows what the table holds.
    void settleList()
    {
        // Waiting for idle jobs alone is not enough: after a write past the model, the list may
        // still be the old one although nothing runs yet. The table is read only once the model is
        // at rest.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                if (model.running() != 0 || model.loading()) {
                    return false;
                }
                // Compares ids and their order, nothing else. A change of a name or colour alone
                // would not hold the wait back.
                return shownIds() == storedIds();
            },
            5000));
    }
    QVariant at(int row, int role) const
    {
        return model.data(model.index(row), role);
    }
    QStringList shownIds() const
    {
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row) {
            ids.append(at(row, ManageTagsModel::IdRole).toString());
        }
        return ids;
    }
    QList<Tag> stored()
    {
        return library.run([](Executor &executor) { return TagsDao(executor).getAllTags(); });
    }
    QStringList storedIds()
    {
        QStringList ids;
        for (const Tag &tag : stored()) {
            ids.append(tag.id());
        }
        return ids;
    }
    // Reads the table afresh on each call and gives nullopt when the id is not there.
    std::optional<Tag> storedTag(const QString &id)
    {
        for (const Tag &tag : stored()) {
            if (tag.id() == id) {
                return tag;
            }
        }
        return std::nullopt;
    }
    // The tags touched at the clock's present time.
    QStringList touchedNow()
    {
        const QHash<QString, QDateTime> touched = library.run([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::tags); });
        QStringList ids;
        for (auto entry = touched.cbegin(); entry != touched.cend(); ++entry) {
            // Works because the test clock moves only when told to. A step's rows can be told from
            // older ones only if the clock was advanced before it.
            if (entry.value() == library.clock.nowLocal()) {
                ids.append(entry.key());
            }
        }
        // Sorted because the hash has no fixed order; callers compare with lists in alphabetical
        // order.
        ids.sort();
        return ids;
    }
    // Writes past the model and does not call it afterwards, so each use also relies on the model
    // noticing the table's change by itself.
    void insert(const QString &id, const QString &name, qint64 sortOrder, const std::optional<QString> &color = std::nullopt)
    {
        library.run([=](Executor &executor) {
            TagsDao(executor).insertTag({ .id = id, .name = name, .color = color, .sortOrder = sortOrder });
            return 0;
        });
        settleList();
    }
    // An empty id asks save() for a new tag. The id given out is taken from the saved signal;
    // without a signal the result is an empty string.
    QString saveNew(const QString &name, const QString &icon = {}, const QString &color = defaultTagSwatch())
    {
        QSignalSpy saved(&model, &ManageTagsModel::saved);
        EXPECT_TRUE(model.save({}, name, icon, color));
        settleList();
        return saved.isEmpty() ? QString() : saved.first().at(0).toString();
    }

    TaxonomyLibrary library;
    ManageTagsModel model;
};

TEST_F(ManageTagsModelTest, AnEmptyTableLoadsTheBuiltInTagsInTheirSeededOrder)
{
    EXPECT_FALSE(model.loading());
    EXPECT_EQ(model.count(), 0);

    model.loadDefaults();
    settleList();

    ASSERT_EQ(model.count(), 20);
    const QList<Tag> tags = stored();
    for (const Tag &tag : tags) {
        EXPECT_TRUE(tag.isBuiltIn());
        // The seeded rows carry their own install time, but tags loaded later are stamped with the
        // clock.
        EXPECT_EQ(tag.createdAt(), library.clock.nowLocal()) << "the time of the insert, not the install's";
    }
    QStringList seeded;
    for (const auto &seed : SeededDefaults::tagRows().rows()) {
        seeded.append(seed.id);
    }
    QStringList bySeededOrder = seeded;
    // The expected list is worked out from the seed rows and the orders now stored, instead of
    // spelling out twenty ids. Equal orders would keep the seed's sequence.
    std::stable_sort(bySeededOrder.begin(), bySeededOrder.end(), [&tags](const QString &a, const QString &b) {
        const auto order
            = [&tags](const QString &id) { return std::find_if(tags.cbegin(), tags.cend(), [&id](const Tag &tag) { return tag.id() == id; })->sortOrder(); };
        return order(a) < order(b);
    });
    EXPECT_EQ(shownIds(), bySeededOrder);

    // With tags present the table is left alone.
    model.loadDefaults();
    settleList();
    EXPECT_EQ(model.count(), 20);
}

TEST_F(ManageTagsModelTest, ANewTagTakesTheNextSortOrderAndATimeId)
{
    const QString first = saveNew(u"  Quick "_s, u" ⚡ "_s);
    // The clock's milliseconds, or the next one not yet given out in this process.
    ASSERT_TRUE(first.startsWith(u"tag_"_s)) << first.toStdString();
    // The number starts after the four characters of "tag_". It may be larger than the clock's
    // time, because tests that ran earlier in the same process can have used that value up.
    EXPECT_GE(first.mid(4).toLongLong(), taxonomyMorning) << first.toStdString();
    std::optional<Tag> tag = storedTag(first);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->sortOrder(), 0) << "the first tag of an empty table";
    EXPECT_EQ(tag->name(), u"Quick"_s);
    EXPECT_EQ(tag->icon(), u"⚡"_s);
    EXPECT_EQ(tag->color(), u"#9C27B0"_s);
    EXPECT_FALSE(tag->isBuiltIn());

    EXPECT_FALSE(model.save({}, u"   "_s, {}, defaultTagSwatch())) << "a blank name writes nothing";

    library.run([](Executor &executor) {
        // This removes "Quick" as well, so only the built-in orders count for the next tag.
        executor.execute(u"DELETE FROM tags"_s);
        TagsDao(executor).seedDefaultTags();
        return 0;
    });
    settleList();
    const QString after = saveNew(u"Mine"_s, {}, u"#4CAF50"_s);
    tag = storedTag(after);
    ASSERT_TRUE(tag);
    // The next order follows the largest one stored, not the number of tags: twenty tags would
    // give 20, which would place the new one among the built-in ones.
    EXPECT_EQ(tag->sortOrder(), 26) << "one more than the built-in tags' largest, 25";
    EXPECT_EQ(tag->icon(), std::nullopt);
    EXPECT_EQ(shownIds().last(), after);
}

TEST_F(ManageTagsModelTest, ADropRenumbersOnlyTheChangedTagsInOneTransaction)
{
    insert(u"a"_s, u"A"_s, 0);
    insert(u"b"_s, u"B"_s, 1);
    insert(u"c"_s, u"C"_s, 2);
    library.clock.advanceMillis(60'000);

    // Cards 64 high: A dragged below C reports the slot after C.
    const QVariantList middles { 32.0, 96.0, 160.0 };
    // The pointer at 180 is below the last middle, 160, so the slot is 3. Slots are counted with
    // the dragged card still in the list.
    const int drop = model.dropIndex(middles, 0, 180.0);
    EXPECT_EQ(drop, 3);
    // Created after the three inserts, so it counts only the changes made by the drops.
    QSignalSpy jobs(&library.databases.database(), &AppDatabase::tablesChanged);
    QSignalSpy reordering(&model, &ManageTagsModel::reorderingChanged);
    model.move(0, drop);
    EXPECT_TRUE(model.reordering());
    EXPECT_EQ(shownIds(), QStringList({ u"b"_s, u"c"_s, u"a"_s })) << "shown at once";
    // If this move were accepted, the list would become c, b, a, and the order checked below would
    // fail.
    model.move(0, 2) /* refused while the write runs */;
    settleList();

    EXPECT_FALSE(model.reordering());
    // Once when the write starts and once when it ends.
    EXPECT_EQ(reordering.count(), 2);
    EXPECT_EQ(jobs.count(), 1) << "one transaction";
    EXPECT_EQ(storedTag(u"b"_s)->sortOrder(), 0);
    EXPECT_EQ(storedTag(u"c"_s)->sortOrder(), 1);
    EXPECT_EQ(storedTag(u"a"_s)->sortOrder(), 2);
    // All three changed: A went from 0 to 2, B from 1 to 0 and C from 2 to 1.
    EXPECT_EQ(touchedNow(), QStringList({ u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(shownIds(), QStringList({ u"b"_s, u"c"_s, u"a"_s }));

    // A drop in place, or one below its own place, writes nothing.
    library.clock.advanceMillis(60'000);
    model.move(1, 1);
    // Slot 2 is the lower edge of row 1 itself, so the order stays as it is.
    model.move(1, 2);
    settleList();
    EXPECT_EQ(jobs.count(), 1);
    EXPECT_TRUE(touchedNow().isEmpty());

    // B dragged one down: only B and C change.
    model.move(0, 2);
    settleList();
    EXPECT_EQ(storedIds(), QStringList({ u"c"_s, u"b"_s, u"a"_s }));
    // B goes from 0 to 1 and C from 1 to 0. A keeps 2 and is not written, so its journal entry
    // keeps the older time.
    EXPECT_EQ(touchedNow(), QStringList({ u"b"_s, u"c"_s }));
}

TEST_F(ManageTagsModelTest, TiesOfSortOrderListByIdAndADropRenumbersThem)
{
    // Two tags share order 26, as can happen when two devices each add one. They are inserted
    // against the order of their ids, so the list below cannot come from the sequence of inserts.
    insert(u"tag_2"_s, u"Second device"_s, 26);
    insert(u"tag_1"_s, u"First device"_s, 26);
    insert(u"tag_0"_s, u"Older"_s, 3);
    EXPECT_EQ(shownIds(), QStringList({ u"tag_0"_s, u"tag_1"_s, u"tag_2"_s }));

    // Dragging the last card to the top numbers the list from 0: tag_2 goes from 26 to 0, tag_0
    // from 3 to 1 and tag_1 from 26 to 2. The tie is gone.
    model.move(2, 0);
    settleList();
    EXPECT_EQ(storedIds(), QStringList({ u"tag_2"_s, u"tag_0"_s, u"tag_1"_s }));
    EXPECT_EQ(storedTag(u"tag_2"_s)->sortOrder(), 0);
    EXPECT_EQ(storedTag(u"tag_0"_s)->sortOrder(), 1);
    EXPECT_EQ(storedTag(u"tag_1"_s)->sortOrder(), 2);
}

TEST_F(ManageTagsModelTest, AnEditWritesNameIconAndColourAloneKeepingANewerOrder)
{
    insert(u"a"_s, u"A"_s, 0);
    insert(u"b"_s, u"B"_s, 1);
    EXPECT_EQ(model.initialColor(u"a"_s), u"#9C27B0"_s) << "a tag without colour starts purple";
    // The sync reorders while the dialog is open.
    library.run([](Executor &executor) {
        // Order 5 puts A behind B with its 1. The ids change places, which is what lets
        // settleList() notice that the model has caught up.
        executor.execute(u"UPDATE tags SET sort_order = 5 WHERE id = 'a'"_s);
        return 0;
    });
    settleList();
    library.clock.advanceMillis(60'000);
    QSignalSpy saved(&model, &ManageTagsModel::saved);

    // The colour passed is the one the dialog would start with. The tag had none, so saving stores
    // the default purple.
    ASSERT_TRUE(model.save(u"a"_s, u" Alpha "_s, u"  "_s, model.initialColor(u"a"_s)));
    settleList();

    ASSERT_EQ(saved.count(), 1);
    const std::optional<Tag> tag = storedTag(u"a"_s);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->name(), u"Alpha"_s);
    // An icon of blanks is stored as no icon, not as an empty text.
    EXPECT_EQ(tag->icon(), std::nullopt);
    EXPECT_EQ(tag->color(), u"#9C27B0"_s);
    // Writing back the whole row as it was loaded would have set the order to 0 again.
    EXPECT_EQ(tag->sortOrder(), 5) << "the order written since the dialog opened stands";
    EXPECT_EQ(touchedNow(), QStringList({ u"a"_s }));
}

TEST_F(ManageTagsModelTest, StoredColoursOutsideThePaletteAreKeptAndDrawnByTheirForm)
{
    struct Case
    {
        QString stored;
        // "" for the primary colour.
        QString card;
        bool offered;
    };
    // Only "#" with six hex digits gives a card colour, returned in lower case with the alpha "ff"
    // in front. A missing "#", three digits, eight digits or letters beyond F give the empty text.
    // "#123abc" can be drawn but is no swatch, so it is not offered.
    const QList<Case> cases {
        { u"#F44336"_s, u"#fff44336"_s, true },
        { u"#123abc"_s, u"#ff123abc"_s, false },
        { u"F44336"_s, u""_s, false },
        { u"#FFF"_s, u""_s, false },
        { u"#80FF0000"_s, u""_s, false },
        { u"#GGGGGG"_s, u""_s, false },
    };
    qint64 order = 0;
    for (const Case &item : cases) {
        // The counter serves as id and as sort order, so the case at index 2 is tag_2 in row 2.
        insert(u"tag_"_s + QString::number(order), u"T"_s, order, item.stored);
        ++order;
    }
    for (int row = 0; row < cases.size(); ++row) {
        const Case &item = cases.at(row);
        EXPECT_EQ(at(row, ManageTagsModel::CardColorRole).toString(), item.card) << item.stored.toStdString();
        EXPECT_EQ(at(row, ManageTagsModel::ColorTextRole).toString(), item.stored);
        EXPECT_EQ(tagSwatchColors().contains(model.initialColor(at(row, ManageTagsModel::IdRole).toString())), item.offered) << item.stored.toStdString();
    }

    // Saved untouched, the colour stays as it was stored.
    ASSERT_TRUE(model.save(u"tag_2"_s, u"Renamed"_s, {}, model.initialColor(u"tag_2"_s)));
    settleList();
    // The text without "#" comes back unchanged, although no card colour can be made from it and
    // no swatch matches it.
    EXPECT_EQ(storedTag(u"tag_2"_s)->color(), u"F44336"_s);
    EXPECT_EQ(storedTag(u"tag_2"_s)->name(), u"Renamed"_s);
}

TEST_F(ManageTagsModelTest, TheSwatchesAreTheSixteenColoursInPaletteOrder)
{
    const QStringList expected { u"#F44336"_s,
        u"#E91E63"_s,
        u"#9C27B0"_s,
        u"#673AB7"_s,
        u"#3F51B5"_s,
        u"#2196F3"_s,
        u"#03A9F4"_s,
        u"#00BCD4"_s,
        u"#009688"_s,
        u"#4CAF50"_s,
        u"#8BC34A"_s,
        u"#CDDC39"_s,
        u"#FFC107"_s,
        u"#FF9800"_s,
        u"#FF5722"_s,
        u"#795548"_s };
    EXPECT_EQ(model.swatches(), expected);
    // The default is the third swatch, so reordering the palette would also change the colour of
    // new tags.
    EXPECT_EQ(defaultTagSwatch(), expected.at(2));
}

TEST_F(ManageTagsModelTest, ADeleteAsksByNameRemovesTheRecipeLinksAndTheLastBringsBackTheEmptyState)
{
    insert(u"tag_quick"_s, u"Quick"_s, 0);
    library.run([](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"recipe_1"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s });
        // Links the recipe to the tag, so the delete has something to clean up besides the tag's
        // own row.
        TagsDao(executor).setTagsForRecipe(u"recipe_1"_s, { u"tag_quick"_s });
        return 0;
    });
    EXPECT_EQ(model.deleteQuestion(u"tag_quick"_s), u"Are you sure you want to delete \"Quick\"?"_s);
    QSignalSpy removed(&model, &ManageTagsModel::removed);
    QSignalSpy count(&model, &ManageTagsModel::countChanged);

    model.remove(u"tag_quick"_s);
    settleList();

    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(model.count(), 0);
    EXPECT_GE(count.count(), 1);
    EXPECT_TRUE(library.run([](Executor &executor) { return TagsDao(executor).getTagsForRecipe(u"recipe_1"_s); }).isEmpty());
    // The journal records the deletion, so the sync can still learn of it when the row is gone.
    EXPECT_TRUE(library.run([](Executor &executor) { return SyncJournal::hasDeletion(executor, JournalEntity::tags, u"tag_quick"_s); }));
}

} // namespace
} // namespace bw::test
