/*
 * Runs the import preview model against a real database in test folders, from the duplicate check
 * through selection and saving to the closing banner. A model is made and opened, its check is
 * awaited, and then the test renames, selects, saves, stops or destroys it. Checks and saves
 * finish through the event loop, so tests wait on model state, leaveRequested or the database
 * before they look at results. Database, snackbar and folders belong to the fixture and outlive
 * the model, which lets a test see what a save does after its page is gone.
 */
#include "app/ui/screens/import/preview/importpreviewmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/services/http/httpclient.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// The members are in dependency order: the database is built from the folders and the clock, the
// snackbar from the timers. Changing the order would hand them objects that are not constructed
// yet.
class ImportPreviewModelTest : public ::testing::Test
{
protected:
    ImportPreviewModelTest()
    {
        snackbar.addHost(&host);
    }

    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    Catalogue catalogue;
    // Routes passed to openRecipe are collected here, in place of real navigation.
    QStringList opened;

    // The model comes back already opened, with its duplicate check under way, so a test must wait
    // for the check before it imports. Recipes go to the cookbook "starter", the same one
    // addLibraryRecipe writes to.
    std::unique_ptr<ImportPreviewModel> makeModel(QList<ImportedRecipe> recipes,
        std::optional<QString> temporaryFolder = std::nullopt,
        std::function<std::unique_ptr<http::HttpClient>()> makeClient = {})
    {
        ImportPreviewModel::Services services {
            .database = database,
            .catalogue = catalogue,
            .documentsFolder = folders.folders().documents,
            .snackbar = &snackbar,
            .openRecipe = [this](const QString &id) { opened.append(u"/recipe/"_s + id); },
            .makeClient = std::move(makeClient),
        };
        auto model = std::make_unique<ImportPreviewModel>(
            services, ImportPreviewModel::Options { .recipes = std::move(recipes), .cookbookId = u"starter"_s, .temporaryFolder = std::move(temporaryFolder) });
        model->open();
        return model;
    }

    // The wait keeps the event loop running, without which the check could not deliver. A failed
    // ASSERT here returns from this helper only, so the calling test still carries on.
    static void waitForCheck(ImportPreviewModel &model)
    {
        ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isChecking(); }, 10000));
    }

    static void waitForSave(ImportPreviewModel &model)
    {
        ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.isSaving(); }, 20000));
    }

    // Blocks until the query is done, but events are still handled meanwhile, so a save in
    // progress can move on while a test polls with this. The statement must return at least one
    // row, as COUNT(*) does.
    qint64 count(const QString &sql)
    {
        return QCoro::waitFor(database.run([sql](Executor &executor) { return executor.selectFirst(sql)->values().first().toInteger(); }));
    }

    void addLibraryRecipe(const QString &id, const QString &title)
    {
        QCoro::waitFor(database.run([id, title](Executor &executor) {
            executor.execute(u"INSERT INTO recipes (id, cookbook_id, title) VALUES (?, 'starter', ?)"_s, { id, title });
        }));
    }

    // An empty text stands for no banner, so tests can compare with QString() to show that nothing
    // appeared.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    // Titles differ, so no recipe repeats another and all stay selected; their common start lets
    // the SQL below count them with LIKE 'Dish %'. For i = 0 this gives "Dish 0" with "10 apples".
    static QList<ImportedRecipe> numbered(int count)
    {
        QList<ImportedRecipe> recipes;
        for (int i = 0; i < count; ++i) {
            recipes.append(ImportedRecipe(u"Dish %1"_s.arg(i), { u"%1 apples"_s.arg(i + 10) }, { u"Bake"_s }));
        }
        return recipes;
    }
};

TEST_F(ImportPreviewModelTest, EmptyEntriesAreLeftOutAndCounted)
{
    // B counts as empty too, since its only ingredient line repeats its title.
    const auto allEmpty = makeModel({ ImportedRecipe(u"A"_s, {}, {}), ImportedRecipe(u"B"_s, { u"b"_s }, {}) });
    EXPECT_EQ(allEmpty->count(), 0);
    EXPECT_EQ(allEmpty->emptyCount(), 2);
    const auto some = makeModel({ ImportedRecipe(u"A"_s, {}, {}), ImportedRecipe(u"Soup"_s, { u"2 leeks"_s }, {}) });
    EXPECT_EQ(some->count(), 1);
    EXPECT_EQ(some->emptyCount(), 1);
    // Both checks are allowed to end before the models and the database go away.
    waitForCheck(*allEmpty);
    waitForCheck(*some);
}

