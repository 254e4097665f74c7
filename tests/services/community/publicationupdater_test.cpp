/*
 * Publishes cookbooks from a real library file to the fake backend, changes the library, and asks
 * the updater whether each publication still matches its source. A check works on what publishing
 * left in the records: the source of the publication and a snapshot of its content, or counts and
 * times where there is no snapshot. Updating all checks every cookbook publication first and then
 * republishes the changed ones in turn, reporting progress as it goes. A shared control stops it
 * from outside. The tests at the end cover the progress fraction, its notifier and the control
 * without any backend.
 */
#include "app/services/community/publish/publicationupdater.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/services/community/publishingstack.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

// Path of the republish request, used both to make it fail and to count how often it was sent.
QString republishPath(const QString &id)
{
    return u"/v1/community/"_s + id + u"/recipes"_s;
}

// One device's own publications over the fake backend on loopback TLS and a real library file: the
// cookbooks are published through the real preparation and run, and no photo is uploaded.
class PublicationUpdaterTest : public ::testing::Test, protected PublishingStack
{
protected:
    PublicationUpdaterTest()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        session.service().adoptSession({ .id = u"ana"_s, .email = u"ana@example.org"_s, .role = u"user"_s }, backend.issueToken(u"ana"_s));
    }

    // Runs one job on the database and waits for it. The assertion leaves only this helper, so
    // after a failed write the test continues, already marked as failed.
    template<typename Job>
    void write(Job job)
    {
        const test::TaskOutcome<void> written = test::outcomeOf(databases.database().run(std::move(job)));
        ASSERT_FALSE(written.failure) << test::failureText(written.failure);
    }

    // A cookbook of its own recipes "<name> 1" to "<name> <count>", each of one ingredient line.
    void addCookbook(const QString &id, const QString &name, int count)
    {
        const QDateTime now = clock.nowLocal();
        // One job writes the whole cookbook, parents before children: cookbook, recipe, then the
        // recipe's ingredient. Ids are derived from the cookbook's, so "cb1" gives "cb1_r1" with
        // the ingredient "cb1_r1_i", and tests name these in their SQL.
        write([id, name, count, now](Executor &executor) {
            CookbooksTable::insert(executor, { .id = id, .name = name, .createdAt = now, .updatedAt = now });
            for (int index = 1; index <= count; ++index) {
                const QString recipeId = id + u"_r"_s + QString::number(index);
                RecipesTable::insert(
                    executor, { .id = recipeId, .cookbookId = id, .title = QString(name + u' ' + QString::number(index)), .createdAt = now, .updatedAt = now });
                IngredientsTable::insert(executor, { .id = QString(recipeId + u"_i"_s), .recipeId = recipeId, .sortOrder = 0, .name = u"water"_s });
            }
        });
    }

    // Changes the library behind the app's back: a statement touches the columns it names, so
    // updated_at stays as it was unless a test sets it.
    void execute(const QString &sql, QList<SqlValue> values)
    {
        write([sql, values](Executor &executor) { executor.execute(sql, values); });
    }

    // Leaves out recipes in the trash and sorts by title, as the content of a cookbook to publish.
    QList<Recipe> recipesOf(const QString &cookbookId)
    {
        return QCoro::waitFor(databases.database().run([cookbookId](Executor &executor) {
            return RecipesTable::select(executor, u"WHERE cookbook_id = ? AND deleted_at IS NULL ORDER BY title"_s, { cookbookId });
        }));
    }

    // Prepares a publish as if the user had chosen it: the cookbook's recipes first, then the
    // outside recipes taken along. Offered names the outside recipes the user was asked about,
    // included those accepted.
    PreparedPublish prepare(const QString &cookbookId, const QString &name, const QString &title, QStringList offered = {}, QStringList included = {})
    {
        QList<Recipe> recipes = recipesOf(cookbookId);
        for (const QString &id : included) {
            recipes.append(
                QCoro::waitFor(databases.database().run([id](Executor &executor) { return RecipesTable::select(executor, u"WHERE id = ?"_s, { id }); })));
        }
        PrepareRequest request;
        // Keeps photos out, so the failing upload of this fixture has no part in the result.
        request.includePhotos = false;
        request.kind = u"cookbook"_s;
        request.recipes = recipes;
        request.sourceId = cookbookId;
        request.sourceName = name;
        request.title = title;
        request.offeredSubRecipeIds = offered;
        request.includedSubRecipeIds = included;
        return QCoro::waitFor(pipeline.prepare(request));
    }

    // Publishes the cookbook as a new publication; answers it as the account's list shows it.
    MyPublication publish(const QString &cookbookId, const QString &name, QStringList offered = {}, QStringList included = {})
    {
        const PreparedPublish prepared = prepare(cookbookId, name, name, offered, included);
        // The two empty optionals, an earlier title and a publication id, make this a new
        // publication; a republish fills them in.
        const PublishRunResult result = QCoro::waitFor(pipeline.run(prepared, {}, {}, std::nullopt, std::nullopt, std::make_shared<PublishRunToken>()));
        EXPECT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
        MyPublication publication;
        publication.id = result.publicationId.value_or(QString());
        publication.title = name;
        publication.kind = u"cookbook"_s;
        // Count and time matter later: a publication without a snapshot is judged by them.
        publication.recipeCount = int(prepared.recipes.size());
        publication.createdAt = QDateTime::fromMSecsSinceEpoch(clock.nowMillis(), Qt::UTC);
        return publication;
    }

    // Gives just the kind of change. If the check itself fails, the test is marked as failed and
    // NoSource is only a filler.
    PublicationChange changeOf(const MyPublication &publication)
    {
        const test::TaskOutcome<PublicationCheck> checked = test::outcomeOf(updater.check(publication));
        EXPECT_FALSE(checked.failure) << test::failureText(checked.failure);
        return checked.value ? checked.value->change : PublicationChange::NoSource;
    }

    // Starts with an empty report list, so the reports afterwards belong to this call. Each report
    // is recorded before the test's callback sees it, and the callback may stop the run through
    // the control.
    UpdateAllSummary updateAll(const QList<MyPublication> &publications, std::function<void(const UpdateAllProgress &)> onProgress = {})
    {
        reports.clear();
        return QCoro::waitFor(updater.updateAll(publications, control, {}, [this, onProgress](const UpdateAllProgress &progress) {
            reports.append(progress);
            if (onProgress) {
                onProgress(progress);
            }
        }));
    }

    QList<std::chrono::milliseconds> waits;
    CommunityPublishPipeline pipeline { { .database = databases.database(),
        .service = community,
        .records = records,
        .preferences = preferences,
        .clock = clock,
        .accountId = [] { return u"ana"_s; },
        .upload = [](QString) -> QCoro::Task<images::CommunityUploadOutcome> {
            // Fails by design: with photos excluded, no test here relies on an upload.
            co_return images::CommunityUploadOutcome::failed(images::CommunityUploadFailure::Failed);
        },
        .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            // Recorded and not waited, so the pauses after a rate limit can be compared without
            // taking time.
            waits.append(duration);
            co_return;
        },
        .localCopy = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; } } };
    CommunityPublicationUpdater updater { { .database = databases.database(), .records = records, .pipeline = pipeline, .clock = clock } };
    // Stays stopped once stopped, so a test that wants another run replaces it.
    std::shared_ptr<UpdateAllControl> control = std::make_shared<UpdateAllControl>();
    QList<UpdateAllProgress> reports;
};

