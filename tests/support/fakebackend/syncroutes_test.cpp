/*
 * Checks the push and pull routes of the fake sync server by sending it HTTP requests and
 * comparing the JSON answers with the rows, tombstones and history it holds. A test builds rows
 * with cookbook() or recipe(), wraps them with pushBody() and hands them to push(), which sends
 * them under an account's token; later pages are fetched by pull() with the token of the page
 * before. Rows seeded through backend.sync() skip HTTP and go straight into the store. Time starts
 * at ServerNow and is moved on with advance(), so stamps can be compared exactly.
 */
#include "tests/support/fakebackend/syncroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <set>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The server's time at the start of a test. TheClientTimeIsReadInEachFormADeviceWrites spells out
// this same moment in its strings, so the two have to change together.
const QDateTime ServerNow = QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

QString iso(const QDateTime &time)
{
    // The Z in the format is literal text and converts nothing, so the time must be in UTC before
    // it is formatted; a local time would otherwise be labelled as UTC. Anything finer than a
    // millisecond is dropped here.
    return time.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

// Both times get the same value, so a test can see that the server moves "updatedAt" onto its own
// clock and leaves "createdAt" alone.
Json cookbook(const QString &id, const QDateTime &updatedAt, const QString &name = u"Book"_s)
{
    return { { "id", jsonString(id) }, { "name", jsonString(name) }, { "createdAt", jsonString(iso(updatedAt)) }, { "updatedAt", jsonString(iso(updatedAt)) } };
}

// The cookbook named here need not exist: several tests store recipes without ever pushing
// "starter". The title is made from the id, so a test that changes it on one copy can tell from an
// answer which version the server kept.
Json recipe(const QString &id, const QDateTime &updatedAt)
{
    return { { "id", jsonString(id) },
        { "cookbookId", "starter" },
        { "title", jsonString(QString(u"Recipe "_s + id)) },
        { "updatedAt", jsonString(iso(updatedAt)) },
        { "ingredients", Json::array() } };
}

// Keeps the order of the list, so a comparison with the result checks the order of the feed as
// well as its contents.
QStringList idsIn(const Json &list)
{
    QStringList ids;
    for (const Json &row : list) {
        ids.append(toQString(row["id"]));
    }
    return ids;
}

// Google Test builds a new fixture for each test, so feeds, scripts, tokens and the clock do not
// carry over from one test to the next. Within a test they do, also between the cases of a table.
class SyncRoutesTest : public ::testing::Test
{
protected:
    // The time is set before anything else, so the accounts and tokens are made under ServerNow.
    // Two accounts are needed wherever a test checks that one account's rows, tokens or scripts do
    // not reach another.
    SyncRoutesTest()
    {
        backend.setServerTime(ServerNow);
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
        backend.addAccount({ .id = u"u2"_s, .email = u"bob@example.org"_s });
        tokens.insert(u"u1"_s, backend.issueToken(u"u1"_s));
        tokens.insert(u"u2"_s, backend.issueToken(u"u2"_s));
    }

    http::Response send(const QByteArray &method, const QString &pathAndQuery, const QString &userId, const std::optional<Json> &body = std::nullopt)
    {
        http::Request request;
        request.method = method;
        // The path and query come in already encoded and are taken as they are. How a page token
        // is encoded is itself under test, so a %2B written by the caller must reach the server as
        // %2B.
        request.url = QUrl::fromEncoded((backend.baseUrl() + pathAndQuery).toLatin1());
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        // For a user without an entry, value() gives an empty string, so the header carries no
        // token. The last check of AMalformedPushIsRefusedWholeAndStoresNothing gets its 401 this
        // way.
        request.headers.append({ "Authorization"_ba, "Bearer "_ba + tokens.value(userId).toUtf8() });
        request.body = body ? toJsonBytes(*body) : QByteArray();
        request.deadline = 5s;
        // Runs an event loop until the coroutine is done, so a test can treat the asynchronous
        // client as a plain call.
        return QCoro::waitFor(client->send(request));
    }

    // A push request as the devices build it: the times, then the collections given.
    static Json pushBody(const std::optional<QDateTime> &lastSyncAt, const QDateTime &clientTime, bool pull, const Json &members = Json::object())
    {
        Json body = Json::object();
        // Without a time the member is still sent, as null. A pull then starts at the beginning of
        // the feed.
        body["lastSyncAt"] = lastSyncAt ? jsonString(iso(*lastSyncAt)) : Json(nullptr);
        body["clientTime"] = jsonString(iso(clientTime));
        body["pull"] = pull;
        // Copied last, so a member given by the caller replaces one set above. The malformed
        // pushes rely on this to put "yesterday" in the place of "lastSyncAt".
        for (const auto &[key, value] : members.items()) {
            body[key] = value;
        }
        return body;
    }

    // Gives the parsed answer, or a null Json when the body does not parse. The status is checked
    // with EXPECT, which reports a wrong one together with the body's text but lets the test go
    // on, so callers guard with ASSERT before they index into an answer whose size matters.
    Json push(const QString &userId, const Json &body, int expectedStatus = 200)
    {
        const http::Response response = send("POST", u"/v1/sync/push"_s, userId, body);
        EXPECT_EQ(response.status, expectedStatus) << response.body.toStdString();
        return parseJson(QByteArrayView(response.body)).value.value_or(Json());
    }

    http::Response pullResponse(const QString &userId, const QString &token)
    {
        // Form encoding in two steps. The blank is exempt from percent-encoding and then becomes a
        // plus, while a real plus has already become %2B: "a b+c" turns into "a b%2Bc" and then
        // "a+b%2Bc". The order matters, since a plus put in first for a blank would itself be
        // encoded and read back as a plus.
        return send("GET", u"/v1/sync/pull?pageToken="_s + QString::fromLatin1(QUrl::toPercentEncoding(token, " ").replace(' ', '+')), userId);
    }

    Json pull(const QString &userId, const QString &token)
    {
        const http::Response response = pullResponse(userId, token);
        EXPECT_EQ(response.status, 200) << response.body.toStdString();
        return parseJson(QByteArrayView(response.body)).value.value_or(Json());
    }

    // Every page from the time (a full pull without one), following the tokens.
    QList<Json> allPages(const QString &userId, const std::optional<QDateTime> &since)
    {
        // The first page comes with the answer to a push that carries no rows. Its clientTime is
        // the server's own time, so there is no skew.
        QList<Json> pages { push(userId, pushBody(since, backend.serverTime(), true)) };
        // The bound of 100 pages ends the loop, and lets the test fail on its comparisons, if a
        // server kept answering that there is more.
        while (pages.last().value("more", false) && pages.size() < 100) {
            pages.append(pull(userId, toQString(pages.last()["pageToken"])));
        }
        return pages;
    }

    // A cursor goes back to the server as "lastSyncAt" through iso(), so it marks a place in the
    // feed to the millisecond and no finer. Entries therefore need write times at least a
    // millisecond apart, or a pull from a cursor could skip or repeat one.
    static QDateTime cursorOf(const Json &page)
    {
        return QDateTime::fromString(toQString(page["cursor"]), Qt::ISODateWithMs);
    }

    // Declared before the client, because the client's initializer calls it and because members
    // are destroyed in reverse order, so the client goes first.
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    // Bearer tokens by user id, read by send(). A test that adds an account must put its token
    // here before it sends anything for it.
    QHash<QString, QString> tokens;
};

// The server compares the stamp minus the skew, where the skew is clientTime minus its own time.
// With a clock 3600 s ahead, a stamp of now + 1800 becomes now - 1800, which is older than the
// stored row at ServerNow - 600, so the push is listed as stale.
TEST_F(SyncRoutesTest, APushedRowIsTakenWhenItsSkewCorrectedTimeIsLaterThanTheStoredOne)
{
    // Stored: written by a device whose clock agreed with the server's, ten minutes ago.
    backend.sync().putRow(u"u1"_s, u"cookbooks", cookbook(u"c1"_s, ServerNow.addSecs(-600), u"Stored"_s));

    struct Case
    {
        const char *what;
        // The device's clock minus the server's.
        qint64 clockAheadSeconds;
        // The row's stamp by the device's clock, relative to the server's present time.
        qint64 stampSeconds;
        bool taken;
    };
    // The order of the cases matters, as each is judged against what the ones before it left.
    // Counted from ServerNow, the stored time goes from -600 to -298 with the second case (2 -
    // 300) and to -57 with the third (3 - 60). The last case is the fifth second, and 5 - 62 is
    // -57 again.
    const Case cases[] = {
        // An hour ahead: its stamp of 30 minutes later than the server's now is 30 minutes ago.
        { "fast clock, older edit", 3600, 1800, false },
        { "fast clock, newer edit", 3600, 3600 - 300, true },
        // An hour behind: a stamp an hour ago by its clock is just now.
        { "slow clock, newer edit", -3600, -3600 - 60, true },
        { "slow clock, older edit", -3600, -3600 - 120, false },
        // Exactly the stored time, which is not later.
        { "the stored time again", 0, -62, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The stamps are relative to this moving time, and the -62 of the last case counts on
        // exactly one second for each case.
        backend.advance(1s);
        const QDateTime now = backend.serverTime();
        const QDateTime clientTime = now.addSecs(c.clockAheadSeconds);
        const QString name = QString::fromLatin1(c.what);
        const Json answer = push(
            u"u1"_s, pushBody(std::nullopt, clientTime, false, { { "cookbooks", Json::array({ cookbook(u"c1"_s, now.addSecs(c.stampSeconds), name) }) } }));
        // "stale" holds a collection only when one of its rows lost, so a missing entry is read as
        // an empty list, which means nothing was stale.
        const bool stale = answer["stale"].value("cookbooks", Json::array()) == Json::array({ "c1" });
        EXPECT_EQ(stale, !c.taken) << answer.dump();
        // Each case pushes its own label as the name, so the stored name tells whether this very
        // push was the one that wrote the row.
        EXPECT_EQ(toQString(backend.sync().row(u"u1"_s, u"cookbooks", u"c1"_s)->row["name"]) == name, c.taken);
    }
}

// A format that was misread would show up as skew and move the stored time. If the offset in
// 13:00+01:00 were ignored, the device would seem an hour ahead and the row, stamped 11:59:30,
// would be kept as 10:59:30. The forms also settle that a time without a zone is UTC and that the
// 400 microseconds do not count.
TEST_F(SyncRoutesTest, TheClientTimeIsReadInEachFormADeviceWrites)
{
    struct Case
    {
        const char *what;
        Json clientTime;
    };
    // All name the server's present time, 12:00:00.000 UTC, so the skew is nothing.
    const Case cases[] = {
        { "milliseconds", "2026-12-19T12:00:00.000Z" },
        { "microseconds", "2026-12-19T12:00:00.000400Z" },
        { "no fraction", "2026-12-19T12:00:00Z" },
        { "a blank for T", "2026-12-19 12:00:00.000Z" },
        { "an offset", "2026-12-19T13:00:00.000+01:00" },
        { "no zone", "2026-12-19T12:00:00.000" },
        { "integer milliseconds", ServerNow.toMSecsSinceEpoch() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An id for each format, so no case is weighed against a row stored by an earlier one;
        // with a shared id the equal stamps would make every push after the first stale.
        const QString id = QString::fromLatin1(c.what);
        Json body = pushBody(std::nullopt, ServerNow, false, { { "cookbooks", Json::array({ cookbook(id, ServerNow.addSecs(-30)) }) } });
        body["clientTime"] = c.clientTime;
        push(u"u1"_s, body);
        const std::optional<StoredSyncRow> stored = backend.sync().row(u"u1"_s, u"cookbooks", id);
        // The optional is dereferenced on the next line, so a missing row has to end the test
        // here.
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->updatedAt, ServerNow.addSecs(-30));
    }
}

// The server keeps a row by its own clock's time and serves it so: a pulled "updatedAt" is the pushed
// stamp moved onto the server's clock, whatever the pushing device's clock said. Served as pushed, a
// stamp from a device an hour ahead would read on every other device as an hour later than it was.
TEST_F(SyncRoutesTest, APulledRowCarriesItsUpdateTimeOnTheServersClock)
{
    const struct
    {
        const char *name;
        qint64 clockAheadSeconds;
    } cases[] = {
        { "clock an hour ahead", 3600 },
        { "clock a day behind", -86400 },
        { "clock agrees", 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases write the same row, corrected to ten seconds before now. Without this second
        // the next case would arrive with the stored time again, which is not later, and would be
        // stale.
        backend.advance(1s);
        const QDateTime now = backend.serverTime();
        const QDateTime clientTime = now.addSecs(c.clockAheadSeconds);
        // With the clock an hour ahead the stamp is now + 3590; less the skew of 3600 it is stored
        // as now - 10.
        push(u"u1"_s, pushBody(std::nullopt, clientTime, false, { { "cookbooks", Json::array({ cookbook(u"c1"_s, clientTime.addSecs(-10)) }) } }));
        // Pulls from a second before the write, so the page holds the row just pushed.
        const Json page = push(u"u1"_s, pushBody(now.addSecs(-1), now, true));
        ASSERT_EQ(idsIn(page["cookbooks"]), QStringList { u"c1"_s });
        EXPECT_EQ(toQString(page["cookbooks"][0]["updatedAt"]), iso(now.addSecs(-10)));
        // The creation time is the row's own and travels as pushed.
        EXPECT_EQ(toQString(page["cookbooks"][0]["createdAt"]), iso(clientTime.addSecs(-10)));
    }
}

// The fallback serves both purposes: the creation time becomes the row's stored update time, and
// it is what a later copy without "updatedAt" is compared by. The second push was created 60 s
// before the first, so it loses.
TEST_F(SyncRoutesTest, ARowWithoutUpdatedAtIsJudgedByItsCreationTime)
{
    const Json tag = { { "id", "t1" }, { "name", "Quick" }, { "createdAt", jsonString(iso(ServerNow.addSecs(-60))) } };
    push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "tags", Json::array({ tag }) } }));
    ASSERT_TRUE(backend.sync().row(u"u1"_s, u"tags", u"t1"_s));
    EXPECT_EQ(backend.sync().row(u"u1"_s, u"tags", u"t1"_s)->updatedAt, ServerNow.addSecs(-60));

    const Json older = { { "id", "t1" }, { "name", "Older" }, { "createdAt", jsonString(iso(ServerNow.addSecs(-120))) } };
    const Json answer = push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "tags", Json::array({ older }) } }));
    EXPECT_EQ(answer["stale"], Json::parse(R"({"tags": ["t1"]})"));
}

