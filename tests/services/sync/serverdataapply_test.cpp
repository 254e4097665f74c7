#include "app/services/sync/serverdataapply.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/services/sync/quietwindow.h"
#include "app/services/sync/rowwriters.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/sync/librarydump.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::sync {
namespace {

qint64 millisOf(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}
qint64 secsOf(const char *iso)
{
    return millisOf(iso) / 1000;
}

Json page(const char *text)
{
    return Json::parse(text);
}

// A library file of its own per test, written to by pages as the sync would write them.
class ServerDataApplyTest : public ::testing::Test
{
protected:
    ServerDataApplyTest()
        : database(folders.path(u"library.sqlite"_s), clock)
        , quiet(clock)
        , applier({ .database = database, .clock = clock, .holdRemoteAction = [this] { return quiet.hold(); } })
    {
        QCoro::waitFor(database.run([](Executor &) {}));
        // The run started at 09:30:00.700; its page arrives a second later.
        clock.setMillis(millisOf("2026-06-01T09:30:00.700Z"));
        runStart = clock.nowLocal();
        clock.advanceMillis(1000);
        QDir(folders.base()).mkpath(u"images"_s);
    }

    int applyPage(const Json &json, ApplyOptions options = {})
    {
        return QCoro::waitFor(applier.applyServerData(json, runStart, std::move(options)));
    }
    int applyPage(const char *text, ApplyOptions options = {})
    {
        return applyPage(page(text), std::move(options));
    }
    // The failure of a page that must not apply.
    std::exception_ptr failureOf(const Json &json)
    {
        return test::outcomeOf(applier.applyServerData(json, runStart, {})).failure;
    }

    void execute(const QString &sql, const SqlValues &parameters = {})
    {
        QCoro::waitFor(database.run([sql, parameters](Executor &executor) { executor.execute(sql, parameters); }));
    }
    // The first column of the first row, as displayed; "absent" when there is no row.
    QString valueOf(const QString &sql, const SqlValues &parameters = {})
    {
        return QCoro::waitFor(database.run([sql, parameters](Executor &executor) {
            const std::optional<ResultRow> row = executor.selectFirst(sql, parameters);
            return row ? row->values().at(0).toDisplayString() : u"absent"_s;
        }));
    }
    qint64 countOf(const QString &sql, const SqlValues &parameters = {})
    {
        return valueOf(sql, parameters).toLongLong();
    }
    QString dump()
    {
        return QCoro::waitFor(test::libraryDump(database));
    }

