/*
 * Checks the documents that the export service builds from a small fixture library, and the saving
 * of such a document to a chosen file. The fixture fills a test database, a documents folder and a
 * pantry with known rows and photos, so a test only has to run an export and look at the JSON.
 * Whole documents are compared with golden files, and separate checks name the facts that matter
 * in them. Other tests vary one input at a time, such as the section flags, the clock and time
 * zone, the photo reference or the answer of the file dialog. Tasks are awaited before their
 * results are checked, so database, clock and chooser have to be set up before the call that uses
 * them.
 */
#include "app/services/export_import_service/exportimportservice.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/json.h"
#include "tests/services/export_import_service/servicelibrary.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/emptypantry.h"
#include "tests/support/goldenfiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/readonlypath.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::backup {
namespace {

// QStringLiteral accepts only a string literal, so the macro has to expand to a quoted path.
const QString goldenFolder = QStringLiteral(BRINDLEWICK_BACKUP_FIXTURES_DIR);

// 2025-03-14 11:15:30.250123 in Berlin.
constexpr qint64 exportMicros = 1741947330250123;

// Only the given sections.
template<typename... Flags>
ExportOptions only(Flags... flags)
{
    // The flags are written out as false because a default ExportOptions includes sections. The
    // fold below then sets the members that were passed as pointers; with no arguments it does
    // nothing, so only() asks for no section at all.
    ExportOptions options { false, false, false, false, false, false };
    ((options.*flags = true), ...);
    return options;
}

// Keys come back in the order in which the object iterates, so comparing the list with an expected
// one checks the order of the sections as well as their presence.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &item : object.items()) {
        keys.append(QString::fromStdString(item.key()));
    }
    return keys;
}

// Finds the recipe by walking the cookbooks and then their recipes. The result refers into the
// given document, so that document has to be a named variable that outlives it, not the temporary
// of a call.
const Json &recipeOf(const Json &document, std::string_view cookbookId, std::string_view recipeId)
{
    for (const Json &cookbook : document.at("cookbooks")) {
        if (cookbook.at("id") == cookbookId) {
            for (const Json &recipe : cookbook.at("recipes")) {
                if (recipe.at("id") == recipeId) {
                    return recipe;
                }
            }
        }
    }
    // A missing recipe records a failure but does not end the test. The null value is static
    // because a reference to it is returned.
    static const Json none;
    ADD_FAILURE() << "no recipe " << recipeId;
    return none;
}

