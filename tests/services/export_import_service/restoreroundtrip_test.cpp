// A whole library saved as a backup archive and restored onto a new library: everything the backup
// carries must come back, through the ids the restore gave the rows, and every photo byte for byte.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "bench/benchlibrary.h"
#include "tests/support/databasejob.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;

namespace bw::backup {
namespace {

// Recipes are addressed by index, so this has to stay above every index that fillSource links to:
// the shopping notes reach 89 * 37 + 1 = 3294 and the meals 299 * 31 = 9269. The test also expects
// exactly this many recipes and progress reports.
constexpr int recipeCount = 10'000;
constexpr int recipeCovers = 7'000;
// The covers, the step photos and one photo per cookbook must add up to the 10,000 that fillSource
// and the test check: 7,000 + 2,995 leaves 5 for the cookbooks. A change to one of the counts
// needs a change to another.
constexpr int stepPhotos = 2'995;
// Four meals a day make 75 days from 1 October 2024, so the plan runs across the end of summer
// time on 27 October.
constexpr int mealCount = 300;
// 2024-10-27 02:30 in Berlin for the second time, an hour after the first (00:30 UTC): the clocks went
// back at 03:00, and a local time without a zone names both.
constexpr qint64 repeatedHour = 1'729'992'600;
// 2025-03-14 10:15:30 UTC.
constexpr qint64 nowMicros = 1'741'947'330'000'000;

// A small JPEG of its own noise, so that no two photos have the same bytes.
QByteArray photoBytes(int number)
{
    QImage image(16, 12, QImage::Format_RGB32);
    // The multiplier is odd and the product wraps at 32 bits, so two different numbers never get
    // the same seed. The seed depends on the number alone, which gives each photo the same noise
    // on every run.
    QRandomGenerator noise(quint32(number) * 2'654'435'761U + 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask sets the top byte, the unused alpha of RGB32, to opaque and leaves 24
            // random bits for the colour.
            image.setPixel(x, y, noise.generate() | 0xFF000000U);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG loses detail, which does not matter here: the restored file is compared with the bytes
    // written, not with these pixels.
    image.save(&buffer, "JPG", 90);
    return bytes;
}

QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file gives an empty hash, while an empty file still has a hash of 64
        // digits. comparePhotos relies on this to tell a missing source photo from a real one.
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

QString textOf(const Json &value)
{
    // Null and any other value that is not a string become an empty text, so this cannot tell null
    // from "". The comparisons of whole entries do.
    return value.is_string() ? toQString(value) : QString();
}

// True when the local time of that second is worn by another second an hour apart: the hour that
// repeats when the clocks go back.
bool inRepeatedHour(qint64 seconds)
{
    // The ISO text of a local time carries no offset, so both passes through the hour read alike.
    // In Berlin 1'729'992'600 and the second 3600 before it both give 2024-10-27T02:30:00, and the
    // answer is true. It depends on the process's time zone, which the test sets first.
    const QString local = QDateTime::fromSecsSinceEpoch(seconds).toString(Qt::ISODate);
    return QDateTime::fromSecsSinceEpoch(seconds - 3600).toString(Qt::ISODate) == local
        || QDateTime::fromSecsSinceEpoch(seconds + 3600).toString(Qt::ISODate) == local;
}

using test::runJob;

// One library in folders of its own, with its own pantry.
struct Library
{
    explicit Library(FakeClock &clock) : database(folders.folders(), clock), pantry(preferences, clock)
    {
    }

    [[nodiscard]] QString documents() const
    {
        return folders.folders().documents;
    }
    [[nodiscard]] ExportImportService service(const Clock &clock)
    {
        // The service is given pointers into this library, so the library must outlive it. There
        // is no file chooser, because the test names its archive by path.
        return ExportImportService({
            .database = &database,
            .pantry = &pantry,
            .fileChooser = nullptr,
            .clock = &clock,
            .documentsFolder = documents(),
            .temporaryFolder = folders.folders().temporary,
        });
    }
    // Every id of a table, for telling the rows a restore added from those the library had.
    [[nodiscard]] QSet<QString> ids(const QString &table)
    {
        return QCoro::waitFor(database.run([table](Executor &executor) {
            QSet<QString> found;
            // A table name cannot be bound as an SQL parameter, so it is joined into the
            // statement; the callers pass literals.
            for (const ResultRow &row : executor.select(u"SELECT id FROM "_s + table)) {
                found.insert(row.values().first().toText());
            }
            return found;
        }));
    }
    // A time column by a key column, in seconds.
    [[nodiscard]] QHash<QString, qint64> times(const QString &table, const QString &key, const QString &column)
    {
        return QCoro::waitFor(database.run([=](Executor &executor) {
            QHash<QString, qint64> found;
            for (const ResultRow &row :
                executor.select(u"SELECT "_s + key + u", "_s + column + u" FROM "_s + table + u" WHERE "_s + column + u" IS NOT NULL"_s)) {
                // A later row with the same key would replace the earlier one, so the key column
                // must be unique. Recipe ids are, and so are the meals' notes, "Plan 0" to "Plan
                // 299". Rows without a time were left out by the query.
                found.insert(row.values().at(0).toText(), row.values().at(1).toInteger());
            }
            return found;
        }));
    }

    // The order of these members matters: the database is built from the folders and the pantry
    // from the preferences, so each must be declared before its user. Destruction runs the other
    // way, and the database goes before its folders.
    test::TestFolders folders;
    AppDatabase database;
    MemoryPreferences preferences;
    PantryService pantry;
};

// The source: bench/benchlibrary.h's library of 10,000 recipes, with what a user's library holds beside
// its rows written on top.
void fillSource(Library &source)
{
    const QString docs = source.documents();
    // Opening a file for writing does not create its folder, so all three must exist before the
    // first photo is written.
    QDir().mkpath(docs + u"/images/recipes"_s);
    QDir().mkpath(docs + u"/images/steps"_s);
    QDir().mkpath(docs + u"/images/cookbooks"_s);
    int photo = 0;
    const auto writePhoto = [&photo](const QString &path) {
        QFile file(path);
        // The counter is both the seed of the next photo and the number written so far. When the
        // file cannot be opened, the right side is not evaluated and the counter stays, so the
        // check of the total fails as well.
        if (!file.open(QIODevice::WriteOnly) || file.write(photoBytes(photo++)) < 0) {
            ADD_FAILURE() << "could not write " << path.toStdString();
        }
    };
    // Kept in the order of libraryCookbookIds(), because the cookbook rows pick their cover from
    // here by index further down.
    QStringList cookbookCovers;
    for (const QString &cookbook : bench::libraryCookbookIds()) {
        cookbookCovers.append(docs + u"/images/cookbooks/"_s + cookbook + u".jpg"_s);
        writePhoto(cookbookCovers.last());
    }
    for (int i = 0; i < recipeCovers; ++i) {
        writePhoto(docs + u"/images/recipes/"_s + bench::libraryRecipeId(i) + u".jpg"_s);
    }
    for (int i = 0; i < stepPhotos; ++i) {
        writePhoto(docs + u"/images/steps/"_s + bench::libraryRecipeId(i) + u"_0.jpg"_s);
    }
    // A failed ASSERT only returns from this function, without the rows being written. The caller
    // therefore checks HasFailure() before it goes on.
    ASSERT_EQ(photo, 10'000);

    runJob(source.database, [&](Executor &executor) {
        // The generated rows come first, since most statements below update them or refer to them.
        // Those statements then share one transaction.
        bench::writeLibrary(executor, { .recipeCount = recipeCount, .ingredientsPerRecipe = 4, .stepsPerRecipe = 3 });
        executor.transaction([&](Executor &sql) {
            // The test expects the restore to report exactly recipeCount recipes, so rows with
            // such ids must not be left in the source. The target keeps its own, and they are told
            // apart by the ids taken before the restore.
            sql.execute(u"DELETE FROM recipes WHERE id LIKE 'default_%'"_s);
            // The tags the generator links, where the seeding has none of that id, and the user's own.
            for (const QString &tag : { u"tag_vegetarian"_s, u"tag_vegan"_s, u"tag_gluten_free"_s }) {
                // OR IGNORE keeps a tag that is already there. Otherwise the name is made from the
                // id without its first four characters: tag_vegan becomes "vegan dishes".
                sql.execute(u"INSERT OR IGNORE INTO tags (id, name, sort_order, created_at) VALUES (?, ?, 30, 1700000000)"_s,
                    { tag, QString(tag.mid(4) + u" dishes"_s) });
            }
            // These cover an emoji and a plain word as icon, and tags without colour or icon. No
            // recipe below is linked to tag_user_unused, yet compareTags expects it back like the
            // others.
            sql.execute(u"INSERT INTO tags (id, name, color, icon, sort_order, is_built_in, created_at) VALUES "
                        "('tag_user_grill', 'Grillabend', '#AA3300', '🔥', 40, 0, 1700000000), "
                        "('tag_user_sunday', 'Sunday Roast', NULL, NULL, 41, 0, 1700000000), "
                        "('tag_user_unused', 'Someday', '#123456', 'star', 42, 0, 1700000000)"_s);
            // The two remainders overlap on purpose of neither statement losing a link: a recipe
            // with rowid 143 (11 * 13) gets both user tags, while one with rowid 22 gets only this
            // one.
            sql.execute(u"INSERT OR IGNORE INTO recipe_tags (recipe_id, tag_id) SELECT id, 'tag_user_grill' FROM recipes WHERE rowid % 11 = 0"_s);
            sql.execute(u"INSERT OR IGNORE INTO recipe_tags (recipe_id, tag_id) SELECT id, 'tag_user_sunday' FROM recipes WHERE rowid % 13 = 0"_s);
            // Two custom categories and a custom course per cookbook, which some recipes use.
            for (const QString &cookbook : bench::libraryCookbookIds()) {
                sql.execute(u"INSERT INTO custom_categories (id, cookbook_id, name, emoji, sort_order, created_at) VALUES (?, ?, 'Soups', '🍲', 0, 1700000000), "
                            "(?, ?, 'Weekday Bakes', '🥧', 1, 1700000000)"_s,
                    { QString(u"custom_category_"_s + cookbook + u"_0"_s), cookbook, QString(u"custom_category_"_s + cookbook + u"_1"_s), cookbook });
                sql.execute(
                    u"INSERT INTO custom_courses (id, cookbook_id, name, emoji, sort_order, created_at) VALUES (?, ?, 'Brunch', '🥐', 3, 1700000000)"_s,
                    { QString(u"custom_course_"_s + cookbook + u"_0"_s), cookbook });
            }
            // The remainder of rowid by 5 splits the recipes: 0 gets the custom course, 1 a custom
            // category beside another, 2 a custom category alone, and 3 and 4 keep what the
            // generator gave them. The ids are joined from cookbook_id exactly as they were built
            // above.
            sql.execute(u"UPDATE recipes SET course_id = 'custom_course_' || cookbook_id || '_0' WHERE rowid % 5 = 0"_s);
            // Two categories in one column, separated by a comma. Only the first has an entry in
            // the custom categories, so compareRecipes has to map the pieces one by one.
            sql.execute(u"UPDATE recipes SET category_id = 'custom_category_' || cookbook_id || '_0,cat_side' WHERE rowid % 5 = 1"_s);
            sql.execute(u"UPDATE recipes SET category_id = 'custom_category_' || cookbook_id || '_1' WHERE rowid % 5 = 2"_s);
            // Notes, nutrition, ratings and the other columns the generator leaves at their defaults.
            sql.execute(u"UPDATE recipes SET "
                        "notes = CASE WHEN rowid % 3 = 0 THEN 'Keeps for ' || (rowid % 5 + 1) || ' days in the fridge.' END, "
                        "nutrition_json = CASE WHEN rowid % 2 = 0 THEN '{\"calories\":' || (100 + rowid % 700) || '.0,\"protein\":12.5}' END, "
                        "rating = CASE WHEN rowid % 6 > 0 THEN rowid % 6 END, "
                        "source_url = CASE WHEN rowid % 4 = 0 THEN 'https://example.org/r/' || id END, "
                        "is_pinned = (rowid % 50 = 0), "
                        "servings = CASE WHEN rowid % 8 = 0 THEN NULL WHEN rowid % 8 = 1 THEN '2-3 Portionen' ELSE servings END, "
                        "prep_time_minutes = CASE WHEN rowid % 9 = 0 THEN NULL ELSE prep_time_minutes END, "
                        "description = CASE WHEN rowid % 7 = 0 THEN NULL WHEN rowid % 7 = 1 THEN 'Für kalte Tage – mit Brühe' ELSE description END"_s);
            // Recipe 0 gets both its times inside the repeated hour, 02:30 and 02:31. That is one
            // row per column, which matches the single shift that compareTimes accepts for each
            // column.
            sql.execute(
                u"UPDATE recipes SET created_at = ?, last_viewed_at = ? WHERE id = ?"_s, { repeatedHour, repeatedHour + 60, bench::libraryRecipeId(0) });
            sql.execute(u"UPDATE ingredients SET notes = 'finely chopped' WHERE sort_order = 1 AND rowid % 3 = 0"_s);
            // These rows have sort_order 0 and the notes above go to sort_order 1, so neither
            // update overwrites the other.
            sql.execute(u"UPDATE ingredients SET notes = '__header__', amount = NULL, unit = NULL WHERE sort_order = 0 AND rowid % 17 = 0"_s);
            sql.execute(u"UPDATE steps SET notes = 'Low heat', duration_minutes = NULL WHERE sort_order = 2 AND rowid % 4 = 0"_s);
            // Sub-recipe links: every tenth recipe's second ingredient is the next recipe.
            for (int i = 0; i + 1 < recipeCount; i += 10) {
                // Recipe 0 links to 1, 10 to 11, 20 to 21 and so on. A linked recipe's number ends
                // in 1 and a source's in 0, so no link leads on to another. The scale alternates
                // between 1.0 and 0.5.
                sql.execute(
                    u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order, created_at) VALUES (?, ?, ?, ?, ?, 1700000000)"_s,
                    { bench::libraryRecipeId(i),
                        QString(bench::libraryRecipeId(i) + u"_ing_1"_s),
                        bench::libraryRecipeId(i + 1),
                        i % 20 == 0 ? 1.0 : 0.5,
                        qint64(i % 3) });
            }
            // The photos: covers of the cookbooks and of most recipes, and the first step's of some.
            for (int i = 0; i < bench::libraryCookbookIds().size(); ++i) {
                // compareCookbooks drops the ids before it compares, so a description that names
                // the source cookbook shows when two cookbooks were mixed up.
                sql.execute(u"UPDATE cookbooks SET image_path = ?, description = ? WHERE id = ?"_s,
                    { cookbookCovers.at(i), QString(u"All of "_s + bench::libraryCookbookIds().at(i)), bench::libraryCookbookIds().at(i) });
            }
            for (int i = 0; i < recipeCovers; ++i) {
                sql.execute(u"UPDATE recipes SET image_path = ? WHERE id = ?"_s,
                    { QString(docs + u"/images/recipes/"_s + bench::libraryRecipeId(i) + u".jpg"_s), bench::libraryRecipeId(i) });
            }
            for (int i = 0; i < stepPhotos; ++i) {
                // The first 2,995 recipes also have a cover, so each of them carries a photo at
                // the recipe and another at its first step.
                sql.execute(u"UPDATE steps SET image_path = ? WHERE id = ?"_s,
                    { QString(docs + u"/images/steps/"_s + bench::libraryRecipeId(i) + u"_0.jpg"_s), QString(bench::libraryRecipeId(i) + u"_step_0"_s) });
            }
            // Lists, the seeded one included, with items from recipes.
            sql.execute(u"INSERT INTO shopping_lists (id, name, color, is_default, created_at, updated_at) VALUES "
                        "('list_weekly', 'Weekly', 'blue', 0, 1700000000, 1700000000), ('list_party', 'Gartenfest', NULL, 0, 1700000000, 1700000000)"_s);
            // list_default is not inserted above, since the database brings it along. Its name is
            // therefore taken in the new library too, which makes the restore rename it.
            const QStringList lists { u"list_default"_s, u"list_weekly"_s, u"list_party"_s };
            for (int i = 0; i < 90; ++i) {
                const QString recipe = bench::libraryRecipeId(i * 37);
                // The note is JSON kept as text with recipe ids inside, which the restore has to
                // translate as well: for i = 3 it names recipes 111 and 112. Because i % 3 also
                // picks the list, the notes all belong to items of list_default.
                const QString note = i % 3 == 0 ? QString(u"[{\"recipeId\":\""_s + recipe
                                         + u"\",\"recipeName\":\"A dish\",\"amount\":\"2\",\"unit\":\"cup\"},"
                                           "{\"recipeId\":\""_s
                                         + bench::libraryRecipeId(i * 37 + 1) + u"\",\"recipeName\":\"Another\",\"amount\":\"1\",\"unit\":\"\"}]"_s)
                                                : QString();
                // Dividing i by 3 numbers the items 0 to 29 within each list: item 4 goes to
                // list_weekly at position 1. compareLists matches items by position, so two items
                // of a list must not share one.
                sql.execute(
                    u"INSERT INTO shopping_list_items (id, list_id, name, quantity, unit, shopping_category_id, is_checked, is_favorite, "
                    "use_count, note, sort_order, recipe_id, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 1700000000, 1700000000)"_s,
                    { QString(u"item_"_s + QString::number(i)),
                        lists.at(i % 3),
                        QString(u"item "_s + QString::number(i)),
                        i % 4 == 0 ? SqlValue() : SqlValue(QString::number(i % 5 + 1)),
                        i % 2 == 0 ? SqlValue(u"g"_s) : SqlValue(),
                        i % 5 == 0 ? SqlValue(u"dairy"_s) : SqlValue(),
                        qint64(i % 7 == 0),
                        qint64(i % 9 == 0),
                        note.isEmpty() ? SqlValue() : SqlValue(note),
                        qint64(i / 3),
                        i % 2 == 0 ? SqlValue(recipe) : SqlValue() });
            }
            // Planned meals, one at the repeated hour; their planned servings differ from the
            // recipes' own counts (4, 2 or none), as the planner stores them.
            const qint64 firstDay = 1'727'733'600; // 2024-10-01 00:00 in Berlin
            static const QStringList types { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Snack"_s };
            for (int i = 0; i < mealCount; ++i) {
                // 27 October has 25 hours in Berlin, so from day 27 on an hour is added to stay at
                // local midnight. Meal 104 is on day 26 at 1'729'980'000, and meal 108 on day 27
                // at 1'730'070'000, which is 90,000 seconds later.
                const qint64 day = firstDay + qint64(i / 4) * 86'400 + (i / 4 >= 27 ? 3600 : 0);
                // The notes, "Plan 0" onwards, identify a meal after the restore, when its id is a
                // new one, and so must stay unique. Meal 0 alone has its time in the repeated
                // hour; the others have none or one 7, 11, 15 or 19 hours after the start of their
                // day.
                sql.execute(u"INSERT INTO meal_plans (id, date, time, name, meal_type, custom_meal, recipe_id, notes, card_color, servings, alert_enabled, "
                            "alert_sent, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1700000000, 1700000000)"_s,
                    { QString(u"meal_"_s + QString::number(i)),
                        day,
                        i == 0           ? SqlValue(repeatedHour)
                            : i % 3 == 0 ? SqlValue()
                                         : SqlValue(day + 3600 * (7 + (i % 4) * 4)),
                        i % 5 == 0 ? SqlValue(u"Leftovers"_s) : SqlValue(),
                        types.at(i % 4),
                        i % 6 == 0 ? SqlValue(u"Eat out"_s) : SqlValue(),
                        i % 6 == 0 ? SqlValue() : SqlValue(bench::libraryRecipeId(i * 31)),
                        QString(u"Plan "_s + QString::number(i)),
                        i % 2 == 0 ? SqlValue(u"green"_s) : SqlValue(),
                        i % 3 == 0 ? SqlValue() : SqlValue(qint64(i % 2 == 0 ? 3 : 6)),
                        qint64(i % 4 == 0) });
            }
        });
    });
    // The pantry is filled through its service, not by SQL, and an item has to be added before it
    // can be set frozen.
    QCoro::waitFor(source.pantry.addItems({ u"flour"_s, u"eggs"_s, u"Räucherlachs"_s, u"olive oil"_s }));
    QCoro::waitFor(source.pantry.setFrozen(u"Räucherlachs"_s, true));
    QCoro::waitFor(source.pantry.addBasics({ u"salt"_s, u"pepper"_s }));
}

// The source's entries next to the restored ones, in a form where they compare whole.
class RoundTrip
{
public:
    // The maps must be filled before anything is compared: first mapRecipesAndCookbooks, then
    // mapTaxonomy for the categories and the courses, whose keys need the cookbook map. A
    // comparison run earlier would look for the source's old ids in the restored document.
    RoundTrip(Json source, Json restored, QSet<QString> restoredRecipeIds, QString restoredPhotoFolder)
        : m_source(std::move(source)), m_restored(std::move(restored)), m_added(std::move(restoredRecipeIds)), m_photoFolder(std::move(restoredPhotoFolder))
    {
    }

    void mapRecipesAndCookbooks()
    {
        // The restored recipes have new ids, so the title is what links the two sides, and titles
        // must be unique. A title used twice would leave fewer entries here than source recipes
        // and fail the size check at the end.
        QHash<QString, std::pair<QString, const Json *>> restoredByTitle;
        for (const Json &cookbook : m_restored.at("cookbooks")) {
            for (const Json &recipe : cookbook.at("recipes")) {
                // The new library's own recipes are in the document too; only those the restore
                // added may be matched.
                if (m_added.contains(textOf(recipe.at("id")))) {
                    restoredByTitle.insert(textOf(recipe.at("title")), { textOf(cookbook.at("id")), &recipe });
                }
            }
        }
        for (const Json &cookbook : m_source.at("cookbooks")) {
            const QString cookbookId = textOf(cookbook.at("id"));
            for (const Json &recipe : cookbook.at("recipes")) {
                const auto found = restoredByTitle.constFind(textOf(recipe.at("title")));
                if (found == restoredByTitle.cend()) {
                    ADD_FAILURE() << "not restored: " << recipe.at("id");
                    continue;
                }
                m_recipes.insert(textOf(recipe.at("id")), textOf(found->second->at("id")));
                m_recipePairs.emplace_back(&recipe, found->second);
                // The first recipe of a cookbook decides its counterpart, and each later one must
                // be found in the same cookbook. A source cookbook without recipes would get no
                // entry, and compareCookbooks would then fail on it.
                const QString target = m_cookbooks.value(cookbookId, found->first);
                EXPECT_EQ(target, found->first) << "the recipes of " << cookbookId.toStdString() << " went into one cookbook";
                m_cookbooks.insert(cookbookId, target);
            }
        }
        EXPECT_EQ(restoredByTitle.size(), m_recipes.size()) << "each restored recipe has its source";
    }

    void mapTaxonomy(const char *section, QHash<QString, QString> &map)
    {
        QHash<QString, QString> restoredByKey;
        for (const Json &entry : m_restored.at(section)) {
            // The name alone is not enough, since every cookbook has its own "Soups". The key is
            // the cookbook's id and the name, with a line break between them so that the two parts
            // cannot run together.
            restoredByKey.insert(textOf(entry.at("cookbookId")) + u'\n' + textOf(entry.at("name")), textOf(entry.at("id")));
        }
        for (const Json &entry : m_source.at(section)) {
            const QString key = m_cookbooks.value(textOf(entry.at("cookbookId"))) + u'\n' + textOf(entry.at("name"));
            // A failed ASSERT leaves only this method, with the map half filled, so the test
            // checks HasFailure() before it compares.
            ASSERT_TRUE(restoredByKey.contains(key)) << section << " " << entry;
            map.insert(textOf(entry.at("id")), restoredByKey.value(key));
        }
    }

    // The photo a source entry references came back as a file of its own in the restored photo folder,
    // byte for byte; the references then leave both entries.
    void comparePhotos(Json &source, Json &restored)
    {
        const QString from = textOf(source.at("localImagePath"));
        const QString to = textOf(restored.at("localImagePath"));
        // No photo in the source means none may come back. Otherwise the new path must lie in the
        // restored photo folder; the slash added to the prefix keeps out a sibling folder whose
        // name merely begins the same way.
        if (from.isEmpty()) {
            EXPECT_TRUE(to.isEmpty()) << restored.at("id");
        } else if (!to.startsWith(m_photoFolder + u'/')) {
            ++m_photoFaults;
            ADD_FAILURE() << "the photo of " << source.at("id") << " came back as " << restored.at("localImagePath");
        } else {
            // The source photo is read again here, so the source library's folder must still
            // exist. An empty hash means it could not be read, and that must not pass as equal to
            // another unreadable file.
            const QByteArray expected = sha256Of(from);
            EXPECT_FALSE(expected.isEmpty());
            if (sha256Of(to) != expected) {
                ++m_photoFaults;
                ADD_FAILURE() << "the photo of " << source.at("id") << " differs: " << to.toStdString();
            }
            // A set of paths counts a file shared by two entries once. The test's 10,000 therefore
            // shows that each photo has a file of its own.
            m_photosCompared.insert(to);
        }
        EXPECT_EQ(source.at("cloudImagePath"), restored.at("cloudImagePath")) << source.at("id");
        // The paths differ even after a perfect restore. With them gone, the callers can compare
        // the entries whole, so they must call this first and pass copies, not the documents.
        for (Json *entry : { &source, &restored }) {
            entry->erase("localImagePath");
            entry->erase("cloudImagePath");
        }
    }

    // Times to the second: the documents write milliseconds, the library keeps seconds.
    static void toSeconds(Json &entry, const char *key)
    {
        if (entry.at(key).is_string()) {
            // The first 19 characters are the date and time without fractions:
            // 2025-03-14T11:15:30.000 becomes 2025-03-14T11:15:30. A null time is left as it is.
            entry[key] = entry.at(key).get<std::string>().substr(0, 19);
        }
    }

    [[nodiscard]] QString mapped(const QHash<QString, QString> &map, const QString &id) const
    {
        // An id without an entry stays the same, which is right for ids that the restore does not
        // change, such as cat_side.
        return map.value(id, id);
    }
    [[nodiscard]] Json mappedText(const QHash<QString, QString> &map, const Json &value) const
    {
        return value.is_string() ? jsonString(mapped(map, toQString(value))) : value;
    }

    void compareRecipes()
    {
        int faults = 0;
        for (const auto &[sourceEntry, restoredEntry] : std::as_const(m_recipePairs)) {
            // The copy of the source entry is rewritten step by step into what the restore should
            // have made of it, so that one comparison at the end covers every remaining field.
            Json expected = *sourceEntry;
            Json restored = *restoredEntry;
            const QString newId = textOf(restored.at("id"));
            expected["id"] = jsonString(newId);
            if (expected.at("categoryId").is_string()) {
                QStringList pieces = textOf(expected.at("categoryId")).split(u',');
                for (QString &piece : pieces) {
                    piece = mapped(m_categories, piece);
                }
                expected["categoryId"] = jsonString(pieces.join(u','));
            }
            expected["courseId"] = mappedText(m_courses, expected.at("courseId"));
            QHash<QString, QString> ingredients;
            for (std::size_t j = 0; j < expected.at("ingredients").size(); ++j) {
                // Restored ingredients are expected to be numbered by position below the recipe's
                // new id. The old ids are kept in the map, because the links further down refer to
                // them.
                const QString id = newId + u"_ing_"_s + QString::number(j);
                ingredients.insert(textOf(expected["ingredients"][j].at("id")), id);
                expected["ingredients"][j]["id"] = jsonString(id);
            }
            for (std::size_t j = 0; j < expected.at("steps").size(); ++j) {
                expected["steps"][j]["id"] = jsonString(QString(newId + u"_step_"_s + QString::number(j)));
                // With fewer steps restored than expected, indexing past the end would add null
                // entries to the array. The missing step is reported by the whole comparison
                // instead.
                if (j < restored.at("steps").size()) {
                    comparePhotos(expected["steps"][j], restored["steps"][j]);
                }
            }
            for (Json &link : expected["recipeLinks"]) {
                link["ingredientId"] = mappedText(ingredients, link.at("ingredientId"));
                link["linkedRecipeId"] = mappedText(m_recipes, link.at("linkedRecipeId"));
            }
            comparePhotos(expected, restored);
            for (Json *entry : { &expected, &restored }) {
                toSeconds(*entry, "createdAt");
                toSeconds(*entry, "lastViewedAt");
            }
            // Every differing recipe is counted, but only the first five are printed, so a general
            // fault does not flood the output with thousands of entries.
            if (expected != restored && ++faults <= 5) {
                ADD_FAILURE() << "source " << sourceEntry->at("id") << "\n  expected " << expected << "\n  restored " << restored;
            }
        }
        EXPECT_EQ(faults, 0) << "recipes restored otherwise";
    }

    void compareCookbooks()
    {
        QHash<QString, const Json *> restored;
        for (const Json &cookbook : m_restored.at("cookbooks")) {
            restored.insert(textOf(cookbook.at("id")), &cookbook);
        }
        for (const Json &cookbook : m_source.at("cookbooks")) {
            // A cookbook that was not mapped gives an empty id, which finds nothing, and the null
            // pointer is caught by the next line.
            const Json *target = restored.value(m_cookbooks.value(textOf(cookbook.at("id"))));
            ASSERT_NE(target, nullptr) << cookbook.at("id");
            Json expected = cookbook;
            Json got = *target;
            // The recipes are compared on their own in compareRecipes, and the ids are expected to
            // differ.
            for (Json *entry : { &expected, &got }) {
                entry->erase("recipes");
                entry->erase("id");
            }
            comparePhotos(expected, got);
            EXPECT_EQ(expected, got);
        }
    }

    void compareTaxonomy(const char *section, const QHash<QString, QString> &map)
    {
        QHash<QString, Json> restored;
        for (const Json &entry : m_restored.at(section)) {
            restored.insert(textOf(entry.at("id")), entry);
        }
        for (Json expected : m_source.at(section)) {
            // An entry that is not mapped or not restored ends up compared with a null value and
            // fails there.
            expected["id"] = jsonString(map.value(textOf(expected.at("id"))));
            expected["cookbookId"] = mappedText(m_cookbooks, expected.at("cookbookId"));
            EXPECT_EQ(expected, restored.value(textOf(expected.at("id")))) << section;
        }
    }

    void compareTags()
    {
        QHash<QString, Json> restored;
        for (const Json &entry : m_restored.at("tags")) {
            restored.insert(textOf(entry.at("id")), entry);
        }
        for (const Json &tag : m_source.at("tags")) {
            // Tags are looked up by the source's own id, so they must come back under the same
            // ids. Further tags of the new library are not looked at.
            EXPECT_EQ(tag, restored.value(textOf(tag.at("id"))));
        }
    }

    // Lists come back under their names, with " (imported)" where the new library has a list of that
    // name already; never as the default list.
    void compareLists(const QSet<QString> &listsBefore, const QSet<QString> &namesBefore)
    {
        QHash<QString, const Json *> restoredByName;
        for (const Json &list : m_restored.at("shoppingLists")) {
            if (!listsBefore.contains(textOf(list.at("id")))) {
                restoredByName.insert(textOf(list.at("name")), &list);
            }
        }
        EXPECT_EQ(restoredByName.size(), m_source.at("shoppingLists").size());
        for (const Json &list : m_source.at("shoppingLists")) {
            const QString name = textOf(list.at("name"));
            // namesBefore holds names in lower case, so the clash is found whatever the case: a
            // list "Weekly" would be renamed if the new library had one called "weekly".
            const QString expectedName = namesBefore.contains(name.toLower()) ? name + u" (imported)"_s : name;
            const Json *restored = restoredByName.value(expectedName);
            ASSERT_NE(restored, nullptr) << expectedName.toStdString();
            Json expected = list;
            const QString listId = textOf(restored->at("id"));
            expected["id"] = jsonString(listId);
            expected["name"] = jsonString(expectedName);
            expected["isDefault"] = false;
            for (std::size_t i = 0; i < expected.at("items").size(); ++i) {
                Json &item = expected["items"][i];
                item["id"] = jsonString(QString(listId + u"_item_"_s + QString::number(i)));
                item["recipeId"] = mappedText(m_recipes, item.at("recipeId"));
                if (item.at("note").is_string()) {
                    // A text that does not parse becomes a null value, which the next check
                    // refuses. Both sides are compared as parsed values, so spacing and the order
                    // of keys in the text do not count.
                    Json sources = parseJson(QByteArrayView(item.at("note").get<std::string>())).value.value_or(Json());
                    ASSERT_TRUE(sources.is_array());
                    for (Json &source : sources) {
                        source["recipeId"] = mappedText(m_recipes, source.at("recipeId"));
                    }
                    // The note compares as the list it holds.
                    item["note"] = std::move(sources);
                }
            }
            Json got = *restored;
            for (Json &item : got["items"]) {
                if (item.at("note").is_string()) {
                    item["note"] = parseJson(QByteArrayView(item.at("note").get<std::string>())).value.value_or(Json());
                }
            }
            EXPECT_EQ(expected, got);
        }
    }

    void compareMeals()
    {
        QHash<QString, Json> restoredByNotes;
        for (const Json &meal : m_restored.at("mealPlans")) {
            restoredByNotes.insert(textOf(meal.at("notes")), meal);
        }
        for (Json expected : m_source.at("mealPlans")) {
            Json got = restoredByNotes.value(textOf(expected.at("notes")));
            ASSERT_TRUE(got.is_object()) << expected;
            // The new id cannot be foretold from the source, so it is taken over and not checked.
            // The notes have already tied the two meals together.
            expected["id"] = got.at("id");
            expected["recipeId"] = mappedText(m_recipes, expected.at("recipeId"));
            for (Json *entry : { &expected, &got }) {
                toSeconds(*entry, "date");
                toSeconds(*entry, "time");
            }
            EXPECT_EQ(expected, got);
        }
    }

    // m_recipePairs points into these two documents. They must not be changed once the pairs are
    // made, and a copy of this object would still point into the original.
    Json m_source;
    Json m_restored;
    QSet<QString> m_added;
    QString m_photoFolder;
    QHash<QString, QString> m_recipes;
    QHash<QString, QString> m_cookbooks;
    QHash<QString, QString> m_categories;
    QHash<QString, QString> m_courses;
    QList<std::pair<const Json *, const Json *>> m_recipePairs;
    QSet<QString> m_photosCompared;
    int m_photoFaults = 0;
};

// Compares the times of the rows whose key maps: the same second, or for a time in the repeated hour
// either of the two it names.
void compareTimes(const QHash<QString, qint64> &source, const QHash<QString, qint64> &restored, const QHash<QString, QString> &keys, const char *what)
{
    int repeated = 0;
    for (const auto &[key, seconds] : source.asKeyValueRange()) {
        // A key without an entry stands for itself. The meals use this with an empty map, as their
        // notes are the same on both sides.
        const auto found = restored.constFind(keys.value(key, key));
        ASSERT_NE(found, restored.cend()) << what << " " << key.toStdString();
        if (*found == seconds) {
            continue;
        }
        // For example, 1'729'992'600 may come back as 1'729'989'000, since both read 02:30 in
        // Berlin. The same shift at any other time of the year is a failure.
        if (inRepeatedHour(seconds) && qAbs(*found - seconds) == 3600) {
            ++repeated;
            continue;
        }
        ADD_FAILURE() << what << " of " << key.toStdString() << ": " << seconds << " came back as " << *found;
    }
    EXPECT_LE(repeated, 1) << what << ": only the one time in the repeated hour may move";
    if (repeated > 0) {
        std::cout << what << ": the time in the repeated hour came back an hour apart\n";
    }
}

TEST(RestoreRoundTripTest, ALibraryOfTenThousandRecipesComesBackWholeOntoANewLibrary)
{
    // The zone must be set before any time is converted. Berlin has the repeated hour this test is
    // about, and the check after fillSource makes sure the conversion really shows it.
    test::ScopedTimeZone zone { "Europe/Berlin" };
    test::DiagnosticCapture log;
    FakeClock clock;
    clock.setMicros(nowMicros);
    Library source(clock);
    fillSource(source);
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_TRUE(inRepeatedHour(repeatedHour));

    const QString archive = source.folders.path(u"backup.zip"_s);
    // The service is a temporary that lives until the end of this statement, so the export has to
    // be waited for within it.
    const test::TaskOutcome<int> saved = test::outcomeOf(source.service(clock).exportFullZipToPath(archive, {}, ExportOptions {}));
    ASSERT_TRUE(saved.value) << "the archive was not written";
    EXPECT_EQ(*saved.value, 0) << "photos left out of the archive";

    Library target(clock);
    // Taken before the restore, since afterwards nothing in the rows themselves would tell the new
    // library's own from the added ones.
    const QSet<QString> recipesBefore = target.ids(u"recipes"_s);
    const QSet<QString> listsBefore = target.ids(u"shopping_lists"_s);
    QSet<QString> listNamesBefore;
    runJob(target.database, [&listNamesBefore](Executor &executor) {
        for (const ResultRow &row : executor.select(u"SELECT name FROM shopping_lists WHERE deleted_at IS NULL"_s)) {
            listNamesBefore.insert(row.values().first().toText().trimmed().toLower());
        }
    });
    ExportImportService restoring = target.service(clock);
    int lastDone = 0;
    int reports = 0;
    QElapsedTimer restoreTime;
    restoreTime.start();
    const ImportResult result = QCoro::waitFor(restoring.importFromZipPath(archive, [&](int done, int total, const QString &) {
        // Progress must rise by exactly one recipe per report, from 1 to 10,000, without gaps or
        // repeats.
        EXPECT_EQ(done, lastDone + 1);
        EXPECT_EQ(total, recipeCount);
        lastDone = done;
        ++reports;
    }));
    std::cout << "restored in " << restoreTime.elapsed() << " ms\n";
    ASSERT_TRUE(result.success) << result.message.toStdString() << "\n" << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(result.cookbooksRestored, bench::libraryCookbookIds().size());
    EXPECT_EQ(result.recipesRestored, recipeCount);
    EXPECT_EQ(result.duplicatesSkipped, 0);
    EXPECT_EQ(result.shoppingListsRestored, 3);
    EXPECT_EQ(result.mealPlansRestored, mealCount);
    EXPECT_EQ(reports, recipeCount);

    // Both libraries are written out by the same export with the same options, so the two
    // documents can be compared field by field.
    const Json sourceDocument = QCoro::waitFor(source.service(clock).exportSelective(ExportOptions {}, false));
    const Json restoredDocument = QCoro::waitFor(restoring.exportSelective(ExportOptions {}, false));
    QSet<QString> added = target.ids(u"recipes"_s);
    added.subtract(recipesBefore);
    EXPECT_EQ(added.size(), recipeCount);

    // The photo paths are checked against this folder as plain text, so symbolic links in it are
    // resolved first.
    RoundTrip trip(sourceDocument, restoredDocument, added, QDir(restoring.restoredPhotoFolder()).canonicalPath());
    trip.mapRecipesAndCookbooks();
    trip.mapTaxonomy("customCategories", trip.m_categories);
    trip.mapTaxonomy("customCourses", trip.m_courses);
    // With incomplete maps each comparison below would fail as a consequence and hide the first
    // cause.
    ASSERT_FALSE(testing::Test::HasFailure());
    trip.compareCookbooks();
    trip.compareRecipes();
    trip.compareTaxonomy("customCategories", trip.m_categories);
    trip.compareTaxonomy("customCourses", trip.m_courses);
    trip.compareTags();
    trip.compareLists(listsBefore, listNamesBefore);
    trip.compareMeals();
    EXPECT_EQ(trip.m_photosCompared.size(), 10'000) << "every photo came back as a file of its own";
    EXPECT_EQ(trip.m_photoFaults, 0);
    EXPECT_EQ(sourceDocument.at("pantry"), restoredDocument.at("pantry"));

    // The documents write local time, the library keeps seconds since 1970: the same instants, but
    // for the one that the repeated hour makes ambiguous.
    compareTimes(source.times(u"recipes"_s, u"id"_s, u"created_at"_s), target.times(u"recipes"_s, u"id"_s, u"created_at"_s), trip.m_recipes, "created");
    compareTimes(source.times(u"recipes"_s, u"id"_s, u"last_viewed_at"_s), target.times(u"recipes"_s, u"id"_s, u"last_viewed_at"_s), trip.m_recipes, "viewed");
    // Meals are matched by their notes, because their ids are new; the empty map leaves those keys
    // as they are.
    compareTimes(source.times(u"meal_plans"_s, u"notes"_s, u"date"_s), target.times(u"meal_plans"_s, u"notes"_s, u"date"_s), {}, "meal day");
    compareTimes(source.times(u"meal_plans"_s, u"notes"_s, u"time"_s), target.times(u"meal_plans"_s, u"notes"_s, u"time"_s), {}, "meal time");

    // Nothing but the photos the rows name is left in the restored photo folder.
    const QStringList left = QDir(restoring.restoredPhotoFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // The comparison found 10,000 distinct files in use, so the same number here means that none
    // is left over. Hidden files are listed too, so a leftover with such a name would also count.
    EXPECT_EQ(left.size(), 10'000) << left.mid(0, 5).join(u", "_s).toStdString();
}

} // namespace
} // namespace bw::backup
