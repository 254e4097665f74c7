/*
 * Checks a creator's profile page from the rules that word it to the state behind it, over a fake
 * backend. A test prepares accounts, follows and publications, signs in if it needs a viewer, and
 * only then opens the state, because the profile is read on opening. Follow changes show a guess
 * first and are settled by the answer, so those tests look both before and after the wait. Faults
 * are queued just before the request they should hit, and request counts show what was sent or
 * held back.
 */
#include "app/ui/screens/community/creator/creatorprofilerules.h"
#include "app/ui/screens/community/creator/creatorprofilestate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::Fault;

// Adds two accounts besides "ana", whose profile most tests open, but signs nobody in: who is
// looking differs from test to test.
class CreatorProfileStateTest : public ::testing::Test
{
protected:
    CreatorProfileStateTest()
    {
        device.backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        device.backend.addAccount({ .id = u"cy"_s, .email = u"cy@example.org"_s, .name = u"Cy"_s });
    }

    // Opens the page's route, then gives the state its user before its services, and returns once
    // the first load has ended, whether in a profile or in NotFound. The caller owns the state; as
    // a local of the test it goes before the device it points to.
    std::unique_ptr<CreatorProfileState> open(const QString &userId)
    {
        device.router.push(u"/community/creator/"_s + userId);
        auto state = std::make_unique<CreatorProfileState>();
        state->setUserId(userId);
        state->setServices(&device.screens);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
        return state;
    }

    // Waits for the follow change on its way to be answered.
    static void settle(const CreatorProfileState &state)
    {
        // Returns at once if no change is under way. After a timeout the test is marked failed but
        // goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.followInProgress(); }, 10000));
    }

