/*
 * Drives the state behind a publication's page against a fake backend and checks its properties,
 * the requests it sent, the banners it raised and where the router went. A test seeds the backend,
 * signs an account in or out, and then opens the page, which pushes the route and waits for the
 * first read. Faults queued on a path decide how the next request there is answered. Actions are
 * awaited through their coroutine form, or started without waiting where the time before the
 * answer matters.
 */
#include "app/router/routetable.h"
#include "app/ui/screens/community/detail/communitydetailstate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::Fault;

// The screens of one device with banners, over the device's parts.
struct DetailDevice
{
    // With a backend passed in, two devices talk to the same one, as the two device test at the
    // end needs. That backend has to outlive this device.
    explicit DetailDevice(test::FakeBackend *shared = nullptr) : device(shared)
    {
    }

    // Pushes the route before the state exists, as the state may replace that page while it loads.
    // No load is called: setting the id and the services is what starts the first read.
    std::unique_ptr<CommunityDetailState> open(const QString &id)
    {
        device.router.push(u"/community/"_s + id);
        auto state = std::make_unique<CommunityDetailState>();
        state->setPublicationId(id);
        state->setServices(&screens);
        const QString location = device.router.location();
        // A publication of a single recipe may leave this page instead of showing content, so a
        // change of location ends the wait too. After 10 seconds the expectation fails, but the
        // state is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->content() != CommunityDetailState::Loading || device.router.location() != location; }, 10000));
        settle();
        return state;
    }

    // The own rating's read after a load, and any other request still on its way.
    void settle()
    {
        // qWait keeps the event loop running for 50 ms, which lets late answers arrive; it waits
        // for a time and not for a condition.
        QTest::qWait(50);
    }

    [[nodiscard]] QString banner() const
    {
        // An empty text means that no banner is up at the moment.
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    [[nodiscard]] QList<test::LoggedRequest> sent(QByteArrayView method, const QString &path) const
    {
        // Reads the backend's log, which shows whether a request went out at all, also when the
        // state's properties would look the same either way.
        return device.backend.requestsTo(method, path);
    }

    // Members are built in this order: the snackbar takes the device's timers, and the screens
    // take the device's options and the snackbar's address.
    test::CommunityFeedDevice device;
    AppSnackbar snackbar { device.timers };
    // The device's options are copied and just the snackbar is put in, so that banners land where
    // banner() looks for them.
    CommunityScreens screens { [this] {
        CommunityScreens::Options options = device.screens.options();
        options.snackbar = &snackbar;
        return options;
    }() };
};

class CommunityDetailStateTest : public ::testing::Test
{
protected:
    CommunityDetailStateTest()
    {
        one.snackbar.addHost(&host);
        one.device.backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
    }

    QString publish(test::FakePublication publication)
    {
        // Fills in what most cases don't care about: pending_review becomes published and an empty
        // publisher becomes ana. A test can therefore not get a pending publication through this
        // helper; other values are kept.
        if (publication.status == u"pending_review"_s) {
            publication.status = u"published"_s;
        }
        if (publication.publisherId.isEmpty()) {
            publication.publisherId = u"ana"_s;
        }
        return one.device.backend.community().addPublication(std::move(publication));
    }

