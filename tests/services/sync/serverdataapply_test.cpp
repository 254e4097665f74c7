/*
 * Checks how pages of server data are written into a local library: which rows win over local
 * ones, how times and names are adjusted, what becomes of photo paths, and what a deletion takes
 * with it. A test prepares rows by plain SQL, applies JSON at a time set by hand, and reads the
 * result back by SQL. The run start recorded by the fixture lies one second before the page
 * arrives, and the tests lean on that gap to place edits before, at or after it. The returned
 * count is checked beside the stored values, since it tells a written row from one kept or
 * dropped.
 */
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

// Milliseconds since the epoch, the unit the clock is set in. The times passed here end in Z, so
// the result does not depend on the time zone of the machine that runs the tests.
qint64 millisOf(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}
// Whole seconds, the unit of the library's time columns. The division drops the fraction:
// 09:29:56.700 becomes 09:29:56, which is why expected values in the tests carry no milliseconds.
qint64 secsOf(const char *iso)
{
    return millisOf(iso) / 1000;
}

// Parses any JSON text, not only a whole page: tests also use it for a bare list to put under a
// key, for a single deletion entry, and for a lone number that must make the call fail.
Json page(const char *text)
{
    return Json::parse(text);
}

// A library file of its own per test, written to by pages as the sync would write them.
class ServerDataApplyTest : public ::testing::Test
{
protected:
    // The applier gets references to the database and the clock, and a callback that takes a hold
    // on the quiet window. The tests can therefore ask the same window afterwards whether applying
    // a page held it.
    ServerDataApplyTest()
        : database(folders.path(u"library.sqlite"_s), clock)
        , quiet(clock)
        , applier({ .database = database, .clock = clock, .holdRemoteAction = [this] { return quiet.hold(); } })
    {
        // An empty task is run and waited for first, so that whatever the database does ahead of
        // its first task is finished before the clock is set to the run's time.
        QCoro::waitFor(database.run([](Executor &) {}));
        // The run started at 09:30:00.700; its page arrives a second later.
        clock.setMillis(millisOf("2026-06-01T09:30:00.700Z"));
        // Taken between the two clock settings: the run start stays at 09:30:00.700 while the
        // clock goes on to 09:30:01.700. Tests that move the clock later do not change it.
        runStart = clock.nowLocal();
        clock.advanceMillis(1000);
        // photoFile() writes into this folder, and opening a file for writing does not create
        // missing folders.
        QDir(folders.base()).mkpath(u"images"_s);
    }

    // Applies one page as part of the run begun at runStart and blocks until it is done. The
    // result is the number of rows and deletions that took effect; a failed page throws here, so
    // tests that expect a failure go through failureOf() instead.
    int applyPage(const Json &json, ApplyOptions options = {})
    {
        return QCoro::waitFor(applier.applyServerData(json, runStart, std::move(options)));
    }
    // Takes the text of a page. The overload matters because a string literal also converts to
    // Json as a plain JSON string; with this one a literal is an exact match and gets parsed.
    int applyPage(const char *text, ApplyOptions options = {})
    {
        return applyPage(page(text), std::move(options));
    }
    // The failure of a page that must not apply.
    std::exception_ptr failureOf(const Json &json)
    {
        // The outcome holds the exception instead of throwing it. A null pointer means that the
        // page applied, so callers test the result as a truth value.
        return test::outcomeOf(applier.applyServerData(json, runStart, {})).failure;
    }

    // Writes straight to the tables, past the applier and the journal. A row made this way carries
    // no journal mark unless the test adds one, so only its own columns can speak for it when a
    // page arrives.
    void execute(const QString &sql, const SqlValues &parameters = {})
    {
        QCoro::waitFor(database.run([sql, parameters](Executor &executor) { executor.execute(sql, parameters); }));
    }
    // The first column of the first row, as displayed; "absent" when there is no row.
    QString valueOf(const QString &sql, const SqlValues &parameters = {})
    {
        // Waiting for the task before returning keeps the helper synchronous: a value read after
        // applyPage() is the one that page left. Display form puts text in single quotes, shows
        // numbers bare and null as NULL, so the text '3' and the number 3 compare as different.
        return QCoro::waitFor(database.run([sql, parameters](Executor &executor) {
            const std::optional<ResultRow> row = executor.selectFirst(sql, parameters);
            return row ? row->values().at(0).toDisplayString() : u"absent"_s;
        }));
    }
    // For numeric columns and counts. Text that is no number, including NULL and "absent", reads
    // as 0, so where 0 is expected the row's presence has to be established by another check, such
    // as the count returned by applyPage().
    qint64 countOf(const QString &sql, const SqlValues &parameters = {})
    {
        return valueOf(sql, parameters).toLongLong();
    }
    // The library as one text, compared before and after a page to show that nothing at all
    // changed, without naming the tables that might have.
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

    // The order of these members is the order of their construction, and it matters: the database
    // needs the folder and the clock, the window needs the clock, and the applier refers to the
    // database and the clock. Destruction runs the other way, so the applier goes before what it
    // refers to.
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
        // With no server time there is no skew to apply, but the cap still holds. An unreadable
        // one is treated the same way and does not fail the page.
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
        // Removes the row of the previous case, so that the time read below can only come from the
        // page just applied.
        execute(u"DELETE FROM meal_plans"_s);
        EXPECT_EQ(applyPage(json), 1);
        EXPECT_EQ(countOf(u"SELECT updated_at FROM meal_plans WHERE id = 'm1'"_s), secsOf(c.stored));
    }
}