TEST_F(ImportPreviewModelTest, ImportWaitsForEveryCheckAndOnlyTheNewestDelivers)
{
    addLibraryRecipe(u"lib_tart"_s, u"lemon tart"_s);
    // The title differs from the stored "lemon tart" in case and outer blanks, and must still be
    // found as an exact duplicate.
    const auto model = makeModel({ ImportedRecipe(u" Lemon Tart "_s, { u"3 lemons"_s }, {}), ImportedRecipe(u"Pear Cake"_s, { u"2 pears"_s }, {}) });
    // No event has been handled since open(), so the check cannot have delivered: importing is
    // blocked and no duplicate is counted yet.
    EXPECT_TRUE(model->isChecking());
    EXPECT_FALSE(model->canImport());
    EXPECT_EQ(model->duplicateCount(), 0);
    waitForCheck(*model);
    EXPECT_TRUE(model->canImport());
    EXPECT_EQ(model->duplicateStatuses(), (QList<DuplicateStatus> { DuplicateStatus::ExactExisting, DuplicateStatus::None }));
    EXPECT_EQ(model->duplicateCount(), 1);
    // The first result leaves the exact duplicate out.
    EXPECT_FALSE(model->cards()->cards()[0].selected);
    EXPECT_EQ(model->selectedCount(), 1);

    // The spies are made after the first check, so they record only what the renames cause.
    QSignalSpy rows(model->cards(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(model->cards(), &QAbstractItemModel::modelReset);
    // Two quick renames: the first makes it a duplicate again, the second does not; only the
    // second's check delivers.
    model->rename(0, u"LEMON TART"_s);
    // A rename blocks importing at once, because the statuses at hand belong to the old title.
    EXPECT_TRUE(model->isChecking());
    EXPECT_FALSE(model->canImport());
    model->rename(0, u"  Lemon Tart with Thyme "_s);
    waitForCheck(*model);
    EXPECT_EQ(model->cards()->cards()[0].recipe.title(), u"Lemon Tart with Thyme"_s);
    EXPECT_EQ(model->duplicateStatuses(), (QList<DuplicateStatus> { DuplicateStatus::None, DuplicateStatus::None }));
    // No longer a duplicate: selected again.
    EXPECT_TRUE(model->cards()->cards()[0].selected);
    // The cards are updated row by row. A reset would make an attached view rebuild its whole
    // list.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(rows.count(), 0);

    // A blank name changes nothing.
    model->rename(1, u"   "_s);
    // No wait comes before this line: a refused name must not even start a check.
    EXPECT_FALSE(model->isChecking());
    EXPECT_EQ(model->cards()->cards()[1].recipe.title(), u"Pear Cake"_s);
}

TEST_F(ImportPreviewModelTest, ATickByHandEndsTheAutomaticSelection)
{
    addLibraryRecipe(u"lib_tart"_s, u"lemon tart"_s);
    const auto model = makeModel({ ImportedRecipe(u"Lemon Tart"_s, { u"3 lemons"_s }, {}) });
    waitForCheck(*model);
    // The check had already left this duplicate out, so the call changes no value. It still counts
    // as a choice by hand, and the rename to a unique title no longer selects the card again,
    // unlike in the test above.
    model->setSelected(0, false);
    model->rename(0, u"Lime Tart"_s);
    waitForCheck(*model);
    EXPECT_FALSE(model->cards()->cards()[0].selected);
    model->toggleAll(true);
    EXPECT_TRUE(model->allSelected());
    // Lime Tart is not a duplicate, so choosing the non-duplicates keeps it selected.
    model->selectNonDuplicates();
    EXPECT_EQ(model->selectedCount(), 1);
}

// Recipes are saved in groups, and a stop takes effect between groups. With seven selected, a stop
// during the first group still saves its five and leaves out the other two.
TEST_F(ImportPreviewModelTest, ACancelInTheFirstGroupStillSavesItWhole)
{
    const auto model = makeModel(numbered(7));
    waitForCheck(*model);
    ASSERT_EQ(model->selectedCount(), 7);
    // Pressed while the first recipe is being written.
    const QMetaObject::Connection stopAtFirstWrite
        = QObject::connect(&database, &AppDatabase::tablesChanged, model.get(), [&model](const QSet<QString> &tables) {
              if (tables.contains(u"recipes"_s)) {
                  model->requestStop();
              }
          });
    QSignalSpy left(model.get(), &ImportPreviewModel::leaveRequested);
    model->importSelected();
    EXPECT_TRUE(model->isSaving());
    EXPECT_FALSE(model->canImport());
    // leaveRequested marks the end of a run that saved something, so the counts and the banner are
    // read after it.
    ASSERT_TRUE(QTest::qWaitFor([&left] { return left.count() == 1; }, 20000));
    QObject::disconnect(stopAtFirstWrite);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE title LIKE 'Dish %'"_s), 5);
    EXPECT_EQ(banner(), u"5 of 7 recipes imported"_s);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Info);
}

TEST_F(ImportPreviewModelTest, AStopBeforeAnyGroupSavesNothingAndStays)
{
    const auto model = makeModel(numbered(3));
    waitForCheck(*model);
    QSignalSpy left(model.get(), &ImportPreviewModel::leaveRequested);
    // Both calls run without returning to the event loop, so the stop is in place before the first
    // group begins. Such a run shows no banner, does not ask to leave the page and lets the user
    // import again.
    model->importSelected();
    model->requestStop();
    waitForSave(*model);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE title LIKE 'Dish %'"_s), 0);
    EXPECT_EQ(banner(), QString());
    EXPECT_EQ(left.count(), 0);
    EXPECT_TRUE(model->canImport());
}

TEST_F(ImportPreviewModelTest, OneSavedRecipeIsViewedAndItsBannerOpensIt)
{
    const auto model = makeModel({ ImportedRecipe(u"Soup"_s, { u"2 leeks"_s }, { u"Cook"_s }) });
    waitForCheck(*model);
    QSignalSpy left(model.get(), &ImportPreviewModel::leaveRequested);
    model->importSelected();
    ASSERT_TRUE(QTest::qWaitFor([&left] { return left.count() == 1; }, 20000));
    // The id is not known to the test beforehand, so it is read back by title to compare with the
    // route that the banner opens.
    const QString id = QCoro::waitFor(database.run([](Executor &executor) { return RecipesTable::select(executor, u"WHERE title = 'Soup'"_s).first().id(); }));
    // A single saved recipe is marked as viewed; the next test shows that two are not.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE title = 'Soup' AND last_viewed_at IS NOT NULL"_s), 1);
    EXPECT_EQ(banner(), u"1 recipe imported"_s);
    ASSERT_TRUE(snackbar.current()->hasAction());
    EXPECT_EQ(snackbar.current()->actionLabel(), u"View"_s);
    // Pressing the action goes through the openRecipe service, which the fixture records.
    snackbar.activateAction(snackbar.current());
    EXPECT_EQ(opened, QStringList { u"/recipe/"_s + id });
}

// With more than one recipe there is no single one to open, so the banner has no action and
// last_viewed_at stays null.
TEST_F(ImportPreviewModelTest, TwoSavedRecipesAreNotMarkedViewed)
{
    const auto model = makeModel(numbered(2));
    waitForCheck(*model);
    QSignalSpy left(model.get(), &ImportPreviewModel::leaveRequested);
    model->importSelected();
    ASSERT_TRUE(QTest::qWaitFor([&left] { return left.count() == 1; }, 20000));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE title LIKE 'Dish %' AND last_viewed_at IS NULL"_s), 2);
    EXPECT_EQ(banner(), u"2 recipes imported"_s);
    EXPECT_FALSE(snackbar.current()->hasAction());
}

TEST_F(ImportPreviewModelTest, TheTemporaryFolderGoesOnlyAfterTheSaveEnds)
{
    test::LocalHttpServer server;
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg.append(QByteArray(4000, '\x02'));
    // The delay leaves time to destroy the model between the request and the answer.
    server.route("GET", u"/slow.jpg", test::Response(200).withBody(jpeg, "image/jpeg").delayedBy(800ms));
    const QString temporary = folders.folders().temporary + u"/import_photos/1"_s;
    QDir().mkpath(temporary);
    // The folder holds a file, so removing it has to clear its contents as well.
    QFile(temporary + u"/photo.jpg"_s).open(QIODevice::WriteOnly);

    auto model = makeModel({ ImportedRecipe(u"Soup"_s, { u"2 leeks"_s }, {}, { .imageUrl = server.url(u"/slow.jpg").toString() }) }, temporary, [&server] {
        return test::clientFor(server);
    });
    waitForCheck(*model);
    model->importSelected();
    // One received request proves that the save is waiting for the photo. Destroying the model
    // earlier would not test a save in progress.
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.requestCount() == 1; }, 10000));
    // The page goes while the photo is still on its way.
    model.reset();
    // The running save still holds the folder, so the end of the page must not remove it.
    EXPECT_TRUE(QDir(temporary).exists());
    ASSERT_TRUE(QTest::qWaitFor([this] { return count(u"SELECT COUNT(*) FROM recipes WHERE title = 'Soup'"_s) == 1; }, 20000));
    // The row can appear before the run has ended, so the folder's removal gets a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&temporary] { return !QDir(temporary).exists(); }, 5000));
    // The banner shows on the window although its page is gone.
    EXPECT_EQ(banner(), u"1 recipe imported"_s);
    // The stored path shows that the slow photo was finished and saved, not given up when the page
    // went.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE title = 'Soup' AND image_path LIKE '%/images/img_%.jpg'"_s), 1);
}