// The fixture library: two cookbooks (the second, itself marked deleted, holding a recipe in the trash), photos in each of
// their forms, a list whose item came from two recipes, a planned meal, tags, a custom course and
// category, and a pantry; the library's own seeded rows are taken out so the documents show only these.
class ExportImportServiceTest : public ::testing::Test, protected ServiceLibrary
{
protected:
    // Builds the library in steps: clock, photo files, rows, then pantry. The rows name the photos
    // by absolute path, so they are composed at run time from the test's documents folder.
    ExportImportServiceTest()
    {
        clock.setMicros(exportMicros);
        // The space after \xE0 ends the hex escape. Without it the "c" of "cover" would be read as
        // a further hex digit.
        writePhoto(u"images/cover_main.jpg"_s, "\xFF\xD8\xFF\xE0 cover");
        writePhoto(u"images/recipe_soup.jpg"_s, "\xFF\xD8\xFF\xE0 soup");
        writePhoto(u"images/steps/soup_step_0.jpg"_s, "\xFF\xD8\xFF\xE0 chopped");
        QDir().mkpath(folders.path(u"outside"_s));
        // This file really exists, so when an export leaves it out the reason is its place outside
        // the documents folder and not a missing file.
        writeFile(folders.path(u"outside/secret.jpg"_s), "not the library's");
        const QString docs = documents();
        // Several rows go in out of order on purpose. The soup's ingredients are inserted with
        // sort_order 2, 0, 1, 3 and its steps with 1, 0, so a document that followed insertion
        // order would differ from the expected one. The photo images/deleted.jpg is named by a row
        // but never written, which gives the case of a lost file. The tomatoes' quantity of 4 is
        // the sum of the 2 from each recipe listed in the item's note.
        sql({
            u"DELETE FROM shopping_list_items"_s,
            u"DELETE FROM shopping_lists"_s,
            u"DELETE FROM tags"_s,
            u"DELETE FROM cookbooks"_s,
            u"INSERT INTO cookbooks (id, name, description, image_path, image_server_path, created_at, deleted_at) VALUES "
            "('cb_main', 'Weeknight Dinners', 'Quick ones', '"_s
                + docs
                + u"/images/cover_main.jpg', 'user1/cover.jpg', 1740816000, NULL), "
                  "('cb_sweets', 'Süße Sachen', NULL, NULL, NULL, 1740816000, 1741632300)"_s,
            u"INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, image_path, "
            "course_id, category_id, rating, notes, nutrition_json, is_favorite, is_pinned, last_viewed_at, created_at, updated_at) VALUES "
            "('r_soup', 'cb_main', 'Tomato Soup', 'Smooth and warm', '4', 10, 20, 'https://example.com/soup', '"_s
                + docs
                + u"/images/recipe_soup.jpg', 'custom_course_1', 'soups,vegetarian', 4, 'Freezes well', '{\"calories\":250.0}', 1, 0, 1741632300, "
                  "1740915015, 1740915015)"_s,
            u"INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) VALUES "
            "('r_stock', 'cb_main', 'Vegetable Stock', 'user1/stock.jpg', 1740816000, 1740816000), "
            "('r_pie', 'cb_main', 'Apple Pie', 'https://example.com/pie.jpg', 1740816000, 1740816000), "
            "('r_gone', 'cb_main', 'Bread', '"_s
                + docs
                + u"/images/deleted.jpg', 1740816000, 1740816000), "
                  "('r_cake', 'cb_sweets', 'Käsekuchen', '"_s
                + folders.path(u"outside/secret.jpg"_s) + u"', 1740816000, 1740816000)"_s,
            u"INSERT INTO recipes (id, cookbook_id, title, deleted_at, created_at, updated_at) VALUES "
            "('r_trash', 'cb_sweets', 'Burnt Toast', 1741632300, 1740816000, 1741632300)"_s,
            u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES "
            "('r_soup_ing_2', 'r_soup', 2, '1', NULL, 'onion', 'diced'), "
            "('r_soup_ing_0', 'r_soup', 0, NULL, NULL, 'Soup', '__header__'), "
            "('r_soup_ing_1', 'r_soup', 1, '2', 'cups', 'tomatoes', NULL), "
            "('r_soup_ing_3', 'r_soup', 3, '1', 'cup', 'vegetable stock', NULL), "
            "('r_trash_ing_0', 'r_trash', 0, '2', NULL, 'slices of bread', NULL)"_s,
            u"INSERT INTO steps (id, recipe_id, sort_order, instruction, duration_minutes, image_path, image_server_path, notes) VALUES "
            "('r_soup_step_1', 'r_soup', 1, 'Simmer with the stock.', 20, NULL, 'user1/simmer.jpg', 'Low heat'), "
            "('r_soup_step_0', 'r_soup', 0, 'Chop the onion.', NULL, '"_s
                + docs + u"/images/steps/soup_step_0.jpg', NULL, NULL)"_s,
            u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) VALUES "
            "('r_soup', 'r_soup_ing_3', 'r_stock', 2, 0, 1740915015)"_s,
            u"INSERT INTO tags (id, name, color, icon, sort_order, is_built_in, created_at) VALUES "
            "('tag_quick', 'Quick', '#FF9800', 'bolt', 0, 1, 1740816000), "
            "('tag_veg', 'Vegetarian', NULL, NULL, 1, 0, 1740816000), "
            "('tag_party', 'Party', NULL, 'cake', 2, 0, 1740816000)"_s,
            u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r_soup', 'tag_veg'), ('r_soup', 'tag_quick'), ('r_trash', 'tag_party')"_s,
            u"INSERT INTO custom_categories (id, cookbook_id, name, emoji, sort_order, created_at) VALUES "
            "('custom_category_1', 'cb_main', 'Soups', '🍲', 0, 1740816000), ('custom_category_2', 'cb_sweets', 'Cakes', '🎂', 0, 1740816000)"_s,
            u"INSERT INTO custom_courses (id, cookbook_id, name, emoji, sort_order, created_at) VALUES "
            "('custom_course_1', 'cb_main', 'Starter', '🥣', 0, 1740816000)"_s,
            u"INSERT INTO shopping_lists (id, name, color, is_default, created_at, updated_at) VALUES "
            "('list_weekly', 'Weekly', 'blue', 1, 1740816000, 1740816000), ('list_party', 'Party', NULL, 0, 1740816000, 1740816000)"_s,
            u"INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, shopping_category_id, is_checked, is_favorite, use_count, note, "
            "sort_order, recipe_id, created_at, updated_at) VALUES "
            "('item_milk', 'list_weekly', 'milk', '1', 'l', 'dairy', 1, 1, 3, NULL, 1, NULL, 1740816000, 1740816000), "
            "('item_tomatoes', 'list_weekly', 'tomatoes', '4', NULL, NULL, 0, 0, 1, "
            "'[{\"recipeId\":\"r_soup\",\"recipeName\":\"Tomato Soup\",\"amount\":\"2\",\"unit\":\"cups\"},"
            "{\"recipeId\":\"r_cake\",\"recipeName\":\"Käsekuchen\",\"amount\":\"2\",\"unit\":\"\"}]', 0, NULL, 1740816000, 1740816000)"_s,
            u"INSERT INTO meal_plans (id, date, time, name, meal_type, custom_meal, recipe_id, notes, card_color, servings, alert_enabled, "
            "alert_sent, created_at, updated_at) VALUES "
            "('meal_1', 1741993200, 1742059800, NULL, 'Dinner', NULL, 'r_soup', 'Double it', 'green', 2, 1, 1, 1740816000, 1740816000)"_s,
        });
        // The pantry is filled through its own service, not with SQL. Eggs have to be added before
        // they can be marked frozen, and each call is awaited so that the next one finds its
        // result.
        QCoro::waitFor(pantry.addItems({ u"flour"_s, u"eggs"_s }));
        QCoro::waitFor(pantry.setFrozen(u"eggs"_s, true));
        QCoro::waitFor(pantry.addBasics({ u"salt"_s }));
    }

    // Blocks until all statements have run, so the caller can read the rows straight afterwards.
    void sql(const QStringList &statements)
    {
        QCoro::waitFor(database.run([statements](Executor &executor) {
            for (const QString &statement : statements) {
                executor.execute(statement);
            }
        }));
    }
    // Creates missing parent folders first, because opening a file for writing does not. A failed
    // ASSERT leaves only this helper and the caller carries on, so later checks may fail as a
    // consequence. The QFile closes at the end of the scope, which puts the bytes on disk before
    // the function returns.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writePhoto(const QString &relative, const QByteArray &bytes)
    {
        writeFile(documents() + u'/' + relative, bytes);
    }
    Json exportAll(bool embedImages = true)
    {
        return QCoro::waitFor(service().exportSelective(ExportOptions {}, embedImages));
    }
    // The document's bytes as they are written, with the test's folder named "$TEST".
    QByteArray written(const Json &document) const
    {
        // The test's folder can differ from run to run and appears in stored photo paths.
        // Replacing it with a fixed name lets the output be compared byte for byte with a golden
        // file.
        QByteArray bytes = toJsonBytes(document, 2);
        bytes.replace(folders.base().toUtf8(), "$TEST");
        return bytes;
    }
};