// The small tables keep only a creation time, which is what their rows are pushed by: one made on a
// device whose clock is ahead must not read here as made after the next push began.
TEST_F(ServerDataApplyTest, TheSmallTablesCreationTimesAreMovedByTheSkewAndCappedBeforeTheRunStart)
{
    // The server time below is an hour ahead of the device, as in the test above. The day-ahead
    // case gives 09:00 on the second of June after the shift, still in the future, and is cut to
    // the cap.
    const struct
    {
        const char *name;
        const char *createdAt;
        const char *stored;
    } cases[] = {
        { "an hour ahead, long before the run", "2026-06-01T10:00:00Z", "2026-06-01T09:00:00Z" },
        { "made on a clock a day ahead", "2026-06-02T10:00:00Z", "2026-06-01T09:29:56Z" },
        // A seeded row travels with the epoch, which is no time of any clock.
        { "the epoch", "1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00Z" },
    };
    // The key in the page and the table it is written to, which differ in spelling for the names
    // of two words.
    const std::pair<const char *, QString> collections[] = {
        { "categories", u"categories"_s },
        { "customCategories", u"custom_categories"_s },
        { "customCourses", u"custom_courses"_s },
        { "tags", u"tags"_s },
        { "shoppingCategories", u"shopping_categories"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Json json = page(R"({"serverTime": "2026-06-01T10:30:01.700Z"})");
        for (const auto &[collection, table] : collections) {
            // The row x1 is left in place between cases, so from the second case on this also
            // shows that an arriving creation time replaces the stored one.
            json[collection] = Json::array({ { { "id", "x1" }, { "cookbookId", "starter" }, { "name", "Made elsewhere" }, { "createdAt", c.createdAt } } });
        }
        // One row for each of the five collections.
        EXPECT_EQ(applyPage(json), 5);
        for (const auto &[collection, table] : collections) {
            EXPECT_EQ(countOf(u"SELECT created_at FROM %1 WHERE id = 'x1'"_s.arg(table)), secsOf(c.stored)) << collection;
        }
    }
}

// The first page has a skew of one hour, the second of two, and both lists end at 09:00. Had the
// first page's skew been kept for the second, 11:00 would have become 10:00 and been cut to
// 09:29:56.
TEST_F(ServerDataApplyTest, TwoPagesOfOneRunShareTheRunStartButEachHasItsOwnSkew)
{
    EXPECT_EQ(applyPage(R"({"serverTime": "2026-06-01T10:30:01.700Z",
        "shoppingLists": [{"id": "l1", "name": "A", "updatedAt": "2026-06-01T10:00:00Z"}]})"),
        1);
    // The second page arrives at 09:30:02.700 device time, which makes its server time exactly two
    // hours ahead.
    clock.advanceMillis(1000);
    EXPECT_EQ(applyPage(R"({"serverTime": "2026-06-01T11:30:02.700Z",
        "shoppingLists": [{"id": "l2", "name": "B", "updatedAt": "2026-06-01T11:00:00Z"}]})"),
        1);
    EXPECT_EQ(countOf(u"SELECT updated_at FROM shopping_lists WHERE id = 'l1'"_s), secsOf("2026-06-01T09:00:00Z"));
    EXPECT_EQ(countOf(u"SELECT updated_at FROM shopping_lists WHERE id = 'l2'"_s), secsOf("2026-06-01T09:00:00Z"));
}

// The column holds whole seconds, while the run began at 09:30:00.700. A row stamped 09:30:00 may
// have been edited after that instant, so the whole second counts as belonging to the run and the
// local row stays. The row of 09:29:59 gives way although the arriving one is dated 09:00: what
// decides is the run start, not which of the two edits is later.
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

// A tag has no edit time of its own, so the journal's touch time protects it. Unlike the column in
// the test above, this limit is exact to the millisecond: a touch at the run start keeps the row,
// one a millisecond earlier does not.
TEST_F(ServerDataApplyTest, ATagTouchedAtOrAfterTheRunStartIsKeptAndOneTouchedBeforeIsOverwritten)
{
    // Sets the clock before inserting and touching, so that the touch falls at the given distance
    // from the run start. Both writes go in one task, as the row and its mark belong together.
    const auto touchAt = [this](const QString &id, qint64 offsetMillis) {
        clock.setMillis(runStart.toMSecsSinceEpoch() + offsetMillis);
        QCoro::waitFor(database.run([id](Executor &executor) {
            executor.execute(u"INSERT INTO tags (id, name) VALUES (?, 'Mine')"_s, { id });
            SyncJournal::touch(executor, JournalEntity::tags, id);
        }));
    };
    touchAt(u"after"_s, 1);
    // An edit made while the run waits, on a clock that has not moved since the run began.
    touchAt(u"atStart"_s, 0);
    touchAt(u"before"_s, -1);
    // Puts the clock back to the arrival time the fixture had set, since the last touch left it
    // before the run start.
    clock.setMillis(runStart.toMSecsSinceEpoch() + 1000);
    // The owner prefix is cut before the test.
    EXPECT_EQ(applyPage(R"({"tags": [{"id": "o1:after", "name": "Theirs"}, {"id": "atStart", "name": "Theirs"}, {"id": "before", "name": "Theirs"}]})"), 1);
    EXPECT_EQ(valueOf(u"SELECT name FROM tags WHERE id = 'after'"_s), u"'Mine'");
    EXPECT_EQ(valueOf(u"SELECT name FROM tags WHERE id = 'atStart'"_s), u"'Mine'");
    EXPECT_EQ(valueOf(u"SELECT name FROM tags WHERE id = 'before'"_s), u"'Theirs'");
}