    QString soups()
    {
        // Soup links to position 1, so the rows are Soup at depth 0, Stock at depth 1 and Bread at
        // depth 0. The tags are one comma separated text, as the backend stores them.
        return publish(
            { .id = u"p1"_s, .title = u"Soups"_s, .description = u"Warm bowls"_s, .recipeCount = 3, .tags = u"vegan,Winter"_s, .recipes = Json::parse(R"([
                {"id": "r1", "title": "Soup", "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 1}]},
                {"id": "r2", "title": "Stock"},
                {"id": "r3", "title": "Bread"}
            ])") });
    }

    DetailDevice one;
    QObject host;
};

TEST_F(CommunityDetailStateTest, StartsLoadingWithTheInitialValues)
{
    // Neither id nor services are set, so these are the values a view sees before the first read.
    // Loading is the start value, which avoids a flash of an empty page.
    CommunityDetailState state;
    EXPECT_EQ(state.content(), CommunityDetailState::Loading);
    EXPECT_TRUE(state.loading());
    EXPECT_FALSE(state.notFound());
    EXPECT_FALSE(state.downloading());
    EXPECT_EQ(state.downloadStatus(), QString());
    EXPECT_FALSE(state.selectionMode());
    EXPECT_TRUE(state.selection().isEmpty());
    EXPECT_EQ(state.ownRating(), 0);
    EXPECT_EQ(state.averageRating(), 0.0);
    EXPECT_EQ(state.ratingCount(), 0);
    EXPECT_FALSE(state.ratingInProgress());
}

TEST_F(CommunityDetailStateTest, OpensThePublicationWithItsRowsAndOwnRating)
{
    soups();
    // Ben's rating is stored before the page opens, so that the separate read of the own rating
    // finds it.
    one.device.backend.community().addRating(u"p1"_s, u"ben"_s, 3);
    one.device.signInAs(u"ben"_s);
    const auto state = one.open(u"p1"_s);
    ASSERT_EQ(state->content(), CommunityDetailState::Page);
    EXPECT_EQ(state->title(), u"Soups"_s);
    EXPECT_EQ(state->creatorName(), u"Ana"_s);
    // A known tag gets its emoji and label, while an unknown one such as "Winter" is shown as
    // written.
    EXPECT_EQ(state->tagLabels(), (QStringList { u"🌱 Vegan"_s, u"Winter"_s }));
    EXPECT_FALSE(state->own());
    EXPECT_EQ(state->ownRating(), 3);
    EXPECT_EQ(state->ratingCount(), 1);
    // rowAt() below needs these rows, so a wrong count ends the test here.
    ASSERT_EQ(state->rows()->count(), 3);
    EXPECT_EQ(state->rows()->rowAt(1).index, 1);
    EXPECT_EQ(state->rows()->rowAt(1).depth, 1);
    EXPECT_EQ(state->rows()->captionAt(1), u"Sub-recipe"_s);
    EXPECT_EQ(state->rows()->rowAt(2).index, 2);
}

TEST_F(CommunityDetailStateTest, AFirstLoadThatFailsShowsTheErrorPage)
{
    soups();
    struct Case
    {
        int status;
        bool notFound;
    };
    // 404 and 410 both mean that the publication is gone; 500 is an error that may pass.
    for (const Case c : { Case { 404, true }, Case { 410, true }, Case { 500, false } }) {
        SCOPED_TRACE(c.status);
        // The fault hits one request on this path, so the retry further down gets the real answer.
        one.device.backend.failNext(u"/v1/community/p1"_s, Fault::status(c.status));
        const auto state = one.open(u"p1"_s);
        EXPECT_EQ(state->content(), CommunityDetailState::Error);
        EXPECT_EQ(state->notFound(), c.notFound);
        // Retry reads it again and shows the spinner meanwhile.
        state->load();
        // Checked before the event loop runs again: load() has to switch to Loading at once, not
        // when the request gets going.
        EXPECT_EQ(state->content(), CommunityDetailState::Loading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return state->content() == CommunityDetailState::Page; }, 10000));
    }
    // An unknown publication is not found without any fault.
    const auto unknown = one.open(u"gone"_s);
    EXPECT_TRUE(unknown->notFound());
}

TEST_F(CommunityDetailStateTest, ARefreshKeepsThePageUnlessThePublicationIsGone)
{
    soups();
    const auto state = one.open(u"p1"_s);
    ASSERT_EQ(state->content(), CommunityDetailState::Page);

    // A failed refresh must not take away what the user is reading, so content and title stay and
    // just the loading flag ends.
    one.device.backend.failNext(u"/v1/community/p1"_s, Fault::status(500));
    QCoro::waitFor(state->loadPublication());
    EXPECT_EQ(state->content(), CommunityDetailState::Page);
    EXPECT_EQ(state->title(), u"Soups"_s);
    EXPECT_FALSE(state->loading());

    // Gone is different: the page is replaced by the error even though it had been loaded before.
    one.device.backend.failNext(u"/v1/community/p1"_s, Fault::status(404));
    QCoro::waitFor(state->loadPublication());
    EXPECT_EQ(state->content(), CommunityDetailState::Error);
    EXPECT_TRUE(state->notFound());
}

TEST_F(CommunityDetailStateTest, AnOvertakenReadIsDropped)
{
    soups();
    const auto state = one.open(u"p1"_s);
    // The first read's answer comes only after the second's, which found the publication gone.
    one.device.backend.failNext(u"/v1/community/p1"_s, Fault::reorder());
    // Faults on one path are used up in the order they were queued: load() gets the held back
    // answer, loadPublication() the 404.
    one.device.backend.failNext(u"/v1/community/p1"_s, Fault::status(404));
    state->load();
    QCoro::waitFor(state->loadPublication());
    // Gives the held back first answer time to arrive. Without this wait the checks could pass
    // before it had any chance to bring the page back.
    QTest::qWait(100);
    EXPECT_TRUE(state->notFound());
    EXPECT_EQ(state->content(), CommunityDetailState::Error);
}

TEST_F(CommunityDetailStateTest, ASingleRecipeReplacesThePageByItsFullRecipe)
{
    // The space in "pie 1" checks that the id is encoded when it becomes part of the path: it has
    // to read pie%201.
    publish({ .id = u"s1"_s, .title = u"Pie"_s, .kind = u"recipe"_s, .recipes = Json::parse(R"([{"id": "pie 1", "title": "Pie"}])") });
    publish({ .id = u"s2"_s, .title = u"Nothing"_s, .kind = u"recipe"_s });

    const qsizetype before = one.device.router.pages().size();
    const auto single = one.open(u"s1"_s);
    EXPECT_EQ(one.device.router.location(), u"/community/s1/recipe/pie%201"_s);
    // open() itself pushes one page. A replacement leaves the count at before + 1, while pushing
    // the recipe on top would make it before + 2 and let Back lead to an empty detour.
    EXPECT_EQ(one.device.router.pages().size(), before + 1);
    EXPECT_EQ(one.device.router.pages().constLast().screen, u"CommunityRecipeFullScreen"_s);

    // Without its recipe it stays a normal page.
    const auto empty = one.open(u"s2"_s);
    EXPECT_EQ(empty->content(), CommunityDetailState::Page);
    EXPECT_EQ(one.device.router.location(), u"/community/s2"_s);
}

// The creator row leads to the creator's page only in a build that has it.
TEST_F(CommunityDetailStateTest, TheCreatorRowOpensNothingWhereTheCreatorsPageIsNotBuilt)
{
    soups();
    // Stands for a build without the creator's page: locations under that prefix count as not
    // built.
    one.device.built = [](const QString &location) { return !location.startsWith(u"/community/creator/"_s); };
    const auto state = one.open(u"p1"_s);
    ASSERT_EQ(state->content(), CommunityDetailState::Page);
    EXPECT_FALSE(state->creatorAvailable());
    const QString before = one.device.router.location();
    // Called although the row is unavailable: openCreator() has to check for itself and not rely
    // on the view to hide the row.
    state->openCreator();
    EXPECT_EQ(one.device.router.location(), before);
    // The same state now answers true without a reload, so availability is asked for on each call
    // and not kept from opening.
    one.device.built = {};
    EXPECT_TRUE(state->creatorAvailable());
}

TEST_F(CommunityDetailStateTest, OwnPublicationHasNoRatingSectionWithoutRatings)
{
    soups();
    one.device.signInAs(u"ana"_s);
    const auto state = one.open(u"p1"_s);
    EXPECT_TRUE(state->own());
    EXPECT_FALSE(state->ratingShown());

    // Ben's rating goes straight into the backend, so the open page learns of it through the
    // reload below. One's own publication shows the section once there is a rating to show.
    one.device.backend.community().addRating(u"p1"_s, u"ben"_s, 4);
    QCoro::waitFor(state->loadPublication());
    EXPECT_TRUE(state->ratingShown());
    EXPECT_EQ(state->averageText(), u"4.0"_s);

    // Signed out nothing is one's own.
    one.device.session.signOut();
    const auto signedOut = one.open(u"p1"_s);
    EXPECT_FALSE(signedOut->own());
}

TEST_F(CommunityDetailStateTest, RatingPostsTheStarsAndShowsTheAnswer)
{
    soups();
    // The ratings are 5, 4 and 4, a sum of 13. Ben's 4 makes it 17 over 4 ratings, which is 4.25
    // and shows as 4.3.
    for (const QString &user : { u"u1"_s, u"u2"_s, u"u3"_s }) {
        one.device.backend.community().addRating(u"p1"_s, user, user == u"u1"_s ? 5 : 4);
    }
    one.device.signInAs(u"ben"_s);
    const auto state = one.open(u"p1"_s);

    // Starts capturing after the page has opened, so that the log holds no lines from loading it.
    test::DiagnosticCapture log;
    state->rate(4);
    // Shown at once; the stars take no taps until the answer came.
    EXPECT_EQ(state->ownRating(), 4);
    EXPECT_TRUE(state->ratingInProgress());
    // Comes while the first rating is still under way and has to be dropped: exactly one POST with
    // 4 stars is expected below.
    state->rate(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->ratingInProgress(); }, 10000));

    const QList<test::LoggedRequest> rated = one.sent("POST", u"/v1/community/p1/rate"_s);
    ASSERT_EQ(rated.size(), 1);
    // The body is compared as a whole, so an extra field would fail as well.
    EXPECT_EQ(rated.constFirst().json, Json::parse(R"({"rating": 4})"));
    EXPECT_EQ(state->ratingCount(), 4);
    EXPECT_EQ(state->averageText(), u"4.3"_s);
    EXPECT_EQ(state->ownRating(), 4);
    const QStringList lines = log.linesOf(u"Community");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.constFirst().startsWith(u"[Community] rate(4) result: "_s)) << lines.constFirst().toStdString();
}

