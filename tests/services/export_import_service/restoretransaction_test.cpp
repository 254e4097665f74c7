/*
 * Restores backup documents into a real library in a temporary folder and compares the resulting
 * rows, files, log lines and outcome with what the backup held. The fixture seeds the shipped
 * starters first, so a test usually builds a JSON document with the small builders, may change the
 * library with plain SQL, runs a restore to its end and reads the tables back as joined text.
 * Clock, time zone, folders and pantry are under the test's control, which keeps times and paths
 * predictable. Tables of cases share one library, so such loops undo their own rows before the
 * next case. Two tests at the end of their sections call the list name and time helpers directly,
 * without the fixture.
 */
#include "app/services/export_import_service/exportimportservice.h"

#include "app/data/defaultrecipedata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/services/export_import_service/restorewriter.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/emptypantry.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/restoredtables.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QThread>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace bw::backup {
namespace {

// 2025-03-14 12:00:00 in Berlin.
constexpr qint64 nowMillis = 1741950000000;

// Builds the smallest recipe entry used here, an id and a title. Optional keys go in through
// extra.
Json recipe(const std::string &id, const std::string &title, const Json &extra = Json::object())
{
    Json entry = { { "id", id }, { "title", title } };
    // Keys in extra win over the ones set above, so a caller can also replace the id or title.
    entry.update(extra);
    return entry;
}

// A cookbook entry holding the recipe entries of the list.
Json cookbookWith(const std::string &id, const std::string &name, const Json &recipes, const Json &extra = Json::object())
{
    // The list is passed as finished JSON, which suits lists built in a loop or taken from another
    // document.
    Json entry = { { "id", id }, { "name", name }, { "recipes", recipes } };
    entry.update(extra);
    return entry;
}

// Taking a vector lets a test write the recipes as a braced list. A list of one recipe stays a
// list of one, which a braced JSON value alone does not promise.
Json cookbook(const std::string &id, const std::string &name, const std::vector<Json> &recipes, const Json &extra = Json::object())
{
    return cookbookWith(id, name, Json(recipes), extra);
}

// Wraps a list of cookbooks as a version 2 document. Sections such as tags or mealPlans are put
// beside the cookbooks through extra.
Json fullBackup(Json cookbooks, const Json &extra = Json::object())
{
    Json document = { { "version", 2 }, { "appName", "Brindlewick" }, { "cookbooks", std::move(cookbooks) } };
    document.update(extra);
    return document;
}

// A library made as the program makes one, with the thirteen shipped starters added as the first run
// adds them.
class RestoreTransactionTest : public ::testing::Test
{
protected:
    // Runs after all members are built, so the database is ready. The check is an EXPECT because
    // googletest's ASSERT macros cannot be used in a constructor.
    RestoreTransactionTest()
    {
        const StarterSeedResult seeded = QCoro::waitFor(OnboardingService::seedDefaultRecipes(&database));
        EXPECT_EQ(seeded.inserted, defaultRecipes().size());
    }

    // Makes a new service over the same database on each call, so no service object carries state
    // from one restore to the next. Without a store the fixture's own pantry is used.
    ExportImportService service(PantryService *store = nullptr)
    {
        return ExportImportService({
            .database = &database,
            .pantry = store ? store : &pantry,
            .clock = &clock,
            .documentsFolder = folders.folders().documents,
        });
    }

    // Runs one restore to its end. The wait spins an event loop, which lets queued progress calls
    // arrive before this returns.
    RestoreOutcome restore(const Json &document, RestoreProgress onProgress = {}, UnpackedPhotos photos = {}, PantryService *store = nullptr)
    {
        // The service is a temporary that lives until the end of this full expression, so it
        // outlasts the coroutine that is waited for.
        return QCoro::waitFor(service(store).restore(document, std::move(onProgress), std::move(photos)));
    }

    // The library's own starters as a backup carries them: the full document of the fresh library.
    Json startersBackup()
    {
        // All flags are cleared by position and one is then set by name, so the export holds the
        // cookbooks without the optional sections. The tests rely on the starters' cookbook being
        // at index 0 of the result.
        ExportOptions cookbooksOnly { false, false, false, false, false, false };
        cookbooksOnly.includeCookbooks = true;
        return QCoro::waitFor(service().exportSelective(cookbooksOnly));
    }

    // Changes the library behind the service's back, to set up a state or to clean up after a
    // case. The statement is copied into the lambda.
    void sql(const QString &statement)
    {
        QCoro::waitFor(database.run([statement](Executor &executor) { executor.execute(statement); }));
    }
    // Each row of the query, its values as text ("null" for NULL) joined by "|".
    QStringList rows(const QString &query)
    {
        // Text is taken as it is and other types through their display form, so an integer 4 reads
        // "4" and a real 2 reads "2.0". A "|" inside a value is not escaped; expected strings must
        // allow for that.
        return QCoro::waitFor(database.run([query](Executor &executor) {
            QStringList found;
            for (const ResultRow &row : executor.select(query)) {
                QStringList values;
                for (const SqlValue &value : row.values()) {
                    values.append(value.isNull() ? u"null"_s : value.type() == SqlValue::Type::Text ? value.toText() : value.toDisplayString());
                }
                found.append(values.join(u'|'));
            }
            return found;
        }));
    }
    // Gives the first row only. The marker for an empty result differs from "null", so a missing
    // row cannot pass for a NULL column.
    QString one(const QString &query)
    {
        const QStringList found = rows(query);
        return found.isEmpty() ? u"<no row>"_s : found.first();
    }
    // The argument is pasted after FROM: a table name, with a WHERE clause if needed.
    qint64 count(const QString &query)
    {
        return one(u"SELECT COUNT(*) FROM "_s + query).toLongLong();
    }
    // Every table a restore writes, row by row, to show that a failed one left each as it was.
    QStringList snapshot()
    {
        // Ordering by rowid keeps the row order steady, so two snapshots are equal when no row was
        // added, removed or changed.
        QStringList all;
        for (const QString &table : test::restoredTables()) {
            all += rows(u"SELECT * FROM "_s + table + u" ORDER BY rowid"_s);
        }
        return all;
    }
    // A folder that does not exist gives an empty list, so this also works before any photo was
    // written.
    QStringList restoredFiles() const
    {
        return QDir(service_photoFolder()).entryList(QDir::Files);
    }
    // The folder in which the restore puts photos that arrive inline as base64.
    QString service_photoFolder() const
    {
        return QDir(folders.folders().documents).filePath(u"images/imported"_s);
    }