TEST_F(PublicationUpdaterTest, CheckFindsWhatChangedAtTheSource)
{
    addCookbook(u"cb1"_s, u"Soups"_s, 5);
    const MyPublication publication = publish(u"cb1"_s, u"Soups"_s);
    ASSERT_FALSE(publication.id.isEmpty());
    EXPECT_EQ(changeOf(publication), PublicationChange::Unchanged);

    MyPublication single = publication;
    // Same id and records, yet a publication of a single recipe is not tied to a cookbook and has
    // no source to compare.
    single.kind = u"recipe"_s;
    EXPECT_EQ(changeOf(single), PublicationChange::NoSource);
    MyPublication unknown = publication;
    // An id this device has no record of, as for a publication made elsewhere.
    unknown.id = u"someone-elses"_s;
    EXPECT_EQ(changeOf(unknown), PublicationChange::NoSource);

    execute(u"UPDATE recipes SET title = 'Soups 1, spicier' WHERE id = 'cb1_r1'"_s, {});
    EXPECT_EQ(changeOf(publication), PublicationChange::Changed);
    execute(u"UPDATE recipes SET title = 'Soups 1' WHERE id = 'cb1_r1'"_s, {});
    // Restoring the old title makes it unchanged again: the content is compared, not whether an
    // edit took place.
    EXPECT_EQ(changeOf(publication), PublicationChange::Unchanged);

    // The same recipes under another name: the publication's title may follow it.
    execute(u"UPDATE cookbooks SET name = 'Winter soups' WHERE id = 'cb1'"_s, {});
    EXPECT_EQ(changeOf(publication), PublicationChange::Changed);

    // Children go before their parents, down to the cookbook itself, so the recorded source points
    // at nothing.
    execute(u"DELETE FROM ingredients"_s, {});
    execute(u"DELETE FROM recipes"_s, {});
    execute(u"DELETE FROM cookbooks WHERE id = 'cb1'"_s, {});
    EXPECT_EQ(changeOf(publication), PublicationChange::NoSource);
}