// The arriving title is newer than the local edit of 08:00 and would be written without the skip,
// so the unchanged title shows the skip at work.
TEST_F(ServerDataApplyTest, ARecipeInTheSkipMapIsNeitherWrittenNorCountedEvenWhenNewer)
{
    addRecipe(u"r1"_s);
    const char *text = R"({"recipes": [{"id": "r1", "cookbookId": "starter", "title": "Newer", "updatedAt": "2026-06-01T09:29:00Z"},
        {"id": "r2", "cookbookId": "starter", "title": "Other"}]})";
    // The first call names r1 under its collection, so only r2 is written. The second uses the set
    // meant for recipes alone and names both, so nothing is left to count.
    EXPECT_EQ(applyPage(text, { .skip = { { u"recipes"_s, { u"r1"_s } } } }), 1);
    EXPECT_EQ(applyPage(text, { .skipRecipeIds = { u"r1"_s, u"r2"_s } }), 0);
    EXPECT_EQ(valueOf(u"SELECT title FROM recipes WHERE id = 'r1'"_s), u"'Local'");
}

// --- A page is whole or nothing --------------------------------------------------------------------

TEST_F(ServerDataApplyTest, AValueOfTheWrongTypeRollsTheWholePageBack)
{
    // Each text has one fault: a number as an id, a text as a sort order, a number as a truth
    // value, a text in place of the tag list, a number among the deletions, a number as a title.
    const char *cases[] = {
        R"({"mealPlans": [{"id": 7, "date": "2026-06-02T00:00:00Z"}]})",
        R"({"tags": [{"id": "t9", "name": "T", "sortOrder": "3"}]})",
        R"({"shoppingListItems": [{"id": "i9", "listId": "list_default", "name": "Milk", "isChecked": 1}]})",
        R"({"recipes": [{"id": "r9", "cookbookId": "starter", "title": "T", "recipeTags": "tag_vegan"}]})",
        R"({"deletions": [{"entity": "recipes", "id": "r1"}, 7]})",
        R"({"recipes": [{"id": "r9", "cookbookId": "starter", "title": 12}]})",
    };
    // Gives the case with the faulty deletions something to lose: its first entry names r1, and
    // the dump shows that the recipe is still there after the second entry fails.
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
        // 799 ms after the page the window still holds, at 801 ms it is over. The clock runs on
        // from case to case, and the next page opens the window anew.
        clock.advanceMillis(799);
        EXPECT_TRUE(quiet.quiet());
        clock.advanceMillis(2);
        EXPECT_FALSE(quiet.quiet());
    }
}

// Only r1 and r2 count. A text or an object where ingredients or steps should be a list leaves the
// local children alone, and a bad element of a proper list is passed over without losing its
// neighbours. Rows without a cookbook, a list, a date or a usable name are dropped; a name of
// blanks is as good as none. None of this fails the page.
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

// --- The writers -----------------------------------------------------------------------------------

TEST_F(ServerDataApplyTest, NamesAreTrimmedCutToTheirColumnsAndDefaulted)
{
    const QString sixty = QString(60, u'c');
    // 49 units and a pair that the fiftieth unit would split.
    const QString splitPair = QString(49, u'p') + u"\U0001F600tail"_s;
    // The empty lists are filled below, where names of exact lengths are built. Together with the
    // two blank-or-fixed rows here that makes eight rows.
    Json json = page(R"({"categories": [], "customCategories": [], "tags": [], "shoppingCategories": [],
        "shoppingLists": [{"id": "blank", "name": "   "}], "customCourses": [{"id": "cc2", "cookbookId": "starter", "name": "Soups"}]})");
    json["categories"].push_back({ { "id", "cat60" }, { "name", sixty.toStdString() } });
    json["categories"].push_back({ { "id", "catPair" }, { "name", splitPair.toStdString() } });
    json["customCategories"].push_back({ { "id", "cc1" }, { "cookbookId", "starter" }, { "name", sixty.toStdString() } });
    json["tags"].push_back({ { "id", "t60" }, { "name", QString(u"  "_s + sixty).toStdString() } });
    json["shoppingCategories"].push_back({ { "id", "sc60" }, { "name", sixty.toStdString() } });
    json["shoppingLists"].push_back({ { "id", "long" }, { "name", QString(120, u'l').toStdString() } });
    EXPECT_EQ(applyPage(json), 8);
    EXPECT_EQ(valueOf(u"SELECT name FROM categories WHERE id = 'cat60'"_s), u"'"_s + QString(50, u'c') + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT name FROM categories WHERE id = 'catPair'"_s), u"'"_s + QString(49, u'p') + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT name FROM custom_categories WHERE id = 'cc1'"_s), u"'"_s + sixty + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT name FROM tags WHERE id = 't60'"_s), u"'"_s + sixty + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT name FROM shopping_categories WHERE id = 'sc60'"_s), u"'"_s + QString(50, u'c') + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT name FROM shopping_lists WHERE id = 'blank'"_s), u"'Shopping List'");
    EXPECT_EQ(valueOf(u"SELECT name FROM shopping_lists WHERE id = 'long'"_s), u"'"_s + QString(100, u'l') + u"'"_s);
    // Neither row brought an emoji, so the stored ones are defaults, and the two tables have
    // different ones.
    EXPECT_EQ(valueOf(u"SELECT emoji FROM custom_categories WHERE id = 'cc1'"_s), u"'\U0001F3F7\uFE0F'"_s);
    EXPECT_EQ(valueOf(u"SELECT emoji FROM custom_courses WHERE id = 'cc2'"_s), u"'\U0001F37D\uFE0F'"_s);
}