TEST_F(ExportImportServiceTest, BackupDocumentOfTheWholeLibraryWithEmbeddedPhotosIsItsGoldenFile)
{
    const Json document = exportAll();
    EXPECT_TRUE(test::matchesGoldenBytes(written(document), goldenFolder + u"/backup_embedded.json"_s));

    // What the golden file must show, named so that a rewritten golden file cannot lose it unseen.
    EXPECT_EQ(document.at("exportedAt"), "2025-03-14T11:15:30.250");
    // ASSERT rather than EXPECT, since the next line indexes the second cookbook. That book
    // carries a deletion mark and is still expected here, whereas its recipe in the trash is not.
    ASSERT_EQ(document.at("cookbooks").size(), 2u);
    EXPECT_EQ(document.at("cookbooks")[1].at("recipes").size(), 1u) << "the recipe in the trash is left out";
    const Json &soup = recipeOf(document, "cb_main", "r_soup");
    // The row holds the integer 2. Comparing numbers would treat 2 and 2.0 as equal, so the dumped
    // text is checked to show that the scale is written as a floating-point number.
    EXPECT_EQ(soup.at("recipeLinks")[0].at("scale").dump(), "2.0");
    // The two kinds of child row treat missing notes differently: a step without notes has no such
    // key, while an ingredient without notes keeps the key with null. Index 0 is the step with
    // sort_order 0, although it was inserted second.
    EXPECT_FALSE(soup.at("steps")[0].contains("notes"));
    EXPECT_EQ(soup.at("steps")[1].at("notes"), "Low heat");
    EXPECT_TRUE(soup.at("ingredients")[1].at("notes").is_null());
    EXPECT_EQ(soup.at("ingredients")[0].at("notes"), "__header__");
    // The nutrition data stays a string that contains JSON; it is not unpacked into an object.
    EXPECT_EQ(soup.at("nutritionJson"), "{\"calories\":250.0}");
    EXPECT_EQ(soup.at("imageBase64"), QByteArray("\xFF\xD8\xFF\xE0 soup").toBase64().toStdString());
    // A server path, a web address and a local file that is gone all give null in the embedded
    // form. The key stays present, since at() would throw without it.
    for (const std::string_view id : { "r_stock", "r_pie", "r_gone" }) {
        EXPECT_TRUE(recipeOf(document, "cb_main", id).at("imageBase64").is_null()) << id;
    }
    const Json &stock = recipeOf(document, "cb_main", "r_stock");
    // A recipe without child rows has empty arrays under these keys, not null and not missing
    // keys.
    for (const std::string_view key : { "tagIds", "ingredients", "steps", "recipeLinks" }) {
        EXPECT_EQ(stock.at(key), Json::array()) << key;
    }
    EXPECT_EQ(document.at("pantry"), QCoro::waitFor(pantry.toDoc()));
}