TEST_F(CommunityDetailStateTest, AFailedRatingPutsTheEarlierOneBack)
{
    soups();
    one.device.backend.community().addRating(u"p1"_s, u"ben"_s, 3);
    one.device.signInAs(u"ben"_s);
    const auto state = one.open(u"p1"_s);
    ASSERT_EQ(state->ownRating(), 3);

    // The new stars show before the answer is in, so the state has to remember the 3 and restore
    // it when the request fails.
    one.device.backend.failNext(u"/v1/community/p1/rate"_s, Fault::status(500));
    QCoro::waitFor(state->sendRating(5));
    EXPECT_EQ(state->ownRating(), 3);
    EXPECT_FALSE(state->ratingInProgress());
    EXPECT_EQ(one.banner(), u"Failed to save rating. Please try again."_s);

    // Signed out the backend refuses it the same way.
    one.device.session.signOut();
    const auto signedOut = one.open(u"p1"_s);
    QCoro::waitFor(signedOut->sendRating(4));
    // There was no earlier rating to return to, so the stars go back to 0.
    EXPECT_EQ(signedOut->ownRating(), 0);
    EXPECT_EQ(one.banner(), u"Failed to save rating. Please try again."_s);
}

TEST_F(CommunityDetailStateTest, ReportSendsTheReasonOnlyForAnotherSignedInAccount)
{
    soups();
    struct Case
    {
        const char *name;
        QString account;
        // The status the report request is made to fail with; without one the backend answers
        // normally.
        std::optional<int> status;
        QString banner;
        bool sends;
    };
    // The first two cases are settled on the device with a banner and no request; the last two
    // differ just in the backend's answer.
    const QList<Case> cases {
        { "own publication", u"ana"_s, std::nullopt, u"You cannot report your own publication"_s, false },
        { "signed out", QString(), std::nullopt, u"Sign in to report content"_s, false },
        { "another's", u"ben"_s, std::nullopt, u"Report submitted. Thank you!"_s, true },
        { "refused", u"ben"_s, 500, u"Could not send the report. Check your connection and try again."_s, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.account.isEmpty()) {
            one.device.session.signOut();
        } else {
            one.device.signInAs(c.account);
        }
        const auto state = one.open(u"p1"_s);
        if (c.status) {
            one.device.backend.failNext(u"/v1/community/p1/report"_s, Fault::status(*c.status));
        }
        // The log keeps the requests of earlier cases, so a case is judged by how many it adds.
        const qsizetype before = one.sent("POST", u"/v1/community/p1/report"_s).size();
        QCoro::waitFor(state->sendReport(u"stolen"_s));
        const QList<test::LoggedRequest> reports = one.sent("POST", u"/v1/community/p1/report"_s);
        EXPECT_EQ(reports.size() - before, c.sends ? 1 : 0);
        if (c.sends) {
            EXPECT_EQ(reports.constLast().json, Json::parse(R"({"reason": "stolen"})"));
        }
        EXPECT_EQ(one.banner(), c.banner);
    }
}

