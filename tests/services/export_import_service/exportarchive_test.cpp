/*
 * Checks the full backup from database rows and photo files to the finished zip. The fixture fills
 * a library, runs ExportImportService against a fake backend, clock, file chooser and share sheet,
 * and then has outside programs read the archive back. Its clock and time zone are fixed, so names
 * and times can be compared exactly. The number an export returns counts server photos that could
 * not be fetched; paths that name no library photo are dropped without being counted. Other tests
 * call the naming, recipe and archive writing functions directly, or check when a backup is
 * recorded for the reminder.
 */
#include "app/services/export_import_service/exportarchive.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/backup_reminder/backupreminderservice.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/import/engine/web/jsonldrecipes.h"
#include "app/services/pantryservice/pantryservice.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::backup {
namespace {

// 2025-03-14 10:15:30.250 UTC.
constexpr qint64 archiveMicros = 1741947330250000;

// A file that cannot be opened gives empty bytes, so comparing with known content also fails when
// the file is missing.
QByteArray archiveFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing folders and replaces what the file held. The ASSERT leaves only this helper; the
// calling test goes on.
void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker comes last so that a test can tell photos apart with endsWith(). For "soup" the
// result is 4 + 200 + 4 = 208 bytes.
QByteArray fakeJpeg(const char *marker)
{
    return QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(200, 'x') + marker;
}

// What Python's zipfile reads of each entry, after unzip, zipinfo and bsdtar have each accepted the
// archive: [name, deflated, [y, m, d, H, M, S], size, bytes as latin-1 for photos].
Json readWithTools(const QString &path)
{
    const struct
    {
        const char *program;
        QStringList arguments;
    } readers[] = {
        { "unzip", { u"-t"_s, path } },
        { "zipinfo", { u"-v"_s, path } },
        { "bsdtar", { u"-tf"_s, path } },
    };
    for (const auto &reader : readers) {
        QProcess process;
        process.start(QString::fromLatin1(reader.program), reader.arguments);
        // Also false when the program cannot be started, so unzip, zipinfo, bsdtar and python3
        // must be installed where the tests run.
        EXPECT_TRUE(process.waitForFinished(60'000)) << reader.program;
        EXPECT_EQ(process.exitCode(), 0) << reader.program << ": " << process.readAll().toStdString() << process.readAllStandardError().toStdString();
    }
    // testzip() returns the name of the first damaged entry or None, so the assert turns damage
    // into a failing exit code. infolist() keeps the archive's order, which the tests rely on when
    // they pick entries by index. Latin-1 maps each byte to one character, so photo bytes survive
    // the trip through JSON.
    const char *script = R"(
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    print(json.dumps([[i.filename, i.compress_type == zipfile.ZIP_DEFLATED, list(i.date_time), i.file_size,
                       z.read(i).decode('latin-1') if i.filename.startswith('images/') else None] for i in z.infolist()]))
)";
    QProcess python;
    python.start(u"python3"_s, { u"-c"_s, QString::fromLatin1(script), path });
    EXPECT_TRUE(python.waitForFinished(60'000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Output that does not parse becomes an empty array, so loops over the entries simply do
    // nothing after the failure recorded above.
    return parseJson(QByteArrayView(python.readAllStandardOutput())).value.value_or(Json::array());
}

QStringList namesOf(const Json &entries)
{
    QStringList names;
    for (const Json &entry : entries) {
        names.append(toQString(entry[0]));
    }
    return names;
}

// One entry's text, read by Python's zipfile.
Json entryJson(const QString &archive, const QString &name)
{
    QProcess python;
    // Writes to the byte buffer of stdout because print would turn the bytes into text of another
    // form. A name that is not in the archive raises an error in Python and so fails the exit code
    // check.
    python.start(u"python3"_s, { u"-c"_s, u"import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"_s, archive, name });
    EXPECT_TRUE(python.waitForFinished(60'000));
    EXPECT_EQ(python.exitCode(), 0) << name.toStdString() << python.readAllStandardError().toStdString();
    return parseJson(QByteArrayView(python.readAllStandardOutput())).value.value_or(Json());
}

// A library of the test's own rows (the seeded ones taken out), with the photo service against the
// fake backend on loopback TLS; nobody is signed in until signIn().
class ExportArchiveTest : public ::testing::Test
{
protected:
    ExportArchiveTest()
    {
        // The export takes its date from this clock: the manifest's time and the 2025-03-14 in the
        // file name both come from it.
        clock.setMicros(archiveMicros);
        // Items are deleted before their lists and recipes before their cookbooks, so no row is
        // left pointing at one that is already gone. Recipes added later belong to cb1.
        sql({ u"DELETE FROM shopping_list_items"_s,
            u"DELETE FROM shopping_lists"_s,
            u"DELETE FROM recipes"_s,
            u"DELETE FROM cookbooks"_s,
            u"INSERT INTO cookbooks (id, name, created_at) VALUES ('cb1', 'Dinners', 1740816000)"_s });
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
    }

    void sql(const QStringList &statements)
    {
        // Runs all statements in one call and waits for it, so the rows are there when sql()
        // returns. The list is captured by value and does not depend on the caller's copy.
        QCoro::waitFor(database.run([statements](Executor &executor) {
            for (const QString &statement : statements) {
                executor.execute(statement);
            }
        }));
    }
    void addRecipe(const QString &id, const QString &title, const QString &imagePath = {}, int created = 0)
    {
        // The values go into the SQL text as they are, so a title or path must not contain an
        // apostrophe. An empty path becomes NULL. "created" is an offset added to both times: 2
        // gives 1740816002 for created_at and updated_at.
        sql({ u"INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) VALUES ('%1', 'cb1', '%2', %3, %4, %4)"_s.arg(
            id, title, imagePath.isEmpty() ? u"NULL"_s : u"'"_s + imagePath + u"'"_s, QString::number(1740816000 + created)) });
    }
    // Returns the absolute path, which is the form a row uses for a photo on this device; server
    // photos have a short path such as u1/stock.jpg.
    QString photo(const QString &relative, const char *marker)
    {
        const QString path = documents() + u"/images/"_s + relative;
        putFile(path, fakeJpeg(marker));
        return path;
    }
    void signIn()
    {
        // The token has to come from the backend itself, which then recognises it as belonging to
        // u1.
        auth.signIn(u"u1"_s, backend.issueToken(u"u1"_s));
    }
    [[nodiscard]] QString documents() const
    {
        return folders.folders().documents;
    }
    [[nodiscard]] QString temporary() const
    {
        return folders.folders().temporary;
    }
    // Each call makes a new service on the same members, so what carries over from one export to
    // the next lives in the fixture, not in the service.
    ExportImportService service()
    {
        return ExportImportService({
            .database = &database,
            .pantry = &pantry,
            .fileChooser = &chooser,
            .clock = &clock,
            .documentsFolder = documents(),
            .temporaryFolder = temporary(),
            .images = &images,
            .share = &share,
            .reminder = &reminder,
        });
    }
    int exportTo(const QString &path)
    {
        // The temporary service lives until the end of this whole expression, and so until
        // waitFor() has finished the export that uses it. The progress texts are appended and
        // never cleared, so a test that runs several exports sees them all in one list.
        return QCoro::waitFor(service().exportFullZipToPath(
            path, [this](const QString &text) { progress.append(text); }, ExportOptions {}));
    }
    // The recipe entries of data.json by id.
    static Json recipeEntry(const Json &data, std::string_view id)
    {
        // Looks only in the first cookbook, which is enough because addRecipe() puts everything
        // into cb1.
        for (const Json &recipe : data.at("cookbooks")[0].at("recipes")) {
            if (recipe.at("id") == id) {
                return recipe;
            }
        }
        ADD_FAILURE() << "no recipe " << id;
        return {};
    }
    // Downloaded photos are kept in such folders during an export; the tests expect none to be
    // left afterwards, whether the download worked or not.
    [[nodiscard]] QStringList photoFolders() const
    {
        return QDir(temporary()).entryList({ u"backup_photos_*"_s }, QDir::Dirs);
    }

    // Comes first so that the zone is already set while the other members are built. The rest
    // follow their needs as well: client comes from backend, auth from both, and images from
    // clock, folders, client, auth and encoder.
    test::ScopedTimeZone zone { "Europe/Berlin" };
    test::DiagnosticCapture log;
    test::TestFolders folders;
    FakeClock clock;
    AppDatabase database { folders.folders(), clock };
    MemoryPreferences preferences;
    PantryService pantry { preferences, clock };
    BackupReminderService reminder { preferences, clock };
    FakeFileChooser chooser;
    FakeSystemShare share;
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService auth { *client, backend.baseUrl() };
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { test::imageServiceDependencies(
        clock, folders.folders(), *client, auth.service(), encoder, std::chrono::milliseconds(15'000), 400ms) };
    QStringList progress;
};

TEST_F(ExportArchiveTest, EveryReaderAcceptsTheArchiveInItsOrderAndForms)
{
    sql({ u"UPDATE cookbooks SET image_path = '"_s + photo(u"cover.jpg"_s, "cover") + u"' WHERE id = 'cb1'"_s });
    addRecipe(u"r1"_s, u"Soup"_s, photo(u"soup.jpg"_s, "soup"));
    addRecipe(u"r2"_s, u"Soup"_s);
    addRecipe(u"r3"_s, u"soup"_s);
    addRecipe(u"r4"_s, u"A/B: C?"_s);
    sql({ u"UPDATE recipes SET prep_time_minutes = 10, cook_time_minutes = 20, servings = '4', rating = 4, is_favorite = 1, "
          "nutrition_json = '{\"calories\":250.0}' WHERE id = 'r1'"_s,
        u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES ('i1', 'r1', 0, '2', 'cups', 'tomatoes'), "
        "('i2', 'r1', 1, NULL, NULL, 'salt')"_s,
        u"INSERT INTO tags (id, name, sort_order, is_built_in, created_at) VALUES ('t1', 'Warm', 9, 0, 1740816000)"_s,
        u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('r1', 't1')"_s,
        // Two steps at one position: each keeps its own photo.
        u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('s1', 'r1', 3, 'Chop.', '"_s + photo(u"s1.jpg"_s, "first")
            + u"'), ('s2', 'r1', 3, 'Simmer.', '"_s + photo(u"s2.jpg"_s, "second") + u"')"_s });
    // A zip entry stores local time in steps of two seconds, so the time has an even second; an
    // odd one could not come back unchanged.
    const QDateTime photoTime(QDate(2024, 5, 6), QTime(7, 8, 10));
    for (const QString &name : { u"cover.jpg"_s, u"soup.jpg"_s, u"s1.jpg"_s, u"s2.jpg"_s }) {
        // setFileTime() needs an open file, and ReadWrite opens it without emptying it as
        // WriteOnly would.
        QFile file(documents() + u"/images/"_s + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(photoTime, QFileDevice::FileModificationTime));
    }
    const QString path = folders.path(u"backup.zip"_s);

    EXPECT_EQ(exportTo(path), 0);

    const Json entries = readWithTools(path);
    // r4 was added last, yet its file is the first of the recipes: they do not follow the order of
    // insertion. The three soups share one name in any letter case, so the second and third get a
    // number while each keeps its own spelling.
    EXPECT_EQ(namesOf(entries),
        (QStringList { u"manifest.json"_s,
            u"data.json"_s,
            u"recipes/A_B_ C_.json"_s,
            u"recipes/Soup.json"_s,
            u"recipes/Soup (2).json"_s,
            u"recipes/soup (3).json"_s,
            u"images/cookbooks/cb1_cover.jpg"_s,
            u"images/recipes/r1_cover.jpg"_s,
            u"images/recipes/r1_step_3.jpg"_s,
            u"images/recipes/r1_step_3_2.jpg"_s }));
    // Two data files, four recipes and four photos make ten entries, which puts the step photos at
    // index 8 and 9.
    for (const Json &entry : entries) {
        const bool isPhoto = toQString(entry[0]).startsWith(u"images/");
        EXPECT_EQ(entry[1], !isPhoto) << entry[0] << ": text deflated, photos stored";
        if (isPhoto) {
            EXPECT_EQ(entry[2], Json({ 2024, 5, 6, 7, 8, 10 })) << entry[0];
        }
    }
    // Both steps have sort_order 3, so both would be called r1_step_3.jpg. The second gets "_2",
    // and the markers prove that neither photo replaced the other.
    EXPECT_TRUE(toQString(entries[8][4]).endsWith(u"first"));
    EXPECT_TRUE(toQString(entries[9][4]).endsWith(u"second"));
    // All photos are local, so there is no text about downloading between the first two.
    EXPECT_EQ(progress, (QStringList { u"Collecting data..."_s, u"Writing data..."_s, u"Writing backup file (4 images)..."_s }));

    const Json manifest = entryJson(path, u"manifest.json"_s);
    // Compares the whole text, so the order of the keys counts too. The time is in UTC although
    // the zone is Berlin.
    EXPECT_EQ(manifest.dump(),
        R"({"app":"Brindlewick","version":2,"exportedAt":"2025-03-14T10:15:30.250Z","cookbookCount":1,"recipeCount":4,"imageCount":4,"shoppingListCount":0,"mealPlanCount":0})");

    const Json data = entryJson(path, u"data.json"_s);
    const Json soup = recipeEntry(data, "r1");
    EXPECT_FALSE(soup.contains("localImagePath"));
    EXPECT_FALSE(soup.contains("cloudImagePath"));
    // Json keeps keys in the order they were added, so the element before end() is the one added
    // last.
    EXPECT_EQ(std::prev(soup.end()).key(), "imagePath") << "imagePath comes last";
    EXPECT_EQ(soup.at("imagePath"), "images/recipes/r1_cover.jpg");
    EXPECT_EQ(soup.at("steps")[0].at("imagePath"), "images/recipes/r1_step_3.jpg");
    EXPECT_EQ(soup.at("steps")[1].at("imagePath"), "images/recipes/r1_step_3_2.jpg");
    EXPECT_EQ(data.at("cookbooks")[0].at("imagePath"), "images/cookbooks/cb1_cover.jpg");

    const Json file = entryJson(path, u"recipes/Soup.json"_s);
    EXPECT_EQ(file.at("@context"), "https://schema.org");
    // The recipe file uses the same entry names as data.json, so both lead to one stored photo.
    EXPECT_EQ(file.at("image"), "images/recipes/r1_cover.jpg");
    EXPECT_EQ(file.at("recipeInstructions")[1].at("image"), "images/recipes/r1_step_3_2.jpg");
    EXPECT_EQ(file.at("recipeCuisine"), "Dinners");
    // nutritionJson stays a string exactly as stored: 250.0 is not shortened to 250, which could
    // happen if it were parsed and written again.
    EXPECT_EQ(file.at("_brindlewick").dump(), R"({"recipeId":"r1","isFavorite":true,"nutritionJson":"{\"calories\":250.0}","tagIds":["t1"]})");
    EXPECT_EQ(file.at("aggregateRating").dump(), R"({"@type":"AggregateRating","ratingValue":4,"ratingCount":1})");

    // Other recipe programs read the file as a page's JSON-LD.
    const ImportedRecipe read = webimport::recipeFromJsonLd(file);
    // Reads the exported file back with the importer for web pages. Amount, unit and name are
    // joined to "2 cups tomatoes", while the NULL amount and unit of salt must leave no stray
    // spaces.
    EXPECT_EQ(read.title(), u"Soup"_s);
    EXPECT_EQ(read.ingredients(), (QStringList { u"2 cups tomatoes"_s, u"salt"_s }));
    EXPECT_EQ(read.instructions(), (QStringList { u"Chop."_s, u"Simmer."_s }));
    EXPECT_EQ(read.prepTimeMinutes(), 10);
    EXPECT_EQ(read.cookTimeMinutes(), 20);
    EXPECT_EQ(entryJson(path, u"recipes/Soup (2).json"_s).at("_brindlewick").at("recipeId"), "r2");
}

TEST(ExportArchiveNames, RecipeFilesKeepOneEntryEachWithinTheFileSystemsLimits)
{
    // The emoji takes two UTF-16 units, at positions 100 and 101. A plain cut after 100 units
    // would keep half of it, so the name ends after the 99 letters.
    const QString longTitle = QString(99, u'a') + u"😀tail"_s;
    // Refused characters are replaced one for one: x\*"<>|y has six between x and y and gets six
    // underscores. In the numbered case the first title already holds "Soup (2)", so the second
    // plain "Soup" moves on to "(3)". The names are expected in the order of the titles.
    const struct
    {
        const char *what;
        QList<Json> titles;
        QStringList names;
    } cases[] = {
        { "refused characters", { "A/B: C?", "x\\*\"<>|y" }, { u"recipes/A_B_ C_.json"_s, u"recipes/x______y.json"_s } },
        { "control characters", { "Tab\there\nnow" }, { u"recipes/Tab_here_now.json"_s } },
        { "missing title", { nullptr }, { u"recipes/Untitled.json"_s } },
        { "equal in any letter case", { "Soup", "Soup", "soup" }, { u"recipes/Soup.json"_s, u"recipes/Soup (2).json"_s, u"recipes/soup (3).json"_s } },
        { "a title that looks like a numbered one",
            { "Soup (2)", "Soup", "Soup" },
            { u"recipes/Soup (2).json"_s, u"recipes/Soup.json"_s, u"recipes/Soup (3).json"_s } },
        { "cut before a surrogate pair", { jsonString(longTitle) }, { u"recipes/"_s + QString(99, u'a') + u".json"_s } },
        { "cut at 100 units", { jsonString(QString(120, u'b')) }, { u"recipes/"_s + QString(100, u'b') + u".json"_s } },
    };
    for (const auto &c : cases) {
        Json recipes = Json::array();
        for (const Json &title : c.titles) {
            // A null title stands for a recipe without the key at all, which is then called
            // "Untitled".
            recipes.push_back(title.is_null() ? Json { { "id", "r" } } : Json { { "id", "r" }, { "title", title } });
        }
        const Json document { { "cookbooks", Json::array({ Json { { "id", "c1" }, { "recipes", recipes } } }) } };
        EXPECT_EQ(recipeEntryNames(document), c.names) << c.what;
    }
}

TEST(ExportArchiveNames, TheFileIsNamedByTheLocalDate)
{
    const test::ScopedTimeZone tokyo("Asia/Tokyo");
    // 23:30 UTC on 28 February is 08:30 on 1 March in Tokyo, nine hours ahead, so the local date
    // gives 2025-03-01.
    const QDateTime lateInUtc(QDate(2025, 2, 28), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(archiveFileName(lateInUtc.toLocalTime()), u"Brindlewick_Export_2025-03-01.zip"_s);
    // The year is written without padding: 987 stays three digits, while month and day get their
    // leading zero.
    EXPECT_EQ(archiveFileName(QDateTime(QDate(987, 1, 2), QTime(12, 0))), u"Brindlewick_Export_987-01-02.zip"_s);
}

TEST(ExportArchiveRecipeFile, TimesAndRatingAppearOnlyWhenSet)
{
    // A prep time of 0 is a set value and gives PT0M, but a sum of 0 gives no total. 10 and 20 add
    // up to PT30M, and a cook time alone is the total by itself. A rating of 0 or null counts as
    // not rated.
    const struct
    {
        const char *what;
        Json recipe;
        std::optional<std::string> prep, cook, total;
        bool rated;
    } cases[] = {
        { "prep 0, no cook", { { "prepTimeMinutes", 0 }, { "cookTimeMinutes", nullptr }, { "rating", 0 } }, "PT0M", {}, {}, false },
        { "prep and cook", { { "prepTimeMinutes", 10 }, { "cookTimeMinutes", 20 }, { "rating", 3 } }, "PT10M", "PT20M", "PT30M", true },
        { "cook alone", { { "cookTimeMinutes", 45 }, { "rating", nullptr } }, {}, "PT45M", "PT45M", false },
    };
    for (const auto &c : cases) {
        const Json file = schemaRecipe(c.recipe, Json::object());
        // Tells a missing key (nullopt) from one with a value, so a time that should not be there
        // at all is noticed.
        const auto text = [&](const char *key) { return file.contains(key) ? std::optional(file.at(key).get<std::string>()) : std::nullopt; };
        EXPECT_EQ(text("prepTime"), c.prep) << c.what;
        EXPECT_EQ(text("cookTime"), c.cook) << c.what;
        EXPECT_EQ(text("totalTime"), c.total) << c.what;
        EXPECT_EQ(file.contains("aggregateRating"), c.rated) << c.what;
        // None of the cases has a title, and the cookbook is an empty object, so both names are
        // the fallbacks.
        EXPECT_EQ(file.at("name"), "Untitled") << c.what;
        EXPECT_EQ(file.at("recipeCuisine"), "Cookbook") << c.what;
    }
}

TEST_F(ExportArchiveTest, PhotosThatNameNoLibraryFileAreNullAndCountNothing)
{
    QDir().mkpath(folders.path(u"outside"_s));
    putFile(folders.path(u"outside/secret.jpg"_s), fakeJpeg("secret"));
    // The link lies inside "images" but leads out of it. Judged by its path alone, it would bring
    // secret.jpg into the backup.
    QFile::link(folders.path(u"outside/secret.jpg"_s), documents() + u"/images/link.jpg"_s);
    addRecipe(u"r_gone"_s, u"Gone"_s, documents() + u"/images/deleted.jpg"_s);
    addRecipe(u"r_web"_s, u"Web"_s, u"https://example.com/pie.jpg"_s);
    addRecipe(u"r_out"_s, u"Outside"_s, folders.path(u"outside/secret.jpg"_s));
    addRecipe(u"r_link"_s, u"Link"_s, documents() + u"/images/link.jpg"_s);
    const QString path = folders.path(u"backup.zip"_s);

    // Zero although four recipes name a photo: a deleted file, a web address and files from
    // outside the library are not photos the backup could have held, so no warning is due.
    EXPECT_EQ(exportTo(path), 0);

    const Json entries = readWithTools(path);
    // The manifest, data.json and four recipe files.
    EXPECT_EQ(entries.size(), 6u) << "no photo entry";
    const Json data = entryJson(path, u"data.json"_s);
    for (const std::string_view id : { "r_gone", "r_web", "r_out", "r_link" }) {
        EXPECT_TRUE(recipeEntry(data, id).at("imagePath").is_null()) << id;
    }
    EXPECT_EQ(entryJson(path, u"manifest.json"_s).at("imageCount"), 0);
    EXPECT_FALSE(progress.join(u' ').contains(u"Downloading"));
    EXPECT_TRUE(photoFolders().isEmpty());
    EXPECT_FALSE(entryJson(path, u"recipes/Web.json"_s).contains("image"));
}

TEST_F(ExportArchiveTest, AServerOnlyPhotoWithNobodySignedInIsLeftOut)
{
    backend.images().putImage(u"u1"_s, u"u1/stock.jpg"_s, fakeJpeg("stock"));
    addRecipe(u"r1"_s, u"Stock"_s, u"u1/stock.jpg"_s);
    const QString path = folders.path(u"backup.zip"_s);

    // This one is counted: the path names a photo on the server that belongs in the backup but
    // cannot be fetched without a session.
    EXPECT_EQ(exportTo(path), 1);

    EXPECT_EQ(readWithTools(path).size(), 3u);
    EXPECT_TRUE(recipeEntry(entryJson(path, u"data.json"_s), "r1").at("imagePath").is_null());
    // Without a sign-in the download is not even tried.
    EXPECT_EQ(backend.images().downloadCount(), 0);
    EXPECT_TRUE(photoFolders().isEmpty());
}

TEST_F(ExportArchiveTest, AServerPhotoOfTwoRecipesIsFetchedOnceAndNamedByBoth)
{
    signIn();
    backend.images().putImage(u"u1"_s, u"u1/shared.jpg"_s, fakeJpeg("shared"));
    // The offsets 1 and 2 give the recipes a clear order, so the shared photo is named after r1
    // and not r2.
    addRecipe(u"r1"_s, u"First"_s, u"u1/shared.jpg"_s, 1);
    addRecipe(u"r2"_s, u"Second"_s, u"u1/shared.jpg"_s, 2);
    // A local photo that takes the entry name the server photo of a step would have had.
    sql({ u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('s1', 'r1', 0, 'Mix.', '"_s + photo(u"step.jpg"_s, "local")
        + u"'), ('s2', 'r1', 0, 'Bake.', 'u1/oven.jpg')"_s });
    backend.images().putImage(u"u1"_s, u"u1/oven.jpg"_s, fakeJpeg("oven"));
    const QString path = folders.path(u"backup.zip"_s);

    EXPECT_EQ(exportTo(path), 0);

    const Json entries = readWithTools(path);
    const QStringList names = namesOf(entries);
    // mid(4) skips the manifest, data.json and two recipe files. The local photo is placed before
    // the downloaded ones and takes r1_step_0.jpg, so the server photo of the other step at
    // position 0 becomes r1_step_0_2.jpg.
    EXPECT_EQ(names.mid(4), (QStringList { u"images/recipes/r1_step_0.jpg"_s, u"images/recipes/r1_cover.jpg"_s, u"images/recipes/r1_step_0_2.jpg"_s }));
    EXPECT_TRUE(toQString(entries[5][4]).endsWith(u"shared"));
    EXPECT_TRUE(toQString(entries[6][4]).endsWith(u"oven"));
    // Three rows name a server photo, but only two different ones, so there are two downloads.
    EXPECT_EQ(backend.images().downloadCount(), 2);
    const Json data = entryJson(path, u"data.json"_s);
    EXPECT_EQ(recipeEntry(data, "r1").at("imagePath"), "images/recipes/r1_cover.jpg");
    EXPECT_EQ(recipeEntry(data, "r2").at("imagePath"), "images/recipes/r1_cover.jpg");
    EXPECT_EQ(progress.at(1), u"Downloading 2 photos..."_s);
    // One local and two downloaded photos; the shared one counts once although two recipes use it.
    EXPECT_EQ(entryJson(path, u"manifest.json"_s).at("imageCount"), 3);
    EXPECT_TRUE(photoFolders().isEmpty());
}

TEST_F(ExportArchiveTest, AServerPhotoThatDoesNotArriveIsLeftOutAndNamedNowhere)
{
    // The case without a fault has to be first: the photo is put on the server only from the
    // second case on, and nothing removes it again.
    const struct
    {
        const char *what;
        std::optional<test::Fault> fault;
    } cases[] = {
        { "no signed address", std::nullopt },
        { "500", test::Fault::status(500) },
        { "cut short", test::Fault::truncated(100) },
        { "stalled past the limit", test::Fault::stall() },
    };
    signIn();
    addRecipe(u"r1"_s, u"Lost"_s, u"u1/lost.jpg"_s);
    for (const auto &c : cases) {
        // Faults set with -1 do not run out, so the one from the round before must be cleared by
        // hand.
        backend.clearFaults();
        if (c.fault) {
            // The photo is 4 + 200 + 4 + 1000 = 1208 bytes long, far more than the 100 at which
            // the "cut short" case ends.
            backend.images().putImage(u"u1"_s, u"u1/lost.jpg"_s, fakeJpeg("lost") + QByteArray(1000, 'y'));
            // Every try of the download meets it.
            backend.failNext("GET", u"/v1/signed-images/u1/lost.jpg", *c.fault, -1);
        }
        const QString path = folders.path(u"backup.zip"_s);
        // A lost photo does not fail the export: the archive is written without it and the result
        // is 1. Each round writes over the archive of the one before.
        EXPECT_EQ(exportTo(path), 1) << c.what;
        EXPECT_EQ(readWithTools(path).size(), 3u) << c.what;
        EXPECT_TRUE(recipeEntry(entryJson(path, u"data.json"_s), "r1").at("imagePath").is_null()) << c.what;
        EXPECT_FALSE(entryJson(path, u"recipes/Lost.json"_s).contains("image")) << c.what;
        EXPECT_TRUE(photoFolders().isEmpty()) << c.what;
    }
}

TEST_F(ExportArchiveTest, AFailedWriteLeavesNoFileAndAnOlderArchiveAsItWas)
{
    const QString path = folders.path(u"Brindlewick_Export_2025-03-14.zip"_s);
    putFile(path, "an older backup");
    // Two entries with one name make the writing fail while the texts are added, before any photo.
    // writeArchive() reports a failure as a text that is not empty.
    const QList<ArchiveText> clashing { { u"data.json"_s, "{}" }, { u"data.json"_s, "{}" } };
    EXPECT_FALSE(writeArchive(path, clashing, {}, 0).isEmpty());
    EXPECT_EQ(archiveFileBytes(path), "an older backup");

    // A photo that vanished after it was collected fails the whole archive.
    const QList<ArchivePhoto> vanished { { documents() + u"/images/vanished.jpg"_s, u"images/recipes/r_cover.jpg"_s } };
    EXPECT_FALSE(writeArchive(path, { { u"manifest.json"_s, "{}" } }, vanished, 0).isEmpty());
    EXPECT_EQ(archiveFileBytes(path), "an older backup");

    const QString fresh = folders.path(u"fresh.zip"_s);
    EXPECT_FALSE(writeArchive(fresh, clashing, {}, 0).isEmpty());
    // The patterns also match hidden names and names with something after ".zip", so a
    // half-written helper file would show up. Only the older archive may be there, and nothing of
    // fresh.zip.
    EXPECT_EQ(QDir(folders.base()).entryList({ u"*.zip*"_s, u".*.zip*"_s }, QDir::Files | QDir::Hidden), QStringList { QFileInfo(path).fileName() });
}

TEST_F(ExportArchiveTest, SavingAsksForAZipAndRecordsTheBackupOnlyOnceWritten)
{
    addRecipe(u"r1"_s, u"Soup"_s);
    // One day before the clock's time, so an unchanged record can be told from a new one.
    const qint64 earlier = clock.nowMillis() - 86'400'000;
    preferences.setInteger(BackupReminderService::lastBackupKey.toString(), earlier);
    preferences.setInteger(BackupReminderService::dismissedUntilKey.toString(), clock.nowMillis() + 1000);

    // Cancelled: nothing written, nothing recorded.
    const BackupExportResult cancelled = QCoro::waitFor(service().saveFullZipExport({}, ExportOptions {}));
    EXPECT_FALSE(cancelled.completed);
    EXPECT_EQ(cancelled.photosLeftOut, 0);
    ASSERT_EQ(chooser.saved().size(), 1);
    EXPECT_EQ(chooser.saved()[0].title, u"Save full backup"_s);
    EXPECT_EQ(chooser.saved()[0].suggestedName, u"Brindlewick_Export_2025-03-14.zip"_s);
    EXPECT_EQ(chooser.saved()[0].mimeTypes, QStringList { u"application/zip"_s });
    EXPECT_EQ(reminder.getLastBackup(), earlier);

    // A target that cannot be written: no file, nothing recorded.
    const QString unwritable = folders.path(u"no/such/folder/backup.zip"_s);
    chooser.answerSave({ .path = unwritable, .error = {} });
    const auto failed = test::outcomeOf(service().saveFullZipExport({}, ExportOptions {}));
    EXPECT_TRUE(failed.failure);
    // The export does not create missing folders for the chosen path, not even the first one.
    EXPECT_FALSE(QFileInfo::exists(folders.path(u"no"_s)));
    EXPECT_EQ(reminder.getLastBackup(), earlier);

    // Over an older archive of the name.
    const QString target = folders.path(u"saved/backup.zip"_s);
    putFile(target, "older archive");
    chooser.answerSave({ .path = target, .error = {} });
    const auto outcome = test::outcomeOf(service().saveFullZipExport({}, ExportOptions {}));
    // Stops the test on failure, because the value is read through the optional right after; the
    // message shows the error's own text.
    ASSERT_TRUE(outcome.value) << (outcome.failureAs<std::runtime_error>() ? outcome.failureAs<std::runtime_error>()->what() : "");
    const BackupExportResult saved = *outcome.value;
    EXPECT_TRUE(saved.completed);
    EXPECT_EQ(saved.photosLeftOut, 0);
    EXPECT_EQ(readWithTools(target).size(), 3u);
    // Only a finished archive moves the record to the current time, and it also removes the
    // reminder's "dismissed until" mark.
    EXPECT_EQ(reminder.getLastBackup(), clock.nowMillis());
    EXPECT_FALSE(preferences.contains(BackupReminderService::dismissedUntilKey.toString()));
}

TEST_F(ExportArchiveTest, SharingHandsOverAFreshArchiveAndCountsOnlyWhatWasTaken)
{
    addRecipe(u"r1"_s, u"Soup"_s);
    const QString folder = temporary() + u"/backup"_s;
    // An archive from an earlier share. It must be gone after the next one, so that old backups do
    // not pile up in the temporary folder.
    putFile(folder + u"/Brindlewick_Export_2025-01-01.zip"_s, "the share before");

    share.setFileResult({ .outcome = FileShareOutcome::Cancelled, .error = {} });
    const BackupExportResult dismissed = QCoro::waitFor(service().shareFullZipExport({}, ExportOptions {}, QRectF(1, 2, 3, 4)));
    EXPECT_FALSE(dismissed.completed);
    EXPECT_FALSE(reminder.getLastBackup());
    // The new archive stays even though the share was cancelled; only the one from before is
    // removed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { u"Brindlewick_Export_2025-03-14.zip"_s });
    ASSERT_EQ(share.files().size(), 1);
    EXPECT_EQ(share.files()[0].path, folder + u"/Brindlewick_Export_2025-03-14.zip"_s);
    EXPECT_EQ(share.files()[0].subject, u"Brindlewick Full Backup"_s);
    EXPECT_EQ(share.files()[0].origin, QRectF(1, 2, 3, 4));
    // Zip files begin with "PK", so the share got a real archive and not an empty file.
    EXPECT_TRUE(share.files()[0].bytes.startsWith("PK"));

    share.setFileResult({ .outcome = FileShareOutcome::Failed, .error = u"no program took it"_s });
    // A failed share throws, unlike a cancelled one, and the exception carries the reason given by
    // the system.
    const auto failed = test::outcomeOf(service().shareFullZipExport({}, ExportOptions {}));
    const std::optional<std::runtime_error> error = failed.failureAs<std::runtime_error>();
    ASSERT_TRUE(error);
    EXPECT_TRUE(QString::fromUtf8(error->what()).contains(u"no program took it"_s)) << error->what();
    EXPECT_FALSE(reminder.getLastBackup());

    for (const FileShareOutcome taken : { FileShareOutcome::Saved, FileShareOutcome::Shared }) {
        // Without this the second round would find the time recorded in the first and pass even if
        // nothing was recorded.
        preferences.remove(BackupReminderService::lastBackupKey.toString());
        share.setFileResult({ .outcome = taken, .error = {} });
        EXPECT_TRUE(QCoro::waitFor(service().shareFullZipExport({}, ExportOptions {})).completed);
        EXPECT_EQ(reminder.getLastBackup(), clock.nowMillis());
    }
}

TEST_F(ExportArchiveTest, AJsonBackupOrACookbookExportIsNoBackupForTheReminder)
{
    addRecipe(u"r1"_s, u"Soup"_s);
    preferences.setInteger(BackupReminderService::dismissedUntilKey.toString(), clock.nowMillis() + 1000);
    chooser.answerSave({ .path = folders.path(u"backup.json"_s), .error = {} });
    ExportImportService exporter = service();
    // The inner call builds the export and the outer one saves it. Both saves succeed, so the
    // missing record below is not due to a cancelled or failed save.
    EXPECT_TRUE(QCoro::waitFor(exporter.saveExport(QCoro::waitFor(exporter.exportSelective(ExportOptions {})), u"brindlewick_backup.json"_s)));
    EXPECT_TRUE(QCoro::waitFor(exporter.saveExport(QCoro::waitFor(exporter.exportCookbook(u"cb1"_s)), u"cookbook_export.json"_s)));
    EXPECT_FALSE(preferences.contains(BackupReminderService::lastBackupKey.toString()));
    // The mark keeps its value as well: after these exports the reminder must behave as if nothing
    // had been saved.
    EXPECT_EQ(preferences.integer(BackupReminderService::dismissedUntilKey.toString()), clock.nowMillis() + 1000);
}

// What the settings show after a save: the warning only when photos were left out.
TEST(ExportArchiveTexts, TheSavedNoticeCountsThePhotosLeftOut)
{
    const AppLocalizations &texts = test::englishCatalogue();
    // Starts with a space because it follows the first sentence directly, and is the same for one
    // photo and for several.
    const QString cloud = u" Photos kept only in the cloud need an internet connection. Connect and make the backup again to include them."_s;
    EXPECT_EQ(texts.exportSaved(), u"Backup saved"_s);
    EXPECT_EQ(texts.backupPhotosLeftOut(1), u"Backup saved, but 1 photo is not in it."_s + cloud);
    EXPECT_EQ(texts.backupPhotosLeftOut(3), u"Backup saved, but 3 photos are not in it."_s + cloud);
}

} // namespace
} // namespace bw::backup
