/*
 * Runs TransferMerge against a database in a test folder, with a fake clock and in-memory
 * preferences, and checks what it makes of bundles sent from another device. Small builders make
 * the JSON entries and SQL rows, Library hands a bundle to a new merge, and each test then
 * compares the returned counts with the rows and photo files left behind. Most outcomes hang on
 * seconds counted from t0: when a row was made and when it was last changed on each side. The
 * local state must therefore be written, with exactly those stamps, before the merge runs. The
 * last tests collect a whole library back into a bundle, and check seeded recipes, the sync
 * journal and a merge without a database.
 */
#include "app/services/transfer_service/transfermerge.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::transfer {
namespace {

// 2025-03-01 08:00:00 UTC, in the stored whole seconds.
constexpr qint64 t0 = 1740816000;

// Turns stored seconds into the text form a bundle uses for times, in UTC with milliseconds. The
// input has whole seconds, so the milliseconds are zero: t0 gives "2025-03-01T08:00:00.000Z". Two
// stamps that differ by one second here also differ by one in the stored columns.
std::string iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s).toStdString();
}

// A recipe entry as the sending device writes it, with no rows, photo or marks.
Json recipeEntry(const std::string &id, const std::string &title, qint64 created, std::optional<qint64> updated)
{
    // Each key is present, with null for what the recipe lacks, because an absent key and a null
    // one can mean different things to the merge. A test that needs a key absent erases it
    // afterwards. An empty `updated` gives an updatedAt of null, which stands for a recipe never
    // changed on the sending side.
    return Json {
        { "id", id },
        { "cookbookId", "starter" },
        { "title", title },
        { "description", nullptr },
        { "servings", nullptr },
        { "prepTimeMinutes", nullptr },
        { "cookTimeMinutes", nullptr },
        { "sourceUrl", nullptr },
        { "imagePath", nullptr },
        { "courseId", nullptr },
        { "categoryId", nullptr },
        { "rating", nullptr },
        { "notes", nullptr },
        { "nutritionJson", nullptr },
        { "isFavorite", false },
        { "isPinned", false },
        { "deletedAt", nullptr },
        { "lastViewedAt", nullptr },
        { "createdAt", iso(created) },
        { "updatedAt", updated ? Json(iso(*updated)) : Json() },
        { "imageBase64", nullptr },
        { "ingredients", Json::array() },
        { "steps", Json::array() },
        { "recipeTags", Json::array() },
        { "sourceLinks", Json::array() },
    };
}

// Notes are written as an explicit null. The merge reads that as "no notes", while an entry
// without the key takes the notes of the local step it is paired with, so tests of that second
// case must erase the key.
Json stepEntry(const std::string &id, const std::string &recipeId, qint64 position, const std::string &instruction)
{
    return Json { { "id", id },
        { "recipeId", recipeId },
        { "sortOrder", position },
        { "instruction", instruction },
        { "durationMinutes", nullptr },
        { "imagePath", nullptr },
        { "notes", nullptr } };
}

// The name is taken as Json and not as a string, so that a test can pass null and get an
// ingredient whose name cannot be read.
Json ingredientEntry(const std::string &id, const std::string &recipeId, qint64 position, const Json &name)
{
    return Json {
        { "id", id }, { "recipeId", recipeId }, { "sortOrder", position }, { "amount", "1" }, { "unit", nullptr }, { "name", name }, { "notes", nullptr }
    };
}

// Builds the data part of a bundle from key and value pairs, and adds an empty recipe list unless
// the caller gave one. Values are stored unchecked, which lets tests put null or plain text where
// a list belongs. If a key is given twice, the later value stays.
Json bundleOf(std::initializer_list<std::pair<const char *, Json>> tables)
{
    // Starts as an object and not as the default null, so that a call with no tables still has the
    // shape of a bundle.
    Json data = Json::object();
    for (const auto &[key, value] : tables) {
        data[key] = value;
    }
    if (!data.contains("recipes")) {
        data["recipes"] = Json::array();
    }
    return data;
}

// The three totals of a merge in a form that GoogleTest can compare and print. A default Counts
// means that nothing was reported at all, which differs from "already here": equal rows outside
// the recipes are not counted.
struct Counts
{
    int imported = 0;
    int alreadyHere = 0;
    int leftOut = 0;

    friend bool operator==(const Counts &, const Counts &) = default;
    // GoogleTest uses this operator to print both sides when an EXPECT_EQ fails. Without it the
    // message would show raw bytes.
    friend std::ostream &operator<<(std::ostream &out, const Counts &counts)
    {
        return out << "imported " << counts.imported << ", already here " << counts.alreadyHere << ", left out " << counts.leftOut;
    }
};

// One library file with its pantry: the receiving side of a transfer, or the sending side of a round
// trip.
class Library
{
public:
    // Sets the clock one day after t0, in milliseconds: t0 * 1000 + 86400000. The stamps in these
    // tests lie well under a day from t0, the largest being t0 + 99000 seconds in seeded entries,
    // so a row stamped with the current time by mistake would stand out from the small offsets
    // expected.
    explicit Library(const test::TestFolders &folders) : documents(folders.folders().documents), database(folders.folders(), clock)
    {
        clock.setMillis(t0 * 1000 + 86400000);
    }

    // Builds a new TransferMerge for each call, so two merges in a row share only what lies in the
    // database, the preferences and the documents folder. The call blocks until the task has
    // finished, and an exception from the merge reaches the test.
    Counts merge(const Json &data)
    {
        TransferMerge merge({ .database = &database, .pantry = &pantry, .clock = &clock, .documentsFolder = documents });
        const ImportStats stats = QCoro::waitFor(merge.importData(data));
        return { stats.importedCount, stats.alreadyHereCount, stats.leftOutCount };
    }

    // Runs the statements in the given order within one database call and waits for it. The order
    // matters to callers, which delete old rows, insert new ones and then update them. The list is
    // captured by value, so the task holds its own copy.
    void sql(const QStringList &statements)
    {
        QCoro::waitFor(database.run([statements](Executor &executor) {
            for (const QString &statement : statements) {
                executor.execute(statement);
            }
        }));
    }
    QList<ResultRow> rows(const QString &query)
    {
        return QCoro::waitFor(database.run([query](Executor &executor) { return executor.select(query); }));
    }
    // The first column of the query's one row, as text; none for NULL or no row.
    std::optional<QString> text(const QString &query)
    {
        const QList<ResultRow> found = rows(query);
        if (found.isEmpty() || found.first().values().at(0).isNull()) {
            return std::nullopt;
        }
        return shown(found.first().values().at(0));
    }
    // A stored value as text, whole numbers included.
    static QString shown(const SqlValue &value)
    {
        // Null becomes the word "null", so that several columns can be joined or listed and still
        // show which one was empty. Integers and reals both become plain numbers: a real 2.0 gives
        // "2", just as the integer 2 does, so a test that cares about the difference must read the
        // value itself.
        switch (value.type()) {
        case SqlValue::Type::Null:
            return u"null"_s;
        case SqlValue::Type::Integer:
            return QString::number(value.toInteger());
        case SqlValue::Type::Real:
            return QString::number(value.toReal());
        default:
            return value.toText();
        }
    }
    qint64 count(const QString &query)
    {
        // Takes the first row without checking for one, so the query must return a row for
        // certain. A plain SELECT count(*) does, even over an empty table.
        return rows(query).first().values().at(0).toInteger();
    }
    // Sorts by id so that two lists can be compared directly, whatever order the rows were written
    // in. The table name is put into the SQL as it stands.
    QStringList ids(const QString &table)
    {
        QStringList ids;
        for (const ResultRow &row : rows(u"SELECT id FROM "_s + table + u" ORDER BY id"_s)) {
            ids.append(row.values().at(0).toText());
        }
        return ids;
    }
    // Records a local edit of a taxonomy row at the given time, as its data access object would.
    void touch(QStringView entity, const QString &id, qint64 seconds)
    {
        // SyncJournal::touch takes no time argument, so the clock is moved to the wanted second
        // for the length of the call and then put back. The wait in between is essential: were the
        // clock restored before the task ran, the edit would not fall at the requested time. The
        // entity name is copied into the lambda because a QStringView does not own its characters.
        const qint64 before = clock.nowMillis();
        clock.setMillis(seconds * 1000);
        QCoro::waitFor(database.run([entity = entity.toString(), id](Executor &executor) { SyncJournal::touch(executor, entity, id); }));
        clock.setMillis(before);
    }
    // The folder in which the photo tests find the decoded images. Files in it are named after the
    // SHA-1 of their bytes.
    [[nodiscard]] QString transferred() const
    {
        return documents + u"/images/transferred"_s;
    }

    // Members are built in the order they are declared here, whatever the constructor's
    // initializer list says. The clock must come before the database, and preferences and clock
    // before the pantry, because each of the later ones is constructed from the earlier ones. They
    // are destroyed in reverse order, so the users go first.
    QString documents;
    FakeClock clock;
    AppDatabase database;
    MemoryPreferences preferences;
    PantryService pantry { preferences, clock };
};

// The numbers are turned into strings so that all four go into one arg() call, which fills the
// places in a single pass: a title containing "%1" would not be filled again. The title lands
// between single quotes unescaped, so it must not contain one. `more` is appended to the statement
// as raw SQL.
QString insertRecipe(const std::string &id, const std::string &title, qint64 created, qint64 updated, const QString &more = {})
{
    return u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('%1', 'starter', '%2', %3, %4)"_s.arg(
               QString::fromStdString(id), QString::fromStdString(title), QString::number(created), QString::number(updated))
        + more;
}

