/*
 * Drives the moderation screen's state against a fake backend and checks what it shows while
 * loading, loaded, failed, deciding and closed. A test seeds items or one-time answers, makes a
 * state, which starts reading the four queues once it has its services, waits for the load to end
 * and compares cards, banners and logged requests. Seeding therefore comes before the state is
 * made. Backend answers arrive in real time through the event loop, while the screen's clock and
 * timers stand still until a test moves them. Request logs outlive a single state, so later steps
 * compare counts taken before and after.
 */
#include "app/ui/screens/admin/moderationstate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using test::Fault;

// The four paths a load reads. They serve both to plant a one-time answer and to count requests; a
// decision goes to a longer path, such as this one plus "/<id>/approve", and does not count as a
// read of the queue.
constexpr QStringView publicationsPath = u"/v1/admin/publications";
constexpr QStringView flagsPath = u"/v1/admin/flags";
constexpr QStringView reportsPath = u"/v1/admin/reports";
constexpr QStringView accountReportsPath = u"/v1/admin/account-reports";

// A moderator's device with the moderation screen's state over the fake backend.
class ModerationStateTest : public ::testing::Test
{
protected:
    // The device comes with the account "ana" only. "ann" is added here because the tests name her
    // as publisher, and the cards take "By Ann" from her account's name.
    ModerationStateTest()
    {
        // Creates the account in the backend with the admin role as well as signing in, so the
        // backend accepts the moderation requests made with its token.
        device.signInAs(u"mod"_s, u"admin"_s);
        device.backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
    }

    // The state as a new screen makes it, loaded.
    std::unique_ptr<ModerationState> open()
    {
        // Returns once loading has ended, which a failed load does too, so a caller still has to
        // check content(). The state must not outlive the device whose screens it points to.
        auto state = std::make_unique<ModerationState>();
        state->setServices(&device.screens);
        settle(*state);
        return state;
    }

    // Runs the event loop until loading() is false, for at most 10 seconds. It returns at once if
    // no load is under way, so it has to follow the call that starts one. A timeout marks the test
    // failed but lets it go on.
    static void settle(const ModerationState &state)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 10000));
    }

    // The text of the banner now showing, or an empty string when there is none.
    [[nodiscard]] QString banner() const
    {
        return device.snackbar.current() ? device.snackbar.current()->message() : QString();
    }

    // One load reads this queue once, so the count stands for the number of loads. It covers the
    // whole life of the device, including states made earlier in the same test; compare it with a
    // count taken before the step.
    [[nodiscard]] qsizetype queueReads() const
    {
        return device.backend.requestsTo(publicationsPath).size();
    }

    // Titles in the model's order, so that one comparison checks the number of cards, their order
    // and their names.
    [[nodiscard]] static QStringList titles(const ModerationQueueModel &model)
    {
        QStringList titles;
        for (const moderation::ModerationCard &card : model.cards()) {
            titles.append(card.title);
        }
        return titles;
    }

    // The queue's next read answers the JSON object.
    void answerNext(QStringView path, const char *json)
    {
        // failNext replaces the answer to the next request on the path, whatever its status, so a
        // 200 with a body of the test's choosing passes for a successful read. Later reads get the
        // backend's own answer again.
        device.backend.failNext(path, Fault::status(200, QByteArray(json)));
    }

    // Counts back from the device's clock rather than the real one, so that the age the screen
    // works out is exact: 72h is 259,200,000 ms, and with the clock standing still it reads as "3
    // days ago" on any run. The text is in UTC with milliseconds.
    [[nodiscard]] QString isoAgo(std::chrono::milliseconds ago) const
    {
        return device.clock.nowLocal().addMSecs(-ago.count()).toUTC().toString(Qt::ISODateWithMs);
    }

    // Made afresh for each test. States are locals of the test body, so they are destroyed before
    // the device they use.
    test::CommunityFeedDevice device;
};