    // Members are built in this order and destroyed in reverse. The zone comes first so that every
    // local time below it is read in Berlin time.
    test::ScopedTimeZone zone { "Europe/Berlin" };
    test::DiagnosticCapture log;
    test::TestFolders folders;
    FakeClock clock { nowMillis };
    // Takes the folders and the clock in its initializer, so both must be declared above it. The
    // pantry needs the preferences and the clock in the same way.
    AppDatabase database { folders.folders(), clock };
    MemoryPreferences preferences;
    PantryService pantry { preferences, clock };
};

// The tables hold times in whole seconds, so the clock's 1741950000000 is expected there as
// "1741950000".
const QString nowSeconds = QString::number(nowMillis / 1000);

// ---- The transaction -----------------------------------------------------------------------------

TEST_F(RestoreTransactionTest, SameFullBackupTwiceAddsTheUsersRecipesAgainAndSkipsTheStarters)
{
    // The starters' own cookbook gets a description here, and a second cookbook holds the user's
    // recipes. One document thus covers both the skipped and the added entries.
    Json document = startersBackup();
    document["cookbooks"][0]["description"] = "From the backup";
    document["cookbooks"].push_back(cookbook("cb_dinners", "Dinners", { recipe("r1", "Stew"), recipe("r2", "Curry") }));

    // Thirteen starters are skipped and two recipes added. The count of two cookbooks includes the
    // starters' one, although it was only matched and took no recipe.
    const RestoreOutcome first = restore(document);
    EXPECT_TRUE(first.result.success);
    EXPECT_EQ(first.result.duplicatesSkipped, 13);
    EXPECT_EQ(first.result.recipesRestored, 2);
    EXPECT_EQ(first.result.cookbooksRestored, 2);
    EXPECT_EQ(count(u"recipes WHERE cookbook_id = 'starter'"_s), 13) << "the starters' cookbook takes nothing";
    // The starters' own cookbook matches the backup's: only its empty description is filled.
    EXPECT_EQ(one(u"SELECT description FROM cookbooks WHERE id = 'starter'"_s), u"From the backup"_s);
    // With a description of its own in place, the second restore can show that only an empty one
    // is filled.
    sql(u"UPDATE cookbooks SET description = 'Mine' WHERE id = 'starter'"_s);

    // "Dinners" now exists and holds recipes, so the second copy goes to a new cookbook with a
    // suffix. Stew and Curry are then there twice: 13 starters and 4 others.
    const RestoreOutcome second = restore(document);
    EXPECT_EQ(second.result.duplicatesSkipped, 13);
    EXPECT_EQ(second.result.recipesRestored, 2);
    EXPECT_EQ(rows(u"SELECT name FROM cookbooks ORDER BY rowid"_s), (QStringList { u"My Recipes"_s, u"Dinners"_s, u"Dinners (imported)"_s }));
    EXPECT_EQ(count(u"recipes WHERE title = 'Stew'"_s), 2);
    EXPECT_EQ(count(u"recipes"_s), 13 + 4);
    // The selection follows the cookbook made by this restore, not the older one of the same base
    // name.
    EXPECT_EQ(*second.result.cookbookToSelect, one(u"SELECT id FROM cookbooks WHERE name = 'Dinners (imported)'"_s));
    // The backup's id "cb_dinners" is not taken over; the new cookbook gets a generated one.
    EXPECT_TRUE(one(u"SELECT id FROM cookbooks WHERE name = 'Dinners'"_s).startsWith(u"imported_"_s));
    EXPECT_EQ(one(u"SELECT description FROM cookbooks WHERE id = 'starter'"_s), u"Mine"_s);
}

// Covers the one case in which a restore overwrites a recipe in place: the local starter is
// untouched and the full backup carries an edited version. The same entry in a cookbook export is
// added as a new recipe instead.
TEST_F(RestoreTransactionTest, EditedCopyOfAnUntouchedStarterReplacesItInAFullBackupAndIsAddedFromACookbookExport)
{
    Json document = startersBackup();
    // A reference into the document, so the edits below change what is restored.
    Json &starter = document["cookbooks"][0]["recipes"][0];
    const QString id = toQString(starter.at("id"));
    starter["title"] = "My own version";
    starter["ingredients"] = Json::array({ { { "id", "i0" }, { "name", "saffron" }, { "amount", "1" } } });
    // Both keys are removed, not set to null. An absent key leaves the column or the steps as they
    // are, which the checks after the restore compare.
    starter.erase("lastViewedAt");
    starter.erase("steps");
    // A known view time, set in the library only, to recognise later. The edit does not stop the
    // starter from counting as untouched.
    sql(u"UPDATE recipes SET last_viewed_at = 1741000000 WHERE id = '"_s + id + u"'"_s);
    // Counted before the restore, since the replaced starter must still have this number of steps.
    const qint64 steps = count(u"steps WHERE recipe_id = '"_s + id + u"'"_s);
    // One hour on, so that updated_at, expected at 3600 seconds after the start, can only come
    // from the restore.
    clock.advanceMillis(3'600'000);

    const RestoreOutcome replaced = restore(document);
    EXPECT_TRUE(replaced.result.success);
    EXPECT_EQ(replaced.result.recipesRestored, 1);
    EXPECT_EQ(replaced.result.duplicatesSkipped, 12);
    EXPECT_EQ(one(u"SELECT cookbook_id, title, updated_at FROM recipes WHERE id = '"_s + id + u"'"_s),
        u"starter|My own version|"_s + QString::number(nowMillis / 1000 + 3600));
    // The single row shows that the old ingredients are gone. Its id is built from the recipe's id
    // and the position, so the entry's own "i0" does not appear.
    EXPECT_EQ(rows(u"SELECT id, name FROM ingredients WHERE recipe_id = '"_s + id + u"'"_s), (QStringList { id + u"_ing_0|saffron"_s }));
    // What the entry leaves out keeps the starter's own.
    EXPECT_EQ(one(u"SELECT last_viewed_at FROM recipes WHERE id = '"_s + id + u"'"_s), u"1741000000"_s);
    EXPECT_EQ(count(u"steps WHERE recipe_id = '"_s + id + u"'"_s), steps);
    // Guards the comparison above, which would hold trivially for a starter without steps.
    EXPECT_GT(steps, 0);
    EXPECT_EQ(count(u"recipes"_s), 13);

    // The same entries as a cookbook export: the starter, now changed, is added beside it.
    const Json exported = { { "version", 1 }, { "cookbook", { { "id", "starter" }, { "name", "My Recipes" } } }, { "recipes", Json::array({ starter }) } };
    // Gives the local starter a title different from the entry's, so the two rows can be told
    // apart and an overwrite would show.
    sql(u"UPDATE recipes SET title = 'My own version 2' WHERE id = '"_s + id + u"'"_s);
    const RestoreOutcome added = restore(exported);
    EXPECT_EQ(added.result.recipesRestored, 1);
    // The added copy has a generated id with the "recipe_" prefix, while the starter keeps its own
    // id and title.
    EXPECT_EQ(count(u"recipes WHERE title = 'My own version' AND id LIKE 'recipe_%'"_s), 1);
    EXPECT_EQ(one(u"SELECT title FROM recipes WHERE id = '"_s + id + u"'"_s), u"My own version 2"_s);
}

// A starter with deleted_at set does not count as a duplicate. Its backup entry is added under a
// new id, and the other twelve are skipped.
TEST_F(RestoreTransactionTest, StarterInTheTrashNeverBlocksItsCopy)
{
    Json document = startersBackup();
    const QString id = toQString(document["cookbooks"][0]["recipes"][0].at("id"));
    sql(u"UPDATE recipes SET deleted_at = 1741000000 WHERE id = '"_s + id + u"'"_s);

    const RestoreOutcome outcome = restore(document);
    EXPECT_EQ(outcome.result.recipesRestored, 1);
    EXPECT_EQ(outcome.result.duplicatesSkipped, 12);
    EXPECT_EQ(count(u"recipes WHERE deleted_at IS NULL AND id LIKE 'recipe_%'"_s), 1);
}

// Checks which cookbooks a restore creates and how it names them. Matching ignores case and outer
// white space: " my recipes " meets the local "My Recipes", which holds recipes, so a new cookbook
// with the trimmed name and a suffix is made.
TEST_F(RestoreTransactionTest, CookbooksArePlacedByName)
{
    struct Case
    {
        const char *name;
        Json cookbooks;
        // The names of the cookbooks added by the case, in the order of their creation.
        QStringList names;
    };
    const Case cases[] = {
        { "two of one new name",
            Json::array({ cookbook("a", "Dinners", { recipe("r1", "Stew") }), cookbook("b", "Dinners", { recipe("r2", "Curry") }) }),
            { u"Dinners"_s, u"Dinners (imported)"_s } },
        { "a blank name", Json::array({ cookbook("a", "  ", { recipe("r1", "Stew") }) }), { u"Imported Cookbook"_s } },
        { "no name", Json::array({ { { "id", "a" }, { "recipes", Json::array({ recipe("r1", "Stew") }) } } }), { u"Imported Cookbook"_s } },
        { "the user's own cookbook by name, holding recipes",
            Json::array({ cookbook("a", " my recipes ", { recipe("r1", "Stew") }) }),
            { u"my recipes (imported)"_s } },
        { "the pair form",
            Json::array({ { { "cookbook", { { "id", "a" }, { "name", "Soups" } } }, { "recipes", Json::array({ recipe("r1", "Pho") }) } } }),
            { u"Soups"_s } },
    };
    for (const Case &c : cases) {
        // Taken before each restore, so that the query below can leave these ids out and list only
        // the new cookbooks.
        const QStringList before = rows(u"SELECT id FROM cookbooks"_s);
        const RestoreOutcome outcome = restore(fullBackup(c.cookbooks));
        EXPECT_TRUE(outcome.result.success) << c.name;
        EXPECT_EQ(rows(u"SELECT name FROM cookbooks WHERE id NOT IN ('"_s + before.join(u"','"_s) + u"') ORDER BY rowid"_s), c.names) << c.name;
        // Back to the seeded library for the next case. Recipes go first, so no cookbook is
        // removed while recipes still name it.
        sql(u"DELETE FROM recipes WHERE id NOT LIKE 'default_%'"_s);
        sql(u"DELETE FROM cookbooks WHERE id <> 'starter'"_s);
    }
}

// A local cookbook of the same name without recipes is filled instead of getting a sibling with a
// suffix. The description and the cover are decided separately, each taken from the backup only
// where the local one is empty.
TEST_F(RestoreTransactionTest, EmptyLocalCookbookTakesTheRecipesAndKeepsWhatTheUserGaveIt)
{
    // The test makes no file here; only the path is compared.
    const QString photo = folders.path(u"unpacked/cover.jpg"_s);
    struct Case
    {
        const char *name;
        // This and the image path are SQL literals with their quotes, pasted into the INSERT, so
        // that a case can also give a bare NULL.
        const char *description;
        const char *imagePath;
        QString expected;
    };
    const Case cases[] = {
        { "its own description and cover", "'Mine'", "'/local/cover.jpg'", u"Mine|/local/cover.jpg"_s },
        { "its own description, no cover", "'Mine'", "NULL", u"Mine|"_s + photo },
        { "neither", "''", "NULL", u"Theirs|"_s + photo },
    };
    for (const Case &c : cases) {
        sql(u"INSERT INTO cookbooks (id, name, description, image_path) VALUES ('cb_soups', 'Soups', "_s + QString::fromUtf8(c.description) + u", "_s
            + QString::fromUtf8(c.imagePath) + u")"_s);
        UnpackedPhotos photos;
        // The key must equal the imagePath in the entry, since that is how a row finds its
        // unpacked photo.
        photos.byArchivePath.insert(u"images/cover.jpg"_s, photo);
        // "soups" in the backup meets "Soups" in the library, so the match by name ignores case.
        const RestoreOutcome outcome = restore(
            fullBackup(Json::array({ cookbook("x", "soups", { recipe("r1", "Pho") }, { { "description", "Theirs" }, { "imagePath", "images/cover.jpg" } }) })),
            {},
            photos);
        EXPECT_EQ(one(u"SELECT description, image_path FROM cookbooks WHERE id = 'cb_soups'"_s), c.expected) << c.name;
        EXPECT_EQ(count(u"recipes WHERE cookbook_id = 'cb_soups'"_s), 1) << c.name;
        // A photo counts as used only if a row took its path. In the first case the local cover
        // stays, so the unpacked one must be missing from the set.
        EXPECT_EQ(outcome.usedPhotos.contains(photo), c.expected.endsWith(photo)) << c.name;
        sql(u"DELETE FROM recipes WHERE cookbook_id = 'cb_soups'"_s);
        sql(u"DELETE FROM cookbooks WHERE id = 'cb_soups'"_s);
    }
}

// Follows each recipe field into its column, with values that are absent, null or of another type
// among them.
TEST_F(RestoreTransactionTest, RecipeColumnsComeFromTheEntry)
{
    // The three recipes tell absent from null: without lastViewedAt the recipe counts as viewed
    // now, with null as never viewed. The third sets the remaining fields, with a text in
    // isPinned, which is stored as 0.
    const Json document = fullBackup(Json::array({ cookbook("a",
        "Dinners",
        { recipe("r_absent", "No view time"),
            recipe("r_null", "Never viewed", { { "lastViewedAt", nullptr } }),
            recipe("r_full",
                "Everything",
                { { "description", "Warm" },
                    { "servings", "4" },
                    { "prepTimeMinutes", 10 },
                    { "cookTimeMinutes", nullptr },
                    { "rating", 5 },
                    { "isFavorite", true },
                    { "isPinned", "yes" },
                    { "notes", "n" },
                    { "nutritionJson", "{\"calories\":1.0}" },
                    { "createdAt", "2025-01-02T03:04:05.678" },
                    { "lastViewedAt", "2025-02-03T04:05:06.123456" },
                    { "steps",
                        Json::array(
                            { { { "instruction", "Stir" }, { "durationMinutes", 3 } }, { { "instruction", "Serve" }, { "sortOrder", 7 } } }) } }) }) }));
    ASSERT_TRUE(restore(document).result.success);
    EXPECT_EQ(one(u"SELECT last_viewed_at FROM recipes WHERE title = 'No view time'"_s), nowSeconds);
    EXPECT_EQ(one(u"SELECT last_viewed_at FROM recipes WHERE title = 'Never viewed'"_s), u"null"_s);
    // Both times carry no zone and are read as local time. Their fractions are dropped, so
    // 03:04:05.678 is stored as the second 03:04:05.
    EXPECT_EQ(one(u"SELECT description, servings, prep_time_minutes, cook_time_minutes, rating, is_favorite, is_pinned, notes, nutrition_json, "
                  "created_at, last_viewed_at FROM recipes WHERE title = 'Everything'"_s),
        u"Warm|4|10|null|5|1|0|n|{\"calories\":1.0}|"_s + QString::number(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)).toSecsSinceEpoch()) + u'|'
            + QString::number(QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6)).toSecsSinceEpoch()));
    const QString id = one(u"SELECT id FROM recipes WHERE title = 'Everything'"_s);
    EXPECT_TRUE(id.startsWith(u"recipe_"_s));
    // A step's id counts its position in the list while sort_order takes the entry's value if
    // there is one. The second step is therefore "_step_1" with the order 7.
    EXPECT_EQ(rows(u"SELECT id, sort_order, duration_minutes FROM steps WHERE recipe_id = '"_s + id + u"' ORDER BY sort_order"_s),
        (QStringList { id + u"_step_0|0|3"_s, id + u"_step_1|7|null"_s }));
}