// GoogleTest creates a new fixture for each TEST_F, so every test starts from a fresh library.
// Tests that loop over cases do not get that and must clear their rows themselves. The folders are
// declared first because the library is built from them and must be gone before they are.
class TransferMergeTest : public ::testing::Test
{
protected:
    test::TestFolders folders;
    Library library { folders };
};

// --- Rows ---------------------------------------------------------------------------------------

TEST_F(TransferMergeTest, ARowEqualToTheLocalOneButForItsCreationTimeIsNeitherWrittenNorCounted)
{
    // The stored row was made at t0, while the entry says it was made 500 seconds earlier and
    // changed 900 seconds later. Everything else agrees, so the stamps must not be enough to cause
    // a write.
    library.sql(
        { u"INSERT INTO custom_categories (id, cookbook_id, name, emoji, sort_order, created_at) VALUES ('cc1', 'starter', 'Soups', '🍲', 0, %1)"_s.arg(t0) });
    const Json entry = { { "id", "cc1" },
        { "cookbookId", "starter" },
        { "name", "Soups" },
        { "emoji", "🍲" },
        { "sortOrder", 0 },
        { "createdAt", iso(t0 - 500) },
        { "updatedAt", iso(t0 + 900) } };

    // All three counts stay zero: the equal row is not even reported as already here. The creation
    // time remains t0 and does not move to the entry's earlier one.
    EXPECT_EQ(library.merge(bundleOf({ { "customCategories", Json::array({ entry }) } })), Counts {});
    EXPECT_EQ(library.text(u"SELECT created_at FROM custom_categories WHERE id = 'cc1'"_s), QString::number(t0));
}

// The incoming row has an updatedAt of null, and the local one is inserted without a touch, so
// neither counts as edited and only the creation times decide. An entry made at t0 - 100 beats the
// local t0. One made at t0 + 100, at t0 itself or at an unknown time does not, so a tie and a
// missing stamp both fall to the local row.
TEST_F(TransferMergeTest, OfTwoUntouchedRowsTheEarlierMadeWinsAndWithoutAClearWinnerTheLocalStays)
{
    struct Case
    {
        const char *name;
        Json createdAt;
        QString expectedName;
    };
    const Case cases[] = {
        { "incoming made earlier", iso(t0 - 100), u"Incoming"_s },
        { "incoming made later", iso(t0 + 100), u"Local"_s },
        { "made in the same second", iso(t0), u"Local"_s },
        { "incoming creation unknown", nullptr, u"Local"_s },
    };
    for (const Case &c : cases) {
        // The row is made anew for every case, because an entry that wins leaves its own name and
        // creation time behind, and the next case would then start from those.
        library.sql({ u"DELETE FROM custom_courses"_s,
            u"INSERT INTO custom_courses (id, cookbook_id, name, emoji, sort_order, created_at) VALUES ('course1', 'starter', 'Local', '🥣', 0, %1)"_s.arg(
                t0) });
        const Json entry = { { "id", "course1" },
            { "cookbookId", "starter" },
            { "name", "Incoming" },
            { "emoji", "🥣" },
            { "sortOrder", 0 },
            { "createdAt", c.createdAt },
            { "updatedAt", nullptr } };
        library.merge(bundleOf({ { "customCourses", Json::array({ entry }) } }));
        EXPECT_EQ(library.text(u"SELECT name FROM custom_courses WHERE id = 'course1'"_s), c.expectedName) << c.name;
    }
}

// Every entry claims to be made 1000 seconds before the local tag, so it wins as long as the local
// one counts as untouched. A touch at t0 + 5 is still taken for part of the creation and "Theirs"
// is stored. At t0 + 6 the tag counts as edited by the user and "Mine" stays.
TEST_F(TransferMergeTest, ATagTouchedFiveSecondsAfterItsCreationIsStillUntouchedAndSixSecondsAfterItIsWork)
{
    struct Case
    {
        const char *name;
        QString id;
        qint64 touchedAfter;
        QString expectedName;
    };
    const Case cases[] = {
        { "touched 5 s after", u"tag_mine"_s, 5, u"Theirs"_s },
        { "touched 6 s after", u"tag_mine"_s, 6, u"Mine"_s },
        // A copy of a seed row under a suffixed id is judged by the seed: still the default, it goes.
        { "a seed copy touched later", u"tag_vegan~u1"_s, 600, u"Theirs"_s },
    };
    for (const Case &c : cases) {
        // The row with the suffixed id must carry the name, colour and icon of the seeded tag. It
        // is judged by comparison with the seed, and any other value would turn it into edited
        // work that survives the merge.
        const QString name = c.id.startsWith(u"tag_vegan"_s) ? u"Vegan"_s : u"Mine"_s;
        const QString color = c.id.startsWith(u"tag_vegan"_s) ? u"'#4CAF50'"_s : u"NULL"_s;
        const QString icon = c.id.startsWith(u"tag_vegan"_s) ? u"'\U0001F331'"_s : u"NULL"_s;
        // The first arg() call fills %1 to %4 in one pass and leaves %5 for the second, which adds
        // the creation time. Colour and icon bring their own quotes, because NULL has to appear in
        // the SQL without any.
        library.sql({ u"DELETE FROM tags WHERE id = '%1'"_s.arg(c.id),
            u"INSERT INTO tags (id, name, color, icon, sort_order, created_at) VALUES ('%1', '%2', %3, %4, 0, %5)"_s.arg(c.id, name, color, icon).arg(t0) });
        library.touch(u"tags", c.id, t0 + c.touchedAfter);
        const Json entry = { { "id", c.id.toStdString() },
            { "name", "Theirs" },
            { "color", nullptr },
            { "icon", nullptr },
            { "sortOrder", 0 },
            { "isBuiltIn", false },
            { "createdAt", iso(t0 - 1000) },
            { "updatedAt", nullptr } };
        library.merge(bundleOf({ { "tags", Json::array({ entry }) } }));
        EXPECT_EQ(library.text(u"SELECT name FROM tags WHERE id = '%1'"_s.arg(c.id)), c.expectedName) << c.name;
    }
}

TEST_F(TransferMergeTest, TheSeededListGivesWayToAnyOtherContentWhileASeededIncomingListNeverReplacesWork)
{
    // The fresh library's own "list_default" is still the seeded one.
    const Json renamed
        = { { "id", "list_default" }, { "name", "Groceries" }, { "color", nullptr }, { "isDefault", true }, { "createdAt", iso(0) }, { "updatedAt", iso(0) } };
    // The entry's stamps are at the epoch, the oldest possible here, and still it is imported. For
    // a list that is still as seeded, the stamps do not matter: any other content replaces it.
    EXPECT_EQ(library.merge(bundleOf({ { "shoppingLists", Json::array({ renamed }) } })).imported, 1);
    EXPECT_EQ(library.text(u"SELECT name FROM shopping_lists WHERE id = 'list_default'"_s), u"Groceries"_s);

    // The opposite case: this entry has the content of the seeded list and stamps far later than
    // anything local. It still loses to "Groceries" and adds to none of the counts, so a new
    // installation's default list cannot undo a rename.
    const Json seeded = { { "id", "list_default" },
        { "name", "Shopping List" },
        { "color", nullptr },
        { "isDefault", true },
        { "createdAt", iso(t0 + 9000) },
        { "updatedAt", iso(t0 + 99000) } };
    EXPECT_EQ(library.merge(bundleOf({ { "shoppingLists", Json::array({ seeded }) } })), Counts {});
    EXPECT_EQ(library.text(u"SELECT name FROM shopping_lists WHERE id = 'list_default'"_s), u"Groceries"_s);
}

TEST_F(TransferMergeTest, ItemsAndMealsNameTheIdsTheirRecipesWereAddedUnder)
{
    // The local r1 was made at t0 + 1000 and changed at t0 + 2000, the incoming one made at t0 and
    // changed at t0 + 100. They were made in different seconds, both were changed and their titles
    // differ, so both are kept and the incoming one is added as "r1_transferred". Everything below
    // depends on that new id.
    library.sql({ insertRecipe("r1", "Local soup", t0 + 1000, t0 + 2000) });
    // The item refers to the recipe twice: in its recipeId field and inside the JSON text of its
    // note. Both have to follow the recipe to its new id, or the item would point at the local
    // "r1", which is a different recipe.
    const Json item = { { "id", "item1" },
        { "listId", "list_default" },
        { "name", "tomatoes" },
        { "quantity", "4" },
        { "unit", nullptr },
        { "shoppingCategoryId", nullptr },
        { "isChecked", false },
        { "isFavorite", false },
        { "useCount", 1 },
        { "note", R"([{"recipeId":"r1","recipeName":"Soup","amount":"2","unit":""}])" },
        { "sortOrder", 0 },
        { "recipeId", "r1" },
        { "createdAt", iso(t0) },
        { "updatedAt", iso(t0) } };
    // A note that is ordinary text and not a JSON list must come through unchanged, while the rest
    // of the item is merged as usual.
    Json plainNote = item;
    plainNote["id"] = "item2";
    plainNote["note"] = "ripe ones";
    const Json meal = { { "id", "meal1" }, { "date", iso(t0) }, { "recipeId", "r1" }, { "createdAt", iso(t0) }, { "updatedAt", iso(t0) } };

    const Counts counts = library.merge(bundleOf({ { "recipes", Json::array({ recipeEntry("r1", "Their soup", t0, t0 + 100) }) },
        { "mealPlans", Json::array({ meal }) },
        { "shoppingListItems", Json::array({ item, plainNote }) } }));

    // Four rows were written: one recipe, one meal and two shopping items.
    EXPECT_EQ(counts, (Counts { 4, 0, 0 }));
    EXPECT_EQ(library.text(u"SELECT title FROM recipes WHERE id = 'r1_transferred'"_s), u"Their soup"_s);
    EXPECT_EQ(library.text(u"SELECT recipe_id FROM shopping_list_items WHERE id = 'item1'"_s), u"r1_transferred"_s);
    EXPECT_TRUE(library.text(u"SELECT note FROM shopping_list_items WHERE id = 'item1'"_s)->contains(u"\"r1_transferred\""_s));
    EXPECT_EQ(library.text(u"SELECT note FROM shopping_list_items WHERE id = 'item2'"_s), u"ripe ones"_s);
    EXPECT_EQ(library.text(u"SELECT recipe_id FROM meal_plans WHERE id = 'meal1'"_s), u"r1_transferred"_s);
}