TEST_F(ModerationStateTest, TheFourQueuesLoadTogetherIntoCardsAndChips)
{
    // The publisher is given by id; the card has to show the account's name with the recipe count.
    device.backend.admin().addPublication({ .title = u"Soup"_s, .publisherId = u"ann"_s, .recipeCount = 5 });
    const auto state = open();
    EXPECT_EQ(state->content(), ModerationState::Queues);
    // counted() tells that all four queues were read, so that a zero is a real zero and not a
    // queue that failed to load.
    EXPECT_TRUE(state->counted());
    EXPECT_EQ(state->publications()->count(), 1);
    EXPECT_EQ(state->flags()->count(), 0);
    EXPECT_EQ(state->reports()->count(), 0);
    EXPECT_EQ(state->accountReports()->count(), 0);
    const moderation::ModerationCard &card = state->publications()->cards().at(0);
    EXPECT_EQ(card.title, u"Soup"_s);
    EXPECT_EQ(card.byLine, u"By Ann · 5 recipes"_s);
    // One request per queue shows that opening the screen loads once and leaves no queue out.
    for (QStringView path : { publicationsPath, flagsPath, reportsPath, accountReportsPath }) {
        EXPECT_EQ(device.backend.requestsTo(path).size(), 1) << path.toString().toStdString();
    }
    // The roles QML reads are the card's fields.
    const QModelIndex first = state->publications()->index(0);
    // Reads through the model's roles, as a view does, and not through cards(), so a role wired to
    // the wrong field would show here.
    EXPECT_EQ(first.data(ModerationQueueModel::TitleRole).toString(), u"Soup"_s);
    EXPECT_EQ(state->publications()->roleNames().value(ModerationQueueModel::ByLineRole), "byLine");
}

TEST_F(ModerationStateTest, FourEmptyQueuesAreAllClear)
{
    // Nothing is seeded, so all four reads succeed with no items. That is a different outcome from
    // a failed load, where counted() is false.
    const auto state = open();
    EXPECT_EQ(state->content(), ModerationState::AllClear);
    EXPECT_TRUE(state->counted());
}

