/*
 * Drives TrashScreenModel over a real database, with a fake clock and hand-moved timers, and
 * checks its list, its selection, its banners and the rows and files its actions leave. The model
 * reads its list again when a job changes the recipes, and an action ends with actionFinished, so
 * the tests have two things to wait for: settle() covers both, waitForCount() just the list.
 * Changes made "elsewhere" go through run() behind the model's back. The fixture also counts how
 * often the list query runs, which settle() needs to know when the list is quiet.
 */
#include "app/ui/screens/settings/trash/trashscreenmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/steps.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/files/fileexistscache.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// 2026-06-20 10:00:00 UTC.
constexpr qint64 morning = 1781949600000;

// Holds the services the model needs and helpers to seed, wait and look. No model exists until
// open() makes one, so a test can fill or break the database first.
class TrashScreenModelTest : public testing::Test
{
protected:
    TrashScreenModelTest()
    {
        snackbar.addHost(&bannerHost);
        database().setStatementObserver([this](const QString &sql) {
            // Recognises the list's query by its text. If that wording changes in the program,
            // listReads stops counting and this condition has to follow. trashedIds() orders by
            // id, so its own query is not counted.
            if (sql.contains(u"WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC")) {
                ++listReads;
            }
        });
    }

    AppDatabase &database()
    {
        return databases.database();
    }
    // Waits for the job's result. A change made this way is in the database when the call returns,
    // but the model may not have read it yet.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database().run([job](Executor &executor) { return job(executor); }));
    }

    // Recipes of the seeded cookbook, each trashed a minute after the one before, so the last comes first.
    void trash(const QStringList &ids)
    {
        for (const QString &id : ids) {
            run([id, this](Executor &executor) {
                RecipeDao dao(executor);
                dao.insertRecipe({ .id = id, .cookbookId = u"starter"_s, .title = id, .createdAt = clock.nowLocal(), .updatedAt = clock.nowLocal() });
                dao.softDeleteRecipe(id);
                return 0;
            });
            // Moves on after each recipe so that no two share a deletion time; the order by
            // deletion time would otherwise be open.
            clock.advanceMillis(60'000);
        }
    }
    // For a recipe that exists already. Unlike trash(), it leaves the clock where it is.
    void trashRecipe(const QString &id)
    {
        run([id](Executor &executor) { return RecipeDao(executor).softDeleteRecipe(id); });
    }

    // Replaces any earlier model and waits for the first list. A failed ASSERT in a helper like
    // this one leaves the helper only, and the test itself runs on.
    void open()
    {
        model = std::make_unique<TrashScreenModel>();
        model->setServices(&services);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !model->loading(); }, 20000));
    }
    // Waits for the action started last and for the list that its job changed. The waits are long:
    // with the whole suite running, a database job was seen to take over five seconds.
    void settle(QSignalSpy &finished, int count = 1)
    {
        // The count covers the spy's whole life, so a test that starts a second action with the
        // same spy has to pass 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= count; }, 20000));
        // The list the job changed has been read once no read starts for a while.
        for (int reads = -1; reads != listReads;) {
            reads = listReads;
            QTest::qWait(50);
        }
    }
    void waitForCount(int count)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->count() == count; }, 20000)) << model->count();
    }

    // The ids in the order the screen shows them, read through the model's role as a view would.
    QStringList shownIds() const
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row) {
            ids.append(model->data(model->index(row), TrashScreenModel::IdRole).toString());
        }
        return ids;
    }
    // Asks the table and not the model, so it tells what is really in the trash even where the
    // list lags behind.
    QStringList trashedIds()
    {
        return run([](Executor &executor) {
            QStringList ids;
            for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE deleted_at IS NOT NULL ORDER BY id"_s)) {
                ids.append(recipe.id());
            }
            return ids;
        });
    }
    // The recipes' deletions waiting in the sync journal. Sorted, so a comparison does not depend
    // on the order in which they were deleted.
    QStringList tombstones()
    {
        return run([](Executor &executor) {
            QStringList ids;
            for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
                if (entry.entity == u"recipes") {
                    ids.append(entry.entityId);
                }
            }
            ids.sort();
            return ids;
        });
    }
    // Empty when no banner shows.
    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    [[nodiscard]] std::optional<SnackbarBanner::Kind> bannerKind() const
    {
        return snackbar.current() ? std::optional(snackbar.current()->kind()) : std::nullopt;
    }

    // The order of the fields matters: they are built from top to bottom, and the databases need
    // the folders and the clock, the services the catalogue, the snackbar and the databases.
    FakeClock clock { morning };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    // Time for the banners passes only when a test calls advance().
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    Catalogue catalogue;
    QStringList opened;
    TrashScreenServices services { { .catalogue = catalogue,
        .snackbar = &snackbar,
        .database = databases.database(),
        .clock = clock,
        .documentsFolder = folders.folders().documents,
        .open = [this](const QString &location) { opened.append(location); } } };
    // Atomic, so that the observer may count on another thread than the one that reads it.
    std::atomic<int> listReads = 0;
    // Last, so it is destroyed before the services and the database it works on.
    std::unique_ptr<TrashScreenModel> model;
};