// Servings are rounded, limited to 99, and stored as null when they are not a positive number. A
// text is trimmed and read as a number, whereas a truth value is not taken for 1.
TEST_F(ServerDataApplyTest, MealPlanServingsDatesAndMealTypes)
{
    execute(u"INSERT INTO meal_plans (id, date, servings, updated_at) VALUES ('kept', 0, 3, ?)"_s, { secsOf("2026-06-01T08:00:00Z") });
    struct Case
    {
        const char *servings;
        const char *stored;
    };
    // The pages all write the same row, so a bad value also clears a good one: 4.5 is stored as 5,
    // and the -4.5 that follows turns it into null.
    const Case cases[] = { { "4.5", "5" }, { "-4.5", "NULL" }, { "\" 4 \"", "4" }, { "0", "NULL" }, { "\"x\"", "NULL" }, { "150", "99" }, { "true", "NULL" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.servings);
        Json json = page(R"({"mealPlans": [{"id": "m1", "date": "2026-06-02T00:00:00Z"}]})");
        // Parsed as JSON so that each value arrives in its own type: a number, a quoted text or a
        // truth value.
        json["mealPlans"][0]["servings"] = Json::parse(c.servings);
        EXPECT_EQ(applyPage(json), 1);
        EXPECT_EQ(valueOf(u"SELECT servings FROM meal_plans WHERE id = 'm1'"_s), QString::fromLatin1(c.stored));
    }
    // A page without the servings key leaves the stored 3, unlike one with an unusable value. The
    // date that cannot be read does not drop the row, as a null date does, and the column reads 0.
    EXPECT_EQ(applyPage(R"({"mealPlans": [{"id": "kept", "date": "not a time"}]})"), 1);
    EXPECT_EQ(valueOf(u"SELECT servings FROM meal_plans WHERE id = 'kept'"_s), u"3");
    EXPECT_EQ(countOf(u"SELECT date FROM meal_plans WHERE id = 'kept'"_s), 0);
    // Neither the insert nor the page gave a meal type.
    EXPECT_EQ(valueOf(u"SELECT meal_type FROM meal_plans WHERE id = 'kept'"_s), u"'Dinner'");
}

// A missing list and an empty one mean different things: r1 without the key keeps its ingredient,
// r2 with an empty list loses it. Positions in the list serve as sort orders where none arrives,
// so b gets 1 and c gets 2, while the 7.9 of a is cut to 7, not rounded.
TEST_F(ServerDataApplyTest, IngredientsAreReplacedOnlyByAListAndNumberedInOrder)
{
    addRecipe(u"r1"_s);
    addRecipe(u"r2"_s);
    execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('old1', 'r1', 0, 'Salt'), ('old2', 'r2', 0, 'Salt')"_s);
    EXPECT_EQ(applyPage(R"({"recipes": [
        {"id": "r1", "cookbookId": "starter", "title": "Without a list"},
        {"id": "r2", "cookbookId": "starter", "title": "Emptied", "ingredients": []},
        {"id": "r3", "cookbookId": "starter", "title": "New", "ingredients": [
            {"id": "a", "name": "Flour", "sortOrder": 7.9}, {"id": "b", "name": " Eggs "}, {"id": "c", "name": "Milk"}]}]})"),
        3);
    EXPECT_EQ(valueOf(u"SELECT group_concat(id) FROM ingredients WHERE recipe_id = 'r1'"_s), u"'old1'");
    EXPECT_EQ(countOf(u"SELECT count(*) FROM ingredients WHERE recipe_id = 'r2'"_s), 0);
    EXPECT_EQ(valueOf(u"SELECT group_concat(id || ':' || sort_order || ':' || name) FROM ingredients WHERE recipe_id = 'r3' ORDER BY id"_s),
        u"'a:7:Flour,b:1:Eggs,c:2:Milk'");
}