    // Each publication has 2 recipes and 7 downloads, so the profile's totals show how many were
    // counted: two of them give 4 and 14.
    QString publish(const QString &id, const QString &title, const QString &publisher = u"ana"_s)
    {
        return device.backend.community().addPublication(
            { .id = id, .title = title, .publisherId = publisher, .recipeCount = 2, .status = u"published"_s, .downloadCount = 7, .recipes = Json::parse(R"([
                {"id": "r1", "title": "One"}, {"id": "r2", "title": "Two"}
            ])") });
    }

    [[nodiscard]] QString banner() const
    {
        return device.snackbar.current() ? device.snackbar.current()->message() : QString();
    }
    // Empty when there is no banner, so a check for Info here also proves that one is showing.
    [[nodiscard]] std::optional<SnackbarBanner::Kind> bannerKind() const
    {
        return device.snackbar.current() ? std::optional(device.snackbar.current()->kind()) : std::nullopt;
    }
    // Counts over the whole life of the backend. A test that asks the same path in several rounds
    // has to compare with the count taken before.
    [[nodiscard]] qsizetype sent(QByteArrayView method, const QString &path) const
    {
        return device.backend.requestsTo(method, path).size();
    }

    test::CommunityFeedDevice device;
};

// The month comes from the written local time. Half past midnight on 1 January at +02:00 is 22:30
// on 31 December in UTC, so a conversion would show December of the year before.
TEST(CreatorProfileRulesTest, TheMembershipMonthIsTheEnglishMonthOfTheTimeAsWritten)
{
    struct Case
    {
        const char *name;
        QString written;
        QString shown;
    };
    const Case cases[] = {
        { "a time in UTC", u"2024-03-15T00:00:00Z"_s, u"Mar 2024"_s },
        { "the first month", u"2019-01-31T12:00:00.000Z"_s, u"Jan 2019"_s },
        // In UTC these are the next or the previous month: the month stays the one the backend wrote.
        { "an offset east of UTC", u"2024-01-01T00:30:00+02:00"_s, u"Jan 2024"_s },
        { "an offset west of UTC", u"2023-12-31T23:30:00-05:00"_s, u"Dec 2023"_s },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // This format reads times with and without milliseconds, and both occur in the rows above.
        EXPECT_EQ(creatorprofile::memberSinceDate(QDateTime::fromString(row.written, Qt::ISODateWithMs)), row.shown);
    }
}

// The backend's refusals are told apart by their exact text: with a small first letter the same
// sentence is no longer recognised and becomes the general error. An answer without any text
// counts as a failure too.
TEST(CreatorProfileRulesTest, OnlyTheBackendsTwoRefusalsAreInformation)
{
    // Asks for English by name, so the expected sentences do not depend on the language of the
    // machine.
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    using Kind = creatorprofile::ReportBanner::Kind;
    struct Case
    {
        const char *name;
        community::AccountReportResult answer;
        creatorprofile::ReportBanner banner;
    };
    const Case cases[] = {
        { "sent", { .success = true }, { Kind::Success, u"Thanks for your report. We'll review it shortly."_s } },
        { "already reported", { .error = u"Already reported recently"_s }, { Kind::Info, u"You already reported this account recently"_s } },
        { "oneself", { .error = u"Cannot report yourself"_s }, { Kind::Info, u"You cannot report yourself"_s } },
        { "another wording",
            { .error = u"already reported recently"_s },
            { Kind::Error, u"Could not send the report. Check your connection and try again."_s } },
        { "no text", {}, { Kind::Error, u"Could not send the report. Check your connection and try again."_s } },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(creatorprofile::accountReportBanner(*texts, row.answer), row.banner);
    }
}

// No user and no services are set, so nothing can be loaded: these are the values a page shows
// before its first answer.
TEST_F(CreatorProfileStateTest, StartsLoadingWithNothingShown)
{
    CreatorProfileState state;
    EXPECT_EQ(state.content(), CreatorProfileState::Loading);
    EXPECT_FALSE(state.following());
    EXPECT_EQ(state.followerCount(), 0);
    EXPECT_FALSE(state.followInProgress());
    EXPECT_EQ(state.publications()->count(), 0);
}

// Three different causes end in the same NotFound: a refused read, a failed one, and an answer of
// status 200 that lacks the membership date.
TEST_F(CreatorProfileStateTest, AProfileThatCannotBeReadIsNotFoundAndNotAskedAgain)
{
    struct Case
    {
        const char *name;
        QString userId;
        // Without a fault the backend answers by itself; "nobody" was never added as an account.
        std::optional<Fault> fault;
    };
    const Case cases[] = {
        { "an unknown creator", u"nobody"_s, std::nullopt },
        { "a failed read", u"ana"_s, Fault::status(500) },
        { "an answer without a membership date", u"ana"_s, Fault::status(200, R"({"user": {"id": "ana"}, "stats": {}})") },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = u"/v1/community/creator/"_s + row.userId;
        if (row.fault) {
            device.backend.failNext(path, *row.fault);
        }
        // "ana" is read in two of the rows and the log keeps growing, so each row counts from
        // here.
        const qsizetype before = sent("GET", path);
        const auto state = open(row.userId);
        EXPECT_EQ(state->content(), CreatorProfileState::NotFound);
        EXPECT_FALSE(state->following());
        EXPECT_EQ(state->followerCount(), 0);
        // Leaves time for a repeated request to show up; the count may rise by one and no more.
        QTest::qWait(50);
        EXPECT_EQ(sent("GET", path), before + 1);
    }
}

// "p2" is added before "p1" and expected first, so sorting by id would fail. The publication of
// "cy" must stay out of the list and the totals, which would otherwise be 6 recipes and 21
// downloads.
TEST_F(CreatorProfileStateTest, TheProfileShowsItsFiguresAndPublicationsInOrder)
{
    publish(u"p2"_s, u"Breads"_s);
    publish(u"p1"_s, u"Soups"_s);
    publish(u"other"_s, u"Not Ana's"_s, u"cy"_s);
    device.backend.community().setMemberSince(u"ana"_s, QDateTime::fromString(u"2024-03-15T00:00:00Z"_s, Qt::ISODate));
    // Two accounts follow "ana" and she follows one, so mixing up the two figures would show. The
    // follow by "ben", who is signed in next, is what makes following() true.
    device.backend.community().addFollow(u"ben"_s, u"ana"_s);
    device.backend.community().addFollow(u"cy"_s, u"ana"_s);
    device.backend.community().addFollow(u"ana"_s, u"cy"_s);
    device.signInAs(u"ben"_s);

    const auto state = open(u"ana"_s);
    // An assertion, since the figures below mean nothing if the profile was not read.
    ASSERT_EQ(state->content(), CreatorProfileState::Profile);
    EXPECT_EQ(state->name(), u"Ana"_s);
    EXPECT_EQ(state->initial(), u"A"_s);
    EXPECT_EQ(state->memberSince(), u"Member since Mar 2024"_s);
    EXPECT_TRUE(state->following());
    EXPECT_EQ(state->followersText(), u"2"_s);
    EXPECT_EQ(state->followingText(), u"1"_s);
    EXPECT_EQ(state->recipesText(), u"4"_s);
    EXPECT_EQ(state->downloadsText(), u"14"_s);
    ASSERT_EQ(state->publications()->count(), 2);
    EXPECT_EQ(state->publications()->at(0)->id, u"p2"_s);
    EXPECT_EQ(state->publications()->at(1)->id, u"p1"_s);

    // The sentence is translated, the month is not; the page hears of the new language.
    QSignalSpy texts(state.get(), &CreatorProfileState::textsChanged);
    device.catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(texts.size(), 1);
    EXPECT_EQ(state->memberSince(), u"Mitglied seit Mar 2024"_s);
}

// A missing name and an empty one differ: the first shows as "Anonymous" with the initial "A", the
// second stays empty and gets "?". The initial is put in upper case beyond ASCII too, as "é" gives
// "É".
TEST_F(CreatorProfileStateTest, TheAvatarIsTheRulesPictureOrTheNamesInitial)
{
    struct Case
    {
        const char *name;
        QByteArray user;
        QString shownName;
        QString initial;
        QString avatar;
    };
    // The stored picture's address starts with wherever this backend runs, so the expected value
    // is built at run time.
    const QString base = device.backend.baseUrl();
    const Case cases[] = {
        { "no name", R"({"id": "x", "memberSince": "2024-03-15T00:00:00Z"})", u"Anonymous"_s, u"A"_s, QString() },
        { "an empty name", R"({"id": "x", "name": "", "memberSince": "2024-03-15T00:00:00Z"})", QString(), u"?"_s, QString() },
        { "a lower-case name", R"({"id": "x", "name": "émile", "memberSince": "2024-03-15T00:00:00Z"})", u"émile"_s, u"É"_s, QString() },
        // Both halves of the surrogate pair, never half a character.
        { "a name outside the basic plane", R"({"id": "x", "name": "𝓐da", "memberSince": "2024-03-15T00:00:00Z"})", u"𝓐da"_s, u"𝓐"_s, QString() },
        { "a stored picture",
            R"({"id": "x", "name": "Ana", "avatarUrl": "ana/face.jpg", "memberSince": "2024-03-15T00:00:00Z"})",
            u"Ana"_s,
            u"A"_s,
            base + u"/v1/web/avatar/ana/face.jpg"_s },
        // The rule refuses plain http, so the initial shows.
        { "an http picture",
            R"({"id": "x", "name": "Ana", "avatarUrl": "http://example.org/a.png", "memberSince": "2024-03-15T00:00:00Z"})",
            u"Ana"_s,
            u"A"_s,
            QString() },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The prepared answer stands in for an account "x", which does not exist. Empty stats and
        // publications are still a valid profile, because the membership date is there.
        device.backend.failNext(u"/v1/community/creator/x"_s, Fault::status(200, R"({"user": )" + row.user + R"(, "stats": {}, "publications": []})"));
        const auto state = open(u"x"_s);
        ASSERT_EQ(state->content(), CreatorProfileState::Profile);
        EXPECT_EQ(state->name(), row.shownName);
        EXPECT_EQ(state->initial(), row.initial);
        EXPECT_EQ(state->avatar().toString(), row.avatar);
    }
}

// The header is 50 higher where following is offered, 290 against 240, so the height has to change
// together with canFollow.
TEST_F(CreatorProfileStateTest, FollowAndTheReportShowOnlyToAnotherSignedInAccount)
{
    struct Case
    {
        const char *name;
        QString signedInAs;
        bool canFollow;
        int headerHeight;
    };
    const Case cases[] = {
        { "signed out", QString(), false, 240 },
        { "the own profile", u"ana"_s, false, 240 },
        { "another's profile", u"ben"_s, true, 290 },
    };
    publish(u"p1"_s, u"Soups"_s);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        if (row.signedInAs.isEmpty()) {
            // The session lasts from one row to the next, so each row sets its viewer before the
            // page is opened.
            QCoro::waitFor(device.session.service().signOut());
        } else {
            device.signInAs(row.signedInAs);
        }
        const auto state = open(u"ana"_s);
        ASSERT_EQ(state->content(), CreatorProfileState::Profile);
        EXPECT_EQ(state->own(), row.signedInAs == u"ana"_s);
        EXPECT_EQ(state->canFollow(), row.canFollow);
        EXPECT_EQ(state->headerHeight(), row.headerHeight);
        // The figures and the publications show whoever looks.
        EXPECT_EQ(state->recipesText(), u"2"_s);
        EXPECT_EQ(state->publications()->count(), 1);
    }
}

