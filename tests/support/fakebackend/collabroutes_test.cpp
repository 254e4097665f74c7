/*
 * Pushes and pulls as three accounts against a backend whose clock is set by hand, and compares
 * the answers with the rows the backend holds. Stage puts one list and one item in place without
 * sharing them, so each test grants the member's permission itself before it sends anything. The
 * first test runs a table of permissions against changes; the second follows a cursor through
 * writes made by someone else.
 */
#include "tests/support/fakebackend/collabroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The body is null when the response was not readable JSON, so a check on it fails instead of the
// parser throwing.
struct Answer
{
    int status = 0;
    Json body;
};

// A family of two with the owner's list of one item, and an account outside it.
struct Stage
{
    // The rows are put with the clock at 10:00:00.000, so the list is written at .000 and the item
    // at .001. Their "updatedAt" of 09:00 is a separate time, the one a pushed row's age is
    // measured against. The list has to be put before a test may call shareList() on it.
    Stage()
    {
        backend.setServerTime(QDateTime::fromString(u"2026-12-28T10:00:00.000Z"_s, Qt::ISODateWithMs));
        for (const QString &id : { u"owner"_s, u"member"_s, u"stranger"_s }) {
            backend.addAccount({ .id = id, .email = id + u"@example.org"_s });
            tokens.insert(id, backend.issueToken(id));
        }
        backend.collab().makeFamily(u"owner"_s, { u"member"_s });
        backend.collab().putList(u"owner"_s, Json { { "id", "l" }, { "name", "Groceries" }, { "updatedAt", "2026-12-28T09:00:00.000Z" } });
        backend.collab().putItem(Json {
            { "id", "milk" }, { "listId", "l" }, { "name", "Milk" }, { "isChecked", false }, { "sortOrder", 0 }, { "updatedAt", "2026-12-28T09:00:00.000Z" } });
    }

    // Signs the request with the token of userId and waits for the answer. The path may carry a
    // query; a null body is sent as no bytes.
    Answer send(const QByteArray &method, const QString &path, const QString &userId, const Json &body = Json())
    {
        http::Request request;
        request.method = method;
        request.url = backend.url(path);
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        request.headers.append({ "Authorization"_ba, "Bearer "_ba + tokens.value(userId).toUtf8() });
        request.body = body.is_null() ? QByteArray() : toJsonBytes(body);
        request.deadline = 5s;
        const http::Response response = QCoro::waitFor(client->send(request));
        return { response.status, parseJson(QByteArrayView(response.body)).value.value_or(Json()) };
    }
    // Leaves out "since", so the answer covers every row the account may see except those this
    // push wrote.
    Answer push(const QString &userId, const Json &lists, const Json &items)
    {
        return send("POST", u"/v1/collab/push"_s, userId, Json { { "lists", lists }, { "items", items } });
    }

    // The client is made from the backend, so the backend is declared first and destroyed last.
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    QHash<QString, QString> tokens;
};

// Repeats the item Stage put, but with "updatedAt" 09:30 instead of 09:00, so a push is not
// refused for its age unless the case sets an earlier time. The changes replace members or add new
// ones such as "deletedAt".
Json milkWith(std::initializer_list<std::pair<const char *, Json>> changes)
{
    Json row {
        { "id", "milk" }, { "listId", "l" }, { "name", "Milk" }, { "isChecked", false }, { "sortOrder", 0 }, { "updatedAt", "2026-12-28T09:30:00.000Z" }
    };
    for (const auto &[member, value] : changes) {
        row[member] = value;
    }
    return row;
}