// For an own recipe the owner prefix is cut and a link is written only if the tag exists here:
// tag_vegan and tag_keto do, tag_3 does not yet. For a cookbook named in sharedOwners the id is
// stored with its prefix and needs no local tag. Elements may be texts or objects with a tagId; a
// null tagId and a bare number are passed over.
TEST_F(ServerDataApplyTest, TagLinksOfOwnCookbooksNeedTheLocalTagAndThoseOfSharedOnesAreWrittenWhole)
{
    execute(u"INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('shared', 'Theirs', 'o1')"_s);
    EXPECT_EQ(applyPage(R"({"recipes": [
            {"id": "own", "cookbookId": "starter", "title": "Own", "recipeTags": ["o1:tag_vegan", "o1:tag_3", {"tagId": "tag_keto"}, {"tagId": null}, 5]}]})"),
        1);
    EXPECT_EQ(applyPage(R"({"recipes": [{"id": "theirs", "cookbookId": "shared", "title": "Shared", "tags": ["o1:tag_3"]}]})",
                  { .sharedOwners = QHash<QString, QString> { { u"shared"_s, u"o1"_s } } }),
        1);
    EXPECT_EQ(valueOf(u"SELECT group_concat(tag_id) FROM (SELECT tag_id FROM recipe_tags WHERE recipe_id = 'own' ORDER BY tag_id)"_s), u"'tag_keto,tag_vegan'");
    EXPECT_EQ(valueOf(u"SELECT group_concat(tag_id) FROM recipe_tags WHERE recipe_id = 'theirs'"_s), u"'o1:tag_3'");
    execute(u"INSERT INTO tags (id, name) VALUES ('tag_3', 'Three')"_s);
    // With tag_3 now present the link is written. The arriving list replaces the old links, so
    // tag_vegan and tag_keto are gone.
    EXPECT_EQ(applyPage(R"({"recipes": [{"id": "own", "cookbookId": "starter", "title": "Own", "recipeTags": ["o1:tag_3"]}]})"), 1);
    EXPECT_EQ(valueOf(u"SELECT group_concat(tag_id) FROM recipe_tags WHERE recipe_id = 'own'"_s), u"'tag_3'");
}

// A recipe's deletedAt is stored as trash state, not taken as an order to remove the row. A page
// without it brings a trashed recipe back. The last viewed time never moves backwards here: the
// local 20 May outlasts the arriving 1 May, although the rest of the row is overwritten.
TEST_F(ServerDataApplyTest, RecipesGoToTheTrashAndBackAndKeepTheLaterLastViewedTime)
{
    addRecipe(u"trashed"_s);
    addRecipe(u"viewed"_s);
    execute(u"UPDATE recipes SET deleted_at = 100 WHERE id = 'trashed'"_s);
    execute(u"UPDATE recipes SET last_viewed_at = ? WHERE id = 'viewed'"_s, { secsOf("2026-05-20T10:00:00Z") });
    EXPECT_EQ(applyPage(R"({"recipes": [
        {"id": "trashed", "cookbookId": "starter", "title": "Back"},
        {"id": "gone", "cookbookId": "starter", "title": "Trashed elsewhere", "deletedAt": "2026-05-30T10:00:00Z"},
        {"id": "viewed", "cookbookId": "starter", "title": "Viewed", "lastViewedAt": "2026-05-01T10:00:00Z"}]})"),
        3);
    EXPECT_EQ(valueOf(u"SELECT deleted_at FROM recipes WHERE id = 'trashed'"_s), u"NULL");
    EXPECT_EQ(countOf(u"SELECT deleted_at FROM recipes WHERE id = 'gone'"_s), secsOf("2026-05-30T10:00:00Z"));
    EXPECT_EQ(countOf(u"SELECT last_viewed_at FROM recipes WHERE id = 'viewed'"_s), secsOf("2026-05-20T10:00:00Z"));
}

// With no sharedOwners given, the page renames c1 but does not touch its owner. Once owners are
// given, a cookbook they do not name is left out entirely, so c1 stays "New" and only c2 counts.
TEST_F(ServerDataApplyTest, ACookbookOutsideTheSharedOwnersKeepsItsOwnerAndASharedOneTakesIt)
{
    execute(u"INSERT INTO cookbooks (id, name, shared_owner_id) VALUES ('c1', 'Old', 'kept-owner')"_s);
    EXPECT_EQ(applyPage(R"({"cookbooks": [{"id": "c1", "name": "New"}]})"), 1);
    // A family page writes only the cookbooks its grants name: c1's grant is not in this one.
    EXPECT_EQ(applyPage(R"({"cookbooks": [{"id": "c1", "name": "Newer"}, {"id": "c2", "name": " Shared "}]})",
                  { .sharedOwners = QHash<QString, QString> { { u"c2"_s, u"o2"_s } } }),
        1);
    EXPECT_EQ(valueOf(u"SELECT shared_owner_id || '/' || name FROM cookbooks WHERE id = 'c1'"_s), u"'kept-owner/New'");
    EXPECT_EQ(valueOf(u"SELECT shared_owner_id || '/' || name FROM cookbooks WHERE id = 'c2'"_s), u"'o2/Shared'");
}

// --- Photos ----------------------------------------------------------------------------------------

