/*
 * Runs the category and tag models of two simulated devices against one fake sync backend and
 * expects both libraries to end up alike. An edit goes through a model into its own device's
 * database, a sync takes it to the backend, and the other device's sync brings it down, after
 * which it is read back through the models or from the tables. The models work asynchronously, so
 * a test settles a device after an edit before it syncs. Pushes answered twice and pull pages out
 * of order are mixed in and must not change the result.
 */
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/settings/taxonomy/managetagsmodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomymanagemodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/services/sync/simulation/simdevice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/syncroutes.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// One device of the account: the program's stack over its own library, with the screens' models.
struct Device
{
    // Members are initialised in the order they are declared, so the stack, the catalogue and the
    // snackbar have to stay above the services built from them. The database callback captures
    // this, so a Device must keep its address.
    Device(FakeBackend &backend, const QString &name)
        : stack(backend, name, u"ann"_s, backend.issueToken(u"ann"_s), 0)
        , services({ .database = [this]() -> AppDatabase & { return stack.database(); },
              .selectedCookbookId = [] { return QString(); },
              .clock = stack.clock(),
              .catalogue = catalogue,
              .snackbar = snackbar })
    {
        categories.setKind(TaxonomyManageModel::Kind::Categories);
        categories.setServices(&services);
        tags.setServices(&services);
        settle();
    }

    // Runs the event loop until neither model has a job or a load under way, for at most five
    // seconds. A timeout fails the expectation but does not stop the test, so later failures may
    // only follow from it.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return categories.running() == 0 && tags.running() == 0 && !tags.loading() && !categories.loading(); }, 5000));
    }
    // The tags as the list shows them, once it shows what the table holds.
    QStringList shownTags()
    {
        const auto shown = [this] {
            QStringList names;
            for (int row = 0; row < tags.rowCount(); ++row) {
                names.append(tags.data(tags.index(row), ManageTagsModel::NameRole).toString());
            }
            return names;
        };
        const auto stored = [this] {
            QStringList names;
            for (const Tag &tag : QCoro::waitFor(stack.database().run([](Executor &executor) { return TagsDao(executor).getAllTags(); }))) {
                names.append(tag.name());
            }
            return names;
        };
        // Order counts in this comparison: a list with the right names in the old order keeps
        // waiting. The table is read again on each poll, so the wait has no fixed target.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == stored(); }, 5000));
        return shown();
    }
    QStringList customCategories()
    {
        // Rows that a sync wrote may not be in the model yet, so it is told to load again, and
        // settle waits for that load.
        categories.reload();
        settle();
        QStringList names;
        // Custom categories are listed from row 17 on. With 17 rows or fewer the loop does not run
        // and the result is empty.
        for (int row = 17; row < categories.rowCount(); ++row) {
            names.append(categories.data(categories.index(row), TaxonomyManageModel::TitleRole).toString());
        }
        return names;
    }
    // Searches the rows the model holds at this moment, without waiting, so the tag has to be
    // listed already. An unknown name gives an empty string.
    QString tagId(const QString &name)
    {
        for (int row = 0; row < tags.rowCount(); ++row) {
            if (tags.data(tags.index(row), ManageTagsModel::NameRole).toString() == name) {
                return tags.data(tags.index(row), ManageTagsModel::IdRole).toString();
            }
        }
        return {};
    }
    void sync(FakeBackend &backend)
    {
        stack.followServerTime(backend.serverTime());
        const sync::SyncResult result = QCoro::waitFor(stack.service().sync());
        EXPECT_TRUE(result.success()) << result.error().toStdString();
    }

    SimDevice stack;
    Catalogue catalogue;
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    TaxonomyServices services;
    TaxonomyManageModel categories;
    ManageTagsModel tags;
};