// Ids inside the backup are only names for its own entries. Recipes and ingredients get new ids on
// writing, and the links between them must be translated.
TEST_F(RestoreTransactionTest, TagLinksAndSubRecipeLinksFollowTheWrittenIds)
{
    // Soup stands before Stock, so its link names a recipe that comes later in the list. It can
    // only be resolved once the new id of that recipe is known.
    const Json document = fullBackup(Json::array({ cookbook("a",
        "Dinners",
        { recipe("r_soup",
              "Soup",
              { { "tagIds", Json::array({ "tag_vegan", "tag_nowhere" }) },
                  { "ingredients", Json::array({ { { "id", "i_stock" }, { "name", "stock" } }, { { "id", "i_bread" }, { "name", "bread" } } }) },
                  { "recipeLinks",
                      Json::array({ { { "ingredientId", "i_stock" }, { "linkedRecipeId", "r_stock" }, { "scale", 2 }, { "sortOrder", 1 } },
                          { { "ingredientId", "i_bread" }, { "linkedRecipeId", "r_elsewhere" } } }) } }),
            recipe("r_stock", "Stock") }) }));
    ASSERT_TRUE(restore(document).result.success);
    const QString soup = one(u"SELECT id FROM recipes WHERE title = 'Soup'"_s);
    const QString stock = one(u"SELECT id FROM recipes WHERE title = 'Stock'"_s);
    // "tag_nowhere" is neither in the library nor in the backup, so no link is written for it.
    EXPECT_EQ(rows(u"SELECT tag_id FROM recipe_tags WHERE recipe_id = '"_s + soup + u"'"_s), QStringList { u"tag_vegan"_s });
    // "i_stock" is the first ingredient and becomes "_ing_0". The scale, given as the integer 2,
    // reads back as the real "2.0".
    EXPECT_EQ(rows(u"SELECT ingredient_id, linked_recipe_id, scale, sort_order FROM recipe_links WHERE source_recipe_id = '"_s + soup + u"'"_s),
        QStringList { soup + u"_ing_0|"_s + stock + u"|2.0|1"_s })
        << "the link to a recipe outside the backup is dropped";
}