    // A local recipe in "starter", last edited well before the run.
    void addRecipe(const QString &id, const std::optional<QString> &imagePath = std::nullopt, const std::optional<QString> &serverPath = std::nullopt)
    {
        execute(u"INSERT INTO recipes (id, cookbook_id, title, image_path, image_server_path, updated_at) VALUES (?, 'starter', 'Local', ?, ?, ?)"_s,
            { id, imagePath ? SqlValue(*imagePath) : SqlValue(), serverPath ? SqlValue(*serverPath) : SqlValue(), secsOf("2026-06-01T08:00:00Z") });
    }
    // A non-empty photo file in the documents' images folder.
    QString photoFile(const QString &name)
    {
        const QString path = folders.path(u"images/"_s + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xff\xd8\xff\xe0 not much of a photo");
        return path;
    }

    test::TestFolders folders;
    FakeClock clock;
    AppDatabase database;
    QuietWindow quiet;
    ServerDataApply applier;
    QDateTime runStart;
};

// --- Acceptance and skew ---------------------------------------------------------------------------

TEST_F(ServerDataApplyTest, ServerUpdateTimesAreMovedByTheSkewAndCappedBeforeTheRunStart)
{
    struct Case
    {
        const char *name;
        std::optional<const char *> serverTime;
        const char *updatedAt;
        const char *stored;
    };
    // The page arrives at 09:30:01.700 device time; the cap is 09:29:56.700, stored as 09:29:56.
    const Case cases[] = {
        { "an hour ahead, long before the run", "2026-06-01T10:30:01.700Z", "2026-06-01T10:00:00Z", "2026-06-01T09:00:00Z" },
        { "an hour ahead, just before the page", "2026-06-01T10:30:01.700Z", "2026-06-01T10:30:00Z", "2026-06-01T09:29:56Z" },
        { "without a server time", std::nullopt, "2026-06-01T09:00:00Z", "2026-06-01T09:00:00Z" },
        { "without a server time, in the future", std::nullopt, "2026-06-01T09:40:00Z", "2026-06-01T09:29:56Z" },
        { "an unreadable server time", "half past ten", "2026-06-01T09:40:00Z", "2026-06-01T09:29:56Z" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json json = page(R"({"mealPlans": [{"id": "m1", "date": "2026-06-02T00:00:00Z"}]})");
        json["mealPlans"][0]["updatedAt"] = c.updatedAt;
        if (c.serverTime) {
            json["serverTime"] = *c.serverTime;
        }
        execute(u"DELETE FROM meal_plans"_s);
        EXPECT_EQ(applyPage(json), 1);
        EXPECT_EQ(countOf(u"SELECT updated_at FROM meal_plans WHERE id = 'm1'"_s), secsOf(c.stored));
    }
}

TEST_F(ServerDataApplyTest, TwoPagesOfOneRunShareTheRunStartButEachHasItsOwnSkew)
{
    EXPECT_EQ(applyPage(R"({"serverTime": "2026-06-01T10:30:01.700Z",
        "shoppingLists": [{"id": "l1", "name": "A", "updatedAt": "2026-06-01T10:00:00Z"}]})"),
        1);
    clock.advanceMillis(1000);
    EXPECT_EQ(applyPage(R"({"serverTime": "2026-06-01T11:30:02.700Z",
        "shoppingLists": [{"id": "l2", "name": "B", "updatedAt": "2026-06-01T11:00:00Z"}]})"),
        1);
    EXPECT_EQ(countOf(u"SELECT updated_at FROM shopping_lists WHERE id = 'l1'"_s), secsOf("2026-06-01T09:00:00Z"));
    EXPECT_EQ(countOf(u"SELECT updated_at FROM shopping_lists WHERE id = 'l2'"_s), secsOf("2026-06-01T09:00:00Z"));
}

TEST_F(ServerDataApplyTest, ALocalRowStampedInTheRunStartsSecondIsKeptAndOneASecondEarlierIsNot)
{
    execute(u"INSERT INTO shopping_lists (id, name, updated_at) VALUES ('same', 'Mine', ?), ('before', 'Mine', ?)"_s,
        { secsOf("2026-06-01T09:30:00Z"), secsOf("2026-06-01T09:29:59Z") });
    EXPECT_EQ(applyPage(R"({"shoppingLists": [
        {"id": "same", "name": "Theirs", "updatedAt": "2026-06-01T09:00:00Z"},
        {"id": "before", "name": "Theirs", "updatedAt": "2026-06-01T09:00:00Z"}]})"),
        1);
    EXPECT_EQ(valueOf(u"SELECT name FROM shopping_lists WHERE id = 'same'"_s), u"'Mine'");
    EXPECT_EQ(valueOf(u"SELECT name FROM shopping_lists WHERE id = 'before'"_s), u"'Theirs'");
}

TEST_F(ServerDataApplyTest, ATagTouchedAfterTheRunStartIsKeptAndOneTouchedBeforeIsOverwritten)
{
    const auto touchAt = [this](const QString &id, qint64 offsetMillis) {
        clock.setMillis(runStart.toMSecsSinceEpoch() + offsetMillis);
        QCoro::waitFor(database.run([id](Executor &executor) {
            executor.execute(u"INSERT INTO tags (id, name) VALUES (?, 'Mine')"_s, { id });
            SyncJournal::touch(executor, JournalEntity::tags, id);
        }));
    };
    touchAt(u"after"_s, 1);
    touchAt(u"before"_s, -1);
    clock.setMillis(runStart.toMSecsSinceEpoch() + 1000);
    // The owner prefix is cut before the test.
    EXPECT_EQ(applyPage(R"({"tags": [{"id": "o1:after", "name": "Theirs"}, {"id": "before", "name": "Theirs"}]})"), 1);
    EXPECT_EQ(valueOf(u"SELECT name FROM tags WHERE id = 'after'"_s), u"'Mine'");
    EXPECT_EQ(valueOf(u"SELECT name FROM tags WHERE id = 'before'"_s), u"'Theirs'");
}