// Two devices of one account against the one fake backend, with the server's clock moved on by a
// second before every step, as time passes between the user's actions.
class TaxonomyTwoDevices : public testing::Test
{
protected:
    TaxonomyTwoDevices()
    {
        backend.setServerTime(serverTime);
        // The account comes before the devices, since each Device asks the backend for a token for
        // it while it is being built.
        backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s });
        first = std::make_unique<Device>(backend, u"first"_s);
        second = std::make_unique<Device>(backend, u"second"_s);
        // Small pages, so that a pull is answered in more than one and the pages can come out of order.
        backend.sync().setPageSize(3);
    }

    void tick()
    {
        serverTime = serverTime.addSecs(1);
        backend.setServerTime(serverTime);
        // Both devices follow, including the one that does not sync next, so that an edit made
        // there is not stamped from a clock left behind.
        first->stack.followServerTime(serverTime);
        second->stack.followServerTime(serverTime);
    }
    // The first device syncs twice. Its first sync hands over its own edits, the second device's
    // sync takes those and hands over its own, and the last one fetches these; without it the
    // first device would miss them.
    void syncBoth()
    {
        tick();
        first->sync(backend);
        tick();
        second->sync(backend);
        tick();
        first->sync(backend);
    }

    QDateTime serverTime = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    FakeBackend backend;
    // Declared after the backend, so that the devices are destroyed before the backend they were
    // built on.
    std::unique_ptr<Device> first;
    std::unique_ptr<Device> second;
};

TEST_F(TaxonomyTwoDevices, ACustomCategoryTravelsAndItsDeletionLeavesTheRecipesTheirId)
{
    ASSERT_TRUE(first->categories.add(u"Vegan"_s, {}));
    first->settle();
    // Row 17 is the first custom category, here the one just added. Its id serves for the recipe
    // below and for the removal on the second device, as a category keeps its id when it travels.
    const QString id = first->categories.data(first->categories.index(17), TaxonomyManageModel::IdRole).toString();
    QCoro::waitFor(first->stack.database().run([id](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"recipe_bowl"_s, .cookbookId = u"starter"_s, .title = u"Bowl"_s, .categoryId = id });
    }));
    // A push answered twice, as a delivery repeated on the way.
    backend.failNext("POST", u"/v1/sync/push", Fault::duplicate());
    syncBoth();
    EXPECT_EQ(second->customCategories(), QStringList({ u"Vegan"_s }));

    second->categories.remove(id);
    second->settle();
    // The other device's pull answered with its pages out of order.
    backend.sync().reorderNextPages();
    tick();
    // The deletion has to reach the backend before the first device pulls; the other way round the
    // first device would still list the category.
    second->sync(backend);
    tick();
    first->sync(backend);

    EXPECT_TRUE(first->customCategories().isEmpty());
    EXPECT_TRUE(second->customCategories().isEmpty());
    const std::optional<QString> kept = QCoro::waitFor(
        first->stack.database().run([](Executor &executor) { return RecipesTable::select(executor, u"WHERE id = 'recipe_bowl'"_s).first().categoryId(); }));
    // Only the category goes: the recipe keeps an id that no list shows any more.
    EXPECT_EQ(kept, id);
}