// Absent, null and unreadable keys each fall back to the card's default; a date that does not read
// as one, or none at all, gives no date line.
TEST_F(ModerationStateTest, CardsFallBackForAbsentNullAndUnreadableKeys)
{
    // Kept as bytes because it is spliced into the JSON bodies below.
    const QByteArray threeDaysAgo = isoAgo(72h).toUtf8();
    answerNext(publicationsPath, R"({"publications": [
        {"id": "p1"},
        {"id": "p2", "title": null, "publisher": {"name": null}, "recipeCount": null},
        {"id": "p3", "title": "<b>Soup</b>", "publisher": {"name": "Ann"}, "recipeCount": 5}]})");
    // The body is put together at run time around the date, so it is given to failNext directly
    // instead of as a literal through answerNext.
    device.backend.failNext(reportsPath,
        Fault::status(200,
            R"({"reports": [
        {"id": "r1", "publication": {"title": "Stew"}, "createdAt": "yesterday"},
        {"id": "r2", "publication": {"id": "pub 1/2", "title": "Pie"}, "reporter": {"name": "Ben"}, "reason": "stolen", "details": "", "createdAt": ")"
                + threeDaysAgo + R"("},
        {"id": "r3", "publication": null, "reporter": null, "reason": null, "details": null}]})"));
    // Inside the raw string "\n" is JSON's own escape of two characters; the parser turns it into
    // the line break that the expected card has.
    answerNext(flagsPath, R"({"flags": [
        {"id": "f1", "publication": {"id": "pub 1", "title": "Pie"}, "details": "Line one\nLine two"},
        {"id": "f2", "reason": null}]})");
    device.backend.failNext(accountReportsPath,
        Fault::status(200,
            R"({"reports": [
        {"id": "a1", "reported": {"name": "Ann", "email": ""}, "reporter": {"name": "Ben"}, "createdAt": ")"
                + threeDaysAgo + R"("},
        {"id": "a2", "reported": {"email": "x@example.org"}, "reason": "harassment"}]})"));
    const auto state = open();
    // The rows below are read by index, which makes no sense unless the load succeeded with cards
    // in it.
    ASSERT_EQ(state->content(), ModerationState::Queues);

    // One card to look up and what it should hold. Fields a table row leaves out stay empty and
    // are compared as well: r1 names no dateLine, which checks that "yesterday" gives none.
    struct Expected
    {
        const ModerationQueueModel *queue;
        int row;
        moderation::ModerationCard card;
    };
    // The wording for a missing reason depends on the queue: "No reason given" for reports,
    // "unknown" for flags, "No reason" for account reports. An empty string in the JSON, such as
    // r2's details or a1's email, leaves the field empty.
    const Expected table[] = {
        { state->publications(), 0, { .id = u"p1"_s, .title = u"Untitled"_s, .byLine = u"By Unknown · 0 recipes"_s } },
        { state->publications(), 1, { .id = u"p2"_s, .title = u"Untitled"_s, .byLine = u"By Unknown · 0 recipes"_s } },
        // Texts from the queue are kept as they are; the screen shows them as plain text.
        { state->publications(), 2, { .id = u"p3"_s, .title = u"<b>Soup</b>"_s, .byLine = u"By Ann · 5 recipes"_s } },
        { state->reports(), 0, { .id = u"r1"_s, .title = u"Stew"_s, .reportedBy = u"Reported by: Unknown"_s, .reason = u"Reason: No reason given"_s } },
        { state->reports(),
            1,
            { .id = u"r2"_s,
                .title = u"Pie"_s,
                .publicationId = u"pub 1/2"_s,
                .reportedBy = u"Reported by: Ben"_s,
                .reason = u"Reason: stolen"_s,
                .dateLine = u"3 days ago"_s } },
        { state->reports(), 2, { .id = u"r3"_s, .title = u"Unknown"_s, .reportedBy = u"Reported by: Unknown"_s, .reason = u"Reason: No reason given"_s } },
        { state->flags(),
            0,
            { .id = u"f1"_s, .title = u"Pie"_s, .publicationId = u"pub 1"_s, .reason = u"Reason: unknown"_s, .details = u"Line one\nLine two"_s } },
        { state->flags(), 1, { .id = u"f2"_s, .title = u"Unknown"_s, .reason = u"Reason: unknown"_s } },
        { state->accountReports(),
            0,
            { .id = u"a1"_s, .title = u"Ann"_s, .reportedBy = u"Reported by: Ben"_s, .reason = u"Reason: No reason"_s, .dateLine = u"3 days ago"_s } },
        { state->accountReports(),
            1,
            { .id = u"a2"_s, .title = u"Unknown"_s, .reportedBy = u"Reported by: Unknown"_s, .reason = u"Reason: harassment"_s, .email = u"x@example.org"_s } },
    };
    for (const Expected &each : table) {
        // Stops before at() is called with a row that is not there, which would end the whole run
        // instead of failing this test.
        ASSERT_LT(each.row, each.queue->count());
        const moderation::ModerationCard &card = each.queue->cards().at(each.row);
        const std::string where = each.card.id.toStdString();
        EXPECT_EQ(card.id, each.card.id) << where;
        EXPECT_EQ(card.title, each.card.title) << where;
        EXPECT_EQ(card.publicationId, each.card.publicationId) << where;
        EXPECT_EQ(card.byLine, each.card.byLine) << where;
        EXPECT_EQ(card.reportedBy, each.card.reportedBy) << where;
        EXPECT_EQ(card.reason, each.card.reason) << where;
        EXPECT_EQ(card.details, each.card.details) << where;
        EXPECT_EQ(card.email, each.card.email) << where;
        EXPECT_EQ(card.dateLine, each.card.dateLine) << where;
    }
    // Only a report that names its publication links to it.
    EXPECT_FALSE(state->reports()->index(0).data(ModerationQueueModel::LinkedRole).toBool());
    // r2 carries a publication id and r1 only a title, so r2 alone of the two can be opened.
    EXPECT_TRUE(state->reports()->index(1).data(ModerationQueueModel::LinkedRole).toBool());
    // The id "pub 1/2" has to be escaped before it goes into the location: the space becomes %20
    // and the slash %2F. A bare slash would split the id into two path segments.
    state->openPublication(state->reports()->cards().at(1).publicationId);
    EXPECT_EQ(device.router.location(), u"/community/pub%201%2F2"_s);
}