TEST_F(ExportImportServiceTest, ReferencedFormNamesThePhotosAsStoredAndTheirServerCopies)
{
    const Json document = exportAll(false);
    EXPECT_TRUE(test::matchesGoldenBytes(written(document), goldenFolder + u"/backup_referenced.json"_s));

    // The expected values are Json rather than strings so that nullptr can stand for a JSON null.
    struct Case
    {
        std::string_view recipe;
        Json local;
        Json cloud;
    };
    const Case cases[] = {
        // Only a server path: both keys name it, so the archive can fetch it.
        { "r_stock", "user1/stock.jpg", "user1/stock.jpg" },
        { "r_pie", "https://example.com/pie.jpg", nullptr },
        { "r_gone", jsonString(QString(documents() + u"/images/deleted.jpg"_s)), nullptr },
    };
    for (const Case &c : cases) {
        const Json &recipe = recipeOf(document, "cb_main", c.recipe);
        EXPECT_EQ(recipe.at("localImagePath"), c.local) << c.recipe;
        EXPECT_EQ(recipe.at("cloudImagePath"), c.cloud) << c.recipe;
        // In this form the key itself is absent, unlike the embedded form, where a photo that
        // cannot be read leaves the key with null.
        EXPECT_FALSE(recipe.contains("imageBase64")) << c.recipe;
    }
    // The server's copy of a local file wins over the file's path.
    EXPECT_EQ(document.at("cookbooks")[0].at("cloudImagePath"), "user1/cover.jpg");
    EXPECT_EQ(recipeOf(document, "cb_main", "r_soup").at("steps")[1].at("cloudImagePath"), "user1/simmer.jpg");
}