// Reports must come one by one and in order, yet reach the caller's thread in groups. The groups
// are found by noting how many queued calls had been delivered at each report.
TEST_F(RestoreTransactionTest, ProgressArrivesOnTheCallersThreadInOneRunPerBatch)
{
    Json recipes = Json::array();
    for (int i = 0; i < 120; ++i) {
        recipes.push_back(recipe("r" + std::to_string(i), "Recipe " + std::to_string(i)));
    }
    // Each delivery of queued calls counts as one event; reports of one run share it.
    struct EventCounter : QObject
    {
        // As a filter on the application object it sees events for the other objects of the main
        // thread too. Returning false below lets each event go on to its receiver.
        int metaCalls = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            metaCalls += event->type() == QEvent::MetaCall ? 1 : 0;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QList<int> done;
    QList<int> events;
    bool onCaller = true;
    // The callback runs while restore is still waiting, so the locals it captures by reference are
    // alive.
    const RestoreOutcome outcome = restore(fullBackup(Json::array({ cookbookWith("a", "Big", recipes) })), [&](int d, int total, const QString &what) {
        done.append(d);
        events.append(counter.metaCalls);
        // Folds the checks of every report into one flag, which stays false once a single report
        // fails.
        onCaller = onCaller && QThread::currentThread() == QCoreApplication::instance()->thread() && total == 120 && what == u"recipes"_s;
    });
    QCoreApplication::instance()->removeEventFilter(&counter);
    EXPECT_EQ(outcome.result.recipesRestored, 120);
    EXPECT_TRUE(onCaller);
    QList<int> expected;
    for (int d = 1; d <= 120; ++d) {
        expected.append(d);
    }
    // Comparing the whole list shows that no number is skipped, repeated or out of order.
    EXPECT_EQ(done, expected);
    // Turns the noted event counts into run lengths: counts of 3, 3, 3, 5 would give runs of 3 and
    // 1.
    QList<int> runs;
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (i == 0 || events.at(i) != events.at(i - 1)) {
            runs.append(0);
        }
        ++runs.last();
    }
    // The 120 recipes arrive as two full batches of 50 and a rest of 20.
    EXPECT_EQ(runs, (QList<int> { 50, 50, 20 }));
}

// The cookbook to select is looked for in three steps: one that received recipes, else one that
// had duplicates, else the last one placed.
TEST_F(RestoreTransactionTest, CookbookToSelectPrefersRecipesThenDuplicatesThenTheLastPlaced)
{
    const Json starters = startersBackup()["cookbooks"][0]["recipes"];
    // The explicit array call makes a list with one element. The entry is an unchanged starter, so
    // it is skipped as a duplicate.
    const Json starterOnly = Json::array({ starters[0] });
    struct Case
    {
        const char *name;
        Json first, second, third;
        // Index into the placed list below, where 0 stands for "One", 1 for "Two" and 2 for
        // "Three".
        int expected;
    };
    const Case cases[] = {
        { "only the second received recipes", starterOnly, Json::array({ recipe("r1", "Stew") }), Json::array(), 1 },
        { "only the first had duplicates", starterOnly, Json::array(), Json::array(), 0 },
        { "neither", Json::array(), Json::array(), Json::array(), 2 },
    };
    for (const Case &c : cases) {
        const RestoreOutcome outcome
            = restore(fullBackup(Json::array({ cookbookWith("a", "One", c.first), cookbookWith("b", "Two", c.second), cookbookWith("c", "Three", c.third) })));
        ASSERT_TRUE(outcome.result.cookbookToSelect) << c.name;
        // A cookbook whose only entry is a known starter is placed at the starters' cookbook, so
        // "One" then stands for the id "starter". Empty cookbooks are still created and are found
        // by name.
        const QStringList placed = { c.first.empty() ? one(u"SELECT id FROM cookbooks WHERE name = 'One'"_s) : u"starter"_s,
            one(u"SELECT id FROM cookbooks WHERE name = 'Two'"_s),
            one(u"SELECT id FROM cookbooks WHERE name = 'Three'"_s) };
        EXPECT_EQ(*outcome.result.cookbookToSelect, placed.at(c.expected)) << c.name;
        sql(u"DELETE FROM recipes WHERE id NOT LIKE 'default_%'"_s);
        sql(u"DELETE FROM cookbooks WHERE id <> 'starter'"_s);
    }
}