TEST_F(TransferMergeTest, AMergedMealTakesItsDefaultsAndKeepsItsServingsInThePlannersRange)
{
    // The recipe's servings are stored as text, '4'. The last case sends a meal with the number 4
    // for this recipe, and the merge has to see the two as equal.
    library.sql({ insertRecipe("r_four", "Serves four", t0, t0), u"UPDATE recipes SET servings = '4' WHERE id = 'r_four'"_s });
    struct Case
    {
        const char *name;
        Json changes;
        const char *column;
        std::optional<QString> stored;
    };
    // A key that is absent takes the default, while a key that is null stores NULL. Numbers of
    // servings are rounded and held within 1 to 99: 2.5 becomes 3, 250 becomes 99 and 0 becomes 1.
    // When the meal asks for as many servings as its recipe has, here 4 and '4', NULL is stored
    // instead of the number.
    const Case cases[] = {
        { "no meal type", Json::object(), "meal_type", u"Dinner"_s },
        { "no card colour key", Json::object(), "card_color", u"green"_s },
        { "a card colour of null", { { "cardColor", nullptr } }, "card_color", std::nullopt },
        { "no servings key", Json::object(), "servings", u"2"_s },
        { "2.5 servings", { { "servings", 2.5 } }, "servings", u"3"_s },
        { "250 servings", { { "servings", 250 } }, "servings", u"99"_s },
        { "no servings", { { "servings", 0 } }, "servings", u"1"_s },
        { "servings of null", { { "servings", nullptr } }, "servings", std::nullopt },
        { "the recipe's own servings", { { "servings", 4 }, { "recipeId", "r_four" } }, "servings", std::nullopt },
    };
    for (const Case &c : cases) {
        // Each case needs an older row to replace: the stored meal was changed at t0 and the entry
        // at t0 + 100. The stored meal type is Lunch, so the expected Dinner shows that an absent
        // key takes the default and does not keep the local value.
        library.sql({ u"DELETE FROM meal_plans"_s,
            u"INSERT INTO meal_plans (id, date, meal_type, card_color, servings, created_at, updated_at) VALUES ('m1', %1, 'Lunch', 'green', 2, %1, %1)"_s.arg(
                t0) });
        // mealType, cardColor and servings are left out on purpose, so the cases that change
        // nothing exercise the defaults. The other cases lay their own keys over this entry.
        Json meal = { { "id", "m1" }, { "date", iso(t0) }, { "time", nullptr }, { "createdAt", iso(t0) }, { "updatedAt", iso(t0 + 100) } };
        meal.update(c.changes);
        EXPECT_EQ(library.merge(bundleOf({ { "mealPlans", Json::array({ meal }) } })).imported, 1) << c.name;
        EXPECT_EQ(library.text(u"SELECT %1 FROM meal_plans WHERE id = 'm1'"_s.arg(QString::fromUtf8(c.column))), c.stored) << c.name;
    }
}

TEST_F(TransferMergeTest, AValueOfTheWrongKindLeavesItsEntryOutAndTheRestIsMerged)
{
    // A discarded Json value serves as the mark for "leave the key out". Null could not do so,
    // since null is itself a value that an entry may carry.
    const auto tag = [](const std::string &id, const Json &sortOrder) {
        Json entry = { { "id", id }, { "name", id }, { "createdAt", iso(t0) } };
        if (!sortOrder.is_discarded()) {
            entry["sortOrder"] = sortOrder;
        }
        return entry;
    };
    const Json course = { { "id", "course1" }, { "cookbookId", "starter" }, { "name", "Mains" }, { "emoji", nullptr } };
    const Json category = { { "id", "category1" }, { "cookbookId", "starter" }, { "name", "Soups" }, { "emoji", nullptr } };
    // The three imported rows are tag_none, the course and the category. The five left out are the
    // tags with 2.5, 2.0 and "2" as sort order, the bare string, and the entry whose id is a
    // number. The meal plans of null and the shopping lists given as text add nothing to any
    // count, because there are no entries in them to leave out.
    const Counts counts = library.merge(bundleOf({ { "mealPlans", nullptr },
        { "shoppingLists", "not a list" },
        { "tags",
            Json::array({ tag("tag_real", 2.5),
                tag("tag_whole_real", 2.0),
                tag("tag_text", "2"),
                tag("tag_none", Json(Json::value_t::discarded)),
                Json("no object"),
                Json { { "id", 5 }, { "name", "x" } } }) },
        { "customCourses", Json::array({ course }) },
        { "customCategories", Json::array({ category }) } }));

    // A whole number written as a real is a real: the sender writes counts as integers.
    EXPECT_EQ(counts, (Counts { 3, 0, 5 }));
    // An absent sort order is not an error and is stored as 0, unlike one of the wrong type, which
    // costs the whole entry.
    EXPECT_EQ(library.text(u"SELECT sort_order FROM tags WHERE id = 'tag_none'"_s), u"0"_s);
    EXPECT_EQ(library.count(u"SELECT count(*) FROM tags WHERE id IN ('tag_real', 'tag_whole_real', 'tag_text')"_s), 0);
    // Courses and categories sent with a null emoji are each given a default, and the two defaults
    // differ.
    EXPECT_EQ(library.text(u"SELECT emoji FROM custom_courses WHERE id = 'course1'"_s), u"\U0001F37D\uFE0F"_s);
    EXPECT_EQ(library.text(u"SELECT emoji FROM custom_categories WHERE id = 'category1'"_s), u"\U0001F3F7\uFE0F"_s);
}

TEST_F(TransferMergeTest, APantryThatFailsLeavesEveryMergedRow)
{
    // A second library in its own folder plays the sender, so the pantry document has the form
    // that PantryService itself writes.
    test::TestFolders otherFolders;
    Library sender(otherFolders);
    QCoro::waitFor(sender.pantry.addItems({ u"flour"_s }));
    const Json pantry = QCoro::waitFor(sender.pantry.toDoc());
    const Json tag = { { "id", "tag_new" }, { "name", "New" }, { "createdAt", iso(t0) } };

    // Only the receiving library's preferences fail, which is where its pantry is stored. The
    // database goes on working, so the tag must be written, and the merge must finish normally
    // instead of passing the pantry's failure on.
    library.preferences.setFailingWrites(MemoryPreferences::FailingWrites::Every);
    EXPECT_EQ(library.merge(bundleOf({ { "tags", Json::array({ tag }) }, { "pantry", pantry } })), (Counts { 1, 0, 0 }));
    EXPECT_EQ(library.ids(u"tags"_s).count(u"tag_new"_s), 1);

    library.preferences.setFailingWrites(MemoryPreferences::FailingWrites::None);
    // The same document is merged again with writes working. This shows that the first attempt
    // failed because of the storage and not because the document was unusable. The pantry takes no
    // part in the counts in either case.
    library.merge(bundleOf({ { "pantry", pantry } }));
    EXPECT_EQ(QCoro::waitFor(library.pantry.toDoc()).dump().find("flour") != std::string::npos, true) << "a pantry that can be stored is merged";
}

// --- Cookbooks ----------------------------------------------------------------------------------

TEST_F(TransferMergeTest, ACookbookIdThatCouldLeaveAFolderIsLeftOutAndWrittenNowhere)
{
    // The space after \xD8 is needed: a hex escape takes in every hex digit that follows, and the
    // "c" of "cover" is one. The first two bytes are those a JPEG file starts with.
    const std::string photo = QByteArray("\xFF\xD8 cover").toBase64().toStdString();
    Json entries = Json::array();
    // Covers both kinds of path separator, the parent folder by itself, and two dots within a
    // longer name. Each entry is otherwise well formed and carries a cover, so the id alone is the
    // reason for leaving it out.
    for (const char *id : { "a/b", "a\\b", "..", "x..y" }) {
        entries.push_back({ { "id", id },
            { "name", "Bad" },
            { "description", nullptr },
            { "imagePath", nullptr },
            { "createdAt", iso(t0) },
            { "updatedAt", nullptr },
            { "imageBase64", photo } });
    }
    // All four are counted as left out, only the seeded cookbook remains, and no file has appeared
    // in the photo folder. An entry with a refused id must therefore not have its cover stored
    // either.
    EXPECT_EQ(library.merge(bundleOf({ { "cookbooks", entries } })), (Counts { 0, 0, 4 }));
    EXPECT_EQ(library.ids(u"cookbooks"_s), QStringList({ u"starter"_s }));
    EXPECT_TRUE(QDir(library.transferred()).entryList(QDir::Files).isEmpty());
}