TEST_F(ServerDataApplyTest, ARecipePhotoKeepsItsLocalFileOnlyWhileTheServerNamesTheSameUpload)
{
    const QString file = photoFile(u"mine.jpg"_s);
    struct Case
    {
        const char *name;
        // The first two are the recipe's image_path and image_server_path before the page; the
        // last two are the same columns after it. A web address is held in the path alone, with no
        // server path beside it.
        std::optional<QString> localPath;
        std::optional<QString> localServer;
        Json arriving;
        std::optional<QString> path;
        std::optional<QString> server;
    };
    const Case cases[] = {
        { "uploaded, the same path", file, u"u1/p.jpg"_s, "u1/p.jpg", file, u"u1/p.jpg"_s },
        { "uploaded, another path", file, u"u1/p.jpg"_s, "u1/q.jpg", u"u1/q.jpg"_s, u"u1/q.jpg"_s },
        { "uploaded, removed elsewhere", file, u"u1/p.jpg"_s, nullptr, std::nullopt, std::nullopt },
        { "never uploaded, null", file, std::nullopt, nullptr, file, std::nullopt },
        { "a web address arrives", file, u"u1/p.jpg"_s, "https://example.org/a.jpg", u"https://example.org/a.jpg"_s, std::nullopt },
        { "another device's Windows path", file, u"u1/p.jpg"_s, "C:\\Users\\x\\Pictures\\passport.jpg", file, u"u1/p.jpg"_s },
        { "another device's file path", file, std::nullopt, "/home/x/id.png", file, std::nullopt },
        { "a file path for a new recipe", std::nullopt, std::nullopt, "/home/x/id.png", std::nullopt, std::nullopt },
        { "a local web photo and null", u"https://example.org/w.jpg"_s, std::nullopt, nullptr, u"https://example.org/w.jpg"_s, std::nullopt },
        { "a local web photo and another",
            u"https://example.org/w.jpg"_s,
            std::nullopt,
            "https://example.org/v.jpg",
            u"https://example.org/v.jpg"_s,
            std::nullopt },
        { "a local web photo and a server path", u"https://example.org/w.jpg"_s, std::nullopt, "u1/q.jpg", u"u1/q.jpg"_s, u"u1/q.jpg"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute(u"DELETE FROM recipes"_s);
        // A case without a local path has no local recipe at all, so it covers a recipe inserted
        // by the page.
        if (c.localPath) {
            addRecipe(u"r1"_s, c.localPath, c.localServer);
        }
        Json json = page(R"({"recipes": [{"id": "r1", "cookbookId": "starter", "title": "T"}]})");
        json["recipes"][0]["imagePath"] = c.arriving;
        EXPECT_EQ(applyPage(json), 1);
        // Quotes a path the way valueOf() shows text, so that a stored null and a stored text
        // cannot be confused.
        const auto shown = [](const std::optional<QString> &value) { return value ? u"'"_s + *value + u"'"_s : u"NULL"_s; };
        EXPECT_EQ(valueOf(u"SELECT image_path FROM recipes"_s), shown(c.path));
        EXPECT_EQ(valueOf(u"SELECT image_server_path FROM recipes"_s), shown(c.server));
    }
}

// Steps follow the same rules as recipe photos. The upload s1 and the never uploaded s2 keep their
// files, s3 ignores the foreign path, and the new step s4 has nothing to fall back on, so its path
// is null. A photo alone does not make a step: s5 lacks an instruction and is dropped. The sort
// orders come from the positions in the list.
TEST_F(ServerDataApplyTest, AStepKeepsItsLocalPhotoFileUnderItsUploadAndAgainstForeignPaths)
{
    const QString uploaded = photoFile(u"step1.jpg"_s);
    const QString notUploaded = photoFile(u"step2.jpg"_s);
    const QString mine = photoFile(u"step3.jpg"_s);
    addRecipe(u"r1"_s);
    execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path, image_server_path) VALUES "
            "('s1', 'r1', 0, 'A', ?, 'u1/s1.jpg'), ('s2', 'r1', 1, 'B', ?, NULL), ('s3', 'r1', 2, 'C', ?, NULL)"_s,
        { uploaded, notUploaded, mine });
    EXPECT_EQ(applyPage(R"({"recipes": [{"id": "r1", "cookbookId": "starter", "title": "T", "steps": [
        {"id": "s1", "instruction": "A", "imagePath": "u1/s1.jpg"},
        {"id": "s2", "instruction": "B", "imagePath": null},
        {"id": "s3", "instruction": "C", "imagePath": "C:\\Users\\x\\Pictures\\passport.jpg"},
        {"id": "s4", "instruction": "D", "imagePath": "/home/x/id.png"},
        {"id": "s5", "imagePath": "u1/s5.jpg"}]}]})"),
        1);
    EXPECT_EQ(valueOf(u"SELECT image_path || ' ' || image_server_path FROM steps WHERE id = 's1'"_s), u"'"_s + uploaded + u" u1/s1.jpg'"_s);
    EXPECT_EQ(valueOf(u"SELECT image_path FROM steps WHERE id = 's2'"_s), u"'"_s + notUploaded + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT image_path FROM steps WHERE id = 's3'"_s), u"'"_s + mine + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT image_path FROM steps WHERE id = 's4'"_s), u"NULL");
    EXPECT_EQ(valueOf(u"SELECT count(*) FROM steps WHERE id = 's5'"_s), u"0");
    EXPECT_EQ(valueOf(u"SELECT group_concat(sort_order) FROM steps"_s), u"'0,1,2,3'");
}

// All three covers start from the same file and upload. An unchanged server path keeps the local
// file, a new one replaces both columns, and a foreign path changes neither. The last row still
// counts as written, because only its photo is ignored.
TEST_F(ServerDataApplyTest, ACookbookCoverFollowsTheServerButNotAnotherDevicesFile)
{
    const QString file = photoFile(u"cover.jpg"_s);
    execute(u"INSERT INTO cookbooks (id, name, image_path, image_server_path) VALUES ('same', 'A', ?, 'u1/c.jpg'), ('other', 'B', ?, 'u1/c.jpg'), "
            "('foreign', 'C', ?, 'u1/c.jpg')"_s,
        { file, file, file });
    EXPECT_EQ(applyPage(R"({"cookbooks": [{"id": "same", "name": "A", "imagePath": "u1/c.jpg"}, {"id": "other", "name": "B", "imagePath": "u1/d.jpg"},
        {"id": "foreign", "name": "C", "imagePath": "/home/x/id.png"}]})"),
        3);
    EXPECT_EQ(valueOf(u"SELECT image_path FROM cookbooks WHERE id = 'same'"_s), u"'"_s + file + u"'"_s);
    EXPECT_EQ(valueOf(u"SELECT image_path || ' ' || image_server_path FROM cookbooks WHERE id = 'other'"_s), u"'u1/d.jpg u1/d.jpg'");
    EXPECT_EQ(valueOf(u"SELECT image_path || ' ' || image_server_path FROM cookbooks WHERE id = 'foreign'"_s), u"'"_s + file + u" u1/c.jpg'"_s);
}