TEST_F(RestoreTransactionTest, OutcomeCountsWhatWasRestored)
{
    Json starters = startersBackup()["cookbooks"][0]["recipes"];
    // Three known starters and ten new recipes, so this cookbook adds to both the skipped and the
    // restored count.
    Json mains = Json::array({ starters[0], starters[1], starters[2] });
    for (int i = 0; i < 10; ++i) {
        mains.push_back(recipe("m" + std::to_string(i), "Main " + std::to_string(i)));
    }
    Json sides = Json::array();
    for (int i = 0; i < 4; ++i) {
        sides.push_back(recipe("s" + std::to_string(i), "Side " + std::to_string(i)));
    }
    const RestoreOutcome outcome = restore(fullBackup(Json::array({ cookbookWith("a", "Mains", mains), cookbookWith("b", "Sides", sides) }),
        { { "shoppingLists", Json::array({ { { "name", "Weekly" } } }) } }));
    // The starters are not part of the 14, which are ten mains and four sides.
    EXPECT_EQ(outcome.result.message, u"Imported 2 cookbook(s), 14 recipe(s), 1 shopping list(s) (3 duplicates skipped)"_s);
    EXPECT_TRUE(outcome.result.success);
    EXPECT_FALSE(outcome.result.failure);
    // Mains received ten recipes and Sides four, yet Sides is selected. What counts is the later
    // cookbook that received recipes, not the fuller one.
    EXPECT_EQ(*outcome.result.cookbookToSelect, one(u"SELECT id FROM cookbooks WHERE name = 'Sides'"_s));

    // A document without a version or cookbooks is restored too. Sections that added nothing are
    // left out of the message, and without cookbooks there is none to select.
    const RestoreOutcome lists = restore({ { "shoppingLists", Json::array({ { { "name", "A" } }, { { "name", "B" } } }) }, { "mealPlans", Json::array() } });
    EXPECT_EQ(lists.result.message, u"Imported 2 shopping list(s)"_s);
    EXPECT_FALSE(lists.result.cookbookToSelect);

    // No sections, an empty section and a bare header all count as nothing to import, which is
    // reported as a failure of its own kind.
    for (const Json &nothing : { Json::object(), Json { { "shoppingLists", Json::array() } }, Json { { "version", 2 }, { "appName", "Brindlewick" } } }) {
        const RestoreOutcome none = restore(nothing);
        EXPECT_FALSE(none.result.success) << nothing.dump();
        EXPECT_EQ(none.result.failure, ImportFailure::NothingToImport) << nothing.dump();
        EXPECT_EQ(none.result.message, u"Nothing to import"_s);
    }
}

// A wrong type anywhere fails the restore and keeps nothing of it.
TEST_F(RestoreTransactionTest, AnyValueOfTheWrongTypeFailsTheWholeRestore)
{
    // Valid as it stands, with content in several sections, so each case below fails through its
    // single change. The inline photo is there to show that a failed restore writes no file
    // either.
    const Json good = fullBackup(Json::array({ cookbook("a",
                                     "Dinners",
                                     { recipe("r1",
                                         "Stew",
                                         { { "prepTimeMinutes", 10 },
                                             { "ingredients", Json::array({ { { "name", "beef" } } }) },
                                             { "imageBase64", QByteArray("photo").toBase64().toStdString() } }) }) }),
        { { "tags", Json::array({ { { "id", "t_new" }, { "name", "New" } } }) },
            { "shoppingLists", Json::array({ { { "name", "Weekly" }, { "items", Json::array({ { { "name", "milk" } } }) } } }) },
            { "mealPlans", Json::array({ { { "date", "2025-03-15T00:00:00.000" } }, { { "date", "2025-03-16T00:00:00.000" } } }) } });
    struct Case
    {
        const char *name;
        // Breaks one value in a copy of the valid document, reached by its keys and indexes there.
        std::function<void(Json &)> change;
    };
    // The planned meal cases break the second meal, so the first one is valid. The number 2.0 is
    // refused because JSON parsing keeps it as a floating value, distinct from the integer 2.
    const Case cases[] = {
        { "the last planned meal's date a number", [](Json &d) { d["mealPlans"][1]["date"] = 5; } },
        { "a date that is no time", [](Json &d) { d["mealPlans"][1]["date"] = "tomorrow"; } },
        { "2.0 where an integer is required", [](Json &d) { d["cookbooks"][0]["recipes"][0]["prepTimeMinutes"] = 2.0; } },
        { "2.5 where an integer is required", [](Json &d) { d["cookbooks"][0]["recipes"][0]["prepTimeMinutes"] = 2.5; } },
        { "a recipe without a title", [](Json &d) { d["cookbooks"][0]["recipes"][0].erase("title"); } },
        { "an ingredient without a name", [](Json &d) { d["cookbooks"][0]["recipes"][0]["ingredients"][0].erase("name"); } },
        { "an item without a name", [](Json &d) { d["shoppingLists"][0]["items"][0].erase("name"); } },
        { "a section that is no list", [](Json &d) { d["tags"] = Json::object(); } },
        { "a null section", [](Json &d) { d["mealPlans"] = nullptr; } },
        { "an element that is no object", [](Json &d) { d["cookbooks"][0]["recipes"].push_back("Soup"); } },
        { "a text that is a number", [](Json &d) { d["cookbooks"][0]["recipes"][0]["notes"] = 3; } },
        { "a tag id that is no text", [](Json &d) { d["cookbooks"][0]["recipes"][0]["tagIds"] = Json::array({ 1 }); } },
        { "a tag without an id", [](Json &d) { d["tags"][0].erase("id"); } },
        { "a flag that is a number", [](Json &d) { d["shoppingLists"][0]["items"][0]["isChecked"] = 1; } },
    };
    // One snapshot serves all cases, since every failed restore must leave the tables exactly like
    // this.
    const QStringList before = snapshot();
    for (const Case &c : cases) {
        Json document = good;
        c.change(document);
        // Lines of the previous case are dropped, so the count below belongs to this restore
        // alone.
        log.clear();
        const RestoreOutcome outcome = restore(document, {}, {});
        // Compares the entire result, so a count left over from the part before the failure would
        // show as well.
        EXPECT_EQ(outcome.result, ImportResult::failed(ImportFailure::RestoreFailed)) << c.name;
        EXPECT_EQ(outcome.result.message, u"This backup could not be restored. Nothing was imported."_s);
        EXPECT_TRUE(outcome.usedPhotos.isEmpty()) << c.name;
        ASSERT_EQ(log.linesOf(u"Import").size(), 1) << c.name;
        EXPECT_TRUE(log.linesOf(u"Import").first().startsWith(u"[Import] Restore failed: "_s)) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        EXPECT_TRUE(restoredFiles().isEmpty()) << c.name;
    }
    // Flags of a recipe that are no booleans are passed over.
    Json lenient = good;
    // A recipe's createdAt of the wrong type is passed over in the same way, while the other
    // recipe fields changed in the cases above are strict.
    lenient["cookbooks"][0]["recipes"][0]["isFavorite"] = "yes";
    lenient["cookbooks"][0]["recipes"][0]["createdAt"] = 17;
    EXPECT_TRUE(restore(lenient).result.success);
}

// Inline photos become files in the import folder, and the rows point at them. A photo that cannot
// be decoded costs only itself: the recipe is restored without it.
TEST_F(RestoreTransactionTest, InlinePhotosAreWrittenAfterTheCommit)
{
    // The space after the last escape matters: a hex escape takes all hex digits that follow, so a
    // "c" directly behind it would be read as part of the byte.
    const QByteArray cover("\xFF\xD8\xFF\xE0 cover");
    const QByteArray step("\xFF\xD8\xFF\xE0 step");
    const Json document = fullBackup(Json::array({ cookbook("a",
        "Dinners",
        { recipe("r1",
              "Stew",
              { { "imageBase64", cover.toBase64().toStdString() },
                  { "steps", Json::array({ { { "instruction", "Stir" }, { "imageBase64", step.toBase64().toStdString() } } }) } }),
            recipe("r2", "Broken", { { "imageBase64", "not base64!" } }),
            recipe("r3", "Empty", { { "imageBase64", "" } }) },
        { { "imageBase64", nullptr } }) }));
    const RestoreOutcome outcome = restore(document);
    ASSERT_TRUE(outcome.result.success);
    const QString stew = one(u"SELECT image_path FROM recipes WHERE title = 'Stew'"_s);
    const QString stirred = one(u"SELECT image_path FROM steps WHERE instruction = 'Stir'"_s);
    // Reads each file through the path stored in the database, which proves the link between row
    // and file as well as the bytes.
    for (const auto &[path, bytes] : { std::pair { stew, cover }, std::pair { stirred, step } }) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), service_photoFolder());
        EXPECT_TRUE(path.endsWith(u".jpg"_s));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readAll(), bytes);
    }
    // One file for the recipe and one for the step; the broken and the empty photo leave nothing
    // behind.
    EXPECT_EQ(restoredFiles().size(), 2);
    EXPECT_EQ(one(u"SELECT image_path FROM recipes WHERE title = 'Broken'"_s), u"null"_s);
    EXPECT_EQ(one(u"SELECT image_path FROM recipes WHERE title = 'Empty'"_s), u"null"_s);
    const QStringList lines = log.linesOf(u"Import");
    // Only the text that is no base64 is reported. An empty photo and the cookbook's null one
    // count as no photo and are not logged.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(u"[Import] Failed to decode/save image: "_s));
}