TEST_F(TaxonomyTwoDevices, ARenameWhileTheOtherDeviceReordersKeepsBothTheNameAndTheOrder)
{
    for (const QString &name : { u"Alpha"_s, u"Beta"_s, u"Gamma"_s }) {
        ASSERT_TRUE(first->tags.save({}, name, {}, defaultTagSwatch()));
        first->settle();
        // The device's clock is moved between the saves, so that each tag is saved at a later
        // reading than the one before.
        first->stack.clock().advanceMillis(5);
    }
    syncBoth();
    // New tags go to the end of the list, so only the last three rows are compared, whatever
    // stands above them.
    ASSERT_EQ(second->shownTags().mid(second->shownTags().size() - 3), QStringList({ u"Alpha"_s, u"Beta"_s, u"Gamma"_s }));

    // The first device opens Beta's dialog; meanwhile the second drags Alpha below Gamma and syncs, and
    // the first receives that order before its dialog saves.
    const QString beta = first->tagId(u"Beta"_s);
    const QString initialColor = first->tags.initialColor(beta);
    const int alpha = int(second->shownTags().indexOf(u"Alpha"_s));
    // The target is the gap to drop into, counted before the tag is lifted. With Alpha at row n,
    // Beta at n + 1 and Gamma at n + 2, the gap after Gamma is n + 3, which gives Beta, Gamma,
    // Alpha.
    second->tags.move(alpha, alpha + 3);
    second->settle();
    tick();
    second->sync(backend);
    backend.failNext("POST", u"/v1/sync/push", Fault::duplicate());
    tick();
    first->sync(backend);
    // An id makes this a change of an existing tag, where the empty one above added a tag. A save
    // that also wrote back Beta's old place would undo the order just received.
    ASSERT_TRUE(first->tags.save(beta, u"Beta Renamed"_s, {}, initialColor));
    first->settle();
    syncBoth();

    const QStringList expected { u"Beta Renamed"_s, u"Gamma"_s, u"Alpha"_s };
    EXPECT_EQ(first->shownTags().mid(first->shownTags().size() - 3), expected);
    EXPECT_EQ(second->shownTags().mid(second->shownTags().size() - 3), expected);
    EXPECT_EQ(first->shownTags(), second->shownTags());
}

TEST_F(TaxonomyTwoDevices, TwoTagsOfOneSortOrderListAlikeByIdAndADragRenumbersThemOnBoth)
{
    // Both devices start from the built-in tags, whose largest number is 25.
    for (Device *device : { first.get(), second.get() }) {
        QCoro::waitFor(device->stack.database().run([](Executor &executor) {
            executor.execute(u"DELETE FROM tags"_s);
            TagsDao(executor).seedDefaultTags();
        }));
    }
    tick();
    first->sync(backend);
    // Puts the second device a millisecond ahead, so that the two saves below read different
    // times.
    second->stack.clock().advanceMillis(1);
    ASSERT_TRUE(first->tags.save({}, u"From the first"_s, {}, defaultTagSwatch()));
    // Neither device has seen the other's tag yet, so both tags take the same sort order.
    ASSERT_TRUE(second->tags.save({}, u"From the second"_s, {}, defaultTagSwatch()));
    first->settle();
    second->settle();
    backend.sync().reorderNextPages();
    syncBoth();

    const QStringList onFirst = first->shownTags();
    EXPECT_EQ(onFirst, second->shownTags()) << "one order on both";
    const QString firstId = first->tagId(u"From the first"_s);
    const QString secondId = first->tagId(u"From the second"_s);
    ASSERT_FALSE(firstId.isEmpty());
    ASSERT_FALSE(secondId.isEmpty());
    const qsizetype firstAt = onFirst.indexOf(u"From the first"_s);
    const qsizetype secondAt = onFirst.indexOf(u"From the second"_s);
    // The test does not fix which id is the smaller one, so it compares the two orderings with
    // each other instead of expecting a certain tag first.
    EXPECT_EQ(firstAt < secondAt, firstId < secondId) << "ties go by id";

    // The last of the two dragged to the top on the second device.
    const int last = int(std::max(firstAt, secondAt));
    second->tags.move(last, 0);
    second->settle();
    backend.failNext("POST", u"/v1/sync/push", Fault::duplicate());
    syncBoth();
    const QStringList dragged = second->shownTags();
    EXPECT_EQ(dragged.first(), onFirst.at(last));
    EXPECT_EQ(first->shownTags(), dragged);
    const QList<Tag> stored = QCoro::waitFor(first->stack.database().run([](Executor &executor) { return TagsDao(executor).getAllTags(); }));
    for (qsizetype position = 0; position < stored.size(); ++position) {
        // Each number has to equal its position from 0 up, so the drag has renumbered the whole
        // list and no two tags share a number any more. It is read on the first device, which only
        // received the drag.
        EXPECT_EQ(stored.at(position).sortOrder(), position) << stored.at(position).name().toStdString();
    }
}

} // namespace
} // namespace bw::test