TEST_F(SyncRoutesTest, GlobalIdsOfAnotherAccountConflictWhileSmallTablesAreKeptPerAccount)
{
    // The tag has neither an update nor a creation time and is still accepted, as the answers
    // below show.
    const Json seeded = { { "cookbooks", Json::array({ cookbook(u"starter"_s, ServerNow) }) },
        { "tags", Json::array({ { { "id", "quick" }, { "name", "Quick" } } }) },
        { "recipes", Json::array({ recipe(u"r1"_s, ServerNow) }) } };
    const Json first = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true, seeded));
    EXPECT_EQ(first["conflicts"], Json::object());
    EXPECT_EQ(idsIn(first["cookbooks"]), QStringList { u"starter"_s });

    // The same rows from the second account. Ids of cookbooks and recipes belong to whichever
    // account stored them first, while the id of a tag counts within its account, so "quick" can
    // exist twice.
    const Json second = push(u"u2"_s, pushBody(std::nullopt, ServerNow, true, seeded));
    EXPECT_EQ(second["conflicts"], Json::parse(R"({"cookbooks": ["starter"], "recipes": ["r1"]})"));
    // A conflict is reported on its own and not as stale as well, although the stamps are equal
    // and the row would also fail the comparison of times.
    EXPECT_EQ(second["stale"], Json::object());
    // The second account holds its own tag, and nothing of the first account's.
    EXPECT_EQ(idsIn(second["tags"]), QStringList { u"quick"_s });
    EXPECT_TRUE(second["cookbooks"].empty());
    EXPECT_EQ(toQString(backend.sync().row(u"u1"_s, u"cookbooks", u"starter"_s)->row["name"]), u"Book");
    EXPECT_FALSE(backend.sync().row(u"u2"_s, u"cookbooks", u"starter"_s));

    // Once the first account deletes it, the id is free.
    push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "deletions", Json::array({ { { "entity", "cookbooks" }, { "id", "starter" } } }) } }));
    // Only the cookbook was deleted, so the recipe still belongs to the first account and is the
    // one conflict left.
    const Json third = push(u"u2"_s, pushBody(std::nullopt, ServerNow, false, seeded));
    EXPECT_EQ(third["conflicts"], Json::parse(R"({"recipes": ["r1"]})"));
    EXPECT_TRUE(backend.sync().row(u"u2"_s, u"cookbooks", u"starter"_s));
}