// The model is opened on an empty trash and never told of the three recipes that follow; the list
// has to find them by itself.
TEST_F(TrashScreenModelTest, TheTitleCountsTheTrashAndTheSelection)
{
    open();
    EXPECT_EQ(model->title(), u"Trash"_s);
    EXPECT_EQ(model->count(), 0);

    trash({ u"a"_s, u"b"_s, u"c"_s });
    waitForCount(3);
    EXPECT_EQ(model->title(), u"Trash (3)"_s);
    EXPECT_EQ(shownIds(), QStringList({ u"c"_s, u"b"_s, u"a"_s })) << "most recently deleted first";

    model->longPress(u"a"_s);
    model->toggleSelect(u"c"_s);
    EXPECT_EQ(model->title(), u"2 selected"_s);
    EXPECT_EQ(model->selection()->ids(), QStringList({ u"a"_s, u"c"_s })) << "in the order they were picked";
}

TEST_F(TrashScreenModelTest, TheCardsReadTheirDaysAgainstTheClock)
{
    trash({ u"soup"_s });
    // trash() has already moved the clock by one minute, which is taken off here, so the card is
    // exactly 23 days old and has 7 left.
    clock.advanceMillis(23LL * 24 * 3'600'000 - 60'000);
    open();
    const QModelIndex card = model->index(0);
    EXPECT_EQ(model->data(card, TrashScreenModel::DaysLeftRole).toInt(), 7);
    EXPECT_EQ(model->data(card, TrashScreenModel::DaysLeftTextRole).toString(), u"7 days left"_s);
    EXPECT_TRUE(model->data(card, TrashScreenModel::WarningRole).toBool());
    EXPECT_EQ(model->data(card, TrashScreenModel::TitleRole).toString(), u"soup"_s);
    EXPECT_EQ(model->data(card, TrashScreenModel::PhotoRole).toString(), QString());
}

// Walks through the ways into and out of select mode. Unticking the last recipe ends the mode, but
// losing it because it left the trash does not.
TEST_F(TrashScreenModelTest, SelectModeFollowsTheGesturesAndSurvivesPruning)
{
    trash({ u"a"_s, u"b"_s, u"c"_s });
    open();

    EXPECT_TRUE(model->tap(u"a"_s)) << "outside select mode a tap opens the actions";
    EXPECT_FALSE(model->selectMode());
    model->longPress(u"a"_s);
    EXPECT_TRUE(model->selectMode());
    EXPECT_EQ(model->selection()->ids(), QStringList { u"a"_s });
    model->longPress(u"b"_s);
    EXPECT_EQ(model->selection()->ids(), QStringList { u"a"_s }) << "a long press in select mode does nothing";
    // In select mode a tap ticks or unticks and returns false, so no actions open.
    EXPECT_FALSE(model->tap(u"b"_s));
    EXPECT_EQ(model->selection()->ids(), QStringList({ u"a"_s, u"b"_s }));
    EXPECT_TRUE(model->data(model->index(shownIds().indexOf(u"b"_s)), TrashScreenModel::SelectedRole).toBool());
    model->tap(u"b"_s);
    model->tap(u"a"_s);
    EXPECT_FALSE(model->selectMode()) << "unticking the only selected recipe";

    model->longPress(u"a"_s);
    model->selectAll();
    EXPECT_TRUE(model->allSelected());
    // The recipe already picked keeps its place at the front, and the others follow in the order
    // of the list, which is c, b, a.
    EXPECT_EQ(model->selection()->ids(), QStringList({ u"a"_s, u"c"_s, u"b"_s }));
    model->deselectAll();
    EXPECT_FALSE(model->selectMode());
    EXPECT_EQ(model->selectedCount(), 0);

    // Restored elsewhere: it leaves the list and the selection, select mode stays.
    model->longPress(u"b"_s);
    run([](Executor &executor) { return RecipeDao(executor).restoreRecipe(u"b"_s); });
    waitForCount(2);
    EXPECT_TRUE(model->selectMode());
    EXPECT_EQ(model->selectedCount(), 0);
    EXPECT_EQ(model->title(), u"0 selected"_s);
    // Nothing is selected while two recipes are still listed.
    EXPECT_FALSE(model->allSelected());
}

TEST_F(TrashScreenModelTest, ABulkDeleteIsOneJobInTheSelectionsOrder)
{
    trash({ u"a"_s, u"b"_s, u"c"_s, u"kept"_s });
    open();
    QSignalSpy finished(model.get(), &TrashScreenModel::actionFinished);
    model->longPress(u"c"_s);
    model->toggleSelect(u"a"_s);
    model->toggleSelect(u"b"_s);
    EXPECT_EQ(model->bulkDeleteQuestion(), u"Permanently delete 3 recipes? This cannot be undone."_s);
    // Taken just before the action, so the difference at the end holds only the reads that the
    // action caused.
    const int readsBefore = listReads;

    model->bulkDelete();
    EXPECT_FALSE(model->selectMode()) << "select mode ends at once";
    // Checked before anything is waited for: the loading banner is there as soon as bulkDelete()
    // returns.
    EXPECT_EQ(banner(), u"Deleting 3 recipes..."_s);
    EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Loading);
    settle(finished);

    EXPECT_EQ(banner(), u"3 recipes deleted"_s);
    EXPECT_EQ(shownIds(), QStringList { u"kept"_s });
    // Compares the set only, since tombstones() sorts; the order of the deletions shows in the
    // next test.
    EXPECT_EQ(tombstones(), QStringList({ u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(listReads - readsBefore, 1) << "the watched list reads once per job";
}

TEST_F(TrashScreenModelTest, AWriteFailingPartWayKeepsWhatWasDoneAndShowsTheError)
{
    trash({ u"a"_s, u"b"_s, u"c"_s });
    open();
    // The library refuses to delete the second recipe.
    run([](Executor &executor) {
        // A temporary trigger belongs to the connection that made it, so it works here as long as
        // the delete job uses the same one. ABORT undoes the failing statement alone and leaves
        // earlier ones in place.
        return executor.execute(u"CREATE TEMP TRIGGER refuse_b BEFORE DELETE ON recipes WHEN OLD.id = 'b' BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    });
    QSignalSpy finished(model.get(), &TrashScreenModel::actionFinished);
    model->longPress(u"a"_s);
    model->toggleSelect(u"b"_s);
    model->toggleSelect(u"c"_s);

    model->bulkDelete();
    settle(finished);

    EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Error);
    EXPECT_TRUE(banner().contains(u"disk is full"_s)) << banner().toStdString();
    // The selection runs a, b, c: a is gone for good, b was refused and c was never reached. Just
    // a has a tombstone, so the failed delete left none behind.
    EXPECT_EQ(trashedIds(), QStringList({ u"b"_s, u"c"_s }));
    EXPECT_EQ(tombstones(), QStringList { u"a"_s });
    EXPECT_EQ(shownIds(), QStringList({ u"c"_s, u"b"_s }));
}

TEST_F(TrashScreenModelTest, TheBulkBannersNameWhatTheJobDid)
{
    trash({ u"a"_s, u"b"_s, u"c"_s });
    open();
    QSignalSpy finished(model.get(), &TrashScreenModel::actionFinished);
    model->longPress(u"a"_s);
    model->toggleSelect(u"b"_s);
    model->toggleSelect(u"c"_s);
    // Restored elsewhere before the list told the screen.
    run([](Executor &executor) { return RecipeDao(executor).restoreRecipe(u"b"_s); });

    model->bulkRestore();
    EXPECT_FALSE(model->selectMode());
    settle(finished);
    // Three were selected, but b had left the trash by then, so the banner gives the number
    // restored and not the number picked.
    EXPECT_EQ(banner(), u"2 recipes restored"_s);
    EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Success);
    EXPECT_EQ(model->count(), 0);

    // Nothing left to do: no success banner.
    trash({ u"d"_s });
    waitForCount(1);
    // Clears the banner of the first action and lets its time run out, so that the check at the
    // end can't see it.
    snackbar.dismissCurrent();
    timers.advance(std::chrono::seconds(1));
    model->longPress(u"d"_s);
    run([](Executor &executor) { return RecipeDao(executor).restoreRecipe(u"d"_s); });
    model->bulkDelete();
    // The second finish on this spy. The signal comes even when the action found nothing to
    // delete.
    settle(finished, 2);
    EXPECT_NE(bannerKind(), SnackbarBanner::Kind::Info) << banner().toStdString();
    // A recipe restored in the meantime must not be deleted for good.
    EXPECT_TRUE(tombstones().isEmpty());
}

TEST_F(TrashScreenModelTest, EmptyingTheTrashTakesWhatArrivedAfterTheDialogOpened)
{
    trash({ u"a"_s, u"b"_s });
    // Starts out live, so the list read by open() holds just a and b.
    run([this](Executor &executor) {
        return RecipeDao(executor).insertRecipe(
            { .id = u"late"_s, .cookbookId = u"starter"_s, .title = u"late"_s, .createdAt = clock.nowLocal(), .updatedAt = clock.nowLocal() });
    });
    open();
    QSignalSpy finished(model.get(), &TrashScreenModel::actionFinished);
    // The dialog is open while another screen trashes one more.
    trashRecipe(u"late"_s);

    model->emptyTrash();
    // Gives no number, unlike the banner of a bulk delete.
    EXPECT_EQ(banner(), u"Deleting recipes..."_s);
    settle(finished);
    EXPECT_EQ(banner(), u"Trash emptied"_s);
    EXPECT_EQ(tombstones(), QStringList({ u"a"_s, u"b"_s, u"late"_s }));
    EXPECT_EQ(model->count(), 0);
    EXPECT_EQ(model->title(), u"Trash"_s);
}

// The id holds a space, a # and a slash on purpose. Each must be escaped in the location, to %20,
// %23 and %2F, or the id would not stay a single part of the path.
TEST_F(TrashScreenModelTest, ARestoredRecipeOffersItsScreen)
{
    run([this](Executor &executor) {
        RecipeDao dao(executor);
        dao.insertRecipe(
            { .id = u"soup #1/2"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .createdAt = clock.nowLocal(), .updatedAt = clock.nowLocal() });
        return dao.softDeleteRecipe(u"soup #1/2"_s);
    });
    open();
    QSignalSpy finished(model.get(), &TrashScreenModel::actionFinished);
    QSignalSpy restored(model.get(), &TrashScreenModel::restored);

    model->restore(u"soup #1/2"_s);
    settle(finished);
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(restored.first().at(1).toString(), u"\"Soup\" restored"_s);
    EXPECT_EQ(model->count(), 0);
    model->viewRecipe(restored.first().at(0).toString());
    EXPECT_EQ(opened, QStringList { u"/recipe/soup%20%231%2F2"_s });

    // Restoring it again (from a stale card) changes nothing and says nothing.
    model->restore(u"soup #1/2"_s);
    // The action finishes a second time while restored stays at one signal.
    settle(finished, 2);
    EXPECT_EQ(restored.count(), 1);
}

// Recipe a names six files: its cover and five step photos. Each of the five stands for one reason
// to delete or keep a file, and the table at the end goes through them together with the cover.
TEST_F(TrashScreenModelTest, ADeleteForGoodTakesThePhotosNoOtherRowNames)
{
    const QString documents = folders.folders().documents;
    // Makes a small file below the documents folder and returns its path; the content is never
    // read as a picture.
    const auto photo = [&documents](const QString &relative) {
        const QString path = QDir(documents).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return path;
    };
    const QString cover = photo(u"images/cover.jpg"_s);
    const QString stepPhoto = photo(u"images/steps/step_a_1.jpg"_s);
    const QString shared = photo(u"images/shared.jpg"_s);
    const QString namedByTrash = photo(u"images/trashed.jpg"_s);
    const QString namedByCookbook = photo(u"images/book.jpg"_s);
    const QString outside = photo(u"elsewhere/outside.jpg"_s);
    run([&, this](Executor &executor) {
        RecipeDao dao(executor);
        const QDateTime now = clock.nowLocal();
        dao.insertRecipe({ .id = u"a"_s, .cookbookId = u"starter"_s, .title = u"a"_s, .imagePath = cover, .createdAt = now, .updatedAt = now });
        dao.insertRecipe({ .id = u"live"_s, .cookbookId = u"starter"_s, .title = u"live"_s, .imagePath = shared, .createdAt = now, .updatedAt = now });
        dao.insertRecipe({ .id = u"other"_s, .cookbookId = u"starter"_s, .title = u"other"_s, .imagePath = namedByTrash, .createdAt = now, .updatedAt = now });
        int order = 0;
        // One step for each path, numbered a_step_0 to a_step_4.
        for (const QString &path : { stepPhoto, shared, namedByTrash, namedByCookbook, outside }) {
            StepsTable::insert(executor,
                { .id = QString(u"a_step_"_s + QString::number(order)), .recipeId = u"a"_s, .sortOrder = order, .instruction = u"stir"_s, .imagePath = path });
            ++order;
        }
        CookbooksTable::insert(executor, { .id = u"book"_s, .name = u"Book"_s, .imagePath = namedByCookbook, .createdAt = now, .updatedAt = now });
        dao.softDeleteRecipe(u"a"_s);
        // Trashed but not deleted for good: it can still be restored and would then need its
        // photo.
        dao.softDeleteRecipe(u"other"_s);
        return 0;
    });
    open();
    QSignalSpy finished(model.get(), &TrashScreenModel::actionFinished);
    ASSERT_EQ(model->data(model->index(shownIds().indexOf(u"a"_s)), TrashScreenModel::PhotoRole).toString(), cover);

    model->deletePermanently(u"a"_s);
    settle(finished);

    EXPECT_EQ(banner(), u"Deleted successfully"_s);
    EXPECT_FALSE(FileExistsCache::shared().exists(cover)) << "the picture views no longer take it for there";
    struct Case
    {
        const char *name;
        QString path;
        bool kept;
    };
    // Only the first two are named by nothing else and lie under images/. The last one has no row
    // left that names it either, but it is kept for its place.
    for (const Case &c : {
             Case { "the cover", cover, false },
             Case { "a step photo", stepPhoto, false },
             Case { "a photo a live recipe names", shared, true },
             Case { "a photo a trashed recipe names", namedByTrash, true },
             Case { "a photo a cookbook names", namedByCookbook, true },
             Case { "a file outside the photo folder", outside, true },
         }) {
        EXPECT_EQ(QFile::exists(c.path), c.kept) << c.name;
    }
}

TEST_F(TrashScreenModelTest, AFailingListShowsItsErrorAndTheBareTitle)
{
    // With the table renamed the list's query fails, which stands in for a broken database.
    run([](Executor &executor) { return executor.execute(u"ALTER TABLE recipes RENAME TO recipes_gone"_s); });
    // Made by hand because open() waits for the end of loading, and this test has to wait for the
    // failure.
    model = std::make_unique<TrashScreenModel>();
    model->setServices(&services);
    ASSERT_TRUE(QTest::qWaitFor([this] { return model->failed(); }, 20000));
    EXPECT_TRUE(model->errorText().startsWith(u"Something went wrong: "_s)) << model->errorText().toStdString();
    EXPECT_EQ(model->title(), u"Trash"_s);
}

} // namespace
} // namespace bw