TEST_F(TransferMergeTest, TheStarterCookbookFollowsTheSeedAndACoverOnlyFillsAMissingOneOfALocalWinner)
{
    const Json family = {
        { "id", "starter" }, { "name", "Family" }, { "description", nullptr }, { "imagePath", nullptr }, { "createdAt", iso(0) }, { "updatedAt", nullptr }
    };
    EXPECT_EQ(library.merge(bundleOf({ { "cookbooks", Json::array({ family }) } })).imported, 1) << "the seeded starter gives way, however old the other";
    EXPECT_EQ(library.text(u"SELECT name FROM cookbooks WHERE id = 'starter'"_s), u"Family"_s);

    // This entry equals the seeded cookbook and has the later stamps, but it must not take the
    // place of "Family". As with the default shopping list, seeded content does not win by being
    // newer.
    const Json seeded = { { "id", "starter" },
        { "name", "My Recipes" },
        { "description", nullptr },
        { "imagePath", nullptr },
        { "createdAt", iso(t0 + 5000) },
        { "updatedAt", iso(t0 + 90000) } };
    EXPECT_EQ(library.merge(bundleOf({ { "cookbooks", Json::array({ seeded }) } })), Counts {});
    EXPECT_EQ(library.text(u"SELECT name FROM cookbooks WHERE id = 'starter'"_s), u"Family"_s);

    // The local cookbook was changed at t0 + 9000 and the incoming one at t0 + 100, so the local
    // one wins. It has no cover of its own, which is the one thing it can still take from the
    // loser.
    library.sql({ u"INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES ('cb1', 'Mine', %1, %2)"_s.arg(t0).arg(t0 + 9000) });
    const QByteArray cover("\xFF\xD8 their cover");
    const Json theirs = { { "id", "cb1" },
        { "name", "Theirs" },
        { "description", nullptr },
        { "imagePath", nullptr },
        { "createdAt", iso(t0) },
        { "updatedAt", iso(t0 + 100) },
        { "imageBase64", cover.toBase64().toStdString() } };
    // Filling in the cover leaves all counts at zero and the name as it was. The photo is saved
    // under the SHA-1 of its decoded bytes, and the cookbook is given the full path of that file.
    EXPECT_EQ(library.merge(bundleOf({ { "cookbooks", Json::array({ theirs }) } })), Counts {});
    EXPECT_EQ(library.text(u"SELECT name FROM cookbooks WHERE id = 'cb1'"_s), u"Mine"_s);
    const QString saved = library.transferred() + u'/' + QString::fromLatin1(QCryptographicHash::hash(cover, QCryptographicHash::Sha1).toHex()) + u".jpg"_s;
    EXPECT_EQ(library.text(u"SELECT image_path FROM cookbooks WHERE id = 'cb1'"_s), saved);
}

// --- Recipe decisions ---------------------------------------------------------------------------

TEST_F(TransferMergeTest, EachIncomingRecipeIsReplacedKeptMatchedMergedOrAddedAsItsStampsAndContentSay)
{
    // Made in the same second as the local recipe and changed 100 seconds after it, this entry
    // would win on its stamps. Only its deletedAt stands against it, because a trashed recipe must
    // not replace a live one.
    const Json trashed = [] {
        Json entry = recipeEntry("r1", "Their soup", t0, t0 + 200);
        entry["deletedAt"] = iso(t0 + 200);
        return entry;
    }();
    // Matches the local "Soup" in all but the rating, and both sides were changed after creation.
    // That makes it a case for merging the marks into the one recipe, not for adding a second
    // copy.
    const Json rated = [] {
        Json entry = recipeEntry("r1", "Soup", t0 + 50, t0 + 500);
        entry["rating"] = 5;
        return entry;
    }();
    // `local` holds the SQL that sets up the recipes, and `titles` the whole table expected
    // afterwards, by id. Comparing all of it also catches a copy that should not have been added.
    struct Case
    {
        const char *name;
        QStringList local;
        Json entry;
        Counts counts;
        std::map<QString, QString> titles;
    };
    // With equal creation seconds the later change wins: t0 + 101 beats a local t0 + 100, and t0 +
    // 99 does not. When the changes tie, differing content is taken from the entry. With different
    // creation seconds, an incoming recipe that was never changed yields to the local one. A
    // changed one replaces a local recipe that is untouched (made and changed at t0 + 50) or in
    // the trash. If both were changed, differing content makes a second recipe, and equal content
    // merges the marks.
    const Case cases[] = {
        // Made in the same second as a local recipe of its group.
        { "same second, changed one second later",
            { insertRecipe("r1", "Soup", t0, t0 + 100) },
            recipeEntry("r1", "Their soup", t0, t0 + 101),
            { 1, 0, 0 },
            { { u"r1"_s, u"Their soup"_s } } },
        { "same second, changed one second earlier",
            { insertRecipe("r1", "Soup", t0, t0 + 100) },
            recipeEntry("r1", "Their soup", t0, t0 + 99),
            { 0, 1, 0 },
            { { u"r1"_s, u"Soup"_s } } },
        { "same second and change, same content",
            { insertRecipe("r1", "Soup", t0, t0 + 100) },
            recipeEntry("r1", "Soup", t0, t0 + 100),
            { 0, 1, 0 },
            { { u"r1"_s, u"Soup"_s } } },
        { "same second and change, retitled",
            { insertRecipe("r1", "Soup", t0, t0 + 100) },
            recipeEntry("r1", "Their soup", t0, t0 + 100),
            { 1, 0, 0 },
            { { u"r1"_s, u"Their soup"_s } } },
        { "a local transferred copy meets its original",
            { insertRecipe("r1_transferred", "Soup", t0, t0 + 100) },
            recipeEntry("r1", "Soup", t0, t0 + 100),
            { 0, 1, 0 },
            { { u"r1_transferred"_s, u"Soup"_s } } },
        { "two of its group made in that second: the one of its own id",
            { insertRecipe("r1_transferred", "Copy", t0, t0 + 100), insertRecipe("r1", "Soup", t0, t0 + 100) },
            recipeEntry("r1", "Soup", t0, t0 + 100),
            { 0, 1, 0 },
            { { u"r1"_s, u"Soup"_s }, { u"r1_transferred"_s, u"Copy"_s } } },
        { "a trashed one never replaces a live one", { insertRecipe("r1", "Soup", t0, t0 + 100) }, trashed, { 0, 1, 0 }, { { u"r1"_s, u"Soup"_s } } },
        // No local recipe of its group made in that second.
        { "never changed there",
            { insertRecipe("r1", "Soup", t0 + 50, t0 + 60) },
            recipeEntry("r1", "Their soup", t0, std::nullopt),
            { 0, 1, 0 },
            { { u"r1"_s, u"Soup"_s } } },
        { "changed there, untouched here with other content",
            { insertRecipe("r1", "Soup", t0 + 50, t0 + 50) },
            recipeEntry("r1", "Their soup", t0, t0 + 500),
            { 1, 0, 0 },
            { { u"r1"_s, u"Their soup"_s } } },
        { "changed there, untouched here with the same content",
            { insertRecipe("r1", "Soup", t0 + 50, t0 + 50) },
            recipeEntry("r1", "Soup", t0, t0 + 500),
            { 0, 1, 0 },
            { { u"r1"_s, u"Soup"_s } } },
        { "changed on both sides and retitled here",
            { insertRecipe("r1", "My soup", t0 + 50, t0 + 400) },
            recipeEntry("r1", "Soup", t0, t0 + 500),
            { 1, 0, 0 },
            { { u"r1"_s, u"My soup"_s }, { u"r1_transferred"_s, u"Soup"_s } } },
        { "changed on both sides, different only in marks", { insertRecipe("r1", "Soup", t0 + 60, t0 + 400) }, rated, { 1, 0, 0 }, { { u"r1"_s, u"Soup"_s } } },
        { "in the trash here",
            { insertRecipe("r1", "Soup", t0 + 50, t0 + 400, {}), u"UPDATE recipes SET deleted_at = %1"_s.arg(t0 + 400) },
            recipeEntry("r1", "Their soup", t0, t0 + 300),
            { 1, 0, 0 },
            { { u"r1"_s, u"Their soup"_s } } },
        { "new here", {}, recipeEntry("r9", "Bread", t0, t0), { 1, 0, 0 }, { { u"r9"_s, u"Bread"_s } } },
    };
    for (const Case &c : cases) {
        // Clears the recipes left by the previous case before setting up the next. The setup
        // statements must run in their listed order, since the case with a trashed recipe updates
        // the row it has just inserted.
        library.sql(QStringList { u"DELETE FROM recipes"_s } + c.local);
        EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ c.entry }) } })), c.counts) << c.name;
        std::map<QString, QString> titles;
        for (const ResultRow &row : library.rows(u"SELECT id, title FROM recipes"_s)) {
            titles.emplace(row.values().at(0).toText(), row.values().at(1).toText());
        }
        EXPECT_EQ(titles, c.titles) << c.name;
    }
    EXPECT_EQ(library.text(u"SELECT deleted_at FROM recipes WHERE id = 'r1'"_s), std::nullopt) << "replaced by a live one, it left the trash";
}