TEST_F(CommunityDetailStateTest, SavingTheEditSheetSendsWhatChangedAndReloads)
{
    soups();
    one.device.signInAs(u"ana"_s);
    const auto state = one.open(u"p1"_s);

    // The blank title is left out of the request and stays "Soups", while the emptied description
    // and the empty tag list are sent as "" and clear what was stored.
    QCoro::waitFor(state->sendEdit(u"  "_s, QString(), {}));
    const QList<test::LoggedRequest> patched = one.sent("PATCH", u"/v1/community/p1"_s);
    ASSERT_EQ(patched.size(), 1);
    EXPECT_EQ(patched.constFirst().json, Json::parse(R"({"description": "", "tags": ""})"));
    EXPECT_EQ(one.banner(), u"Cookbook updated"_s);
    EXPECT_EQ(state->title(), u"Soups"_s);
    EXPECT_EQ(state->description(), QString());
    EXPECT_TRUE(state->tagList().isEmpty());

    // The fault is bound to the path and not to the method. The PATCH is the next request to this
    // path, so it takes the 500.
    one.device.backend.failNext(u"/v1/community/p1"_s, Fault::status(500));
    QCoro::waitFor(state->sendEdit(u"Stews"_s, QString(), { u"vegan"_s }));
    EXPECT_EQ(one.banner(), u"Failed to update"_s);
}