// Goes through one follow and one unfollow, looking at each before and after its answer.
TEST_F(CreatorProfileStateTest, FollowShowsAtOnceAndTheAnswerReplacesIt)
{
    device.backend.community().addFollow(u"cy"_s, u"ana"_s);
    device.signInAs(u"ben"_s);
    const auto state = open(u"ana"_s);
    ASSERT_EQ(state->followerCount(), 1);
    ASSERT_FALSE(state->following());

    // Someone else follows meanwhile: the answer's count is the backend's, not the guess.
    device.backend.community().addFollow(u"ana"_s, u"ana"_s);
    // Holds the answer back for 200 ms, so the guess and the second press can be seen while the
    // request is still running.
    device.backend.failNext("POST", u"/v1/community/creator/ana/follow"_s, Fault::delay(std::chrono::milliseconds(200)));
    state->toggleFollow();
    EXPECT_TRUE(state->following());
    // The guess is the count read on opening plus one, 1 + 1 = 2; it does not know of the follow
    // added since.
    EXPECT_EQ(state->followerCount(), 2);
    EXPECT_TRUE(state->followInProgress());
    // A second press while the first runs sends nothing and changes nothing.
    state->toggleFollow();
    EXPECT_TRUE(state->following());
    EXPECT_EQ(state->followerCount(), 2);
    settle(*state);
    EXPECT_EQ(sent("POST", u"/v1/community/creator/ana/follow"_s), 1);
    // The page already shows "following", so a second press that was not ignored would have sent
    // an unfollow.
    EXPECT_EQ(sent("DELETE", u"/v1/community/creator/ana/follow"_s), 0);
    EXPECT_TRUE(state->following());
    // Now the backend's figure: "cy", "ana" and "ben" make 3.
    EXPECT_EQ(state->followerCount(), 3);
    EXPECT_TRUE(device.backend.community().follows(u"ben"_s, u"ana"_s));

    state->toggleFollow();
    EXPECT_FALSE(state->following());
    // The next guess starts from the answered count, 3 - 1 = 2, not from the first one.
    EXPECT_EQ(state->followerCount(), 2);
    settle(*state);
    EXPECT_EQ(sent("DELETE", u"/v1/community/creator/ana/follow"_s), 1);
    EXPECT_FALSE(device.backend.community().follows(u"ben"_s, u"ana"_s));
    EXPECT_EQ(banner(), QString());
}