TEST_F(ServerDataApplyTest, ARecipeInTheSkipMapIsNeitherWrittenNorCountedEvenWhenNewer)
{
    addRecipe(u"r1"_s);
    const char *text = R"({"recipes": [{"id": "r1", "cookbookId": "starter", "title": "Newer", "updatedAt": "2026-06-01T09:29:00Z"},
        {"id": "r2", "cookbookId": "starter", "title": "Other"}]})";
    EXPECT_EQ(applyPage(text, { .skip = { { u"recipes"_s, { u"r1"_s } } } }), 1);
    EXPECT_EQ(applyPage(text, { .skipRecipeIds = { u"r1"_s, u"r2"_s } }), 0);
    EXPECT_EQ(valueOf(u"SELECT title FROM recipes WHERE id = 'r1'"_s), u"'Local'");
}

// --- A page is whole or nothing --------------------------------------------------------------------

TEST_F(ServerDataApplyTest, AValueOfTheWrongTypeRollsTheWholePageBack)
{
    const char *cases[] = {
        R"({"mealPlans": [{"id": 7, "date": "2026-06-02T00:00:00Z"}]})",
        R"({"tags": [{"id": "t9", "name": "T", "sortOrder": "3"}]})",
        R"({"shoppingListItems": [{"id": "i9", "listId": "list_default", "name": "Milk", "isChecked": 1}]})",
        R"({"recipes": [{"id": "r9", "cookbookId": "starter", "title": "T", "recipeTags": "tag_vegan"}]})",
        R"({"deletions": [{"entity": "recipes", "id": "r1"}, 7]})",
        R"({"recipes": [{"id": "r9", "cookbookId": "starter", "title": 12}]})",
    };
    addRecipe(u"r1"_s);
    const QString before = dump();
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        // Rows that would be written before the fault reach the library only if the page is not whole.
        Json json = page(text);
        json["cookbooks"] = page(R"([{"id": "c9", "name": "Written first"}])");
        json["categories"] = page(R"([{"id": "cat9", "name": "Written first"}])");
        EXPECT_TRUE(failureOf(json));
        EXPECT_EQ(dump(), before);
        // The quiet window still ends 800 ms after the failed page.
        EXPECT_TRUE(quiet.quiet());
        clock.advanceMillis(799);
        EXPECT_TRUE(quiet.quiet());
        clock.advanceMillis(2);
        EXPECT_FALSE(quiet.quiet());
    }
}

TEST_F(ServerDataApplyTest, ChildListsThatAreNotListsAreIgnoredAndRowsMissingARequiredValueAreDropped)
{
    addRecipe(u"r1"_s);
    execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i1', 'r1', 0, 'Salt')"_s);
    execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s1', 'r1', 0, 'Stir')"_s);
    EXPECT_EQ(applyPage(R"({"recipes": [
            {"id": "r1", "cookbookId": "starter", "title": "Kept children", "ingredients": "none", "steps": {"id": "s2"}},
            {"id": "r2", "cookbookId": "starter", "title": "Skipped elements", "ingredients": [3, {"id": "i2", "name": "Pepper"}, {"name": "No id"}]},
            {"id": "r3", "title": "No cookbook"},
            "not a row"],
        "shoppingListItems": [{"id": "i5", "listId": "list_default", "name": "  "}, {"id": "i6", "name": "No list"}],
        "mealPlans": [{"id": "m1", "date": null}],
        "categories": [{"id": "cat1"}]})"),
        2);
    EXPECT_EQ(valueOf(u"SELECT group_concat(id) FROM ingredients WHERE recipe_id = 'r1'"_s), u"'i1'");
    EXPECT_EQ(valueOf(u"SELECT group_concat(id) FROM steps WHERE recipe_id = 'r1'"_s), u"'s1'");
    EXPECT_EQ(valueOf(u"SELECT group_concat(id) FROM ingredients WHERE recipe_id = 'r2'"_s), u"'i2'");
    EXPECT_EQ(countOf(u"SELECT count(*) FROM recipes WHERE id = 'r3'"_s), 0);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM shopping_list_items WHERE id IN ('i5', 'i6')"_s), 0);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM meal_plans"_s), 0);
}

} // namespace
} // namespace bw::sync