TEST_F(CommunityDetailStateTest, TheSelectionKeepsItsOrderAndEndsWithTheMode)
{
    soups();
    const auto state = one.open(u"p1"_s);
    state->toggleSelected(0);
    EXPECT_TRUE(state->selection().isEmpty()) << "ticks count only in selection mode";

    state->startSelection();
    state->toggleSelected(2);
    state->toggleSelected(0);
    // The publication has positions 0 to 2, so 7 must not enter the selection.
    state->toggleSelected(7);
    EXPECT_EQ(state->selection(), (QList<int> { 2, 0 }));
    // Taken now and compared at the end, to prove that clearing the selection doesn't reach a list
    // already handed out.
    const QVariantList copy = state->selectionCopy();
    EXPECT_FALSE(state->allSelected());

    state->selectAllOrNone();
    // Selecting all keeps the ticks in place and appends what was missing: 2, 0 and then 1.
    EXPECT_EQ(state->selection(), (QList<int> { 2, 0, 1 }));
    EXPECT_TRUE(state->allSelected());
    state->selectAllOrNone();
    EXPECT_TRUE(state->selection().isEmpty());

    // One recipe is ticked again so that the start of a download has something to clear.
    state->toggleSelected(1);
    // A download that starts ends the mode; the copy it was handed stays.
    state->setDownloading(true);
    EXPECT_FALSE(state->selectionMode());
    EXPECT_TRUE(state->selection().isEmpty());
    EXPECT_EQ(copy, (QVariantList { 2, 0 }));
}

TEST_F(CommunityDetailStateTest, TheRelativeTimeStaysEnglishInGerman)
{
    // Created five minutes before 1'700'000'000'000 ms, which gives "5 minutes ago" with the
    // device's clock standing at that instant.
    publish({ .id = u"p1"_s, .title = u"Soups"_s, .createdAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 - 5 * 60'000, Qt::UTC) });
    // The language is switched before the page opens, so an age that followed the catalogue would
    // come out in German.
    one.device.catalogue.setLanguage(u"de"_s);
    const auto state = one.open(u"p1"_s);
    EXPECT_EQ(state->publishedAgo(), u"5 minutes ago"_s);
}

TEST(CommunityDetailTwoDevices, ARatingOnOneDeviceShowsOnThePublishersPage)
{
    DetailDevice a;
    // Status and publisher are given in full, since this test has no fixture whose publish() would
    // fill them in.
    a.device.backend.community().addPublication({ .id = u"p1"_s, .title = u"Soups"_s, .publisherId = u"ana"_s, .status = u"published"_s });
    a.device.backend.community().addRating(u"p1"_s, u"u1"_s, 3);
    a.device.signInAs(u"ana"_s);
    // Borrows the backend of a. Being declared later, b is destroyed first, so the borrowed
    // backend outlives it.
    DetailDevice b(&a.device.backend);
    b.device.signInAs(u"ben"_s);

    const auto onA = a.open(u"p1"_s);
    EXPECT_EQ(onA->averageText(), u"3.0"_s);
    const auto onB = b.open(u"p1"_s);
    QCoro::waitFor(onB->sendRating(5));
    EXPECT_EQ(onB->ownRating(), 5);

    // The first page hears of the new rating by reading again. 3 and 5 then make 8 over 2 ratings,
    // hence 4.0.
    QCoro::waitFor(onA->loadPublication());
    EXPECT_EQ(onA->ratingCount(), 2);
    EXPECT_EQ(onA->averageText(), u"4.0"_s);
}

} // namespace
} // namespace bw