TEST_F(PublicationUpdaterTest, APublicationWithoutSnapshotIsJudgedByItsTimesAndThenGetsOne)
{
    addCookbook(u"cb1"_s, u"Soups"_s, 5);
    const MyPublication publication = publish(u"cb1"_s, u"Soups"_s);
    // As a publication made before the device kept snapshots.
    records.removeSnapshot(publication.id);
    // Puts a minute between publishing and the later edits, so that a newer time can be told from
    // the time of publishing.
    clock.advanceMillis(60'000);

    MyPublication counted = publication;
    // The publication claims six recipes while the cookbook has five, which is enough to call it
    // changed.
    counted.recipeCount = 6;
    EXPECT_EQ(changeOf(counted), PublicationChange::Changed);
    // A changed publication gets no snapshot, as it would otherwise count as up to date from then
    // on.
    EXPECT_FALSE(records.lookupSnapshot(publication.id));

    // Count and times agree, so this check answers unchanged and stores the present content as the
    // snapshot.
    EXPECT_EQ(changeOf(publication), PublicationChange::Unchanged);
    const std::optional<PublishSnapshot> baseline = records.lookupSnapshot(publication.id);
    ASSERT_TRUE(baseline);
    EXPECT_EQ(baseline->sourceName, u"Soups"_s);
    EXPECT_FALSE(baseline->includePhotos);

    // From now on the content decides, not the times.
    execute(u"UPDATE recipes SET title = 'Soups 2, thicker' WHERE id = 'cb1_r2'"_s, {});
    EXPECT_EQ(changeOf(publication), PublicationChange::Changed);

    // Back to judging by times. The recipe count still matches, so the newer time of one recipe is
    // what gives it away.
    records.removeSnapshot(publication.id);
    const QDateTime later = clock.nowLocal();
    // Written in whole seconds, the unit of the column, hence the division.
    execute(u"UPDATE recipes SET updated_at = ? WHERE id = 'cb1_r3'"_s, { later.toMSecsSinceEpoch() / 1000 });
    EXPECT_EQ(changeOf(publication), PublicationChange::Changed);
}

TEST_F(PublicationUpdaterTest, AnOutsideRecipeDeclinedAtPublishingChangesNothing)
{
    addCookbook(u"cb1"_s, u"Soups"_s, 5);
    addCookbook(u"other"_s, u"Basics"_s, 1);
    write([](Executor &executor) {
        // The first soup's only ingredient refers to a recipe of another cookbook, which is what
        // makes that recipe one to offer.
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"cb1_r1"_s, .ingredientId = u"cb1_r1_i"_s, .linkedRecipeId = u"other_r1"_s });
    });
    // Offered but not included: the user was asked and said no, and the check must not bring it up
    // again.
    const MyPublication publication = publish(u"cb1"_s, u"Soups"_s, { u"other_r1"_s }, {});
    EXPECT_EQ(changeOf(publication), PublicationChange::Unchanged);

    // Taken up once it is offered for the first time.
    PublishSnapshot neverOffered = records.lookupSnapshot(publication.id).value_or(PublishSnapshot {});
    EXPECT_EQ(neverOffered.offeredSubRecipeIds, QStringList { u"other_r1"_s });
    // With the offer erased, the snapshot looks as if the user had never been asked, and the
    // linked recipe counts as something new.
    neverOffered.offeredSubRecipeIds.clear();
    records.saveSnapshot(publication.id, neverOffered);
    EXPECT_EQ(changeOf(publication), PublicationChange::Changed);
}