// A replayed answer is an earlier answer to the same account; another account's page would hand a
// device rows it must never hold.
TEST_F(SyncRoutesTest, AReplayedPushAnswerIsOneTheSameAccountWasGiven)
{
    const QDateTime now = ServerNow;
    // Gives the server an answer that belongs to another account, so that the next push has
    // something wrong to replay.
    push(u"u1"_s, pushBody(std::nullopt, now, true, { { "cookbooks", Json::array({ cookbook(u"annBook"_s, now) }) } }));

    backend.failNext("POST", u"/v1/sync/push"_s, Fault::replayPrevious());
    const Json first = push(u"u2"_s, pushBody(std::nullopt, now, true, { { "cookbooks", Json::array({ cookbook(u"benBook"_s, now) }) } }));
    EXPECT_EQ(idsIn(first["cookbooks"]), QStringList({ u"benBook"_s })) << "without an earlier answer of its own the push is acted on";

    backend.failNext("POST", u"/v1/sync/push"_s, Fault::replayPrevious());
    // This push asks for a full pull, so had it been acted on, the new book would be on the page
    // next to the first one. Its absence shows that the answer is a replay.
    const Json replayed = push(u"u2"_s, pushBody(std::nullopt, now, true, { { "cookbooks", Json::array({ cookbook(u"benLater"_s, now) }) } }));
    EXPECT_EQ(idsIn(replayed["cookbooks"]), QStringList({ u"benBook"_s })) << "the account's own earlier answer, not acted on";
}

TEST_F(SyncRoutesTest, TwoDevicesOfOneAccountGetTheOlderVersionListedAsStale)
{
    // The first device edited the row at 11:59 and pushed; the second edited it at 11:58 and pushes
    // after it.
    push(u"u1"_s, pushBody(std::nullopt, ServerNow, true, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow.addSecs(-60)) }) } }));
    // The losing copy arrives five seconds after the winning one. Only the time of the edit
    // decides, not the order of arrival.
    backend.advance(5s);
    Json older = recipe(u"r1"_s, ServerNow.addSecs(-120));
    older["title"] = "Second device";
    const Json answer = push(u"u1"_s, pushBody(std::nullopt, backend.serverTime(), true, { { "recipes", Json::array({ older }) } }));
    EXPECT_EQ(answer["stale"], Json::parse(R"({"recipes": ["r1"]})"));
    EXPECT_EQ(answer["conflicts"], Json::object());
    // The pull gives the second device the first one's version.
    ASSERT_EQ(answer["recipes"].size(), 1u);
    EXPECT_EQ(toQString(answer["recipes"][0]["title"]), u"Recipe r1");
}