// The change shows at once and is taken back when refused. For the follow the count goes 1, 2, 1;
// for the unfollow it goes 2, 1, 2.
TEST_F(CreatorProfileStateTest, ARefusedFollowChangePutsTheEarlierFiguresBack)
{
    struct Case
    {
        const char *name;
        bool followingBefore;
        QByteArray method;
    };
    const Case cases[] = {
        { "follow", false, "POST" },
        { "unfollow", true, "DELETE" },
    };
    device.backend.community().addFollow(u"cy"_s, u"ana"_s);
    device.signInAs(u"ben"_s);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        if (row.followingBefore) {
            // Added before the page is opened, so the profile read already says that "ben"
            // follows. The refused follow of the first row left nothing behind on the backend.
            device.backend.community().addFollow(u"ben"_s, u"ana"_s);
        }
        const auto state = open(u"ana"_s);
        ASSERT_EQ(state->following(), row.followingBefore);
        const int before = state->followerCount();
        device.backend.failNext(row.method, u"/v1/community/creator/ana/follow"_s, Fault::status(500));
        state->toggleFollow();
        EXPECT_EQ(state->following(), !row.followingBefore);
        EXPECT_EQ(state->followerCount(), row.followingBefore ? before - 1 : before + 1);
        settle(*state);
        EXPECT_EQ(state->following(), row.followingBefore);
        EXPECT_EQ(state->followerCount(), before);
        EXPECT_EQ(banner(), u"Could not change who you follow. Check your connection and try again."_s);
        EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Error);
        // Clears the banner, so the next row cannot pass on the message of this one.
        device.snackbar.dismissCurrent();
    }
}