TEST_F(PublicationUpdaterTest, ARepublishFromAnotherCookbookIsComparedWithThatCookbook)
{
    addCookbook(u"cb1"_s, u"Soups"_s, 5);
    addCookbook(u"cb2"_s, u"Stews"_s, 6);
    const MyPublication publication = publish(u"cb1"_s, u"Soups"_s);
    // Prepared from the second cookbook but run with the id of the existing publication, so its
    // content is replaced and no second one appears.
    const PublishRunResult republished = QCoro::waitFor(pipeline.run(prepare(u"cb2"_s, u"Stews"_s, u"Soups"_s),
        {},
        {},
        publication.title,
        publication.id,
        std::make_shared<PublishRunToken>(),
        PublicationDetails { .title = u"Stews"_s }));
    ASSERT_TRUE(republished.success);
    // The recorded source moves along with the republish; later checks read the second cookbook.
    EXPECT_EQ(records.lookupPublishSource(publication.id), (PublishSource { u"cookbook"_s, u"cb2"_s }));
    // The local copy still says five recipes while the second cookbook has six. With a snapshot in
    // place that difference does not matter.
    EXPECT_EQ(changeOf(publication), PublicationChange::Unchanged);
    execute(u"UPDATE recipes SET title = 'Stews 9' WHERE id = 'cb2_r1'"_s, {});
    EXPECT_EQ(changeOf(publication), PublicationChange::Changed);
}