TEST_F(TransferMergeTest, AnAddedRecipeBesideTakenIdsNamesItsRowsAfterItsNewId)
{
    // Both "r1" and "r1_transferred" are taken. They were made at t0 + 50 and t0 + 70, neither in
    // the entry's second t0, and both were changed and have other titles, so the entry is added
    // and needs the next free id, "r1_transferred_2".
    library.sql({ insertRecipe("r1", "Mine", t0 + 50, t0 + 400), insertRecipe("r1_transferred", "Also mine", t0 + 70, t0 + 450) });
    Json entry = recipeEntry("r1", "Theirs", t0, t0 + 500);
    // One row id starts with the recipe's id and the other does not. In "r1_step_0" the old recipe
    // id is exchanged for the new one, giving "r1_transferred_2_step_0". "abc" has nothing to
    // exchange and gets the new id in front, giving "r1_transferred_2_abc". Either way the rows
    // cannot collide with those of a local recipe.
    entry["steps"] = Json::array({ stepEntry("r1_step_0", "r1", 0, "Stir.") });
    entry["ingredients"] = Json::array({ ingredientEntry("abc", "r1", 0, "salt") });

    EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ entry }) } })), (Counts { 1, 0, 0 }));
    EXPECT_EQ(library.text(u"SELECT title FROM recipes WHERE id = 'r1_transferred_2'"_s), u"Theirs"_s);
    EXPECT_EQ(library.text(u"SELECT id FROM steps WHERE recipe_id = 'r1_transferred_2'"_s), u"r1_transferred_2_step_0"_s);
    EXPECT_EQ(library.text(u"SELECT id FROM ingredients WHERE recipe_id = 'r1_transferred_2'"_s), u"r1_transferred_2_abc"_s);
}

TEST_F(TransferMergeTest, ARecipeThatCannotBeReadIsLeftOutWithItsLineAndTheOthersGoOn)
{
    // The capture has to exist before the merge runs, as the lines checked below are written
    // during it.
    const test::DiagnosticCapture log;
    // Three entries fail for different reasons: an id with a slash, a title of null and a bare
    // number in place of an object. Each must add one to the left-out count and one line to the
    // log, and the well-formed r3 behind them must still be imported.
    Json badId = recipeEntry("r/1", "Soup", t0, t0);
    Json noTitle = recipeEntry("r2", "x", t0, t0);
    noTitle["title"] = nullptr;
    const Counts counts = library.merge(bundleOf({ { "recipes", Json::array({ badId, noTitle, Json(3), recipeEntry("r3", "Bread", t0, t0) }) } }));

    EXPECT_EQ(counts, (Counts { 1, 0, 3 }));
    EXPECT_EQ(library.ids(u"recipes"_s), QStringList({ u"r3"_s }));
    EXPECT_EQ(log.linesOf(u"Transfer").count(u"[Transfer] Left out a recipe that could not be read"_s), 3);
}

// --- Writes and photos --------------------------------------------------------------------------

TEST_F(TransferMergeTest, APhotoIsStoredOnceByItsContentAndAFileOfItsNameWithAnotherSizeIsOverwritten)
{
    const QByteArray photo("\xFF\xD8\xFF\xE0 the same photo");
    // Works out the name the merge will choose: the SHA-1 of the decoded bytes in hex, with ".jpg"
    // after it. The test needs it in advance to put a different file in that very place.
    const QString path = library.transferred() + u'/' + QString::fromLatin1(QCryptographicHash::hash(photo, QCryptographicHash::Sha1).toHex()) + u".jpg"_s;
    // QFile creates a missing file but not a missing folder, so the folder is made first.
    QDir().mkpath(library.transferred());
    {
        // The inner scope ends the life of the QFile, which closes it and writes its content out
        // before the merge looks at it. The stale file has 5 bytes and the photo 19, so the size
        // is enough to tell that it is not the same photo.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("short");
    }
    // r1 and r2 carry the same bytes and must share one file. r3 carries text that is not base64:
    // its recipe is still imported, only without a photo, so all three are counted and just two
    // rows name the path.
    Json first = recipeEntry("r1", "Soup", t0, t0);
    first["imageBase64"] = photo.toBase64().toStdString();
    Json second = first;
    second["id"] = "r2";
    Json broken = recipeEntry("r3", "Stew", t0, t0);
    broken["imageBase64"] = "not base64 !";

    EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ first, second, broken }) } })), (Counts { 3, 0, 0 }));
    EXPECT_EQ(QDir(library.transferred()).entryList(QDir::Files), QStringList({ QFileInfo(path).fileName() }));
    EXPECT_EQ(QFileInfo(path).size(), photo.size());
    EXPECT_EQ(library.count(u"SELECT count(*) FROM recipes WHERE image_path = '%1'"_s.arg(path)), 2);
    EXPECT_EQ(library.text(u"SELECT image_path FROM recipes WHERE id = 'r3'"_s), std::nullopt) << "a photo that cannot be decoded is only that photo lost";

    // The same photo in a later transfer is the file already there.
    const QDateTime written = QFileInfo(path).lastModified();
    // Merges the photo once more, under another recipe id. The folder must still hold one file
    // with an unchanged modification time: a file of the right name and size is used as it is and
    // not written again.
    Json third = first;
    third["id"] = "r4";
    library.merge(bundleOf({ { "recipes", Json::array({ third }) } }));
    EXPECT_EQ(QDir(library.transferred()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
}

TEST_F(TransferMergeTest, ARecipeThatIsHereAlreadyGetsTheIncomingPhotoOnlyWhereItsOwnIsMissing)
{
    const QByteArray photo("\xFF\xD8\xFF\xE0 their photo");
    const QString saved = library.transferred() + u'/' + QString::fromLatin1(QCryptographicHash::hash(photo, QCryptographicHash::Sha1).toHex()) + u".jpg"_s;
    // This file really exists, unlike the '/nowhere' path in the cases. Whether the stored path
    // leads to a file is what decides if the incoming photo is used.
    const QString ownPhoto = library.documents + u"/own.jpg"_s;
    QFile file(ownPhoto);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("own");
    // Closing writes the content to disk, so the file is complete before the merges run. The QFile
    // object itself lives until the end of the test.
    file.close();
    struct Case
    {
        const char *name;
        QString stored;
        Counts counts;
        std::optional<QString> after;
    };
    // The stamps are equal on both sides, so the content decides. No stored photo against an
    // incoming one is a difference, and the recipe counts as imported. A stored path to a vanished
    // file is not one: the recipe counts as already here, yet its path is replaced. A server path
    // and a path to an existing file both stay. The `stored` values are SQL literals and bring
    // their own quotes.
    const Case cases[] = {
        // A photo there and none here is a difference: the recipe is written with it.
        { "no photo here", u"NULL"_s, { 1, 0, 0 }, saved },
        { "a photo file that is gone", u"'/nowhere/gone.jpg'"_s, { 0, 1, 0 }, saved },
        { "a photo on the server", u"'user1/soup.jpg'"_s, { 0, 1, 0 }, u"user1/soup.jpg"_s },
        { "a photo file that is here", u"'%1'"_s.arg(ownPhoto), { 0, 1, 0 }, ownPhoto },
    };
    for (const Case &c : cases) {
        library.sql({ u"DELETE FROM recipes"_s, insertRecipe("r1", "Soup", t0, t0 + 100), u"UPDATE recipes SET image_path = %1"_s.arg(c.stored) });
        Json entry = recipeEntry("r1", "Soup", t0, t0 + 100);
        entry["imageBase64"] = photo.toBase64().toStdString();
        EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ entry }) } })), c.counts) << c.name;
        EXPECT_EQ(library.text(u"SELECT image_path FROM recipes WHERE id = 'r1'"_s), c.after) << c.name;
        // The clock stands a day after t0, so a merge that stamped the row with the current time
        // would not leave t0 + 100. Taking over a photo must not look like a new edit of the
        // recipe.
        EXPECT_EQ(library.text(u"SELECT updated_at FROM recipes WHERE id = 'r1'"_s), QString::number(t0 + 100)) << c.name << ": no change time of its own";
    }
}

TEST_F(TransferMergeTest, ACloudPhotoPathNamesTheAddedRecipesPhotoAndALocalPhotoFileStays)
{
    const QString ownPhoto = library.documents + u"/images/own.jpg"_s;
    QDir().mkpath(library.documents + u"/images"_s);
    QFile file(ownPhoto);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("own");
    file.close();
    // Both local recipes are untouched, made and changed at t0 + 50, so the entries changed at t0
    // + 500 replace them. They differ only in whether their photo file exists.
    library.sql({ insertRecipe("r_own", "Own", t0 + 50, t0 + 50),
        u"UPDATE recipes SET image_path = '%1' WHERE id = 'r_own'"_s.arg(ownPhoto),
        insertRecipe("r_gone", "Gone", t0 + 50, t0 + 50),
        u"UPDATE recipes SET image_path = '/nowhere/gone.jpg' WHERE id = 'r_gone'"_s });
    // A relative path such as "user1/new.jpg" names a photo in the cloud and is stored as it
    // stands for a new recipe. The one with ".." in it is dropped, but only the path: the recipe
    // is still imported and belongs to the four counted below.
    Json added = recipeEntry("r_new", "New", t0, t0);
    added["imagePath"] = "user1/new.jpg";
    Json unsafe = recipeEntry("r_unsafe", "Unsafe", t0, t0);
    unsafe["imagePath"] = "a/../b";
    // Both replacements bring a cloud path. r_own keeps the path of its existing local file in
    // spite of its new title, while r_gone, whose file is missing, takes the incoming one.
    Json replacingOwn = recipeEntry("r_own", "Own, theirs", t0, t0 + 500);
    replacingOwn["imagePath"] = "user1/own.jpg";
    Json replacingGone = recipeEntry("r_gone", "Gone, theirs", t0, t0 + 500);
    replacingGone["imagePath"] = "user1/gone.jpg";

    EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ added, unsafe, replacingOwn, replacingGone }) } })), (Counts { 4, 0, 0 }));
    EXPECT_EQ(library.text(u"SELECT image_path FROM recipes WHERE id = 'r_new'"_s), u"user1/new.jpg"_s);
    EXPECT_EQ(library.text(u"SELECT image_path FROM recipes WHERE id = 'r_unsafe'"_s), std::nullopt);
    EXPECT_EQ(library.text(u"SELECT image_path FROM recipes WHERE id = 'r_own'"_s), ownPhoto);
    EXPECT_EQ(library.text(u"SELECT image_path FROM recipes WHERE id = 'r_gone'"_s), u"user1/gone.jpg"_s);
}