// A failed queue is not an empty one: whichever of the four fails, and however, the screen says it
// could not load, shows no counts and no lists, and Retry reads all four again.
TEST_F(ModerationStateTest, AnyFailedQueueShowsTheFailureViewUntilRetryReadsThemAll)
{
    device.backend.admin().addPublication({ .title = u"Soup"_s, .publisherId = u"ann"_s });
    // Four queues by two statuses make eight rounds, each with a new state, so that no round
    // starts from cards an earlier one loaded.
    for (QStringView path : { publicationsPath, flagsPath, reportsPath, accountReportsPath }) {
        for (const int status : { 500, 403 }) {
            const std::string where = path.toString().toStdString() + " " + std::to_string(status);
            // Applies to a single request: the first load meets the fault, and the load() below
            // gets real answers without anything being reset.
            device.backend.failNext(path, Fault::status(status));
            const auto state = open();
            EXPECT_EQ(state->content(), ModerationState::Failed) << where;
            EXPECT_FALSE(state->counted()) << where;
            // The publications are hidden even in the rounds where their own read succeeded and
            // another queue's failed.
            EXPECT_EQ(state->publications()->count(), 0) << where;
            state->load();
            // load() has to set loading before it returns; otherwise settle would come back at
            // once and the checks after it would see the old failure.
            EXPECT_TRUE(state->loading()) << where;
            settle(*state);
            EXPECT_EQ(state->content(), ModerationState::Queues) << where;
            EXPECT_EQ(titles(*state->publications()), QStringList { u"Soup"_s }) << where;
        }
    }
}

TEST_F(ModerationStateTest, TheBackButtonShowsOneSecondAfterOpeningEvenWhileLoading)
{
    // The flags are never answered, so the load stays open and the button can be seen to depend on
    // time alone.
    device.backend.failNext(flagsPath, Fault::stall());
    // Made by hand because open() would wait for a load that does not end here.
    ModerationState state;
    state.setServices(&device.screens);
    // The two steps pin the limit: hidden at 999 ms, shown at 1000 ms.
    device.timers.advance(999ms);
    EXPECT_FALSE(state.backShown());
    device.timers.advance(1ms);
    EXPECT_TRUE(state.backShown());
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(state.content(), ModerationState::Loading);

    // Closed within its first second, the screen never shows it.
    ModerationState closed;
    closed.setServices(&device.screens);
    // Closing has to cancel the pending timer or make it do nothing, since the full second passes
    // afterwards while the object still exists.
    closed.close();
    device.timers.advance(1s);
    EXPECT_FALSE(closed.backShown());
}

TEST_F(ModerationStateTest, OnlyTheRemovingDecisionsAskFirst)
{
    const auto state = open();
    // An empty title marks a decision that goes ahead without a question; the loop derives the
    // expected asksFirst() from it.
    const struct
    {
        ModerationState::Decision decision;
        QString title;
        QString confirm;
    } table[] = {
        { ModerationState::ApprovePublication, {}, {} },
        { ModerationState::RemovePublication, u"Remove \"Soup\"?"_s, u"Remove"_s },
        { ModerationState::ApproveFlag, u"Uphold this flag?"_s, u"Remove Content"_s },
        { ModerationState::RejectFlag, {}, {} },
        { ModerationState::RemoveReported, u"Remove the reported content?"_s, u"Remove Content"_s },
        { ModerationState::DismissReport, {}, {} },
        { ModerationState::ResolveAccountReport, u"Remove this account's content?"_s, u"Remove Content"_s },
        { ModerationState::DismissAccountReport, {}, {} },
    };
    for (const auto &each : table) {
        EXPECT_EQ(ModerationState::asksFirst(each.decision), !each.title.isEmpty()) << int(each.decision);
        // Asked for every decision. Where there is no question the map lacks the keys, and value()
        // then gives an empty string, which matches the empty columns of the table.
        const QVariantMap question = state->confirmation(each.decision, u"Soup"_s);
        EXPECT_EQ(question.value(u"title"_s).toString(), each.title) << int(each.decision);
        EXPECT_EQ(question.value(u"confirm"_s).toString(), each.confirm) << int(each.decision);
        if (!each.title.isEmpty()) {
            EXPECT_EQ(question.value(u"cancel"_s).toString(), u"Cancel"_s);
            EXPECT_FALSE(question.value(u"message"_s).toString().isEmpty());
        }
    }
}