TEST_F(PublicationUpdaterTest, UpdateAllRepublishesTheChangedAndRefusesACookbookOfTooFewRecipes)
{
    QList<MyPublication> publications;
    for (const QString &name : { u"Soups"_s, u"Stews"_s, u"Pies"_s }) {
        const QString id = name.toLower();
        addCookbook(id, name, 5);
        publications.append(publish(id, name));
        // One recipe of each cookbook is renamed after publishing, so all three are due for an
        // update.
        execute(u"UPDATE recipes SET title = title || ' again' WHERE id = ?"_s, { QString(id + u"_r1"_s) });
    }
    MyPublication single;
    single.id = u"single"_s;
    single.kind = u"recipe"_s;
    // A single recipe is passed over: it appears neither in the summary nor in the totals.
    publications.append(single);
    // Two of the pies go to the trash.
    execute(u"UPDATE recipes SET deleted_at = ? WHERE id IN ('pies_r2', 'pies_r3')"_s, { clock.nowMillis() / 1000 });

    const UpdateAllSummary summary = updateAll(publications);
    EXPECT_EQ(summary.updated, (QStringList { u"Soups"_s, u"Stews"_s }));
    // The refused cookbook is a failure with its reason and title, and the two before it are
    // updated all the same.
    EXPECT_EQ(summary.failures, (QList<UpdateAllFailure> { { u"Need at least 5 recipes to publish (has 3)"_s, u"Pies"_s } }));
    EXPECT_TRUE(summary.notRun.isEmpty());
    EXPECT_FALSE(summary.stopped);
    // The refusal comes before anything is sent.
    EXPECT_EQ(backend.requestsTo("PUT", republishPath(publications.at(2).id)).size(), 0);
    // A republish renews the snapshot, so the same publication no longer counts as changed.
    EXPECT_EQ(changeOf(publications.at(0)), PublicationChange::Unchanged);

    // The checking pass counts from 0; every publish report carries its place among those to publish.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.first().checking);
    EXPECT_EQ(reports.first().position, 0);
    EXPECT_EQ(reports.first().total, 3);
    // Reports of the checking pass come first and are skipped here; positions start again, this
    // time from 1.
    const auto firstPublish = std::find_if(reports.cbegin(), reports.cend(), [](const UpdateAllProgress &report) { return !report.checking; });
    ASSERT_NE(firstPublish, reports.cend());
    EXPECT_EQ(firstPublish->position, 1);
    // The pies are counted too, since they changed; that they have too few recipes comes out only
    // when their turn is prepared.
    EXPECT_EQ(firstPublish->total, 3);
    EXPECT_EQ(firstPublish->title, u"Soups"_s);
    EXPECT_EQ(firstPublish->publish.value_or(PublishProgress {}).stage, u"preparing"_s);
}

TEST_F(PublicationUpdaterTest, ARateLimitEndsTheRunAndAStopLeavesTheRestNotRun)
{
    QList<MyPublication> publications;
    for (const QString &name : { u"Soups"_s, u"Stews"_s, u"Pies"_s }) {
        const QString id = name.toLower();
        addCookbook(id, name, 5);
        publications.append(publish(id, name));
        execute(u"UPDATE recipes SET title = title || ' again' WHERE id = ?"_s, { QString(id + u"_r1"_s) });
    }
    {
        SCOPED_TRACE("rate limited");
        // Six refusals: the run waits 5 s after each of the first five and gives up at the sixth.
        backend.failNext("PUT", republishPath(publications.at(0).id), test::Fault::tooManyRequests(5), 6);
        const UpdateAllSummary summary = updateAll(publications);
        EXPECT_EQ(summary.failures, (QList<UpdateAllFailure> { { u"Publishing failed"_s, u"Soups"_s } }));
        // A rate limit concerns the account and not the one cookbook, so the rest is not tried and
        // is listed as not run.
        EXPECT_EQ(summary.stopReason, u"Community is limiting uploads right now. Try the rest again later."_s);
        EXPECT_EQ(summary.notRun, (QStringList { u"Stews"_s, u"Pies"_s }));
        // These waits are whole, unlike those for photos, which are split into seconds.
        EXPECT_EQ(waits, QList<std::chrono::milliseconds>(5, 5s));
    }
    {
        SCOPED_TRACE("stopped during the second run");
        const UpdateAllSummary summary = updateAll(publications, [this](const UpdateAllProgress &progress) {
            // Positions are counted in the checking pass as well, so that pass must be excluded or
            // the stop would come before any publishing.
            if (!progress.checking && progress.position == 2) {
                control->stop();
            }
        });
        EXPECT_EQ(summary.updated, QStringList { u"Soups"_s });
        // The publication being worked on when the stop came is listed with those never started:
        // neither updated nor failed.
        EXPECT_EQ(summary.notRun, (QStringList { u"Stews"_s, u"Pies"_s }));
        EXPECT_TRUE(summary.stopped);
        // The reason is filled when the run ends by itself, not when it was stopped from outside.
        EXPECT_FALSE(summary.stopReason);
        // The interrupted republish left the old snapshot, so the next run will take it up again.
        EXPECT_EQ(changeOf(publications.at(1)), PublicationChange::Changed);
    }
    {
        SCOPED_TRACE("only single recipes");
        control = std::make_shared<UpdateAllControl>();
        MyPublication single;
        single.kind = u"recipe"_s;
        EXPECT_EQ(updateAll({ single, single }), UpdateAllSummary {});
        // With no cookbook among them there is nothing to check, and not even a first report is
        // sent.
        EXPECT_TRUE(reports.isEmpty());
    }
}