TEST_F(TransferMergeTest, AReplacedRecipesStepsTakeNotesAndPhotosFromTheLocalStepsTheyStandFor)
{
    // The local recipe is untouched since t0 + 50 and is therefore replaced by the entry. Its
    // steps hold photo paths that the entry's steps lack, and these would be lost if the new steps
    // were simply written over the old ones.
    library.sql({ insertRecipe("r1", "Soup", t0 + 50, t0 + 50),
        u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path, image_server_path, notes) VALUES "
        "('s0', 'r1', 0, 'Chop.', '/photos/chop.jpg', 'user1/chop.jpg', 'Fine'), "
        "('s1', 'r1', 1, 'Simmer.', NULL, NULL, 'Low heat'), "
        "('s2', 'r1', 2, 'Serve.', '/photos/serve.jpg', 'user1/serve.jpg', NULL)"_s });
    Json entry = recipeEntry("r1", "Their soup", t0, t0 + 500);
    Json chop = stepEntry("s0", "r1", 0, "Chop.");
    // Without the key the sender says nothing about notes, and "Fine" must survive. The next step
    // keeps its explicit null, which clears the local "Low heat". The last one has a new
    // instruction, so it is not paired by its text and finds its photo through its position, 2.
    chop.erase("notes");
    Json simmer = stepEntry("s1", "r1", 1, "Simmer.");
    Json plate = stepEntry("s2", "r1", 2, "Plate up.");
    plate.erase("notes");
    entry["steps"] = Json::array({ chop, simmer, plate });

    EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ entry }) } })), (Counts { 1, 0, 0 }));
    const QList<ResultRow> steps = library.rows(u"SELECT id, notes, image_path, image_server_path FROM steps WHERE recipe_id = 'r1' ORDER BY sort_order"_s);
    // The checks below index the list directly, so the test has to stop here if a step is missing.
    ASSERT_EQ(steps.size(), 3);
    // Turns a row into a list of texts, so that one comparison covers all of it and a failure
    // prints every value. The loop's 4 must match the number and order of the columns selected
    // above.
    const auto columns = [](const ResultRow &row) {
        QStringList values;
        for (int i = 0; i < 4; ++i) {
            values.append(Library::shown(row.values().at(i)));
        }
        return values;
    };
    EXPECT_EQ(columns(steps[0]), QStringList({ u"s0"_s, u"Fine"_s, u"/photos/chop.jpg"_s, u"user1/chop.jpg"_s })) << "no notes key: the paired step's";
    EXPECT_EQ(columns(steps[1]), QStringList({ u"s1"_s, u"null"_s, u"null"_s, u"null"_s })) << "notes of null store none";
    EXPECT_EQ(columns(steps[2]), QStringList({ u"s2"_s, u"null"_s, u"/photos/serve.jpg"_s, u"user1/serve.jpg"_s }))
        << "unpaired: the photo of the unpaired local step at its position";
}

TEST_F(TransferMergeTest, TagLinksToMissingTagsAreDroppedAndSubRecipeLinksFollowTheRecipeIdMap)
{
    // The local stock was changed and has another title than the incoming one, so the latter is
    // added as "stock_transferred". The soup's link has to name that recipe and not the local
    // "stock".
    library.sql({ insertRecipe("stock", "My stock", t0 + 50, t0 + 400) });
    Json soup = recipeEntry("soup", "Soup", t0, t0);
    soup["ingredients"] = Json::array({ ingredientEntry("soup_ing_0", "soup", 0, "stock"), ingredientEntry("soup_ing_1", "soup", 1, "salt") });
    // tag_vegan is among the seeded tags of a fresh library, whereas tag_elsewhere is neither
    // there nor in the bundle. Its link is dropped without affecting the recipe.
    soup["recipeTags"] = Json::array({ Json { { "tagId", "tag_vegan" } }, Json { { "tagId", "tag_elsewhere" } } });
    // The first link points to a recipe in this bundle and is renamed with it. The second points
    // to "salt_mix", which is nowhere: unlike a tag link it is kept, with its id unchanged. It
    // also has no scale and is stored with 1.0.
    soup["sourceLinks"] = Json::array({
        Json { { "sourceRecipeId", "soup" }, { "ingredientId", "soup_ing_0" }, { "linkedRecipeId", "stock" }, { "scale", 2.0 }, { "sortOrder", 0 } },
        Json { { "sourceRecipeId", "soup" }, { "ingredientId", "soup_ing_1" }, { "linkedRecipeId", "salt_mix" }, { "sortOrder", 1 } },
    });
    // Planned after the soup: the soup's link still finds the id it is added under.
    const Json stock = recipeEntry("stock", "Their stock", t0, t0 + 500);
    Json numberAmount = recipeEntry("bread", "Bread", t0, t0);
    numberAmount["ingredients"] = Json::array({ ingredientEntry("bread_ing_0", "bread", 0, "flour") });
    // An amount that is a number and not text is stored as NULL, and the recipe is imported all
    // the same. Compare the ingredient name, where a wrong type leaves out the whole recipe.
    numberAmount["ingredients"][0]["amount"] = 2;

    EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ soup, stock, numberAmount }) } })), (Counts { 3, 0, 0 }));
    EXPECT_EQ(library.text(u"SELECT group_concat(tag_id) FROM recipe_tags WHERE recipe_id = 'soup'"_s), u"tag_vegan"_s);
    const QList<ResultRow> links = library.rows(u"SELECT linked_recipe_id, scale FROM recipe_links WHERE source_recipe_id = 'soup' ORDER BY sort_order"_s);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].values().at(0).toText(), u"stock_transferred"_s);
    EXPECT_EQ(links[0].values().at(1).toReal(), 2.0);
    EXPECT_EQ(links[1].values().at(0).toText(), u"salt_mix"_s);
    EXPECT_EQ(links[1].values().at(1).toReal(), 1.0);
    EXPECT_EQ(library.text(u"SELECT amount FROM ingredients WHERE id = 'bread_ing_0'"_s), std::nullopt);
}

TEST_F(TransferMergeTest, ARecipeWithAnUnreadableRowWritesNothingOfItself)
{
    // Made and changed at t0 + 50, the local recipe would be replaced by an entry changed at t0 +
    // 500. That the title "Soup" and the ingredient "water" are still there afterwards is
    // therefore due to the unreadable row alone.
    library.sql(
        { insertRecipe("r1", "Soup", t0 + 50, t0 + 50), u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i0', 'r1', 0, 'water')"_s });
    struct Case
    {
        const char *name;
        Json change;
    };
    // The first three cases hold values of the wrong type. The last one is a proper text that the
    // table itself refuses, so it fails only when the row is written. Whatever had been written
    // for this recipe by then must be undone too, or the old title would be gone.
    const Case cases[] = {
        { "an ingredient without a text name", { { "ingredients", Json::array({ ingredientEntry("i0", "r1", 0, nullptr) }) } } },
        { "a step that is no object", { { "steps", Json::array({ 5 }) } } },
        { "a link scale of text", { { "sourceLinks", Json::array({ Json { { "ingredientId", "i0" }, { "linkedRecipeId", "r2" }, { "scale", "2" } } }) } } },
        { "an empty ingredient name the table refuses", { { "ingredients", Json::array({ ingredientEntry("i0", "r1", 0, "") }) } } },
    };
    for (const Case &c : cases) {
        Json entry = recipeEntry("r1", "Their soup", t0, t0 + 500);
        entry.update(c.change);
        // The second recipe in the bundle shows that one failure does not stop the rest. From the
        // second case on, r_other is already in the library, so only the left-out count is
        // compared here and not all three.
        EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ entry, recipeEntry("r_other", "Other", t0, t0) }) } })).leftOut, 1) << c.name;
        EXPECT_EQ(library.text(u"SELECT title FROM recipes WHERE id = 'r1'"_s), u"Soup"_s) << c.name;
        EXPECT_EQ(library.text(u"SELECT name FROM ingredients WHERE id = 'i0'"_s), u"water"_s) << c.name;
        EXPECT_EQ(library.count(u"SELECT count(*) FROM recipes WHERE id = 'r_other'"_s), 1) << c.name;
    }
}