// Each decision's banner, and the reload after an accepted one that takes the item from its list.
TEST_F(ModerationStateTest, AnAcceptedDecisionShowsItsBannerAndReloads)
{
    auto &admin = device.backend.admin();
    const QString soup = admin.addPublication({ .title = u"Soup"_s, .publisherId = u"ann"_s });
    const QString stew = admin.addPublication({ .title = u"Stew"_s, .publisherId = u"ann"_s });
    // Added to the community catalogue, not to the moderation queue, so the flags and reports have
    // a publication to point at without adding a third card to the publications.
    const QString published = device.backend.community().addPublication({ .title = u"Pie"_s, .publisherId = u"ann"_s });
    // Two items in each queue, one for each of its two decisions, all seeded before the state
    // opens. The banners for decisions that take content away are of kind Info; those that keep it
    // are of kind Success.
    const struct
    {
        ModerationState::Decision decision;
        QString id;
        QString title;
        QString banner;
        SnackbarBanner::Kind kind;
    } table[] = {
        { ModerationState::ApprovePublication, soup, u"Soup"_s, u"\"Soup\" approved"_s, SnackbarBanner::Kind::Success },
        { ModerationState::RemovePublication, stew, u"Stew"_s, u"\"Stew\" removed"_s, SnackbarBanner::Kind::Info },
        { ModerationState::ApproveFlag, admin.addFlag(published, u"spam"_s), {}, u"Flag approved (publication removed)"_s, SnackbarBanner::Kind::Info },
        { ModerationState::RejectFlag, admin.addFlag(published, u"spam"_s), {}, u"Flag rejected (publication kept)"_s, SnackbarBanner::Kind::Success },
        { ModerationState::RemoveReported,
            admin.addReport(published, u"ann"_s, u"stolen"_s),
            {},
            u"Content removed & report resolved"_s,
            SnackbarBanner::Kind::Info },
        { ModerationState::DismissReport, admin.addReport(published, u"ann"_s, u"stolen"_s), {}, u"Report dismissed"_s, SnackbarBanner::Kind::Success },
        { ModerationState::ResolveAccountReport,
            admin.addAccountReport(u"ana"_s, u"ann"_s, u"spam"_s),
            {},
            u"Account report resolved"_s,
            SnackbarBanner::Kind::Info },
        { ModerationState::DismissAccountReport,
            admin.addAccountReport(u"ana"_s, u"ann"_s, u"spam"_s),
            {},
            u"Account report dismissed"_s,
            SnackbarBanner::Kind::Success },
    };
    const auto state = open();
    for (const auto &each : table) {
        const std::string where = each.banner.toStdString();
        const qsizetype reads = queueReads();
        // Used for comparison only. The previous round's banner may still be showing, so a new one
        // is recognised by being a different object, not by there being one at all.
        const SnackbarBanner *before = device.snackbar.current();
        state->decide(each.decision, each.id, each.title);
        ASSERT_TRUE(QTest::qWaitFor([&] { return device.snackbar.current() && device.snackbar.current() != before; }, 10000)) << where;
        EXPECT_EQ(banner(), each.banner) << where;
        EXPECT_EQ(device.snackbar.current()->kind(), each.kind) << where;
        // The spinner until the reload answers.
        EXPECT_TRUE(state->loading()) << where;
        // Loading is already true when the banner is seen, so this waits for the reload itself and
        // the count below includes it.
        settle(*state);
        EXPECT_EQ(queueReads(), reads + 1) << where;
        // Holds for an item that is gone as well as for one whose status has moved on. The two
        // publications use other status words, and their outcome is checked after the loop.
        EXPECT_FALSE(device.backend.admin().item(each.id).has_value() && device.backend.admin().item(each.id)->status == u"pending"_s) << where;
    }
    // Eight decisions on eight items leave every queue empty.
    EXPECT_EQ(state->content(), ModerationState::AllClear);
    EXPECT_EQ(device.backend.admin().publication(soup)->status, u"published"_s);
    EXPECT_EQ(device.backend.admin().publication(stew)->status, u"removed"_s);
}