TEST_F(ExportImportServiceTest, EachFlagAddsItsSectionsInTheDocumentsOrder)
{
    struct Case
    {
        const char *name;
        ExportOptions options;
        QStringList keys;
    };
    // These three keys open the document whatever the flags are, so even an export of nothing has
    // them.
    const QStringList head { u"version"_s, u"exportedAt"_s, u"appName"_s };
    // The pantry has no flag of its own and follows the shopping lists. In the taxonomy row three
    // flags are set together, which shows the order of their sections relative to each other.
    const Case cases[] = {
        { "nothing", only(), head },
        { "cookbooks", only(&ExportOptions::includeCookbooks), head + QStringList { u"cookbooks"_s } },
        { "lists bring the pantry", only(&ExportOptions::includeShoppingLists), head + QStringList { u"shoppingLists"_s, u"pantry"_s } },
        { "meals", only(&ExportOptions::includeMealPlans), head + QStringList { u"mealPlans"_s } },
        { "taxonomy",
            only(&ExportOptions::includeTags, &ExportOptions::includeCustomCategories, &ExportOptions::includeCustomCourses),
            head + QStringList { u"tags"_s, u"customCategories"_s, u"customCourses"_s } },
        { "courses alone", only(&ExportOptions::includeCustomCourses), head + QStringList { u"customCourses"_s } },
    };
    for (const Case &c : cases) {
        const Json document = QCoro::waitFor(service().exportSelective(c.options));
        EXPECT_EQ(keysOf(document), c.keys) << c.name;
        EXPECT_EQ(document.at("version"), 2) << c.name;
        EXPECT_EQ(document.at("appName"), "Brindlewick") << c.name;
    }
}

TEST_F(ExportImportServiceTest, APantryThatCannotBeReadIsLeftOutAndTheListsStay)
{
    // Takes the place of the fixture's filled pantry for this one service. It is declared first so
    // that it lives until the export has finished.
    test::EmptyPantry failing;
    const Json document = QCoro::waitFor(service(&failing).exportSelective(ExportOptions {}));
    // The sections on both sides of the pantry are checked: the failure must neither drop the
    // lists before it nor stop the export before the meal plans.
    EXPECT_TRUE(document.contains("shoppingLists"));
    EXPECT_FALSE(document.contains("pantry"));
    EXPECT_TRUE(document.contains("mealPlans"));
    // Exactly one line is expected, and it has to carry the pantry's own error text after the
    // service's prefix.
    const QStringList lines = log.linesOf(u"Export");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(u"[Export] Left out the pantry: This pantry stands in"_s)) << lines[0].toStdString();
}

TEST_F(ExportImportServiceTest, ExportedAtIsLocalTimeWithMillisecondsOnly)
{
    struct Case
    {
        const char *zone;
        qint64 micros;
        const char *expected;
    };
    // The first two rows are the same instant: 10:15:30 UTC is 11:15:30 in Berlin and 19:15:30 in
    // Tokyo, and the last 123 microseconds are cut off. In the third row, -1500 microseconds is
    // second -1 plus 998500 microseconds, which gives 23:59:59.998; rounding towards zero would
    // give .999.
    const Case cases[] = {
        { "Europe/Berlin", exportMicros, "2025-03-14T11:15:30.250" },
        { "Asia/Tokyo", exportMicros, "2025-03-14T19:15:30.250" },
        // Before 1970 the fraction still counts forward from the whole second.
        { "UTC", -1500, "1969-12-31T23:59:59.998" },
    };
    for (const Case &c : cases) {
        // Lives for one pass of the loop, so it has to be created before the export of the same
        // pass and must stay a named variable.
        test::ScopedTimeZone other(c.zone);
        clock.setMicros(c.micros);
        const Json document = QCoro::waitFor(service().exportSelective(only()));
        EXPECT_EQ(document.at("exportedAt"), c.expected) << c.zone;
    }
}