TEST_F(SyncRoutesTest, EveryPageHasAllMembersAndACursorFromWhichAPullGivesExactlyTheRest)
{
    // Seven recipes and one deletion make eight entries in the feed, which at three to a page
    // gives pages of 3, 3 and 2. The deletion counts as an entry like a row and shares the last
    // page with r6.
    backend.sync().setPageSize(3);
    for (int i = 0; i < 7; ++i) {
        backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r%1"_s.arg(i), ServerNow));
    }
    // No such tag was ever stored. The deletion enters the feed all the same.
    backend.sync().putDeletion(u"u1"_s, u"tags", u"gone"_s);
    // Another account's rows never show.
    backend.sync().putRow(u"u2"_s, u"recipes", recipe(u"other"_s, ServerNow));

    const QList<Json> pages = allPages(u"u1"_s, std::nullopt);
    ASSERT_EQ(pages.size(), 3);
    QStringList seen;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const Json &page = pages[p];
        SCOPED_TRACE(page.dump());
        const bool last = p == pages.size() - 1;
        EXPECT_EQ(page["more"], !last);
        EXPECT_EQ(page.contains("pageToken"), !last);
        // The clock the test holds still moves on by a millisecond for each answer, as a server's does.
        EXPECT_EQ(toQString(page["serverTime"]), iso(ServerNow.addMSecs(p)));
        // A collection without rows on a page must be an empty array and not be left out, since
        // most of these are empty throughout this test.
        for (const char *collection : { "cookbooks",
                 "recipes",
                 "categories",
                 "customCategories",
                 "customCourses",
                 "tags",
                 "shoppingCategories",
                 "mealPlans",
                 "shoppingLists",
                 "shoppingListItems",
                 "deletions" }) {
            EXPECT_TRUE(page[collection].is_array()) << collection;
        }
        // Recipes are gathered before the deletions of the same page. That matches the order of
        // the feed only because the deletion was written last.
        seen += idsIn(page["recipes"]);
        for (const Json &deletion : page["deletions"]) {
            seen.append(toQString(deletion["entity"]) + u'/' + toQString(deletion["id"]));
        }

        // A later pull from this page's cursor gives exactly what the pages after it held.
        QStringList rest;
        // For the first page this collects r3 to r6 and tags/gone. For the last page it stays
        // empty, so a pull from the final cursor must give nothing.
        for (qsizetype q = p + 1; q < pages.size(); ++q) {
            rest += idsIn(pages[q]["recipes"]);
            for (const Json &deletion : pages[q]["deletions"]) {
                rest.append(toQString(deletion["entity"]) + u'/' + toQString(deletion["id"]));
            }
        }
        QStringList fromCursor;
        for (const Json &later : allPages(u"u1"_s, cursorOf(page))) {
            fromCursor += idsIn(later["recipes"]);
            for (const Json &deletion : later["deletions"]) {
                fromCursor.append(toQString(deletion["entity"]) + u'/' + toQString(deletion["id"]));
            }
        }
        EXPECT_EQ(fromCursor, rest);
    }
    EXPECT_EQ(seen, (QStringList { u"r0"_s, u"r1"_s, u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s, u"r6"_s, u"tags/gone"_s }));
    // The cursors follow each other although the server clock stood still.
    EXPECT_LT(cursorOf(pages[0]), cursorOf(pages[1]));
    EXPECT_LT(cursorOf(pages[1]), cursorOf(pages[2]));
}

TEST_F(SyncRoutesTest, ReorderedPagesComeLaterPageFirstEachWithItsOwnCursorAndTogetherHoldEverything)
{
    struct Case
    {
        const char *name;
        // Tags in the account's feed, r0 upwards, served three to a page.
        int rows;
        // Pages served before the reorder is asked for.
        int pagesBefore;
        // The expected pages in the order they are served, each written as its ids joined by
        // blanks.
        QStringList order;
    };
    // In the first case seven rows make pages of r0 to r2, r3 to r5 and r6. The push is answered
    // with the second page, the first follows, and the rest goes on as usual. With one page before
    // the reorder, the same swap falls on the second and third pages.
    const QList<Case> cases {
        { "the push's own page passed over", 7, 0, { u"r3 r4 r5"_s, u"r0 r1 r2"_s, u"r6"_s } },
        { "a later page passed over", 9, 1, { u"r0 r1 r2"_s, u"r6 r7 r8"_s, u"r3 r4 r5"_s } },
        { "the last page passed over", 5, 0, { u"r3 r4"_s, u"r0 r1 r2"_s } },
        { "one page alone is served as it is", 3, 0, { u"r0 r1 r2"_s } },
    };
    // The server counts reorders over the whole test, since all cases share one backend, so each
    // case is checked against the count the one before it left.
    int reorderedBefore = 0;
    for (qsizetype index = 0; index < cases.size(); ++index) {
        const Case &test = cases[index];
        SCOPED_TRACE(test.name);
        // An account of the case's own, with a feed of its own.
        const QString user = u"case%1"_s.arg(index);
        backend.addAccount({ .id = user, .email = user + u"@example.org"_s });
        tokens.insert(user, backend.issueToken(user));
        backend.sync().setPageSize(3);
        for (int i = 0; i < test.rows; ++i) {
            // Tags: kept per account, so every case's feed is its own.
            backend.sync().putRow(user, u"tags", { { "id", jsonString(u"r%1"_s.arg(i)) }, { "name", "Tag" }, { "createdAt", jsonString(iso(ServerNow)) } });
        }
        // The push serves the first page itself, so a reorder of that page has to be asked for
        // before it is sent.
        if (test.pagesBefore == 0) {
            backend.sync().reorderNextPages();
        }
        QList<Json> pages { push(user, pushBody(std::nullopt, ServerNow, true)) };
        while (pages.last().value("more", false) && pages.size() < 10) {
            // The list holds at least one page here, so this cannot be true for a case with zero
            // pages before, and the reorder is asked for once in each case.
            if (pages.size() == test.pagesBefore) {
                backend.sync().reorderNextPages();
            }
            pages.append(pull(user, toQString(pages.last()["pageToken"])));
        }
        QStringList order;
        for (const Json &page : pages) {
            order.append(idsIn(page["tags"]).join(u' '));
            // Each page's cursor is the write time of its own last entry.
            const QStringList lastOfPage = idsIn(page["tags"]);
            // The cursor belongs to the page's contents and not to its turn. When r3 and r4 come
            // first and r0 to r2 last, the last page's cursor lies before the first one's, so the
            // cursor received last is not always the furthest.
            const QList<StoredSyncRow> stored = backend.sync().rows(user, u"tags");
            for (const StoredSyncRow &row : stored) {
                if (toQString(row.row["id"]) == lastOfPage.last()) {
                    EXPECT_EQ(cursorOf(page), row.writtenAt) << page.dump();
                }
            }
        }
        EXPECT_EQ(order, test.order);
        // A reorder needs two pages to swap. With a single page nothing is passed over, and the
        // count must stay as it was.
        EXPECT_EQ(backend.sync().pagesReordered(), reorderedBefore + (test.order.size() > 1 ? 1 : 0));
        reorderedBefore = backend.sync().pagesReordered();
    }
}

TEST_F(SyncRoutesTest, APullAfterAnEmptyPageMissesNothingWrittenLater)
{
    // The feed is empty, yet the page still carries a cursor from which the next pull can start.
    const Json empty = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true));
    EXPECT_EQ(empty["more"], false);
    EXPECT_TRUE(empty["recipes"].empty());
    // The clock stands still: a write must still come after the cursor handed out.
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"late"_s, ServerNow));
    // The row gets the same clock reading as the empty page. Had its write time come out equal to
    // the cursor, it would count as already seen and be lost to this device for good.
    const Json next = push(u"u1"_s, pushBody(cursorOf(empty), ServerNow, true));
    EXPECT_EQ(idsIn(next["recipes"]), QStringList { u"late"_s });
}