// Photos from an archive are already on disk, so the restore only looks up their paths and reports
// which ones it used.
TEST_F(RestoreTransactionTest, UnpackedPhotosAreTakenByTheRowsThatNameThem)
{
    UnpackedPhotos photos;
    // These files do not exist. The rows take the mapped path as it is, so the test needs no real
    // photos.
    photos.byArchivePath = { { u"images/recipes/r1.jpg"_s, u"/unpacked/a_0_recipes_r1.jpg"_s },
        { u"images/steps/s.jpg"_s, u"/unpacked/a_1_steps_s.jpg"_s },
        { u"images/unused.jpg"_s, u"/unpacked/a_2_unused.jpg"_s } };
    const Json document = fullBackup(Json::array({ cookbook("a",
        "Dinners",
        { recipe("r1",
            "Stew",
            { { "imagePath", "images/recipes/r1.jpg" },
                { "imageBase64", "AAAA" },
                { "steps",
                    Json::array({ { { "instruction", "Stir" }, { "imagePath", "images/steps/s.jpg" } },
                        { { "instruction", "Eat" }, { "imagePath", "images/gone.jpg" } } }) } }) }) }));
    const RestoreOutcome outcome = restore(document, {}, photos);
    ASSERT_TRUE(outcome.result.success);
    // The third photo is named by no row and is therefore missing from the set.
    EXPECT_EQ(outcome.usedPhotos, (QSet<QString> { u"/unpacked/a_0_recipes_r1.jpg"_s, u"/unpacked/a_1_steps_s.jpg"_s }));
    EXPECT_EQ(one(u"SELECT image_path FROM recipes WHERE title = 'Stew'"_s), u"/unpacked/a_0_recipes_r1.jpg"_s);
    // The prefix leaves out the steps of the starters. "images/gone.jpg" has no entry in the map,
    // so its step is stored without a photo.
    EXPECT_EQ(rows(u"SELECT image_path FROM steps WHERE recipe_id LIKE 'recipe_%' ORDER BY sort_order"_s),
        (QStringList { u"/unpacked/a_1_steps_s.jpg"_s, u"null"_s }));
    EXPECT_TRUE(restoredFiles().isEmpty()) << "a row with an unpacked photo does not take its inline one";
}