// --- Deletions -------------------------------------------------------------------------------------

TEST_F(ServerDataApplyTest, ARecipeDeletionAlsoRemovesTheLinksThatUseItAsASubRecipe)
{
    addRecipe(u"sauce"_s);
    addRecipe(u"pasta"_s);
    execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('si', 'sauce', 0, 'Tomato'), ('pi', 'pasta', 0, 'Sauce')"_s);
    execute(u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id) VALUES ('pasta', 'pi', 'sauce')"_s);
    execute(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('sauce', 'tag_vegan'), ('pasta', 'tag_vegan')"_s);
    EXPECT_EQ(applyPage(R"({"deletions": [{"entity": "recipes", "id": "sauce"}]})"), 1);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM recipes WHERE id = 'sauce'"_s), 0);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM recipe_links"_s), 0);
    EXPECT_EQ(valueOf(u"SELECT group_concat(recipe_id) FROM ingredients"_s), u"'pasta'");
    EXPECT_EQ(valueOf(u"SELECT group_concat(recipe_id) FROM recipe_tags"_s), u"'pasta'");
}

// The cookbook row goes, and its recipes stay as trash. The recipe already trashed keeps both its
// times, so its earlier deletion is not made to look recent.
TEST_F(ServerDataApplyTest, ACookbookDeletionTrashesItsLiveRecipesAndLeavesTheTrashedOnes)
{
    // A live recipe may be one the deleting device never held: an own cookbook's recipe is stamped so
    // that the next push sends it to the trash on the server too; a shared cookbook's is the owner's.
    // When this device deleted the cookbook itself, a live recipe in it is a copy a page brought: its
    // trashing is stamped one second after that copy, so that an edit made elsewhere since still wins,
    // and marked in the journal for the push.
    struct Case
    {
        const char *name;
        const char *sharedOwner;
        bool deletedHere;
        const char *page;
        // The expected edit time of the live recipe, in seconds, with no value standing for the
        // time of the page. Starting from 500, a shared recipe keeps 500, one in a cookbook
        // deleted here gets 501, and the other own ones get the present time.
        std::optional<qint64> stamp;
        bool touched;
    };
    const Case cases[] = {
        { "own, deletion entry", nullptr, false, R"({"deletions": [{"entity": "cookbooks", "id": "c1"}]})", std::nullopt, false },
        { "own, deleted row", nullptr, false, R"({"cookbooks": [{"id": "c1", "name": "Gone", "deletedAt": "2026-06-01T09:00:00Z"}]})", std::nullopt, false },
        { "own, deleted here", nullptr, true, R"({"deletions": [{"entity": "cookbooks", "id": "c1"}]})", 501, true },
        { "shared, deletion entry", "u9", false, R"({"deletions": [{"entity": "cookbooks", "id": "c1"}]})", 500, false },
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        // Clears what the previous case left. A remaining tombstone would make the shared case
        // look like a cookbook deleted on this device, and a remaining mark would show up in the
        // journal check.
        execute(u"DELETE FROM recipes"_s);
        execute(u"DELETE FROM sync_touched"_s);
        execute(u"DELETE FROM sync_tombstones"_s);
        execute(u"INSERT INTO cookbooks (id, name, shared_owner_id, updated_at) VALUES ('c1', 'Gone', ?, 0)"_s,
            { item.sharedOwner ? SqlValue(QString::fromLatin1(item.sharedOwner)) : SqlValue() });
        if (item.deletedHere) {
            execute(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('cookbooks', 'c1', 400000)"_s);
        }
        execute(u"INSERT INTO recipes (id, cookbook_id, title, deleted_at, updated_at) VALUES ('live', 'c1', 'L', NULL, 500), ('old', 'c1', 'O', 1000, 500)"_s);
        EXPECT_EQ(applyPage(item.page), 1);
        // The clock stands still while the page is applied, so the trashing time can be compared
        // exactly.
        const qint64 now = clock.nowMillis() / 1000;
        EXPECT_EQ(countOf(u"SELECT count(*) FROM cookbooks WHERE id = 'c1'"_s), 0);
        EXPECT_EQ(countOf(u"SELECT deleted_at FROM recipes WHERE id = 'live'"_s), now);
        EXPECT_EQ(countOf(u"SELECT updated_at FROM recipes WHERE id = 'live'"_s), item.stamp.value_or(now));
        EXPECT_EQ(valueOf(u"SELECT group_concat(entity || ' ' || entity_id) FROM sync_touched"_s), item.touched ? u"'recipes live'"_s : u"NULL"_s);
        EXPECT_EQ(valueOf(u"SELECT deleted_at || ' ' || updated_at FROM recipes WHERE id = 'old'"_s), u"'1000 500'");
    }
}

// The same recipe arrives twice, and the second time it must count 0. Its copy is dated 09:00:00
// and the trashing 09:00:01, both well before the run start.
TEST_F(ServerDataApplyTest, ARecipeTrashedWithItsCookbookStaysInTheTrashAgainstALaterPageOfTheRun)
{
    // The cookbook deleted here, the page brings a recipe into it and then the cookbook's deletion;
    // the trashed copy's stamp is older than the run, so only the journal's mark keeps a later page
    // from bringing it back to life in a cookbook this library no longer has.
    execute(u"INSERT INTO sync_tombstones (entity, entity_id, deleted_at) VALUES ('cookbooks', 'c1', 400000)"_s);
    EXPECT_EQ(applyPage(R"({"recipes": [{"id": "r1", "cookbookId": "c1", "title": "Pulled", "updatedAt": "2026-06-01T09:00:00Z"}]})"), 1);
    // The deletion counts and trashes the recipe although there is no cookbook row c1 here, only
    // its tombstone.
    EXPECT_EQ(applyPage(R"({"deletions": [{"entity": "cookbooks", "id": "c1"}]})"), 1);
    EXPECT_EQ(applyPage(R"({"recipes": [{"id": "r1", "cookbookId": "c1", "title": "Pulled", "updatedAt": "2026-06-01T09:00:00Z"}]})"), 0);
    // Title, trash state as 1 or 0, and edit time in one value; the last is the copy's own time
    // plus one second.
    EXPECT_EQ(valueOf(u"SELECT title || ' ' || (deleted_at IS NOT NULL) || ' ' || updated_at FROM recipes WHERE id = 'r1'"_s),
        u"'Pulled 1 %1'"_s.arg(secsOf("2026-06-01T09:00:00Z") + 1));
}

// An entry that is an object but lacks an id or an entity, or names an unknown entity, is passed
// over. That differs from an entry that is no object, which fails the whole page.
TEST_F(ServerDataApplyTest, DeletionEntriesWithoutAnIdOrOfAnotherEntityChangeNothingAndAreNotCounted)
{
    execute(u"INSERT INTO meal_plans (id, date) VALUES ('m1', 0)"_s);
    const QString before = dump();
    EXPECT_EQ(applyPage(R"({"deletions": [{"entity": "mealPlans"}, {"entity": "mealPlans", "id": null}, {"id": "m1"}, {"entity": "pantry", "id": "m1"}]})"), 0);
    EXPECT_EQ(dump(), before);
    // A "deletions" that is not a list deletes nothing; the page's rows are still written.
    EXPECT_EQ(applyPage(R"({"deletions": {"entity": "mealPlans", "id": "m1"}, "categories": [{"id": "cat1", "name": "Soups"}]})"), 1);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM meal_plans"_s), 1);
}

// For shopping lists and tags a row with deletedAt removes the local one, along with the list's
// items and the tag's links. The row needs no name for this, and the marker need not be a time in
// text form: the tag has a plain 1. The count is 2, one for each marker, without the dependent
// rows.
TEST_F(ServerDataApplyTest, AnArrivingDeletionMarkerDeletesTheRowAndCountsIt)
{
    execute(u"INSERT INTO shopping_lists (id, name, updated_at) VALUES ('l1', 'Weekly', 0)"_s);
    execute(u"INSERT INTO shopping_list_items (id, list_id, name) VALUES ('i1', 'l1', 'Milk')"_s);
    execute(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 'tag_vegan')"_s);
    EXPECT_EQ(applyPage(R"({"shoppingLists": [{"id": "l1", "deletedAt": "2026-06-01T09:00:00Z"}],
        "tags": [{"id": "tag_vegan", "deletedAt": 1}]})"),
        2);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM shopping_lists WHERE id = 'l1'"_s), 0);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM shopping_list_items"_s), 0);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM recipe_tags"_s), 0);
}