// The feed is ordered by the last write and holds a row once. After the second write of "a" a full
// pull gives b, a, and a pull from the older cursor gives "a" alone.
TEST_F(SyncRoutesTest, ARowWrittenAgainMovesToItsNewPlaceInTheFeed)
{
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"a"_s, ServerNow));
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"b"_s, ServerNow));
    const Json first = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true));
    EXPECT_EQ(idsIn(first["recipes"]), (QStringList { u"a"_s, u"b"_s }));
    // The later stamp is that of the row's edit. Its place in the feed comes from when the server
    // wrote it.
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"a"_s, ServerNow.addSecs(1)));
    const Json after = push(u"u1"_s, pushBody(cursorOf(first), ServerNow, true));
    EXPECT_EQ(idsIn(after["recipes"]), QStringList { u"a"_s });
    EXPECT_EQ(idsIn(push(u"u1"_s, pushBody(std::nullopt, ServerNow, true))["recipes"]), (QStringList { u"b"_s, u"a"_s }));
}

TEST_F(SyncRoutesTest, PageTokensHoldBlanksAndPlusAndOnlyTheirOwnAccountMayUseThem)
{
    backend.sync().setPageSize(1);
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r1"_s, ServerNow));
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r2"_s, ServerNow));
    const Json first = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true));
    const QString token = toQString(first["pageToken"]);
    // Both characters have to be in the token, or the cases on encoding below would prove nothing.
    EXPECT_TRUE(token.contains(u' ') && token.contains(u'+')) << token.toStdString();

    EXPECT_EQ(idsIn(pull(u"u1"_s, token)["recipes"]), QStringList { u"r2"_s });
    // Asked again, the page answers again.
    EXPECT_EQ(idsIn(pull(u"u1"_s, token)["recipes"]), QStringList { u"r2"_s });
    // One page with the push and two answers to the same token: a token is not used up by the
    // first pull.
    EXPECT_EQ(backend.sync().pagesServed(), 3);

    struct Case
    {
        const char *what;
        QString userId;
        QString query;
    };
    // In the second case the plus is exempt from encoding too, so "a b+c" would be sent as "a+b+c"
    // and read as "a b c". All four get the same status and message, so another account's token
    // looks just like an unknown one.
    const Case refused[] = {
        { "another account's token", u"u2"_s, u"?pageToken="_s + QString::fromLatin1(QUrl::toPercentEncoding(token, " ").replace(' ', '+')) },
        // "+" sent as it is reads as a blank: not the token given.
        { "the token's plus unencoded", u"u1"_s, u"?pageToken="_s + QString::fromLatin1(QUrl::toPercentEncoding(token, " +").replace(' ', '+')) },
        { "an unknown token", u"u1"_s, u"?pageToken=nope"_s },
        { "no token", u"u1"_s, QString() },
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        const http::Response response = send("GET", u"/v1/sync/pull"_s + c.query, c.userId);
        EXPECT_EQ(response.status, 400);
        EXPECT_EQ(parseJson(QByteArrayView(response.body)).value.value_or(Json())["error"], "Invalid page token");
    }
}

TEST_F(SyncRoutesTest, AScriptedTokenIsHandedOutAndReadFromItsFormEncoding)
{
    backend.sync().setPageSize(1);
    // One token is scripted but two are needed, as three rows at one to a page leave two pages to
    // ask for. The second token shows what follows when the script runs out.
    backend.sync().scriptPageTokens({ u"a b+c"_s });
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r1"_s, ServerNow));
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r2"_s, ServerNow));
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r3"_s, ServerNow));
    const Json first = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true));
    EXPECT_EQ(first["pageToken"], "a b+c");
    // The query is written out by hand, not built by pullResponse(), so the server's decoding is
    // checked against a fixed text: the plus is a blank and %2B is a plus.
    const http::Response second = send("GET", u"/v1/sync/pull?pageToken=a+b%2Bc"_s, u"u1"_s);
    ASSERT_EQ(second.status, 200);
    const Json page = parseJson(QByteArrayView(second.body)).value.value_or(Json());
    EXPECT_EQ(idsIn(page["recipes"]), QStringList { u"r2"_s });
    // The script is spent: the next token is the fake's own.
    EXPECT_NE(page["pageToken"], "a b+c");
    EXPECT_EQ(idsIn(pull(u"u1"_s, toQString(page["pageToken"]))["recipes"]), QStringList { u"r3"_s });
}

TEST_F(SyncRoutesTest, APushIsServedAlikeWhenTheLogKeepsNoBodies)
{
    // Turns off what is kept for the log, not what the route reads: the recipe still arrives, is
    // stored and comes back in the answer.
    backend.keepRequestBodies(false);
    const Json answer = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow) }) } }));
    EXPECT_EQ(idsIn(answer["recipes"]), QStringList { u"r1"_s });
    const LoggedRequest logged = backend.requestsTo(u"/v1/sync/push").constLast();
    // The backend's log and that of the HTTP server beneath it are separate, so both are checked
    // for the body.
    EXPECT_TRUE(logged.body.isEmpty());
    EXPECT_FALSE(logged.json);
    EXPECT_TRUE(backend.server().requests().constLast().body.isEmpty());
}

TEST_F(SyncRoutesTest, DeletionsRemoveTheRowAndTravelAsTombstonesUntilTheRowComesBack)
{
    push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow), recipe(u"r2"_s, ServerNow) }) } }));
    // Takes a cursor after both recipes. The pull below then has to give the deletion and nothing
    // else.
    const Json before = push(u"u1"_s, pushBody(std::nullopt, ServerNow, true));
    backend.advance(1s);
    const Json deleting = pushBody(cursorOf(before),
        backend.serverTime(),
        true,
        { { "deletions", Json::array({ { { "entity", "recipes" }, { "id", "r1" }, { "deletedAt", jsonString(iso(ServerNow)) } } }) } });
    const Json page = push(u"u1"_s, deleting);
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s));
    ASSERT_EQ(page["deletions"].size(), 1u);
    EXPECT_EQ(page["deletions"][0]["entity"], "recipes");
    EXPECT_EQ(page["deletions"][0]["id"], "r1");
    // r2 was written before the cursor and r1 is gone, so no recipe is left to send.
    EXPECT_TRUE(page["recipes"].empty());
    ASSERT_EQ(backend.sync().tombstones(u"u1"_s).size(), 1);
    EXPECT_EQ(backend.sync().tombstones(u"u1"_s)[0].id, u"r1");

    // Pushed again, it lives once more and its tombstone is gone.
    push(u"u1"_s, pushBody(std::nullopt, backend.serverTime(), false, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow.addSecs(5)) }) } }));
    // The copy is stamped five seconds after the deletion, which is why it counts as a new write.
    // A stamp at or before the deletion would be answered in "deletedElsewhere".
    EXPECT_TRUE(backend.sync().tombstones(u"u1"_s).isEmpty());
    EXPECT_EQ(idsIn(push(u"u1"_s, pushBody(cursorOf(page), backend.serverTime(), true))["recipes"]), QStringList { u"r1"_s });
}