TEST_F(ExportImportServiceTest, CookbookExportHoldsItsRecipesTheirTagsAndItsOwnTaxonomy)
{
    const Json document = QCoro::waitFor(service().exportCookbook(u"cb_main"_s));
    EXPECT_TRUE(test::matchesGoldenBytes(written(document), goldenFolder + u"/cookbook_export.json"_s));
    // Unlike the backup, this document has version 1, no appName, and its recipes beside the
    // cookbook instead of inside it.
    EXPECT_EQ(
        keysOf(document), (QStringList { u"version"_s, u"exportedAt"_s, u"cookbook"_s, u"recipes"_s, u"tags"_s, u"customCategories"_s, u"customCourses"_s }));
    EXPECT_EQ(document.at("version"), 1);
    EXPECT_EQ(keysOf(document.at("cookbook")), (QStringList { u"id"_s, u"name"_s, u"description"_s, u"imageBase64"_s }));
    EXPECT_EQ(document.at("cookbook").at("imageBase64"), QByteArray("\xFF\xD8\xFF\xE0 cover").toBase64().toStdString());

    // The recipe entries are those of the backup document.
    const Json backup = exportAll();
    // Anything that changes the recipe entries of one kind of export has to change the other too,
    // or this comparison fails.
    EXPECT_EQ(document.at("recipes"), backup.at("cookbooks")[0].at("recipes"));

    // A cookbook whose recipes use no tag: the tag of its trashed recipe and the other book's are absent.
    const Json sweets = QCoro::waitFor(service().exportCookbook(u"cb_sweets"_s));
    // The only tag used in this book is tag_party, and it belongs to the trashed recipe r_trash.
    // As that recipe is not exported, the list is empty.
    EXPECT_EQ(sweets.at("tags"), Json::array());
    ASSERT_EQ(sweets.at("customCategories").size(), 1u);
    EXPECT_EQ(sweets.at("customCategories")[0].at("id"), "custom_category_2");
    EXPECT_EQ(sweets.at("customCourses"), Json::array());
    // Only r_cake remains, because r_trash is left out here as it is in the backup.
    ASSERT_EQ(sweets.at("recipes").size(), 1u);
    // Its photo row names a file outside the documents folder.
    EXPECT_TRUE(sweets.at("recipes")[0].at("imageBase64").is_null());
    EXPECT_TRUE(sweets.at("cookbook").at("imageBase64").is_null());
}

TEST_F(ExportImportServiceTest, ExportOfAnUnknownCookbookFails)
{
    // The failure is caught into an outcome, so its type can be checked. The chooser must not have
    // been asked either, as an export that fails has nothing to save.
    const auto outcome = test::outcomeOf(service().exportCookbook(u"nope"_s));
    EXPECT_FALSE(outcome.value);
    EXPECT_TRUE(outcome.failureAs<CookbookNotFound>());
    EXPECT_TRUE(chooser.saved().isEmpty());
}