TEST(UpdateAllProgress, FractionIsTheShareOfThePublicationsDone)
{
    const auto uploading = [](int done, int total) { return PublishProgress { .stage = u"uploading"_s, .done = done, .total = total }; };
    // A publication's share is 1 of total, and those before it count in full: the second of four
    // starts at 0.25. Uploading fills 0.9 of the share, so 3 of 10 photos give (1 + 0.27) / 4 =
    // 0.3175. Publishing and done both stand at 0.95, so (1 + 0.95) / 4 = 0.4875. No fraction
    // exists while checking or with a total of 0.
    const struct
    {
        const char *name;
        UpdateAllProgress progress;
        std::optional<double> fraction;
    } cases[] = {
        { "checking", { .checking = true, .position = 1, .total = 4 }, std::nullopt },
        { "nothing to do", { .position = 0, .total = 0 }, std::nullopt },
        { "the second of four uploading 3 of 10", { .position = 2, .total = 4, .publish = uploading(3, 10) }, 0.3175 },
        { "the second of four publishing", { .position = 2, .total = 4, .publish = PublishProgress { .stage = u"publishing"_s } }, 0.4875 },
        { "the second of four done", { .position = 2, .total = 4, .publish = PublishProgress { .stage = u"done"_s } }, 0.4875 },
        { "uploading with nothing to upload", { .position = 2, .total = 4, .publish = uploading(0, 0) }, 0.25 },
        { "preparing", { .position = 1, .total = 4, .publish = PublishProgress { .stage = u"preparing"_s } }, 0.0 },
        { "ended", { .position = 0, .total = 4, .summary = std::make_shared<UpdateAllSummary>() }, 1.0 },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::optional<double> fraction = entry.progress.fraction();
        // Both must be present or both absent; this stops the test before an empty expectation is
        // read.
        ASSERT_EQ(fraction.has_value(), entry.fraction.has_value());
        if (fraction) {
            EXPECT_NEAR(*fraction, *entry.fraction, 1e-9);
        }
    }
}

TEST(UpdateAllProgressNotifier, TellsOfAnotherSummaryEvenWhenItReadsTheSame)
{
    UpdateAllProgressNotifier notifier;
    QSignalSpy changed(&notifier, &UpdateAllProgressNotifier::changed);
    const auto summary = std::make_shared<UpdateAllSummary>();
    notifier.setValue(UpdateAllProgress { .summary = summary });
    // The very same summary object again is no change and sends no signal.
    notifier.setValue(UpdateAllProgress { .summary = summary });
    EXPECT_EQ(changed.count(), 1);
    // An equal but separate summary belongs to another finished run. Summaries are told apart by
    // object and not by content, so a second run with the same result is announced as well.
    notifier.setValue(UpdateAllProgress { .summary = std::make_shared<UpdateAllSummary>() });
    EXPECT_EQ(changed.count(), 2);
    EXPECT_NE(notifier.value()->summary, summary);
    // Clearing the value is a change of its own.
    notifier.setValue(std::nullopt);
    EXPECT_EQ(changed.count(), 3);
}

TEST(UpdateAllControl, StopCancelsTheRunItHolds)
{
    UpdateAllControl control;
    auto token = std::make_shared<PublishRunToken>();
    // The control keeps the token of the publish now running, so a stop reaches into that run and
    // does not merely prevent the next one.
    control.hold(token);
    control.stop();
    EXPECT_TRUE(control.stopped());
    EXPECT_TRUE(token->cancelled);
}

} // namespace
} // namespace bw::community
