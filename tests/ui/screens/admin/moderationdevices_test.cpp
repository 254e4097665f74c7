/*
 * Runs moderation from end to end across three simulated devices that share one backend: a reader
 * reports, a moderator decides, and the effect is looked for in the reader's feed, page and
 * downloaded copy and in the creator's own list. The screen states work asynchronously, so a step
 * that triggers a request is followed by a wait that runs the event loop until the result shows.
 * Screens already open don't follow the backend by themselves here: the tests load them again
 * after a decision and then read them.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/updates/cookbookupdates.h"
#include "app/ui/screens/admin/moderationstate.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/screens/community/detail/communitydetailstate.h"
#include "app/ui/screens/community/publications/mypublicationsmodel.h"
#include "app/ui/screens/community/publications/mypublicationsstate.h"
#include "app/ui/screens/community/publications/publicationrules.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Three devices over one backend: the creator Ana (A, "ana"), the reader Ben (B) and the moderator
// Mia (M), each with its own session, library and screens.
class ModerationDevicesTest : public ::testing::Test
{
protected:
    // Ana signs in before her account is looked up, as the result of findAccount is dereferenced
    // at once. Ben and Mia are added with their names before they sign in. The publication comes
    // last and names Ana's account as its publisher.
    ModerationDevicesTest()
    {
        a.signInAs(u"ana"_s);
        a.backend.findAccount(u"ana"_s)->name = u"Ana"_s;
        a.backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        b.signInAs(u"ben"_s);
        a.backend.addAccount({ .id = u"mia"_s, .email = u"mia@example.org"_s, .name = u"Mia"_s, .role = u"admin"_s });
        m.signInAs(u"mia"_s, u"admin"_s);
        soups = a.backend.community().addPublication({ .title = u"Winter Soups"_s,
            .publisherId = u"ana"_s,
            .recipeCount = 1,
            .recipes = Json::parse(R"([{"id": "barley", "title": "Barley Broth"}])") });
    }

    static std::unique_ptr<CommunityScreenState> openFeed(test::CommunityFeedDevice &device)
    {
        // The returned state has finished its first load. Handing over the services is enough to
        // start it, so tests call load() only to refresh.
        auto state = std::make_unique<CommunityScreenState>();
        state->setServices(&device.screens);
        settle(*state);
        return state;
    }
    static void settle(const CommunityScreenState &state)
    {
        // Keeps processing events for up to ten seconds and returns as soon as loading ends.
        // EXPECT is used since a timeout should be recorded here, while the ASSERT macros return
        // from the function and so do not compile in the helpers that return a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 10000));
    }
    static std::unique_ptr<ModerationState> openModeration(test::CommunityFeedDevice &device)
    {
        auto state = std::make_unique<ModerationState>();
        state->setServices(&device.screens);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
        return state;
    }
    static std::unique_ptr<CommunityDetailState> openDetail(test::CommunityFeedDevice &device, const QString &id)
    {
        auto state = std::make_unique<CommunityDetailState>();
        // The id is set before the services, so that the page knows what to fetch once it is able
        // to.
        state->setPublicationId(id);
        state->setServices(&device.screens);
        // Waits for any outcome, an error included, so the caller still has to check that
        // content() is Page.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->content() != CommunityDetailState::Loading; }, 10000));
        return state;
    }
    // The publication ids the cookbook feed lists, and the recipe feed's recipe ids.
    static QStringList cookbookIds(CommunityScreenState &feed)
    {
        QStringList ids;
        for (int row = 0; row < feed.publications()->count(); ++row) {
            ids.append(feed.publications()->at(row)->id);
        }
        return ids;
    }
    static QStringList recipeTitles(CommunityScreenState &feed)
    {
        QStringList titles;
        for (int row = 0; row < feed.recipes()->count(); ++row) {
            titles.append(feed.recipes()->at(row)->title);
        }
        return titles;
    }

    // The order of declaration matters: b and m are constructed with a pointer to the backend in
    // a, so a has to be built first. Members are destroyed in reverse, which lets that backend
    // outlive both.
    test::CommunityFeedDevice a;
    test::CommunityFeedDevice b { &a.backend };
    test::CommunityFeedDevice m { &a.backend };
    QString soups;
};

TEST_F(ModerationDevicesTest, ReportsFromAReaderReachTheModeratorsQueues)
{
    const auto detail = openDetail(b, soups);
    ASSERT_EQ(detail->content(), CommunityDetailState::Page);
    detail->report(u"stolen"_s);
    // report() returns before its request is made, so the test waits for exactly one POST on the
    // publication's report path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.backend.requestsTo("POST", QString(u"/v1/community/"_s + soups + u"/report"_s)).size() == 1; }, 10000));
    // The account report goes through the client the profile's report sheet sends with.
    const community::AccountReportResult reported = QCoro::waitFor(b.community.reportAccount(u"ana"_s, u"harassment"_s));
    EXPECT_EQ(b.backend.requestsTo("POST", u"/v1/community/creator/ana/report"_s).last().status, 200);
    (void)reported;

    // Opened only after both reports are in, so the first load already brings them and no refresh
    // is needed.
    const auto moderation = openModeration(m);
    ASSERT_EQ(moderation->content(), ModerationState::Queues);
    ASSERT_EQ(moderation->reports()->count(), 1);
    const moderation::ModerationCard &report = moderation->reports()->cards().first();
    EXPECT_EQ(report.title, u"Winter Soups"_s);
    EXPECT_EQ(report.publicationId, soups);
    // The backend knows the reporter by the id "ben"; the card shows the display name that goes
    // with it.
    EXPECT_EQ(report.reportedBy, u"Reported by: Ben"_s);
    EXPECT_EQ(report.reason, u"Reason: stolen"_s);
    EXPECT_EQ(report.dateLine, u"a moment ago"_s);
    ASSERT_EQ(moderation->accountReports()->count(), 1);
    const moderation::ModerationCard &accountReport = moderation->accountReports()->cards().first();
    EXPECT_EQ(accountReport.title, u"Ana"_s);
    // The address is that of the reported account, not of the reporter.
    EXPECT_EQ(accountReport.email, u"ana@example.org"_s);
    EXPECT_EQ(accountReport.reportedBy, u"Reported by: Ben"_s);
    EXPECT_EQ(accountReport.reason, u"Reason: harassment"_s);
    EXPECT_EQ(accountReport.dateLine, u"a moment ago"_s);
}

TEST_F(ModerationDevicesTest, ARemovalReachesTheReadersFeedSearchAndPageAndTheCreatorsOwnList)
{
    const auto feed = openFeed(b);
    feed->chooseMode(true);
    settle(*feed);
    // Establishes that the cookbook was listed before the removal; without this, its absence later
    // would prove nothing.
    ASSERT_TRUE(cookbookIds(*feed).contains(soups));
    const auto detail = openDetail(b, soups);
    ASSERT_EQ(detail->content(), CommunityDetailState::Page);

    const auto moderation = openModeration(m);
    // The report is put straight into the backend after the moderator's screen has loaded, so the
    // screen needs the load() below to see it.
    const QString report = a.backend.admin().addReport(soups, u"ben"_s, u"stolen"_s);
    moderation->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moderation->loading(); }, 10000));
    ASSERT_EQ(moderation->reports()->count(), 1);
    moderation->decide(ModerationState::RemoveReported, report);
    // Both conditions are needed: idle alone could hold before the decision has taken effect, and
    // an empty queue alone could be seen while a load is still running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moderation->loading() && moderation->reports()->count() == 0; }, 10000));

    // B's feed after one pull, its recipe search for the recipe's title, and the page's next load.
    feed->load();
    settle(*feed);
    EXPECT_FALSE(cookbookIds(*feed).contains(soups));
    // The recipe feed is checked separately, since a removed publication must also take its
    // recipes out of search.
    feed->chooseMode(false);
    settle(*feed);
    feed->submitSearch(u"Barley Broth"_s);
    settle(*feed);
    EXPECT_FALSE(recipeTitles(*feed).contains(u"Barley Broth"_s));
    // Counted before the reload, so that the check below proves the page asked the backend exactly
    // once more and did not answer from what it already held.
    const qsizetype reads = b.backend.requestsTo("GET", QString(u"/v1/community/"_s + soups)).size();
    detail->load();
    // The page was showing content until now, so this also covers the change from a loaded page to
    // an error.
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail->notFound(); }, 10000));
    EXPECT_EQ(b.backend.requestsTo("GET", QString(u"/v1/community/"_s + soups)).size(), reads + 1);
    EXPECT_EQ(detail->content(), CommunityDetailState::Error);
    // The update check's versions answer leaves it out, so no device sees a newer version of it.
    const auto versions = QCoro::waitFor(b.community.getVersions({ soups }));
    ASSERT_TRUE(versions.has_value());
    EXPECT_FALSE(versions->contains(soups));

    // Ana's own list still holds it, marked removed.
    const auto own = QCoro::waitFor(a.community.fetchMyPublications());
    ASSERT_TRUE(own.has_value());
    ASSERT_EQ(own->size(), 1);
    // The creator's listing differs from the public one: the entry stays and only its status
    // changes.
    EXPECT_EQ(own->first().status, u"removed"_s);
    // Her My Publications shows it with the moderator's note.
    MyPublicationsState publications;
    publications.setServices(&a.screens);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !publications.loading(); }, 10000));
    ASSERT_EQ(publications.count(), 1);
    // The status is read through the model's role, as a view would read it, and then passed to
    // reviewNote, which ties the note to the value the model really delivers.
    const QString status = publications.publications()->index(0, 0).data(MyPublicationsModel::StatusRole).toString();
    EXPECT_EQ(status, u"removed"_s);
    EXPECT_EQ(publications::reviewNote(a.catalogue.texts(), status), u"This cookbook was removed by a moderator."_s);
}

// B holds a downloaded copy that an earlier republish marked as having an update; once M removes the
// publication, B's next forced check clears the mark and leaves the copy as it was.
TEST_F(ModerationDevicesTest, ARemovalClearsTheReadersUpdateMarkAndLeavesItsCopy)
{
    AppDatabase &library = b.databases.database();
    const std::optional<community::CommunityDetail> detail = QCoro::waitFor(b.community.download(soups));
    ASSERT_TRUE(detail.has_value());
    // The local copy has an id of its own, different from the publication's. The lookups below go
    // by this id, while the backend calls go by soups.
    const QString copy = community::newCommunityCookbookId(false);
    QCoro::waitFor(community::saveCommunityDownload(copy, u"ben"_s, library, *detail, { 0 }, true, community::CommunityPhotoPlan::none(), soups, false));
    // Built by hand on the reader's own client, preferences and clock, so the test decides when a
    // check runs.
    community::CommunityCookbookUpdates updates { { .community = b.community,
        .preferences = b.preferences,
        .clock = b.clock,
        .accountId = [] { return std::optional(u"ben"_s); },
        .downloader = b.screens.options().photoDownloader } };
    // Reads the row from the database on every call, so the assertions before and after a check
    // see what was stored and not an earlier object.
    const auto cookbook = [&] {
        const QList<Cookbook> found
            = QCoro::waitFor(library.run([copy](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = ?"_s, { copy }); }));
        EXPECT_EQ(found.size(), 1);
        return found.first();
    };
    const auto recipeTitles = [&] {
        const QList<Recipe> recipes = QCoro::waitFor(
            library.run([copy](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { copy }); }));
        QStringList titles;
        for (const Recipe &recipe : recipes) {
            titles.append(recipe.title());
        }
        return titles;
    };
    // The republish adds a second recipe and moves the publication to version 2, the number the
    // copy is marked with below.
    a.backend.community().movePublicationOn(soups, Json::parse(R"([{"id": "barley", "title": "Barley Broth"}, {"id": "leek", "title": "Leek Soup"}])"));
    EXPECT_EQ(QCoro::waitFor(updates.checkAll(&library, true)), 1);
    ASSERT_EQ(cookbook().communityUpdateVersion(), 2);
    const QStringList before = recipeTitles();
    // The check only marks the copy: "Leek Soup" is on the backend but not in the library, and
    // this list is the baseline for the final comparison.
    ASSERT_EQ(before, QStringList { u"Barley Broth"_s });

    const auto moderation = openModeration(m);
    const QString flag = a.backend.admin().addFlag(soups, u"spam"_s);
    // Approving a flag upholds the complaint and removes the publication, the opposite of what
    // ApprovePublication does in the next test. The flag's id is passed directly, so the queue
    // need not be loaded again after the flag was added.
    moderation->decide(ModerationState::ApproveFlag, flag);
    // Waits on the backend's own record, as the reader's check below depends on the removal being
    // in force there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.backend.admin().publication(soups)->status == u"removed"_s; }, 10000));

    // The update check takes its time from b.clock, so 31 seconds pass for it without any real
    // waiting.
    b.clock.advanceMillis(31'000);
    // Nothing is counted as having an update, yet the check still writes to the row: the mark of 2
    // becomes empty.
    EXPECT_EQ(QCoro::waitFor(updates.checkAll(&library, true)), 0);
    EXPECT_EQ(cookbook().communityUpdateVersion(), std::nullopt);
    EXPECT_EQ(recipeTitles(), before);
}

TEST_F(ModerationDevicesTest, AnApprovedPublicationAppearsInTheReadersFeedAtItsNextPull)
{
    // Added through the admin side, so it waits for a decision, unlike the publication from the
    // constructor, which readers see at once. It exists before the moderator's screen opens and is
    // therefore in its first load.
    const QString waiting = a.backend.admin().addPublication({ .title = u"Spring Salads"_s, .publisherId = u"ana"_s, .recipeCount = 2 });
    const auto feed = openFeed(b);
    feed->chooseMode(true);
    settle(*feed);
    // Shows that the cookbook is hidden while it waits, so its appearance after the pull is due to
    // the approval.
    EXPECT_FALSE(cookbookIds(*feed).contains(waiting));

    const auto moderation = openModeration(m);
    ASSERT_EQ(moderation->publications()->count(), 1);
    moderation->decide(ModerationState::ApprovePublication, waiting, u"Spring Salads"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moderation->loading() && moderation->publications()->count() == 0; }, 10000));

    feed->load();
    settle(*feed);
    EXPECT_TRUE(cookbookIds(*feed).contains(waiting));
}

} // namespace
} // namespace bw