// Only 200 is an accepted decision: a 201 or 204 without the backend's answer, or a failure, shows the
// decision's failure banner and keeps the list as it is, without reading it again.
TEST_F(ModerationStateTest, ARefusedDecisionShowsItsFailureAndKeepsTheList)
{
    auto &admin = device.backend.admin();
    const QString soup = admin.addPublication({ .title = u"Soup"_s, .publisherId = u"ann"_s });
    const QString published = device.backend.community().addPublication({ .title = u"Pie"_s, .publisherId = u"ann"_s });
    const QString flag = admin.addFlag(published, u"spam"_s);
    const QString report = admin.addReport(published, u"ann"_s, u"stolen"_s);
    const QString accountReport = admin.addAccountReport(u"ana"_s, u"ann"_s, u"spam"_s);
    // Several rows share one item, which works because none of the decisions is accepted.
    // Resolving and dismissing a report go to the same path and share a failure banner, while a
    // flag has a path and a banner for each decision.
    const struct
    {
        ModerationState::Decision decision;
        QString id;
        QString path;
        QString banner;
    } table[] = {
        { ModerationState::ApprovePublication, soup, u"/v1/admin/publications/"_s + soup + u"/approve"_s, u"Failed to approve"_s },
        { ModerationState::RemovePublication, soup, u"/v1/admin/publications/"_s + soup + u"/remove"_s, u"Failed to remove"_s },
        { ModerationState::ApproveFlag, flag, u"/v1/admin/flags/"_s + flag + u"/approve"_s, u"Failed to approve flag"_s },
        { ModerationState::RejectFlag, flag, u"/v1/admin/flags/"_s + flag + u"/reject"_s, u"Failed to reject flag"_s },
        { ModerationState::RemoveReported, report, u"/v1/admin/reports/"_s + report + u"/resolve"_s, u"Failed to resolve report"_s },
        { ModerationState::DismissReport, report, u"/v1/admin/reports/"_s + report + u"/resolve"_s, u"Failed to resolve report"_s },
        { ModerationState::ResolveAccountReport,
            accountReport,
            u"/v1/admin/account-reports/"_s + accountReport + u"/resolve"_s,
            u"Failed to resolve report"_s },
        { ModerationState::DismissAccountReport,
            accountReport,
            u"/v1/admin/account-reports/"_s + accountReport + u"/resolve"_s,
            u"Failed to resolve report"_s },
    };
    const auto state = open();
    for (const auto &each : table) {
        // With eight decisions this makes 24 rounds. 201 and 204 are successes in HTTP, so a check
        // for any 2xx status would wrongly take them as accepted.
        for (const int status : { 201, 204, 500 }) {
            const std::string where = each.path.toStdString() + " " + std::to_string(status);
            const SnackbarBanner *before = device.snackbar.current();
            const qsizetype reads = queueReads();
            // A 204 has no body by definition. The others say "success": true, which shows that
            // the status decides and not the body.
            device.backend.failNext(each.path, Fault::status(status, status == 204 ? QByteArray() : QByteArray(R"({"success": true})")));
            state->decide(each.decision, each.id, u"Soup"_s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return device.snackbar.current() && device.snackbar.current() != before; }, 10000)) << where;
            EXPECT_EQ(banner(), each.banner) << where;
            EXPECT_EQ(device.snackbar.current()->kind(), SnackbarBanner::Kind::Error) << where;
            EXPECT_FALSE(state->loading()) << where;
            // A reload started by mistake would reach the backend a little later; this gives it
            // time to be logged before the count is compared.
            QTest::qWait(20);
            EXPECT_EQ(queueReads(), reads) << where;
        }
    }
    // The cards are those of the first load, since nothing was read again in between.
    EXPECT_EQ(state->publications()->count(), 1);
    EXPECT_EQ(state->flags()->count(), 1);
    EXPECT_EQ(state->reports()->count(), 1);
    EXPECT_EQ(state->accountReports()->count(), 1);
}