TEST_F(SyncRoutesTest, ScriptedRejectionsAndDeletionsElsewhereAnswerTheNextPushOnly)
{
    // Scripts belong to one account and last for one push. The rejected row is named in the answer
    // and not stored, while the other row of the same push is stored as usual.
    backend.sync().scriptRejected(u"u1"_s, { { u"recipes"_s, u"r1"_s } });
    backend.sync().scriptDeletedElsewhere(u"u1"_s, { { u"shoppingListItems"_s, u"i9"_s } });
    // Another account's push takes nothing of the script.
    EXPECT_EQ(push(u"u2"_s, pushBody(std::nullopt, ServerNow, false))["rejected"], Json::array());

    const Json rows = { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow), recipe(u"r2"_s, ServerNow) }) } };
    const Json answer = push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, rows));
    EXPECT_EQ(answer["rejected"], Json::parse(R"([{"entity": "recipes", "id": "r1"}])"));
    ASSERT_EQ(answer["deletedElsewhere"].size(), 1u);
    EXPECT_EQ(answer["deletedElsewhere"][0]["entity"], "shoppingListItems");
    EXPECT_EQ(answer["deletedElsewhere"][0]["id"], "i9");
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s));
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"recipes", u"r2"_s));

    // The same rows again, with the script spent: r1 is now taken on its stamp like any other row.
    const Json again = push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, rows));
    EXPECT_EQ(again["rejected"], Json::array());
    EXPECT_EQ(again["deletedElsewhere"], Json::array());
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s));
}

TEST_F(SyncRoutesTest, AMalformedPushIsRefusedWholeAndStoresNothing)
{
    // A valid row that travels with nearly every bad body below. If the server stored rows as it
    // read them, this one would be left behind by a push that is refused for a later part.
    const Json good = recipe(u"r1"_s, ServerNow);
    struct Case
    {
        const char *what;
        Json body;
    };
    // The body without "clientTime" is written out because pushBody() always sets one. The bad
    // "lastSyncAt" goes through the members, which replace the null set before them.
    const Case cases[] = {
        { "not an object", Json::array() },
        { "no clientTime", { { "lastSyncAt", nullptr }, { "recipes", Json::array({ good }) } } },
        { "a lastSyncAt that is no time", pushBody(std::nullopt, ServerNow, false, { { "lastSyncAt", "yesterday" }, { "recipes", Json::array({ good }) } }) },
        { "a collection that is no array", pushBody(std::nullopt, ServerNow, false, { { "recipes", Json::array({ good }) }, { "tags", Json::object() } }) },
        { "a row without an id", pushBody(std::nullopt, ServerNow, false, { { "recipes", Json::array({ good, { { "title", "x" } } }) } }) },
        { "a deletion of an unknown entity",
            pushBody(std::nullopt,
                ServerNow,
                false,
                { { "recipes", Json::array({ good }) }, { "deletions", Json::array({ { { "entity", "pans" }, { "id", "p" } } }) } }) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Json answer = push(u"u1"_s, c.body, 400);
        EXPECT_TRUE(answer.contains("error"));
        EXPECT_FALSE(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s));
    }
    // No token is known for this user, so a well-formed push is turned away with 401 and not 400.
    EXPECT_EQ(send("POST", u"/v1/sync/push"_s, u"nobody"_s, pushBody(std::nullopt, ServerNow, true)).status, 401);
}

TEST_F(SyncRoutesTest, ACopyOfADeletedRowNotLaterThanTheDeletionIsAnsweredAsDeletedElsewhere)
{
    struct Case
    {
        const char *what;
        // The deleting device's clock minus the server's, and the pushing device's.
        qint64 deleterAheadSeconds;
        qint64 pusherAheadSeconds;
        // The pushed copy's stamp as the pushing device's clock reads it, relative to the server's time
        // of the deletion.
        qint64 stampSeconds;
        bool comesBack;
    };
    // Relative to the deletion, the edit falls at the stamp minus the pusher's lead: 1800 - 3600 =
    // -1800 is covered, and -1800 + 3600 = 1800 comes back. A deletion sent by a clock an hour
    // behind says -3600; taken as sent, it would let the edit at -60 return. Only an edit strictly
    // later than the deletion brings the row back.
    const Case cases[] = {
        { "the copy the deletion removed", 0, 0, -600, false },
        { "an edit made before the deletion", 0, 0, -60, false },
        { "an edit of the deletion's own moment", 0, 0, 0, false },
        { "an edit made after the deletion", 0, 0, 60, true },
        // An hour ahead, its stamp of 30 minutes after the deletion is 30 minutes before it.
        { "an edit by a clock an hour ahead", 0, 3600, 1800, false },
        { "an edit by a clock an hour behind", 0, -3600, -1800, true },
        // The deletion's own time is moved as well, so the deleting clock does not matter.
        { "an earlier edit, deleted by a clock an hour behind", -3600, 0, -60, false },
        { "a later edit, deleted by a clock an hour ahead", 3600, 0, 60, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A backend for each case, as the tombstone or the revived row of one case would decide
        // the next.
        FakeBackend fresh;
        fresh.setServerTime(ServerNow);
        fresh.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
        const QString token = fresh.issueToken(u"u1"_s);
        const auto client = fresh.client();
        // send() is tied to the fixture's backend and tokens, so these pushes build their own
        // request for the fresh server.
        const auto pushAs = [&](const Json &body) {
            http::Request request;
            request.method = "POST";
            request.url = fresh.url(u"/v1/sync/push");
            request.headers.append({ "Content-Type"_ba, "application/json"_ba });
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + token.toUtf8() });
            request.body = toJsonBytes(body);
            request.deadline = 5s;
            const http::Response response = QCoro::waitFor(client->send(request));
            EXPECT_EQ(response.status, 200) << response.body.toStdString();
            return parseJson(QByteArrayView(response.body)).value.value_or(Json());
        };
        fresh.sync().putRow(u"u1"_s, u"recipes", recipe(u"r1"_s, ServerNow.addSecs(-600)));

        const QDateTime deleterClock = ServerNow.addSecs(c.deleterAheadSeconds);
        pushAs(pushBody(std::nullopt,
            deleterClock,
            false,
            { { "deletions", Json::array({ { { "entity", "recipes" }, { "id", "r1" }, { "deletedAt", jsonString(iso(deleterClock)) } } }) } }));
        ASSERT_EQ(fresh.sync().tombstones(u"u1"_s).size(), 1);
        // Read from the store so the answer can be checked against the time the server kept, on
        // its own clock, and not the one the deleting device sent.
        const QDateTime deletedAt = fresh.sync().tombstones(u"u1"_s).first().deletedAt;

        // The push arrives after the deletion in every case. The outcome still depends on when the
        // copy was edited.
        fresh.advance(1s);
        const QDateTime pusherClock = fresh.serverTime().addSecs(c.pusherAheadSeconds);
        const Json answer
            = pushAs(pushBody(std::nullopt, pusherClock, false, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow.addSecs(c.stampSeconds)) }) } }));

        EXPECT_EQ(fresh.sync().row(u"u1"_s, u"recipes", u"r1"_s).has_value(), c.comesBack);
        EXPECT_EQ(fresh.sync().tombstones(u"u1"_s).isEmpty(), c.comesBack);
        // A copy covered by a deletion is reported as deleted elsewhere and not as stale too, so
        // the device gets one verdict for it.
        EXPECT_EQ(answer["stale"], Json::object());
        if (c.comesBack) {
            EXPECT_EQ(answer["deletedElsewhere"], Json::array());
        } else {
            ASSERT_EQ(answer["deletedElsewhere"].size(), 1u);
            EXPECT_EQ(answer["deletedElsewhere"][0]["entity"], "recipes");
            EXPECT_EQ(answer["deletedElsewhere"][0]["id"], "r1");
            EXPECT_EQ(toQString(answer["deletedElsewhere"][0]["deletedAt"]), iso(deletedAt));
        }
    }
}