TEST_F(ExportImportServiceTest, ChildRowsAreReadWithOneStatementPerTableWhateverTheNumberOfRecipes)
{
    QStringList statements;
    // Counts the statements that run during the given work. The observer is removed again
    // afterwards, so the bulk inserts between two measurements are not counted and nothing keeps a
    // reference to the local list.
    const auto countStatements = [&](auto &&work) {
        statements.clear();
        database.setStatementObserver([&statements](const QString &sql) { statements.append(sql); });
        work();
        database.setStatementObserver({});
        return statements.size();
    };
    const qsizetype few = countStatements([&] { (void)exportAll(); });
    const qsizetype bookFew = countStatements([&] { (void)QCoro::waitFor(service().exportCookbook(u"cb_main"_s)); });

    // 1,100 more recipes in the first book, each with a step and an ingredient: three runs of ids.
    QStringList rows;
    for (int i = 0; i < 1100; ++i) {
        // arg() replaces every %1 in the text with the same number, so the ids and the references
        // to them agree.
        rows.append(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('bulk_%1', 'cb_main', 'Bulk %1')"_s.arg(i));
        rows.append(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('bulk_%1_ing_0', 'bulk_%1', 0, 'salt')"_s.arg(i));
        rows.append(u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('bulk_%1_step_0', 'bulk_%1', 0, 'Salt it.')"_s.arg(i));
    }
    sql(rows);
    // The whole-library export must need exactly as many statements as before, however many
    // recipes were added.
    EXPECT_EQ(countStatements([&] { (void)exportAll(); }), few);
    const qsizetype bookMany = countStatements([&] { (void)QCoro::waitFor(service().exportCookbook(u"cb_main"_s)); });
    // The book held 4 recipes, which fit in one run of ids. With 1,100 more it holds 1,104, split
    // as 500, 500 and 104, so there are three runs. Two extra runs over four tables make 8 more
    // statements.
    EXPECT_EQ(bookMany, bookFew + 2 * 4) << "two more runs of at most 500 ids, four child tables each";

    const Json book = QCoro::waitFor(service().exportCookbook(u"cb_main"_s));
    ASSERT_EQ(book.at("recipes").size(), 1104u);
    // The count alone would not notice rows lost or attached to the wrong recipe between runs, so
    // each bulk recipe is checked for exactly its one ingredient and one step.
    for (const Json &recipe : book.at("recipes")) {
        if (recipe.at("id").get<std::string>().starts_with("bulk_")) {
            ASSERT_EQ(recipe.at("ingredients").size(), 1u) << recipe.at("id");
            ASSERT_EQ(recipe.at("steps").size(), 1u) << recipe.at("id");
        }
    }
}

// Lays out real files, folders and links around the documents folder, then asks for each by
// reference. A photo is returned only when the place it finally leads to lies inside the documents
// folder.
TEST_F(ExportImportServiceTest, PhotosAreReadOnlyFromTheDocumentsFolder)
{
    const QString docs = documents();
    writePhoto(u"images/inside.jpg"_s, "inside");
    // A folder with the name of a photo: the path exists and lies in the right place, yet there
    // are no bytes to read.
    QDir().mkpath(docs + u"/images/folder.jpg"_s);
    QDir().mkpath(folders.path(u"documents-copy/images"_s));
    writeFile(folders.path(u"documents-copy/images/near.jpg"_s), "next door");
    ASSERT_TRUE(QFile::link(folders.path(u"outside/secret.jpg"_s), docs + u"/images/link_out.jpg"_s));
    ASSERT_TRUE(QFile::link(docs + u"/images/inside.jpg"_s, docs + u"/images/link_in.jpg"_s));
    ASSERT_TRUE(QFile::link(folders.path(u"outside"_s), docs + u"/images/outside_folder"_s));
    struct Case
    {
        const char *name;
        std::optional<QString> reference;
        // None means that no photo is returned, which differs from a photo with empty contents.
        std::optional<QByteArray> bytes;
    };
    const Case cases[] = {
        { "a file in images", docs + u"/images/inside.jpg"_s, "inside" },
        { "a link to a file in images", docs + u"/images/link_in.jpg"_s, "inside" },
        { "no reference", std::nullopt, std::nullopt },
        { "an empty reference", u""_s, std::nullopt },
        { "a server photo path", u"user1/stock.jpg"_s, std::nullopt },
        { "a web address", u"https://example.com/pie.jpg"_s, std::nullopt },
        { "a missing file", docs + u"/images/deleted.jpg"_s, std::nullopt },
        { "a folder", docs + u"/images/folder.jpg"_s, std::nullopt },
        { "a file elsewhere", folders.path(u"outside/secret.jpg"_s), std::nullopt },
        { "up and out with ..", docs + u"/images/../../outside/secret.jpg"_s, std::nullopt },
        { "a link out of images", docs + u"/images/link_out.jpg"_s, std::nullopt },
        { "through a linked folder", docs + u"/images/outside_folder/secret.jpg"_s, std::nullopt },
        { "a folder whose name only starts like the documents folder", folders.path(u"documents-copy/images/near.jpg"_s), std::nullopt },
        { "a relative path", u"images/inside.jpg"_s, std::nullopt },
    };
    // The case of the neighbouring folder only tests something if its path begins with the same
    // characters as the documents path. Should the documents folder get another name, this stops
    // the test instead of letting that case pass for the wrong reason.
    ASSERT_TRUE(folders.path(u"documents-copy"_s).startsWith(docs)) << "the documents folder is expected to be named \"documents\"";
    for (const Case &c : cases) {
        EXPECT_EQ(readLibraryPhoto(c.reference, docs), c.bytes) << c.name;
    }
}

TEST_F(ExportImportServiceTest, SaveExportWritesTheChosenFileOrNothing)
{
    const Json document = QCoro::waitFor(service().exportSelective(only(&ExportOptions::includeTags)));
    struct Case
    {
        const char *name;
        QString suggested;
        FileChoice choice;
        // There are three outcomes: true when the file was written, false when the user cancelled,
        // and none when the save ended in a failure. Cancelling is therefore an ordinary answer
        // and not an error.
        std::optional<bool> answer; // none: the save fails
    };
    const QString target = folders.path(u"saved/backup.json"_s);
    // Made beforehand because saving does not create folders, as the case with the missing folder
    // shows.
    QDir().mkpath(folders.path(u"saved"_s));
    const Case cases[] = {
        { "cancelled", ExportImportService::backupFileName.toString(), {}, false },
        { "chosen", ExportImportService::cookbookFileName.toString(), { .path = target }, true },
        { "no dialog", ExportImportService::backupFileName.toString(), { .error = u"No portal"_s }, std::nullopt },
        { "a folder that does not exist", ExportImportService::backupFileName.toString(), { .path = folders.path(u"missing/backup.json"_s) }, std::nullopt },
    };
    for (const Case &c : cases) {
        // Removes what an earlier case may have written, so the existence check at the end of the
        // loop speaks for this case alone.
        QFile::remove(target);
        chooser.answerSave(c.choice);
        const auto outcome = test::outcomeOf(service().saveExport(document, c.suggested));
        EXPECT_EQ(outcome.value, c.answer) << c.name;
        EXPECT_EQ(outcome.failure != nullptr, !c.answer.has_value()) << c.name;
        // Guards the calls of last() below, which need a list that is not empty.
        ASSERT_FALSE(chooser.saved().isEmpty());
        EXPECT_EQ(chooser.saved().last().title, u"Save recipes"_s) << c.name;
        EXPECT_EQ(chooser.saved().last().suggestedName, c.suggested) << c.name;
        EXPECT_EQ(chooser.saved().last().mimeTypes, QStringList { u"application/json"_s }) << c.name;
        // The comparison with true is needed because a cancelled save holds the value false;
        // testing the optional alone would count that as an answer of yes.
        EXPECT_EQ(QFileInfo::exists(target), c.answer == true) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(folders.path(u"missing"_s)));
    QFile file(target);
    QFile::remove(target);
    chooser.answerSave({ .path = target });
    // The dialog's answer was set just before. The file on disk must match the same serialisation
    // with an indent of 2 that the golden comparisons use.
    ASSERT_EQ(QCoro::waitFor(service().saveExport(document, ExportImportService::backupFileName.toString())), true);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), toJsonBytes(document, 2));
}

TEST_F(ExportImportServiceTest, AFailedSaveLeavesAnEarlierFileOfTheNameAsItWas)
{
    const QString folder = folders.path(u"locked"_s);
    const QString target = folder + u"/brindlewick_backup.json"_s;
    // The old contents differ from any export, so a file that was replaced, cut short or emptied
    // would show up in the comparison below.
    writeFile(target, "the backup of last week");
    const Json document = exportAll();
    // For root the folder is read-only only to threads started from here on: the pool starts anew.
    QThreadPool::globalInstance()->waitForDone();
    // Locks the folder only after the old file is in place, and has to stay alive until the save
    // has been tried. Where the folder cannot be made read-only the save could succeed, so the
    // test is skipped.
    const test::ReadOnlyPath locked(folder);
    if (!locked.isReadOnly()) {
        GTEST_SKIP() << locked.error().toStdString();
    }
    chooser.answerSave({ .path = target });
    const auto outcome = test::outcomeOf(service().saveExport(document, ExportImportService::backupFileName.toString()));
    EXPECT_TRUE(outcome.failure);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the backup of last week");
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // noticed even if its name began with a dot.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { u"brindlewick_backup.json"_s });
}

} // namespace
} // namespace bw::backup