TEST_F(ImportPreviewModelTest, AFailedRecipeIsReportedAndItsStoredPhotoDiscarded)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png.append(QByteArray(2000, '\x03'));
    // The photo travels inside the recipe as a data address, so this test needs no server.
    const QString photo = u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
    // The trigger makes the database refuse one title, so one recipe fails inside an otherwise
    // normal run and the other must still be saved.
    QCoro::waitFor(database.run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER refuse_broken BEFORE INSERT ON recipes WHEN NEW.title = 'Broken' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }));
    const auto model = makeModel(
        { ImportedRecipe(u"Broken"_s, { u"2 leeks"_s }, {}, { .imageData = photo }), ImportedRecipe(u"Fine"_s, { u"3 pears"_s }, {}, { .imageData = photo }) });
    waitForCheck(*model);
    QSignalSpy left(model.get(), &ImportPreviewModel::leaveRequested);
    model->importSelected();
    ASSERT_TRUE(QTest::qWaitFor([&left] { return left.count() == 1; }, 20000));
    EXPECT_EQ(banner(), u"1 imported, 1 failed"_s);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);
    // The photo of the saved recipe stays, the failed one's is gone.
    EXPECT_EQ(QDir(folders.folders().documents + u"/images"_s).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE title = 'Fine' AND image_path IS NOT NULL"_s), 1);
}