// The answer finds its page gone: it must neither touch the destroyed state nor put up the error
// banner a refused change otherwise brings.
TEST_F(CreatorProfileStateTest, AFollowAnsweredAfterThePageClosedChangesNothing)
{
    device.signInAs(u"ben"_s);
    auto state = open(u"ana"_s);
    // The callback destroys the state from the backend's side, after the request was sent and
    // while the page still waits for its answer.
    device.backend.failNext("POST", u"/v1/community/creator/ana/follow"_s, Fault::status(500).then([&] { state.reset(); }));
    state->toggleFollow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state; }, 10000));
    // Leaves time for the refusal to arrive; checked straight away, the banner could be missing
    // only because the answer was not there yet.
    QTest::qWait(100);
    EXPECT_EQ(banner(), QString());
}

// The order of the rows matters: the second is refused by the backend itself because the first one
// got through. The last two get prepared answers, so they do not depend on that limit.
TEST_F(CreatorProfileStateTest, AReportSendsItsReasonAndTellsTheAnswer)
{
    struct Case
    {
        const char *name;
        QString reason;
        std::optional<Fault> fault;
        QString banner;
        SnackbarBanner::Kind kind;
    };
    const Case cases[] = {
        { "sent", u"harassment"_s, std::nullopt, u"Thanks for your report. We'll review it shortly."_s, SnackbarBanner::Kind::Success },
        // The backend's own limit: the same account reported again within a day.
        { "again the same day", u"spam"_s, std::nullopt, u"You already reported this account recently"_s, SnackbarBanner::Kind::Info },
        { "oneself", u"other"_s, Fault::status(400, R"({"error": "Cannot report yourself"})"), u"You cannot report yourself"_s, SnackbarBanner::Kind::Info },
        { "a server failure",
            u"stolen"_s,
            Fault::status(500),
            u"Could not send the report. Check your connection and try again."_s,
            SnackbarBanner::Kind::Error },
    };
    device.signInAs(u"ben"_s);
    const auto state = open(u"ana"_s);
    const QString path = u"/v1/community/creator/ana/report"_s;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        if (row.fault) {
            device.backend.failNext(path, *row.fault);
        }
        // Waits for the whole report, so the banner and the logged request are both there for the
        // checks.
        QCoro::waitFor(state->sendReport(row.reason));
        EXPECT_EQ(banner(), row.banner);
        EXPECT_EQ(bannerKind(), row.kind);
        const QList<test::LoggedRequest> requests = device.backend.requestsTo("POST", path);
        ASSERT_FALSE(requests.isEmpty());
        // The body is there only if it could be read as JSON, so this comes before the line that
        // looks into it.
        ASSERT_TRUE(requests.constLast().json);
        // A missing "reason" reads as the empty string and fails the comparison.
        EXPECT_EQ(requests.constLast().json->value("reason", std::string()), row.reason.toStdString());
        device.snackbar.dismissCurrent();
    }
}

// Each reason pairs the code the backend receives with the label the user reads. Both lists are
// compared in order, so a code that slipped to another label would show.
TEST_F(CreatorProfileStateTest, TheSheetOffersTheFiveReasonsInOrder)
{
    const auto state = open(u"ana"_s);
    QStringList sentCodes;
    QStringList labels;
    for (const QVariant &reason : state->reportReasons()) {
        sentCodes.append(reason.toMap().value(u"reason"_s).toString());
        labels.append(reason.toMap().value(u"label"_s).toString());
    }
    EXPECT_EQ(sentCodes, (QStringList { u"spam"_s, u"inappropriate"_s, u"stolen"_s, u"harassment"_s, u"other"_s }));
    EXPECT_EQ(labels, (QStringList { u"Spam or fake account"_s, u"Inappropriate content"_s, u"Stolen recipes / copyright"_s, u"Harassment"_s, u"Other"_s }));
}

// The slash becomes %2F and the question mark %3F. Left as they are, the first would start a new
// path segment and the second a query, and the route would name another page.
TEST_F(CreatorProfileStateTest, ACardOpensItsPublicationAsOneEncodedSegment)
{
    const auto state = open(u"ana"_s);
    state->openPublication(u"a/b?c"_s);
    EXPECT_EQ(device.router.location(), u"/community/a%2Fb%3Fc"_s);
}

} // namespace
} // namespace bw