// The devices delete a list's items with the list; the server does the same, so an item only another
// device held does not outlive its list there.
TEST_F(SyncRoutesTest, AListDeletionTakesItsItemsAndAnItemPushedIntoADeletedListIsAnsweredAsDeletedElsewhere)
{
    // Every item is stamped ServerNow unless a test step overrides it. The steps below depend on
    // that: the clock moves on, so these copies count as older than whatever happened since.
    const auto item = [](const QString &id, const QString &listId) {
        return Json { { "id", jsonString(id) }, { "listId", jsonString(listId) }, { "name", "Milk" }, { "updatedAt", jsonString(iso(ServerNow)) } };
    };
    const Json list { { "id", "groceries" }, { "name", "Groceries" }, { "updatedAt", jsonString(iso(ServerNow)) } };
    // The list "list_default" is never pushed here, and its item is accepted all the same. An item
    // is refused for a list known to be deleted, not for one the server has not seen.
    push(u"u1"_s,
        pushBody(std::nullopt,
            ServerNow,
            false,
            { { "shoppingLists", Json::array({ list }) },
                { "shoppingListItems", Json::array({ item(u"held"_s, u"groceries"_s), item(u"other"_s, u"list_default"_s) }) } }));

    backend.advance(1s);
    push(u"u1"_s,
        pushBody(std::nullopt, backend.serverTime(), false, { { "deletions", Json::array({ { { "entity", "shoppingLists" }, { "id", "groceries" } } }) } }));
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"held"_s).has_value());
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"other"_s).has_value());

    backend.advance(1s);
    const Json answer
        = push(u"u1"_s, pushBody(std::nullopt, backend.serverTime(), false, { { "shoppingListItems", Json::array({ item(u"late"_s, u"groceries"_s) }) } }));
    // The item's id is new and has no tombstone of its own. The tombstone of the list it names is
    // enough to refuse it.
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"late"_s).has_value());
    ASSERT_EQ(answer["deletedElsewhere"].size(), 1u);
    EXPECT_EQ(answer["deletedElsewhere"][0]["entity"], "shoppingListItems");
    EXPECT_EQ(answer["deletedElsewhere"][0]["id"], "late");

    // A newer copy of an item the server holds in another list, now in the deleted one (it moved with
    // its list to an id the account has deleted): answered as deleted, and the held copy goes too, so
    // that no device keeps it in a list none of them has.
    push(u"u1"_s, pushBody(std::nullopt, backend.serverTime(), false, { { "shoppingListItems", Json::array({ item(u"kept"_s, u"list_default"_s) }) } }));
    ASSERT_TRUE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"kept"_s).has_value());
    backend.advance(1s);
    Json intoDeleted = item(u"kept"_s, u"groceries"_s);
    // The copy must be newer than the held one. An older copy would just be stale, as the step
    // after this one shows.
    intoDeleted["updatedAt"] = jsonString(iso(backend.serverTime()));
    const Json gone = push(u"u1"_s, pushBody(std::nullopt, backend.serverTime(), false, { { "shoppingListItems", Json::array({ intoDeleted }) } }));
    ASSERT_EQ(gone["deletedElsewhere"].size(), 1u);
    EXPECT_EQ(gone["deletedElsewhere"][0]["id"], "kept");
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"kept"_s).has_value());
    // Devices that already hold the item learn of its removal only through the feed, so dropping
    // the row is not enough: it needs a tombstone.
    bool tombstoned = false;
    for (const SyncTombstone &tombstone : backend.sync().tombstones(u"u1"_s)) {
        tombstoned = tombstoned || (tombstone.entity == u"shoppingListItems"_s && tombstone.id == u"kept"_s);
    }
    EXPECT_TRUE(tombstoned);

    // An older copy of an item that the server holds, newer, in a list that lives (the item moved
    // with its list to another id) is only stale: the item is not answered as deleted.
    backend.advance(1s);
    Json moved = item(u"other"_s, u"list_default~1"_s);
    moved["updatedAt"] = jsonString(iso(backend.serverTime()));
    push(u"u1"_s,
        pushBody(std::nullopt,
            backend.serverTime(),
            false,
            { { "shoppingLists",
                  Json::array({ Json { { "id", "list_default~1" }, { "name", "Mine" }, { "updatedAt", jsonString(iso(backend.serverTime())) } } }) },
                { "shoppingListItems", Json::array({ moved }) } }));
    // By now the item has moved to the other list, so deleting its former list leaves it alone.
    push(u"u1"_s,
        pushBody(std::nullopt, backend.serverTime(), false, { { "deletions", Json::array({ { { "entity", "shoppingLists" }, { "id", "list_default" } } }) } }));
    const Json older
        = push(u"u1"_s, pushBody(std::nullopt, backend.serverTime(), false, { { "shoppingListItems", Json::array({ item(u"other"_s, u"list_default"_s) }) } }));
    EXPECT_TRUE(older["deletedElsewhere"].empty());
    // The copy names a deleted list, as the one above did, but here the server holds a newer
    // version. That comparison decides, so the item survives and the copy is stale.
    EXPECT_EQ(older["stale"]["shoppingListItems"], Json::array({ "other" }));
    ASSERT_TRUE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"other"_s).has_value());
    EXPECT_EQ(toQString(backend.sync().row(u"u1"_s, u"shoppingListItems", u"other"_s)->row["listId"]), u"list_default~1"_s);

    // The list made again after its deletion takes items again, in the same push.
    backend.advance(1s);
    // The list needs a stamp later than its deletion to come back. The item pushed with it is
    // stamped ServerNow, a second before that deletion, and is still taken: what counts for an
    // item is whether its list lives, not how the item's time compares with the deletion of the
    // list.
    Json madeAgain = list;
    madeAgain["updatedAt"] = jsonString(iso(backend.serverTime()));
    push(u"u1"_s,
        pushBody(std::nullopt,
            backend.serverTime(),
            false,
            { { "shoppingLists", Json::array({ madeAgain }) }, { "shoppingListItems", Json::array({ item(u"again"_s, u"groceries"_s) }) } }));
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"shoppingListItems", u"again"_s).has_value());
}