TEST_F(TransferMergeTest, AReplacedRecipeKeepsItsLastViewTakesTheEntrysTrashTimeAndKeepsStepsOnlyWithoutTheKey)
{
    struct Case
    {
        const char *name;
        // A discarded value means that the entry has no steps key at all, as opposed to one with
        // an empty list. The first keeps the local step, the second removes it.
        Json steps;
        qint64 stepsAfter;
    };
    const Case cases[] = {
        { "without steps", Json(Json::value_t::discarded), 1 },
        { "with no steps", Json::array(), 0 },
    };
    for (const Case &c : cases) {
        // Trashed here and made in the same second: an entry changed later replaces it, trashed or not.
        library.sql({ u"DELETE FROM recipes"_s,
            u"DELETE FROM steps"_s,
            insertRecipe("r1", "Soup", t0, t0 + 50),
            u"UPDATE recipes SET last_viewed_at = %1, deleted_at = %2"_s.arg(t0 + 60).arg(t0 + 100),
            u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s0', 'r1', 0, 'Stir.')"_s });
        // Made in the same second as the local recipe and changed later, t0 + 500 against t0 + 50,
        // so it replaces it. The two times that follow are treated differently: the local view
        // time t0 + 60 stays although the entry has t0 + 900, while the trash time moves from t0 +
        // 100 to the entry's t0 + 700.
        Json entry = recipeEntry("r1", "Their soup", t0, t0 + 500);
        entry["lastViewedAt"] = iso(t0 + 900);
        entry["deletedAt"] = iso(t0 + 700);
        // recipeEntry() writes an empty steps list, so the key is removed first and put back only
        // for the case that wants it.
        entry.erase("steps");
        if (!c.steps.is_discarded()) {
            entry["steps"] = c.steps;
        }
        EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ entry }) } })).imported, 1) << c.name;
        EXPECT_EQ(library.text(u"SELECT last_viewed_at FROM recipes WHERE id = 'r1'"_s), QString::number(t0 + 60)) << c.name;
        EXPECT_EQ(library.text(u"SELECT deleted_at FROM recipes WHERE id = 'r1'"_s), QString::number(t0 + 700)) << c.name;
        EXPECT_EQ(library.count(u"SELECT count(*) FROM steps WHERE recipe_id = 'r1'"_s), c.stepsAfter) << c.name;
    }
}

TEST_F(TransferMergeTest, MarksMergeToTheHigherClaimAndNothingChangedWritesNothing)
{
    struct Case
    {
        const char *name;
        QString localMarks;
        Json incomingMarks;
        Counts counts;
        QString stored;
    };
    // A local rating stands, even against a higher one: 4 stays when 5 arrives. NULL and 0 both
    // count as unrated and take the 5. A favourite or pin set on either side remains set. Only a
    // change to the local row makes the recipe count as imported. `stored` lists rating, favourite
    // and pinned in that order.
    const Case cases[] = {
        { "rated 4 here, 5 there", u"rating = 4"_s, { { "rating", 5 } }, { 0, 1, 0 }, u"4 0 0"_s },
        { "unrated here, 5 there", u"rating = NULL"_s, { { "rating", 5 } }, { 1, 0, 0 }, u"5 0 0"_s },
        { "rated 0 here, 5 there", u"rating = 0"_s, { { "rating", 5 } }, { 1, 0, 0 }, u"5 0 0"_s },
        { "a favourite here only", u"is_favorite = 1"_s, { { "isFavorite", false } }, { 0, 1, 0 }, u"null 1 0"_s },
        { "pinned there only", u"is_pinned = 0"_s, { { "isPinned", true } }, { 1, 0, 0 }, u"null 0 1"_s },
    };
    for (const Case &c : cases) {
        // The recipe was changed on both sides, at t0 + 400 here and t0 + 500 there, with the same
        // content. This is the situation in which marks are merged. A local recipe that was still
        // untouched would be handled by another rule.
        library.sql({ u"DELETE FROM recipes"_s, insertRecipe("r1", "Soup", t0 + 50, t0 + 400), u"UPDATE recipes SET "_s + c.localMarks });
        Json entry = recipeEntry("r1", "Soup", t0, t0 + 500);
        entry.update(c.incomingMarks);
        EXPECT_EQ(library.merge(bundleOf({ { "recipes", Json::array({ entry }) } })), c.counts) << c.name;
        const ResultRow row = library.rows(u"SELECT rating, is_favorite, is_pinned, updated_at FROM recipes WHERE id = 'r1'"_s).first();
        const QString stored = Library::shown(row.values().at(0)) + u' ' + Library::shown(row.values().at(1)) + u' ' + Library::shown(row.values().at(2));
        EXPECT_EQ(stored, c.stored) << c.name;
        // When the incoming marks add nothing, the row must not be written at all, and its change
        // time stays at t0 + 400. For the cases that do write, this test makes no statement about
        // the time.
        if (c.counts.imported == 0) {
            EXPECT_EQ(row.values().at(3).toInteger(), t0 + 400) << c.name << ": untouched";
        }
    }
}

// --- A library moved there and back ---------------------------------------------------------------

QString utcText(const SqlValue &seconds)
{
    // Writes the same form as iso(), so that collected times read back to the same second. NULL
    // gives a null string, which lets the caller tell "no time" apart from a date.
    return seconds.isNull() ? QString() : QDateTime::fromSecsSinceEpoch(seconds.toInteger(), Qt::UTC).toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
}

// The bundle's data of a library as the sending device collects it, photos left out: what the merge
// meets when a library comes back.
Json collect(Library &library)
{
    // The return type is spelled out because the branches return different types, which a lambda
    // could not deduce. Integers stay integers here, and that matters: the merge leaves out an
    // entry whose sort order is a real, even a whole one.
    const auto value = [](const SqlValue &stored) -> Json {
        switch (stored.type()) {
        case SqlValue::Type::Null:
            return nullptr;
        case SqlValue::Type::Integer:
            return stored.toInteger();
        case SqlValue::Type::Real:
            return stored.toReal();
        default:
            return jsonString(stored.toText());
        }
    };
    const auto time = [](const SqlValue &stored) -> Json { return stored.isNull() ? Json() : jsonString(utcText(stored)); };
    // The database holds flags as integers, and this turns them into JSON booleans: 0 is false,
    // any other number true.
    const auto flag = [](const SqlValue &stored) { return Json(stored.toInteger() != 0); };
    // Runs a query and turns each row into an entry. It is also called from within the recipe
    // entries, to collect the rows that belong to one recipe, so each recipe costs four further
    // queries.
    const auto table = [&](const QString &query, const std::function<Json(const ResultRow &)> &entry) {
        Json entries = Json::array();
        for (const ResultRow &row : library.rows(query)) {
            entries.push_back(entry(row));
        }
        return entries;
    };
    // Only cookbooks, recipes, tags and meal plans are collected. Shopping lists, custom courses
    // and categories, and the pantry are not part of a bundle made here.
    Json data = Json::object();
    data["cookbooks"] = table(u"SELECT * FROM cookbooks"_s, [&](const ResultRow &r) {
        return Json { { "id", value(r.value(u"id"_s)) },
            { "name", value(r.value(u"name"_s)) },
            { "description", value(r.value(u"description"_s)) },
            { "imagePath", nullptr },
            { "createdAt", time(r.value(u"created_at"_s)) },
            { "updatedAt", time(r.value(u"updated_at"_s)) } };
    });
    data["recipes"] = table(u"SELECT * FROM recipes"_s, [&](const ResultRow &r) {
        const QString id = r.value(u"id"_s).toText();
        Json entry = Json::object();
        // The column names of these keys are derived from the keys: each capital letter becomes an
        // underscore and its small form, so "prepTimeMinutes" reads the column
        // "prep_time_minutes". A key added to this list needs a column that follows the same
        // pattern and a value that can be copied as it is. Times and flags need their own
        // conversion below.
        for (const char *key : { "id", "cookbookId", "title", "description", "servings", "prepTimeMinutes", "cookTimeMinutes", "sourceUrl" }) {
            QString column;
            for (const QChar c : QString::fromUtf8(key)) {
                column += c.isUpper() ? u'_' + c.toLower() : QString(c);
            }
            entry[key] = value(r.value(column));
        }
        entry["imagePath"] = nullptr;
        entry["courseId"] = value(r.value(u"course_id"_s));
        entry["categoryId"] = value(r.value(u"category_id"_s));
        entry["rating"] = value(r.value(u"rating"_s));
        entry["notes"] = value(r.value(u"notes"_s));
        entry["nutritionJson"] = value(r.value(u"nutrition_json"_s));
        entry["isFavorite"] = flag(r.value(u"is_favorite"_s));
        entry["isPinned"] = flag(r.value(u"is_pinned"_s));
        entry["deletedAt"] = time(r.value(u"deleted_at"_s));
        entry["lastViewedAt"] = time(r.value(u"last_viewed_at"_s));
        entry["createdAt"] = time(r.value(u"created_at"_s));
        entry["updatedAt"] = time(r.value(u"updated_at"_s));
        entry["imageBase64"] = nullptr;
        entry["ingredients"] = table(u"SELECT * FROM ingredients WHERE recipe_id = '%1' ORDER BY sort_order"_s.arg(id), [&](const ResultRow &i) {
            return Json { { "id", value(i.value(u"id"_s)) },
                { "recipeId", value(i.value(u"recipe_id"_s)) },
                { "sortOrder", value(i.value(u"sort_order"_s)) },
                { "amount", value(i.value(u"amount"_s)) },
                { "unit", value(i.value(u"unit"_s)) },
                { "name", value(i.value(u"name"_s)) },
                { "notes", value(i.value(u"notes"_s)) } };
        });
        entry["steps"] = table(u"SELECT * FROM steps WHERE recipe_id = '%1' ORDER BY sort_order"_s.arg(id), [&](const ResultRow &s) {
            return Json { { "id", value(s.value(u"id"_s)) },
                { "recipeId", value(s.value(u"recipe_id"_s)) },
                { "sortOrder", value(s.value(u"sort_order"_s)) },
                { "instruction", value(s.value(u"instruction"_s)) },
                { "durationMinutes", value(s.value(u"duration_minutes"_s)) },
                { "imagePath", nullptr },
                { "notes", value(s.value(u"notes"_s)) } };
        });
        // The query selects just one column, so the value is taken by its position.
        entry["recipeTags"] = table(u"SELECT tag_id FROM recipe_tags WHERE recipe_id = '%1'"_s.arg(id), [&](const ResultRow &t) {
            return Json { { "tagId", value(t.values().at(0)) } };
        });
        entry["sourceLinks"] = table(u"SELECT * FROM recipe_links WHERE source_recipe_id = '%1'"_s.arg(id), [&](const ResultRow &l) {
            return Json { { "sourceRecipeId", value(l.value(u"source_recipe_id"_s)) },
                { "ingredientId", value(l.value(u"ingredient_id"_s)) },
                { "linkedRecipeId", value(l.value(u"linked_recipe_id"_s)) },
                { "scale", l.value(u"scale"_s).toReal() },
                { "sortOrder", value(l.value(u"sort_order"_s)) },
                { "createdAt", time(l.value(u"created_at"_s)) } };
        });
        return entry;
    });
    // Tags are sent with an updatedAt of null, so the receiver sees no edit time for them.
    data["tags"] = table(u"SELECT * FROM tags"_s, [&](const ResultRow &r) {
        return Json { { "id", value(r.value(u"id"_s)) },
            { "name", value(r.value(u"name"_s)) },
            { "color", value(r.value(u"color"_s)) },
            { "icon", value(r.value(u"icon"_s)) },
            { "sortOrder", value(r.value(u"sort_order"_s)) },
            { "isBuiltIn", flag(r.value(u"is_built_in"_s)) },
            { "createdAt", time(r.value(u"created_at"_s)) },
            { "updatedAt", nullptr } };
    });
    data["mealPlans"] = table(u"SELECT * FROM meal_plans"_s, [&](const ResultRow &r) {
        return Json { { "id", value(r.value(u"id"_s)) },
            { "date", time(r.value(u"date"_s)) },
            { "time", time(r.value(u"time"_s)) },
            { "mealType", value(r.value(u"meal_type"_s)) },
            { "recipeId", value(r.value(u"recipe_id"_s)) },
            { "servings", value(r.value(u"servings"_s)) },
            { "cardColor", value(r.value(u"card_color"_s)) },
            { "createdAt", time(r.value(u"created_at"_s)) },
            { "updatedAt", time(r.value(u"updated_at"_s)) } };
    });
    return data;
}