// This way in takes bare deletion entries, without a page or a run start. Accordingly m1 goes
// although its edit time of 09:31 is later than the run start and even the present time.
TEST_F(ServerDataApplyTest, DeletionsMadeElsewhereApplyInOneTransactionOutsideTheQuietWindow)
{
    execute(u"INSERT INTO meal_plans (id, date, updated_at) VALUES ('m1', 0, ?), ('m2', 0, ?)"_s, { secsOf("2026-06-01T09:31:00Z"), 0 });
    // Called through the interface that the applier implements, as a caller that knows only about
    // deletions would do.
    RemoteDeletions &deletions = applier;
    QCoro::waitFor(deletions.apply({ page(R"({"entity": "mealPlans", "id": "m1"})"), page(R"({"entity": "mealPlans", "id": "m2"})") }));
    EXPECT_EQ(countOf(u"SELECT count(*) FROM meal_plans"_s), 0);
    // No page has been applied in this test, so a quiet window here could only have come from the
    // deletions.
    EXPECT_FALSE(quiet.quiet());
    // Nothing of it is journaled as this device's deletion.
    EXPECT_EQ(countOf(u"SELECT count(*) FROM sync_tombstones"_s), 0);
    execute(u"INSERT INTO meal_plans (id, date) VALUES ('m3', 0)"_s);
    // The entry for m3 is valid, but the number after it fails the call. The row is still there
    // afterwards, which shows that the entries stand or fall together.
    EXPECT_TRUE(test::outcomeOf(deletions.apply({ page(R"({"entity": "mealPlans", "id": "m3"})"), page("42") })).failure);
    EXPECT_EQ(countOf(u"SELECT count(*) FROM meal_plans"_s), 1);
}

} // namespace
} // namespace bw::sync