TEST_F(ModerationStateTest, ADecisionAnsweredAfterTheScreenClosedShowsNothingAndLoadsNothing)
{
    const QString soup = device.backend.admin().addPublication({ .title = u"Soup"_s, .publisherId = u"ann"_s });
    // Two ways to leave: closed with the object still alive, then closed and destroyed. In the
    // second the late answer must not touch the state that is gone.
    for (const bool destroyed : { false, true }) {
        auto state = open();
        const QString path = u"/v1/admin/publications/"_s + soup + u"/remove"_s;
        // Delays the answer without refusing the decision, so the backend still carries it out and
        // the publication leaves the queue.
        device.backend.failNext(path, Fault::delay(200ms));
        const qsizetype reads = queueReads();
        const qsizetype sent = device.backend.requestsTo(path).size();
        state->decide(ModerationState::RemovePublication, soup, u"Soup"_s);
        // Waits until the request has reached the backend, so that close() falls between sending
        // and the answer. The second round finds the first one's request in the log, hence sent +
        // 1 and not 1.
        ASSERT_TRUE(QTest::qWaitFor([&] { return device.backend.requestsTo(path).size() == sent + 1; }, 10000));
        state->close();
        if (destroyed) {
            state.reset();
        }
        // Twice the 200 ms delay, so the answer has arrived by the time the checks claim that
        // nothing followed from it.
        QTest::qWait(400);
        EXPECT_TRUE(banner().isEmpty()) << destroyed;
        EXPECT_EQ(queueReads(), reads) << destroyed;
        // The seeded publication goes back to the queue for the next round.
        device.backend.admin().editPublication(soup)->status = u"pending_review"_s;
    }
}

// The role only decides whether the entry is offered; the backend decides from the token's account.
TEST_F(ModerationStateTest, TheBackendRefusesEveryAccountButAModerator)
{
    const QString soup = device.backend.admin().addPublication({ .title = u"Soup"_s, .publisherId = u"ann"_s });
    const auto state = open();
    ASSERT_EQ(state->content(), ModerationState::Queues);

    // The moderator's role is taken away on the server: the open screen's next reload fails.
    device.backend.findAccount(u"mod"_s)->role = u"user"_s;
    // The device still holds the session and token from before the change, so the refusal can only
    // come from the backend looking at the account as it is now.
    state->load();
    settle(*state);
    EXPECT_EQ(state->content(), ModerationState::Failed);
    // The card shown before is dropped when a reload fails, not left standing beside the failure
    // view.
    EXPECT_EQ(state->publications()->count(), 0);

    // An ordinary account is offered nothing, and what it asks of the moderation paths is refused.
    device.signInAs(u"bob"_s);
    // signInAs gives the role "user" when none is named and replaces the moderator's session on
    // the same device.
    EXPECT_FALSE(device.admin.isAdmin());
    // waitFor runs the event loop until the coroutine ends. A refusal comes back as false here and
    // as an empty optional from the read below.
    EXPECT_FALSE(QCoro::waitFor(device.admin.approvePublication(soup)));
    EXPECT_FALSE(QCoro::waitFor(device.admin.getPendingPublications()).has_value());
    // Finding the POST in the log with status 403 shows that it was sent and that the backend
    // turned it down, rather than the client holding it back.
    const QList<test::LoggedRequest> approvals = device.backend.requestsTo("POST", QString(u"/v1/admin/publications/"_s + soup + u"/approve"_s));
    ASSERT_EQ(approvals.size(), 1);
    EXPECT_EQ(approvals.first().status, 403);
    // The refused approval left the publication waiting in the queue.
    EXPECT_EQ(device.backend.admin().publication(soup)->status, u"pending_review"_s);
}

} // namespace
} // namespace bw