TEST_F(TransferMergeTest, ALibraryMovedToAnEmptyOneAndBackMeetsItself)
{
    Library &home = library;
    // Every recipe is made in a second of its own, t0 to t0 + 3. "stock" and "stock_transferred"
    // belong to the same group by their ids, and their different creation times are what lets each
    // find itself again on the way back. The trashed, rated "old" checks that a recipe in the
    // trash makes the journey too.
    home.sql({ insertRecipe("soup", "Soup", t0, t0 + 100),
        insertRecipe("stock", "Stock", t0 + 1, t0 + 1),
        insertRecipe("old", "Old", t0 + 2, t0 + 300),
        u"UPDATE recipes SET deleted_at = %1, rating = 4, servings = '4' WHERE id = 'old'"_s.arg(t0 + 300),
        insertRecipe("stock_transferred", "Stock from before", t0 + 3, t0 + 3),
        u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, name) VALUES ('soup_ing_0', 'soup', 0, '1', 'stock'), ('soup_ing_1', 'soup', 1, NULL, 'salt')"_s,
        u"INSERT INTO steps (id, recipe_id, sort_order, instruction, notes) VALUES ('soup_step_0', 'soup', 0, 'Simmer.', 'Low heat')"_s,
        u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES ('soup', 'soup_ing_0', 'stock', 2.0, 0)"_s,
        u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('soup', 'tag_vegan')"_s,
        u"INSERT INTO meal_plans (id, date, recipe_id, servings, created_at, updated_at) VALUES ('meal1', %1, 'soup', 2, %1, %1)"_s.arg(t0) });
    const qint64 recipes = home.count(u"SELECT count(*) FROM recipes"_s);

    test::TestFolders otherFolders;
    Library away(otherFolders);
    const Counts there = away.merge(collect(home));
    EXPECT_EQ(there.leftOut, 0);
    // The receiving library is empty, so every recipe keeps its id. Neither "stock" nor
    // "stock_transferred" may be renamed, although their ids look like an original and its copy.
    EXPECT_EQ(away.ids(u"recipes"_s), home.ids(u"recipes"_s));
    EXPECT_EQ(away.text(u"SELECT notes FROM steps WHERE id = 'soup_step_0'"_s), u"Low heat"_s);
    EXPECT_EQ(away.text(u"SELECT linked_recipe_id FROM recipe_links WHERE source_recipe_id = 'soup'"_s), u"stock"_s);

    // On the return every recipe must be recognised as already here, so the count equals the
    // number before the journey. One recipe added a second time would show in the row count below.
    const Counts back = home.merge(collect(away));
    EXPECT_EQ(back.alreadyHere, recipes);
    EXPECT_EQ(back.leftOut, 0);
    EXPECT_EQ(home.count(u"SELECT count(*) FROM recipes"_s), recipes);
    EXPECT_EQ(home.text(u"SELECT rating FROM recipes WHERE id = 'old'"_s), u"4"_s);
}

TEST_F(TransferMergeTest, AnUntouchedShippedStarterNeverOverwritesTheLocalStarterChangedOrNot)
{
    test::TestFolders otherFolders;
    Library sender(otherFolders);
    // The sender's clock is set to t0, one day before the receiver's, so the two libraries seed
    // their starter recipes at different clock times.
    sender.clock.setMillis(t0 * 1000);
    // More than one starter is needed, since one is edited below and at least one other has to
    // stay as shipped.
    ASSERT_GT(QCoro::waitFor(OnboardingService::seedDefaultRecipes(&sender.database)).inserted, 1);
    Json data = bundleOf({ { "recipes", collect(sender).at("recipes") } });
    const auto starters = qint64(data.at("recipes").size());

    // Seeding here must insert as many starters as the sender collected, which is what allows the
    // same number to be expected in the counts.
    ASSERT_EQ(QCoro::waitFor(OnboardingService::seedDefaultRecipes(&library.database)).inserted, starters);
    const QString changed = library.ids(u"recipes"_s).first();
    // Moves the change time 600 seconds on, which makes this one starter a recipe the user has
    // worked on. The others keep the stamps they were seeded with.
    library.sql({ u"UPDATE recipes SET title = 'Our version', updated_at = updated_at + 600 WHERE id = '%1'"_s.arg(changed) });

    // All starters are reported as already here, the edited one included. None is overwritten by
    // the incoming one, and the unchanged total of rows shows that none was added as a copy beside
    // it.
    EXPECT_EQ(library.merge(data), (Counts { 0, int(starters), 0 }));
    EXPECT_EQ(library.text(u"SELECT title FROM recipes WHERE id = '%1'"_s.arg(changed)), u"Our version"_s);
    EXPECT_EQ(library.count(u"SELECT count(*) FROM recipes"_s), starters);
}

TEST_F(TransferMergeTest, TheMergeJournalsNothingSoTheNextSyncDecidesWhatToSend)
{
    // The local recipe has a step and the entry has an empty steps list, so replacing the recipe
    // deletes that step. This is the deletion that might leave a tombstone behind.
    library.sql(
        { insertRecipe("r1", "Soup", t0 + 50, t0 + 50), u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s0', 'r1', 0, 'Stir.')"_s });
    const Json tag = { { "id", "tag_new" }, { "name", "New" }, { "createdAt", iso(t0) } };
    const Counts counts
        = library.merge(bundleOf({ { "tags", Json::array({ tag }) }, { "recipes", Json::array({ recipeEntry("r1", "Their soup", t0, t0 + 500) }) } }));
    // Makes sure that the merge really wrote the tag and the recipe. Without that, an empty
    // journal would prove nothing.
    ASSERT_EQ(counts, (Counts { 2, 0, 0 }));

    const auto journal = QCoro::waitFor(library.database.run([](Executor &executor) {
        // Both figures are read within one database call: the touched tags and recipes added
        // together, and the pending deletions.
        return std::pair { SyncJournal::touched(executor, u"tags").size() + SyncJournal::touched(executor, u"recipes").size(),
            SyncJournal::pendingDeletions(executor).size() };
    }));
    EXPECT_EQ(journal.first, 0) << "no touched rows";
    EXPECT_EQ(journal.second, 0) << "no tombstones, the replaced steps included";
}

TEST_F(TransferMergeTest, WithoutALibraryTheMergeFailsAndWritesNothing)
{
    // The clock and the pantry are not named, so they keep their default values. The missing
    // database is what the merge has to report.
    TransferMerge merge({ .database = nullptr, .documentsFolder = library.documents });
    // The failure is collected from the finished task instead of being thrown into the test, so
    // that its text can be compared.
    const std::exception_ptr failure = test::outcomeOf(merge.importData(bundleOf({}))).failure;
    // The next line reads the text out of this exception, so the test must stop here if there is
    // none.
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(exceptionText(failure), u"Database not initialized"_s);
}

} // namespace
} // namespace bw::transfer