// The pantry is kept outside the restored tables, and a failure in merging it does not turn the
// restore into a failure.
TEST_F(RestoreTransactionTest, ThePantryIsMergedLastAndAFailureLeavesTheRestAsRestored)
{
    const Json document = { { "shoppingLists", Json::array({ { { "name", "Weekly" } } }) },
        { "pantry", { { "items", Json::array({ { { "name", "flour" }, { "added", 1741000000000 } } }) }, { "basics", Json::array({ "salt" }) } } } };
    ASSERT_TRUE(restore(document).result.success);
    // Read from the fixture's pantry, which the restore above used because no other store was
    // given.
    const Json merged = QCoro::waitFor(pantry.toDoc());
    ASSERT_EQ(merged.at("items").size(), 1u);
    EXPECT_EQ(merged.at("items")[0].at("name"), "flour");

    // Stands in for a pantry that cannot be merged into.
    test::EmptyPantry failing;
    const RestoreOutcome outcome = restore(document, {}, {}, &failing);
    EXPECT_TRUE(outcome.result.success);
    EXPECT_EQ(outcome.result.shoppingListsRestored, 1);
    // The log was not cleared since the start of the test, so one line in total also shows that
    // the first restore logged nothing.
    ASSERT_EQ(log.linesOf(u"Import").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Import").first().startsWith(u"[Import] Left out the pantry: "_s));

    log.clear();
    Json withoutPantry = document;
    // Null is accepted here, unlike for mealPlans, where a null section fails the whole restore.
    withoutPantry["pantry"] = nullptr;
    EXPECT_TRUE(restore(withoutPantry, {}, {}, &failing).result.success);
    EXPECT_TRUE(log.linesOf(u"Import").isEmpty()) << "a null pantry is not merged";
}

// The ingredient search has an index table of its own, and restored ingredients must get into it
// just like typed ones.
TEST_F(RestoreTransactionTest, RestoredIngredientsAreFoundByTheIngredientSearch)
{
    const Json document = fullBackup(Json::array({ cookbook(
        "a", "Dinners", { recipe("r1", "Paella", { { "ingredients", Json::array({ { { "name", "saffron threads" } }, { { "name", "rice" } } }) } }) }) }));
    ASSERT_TRUE(restore(document).result.success);
    const qint64 found = QCoro::waitFor(database.run([](Executor &executor) { return RecipeDao(executor).countRecipes({ .ingredientText = u"saffron"_s }); }));
    EXPECT_EQ(found, 1);
    // Asks the index directly for a piece from the middle of "saffron", so the match does not
    // depend on the start of a word.
    EXPECT_EQ(count(u"ingredient_search WHERE ingredient_search MATCH '\"ffro\"'"_s), 1);
}

// ---- Small sections ------------------------------------------------------------------------------

TEST_F(RestoreTransactionTest, TagsMergeByNameAndByIdAndUnusedSeededTagsStayDeleted)
{
    // Differs from the backup's "Quick" in case and by a trailing space, and must still be taken
    // as the same tag.
    sql(u"INSERT INTO tags (id, name, sort_order) VALUES ('tag_local_quick', 'quick ', 30)"_s);
    // Removes two seeded tags, as a user would. The backup brings both back, but only one of them
    // is used by a recipe.
    sql(u"DELETE FROM tags WHERE id IN ('tag_vegan', 'tag_keto')"_s);
    const Json document = fullBackup(
        Json::array({ cookbook("a", "Dinners", { recipe("r1", "Stew", { { "tagIds", Json::array({ "tag_b_quick", "tag_vegetarian", "tag_keto" }) } }) }) }),
        { { "tags",
            Json::array({ { { "id", "tag_b_quick" }, { "name", "Quick" } },
                // An id the device has: neither created nor mapped, whatever its name.
                { { "id", "tag_vegetarian" }, { "name", "Something else" } },
                // Shipped and unused: stays deleted.
                { { "id", "tag_vegan" }, { "name", "Vegan" }, { "color", "#4CAF50" }, { "icon", "\U0001F331" }, { "sortOrder", 0 } },
                // Shipped and used by a restored recipe: made again.
                { { "id", "tag_keto" }, { "name", "Keto" }, { "color", "#9C27B0" }, { "icon", "\U0001F951" }, { "sortOrder", 4 } },
                { { "id", "tag_new" }, { "name", "Party" }, { "color", nullptr }, { "isBuiltIn", true } } }) } });
    const RestoreOutcome outcome = restore(document);
    ASSERT_TRUE(outcome.result.success);
    // The two are "Keto" and "Party". "Quick" was mapped to the local tag, "Vegetarian" was
    // already there and "Vegan" stays deleted.
    EXPECT_EQ(outcome.result.tagsRestored, 2);
    EXPECT_EQ(count(u"tags WHERE id IN ('tag_b_quick', 'tag_vegan')"_s), 0);
    // The restored "Keto" is no longer marked as built in, since that mark comes from the entry
    // and only "Party" carries it.
    EXPECT_EQ(rows(u"SELECT id, name, is_built_in FROM tags WHERE id IN ('tag_keto', 'tag_new') ORDER BY id"_s),
        (QStringList { u"tag_keto|Keto|0"_s, u"tag_new|Party|1"_s }));
    EXPECT_EQ(one(u"SELECT name FROM tags WHERE id = 'tag_vegetarian'"_s), u"Vegetarian"_s);
    const QString stew = one(u"SELECT id FROM recipes WHERE title = 'Stew'"_s);
    // "tag_b_quick" arrives as the local tag's id, so the recipe is linked to a tag that exists.
    EXPECT_EQ(rows(u"SELECT tag_id FROM recipe_tags WHERE recipe_id = '"_s + stew + u"' ORDER BY tag_id"_s),
        (QStringList { u"tag_keto"_s, u"tag_local_quick"_s, u"tag_vegetarian"_s }));
}

// Custom courses and categories belong to a cookbook, so where they go depends on where the
// restore placed the backup's cookbook. The first restore sends them to new cookbooks and the
// second one to an existing cookbook.
TEST_F(RestoreTransactionTest, CustomCoursesAndCategoriesMergeIntoTheTargetCookbook)
{
    sql(u"INSERT INTO cookbooks (id, name) VALUES ('cb_brunch', 'Brunches')"_s);
    // With a recipe in it the local cookbook is not empty, which forces the backup's "Brunches"
    // into a new one.
    sql(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('mine', 'cb_brunch', 'Eggs')"_s);
    sql(u"INSERT INTO custom_courses (id, cookbook_id, name) VALUES ('course_local', 'cb_brunch', 'brunch')"_s);
    // Occupies the id of the backup's category in another cookbook, so the restored category needs
    // a new id.
    sql(u"INSERT INTO custom_categories (id, cookbook_id, name) VALUES ('cat_taken', 'cb_other', 'Breads')"_s);
    // Only starters in the backup's cookbook of that name: placed into the local one.
    const Json starter = startersBackup()["cookbooks"][0]["recipes"][0];
    const Json document = fullBackup(
        Json::array({ cookbook("b_brunch", "Brunches", { recipe("r1", "Pancakes", { { "courseId", "course_b" }, { "categoryId", "cat_taken,plain" } }) }),
            cookbook("starter", "My Recipes", { starter, recipe("r2", "Toast", { { "courseId", "course_nobook" } }) }) }),
        { { "customCourses",
              Json::array({ { { "id", "course_b" }, { "cookbookId", "b_brunch" }, { "name", " Brunch" } },
                  { { "id", "course_nobook" }, { "name", "Sides" }, { "emoji", nullptr }, { "sortOrder", 2 } } }) },
            { "customCategories", Json::array({ { { "id", "cat_taken" }, { "cookbookId", "b_brunch" }, { "name", "Breads" }, { "emoji", "🍞" } } }) } });
    const RestoreOutcome outcome = restore(document);
    ASSERT_TRUE(outcome.result.success);
    const QString brunches = one(u"SELECT id FROM cookbooks WHERE name = 'Brunches (imported)'"_s);
    ASSERT_TRUE(brunches.startsWith(u"imported_"_s));
    // The backup cookbook went to a new cookbook, so its course is its own there.
    const QString course = one(u"SELECT id FROM custom_courses WHERE cookbook_id = '"_s + brunches + u"'"_s);
    EXPECT_EQ(course, u"course_b"_s);
    const QString category = one(u"SELECT id, emoji FROM custom_categories WHERE cookbook_id = '"_s + brunches + u"'"_s);
    EXPECT_TRUE(category.startsWith(u"custom_category_"_s)) << category.toStdString();
    EXPECT_TRUE(category.endsWith(u"|🍞"_s));
    // The category field is a comma-separated list. The id that was replaced is translated and
    // "plain", which names no restored category, stays as it is.
    EXPECT_EQ(one(u"SELECT course_id, category_id FROM recipes WHERE title = 'Pancakes'"_s), u"course_b|"_s + category.section(u'|', 0, 0) + u",plain"_s);
    // Without a cookbook it belongs where the backup's "starter" went: a new cookbook, since it adds a recipe.
    const QString starterTarget = one(u"SELECT id FROM cookbooks WHERE name = 'My Recipes (imported)'"_s);
    // The null emoji is replaced by a default one.
    EXPECT_EQ(one(u"SELECT id, cookbook_id, emoji, sort_order FROM custom_courses WHERE name = 'Sides'"_s),
        u"course_nobook|"_s + starterTarget + u"|\U0001F37D\uFE0F|2"_s);

    // Again into a cookbook that is the same by name: the course merges with the local "brunch".
    sql(u"DELETE FROM recipes WHERE cookbook_id = 'cb_brunch'"_s);
    // The imported course, recipes and cookbook go as well, so that "course_b" is free and
    // "Pancakes" is found only once after the second restore.
    sql(u"DELETE FROM custom_courses WHERE cookbook_id = '"_s + brunches + u"'"_s);
    sql(u"DELETE FROM recipes WHERE cookbook_id = '"_s + brunches + u"'"_s);
    sql(u"DELETE FROM cookbooks WHERE id = '"_s + brunches + u"'"_s);
    // The emptied "Brunches" now takes the recipe itself. The backup's " Brunch" equals the local
    // "brunch" apart from case and white space, so no second course is made and the recipe points
    // at the local one.
    const RestoreOutcome merged = restore(document);
    ASSERT_TRUE(merged.result.success);
    EXPECT_EQ(count(u"custom_courses WHERE cookbook_id = 'cb_brunch'"_s), 1);
    EXPECT_EQ(one(u"SELECT course_id FROM recipes WHERE title = 'Pancakes'"_s), u"course_local"_s);
}

// Lists are never merged into local ones. A name that is already used gets a suffix, and the whole
// name must fit into 100 units.
TEST_F(RestoreTransactionTest, ShoppingListsAreAddedUnderNamesThatFit)
{
    const QString long150 = QString(150, u'x');
    // Local names that meet the backup's: one in another case, and one longer than the limit,
    // which shows that names are compared before they are cut.
    sql(u"INSERT INTO shopping_lists (id, name) VALUES ('l_local', 'groceries'), ('l_long', '"_s + long150 + u"')"_s);
    const Json document = fullBackup(Json::array({ cookbook("a", "Dinners", { recipe("r_soup", "Soup") }) }),
        { { "shoppingLists",
            Json::array({ { { "name", "Groceries" },
                              { "color", "blue" },
                              { "isDefault", true },
                              { "items",
                                  Json::array({ { { "name", "milk" }, { "isChecked", true }, { "recipeId", "r_soup" } },
                                      { { "name", "eggs" },
                                          { "sortOrder", 9 },
                                          { "quantity", "6" },
                                          { "note", "[{\"recipeId\":\"r_soup\",\"recipeName\":\"Soup\",\"amount\":\"2\",\"unit\":\"\"}]" } } }) } },
                { { "name", " Groceries " } },
                { { "name", long150.toStdString() } },
                { { "name", QString(150, u'y').toStdString() } },
                { { "color", "red" } } }) } });
    const RestoreOutcome outcome = restore(document);
    ASSERT_TRUE(outcome.result.success);
    EXPECT_EQ(outcome.result.shoppingListsRestored, 5);
    // The suffix takes 11 units, so 89 of the 150 x remain, while the free name of y keeps 100.
    // Two lists may both end up as "Groceries (imported)", since the suffix is added only once.
    // None becomes the default list, although the first entry asks for it.
    EXPECT_EQ(rows(u"SELECT name, color, is_default FROM shopping_lists WHERE id LIKE 'imported_list_%' ORDER BY rowid"_s),
        (QStringList { u"Groceries (imported)|blue|0"_s,
            u"Groceries (imported)|null|0"_s,
            QString(89, u'x') + u" (imported)|null|0"_s,
            QString(100, u'y') + u"|null|0"_s,
            u"Imported List|red|0"_s }));
    // Found by colour because two restored lists share their name.
    const QString list = one(u"SELECT id FROM shopping_lists WHERE color = 'blue'"_s);
    const QString soup = one(u"SELECT id FROM recipes WHERE title = 'Soup'"_s);
    // The recipe's new id must appear in the item's column and also inside the JSON text of the
    // note, whose other keys stay the same.
    EXPECT_EQ(rows(u"SELECT id, name, is_checked, sort_order, recipe_id, note FROM shopping_list_items WHERE list_id = '"_s + list + u"' ORDER BY rowid"_s),
        (QStringList { list + u"_item_0|milk|1|0|"_s + soup + u"|null"_s,
            list + u"_item_1|eggs|0|9|null|[{\"recipeId\":\""_s + soup + u"\",\"recipeName\":\"Soup\",\"amount\":\"2\",\"unit\":\"\"}]"_s }));
}

// The limit counts UTF-16 units, in which the emoji takes two. A cut that would leave half of it
// drops the whole character.
TEST(RestoredListNameTest, CutsInUtf16UnitsWithoutSplittingAPair)
{
    const QString pair = u"\U0001F600"_s;
    struct Case
    {
        const char *name;
        QString in;
        bool taken;
        QString out;
    };
    // The taken name with 88 letters, a pair and "bbb" has only 93 units, but the suffix leaves
    // room for 89. That cut falls inside the pair, so 88 letters remain.
    const Case cases[] = {
        { "short", u"Weekly"_s, false, u"Weekly"_s },
        { "short and taken", u"Weekly"_s, true, u"Weekly (imported)"_s },
        { "exactly 100", QString(100, u'a'), false, QString(100, u'a') },
        { "a pair across unit 100", QString(99, u'a') + pair, false, QString(99, u'a') },
        { "a pair across unit 89", QString(88, u'a') + pair + u"bbb"_s, true, QString(88, u'a') + u" (imported)"_s },
        { "a pair ending at unit 100", QString(98, u'a') + pair + u"c"_s, false, QString(98, u'a') + pair },
        { "white space at the cut", QString(95, u'a') + u"     b"_s, false, QString(95, u'a') },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(restoredListName(c.in, c.taken), c.out) << c.name;
    }
}

// Planned meals take the new ids of restored recipes, and their servings are rounded and kept
// between 1 and 99.
TEST_F(RestoreTransactionTest, PlannedMealsPointAtTheRestoredRecipesWithServingsInThePlannersRange)
{
    const Json document = fullBackup(Json::array({ cookbook("a", "Dinners", { recipe("r_soup", "Soup", { { "servings", "4" } }) }) }),
        { { "mealPlans",
            Json::array({ { { "date", "2025-03-15T00:00:00.000" }, { "servings", 2.5 }, { "recipeId", "r_soup" } },
                { { "date", "2025-03-16T00:00:00.000" }, { "servings", 250 }, { "mealType", "Lunch" }, { "time", "2025-03-16T12:30:00.000" } },
                { { "date", "2025-03-17T00:00:00.000" }, { "servings", 4 }, { "recipeId", "r_soup" }, { "alertEnabled", true } },
                { { "date", "2025-03-18T00:00:00.000" }, { "servings", -2.5 }, { "recipeId", "r_other" }, { "name", "Out" } },
                { { "date", "2025-03-19T00:00:00Z" }, { "servings", nullptr }, { "cardColor", "green" } } }) } });
    const RestoreOutcome outcome = restore(document);
    ASSERT_TRUE(outcome.result.success);
    EXPECT_EQ(outcome.result.mealPlansRestored, 5);
    const QString soup = one(u"SELECT id FROM recipes WHERE title = 'Soup'"_s);
    // Seconds for a time in March 2025, read in the fixture's Berlin zone like the dates without a
    // zone in the document.
    const auto at
        = [](int day, int hour = 0, int minute = 0) { return QString::number(QDateTime(QDate(2025, 3, day), QTime(hour, minute)).toSecsSinceEpoch()); };
    // Servings of 2.5 become 3, 250 becomes 99 and -2.5 becomes 1. The 4 equals Soup's own
    // servings and is stored as NULL. An id unknown to the backup, "r_other", is kept here, while
    // recipe links to such ids are dropped.
    EXPECT_EQ(rows(u"SELECT date, time, meal_type, recipe_id, servings, alert_enabled, name, card_color FROM meal_plans ORDER BY date"_s),
        (QStringList { at(15) + u"|null|Dinner|"_s + soup + u"|3|0|null|null"_s,
            at(16) + u'|' + at(16, 12, 30) + u"|Lunch|null|99|0|null|null"_s,
            at(17) + u"|null|Dinner|"_s + soup + u"|null|1|null|null"_s,
            at(18) + u"|null|Dinner|r_other|1|0|Out|null"_s,
            QString::number(QDateTime(QDate(2025, 3, 19), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()) + u"|null|Dinner|null|null|0|null|green"_s }));
    EXPECT_EQ(count(u"meal_plans WHERE id LIKE 'imported_mp_%'"_s), 5);
}

// Pure parsing without the library, so the test sets the time zone itself.
TEST(ParseBackupTimeTest, ReadsTheFormsTheDocumentsWrite)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    struct Case
    {
        QString text;
        std::optional<qint64> msecs;
    };
    // 11:15:30.250 in Berlin, one hour ahead of UTC on this day. The forms with "Z" at 10:15 and
    // "+02:00" at 12:15 therefore name the same instant.
    const qint64 local = QDateTime(QDate(2025, 3, 14), QTime(11, 15, 30, 250)).toMSecsSinceEpoch();
    // Digits beyond the milliseconds are dropped, so .250123 equals .250. Without a fraction the
    // time is 250 ms earlier, and text that is no time gives an empty result.
    const Case cases[] = {
        { u"2025-03-14T11:15:30.250"_s, local },
        { u"2025-03-14T11:15:30.250123"_s, local },
        { u"2025-03-14T11:15:30"_s, local - 250 },
        { u"2025-03-14T10:15:30.250Z"_s, local },
        { u"2025-03-14T12:15:30.250+02:00"_s, local },
        { u"yesterday"_s, std::nullopt },
        { u""_s, std::nullopt },
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> time = parseBackupTime(c.text);
        EXPECT_EQ(time ? std::optional(time->toMSecsSinceEpoch()) : std::nullopt, c.msecs) << c.text.toStdString();
    }
}

} // namespace
} // namespace bw::backup
