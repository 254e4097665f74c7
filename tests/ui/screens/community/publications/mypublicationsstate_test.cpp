/*
 * Exercises MyPublicationsState from outside, through its public calls, its list model and its
 * signals, against a fake backend and one test device. A test seeds or really publishes some
 * publications, may edit a source in the local database, then opens a state, which loads the list
 * and checks cookbooks for changes while the fixture records the progress. Calls to the state run
 * asynchronously, so a test has to settle, or wait for the summary, before it reads results. The
 * state, the snackbar, the router and the update-all slot meet in the shared device, which
 * outlives the states a test opens.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/router/routepaths.h"
#include "app/ui/screens/community/publications/mypublicationsstate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/taskoutcome.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using community::MyPublication;
using community::PublicationChange;
using community::UpdateAllProgress;
using test::Fault;

// The same path serves to count list reads and to make a list read fail, so a fault set on it hits
// the request that listReads() counts.
constexpr auto myPublicationsPath = u"/v1/community/me/publications";

// What the state told while it ran, one entry per change of the check's progress.
struct CheckStep
{
    // The values are copies taken while the signal is delivered, so a test can judge states that
    // have passed by the time settle() returns.
    bool checking = false;
    int done = 0;
    int total = 0;
    // Taken from showCheckingLine(), which stays false for a single cookbook even while checking
    // is true.
    bool line = false;
    bool updateAllEnabled = false;
};

// One signed-in device with a real library file whose cookbooks are published through the real
// preparation and run (no photos), so that the change check compares real sources with real snapshots.
class MyPublicationsStateTest : public ::testing::Test
{
protected:
    // The account matches the publisher that seed() sets, so seeded publications turn up in this
    // device's own list.
    MyPublicationsStateTest()
    {
        device.signInAs(u"ana"_s);
    }

    // Blocks until the job has run. The ASSERT returns from this helper alone, so after a failed
    // write the calling test carries on, already marked as failed.
    template<typename Job>
    void write(Job job)
    {
        const test::TaskOutcome<void> written = test::outcomeOf(device.databases.database().run(std::move(job)));
        ASSERT_FALSE(written.failure) << test::failureText(written.failure);
    }

    // A cookbook of its own recipes "<name> 1" to "<name> <count>".
    void addCookbook(const QString &id, const QString &name, int count)
    {
        // The clock is read once outside the job, so the cookbook and all its recipes carry the
        // same time.
        const QDateTime now = device.clock.nowLocal();
        write([id, name, count, now](Executor &executor) {
            CookbooksTable::insert(executor, { .id = id, .name = name, .createdAt = now, .updatedAt = now });
            for (int index = 1; index <= count; ++index) {
                // Tests build these ids by hand: cookbook "c1" gets recipes "c1_r1", "c1_r2" and
                // so on, and the ingredient of the first is "c1_r1_i". Changing the pattern breaks
                // the editRecipe() calls.
                const QString recipeId = id + u"_r"_s + QString::number(index);
                RecipesTable::insert(
                    executor, { .id = recipeId, .cookbookId = id, .title = QString(name + u' ' + QString::number(index)), .createdAt = now, .updatedAt = now });
                IngredientsTable::insert(executor, { .id = QString(recipeId + u"_i"_s), .recipeId = recipeId, .sortOrder = 0, .name = u"water"_s });
            }
        });
    }

    // The where text must be a whole WHERE clause with one placeholder, which id fills, because a
    // further condition and the ordering are appended to it. Titles sort as text, which matches
    // the numbering up to nine recipes.
    QList<Recipe> recipes(const QString &where, const QString &id)
    {
        return QCoro::waitFor(device.databases.database().run(
            [where, id](Executor &executor) { return RecipesTable::select(executor, where + u" AND deleted_at IS NULL ORDER BY title"_s, { id }); }));
    }

    // Prepares and runs a publish to its end before returning, which leaves a publish source and a
    // snapshot on the device under the new id. Later change checks and unpublishing work on those
    // records, which a publication made with seed() lacks.
    QString publishSource(const QString &kind, const QString &sourceId, const QString &title, QList<Recipe> sources)
    {
        community::PrepareRequest request;
        request.includePhotos = false;
        request.kind = kind;
        request.recipes = std::move(sources);
        request.sourceId = sourceId;
        request.sourceName = title;
        request.title = title;
        const community::PreparedPublish prepared = QCoro::waitFor(device.pipeline.prepare(request));
        const community::PublishRunResult result
            = QCoro::waitFor(device.pipeline.run(prepared, {}, {}, std::nullopt, std::nullopt, std::make_shared<community::PublishRunToken>()));
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. After a
        // failed run the id may come back empty and the test goes on.
        EXPECT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
        return result.publicationId.value_or(QString());
    }

    // A cookbook of count recipes, published from this device; answers the publication's id.
    QString publishCookbook(const QString &cookbookId, const QString &name, int count = 5)
    {
        addCookbook(cookbookId, name, count);
        return publishSource(u"cookbook"_s, cookbookId, name, recipes(u"WHERE cookbook_id = ?"_s, cookbookId));
    }

    // The names differ on purpose of the helper: for "Stew" the publication is titled "Stew",
    // while the local recipe is "Stew 1" with the id "<cookbookId>_r1".
    QString publishRecipe(const QString &cookbookId, const QString &name)
    {
        addCookbook(cookbookId, name, 1);
        const QString recipeId = cookbookId + u"_r1"_s;
        return publishSource(u"recipe"_s, recipeId, name, recipes(u"WHERE id = ?"_s, recipeId));
    }

    // The source changes on this device: the publication's next check finds it changed.
    void editRecipe(const QString &recipeId, const QString &title)
    {
        // Sets the title alone and leaves updated_at out of the statement, so the edit shows up as
        // changed content and not as a newer time written here.
        write([recipeId, title](Executor &executor) { executor.execute(u"UPDATE recipes SET title = ? WHERE id = ?"_s, { title, recipeId }); });
    }

    // A publication of the account that this device has no record of.
    QString seed(test::FakePublication publication)
    {
        // Overwrites whatever publisher the caller passed, so the publication belongs to the
        // signed-in account.
        publication.publisherId = u"ana"_s;
        return device.backend.community().addPublication(std::move(publication));
    }

    // Returns a state whose first load and check have ended. The recording starts before the
    // services are set, because setting them starts the load and the early steps would otherwise
    // be missed. Opening a second state appends to the same steps list.
    std::unique_ptr<MyPublicationsState> open()
    {
        auto state = std::make_unique<MyPublicationsState>();
        // Checks every change of the list as it happens, for the life of the state.
        new QAbstractItemModelTester(state->publications(), QAbstractItemModelTester::FailureReportingMode::Fatal, state.get());
        // The lambdas hold the raw pointer because the unique_ptr is a local that leaves this
        // function, while the object it owns stays where it is. The state is also the context
        // object, so the connections end with it.
        QObject::connect(state.get(), &MyPublicationsState::checkDoneChanged, state.get(), [this, raw = state.get()] { record(*raw); });
        QObject::connect(state.get(), &MyPublicationsState::checkingChanged, state.get(), [this, raw = state.get()] { record(*raw); });
        state->setServices(&device.screens);
        settle(*state);
        return state;
    }

    // Runs for both signals, so a step is added when checking flips as well as when the count
    // moves on.
    void record(const MyPublicationsState &state)
    {
        steps.append({ state.checking(), state.checkDone(), state.checkTotal(), state.showCheckingLine(), state.updateAllEnabled() });
    }

    // The condition is tested at once, so this works right after load() because loading() is
    // already true when load() returns. A timeout after 15 seconds marks the test as failed
    // without ending it.
    static void settle(const MyPublicationsState &state)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading() && !state.checking(); }, 15000));
    }

    // Wants the slot free and a summary present, since either alone could be seen before the run
    // is over. A summary left from an earlier run would satisfy it immediately, so call it after a
    // new run has taken the slot.
    void waitForSummary()
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return !device.updateAllSlot.running() && device.updateAllProgress.value() && device.updateAllProgress.value()->summary; }, 30000));
    }

    // No banner reads as an empty string, which lets a test compare with QString() to show that
    // nothing was told.
    [[nodiscard]] QString banner() const
    {
        return device.snackbar.current() ? device.snackbar.current()->message() : QString();
    }

    // Counts since the log was last cleared. Tests that call clearLog() start again from zero; the
    // others include the read made by open().
    [[nodiscard]] qsizetype listReads() const
    {
        return device.backend.requestsTo("GET", myPublicationsPath).size();
    }

    // Reads the ids through the model's role, in row order, so it sees what a view of the list
    // would see.
    [[nodiscard]] static QStringList ids(const MyPublicationsState &state)
    {
        QStringList listed;
        for (int row = 0; row < state.model().rowCount(); ++row) {
            listed.append(state.model().index(row, 0).data(MyPublicationsModel::PublicationIdRole).toString());
        }
        return listed;
    }

    // States keep a pointer into this device. They are locals of the test bodies and so are
    // destroyed before the fixture and this member.
    test::CommunityFeedDevice device;
    QList<CheckStep> steps;
};

TEST_F(MyPublicationsStateTest, SignedOutAsksNothingAndListsNone)
{
    // The constructor has signed in already, so the sign-out must be finished before the state is
    // opened.
    QCoro::waitFor(device.session.service().signOut());
    const auto state = open();
    EXPECT_FALSE(state->signedIn());
    EXPECT_FALSE(state->loading());
    EXPECT_FALSE(state->loadFailed());
    EXPECT_EQ(state->count(), 0);
    EXPECT_FALSE(state->showPublishAnother());
    EXPECT_TRUE(state->publishButtonVisible());
    EXPECT_EQ(listReads(), 0);
}

// Pins both edges of the range: the tile is absent at 0, present at 1 and 4, and absent again at
// 5.
TEST_F(MyPublicationsStateTest, ThePublishAnotherTileFollowsOneToFourPublications)
{
    struct Case
    {
        int publications;
        bool another;
    };
    // Kept across the cases, since they share one backend: the loop adds 0, 1, 3 and 1
    // publications to reach 0, 1, 4 and 5. The cases therefore have to stay in ascending order.
    int seeded = 0;
    for (const Case c : { Case { 0, false }, Case { 1, true }, Case { 4, true }, Case { 5, false } }) {
        SCOPED_TRACE(c.publications);
        for (; seeded < c.publications; ++seeded) {
            // Single recipes keep the change check out of this test.
            seed({ .title = u"Pub %1"_s.arg(seeded), .kind = u"recipe"_s });
        }
        const auto state = open();
        EXPECT_TRUE(state->signedIn());
        EXPECT_EQ(state->count(), c.publications);
        EXPECT_EQ(state->publications()->rowCount(), c.publications);
        EXPECT_EQ(state->showPublishAnother(), c.another);
    }
}

TEST_F(MyPublicationsStateTest, RowsCarryThePublicationAsTheCardsReadIt)
{
    // Taken from the device's clock rather than the system's, so the distance to now stays three
    // days and the row reads "3 days ago". The seed sets createdAt and no separate update time.
    const QDateTime threeDaysAgo = device.clock.nowLocal().addDays(-3);
    seed({ .id = u"p1"_s,
        .title = u"Soups"_s,
        .description = u"Warm bowls"_s,
        .recipeCount = 7,
        .status = u"published"_s,
        .createdAt = threeDaysAgo,
        .tags = u"vegan, ,Winter"_s,
        .imagePath = u"covers/a.jpg"_s,
        .downloadCount = 12 });
    // One rating of 4 gives an average of 4.0 and a count of 1.
    device.backend.community().addRating(u"p1"_s, u"ben"_s, 4);
    const auto state = open();
    ASSERT_EQ(state->count(), 1);
    const QModelIndex row = state->publications()->index(0, 0);
    const QHash<int, QByteArray> names = state->publications()->roleNames();
    // Finds the role by its name, as QML bindings do. A name missing from roleNames() would give
    // key 0, which is Qt::DisplayRole, so a renamed role shows up as a wrong value here.
    const auto value = [&](const QByteArray &name) { return row.data(names.key(name)); };
    EXPECT_EQ(value("publicationId").toString(), u"p1"_s);
    EXPECT_EQ(value("title").toString(), u"Soups"_s);
    EXPECT_EQ(value("description").toString(), u"Warm bowls"_s);
    EXPECT_EQ(value("imagePath").toString(), u"covers/a.jpg"_s);
    // The seed names no kind, so this also fixes the default that other tests rely on when they
    // seed a cookbook without one.
    EXPECT_EQ(value("kind").toString(), u"cookbook"_s);
    EXPECT_FALSE(value("isSingleRecipe").toBool());
    EXPECT_EQ(value("status").toString(), u"published"_s);
    EXPECT_EQ(value("updatedAgo").toString(), u"3 days ago"_s);
    EXPECT_EQ(value("recipeCount").toInt(), 7);
    EXPECT_EQ(value("downloadCount").toInt(), 12);
    EXPECT_EQ(value("averageRating").toDouble(), 4.0);
    EXPECT_EQ(value("ratingCount").toInt(), 1);
    EXPECT_EQ(value("tags").toString(), u"vegan, ,Winter"_s);
    // The text "vegan, ,Winter" splits into three parts; the blank one is dropped and the rest are
    // trimmed, with their case kept. The tags role still carries the text as it was stored.
    EXPECT_EQ(value("tagList").toStringList(), (QStringList { u"vegan"_s, u"Winter"_s }));
    EXPECT_FALSE(value("changed").toBool());
}

// Concerns a list holding nothing but single recipes: one published from this device, with a
// source on record, and one without. Neither gets a mark, so having a source does not by itself
// cause a check.
TEST_F(MyPublicationsStateTest, OnlySingleRecipesAreNeverChecked)
{
    publishRecipe(u"c1"_s, u"Stew"_s);
    seed({ .title = u"Bread"_s, .kind = u"recipe"_s });
    const auto state = open();
    EXPECT_EQ(state->count(), 2);
    EXPECT_TRUE(state->changeMarks().isEmpty());
    EXPECT_EQ(state->changedCount(), 0);
    EXPECT_EQ(state->checkTotal(), 0);
    // Passes with no steps at all; it rules out a step that claims a check.
    for (const CheckStep &step : steps) {
        EXPECT_FALSE(step.checking);
        EXPECT_FALSE(step.line);
    }
}

// With a total of 1 the check runs unseen, yet it still holds back the update of all until it
// ends.
TEST_F(MyPublicationsStateTest, OneCookbookIsCheckedWithoutALineAndBlocksUpdateAllMeanwhile)
{
    const QString id = publishCookbook(u"c1"_s, u"Soups"_s);
    // Edited before the state opens, so the very first check already finds the change.
    editRecipe(u"c1_r1"_s, u"Soups one, better"_s);
    const auto state = open();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_TRUE(steps.first().checking);
    EXPECT_EQ(steps.first().total, 1);
    for (const CheckStep &step : steps) {
        EXPECT_FALSE(step.line);
        // Equality in both directions: disabled in the steps that are checking, enabled in the
        // others. The closing step can be enabled only if the Changed mark is in place before
        // checking turns false.
        EXPECT_EQ(step.updateAllEnabled, !step.checking);
    }
    EXPECT_EQ(state->changeMarks().value(id), PublicationChange::Changed);
    EXPECT_EQ(state->changedCount(), 1);
    EXPECT_TRUE(state->updateAllEnabled());
}

// Four publications are listed but the total is 3, because the single recipe is left out of the
// check.
TEST_F(MyPublicationsStateTest, ThreeCookbooksShowTheCheckingLineAndEachMarkIsOneRowChange)
{
    const QString first = publishCookbook(u"c1"_s, u"Soups"_s);
    const QString second = publishCookbook(u"c2"_s, u"Cakes"_s);
    const QString third = publishCookbook(u"c3"_s, u"Pies"_s);
    seed({ .title = u"Bread"_s, .kind = u"recipe"_s });
    // Two of three are edited, at different recipe positions, so the outcome needs both Changed
    // and Unchanged marks.
    editRecipe(u"c1_r2"_s, u"Soups two, better"_s);
    editRecipe(u"c3_r5"_s, u"Pies five, better"_s);

    // Built by hand rather than with open(), because the spies must be attached before the load
    // and emptied at the moment the check starts.
    auto state = std::make_unique<MyPublicationsState>();
    // Declared after the state, like the spies below, so it is destroyed while the model still
    // exists.
    QAbstractItemModelTester tester(state->publications(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy rowChanges(state->publications(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(state->publications(), &QAbstractItemModel::modelReset);
    QObject::connect(state.get(), &MyPublicationsState::checkDoneChanged, state.get(), [this, raw = state.get()] { record(*raw); });
    // The list arrives before the check starts; only the marks change rows after that.
    QObject::connect(state.get(), &MyPublicationsState::checkingChanged, state.get(), [&, raw = state.get()] {
        // Drops the changes made by the arriving list, so the counts at the end hold what happened
        // from the start of the check onward.
        if (raw->checking()) {
            rowChanges.clear();
            resets.clear();
        }
        record(*raw);
    });
    state->setServices(&device.screens);
    settle(*state);

    ASSERT_EQ(state->count(), 4);
    // One step when checking turns on, one for each of the three cookbooks, and one when it turns
    // off. The done count stays at 3 afterwards, while the line disappears and the update becomes
    // available.
    const QList<CheckStep> expected {
        { true, 0, 3, true, false }, { true, 1, 3, true, false }, { true, 2, 3, true, false }, { true, 3, 3, true, false }, { false, 3, 3, false, true }
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (qsizetype index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(steps.at(index).checking, expected.at(index).checking);
        EXPECT_EQ(steps.at(index).done, expected.at(index).done);
        EXPECT_EQ(steps.at(index).total, expected.at(index).total);
        EXPECT_EQ(steps.at(index).line, expected.at(index).line);
        EXPECT_EQ(steps.at(index).updateAllEnabled, expected.at(index).updateAllEnabled);
    }
    EXPECT_EQ(state->changeMarks().value(first), PublicationChange::Changed);
    // An unchanged cookbook gets a mark too, but its changed role was false before and stays so,
    // which is why two row changes are expected and not three.
    EXPECT_EQ(state->changeMarks().value(second), PublicationChange::Unchanged);
    EXPECT_EQ(state->changeMarks().value(third), PublicationChange::Changed);
    EXPECT_EQ(state->changedCount(), 2);
    // One row change for each mark that turned a card changed, and nothing else.
    ASSERT_EQ(rowChanges.size(), 2);
    EXPECT_EQ(resets.size(), 0);
    // The first and last row of the range are the same, so a change that covers the whole list
    // would fail here.
    for (const QList<QVariant> &change : rowChanges) {
        EXPECT_EQ(change.at(0).toModelIndex().row(), change.at(1).toModelIndex().row());
        EXPECT_TRUE(change.at(0).toModelIndex().data(MyPublicationsModel::ChangedRole).toBool());
    }
}

// Brings a second load into the middle of a check of three, to show that the older run cannot add
// steps or marks to the newer one.
TEST_F(MyPublicationsStateTest, AReloadDuringACheckStopsTheOldRunAndDropsMarksOfPublicationsGone)
{
    const QString first = publishCookbook(u"c1"_s, u"Soups"_s);
    const QString second = publishCookbook(u"c2"_s, u"Cakes"_s);
    const QString third = publishCookbook(u"c3"_s, u"Pies"_s);
    const auto state = open();
    ASSERT_EQ(state->changeMarks().size(), 3);
    // Drops the steps of the opening check, which also counted to 3 and would blur the search
    // below.
    steps.clear();

    // Once the next run has looked at the first one, that one leaves the list and the list is read again.
    bool reloaded = false;
    QObject::connect(state.get(), &MyPublicationsState::checkDoneChanged, state.get(), [&] {
        // The new run over two cookbooks passes through a done count of 1 as well, so without the
        // flag it would reload again. The flag is set before the blocking unpublish, which runs an
        // event loop in which this signal may arrive once more.
        if (!reloaded && state->checkDone() == 1) {
            reloaded = true;
            // Goes to the community service directly and not through the state, so the state
            // learns of the removal from the list it reads next.
            ASSERT_TRUE(QCoro::waitFor(device.community.unpublish(first)));
            state->load();
        }
    });
    state->load();
    // Also waits for the flag, so the wait cannot end before the reload in the middle of the check
    // has taken place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reloaded && !state->loading() && !state->checking(); }, 15000));
    settle(*state);

    const QStringList listed = ids(*state);
    EXPECT_EQ(listed.size(), 2);
    EXPECT_FALSE(listed.contains(first));
    EXPECT_FALSE(state->changeMarks().contains(first));
    EXPECT_EQ(state->changeMarks().value(second), PublicationChange::Unchanged);
    EXPECT_EQ(state->changeMarks().value(third), PublicationChange::Unchanged);
    // The last run counted the new list to its end, and no step of the old one came after its start.
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_FALSE(steps.last().checking);
    EXPECT_EQ(steps.last().total, 2);
    EXPECT_EQ(steps.last().done, 2);
    // Finds the start of the new run by its total: steps of the old run read 3, those of the new
    // one 2. A step with checking on, 0 done and a total of 2 marks the start, and from there on
    // no 3 may appear.
    qsizetype restart = -1;
    for (qsizetype index = 0; index < steps.size(); ++index) {
        if (steps.at(index).checking && steps.at(index).done == 0 && steps.at(index).total == 2) {
            restart = index;
        }
    }
    ASSERT_GE(restart, 0);
    for (qsizetype index = restart + 1; index < steps.size(); ++index) {
        EXPECT_EQ(steps.at(index).total, 2);
        EXPECT_LE(steps.at(index).done, 2);
    }
}

// The first check has to succeed and mark the cookbook as changed, since a kept mark could not be
// told from a missing one otherwise.
TEST_F(MyPublicationsStateTest, AThrowingCheckIsLoggedAndKeepsTheOldMark)
{
    const QString id = publishCookbook(u"c1"_s, u"Soups"_s);
    editRecipe(u"c1_r1"_s, u"Soups one, better"_s);
    const auto state = open();
    ASSERT_EQ(state->changeMarks().value(id), PublicationChange::Changed);

    // Starts after the first check, so the captured lines come from the failing one.
    test::DiagnosticCapture log;
    // Without this table the recipes' ingredients can't be read, so the next check throws, while
    // the list itself still loads from the backend.
    write([](Executor &executor) { executor.execute(u"DROP TABLE ingredients"_s); });
    state->load();
    settle(*state);
    EXPECT_EQ(state->changeMarks().value(id), PublicationChange::Changed);
    EXPECT_EQ(state->changedCount(), 1);
    const QStringList lines = log.linesOf(u"Community");
    ASSERT_FALSE(lines.isEmpty());
    // Compares the beginning alone, because the rest is the text of the database error.
    EXPECT_TRUE(lines.constFirst().startsWith(u"[Community] Change check failed for "_s + id + u": "_s)) << lines.constFirst().toStdString();
}

// The first failure finds an empty list and sets loadFailed without a banner; the later one, with
// a publication already listed, keeps the row and adds the banner.
TEST_F(MyPublicationsStateTest, AFailedLoadKeepsTheListAndTellsWithABannerOnlyWhenOneIsShown)
{
    seed({ .id = u"p1"_s, .title = u"Soups"_s, .kind = u"recipe"_s });
    // The fault is used up by one request, which is why the retry below succeeds without clearing
    // anything.
    device.backend.failNext(myPublicationsPath, Fault::status(500));
    const auto state = open();
    EXPECT_TRUE(state->loadFailed());
    EXPECT_EQ(state->count(), 0);
    EXPECT_EQ(banner(), QString());

    // Retry.
    state->load();
    settle(*state);
    EXPECT_FALSE(state->loadFailed());
    ASSERT_EQ(state->count(), 1);

    device.backend.failNext(myPublicationsPath, Fault::status(500));
    state->load();
    // Shows that loading is set before load() returns, which settle() depends on.
    EXPECT_TRUE(state->loading());
    settle(*state);
    EXPECT_TRUE(state->loadFailed());
    EXPECT_EQ(ids(*state), QStringList { u"p1"_s });
    EXPECT_EQ(banner(), u"Could not load this. Check your connection and try again."_s);
}

TEST_F(MyPublicationsStateTest, SavingAnEditSendsTheTrimmedDescriptionAndTheTagsButNeverTheTitle)
{
    const QString id = seed({ .title = u"Soups"_s, .description = u"Warm"_s, .kind = u"recipe"_s });
    const QString path = u"/v1/community/"_s + id;
    const auto state = open();
    struct Case
    {
        QString description;
        QStringList tags;
        Json body;
    };
    // The first text loses its outer spaces and line break, and the tags are joined by a comma
    // without a space. The second case shows that clearing both sends empty strings rather than
    // leaving the keys out.
    const QList<Case> cases {
        { u"  Warm bowls \n"_s, { u"vegan"_s, u"winter"_s }, Json::parse(R"({"description": "Warm bowls", "tags": "vegan,winter"})") },
        { u"   "_s, {}, Json::parse(R"({"description": "", "tags": ""})") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        // Restarts the log for this case, so one PATCH and one list read belong to this edit.
        device.backend.clearLog();
        QCoro::waitFor(state->sendEdit(id, c.description, c.tags));
        const QList<test::LoggedRequest> sent = device.backend.requestsTo("PATCH", path);
        ASSERT_EQ(sent.size(), 1);
        ASSERT_TRUE(sent.first().json);
        // Compares the whole body, so any extra key, such as a title, fails the test.
        EXPECT_EQ(*sent.first().json, c.body);
        EXPECT_EQ(banner(), u"Publication updated"_s);
        EXPECT_EQ(listReads(), 1);
    }

    device.backend.clearLog();
    // A refused edit tells the failure and does not read the list again.
    device.backend.failNext("PATCH", path, Fault::status(500));
    QCoro::waitFor(state->sendEdit(id, u"x"_s, {}));
    EXPECT_EQ(banner(), u"Failed to update publication"_s);
    EXPECT_EQ(listReads(), 0);
}

TEST_F(MyPublicationsStateTest, UnpublishingForgetsTheSourceAndItsRecords)
{
    const QString id = publishCookbook(u"c1"_s, u"Soups"_s);
    // Written by hand because the fixture publishes without photos. With no photo record there to
    // begin with, the later check that it is empty would prove nothing.
    device.publishRecords.savePublishedPhotos(id, { { u"ana|/p.jpg|1|2"_s, { .bytes = 1, .serverPath = u"photos/p.jpg"_s } } });
    const QString path = u"/v1/community/"_s + id;
    const auto state = open();
    ASSERT_TRUE(device.publishRecords.lookupSnapshot(id));

    // Refused: everything stays.
    device.backend.failNext("DELETE", path, Fault::status(500));
    // The records may go only after the backend has agreed, so a refusal leaves the source and the
    // row in place for another try.
    QCoro::waitFor(state->sendUnpublish(id));
    EXPECT_EQ(banner(), u"Failed to unpublish"_s);
    EXPECT_TRUE(device.publishRecords.lookupPublishSource(id));
    EXPECT_EQ(state->count(), 1);

    device.backend.clearLog();
    QCoro::waitFor(state->sendUnpublish(id));
    // The log was cleared after the refused attempt, so the one DELETE is the second.
    EXPECT_EQ(device.backend.requestsTo("DELETE", path).size(), 1);
    EXPECT_EQ(banner(), u"\"Soups\" unpublished"_s);
    EXPECT_FALSE(device.publishRecords.lookupPublishSource(id));
    EXPECT_FALSE(device.publishRecords.lookupSnapshot(id));
    EXPECT_TRUE(device.publishRecords.loadPublishedPhotos(id).isEmpty());
    EXPECT_EQ(state->count(), 0);
    // The local cookbook stays.
    EXPECT_EQ(recipes(u"WHERE cookbook_id = ?"_s, u"c1"_s).size(), 5);
}

TEST_F(MyPublicationsStateTest, TheUnpublishBannerNamesThePublicationConfirmedThoughAReloadDroppedIt)
{
    const QString id = seed({ .title = u"Soups"_s, .kind = u"recipe"_s });
    const auto state = open();
    ASSERT_EQ(state->count(), 1);
    const QString path = u"/v1/community/"_s + id;
    // Holds the answer back for 400 ms although the backend has already removed the publication,
    // which opens a gap for a reload between the removal and its answer.
    device.backend.failNext("DELETE", path, Fault::delay(std::chrono::milliseconds(400)));
    // Returns without waiting, unlike the awaited sendUnpublish(), so the test can act while the
    // request is under way.
    state->unpublish(id);
    // The list is read again while the answer is on its way, and no longer holds the publication.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device.backend.requestsTo("DELETE", path).isEmpty(); }, 5000));
    state->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 5000));
    ASSERT_EQ(state->count(), 0);
    // Still no banner, which shows that the reload finished before the answer came. The title in
    // the later banner must therefore have been taken before the row vanished.
    EXPECT_EQ(banner(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner() == u"\"Soups\" unpublished"_s; }, 5000)) << banner().toStdString();
    settle(*state);
}

// A cookbook opens the wizard even without a usable source, with the republish id alone. A single
// recipe needs a recorded source of its own kind, or the banner appears and the location stays.
TEST_F(MyPublicationsStateTest, PushUpdateOpensTheWizardOnTheSourceWithEveryValueEncoded)
{
    struct Case
    {
        QString id;
        QString kind;
        std::optional<community::PublishSource> source;
        // The queries the wizard reads; none: the banner and no navigation.
        std::optional<QList<std::pair<QString, QString>>> queries;
    };
    // The ids hold characters with a meaning in URLs. Left unencoded, "x&cookbook=y" would be read
    // as the id "x" and a separate cookbook "y", and "r#1" would be cut at the fragment mark.
    const QList<Case> cases {
        { u"x&cookbook=y"_s,
            u"cookbook"_s,
            community::PublishSource { u"cookbook"_s, u"c 1/&"_s },
            QList<std::pair<QString, QString>> { { u"republish"_s, u"x&cookbook=y"_s }, { u"cookbook"_s, u"c 1/&"_s } } },
        { u"book2"_s, u"cookbook"_s, std::nullopt, QList<std::pair<QString, QString>> { { u"republish"_s, u"book2"_s } } },
        { u"book3"_s, u"cookbook"_s, community::PublishSource { u"recipe"_s, u"r1"_s }, QList<std::pair<QString, QString>> { { u"republish"_s, u"book3"_s } } },
        { u"dish1"_s,
            u"recipe"_s,
            community::PublishSource { u"recipe"_s, u"r#1"_s },
            QList<std::pair<QString, QString>> { { u"republish"_s, u"dish1"_s }, { u"recipe"_s, u"r#1"_s } } },
        { u"dish2"_s, u"recipe"_s, std::nullopt, std::nullopt },
        { u"dish3"_s, u"recipe"_s, community::PublishSource { u"cookbook"_s, u"c1"_s }, std::nullopt },
    };
    for (const Case &c : cases) {
        seed({ .id = c.id, .title = c.id, .kind = c.kind });
        if (c.source) {
            device.publishRecords.recordPublishSource(c.id, c.source->kind, c.source->sourceId);
        }
    }
    const auto state = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // Puts the location and the banner back, so a case cannot pass on what the one before it
        // left behind.
        device.router.go(u"/community/my-publications"_s);
        device.snackbar.dismissCurrent();
        state->republish(c.id);
        if (!c.queries) {
            EXPECT_EQ(device.router.location(), u"/community/my-publications"_s);
            EXPECT_EQ(banner(), u"Couldn't find the original recipe on this device. Publish it again from the recipe to share an updated version."_s);
            continue;
        }
        const QUrl opened(device.router.location());
        EXPECT_EQ(opened.path(), u"/community/publish"_s);
        // Compares the decoded pairs as an ordered list, so republish has to come first and no
        // further query may follow.
        EXPECT_EQ(QUrlQuery(opened).queryItems(QUrl::FullyDecoded), *c.queries);
    }
}

// Both kinds of work make the state busy, but republish() gives way only to an update of all, so
// busy() is not the condition it follows.
TEST_F(MyPublicationsStateTest, PushUpdateWaitsForAnUpdateOfAllButNotForAPublish)
{
    seed({ .id = u"b1"_s, .title = u"Soups"_s });
    const auto state = open();
    device.router.go(u"/community/my-publications"_s);

    // Setting the notifier is enough to look like a running publish; nothing is uploaded.
    device.publishProgress.setValue(community::PublishProgress { .stage = u"uploading"_s, .done = 1, .total = 3 });
    EXPECT_TRUE(state->uploading());
    EXPECT_TRUE(state->busy());
    EXPECT_FALSE(state->updateAllRunning());
    EXPECT_FALSE(state->updateAllEnabled());
    state->republish(u"b1"_s);
    EXPECT_TRUE(device.router.location().startsWith(u"/community/publish?republish=b1"_s));

    device.router.go(u"/community/my-publications"_s);
    device.publishProgress.setValue(std::nullopt);
    // Takes the slot by hand, which makes an update of all appear to run for as long as the test
    // needs. It has to be released for busy() to fall back to false.
    ASSERT_TRUE(device.updateAllSlot.hold(std::make_shared<community::UpdateAllControl>()));
    EXPECT_TRUE(state->updateAllRunning());
    EXPECT_TRUE(state->busy());
    EXPECT_FALSE(state->uploading());
    state->republish(u"b1"_s);
    EXPECT_EQ(device.router.location(), u"/community/my-publications"_s);
    device.updateAllSlot.release();
    EXPECT_FALSE(state->busy());
}

TEST_F(MyPublicationsStateTest, APublishThatEndsReloadsTheList)
{
    const auto state = open();
    ASSERT_EQ(listReads(), 1);
    // The three stages of a publish under way count as uploading and cause no read.
    for (const QString &stage : { u"preparing"_s, u"uploading"_s, u"publishing"_s }) {
        device.publishProgress.setValue(community::PublishProgress { .stage = stage });
        EXPECT_TRUE(state->uploading());
    }
    settle(*state);
    EXPECT_EQ(listReads(), 1);
    int reads = 1;
    // Success and failure both count as an end, and each adds one read: 2 after "done", 3 after
    // "error".
    for (const QString &stage : { u"done"_s, u"error"_s }) {
        device.publishProgress.setValue(community::PublishProgress { .stage = stage });
        EXPECT_FALSE(state->uploading());
        settle(*state);
        EXPECT_EQ(listReads(), ++reads);
    }
}

// Two of three cookbooks are edited, so the summary should name two and count one as unchanged.
TEST_F(MyPublicationsStateTest, UpdateAllRepublishesTheChangedCookbooksAndReloadsOnceForItsSummary)
{
    const QString first = publishCookbook(u"c1"_s, u"Soups"_s);
    const QString second = publishCookbook(u"c2"_s, u"Cakes"_s);
    const QString third = publishCookbook(u"c3"_s, u"Pies"_s);
    editRecipe(u"c1_r1"_s, u"Soups one, better"_s);
    editRecipe(u"c2_r1"_s, u"Cakes one, better"_s);
    const auto state = open();
    ASSERT_EQ(state->changedCount(), 2);

    QList<UpdateAllProgress> shown;
    // Keeps a copy of every progress that has a value, since the notifier itself holds just the
    // latest one.
    QObject::connect(&device.updateAllProgress, &community::UpdateAllProgressNotifier::changed, state.get(), [&] {
        if (device.updateAllProgress.value()) {
            shown.append(*device.updateAllProgress.value());
        }
    });
    const qsizetype readsBefore = listReads();
    // Takes the slot and shows the panel before it returns, so the expectations below need no
    // wait.
    state->updateAllChanged();
    EXPECT_TRUE(state->updateAllRunning());
    EXPECT_FALSE(state->updateAllEnabled());
    EXPECT_FALSE(state->checking());
    EXPECT_TRUE(state->hasUpdateAllProgress());
    // A second start while one runs does nothing.
    state->updateAllChanged();
    waitForSummary();
    settle(*state);

    // At least a checking step, a publishing step and the summary; the exact number is left open.
    ASSERT_GE(shown.size(), 3);
    EXPECT_TRUE(shown.first().checking);
    EXPECT_EQ(shown.first().position, 0);
    EXPECT_EQ(shown.first().total, 0);
    EXPECT_FALSE(shown.first().summary);
    bool publishing = false;
    for (const UpdateAllProgress &progress : shown) {
        // A total of 2 shows that the unchanged cookbook is not counted among those to publish.
        publishing = publishing || (!progress.checking && progress.total == 2 && progress.title);
    }
    EXPECT_TRUE(publishing);
    const UpdateAllProgress &end = shown.last();
    ASSERT_TRUE(end.summary);
    EXPECT_FALSE(end.checking);
    EXPECT_EQ(end.position, 0);
    EXPECT_EQ(end.total, 0);
    EXPECT_FALSE(end.stopping);
    EXPECT_EQ(end.summary->updated, (QStringList { u"Soups"_s, u"Cakes"_s }));
    EXPECT_EQ(end.summary->unchanged, 1);
    EXPECT_FALSE(end.summary->stopped);

    // The summary cleared the marks and read the list once; the check that followed finds nothing changed.
    EXPECT_EQ(listReads(), readsBefore + 1);
    EXPECT_FALSE(state->updateAllRunning());
    EXPECT_TRUE(state->hasUpdateAllProgress());
    EXPECT_EQ(state->changedCount(), 0);
    // Republishing replaced what the source is compared with, so the edited cookbook now counts as
    // unchanged.
    EXPECT_EQ(state->changeMarks().value(first), PublicationChange::Unchanged);
    EXPECT_EQ(state->changeMarks().value(third), PublicationChange::Unchanged);

    // Closing the summary reads nothing, and a later run starts from a new control.
    state->dismissUpdateAll();
    EXPECT_FALSE(state->hasUpdateAllProgress());
    settle(*state);
    EXPECT_EQ(listReads(), readsBefore + 1);
}

TEST_F(MyPublicationsStateTest, AnUpdateOfAllThatFailsEndsStoppedWithUnknownErrorAndFreesTheSlot)
{
    seed({ .id = u"b1"_s, .title = u"Soups"_s });
    // Both the change check and the update of all ask this factory for the updater, so one
    // throwing function makes both fail, and each writes its own log line.
    device.publishing.updater = []() -> community::CommunityPublicationUpdater & { throw std::runtime_error("the library is gone"); };
    test::DiagnosticCapture log;
    const auto state = open();
    ASSERT_EQ(state->count(), 1);
    EXPECT_FALSE(state->checking());

    state->updateAllChanged();
    waitForSummary();
    settle(*state);
    const UpdateAllProgress end = *device.updateAllProgress.value();
    // The summary carries a general reason, while the exception's text goes to the log.
    EXPECT_EQ(*end.summary, (community::UpdateAllSummary { .stopped = true, .stopReason = u"Unknown error"_s }));
    EXPECT_FALSE(end.checking);
    // The slot must be freed after a failure too, or the state would keep reporting a run and
    // refuse another.
    EXPECT_FALSE(state->updateAllRunning());
    EXPECT_TRUE(log.lines().contains(u"[Community] Update all failed: the library is gone"_s)) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(log.lines().contains(u"[Community] Change check failed for b1: the library is gone"_s)) << log.lines().join(u'\n').toStdString();
}

TEST_F(MyPublicationsStateTest, StopPressedTwiceStopsTheRunOnce)
{
    publishCookbook(u"c1"_s, u"Soups"_s);
    publishCookbook(u"c2"_s, u"Cakes"_s);
    editRecipe(u"c1_r1"_s, u"Soups one, better"_s);
    editRecipe(u"c2_r1"_s, u"Cakes one, better"_s);
    const auto state = open();
    ASSERT_EQ(state->changedCount(), 2);

    state->updateAllChanged();
    ASSERT_TRUE(device.updateAllSlot.running());
    // Holds its own reference, so the control can be read whatever the slot does with its copy.
    const std::shared_ptr<community::UpdateAllControl> control = device.updateAllSlot.control();
    // Comes right after the start with no event loop in between, so no cookbook has been published
    // and the updated list ends up empty.
    state->stopUpdateAll();
    ASSERT_TRUE(device.updateAllProgress.value());
    EXPECT_TRUE(device.updateAllProgress.value()->stopping);
    EXPECT_TRUE(control->stopped());
    // Attached after the first stop, so it counts what the second one tells, which must be
    // nothing.
    QSignalSpy told(&device.updateAllProgress, &community::UpdateAllProgressNotifier::changed);
    state->stopUpdateAll();
    EXPECT_EQ(told.size(), 0);

    waitForSummary();
    settle(*state);
    const UpdateAllProgress end = *device.updateAllProgress.value();
    EXPECT_TRUE(end.summary->stopped);
    EXPECT_TRUE(end.summary->updated.isEmpty());
    EXPECT_FALSE(end.stopping);
    // Stop after the end leaves the summary as it is.
    told.clear();
    state->stopUpdateAll();
    EXPECT_EQ(told.size(), 0);
}

TEST_F(MyPublicationsStateTest, ARunGoesOnWhenTheScreenClosesAndANewScreenShowsItsPanelAndSummary)
{
    publishCookbook(u"c1"_s, u"Soups"_s);
    editRecipe(u"c1_r1"_s, u"Soups one, better"_s);
    auto state = open();
    ASSERT_EQ(state->changedCount(), 1);
    state->updateAllChanged();
    // The run belongs to the device's slot and not to the state, so destroying the state must not
    // end it.
    state.reset();
    ASSERT_TRUE(device.updateAllSlot.running());

    // Reopened during the run: the panel is there from the notifier, and the run's summary is new to it.
    device.backend.clearLog();
    auto reopened = open();
    EXPECT_TRUE(reopened->hasUpdateAllProgress());
    EXPECT_TRUE(reopened->updateAllRunning());
    EXPECT_FALSE(reopened->updateAllEnabled());
    waitForSummary();
    settle(*reopened);
    EXPECT_EQ(device.updateAllProgress.value()->summary->updated, QStringList { u"Soups"_s });
    EXPECT_FALSE(reopened->updateAllRunning());
    // One read for the reopened state's own load and one for the summary that arrived while it was
    // open.
    EXPECT_EQ(listReads(), 2);
    EXPECT_EQ(reopened->changedCount(), 0);

    // Opened while that summary still shows: its own load only, and closing the summary reads nothing.
    reopened.reset();
    device.backend.clearLog();
    const auto later = open();
    EXPECT_TRUE(later->hasUpdateAllProgress());
    EXPECT_EQ(listReads(), 1);
    later->dismissUpdateAll();
    settle(*later);
    EXPECT_FALSE(later->hasUpdateAllProgress());
    EXPECT_EQ(listReads(), 1);
}

// The signal is sent on a change and not on each call: hide, hide, show, show makes four calls but
// two signals.
TEST_F(MyPublicationsStateTest, TheFloatingButtonHidesWhileScrollingTowardLaterItems)
{
    const auto state = open();
    QSignalSpy told(state.get(), &MyPublicationsState::publishButtonVisibleChanged);
    struct Step
    {
        bool towardLater;
        bool visible;
    };
    for (const Step step : { Step { true, false }, Step { true, false }, Step { false, true }, Step { false, true } }) {
        state->scrolled(step.towardLater);
        EXPECT_EQ(state->publishButtonVisible(), step.visible);
    }
    EXPECT_EQ(told.size(), 2);
}

TEST_F(MyPublicationsStateTest, OpeningThePublishWizardReloadsWhenItReturnsOnlyFromTheButton)
{
    const auto state = open();
    // Gives the router a page to return to when the wizard is popped.
    device.router.go(u"/community/my-publications"_s);
    device.backend.clearLog();
    state->openPublishAnother();
    EXPECT_EQ(device.router.location(), u"/community/publish"_s);
    device.router.pop();
    settle(*state);
    // Both calls lead to the same location, so the difference lies in what happens on return: this
    // one leaves the list as it is, openPublish() reads it once more.
    EXPECT_EQ(listReads(), 0);

    state->openPublish();
    EXPECT_EQ(device.router.location(), u"/community/publish"_s);
    device.router.pop();
    settle(*state);
    EXPECT_EQ(listReads(), 1);
}

} // namespace
} // namespace bw