// A deletion reaches as far as the later of its own time and the stamp of the copy it removed.
// Here these are ServerNow and ServerNow + 60, so a copy at 60 is covered and one at 61 is a new
// write. Going by the deletion's time alone, the removed copy would come back with the next push
// of the device that made it.
TEST_F(SyncRoutesTest, ADeletionCoversTheCopyItRemovedEvenWhenThatCopyIsStampedLater)
{
    // Another device's edit, stamped a minute after the moment this device deletes the row.
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"r1"_s, ServerNow.addSecs(60)));
    // The deletion is carried out although the stored row has a later stamp; unlike a pushed row,
    // it is not weighed against it.
    push(u"u1"_s,
        pushBody(std::nullopt,
            ServerNow,
            false,
            { { "deletions", Json::array({ { { "entity", "recipes" }, { "id", "r1" }, { "deletedAt", jsonString(iso(ServerNow)) } } }) } }));

    // The editing device sends its copy again: it is what the deletion removed.
    const Json again = push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow.addSecs(60)) }) } }));
    EXPECT_EQ(again["deletedElsewhere"].size(), 1u);
    EXPECT_FALSE(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s));
    // An edit after that copy is a new write.
    push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "recipes", Json::array({ recipe(u"r1"_s, ServerNow.addSecs(61)) }) } }));
    EXPECT_TRUE(backend.sync().row(u"u1"_s, u"recipes", u"r1"_s));
}

TEST_F(SyncRoutesTest, TheHistoryListsEveryAcceptedWriteAndDeletionWithItsCorrectedTime)
{
    // The pushing device's clock is an hour ahead of the server's.
    const QDateTime deviceNow = ServerNow.addSecs(3600);
    backend.sync().putRow(u"u2"_s, u"recipes", recipe(u"theirs"_s, ServerNow));
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"kept"_s, ServerNow.addSecs(60)));
    push(u"u1"_s,
        pushBody(std::nullopt,
            deviceNow,
            false,
            { { "recipes",
                  Json::array({
                      recipe(u"r1"_s, deviceNow.addSecs(-10)),
                      // Older than the stored copy: stale, and no write.
                      recipe(u"kept"_s, deviceNow),
                      // Another account's id: a conflict, and no write.
                      recipe(u"theirs"_s, deviceNow),
                  }) },
                { "deletions", Json::array({ { { "entity", "tags" }, { "id", "t1" }, { "deletedAt", jsonString(iso(deviceNow.addSecs(-5))) } } }) } }));
    // Recorded at the server's time as it stands, so it covers the copy at ServerNow - 10 that is
    // pushed next.
    backend.sync().putDeletion(u"u1"_s, u"recipes", u"r1"_s);
    // Covered by that deletion: deleted elsewhere, and no write.
    push(u"u1"_s, pushBody(std::nullopt, deviceNow, false, { { "recipes", Json::array({ recipe(u"r1"_s, deviceNow.addSecs(-10)) }) } }));

    const QList<SyncHistoryEntry> history = backend.sync().history(u"u1"_s);
    // The loop indexes expected by the length of the history, so a different length must end the
    // test before it reads past the four entries.
    ASSERT_EQ(history.size(), 4);
    using Kind = SyncHistoryEntry::Kind;
    // In the order written: the seeded row, then the rows of the push ahead of its deletions, then
    // the deletion made directly. The corrected times are not in order, and need not be.
    const struct
    {
        Kind kind;
        QString collection;
        QString id;
        QDateTime correctedAt;
    } expected[] = {
        { Kind::Row, u"recipes"_s, u"kept"_s, ServerNow.addSecs(60) },
        { Kind::Row, u"recipes"_s, u"r1"_s, ServerNow.addSecs(-10) },
        { Kind::Deletion, u"tags"_s, u"t1"_s, ServerNow.addSecs(-5) },
        { Kind::Deletion, u"recipes"_s, u"r1"_s, ServerNow },
    };
    for (qsizetype i = 0; i < history.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history[i].kind, expected[i].kind);
        EXPECT_EQ(history[i].collection, expected[i].collection);
        EXPECT_EQ(history[i].id, expected[i].id);
        EXPECT_EQ(history[i].correctedAt, expected[i].correctedAt);
        // A deletion has no contents to keep, so its entry carries a null row.
        EXPECT_EQ(history[i].row.is_null(), expected[i].kind == Kind::Deletion);
        if (i > 0) {
            // Write times rise strictly even though the test never advances the clock. The feed's
            // cursors depend on this.
            EXPECT_LT(history[i - 1].writtenAt, history[i].writtenAt);
        }
    }
    EXPECT_EQ(history[1].row["title"], "Recipe r1");
    // The conflicting push by the first account must leave no trace in the owner's history.
    EXPECT_EQ(backend.sync().history(u"u2"_s).size(), 1);

    // From here on entries are still listed with their ids, but without a copy of the row.
    backend.sync().keepHistoryRows(false);
    backend.sync().putRow(u"u1"_s, u"recipes", recipe(u"light"_s, ServerNow));
    EXPECT_TRUE(backend.sync().history(u"u1"_s).last().row.is_null());
    EXPECT_EQ(backend.sync().history(u"u1"_s).last().id, u"light"_s);
}

TEST_F(SyncRoutesTest, ADeletedAccountLeavesNothingBehind)
{
    push(u"u1"_s, pushBody(std::nullopt, ServerNow, false, { { "cookbooks", Json::array({ cookbook(u"starter"_s, ServerNow) }) } }));
    // Rows, history and the claim on global ids all have to go. If the claim outlived the account,
    // the push below would report "starter" as a conflict with an owner that is no longer there.
    backend.deleteAccount(u"u1"_s);
    EXPECT_TRUE(backend.sync().rows(u"u1"_s, u"cookbooks").isEmpty());
    EXPECT_TRUE(backend.sync().history(u"u1"_s).isEmpty());
    // Its global ids are free for others.
    EXPECT_EQ(push(u"u2"_s, pushBody(std::nullopt, ServerNow, false, { { "cookbooks", Json::array({ cookbook(u"starter"_s, ServerNow) }) } }))["conflicts"],
        Json::object());
}

} // namespace
} // namespace bw::test