TEST(CollabRoutesTest, TakesOnlyWhatTheMembersPermissionAllowsAndAnswersTheRestAsHeld)
{
    // Each row fills either lists or items and leaves the other empty; the checks below use that
    // to know which of the two to look at. taken says whether the backend's row must differ
    // afterwards.
    struct Case
    {
        const char *name;
        QString permission;
        Json lists;
        Json items;
        bool taken;
    };
    const Json renamed = Json::array({ Json { { "id", "l" }, { "name", "Renamed" }, { "updatedAt", "2026-12-28T09:30:00.000Z" } } });
    const Json none = Json::array();
    // In the last row "add" would allow the new name; it is refused because 08:00 is earlier than
    // the 09:00 held.
    const Case cases[] = {
        { "check ticks", u"check"_s, none, Json::array({ milkWith({ { "isChecked", true } }) }), true },
        { "check renames the item", u"check"_s, none, Json::array({ milkWith({ { "name", "Oat milk" } }) }), false },
        { "check removes the item", u"check"_s, none, Json::array({ milkWith({ { "deletedAt", "2026-12-28T09:30:00.000Z" } }) }), false },
        { "check renames the list", u"check"_s, renamed, none, false },
        { "read ticks", u"read"_s, none, Json::array({ milkWith({ { "isChecked", true } }) }), false },
        { "add renames the item", u"add"_s, none, Json::array({ milkWith({ { "name", "Oat milk" } }) }), true },
        { "add renames the list", u"add"_s, renamed, none, false },
        { "full renames the list", u"full"_s, renamed, none, true },
        { "an older copy", u"add"_s, none, Json::array({ milkWith({ { "name", "Oat milk" }, { "updatedAt", "2026-12-28T08:00:00.000Z" } }) }), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Stage for each row, or a change taken in one case would be the held state of the
        // next.
        Stage stage;
        FakeBackend &server = stage.backend;
        server.collab().shareList(u"owner"_s, u"l"_s, u"member"_s, c.permission);
        // Copies made before the push, so they still show the earlier state when compared.
        const Json listBefore = server.collab().list(u"l"_s)->row;
        const Json itemBefore = server.collab().item(u"milk"_s)->row;

        const Answer answer = stage.push(u"member"_s, c.lists, c.items);

        ASSERT_EQ(answer.status, 200);
        // The answer names the member's permission whether or not the row was taken.
        EXPECT_EQ(answer.body["permissions"], (Json { { "l", c.permission.toStdString() } }));
        const bool listChanged = server.collab().list(u"l"_s)->row != listBefore;
        const bool itemChanged = server.collab().item(u"milk"_s)->row != itemBefore;
        EXPECT_EQ(listChanged || itemChanged, c.taken);
        if (!c.taken) {
            // What was not taken comes back as the server holds it.
            const Json held = c.lists.empty() ? itemBefore : listBefore;
            const Json &answered = c.lists.empty() ? answer.body["items"] : answer.body["lists"];
            // Looks for the whole held row, not just its id, so an answer that echoed the pushed
            // row would fail.
            EXPECT_NE(std::find(answered.begin(), answered.end(), held), answered.end()) << answer.body.dump();
        }
    }
}

TEST(CollabRoutesTest, AnswersOnlyTheListsOfTheAccountAndWhatChangedAfterTheCursor)
{
    Stage stage;
    FakeBackend &backend = stage.backend;
    const auto send = [&stage](const QByteArray &method, const QString &path, const QString &userId) { return stage.send(method, path, userId); };
    const auto push = [&stage](const QString &userId, const Json &lists, const Json &items) { return stage.push(userId, lists, items); };
    backend.collab().shareList(u"owner"_s, u"l"_s, u"member"_s, u"add"_s);
    const Answer first = send("GET", u"/v1/collab/pull"_s, u"member"_s);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["lists"].size(), 1u);
    EXPECT_EQ(first.body["items"].size(), 1u);
    // This is 10:00:00.001, the time of the item's write: the last write is later than the clock's
    // 10:00:00.000, and the answer takes the later of the two.
    const QString cursor = toQString(first.body["serverTime"]);

    // The cursor holds colons, so it is percent-encoded for the query. Nothing is strictly later
    // than .001, hence the empty arrays.
    const Answer nothingNew = send("GET", u"/v1/collab/pull?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(cursor)), u"member"_s);
    EXPECT_TRUE(nothingNew.body["lists"].empty());
    EXPECT_TRUE(nothingNew.body["items"].empty());

    // The owner's tick, written with the server clock standing still, still comes after the cursor.
    ASSERT_EQ(push(u"owner"_s, Json::array(), Json::array({ milkWith({ { "isChecked", true } }) })).status, 200);
    // The tick was written at .002 although the clock still says .000, as each write goes 1 ms
    // past the last one.
    const Answer tick = send("GET", u"/v1/collab/pull?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(cursor)), u"member"_s);
    ASSERT_EQ(tick.body["items"].size(), 1u);
    EXPECT_EQ(tick.body["items"][0]["isChecked"], true);

    // So does one written at the very time of an answer given after the clock moved on from the last
    // write: the answer's time is then no write's, and the next write comes after it.
    backend.advance(1min);
    // The clock is now at 10:01:00.000 and the answer gives that time, which it also keeps as the
    // last write. The owner's next push therefore gets .001; at .000 it would not count as later
    // than this cursor, and the member would miss it.
    const QString later = toQString(send("GET", u"/v1/collab/pull"_s, u"member"_s).body["serverTime"]);
    ASSERT_EQ(push(u"owner"_s, Json::array(), Json::array({ milkWith({ { "isChecked", false }, { "updatedAt", "2026-12-28T09:40:00.000Z" } }) })).status, 200);
    const Answer untick = send("GET", u"/v1/collab/pull?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(later)), u"member"_s);
    ASSERT_EQ(untick.body["items"].size(), 1u);
    EXPECT_EQ(untick.body["items"][0]["isChecked"], false);

    // Someone outside the family sees nothing of it, and cannot write into it.
    const Answer stranger = push(u"stranger"_s, Json::array(), Json::array({ milkWith({ { "name", "Mine now" } }) }));
    // The refusal is silent: neither the held item nor the list's permission reaches an account
    // that takes no part in the list.
    EXPECT_TRUE(stranger.body["items"].empty());
    EXPECT_TRUE(stranger.body["permissions"].empty());
    EXPECT_EQ(backend.collab().item(u"milk"_s)->row["name"], "Milk");

    // The member may add items here, so the 400 comes from the id being a number and not text.
    EXPECT_EQ(push(u"member"_s, Json::array(), Json::array({ Json { { "id", 7 }, { "listId", "l" } } })).status, 400);
}

} // namespace
} // namespace bw::test