TEST_F(ImportPreviewModelTest, WithoutASaveTheFolderGoesWithThePage)
{
    const QString temporary = folders.folders().temporary + u"/import_photos/2"_s;
    QDir().mkpath(temporary);
    auto model = makeModel({ ImportedRecipe(u"Soup"_s, { u"2 leeks"_s }, {}) }, temporary);
    waitForCheck(*model);
    // No save is running, so the folder is gone as soon as the destructor returns, and the next
    // line checks without a wait.
    model.reset();
    EXPECT_FALSE(QDir(temporary).exists());
}

TEST_F(ImportPreviewModelTest, CardsShowTheFirstLinesAndCountTheRest)
{
    // Twelve ingredients against a limit of ten leave two to be counted as more.
    QStringList ingredients;
    for (int i = 0; i < 12; ++i) {
        ingredients.append(u"%1 g item%2"_s.arg(10 + i).arg(i));
    }
    const auto model = makeModel({ ImportedRecipe(u"Big"_s,
        ingredients,
        { u"Dough:"_s, u"Mix"_s, u"Icing:"_s, u"Whisk"_s, u"Spread"_s, u"Serve"_s },
        { .prepTimeMinutes = 45, .cookTimeMinutes = 30, .sourceApp = u"paprika"_s }) });
    waitForCheck(*model);
    const QModelIndex card = model->cards()->index(0);
    EXPECT_EQ(card.data(ImportPreviewCards::IngredientLinesRole).toList().size(), 10);
    EXPECT_EQ(card.data(ImportPreviewCards::MoreIngredientsRole).toInt(), 2);
    const QVariantList steps = card.data(ImportPreviewCards::StepLinesRole).toList();
    // Headings use up places among the five lines shown: Dough, Mix, Icing, Whisk, Spread. They
    // take no number, so Spread, the fifth line, is step 3. Only Serve is left over, and the step
    // count of 4 ignores both headings.
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[4].toMap().value(u"number"_s).toInt(), 3);
    EXPECT_TRUE(steps[2].toMap().value(u"heading"_s).toBool());
    EXPECT_EQ(card.data(ImportPreviewCards::MoreStepsRole).toInt(), 1);
    EXPECT_EQ(card.data(ImportPreviewCards::StepCountRole).toInt(), 4);
    EXPECT_EQ(card.data(ImportPreviewCards::TimeLabelRole).toString(), u"1h 15m"_s);
    EXPECT_EQ(card.data(ImportPreviewCards::AppNameRole).toString(), u"Paprika"_s);
    QSignalSpy rows(model->cards(), &QAbstractItemModel::dataChanged);
    model->toggleExpanded(0);
    // One toggle must announce exactly one change, and the index taken earlier stays usable.
    ASSERT_EQ(rows.count(), 1);
    EXPECT_TRUE(card.data(ImportPreviewCards::ExpandedRole).toBool());
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// Models are built directly here because makeModel has no parameter for these options. They are
// never opened, as the text depends on the options alone.
TEST_F(ImportPreviewModelTest, NamesTheEntriesThatCouldNotBeRead)
{
    const auto textFor = [this](QStringList names) {
        ImportPreviewModel model({ .database = database, .catalogue = catalogue, .snackbar = &snackbar },
            { .recipes = { ImportedRecipe(u"A"_s, { u"1 egg"_s }, {}) }, .cookbookId = u"starter"_s, .unreadableEntries = std::move(names) });
        return model.unreadableText();
    };
    EXPECT_EQ(textFor({}), QString());
    EXPECT_EQ(textFor({ u"lemon.txt"_s }), u"1 entry could not be read: lemon.txt"_s);
    EXPECT_EQ(textFor({ u"a.mx2"_s, u"b.mx2"_s, u"c.mx2"_s }), u"3 entries could not be read: a.mx2, b.mx2, c.mx2"_s);
    // Up to five names are listed and an ellipsis stands for the rest, while the count still says
    // six.
    EXPECT_EQ(textFor({ u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s }), u"6 entries could not be read: 1, 2, 3, 4, 5, …"_s);
}

// Zero means that nothing was cut off and gives no text. Any other value tested is the number of
// recipes read, and appears in the message.
TEST_F(ImportPreviewModelTest, SaysThatAFileHeldMoreRecipesThanOneImportTakes)
{
    const auto textFor = [this](int read) {
        ImportPreviewModel model({ .database = database, .catalogue = catalogue, .snackbar = &snackbar },
            { .recipes = { ImportedRecipe(u"A"_s, { u"1 egg"_s }, {}) }, .cookbookId = u"starter"_s, .recipesReadOfMore = read });
        return model.recipeCapText();
    };
    EXPECT_EQ(textFor(0), QString());
    EXPECT_EQ(
        textFor(20000), u"This file holds more recipes than one import can take. The first 20000 recipes were read; split the file to import the rest."_s);
}

} // namespace
} // namespace bw
