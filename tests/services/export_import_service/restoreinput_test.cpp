/*
 * Runs restores of JSON and zip backups, good and hostile, against a real library database and
 * photo folder, and checks the result, the log and what is left on disk. Small helpers build the
 * backup documents and zip entries; the fixture writes them to test folders and passes them to the
 * service, either straight by path or through a fake file chooser that must be given its answer
 * before the import starts. Cases in a table share one database, so restored cookbooks add up and
 * checks compare with a state taken just before. The last tests start from the leftovers of a
 * killed restore and run the start-up clearing on them.
 */
#include "app/services/export_import_service/exportimportservice.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/export_import_service/restorejournal.h"
#include "app/services/import/files/readers/backupzip.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/json.h"
#include "tests/services/export_import_service/servicelibrary.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"
#include "tests/support/zipfixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::backup {
namespace {

using test::RawZipEntry;

// Typed as qint64 so that sizes built from it are 64-bit, as in 3 * 512 * MiB = 1,610,612,736
// bytes.
constexpr qint64 MiB = 1024 * 1024;

// A small full backup: one cookbook whose recipes name the archive's photos given, in order.
QByteArray backupDocument(const QString &cookbookName, const QStringList &photos = {}, bool withMark = true)
{
    Json recipes = Json::array();
    for (qsizetype i = 0; i < photos.size(); ++i) {
        Json recipe = { { "id", "r" + std::to_string(i) }, { "title", "Recipe " + std::to_string(i) } };
        // An empty path in the list gives a recipe with no imagePath key at all, which is not the
        // same as a key with an empty text. The recipe still takes its number.
        if (!photos.at(i).isEmpty()) {
            recipe["imagePath"] = photos.at(i).toStdString();
        }
        recipes.push_back(std::move(recipe));
    }
    // Without photos the document still gets one recipe, so a restore of it has something to bring
    // back, and callers can expect a recipesRestored of 1.
    if (photos.isEmpty()) {
        recipes.push_back({ { "id", "r0" }, { "title", "Recipe 0" } });
    }
    Json document = { { "version", 2 }, { "cookbooks", Json::array({ { { "id", "cb1" }, { "name", cookbookName.toStdString() }, { "recipes", recipes } } }) } };
    // The mark is one of the two things that let a data.json inside a folder count as a backup,
    // the other being a manifest.json beside it. Cases that test the manifest alone switch it off.
    if (withMark) {
        document["appName"] = "Brindlewick";
    }
    return toJsonBytes(document);
}

// A Unix symbolic link entry pointing at target.
RawZipEntry linkEntry(const QByteArray &name, const QByteArray &target)
{
    // A zip stores a link as an ordinary entry whose content is the target path, so target goes in
    // as the entry's bytes.
    RawZipEntry link = test::storedEntry(name, target);
    // System 3 is Unix, which tells a reader to look for a Unix file mode in the external
    // attributes. Without it the mode set below would mean nothing.
    link.madeBySystem = 3;
    // The Unix mode sits in the upper 16 bits; octal 0120777 is a symbolic link with permissions
    // 777. The cast comes before the shift because 0xA1FF << 16 does not fit a signed 32-bit int.
    link.externalAttributes = quint32(0120777) << 16;
    return link;
}

// Changes only the size the entry claims; its data stays as it was. That lets a few bytes claim to
// be 200 MiB, to test limits that act on the claim before anything is unpacked.
RawZipEntry declaring(RawZipEntry entry, quint64 size)
{
    entry.size = size;
    return entry;
}

// Begins with the bytes a JPEG file starts with, but is no picture that could be decoded. The
// tests compare bytes, and add a suffix such as " con" to tell which entry a restored file came
// from.
const QByteArray jpeg = "\xFF\xD8\xFF\xE0 photo";

// A real library file in its folders, with the folder of restored photos beside it. What a refused
// restore must leave exactly as it was is read by state().
class RestoreInputTest : public ::testing::Test, protected ServiceLibrary
{
protected:
    RestoreInputTest()
    {
        clock.setMicros(1741947330250123);
    }

    // Tests also place files here through writeFile with the literal path
    // documents/images/imported, so that path and the one worked out here have to stay the same
    // folder.
    [[nodiscard]] QString photoFolder() const
    {
        return restoredPhotoFolderOf(documents());
    }
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folders.path(name);
        // The name may contain folders, as in made/MyBackup/data.json, and opening a file for
        // writing does not create them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The QFile is destroyed on return, which flushes and closes it, so the caller's restore
        // finds the whole content on disk.
        return path;
    }
    ImportResult restoreArchive(const QByteArray &archive, const QString &name = u"backup.zip"_s)
    {
        // Goes straight to the zip path, past the chooser and the choice between JSON and zip that
        // importFromFile makes. The archive is rewritten under the same name on each call unless
        // another name is given.
        return QCoro::waitFor(service().importFromZipPath(writeFile(name, archive), {}));
    }
    ImportResult pickAndRestore(const QString &name, const QByteArray &bytes)
    {
        // The chooser has to hold its answer before importFromFile asks for it. The second member
        // is the error text of a dialog that could not open, and is empty here.
        chooser.answerOpen({ writeFile(name, bytes), {} });
        return QCoro::waitFor(service().importFromFile({}));
    }

    QList<ResultRow> select(const QString &sql)
    {
        // The statement is captured by value, so the job owns its text. waitFor runs the coroutine
        // to its end, which lets the tests read the rows like an ordinary return value.
        return QCoro::waitFor(database.run([sql](Executor &executor) { return executor.select(sql); }));
    }
    QStringList cookbookNames()
    {
        QStringList names;
        // Trashed cookbooks are left out, so a name in the list is a cookbook the user would see.
        for (const ResultRow &row : select(u"SELECT name FROM cookbooks WHERE deleted_at IS NULL ORDER BY name"_s)) {
            names.append(row.values().at(0).toText());
        }
        return names;
    }
    // The row count of every table, and every file in the folder of restored photos (or its absence).
    QStringList state()
    {
        QStringList lines;
        // The tables are read from the schema and not listed by hand, so a table added later is
        // covered at once. The fixed order makes two snapshots comparable line by line.
        for (const ResultRow &table : select(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s)) {
            const QString name = table.values().at(0).toText();
            // The table name is quoted as an identifier, so one that is also an SQL keyword still
            // works.
            const QList<ResultRow> count = select(u"SELECT COUNT(*) FROM \""_s + name + u'"');
            lines.append(name + u": "_s + QString::number(count.at(0).values().at(0).toInteger()));
        }
        lines.append(photoFiles().join(u", "_s));
        return lines;
    }
    [[nodiscard]] QStringList photoFiles() const
    {
        // A missing folder gives a marker and an existing empty one gives an empty list, so a
        // refused restore that merely created the folder would still show up as a change.
        if (!QFileInfo(photoFolder()).isDir()) {
            return { u"<no folder>"_s };
        }
        QStringList files;
        // Hidden files have to be included: the restore journals have names starting with a dot,
        // and leaving them out would let a forgotten journal pass unseen.
        QDirIterator walk(photoFolder(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            files.append(QDir(photoFolder()).relativeFilePath(walk.next()));
        }
        // The directory walk has no promised order, and callers compare the list as a whole.
        files.sort();
        return files;
    }
    // The photos a cookbook, recipe or step names, as file names.
    QStringList namedPhotos()
    {
        QStringList names;
        // UNION drops duplicates, so a photo named by two rows appears once, as its file does on
        // disk. There is no filter on deleted_at, so rows in the trash count as naming their
        // photos too.
        for (const ResultRow &row : select(u"SELECT image_path FROM cookbooks WHERE image_path IS NOT NULL UNION "
                                           "SELECT image_path FROM recipes WHERE image_path IS NOT NULL UNION "
                                           "SELECT image_path FROM steps WHERE image_path IS NOT NULL"_s)) {
            names.append(QFileInfo(row.values().at(0).toText()).fileName());
        }
        // Sorted again after the folders are cut off, by the same rule as photoFiles(), so that
        // the two lists can be compared directly.
        names.sort();
        return names;
    }
    std::optional<QString> photoOf(const QString &title)
    {
        const QList<ResultRow> rows = select(u"SELECT image_path FROM recipes WHERE title = '"_s + title + u"' AND deleted_at IS NULL"_s);
        // No such recipe and a recipe without a photo both come back as nullopt. Tests that expect
        // nullopt therefore check separately that the recipes were restored.
        if (rows.isEmpty() || rows.at(0).values().at(0).isNull()) {
            return std::nullopt;
        }
        return rows.at(0).values().at(0).toText();
    }
};

TEST_F(RestoreInputTest, TheDialogOffersJsonAndZipAndItsCancelOrFailureRestoresNothing)
{
    struct Case
    {
        const char *what;
        FileChoice answer;
        ImportFailure failure;
        QString message;
        QStringList lines;
    };
    // A chooser answer without a path is a cancel unless it carries an error text. A path that is
    // present but empty counts as a cancel too, and neither kind of cancel may leave a line in the
    // log.
    const Case cases[] = {
        { "cancelled", { std::nullopt, {} }, ImportFailure::NoFile, u"No file selected"_s, {} },
        { "an empty selection", { QString(), {} }, ImportFailure::NoFile, u"No file selected"_s, {} },
        { "no dialog",
            { std::nullopt, u"the portal is not running"_s },
            ImportFailure::NoPicker,
            u"The file picker could not be opened. Try again."_s,
            { u"[Import] Could not open the file picker: the portal is not running"_s } },
    };
    for (const Case &c : cases) {
        log.clear();
        chooser.answerOpen(c.answer);
        const ImportResult result = QCoro::waitFor(service().importFromFile({}));
        EXPECT_EQ(result, ImportResult::failed(c.failure)) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_EQ(log.linesOf(u"Import"), c.lines) << c.what;
    }
    ASSERT_FALSE(chooser.opened().isEmpty());
    EXPECT_EQ(chooser.opened().at(0).mimeTypes, (QStringList { u"application/json"_s, u"application/zip"_s }));

    // No chooser is handed to this service, as on a platform that has none. It has to end in the
    // same failure as a dialog that would not open, and not in a null access.
    ExportImportService withoutDialog({ .database = &database, .pantry = &pantry, .clock = &clock, .documentsFolder = documents() });
    EXPECT_EQ(QCoro::waitFor(withoutDialog.importFromFile({})).failure, ImportFailure::NoPicker);
}

TEST_F(RestoreInputTest, AJsonFileIsReadAsStrictUtf8AndOnlyAnObjectIsABackup)
{
    struct Case
    {
        const char *what;
        QString name;
        QByteArray bytes;
        std::optional<ImportFailure> failure;
        QString message;
    };
    const QByteArray archive = test::zipOf({ test::storedEntry("data.json", backupDocument(u"Zipped"_s)) });
    // The extension picks the reader, whatever its case: the same archive bytes fail as x.json and
    // restore as backup.ZIP. In the UTF-8 case, \xC3 opens a two-byte character but \x28 is a
    // plain bracket and cannot continue it, so a strict decoder must refuse the text instead of
    // replacing the character.
    const Case cases[] = {
        { "an array", u"a.json"_s, "[1, 2]", ImportFailure::NotABackup, u"This file is not a Brindlewick backup"_s },
        { "a number", u"b.json"_s, "42", ImportFailure::NotABackup, u"This file is not a Brindlewick backup"_s },
        { "a text", u"c.json"_s, "\"backup\"", ImportFailure::NotABackup, u"This file is not a Brindlewick backup"_s },
        { "an empty object", u"d.json"_s, "{}", ImportFailure::NothingToImport, u"Nothing to import"_s },
        { "not UTF-8",
            u"e.json"_s,
            "{\"cookbooks\": [], \"x\": \"\xC3\x28\"}",
            ImportFailure::Unreadable,
            u"This backup file could not be read. It may be damaged or incomplete."_s },
        { "cut off", u"f.json"_s, "{\"cookbooks\": [", ImportFailure::Unreadable, u"This backup file could not be read. It may be damaged or incomplete."_s },
        { "an archive named as JSON",
            u"x.json"_s,
            archive,
            ImportFailure::Unreadable,
            u"This backup file could not be read. It may be damaged or incomplete."_s },
        { "an archive with its extension in capitals", u"backup.ZIP"_s, archive, std::nullopt, {} },
        { "a backup", u"backup.json"_s, backupDocument(u"From JSON"_s), std::nullopt, {} },
    };
    for (const Case &c : cases) {
        log.clear();
        const ImportResult result = pickAndRestore(c.name, c.bytes);
        // failure is an optional, so this one comparison covers both outcomes: nullopt in the
        // table means that the restore has to succeed.
        EXPECT_EQ(result.failure, c.failure) << c.what;
        if (c.failure) {
            EXPECT_EQ(result, ImportResult::failed(*c.failure)) << c.what;
            EXPECT_EQ(result.message, c.message) << c.what;
        } else {
            EXPECT_TRUE(result.success) << c.what;
            EXPECT_EQ(result.recipesRestored, 1) << c.what;
        }
        // Only the start of the line is pinned, since the rest is the reader's own reason and
        // differs from case to case. Exactly one line is allowed.
        if (c.failure == ImportFailure::Unreadable) {
            ASSERT_EQ(log.linesOf(u"Import").size(), 1) << c.what;
            EXPECT_TRUE(log.linesOf(u"Import").at(0).startsWith(u"[Import] Could not read the backup: "_s)) << c.what;
        }
    }
    EXPECT_TRUE(cookbookNames().contains(u"Zipped"_s));
    EXPECT_TRUE(cookbookNames().contains(u"From JSON"_s));

    // This file is never created, so the path is gone by the time it is opened, as when a file is
    // deleted after being picked.
    chooser.answerOpen({ folders.path(u"gone.json"_s), {} });
    EXPECT_EQ(QCoro::waitFor(service().importFromFile({})).failure, ImportFailure::Unreadable);
}

TEST_F(RestoreInputTest, AJsonFileLargerThanAGibibyteIsRefusedUnread)
{
    const QString path = folders.path(u"huge.json"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the file by resize writes no data. The enclosing block closes it before the
        // import opens it.
        ASSERT_TRUE(file.resize(3 * 512 * MiB)); // sparse: 1.5 GiB that take no room
    }
    chooser.answerOpen({ path, {} });
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(QCoro::waitFor(service().importFromFile({})), ImportResult::failed(ImportFailure::TooLarge));
    // Elapsed time is how the test tells a refusal by size from one that came after reading 1.5
    // GiB.
    EXPECT_LT(timer.elapsed(), 2000) << "the file was read";
}

TEST_F(RestoreInputTest, DataJsonIsTakenWhereTheImportersSeeABackupOrElseAtTheRootOrBesideAManifest)
{
    using test::storedEntry;
    const QByteArray manifest = "{\"version\": 2}";
    struct Case
    {
        const char *what;
        QList<RawZipEntry> entries;
        std::optional<ImportFailure> failure;
        QString message;
        QString restored; // the cookbook that comes back
    };
    // A folder's data.json counts only one level down, and only beside a manifest or with the app
    // mark. The root's data.json wins even though it is the last entry here and the folder's has
    // both, so the choice cannot depend on entry order. A link named data.json is treated as if
    // there were none.
    const Case cases[] = {
        { "a folder with its manifest",
            { storedEntry("MyBackup/manifest.json", manifest), storedEntry("MyBackup/data.json", backupDocument(u"Manifest"_s, {}, false)) },
            std::nullopt,
            {},
            u"Manifest"_s },
        { "a folder's data.json with the app mark", { storedEntry("MyBackup/data.json", backupDocument(u"Marked"_s)) }, std::nullopt, {}, u"Marked"_s },
        { "a folder's data.json with neither",
            { storedEntry("MyBackup/data.json", backupDocument(u"Unmarked"_s, {}, false)) },
            ImportFailure::MissingData,
            u"Invalid backup: missing data.json"_s,
            {} },
        { "two folders deep",
            { storedEntry("a/b/manifest.json", manifest), storedEntry("a/b/data.json", backupDocument(u"Deep"_s)) },
            ImportFailure::MissingData,
            u"Invalid backup: missing data.json"_s,
            {} },
        { "the root beside a folder",
            { storedEntry("Folder/manifest.json", manifest),
                storedEntry("Folder/data.json", backupDocument(u"Folder"_s)),
                storedEntry("data.json", backupDocument(u"Root"_s)) },
            std::nullopt,
            {},
            u"Root"_s },
        { "macOS's copy",
            { storedEntry("__MACOSX/Folder/manifest.json", manifest), storedEntry("__MACOSX/Folder/data.json", backupDocument(u"Resource fork"_s)) },
            ImportFailure::MissingData,
            u"Invalid backup: missing data.json"_s,
            {} },
        { "data.json as a link", { linkEntry("data.json", "/etc/passwd") }, ImportFailure::MissingData, u"Invalid backup: missing data.json"_s, {} },
        { "not an object",
            { storedEntry("data.json", "[{\"appName\": \"Brindlewick\"}]") },
            ImportFailure::NotABackup,
            u"Invalid backup: data.json is not a Brindlewick backup"_s,
            {} },
        { "not UTF-8",
            { storedEntry("data.json", "{\"appName\": \"Brindlewick\", \"cookbooks\": [], \"x\": \"\xFF\"}") },
            ImportFailure::Unreadable,
            u"This backup file could not be read. It may be damaged or incomplete."_s,
            {} },
    };
    for (const Case &c : cases) {
        // Cookbooks of the earlier cases are still in the library, so a refusal is checked against
        // the names just before it and not against an empty list.
        const QStringList before = cookbookNames();
        const ImportResult result = restoreArchive(test::zipOf(c.entries));
        EXPECT_EQ(result.failure, c.failure) << c.what;
        if (c.failure) {
            EXPECT_EQ(result.message, c.message) << c.what;
            EXPECT_EQ(cookbookNames(), before) << c.what;
        } else {
            EXPECT_TRUE(result.success) << c.what;
            EXPECT_TRUE(cookbookNames().contains(c.restored)) << c.what;
        }
    }
    EXPECT_FALSE(cookbookNames().contains(u"Folder"_s)) << "the folder's backup was restored instead of the root's";
}

// Checks the mapping from a photo's path in the archive to the file it is written to. The result
// is one flat name directly in the folder, led by the caller's prefix, or nullopt when the path is
// refused.
TEST(SafeImagePath, KeepsEveryPhotoInsideTheFolderUnderAPlainName)
{
    test::TestFolders folders;
    const QString folder = folders.path(u"images/imported"_s);
    struct Case
    {
        QString path;
        QString prefix;
        std::optional<QString> name;
    };
    // Separators and characters outside a plain set become underscores: "Kä se😀.jpg" turns into
    // "K__se_.jpg", with one underscore for the emoji though it is two UTF-16 units. Names Windows
    // reserves get an extra underscore, but only when the whole flattened name is reserved:
    // con.jpg becomes _con.jpg, while recipes/con.jpg is harmless as recipes_con.jpg, and lpt10 is
    // not reserved. Leading dots go, but .hidden keeps its dot once recipes_ stands before it.
    const Case cases[] = {
        { u"../../evil.jpg"_s, u"t_0_"_s, std::nullopt },
        { u"recipes/../x.jpg"_s, u"t_0_"_s, std::nullopt },
        { u"C:x.jpg"_s, u"t_0_"_s, std::nullopt },
        { u"notes.txt"_s, u"t_0_"_s, std::nullopt },
        { u".jpg"_s, u"t_0_"_s, std::nullopt },
        { u"photo"_s, u"t_0_"_s, std::nullopt },
        { u"photo.jpg.exe"_s, u"t_0_"_s, std::nullopt },
        { u"\\abs.jpg"_s, u"t_0_"_s, std::nullopt },
        { u"/abs.jpg"_s, u"t_0_"_s, std::nullopt },
        { QString(), u"t_0_"_s, std::nullopt },
        { u"con.jpg"_s, u"t_0_"_s, u"t_0__con.jpg"_s },
        { u"COM1.webp"_s, u"t_0_"_s, u"t_0__COM1.webp"_s },
        { u"lpt10.jpg"_s, u"t_0_"_s, u"t_0_lpt10.jpg"_s },
        { u"recipes/con.jpg"_s, u"t_0_"_s, u"t_0_recipes_con.jpg"_s },
        { u"recipes/.hidden.png"_s, u"t_0_"_s, u"t_0_recipes_.hidden.png"_s },
        { u"recipes/ab 1.JPG"_s, u"a1b2c3d4e5f6_3_"_s, u"a1b2c3d4e5f6_3_recipes_ab_1.JPG"_s },
        { u"a/./b//c.jpeg"_s, u"t_0_"_s, u"t_0_a_b_c.jpeg"_s },
        { u"steps\\s1.png"_s, u"t_0_"_s, u"t_0_steps_s1.png"_s },
        { u"...dots.jpg"_s, u"t_0_"_s, u"t_0_dots.jpg"_s },
        { u"Kä se😀.jpg"_s, u"t_0_"_s, u"t_0_K__se_.jpg"_s },
    };
    // canonicalFilePath() returns an empty string for a path that does not exist, so the base is
    // resolved and the rest appended. Resolving matters where the temporary folder is itself
    // reached through a link.
    const QString base = QFileInfo(folders.base()).canonicalFilePath() + u"/images/imported/"_s;
    for (const Case &c : cases) {
        const std::optional<QString> path = ExportImportService::safeImagePath(folder, c.path, c.prefix);
        EXPECT_EQ(path, c.name ? std::optional(base + *c.name) : std::nullopt) << c.path.toStdString();
    }

    // A link planted under the name the photo would take leads out of the folder: it is never written
    // through.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The target is never created, so the link dangles. QFile::exists follows links and would
    // report that nothing is there, so the check has to look at the link itself.
    ASSERT_TRUE(QFile::link(folders.path(u"outside.jpg"_s), folder + u"/t_0_planted.jpg"_s));
    EXPECT_EQ(ExportImportService::safeImagePath(folder, u"planted.jpg"_s, u"t_0_"_s), std::nullopt);
}

// The number in a restored name is the entry's place among those under images/, and refused
// entries use one up: evil.jpg, C:x.jpg and notes.txt take 0 to 2, so "ab 1.JPG" gets 3. The
// recipes follow the order of the photos list instead, so Recipe 0 names entry 3.
TEST_F(RestoreInputTest, PhotosAreUnpackedUnderSafeNamesAndOnlyThoseTheRowsNameStay)
{
    using test::storedEntry;
    const QStringList photos {
        u"images/recipes/ab 1.JPG"_s, // entry 3
        u"images/con.jpg"_s, // entry 4
        u"images/recipes/r2.jpg"_s, // entry 5, of an unknown method
        u"images/../../evil.jpg"_s, // entry 0
        u"images/link.jpg"_s, // entry 6
        u"images/recipes/crc.jpg"_s, // entry 11, damaged
    };
    RawZipEntry damaged = storedEntry("images/recipes/crc.jpg", jpeg + " damaged");
    // Flipping one bit guarantees a wrong checksum while the data stays intact, so only a reader
    // that verifies the checksum notices.
    damaged.crc ^= 1;
    QList<RawZipEntry> entries {
        storedEntry("images/../../evil.jpg", jpeg),
        storedEntry("images/C:x.jpg", jpeg),
        storedEntry("images/notes.txt", "not a photo"),
        storedEntry("images/recipes/ab 1.JPG", jpeg + " ab"),
        storedEntry("images/con.jpg", jpeg + " con"),
        test::aesEntry("images/recipes/r2.jpg", jpeg),
        linkEntry("images/link.jpg", "../../../../etc/passwd"),
        storedEntry("images/._ab.jpg", "resource fork"),
        storedEntry("images/unused.jpg", jpeg + " unused"),
        storedEntry("images/.jpg", jpeg),
        storedEntry("images/\\abs.jpg", jpeg),
        damaged,
        storedEntry("images/con.jpg", "a second entry of the name"),
        storedEntry("data.json", backupDocument(u"Photos"_s, photos)),
    };
    ASSERT_TRUE(QDir().mkpath(photoFolder()));
    // No row names this photo and the restore did not write it, so the clean-up of unused photos
    // must leave it alone.
    writeFile(u"documents/images/imported/earlier.jpg"_s, jpeg);

    const ImportResult result = restoreArchive(test::zipOf(entries));
    ASSERT_TRUE(result.success) << log.lines().join(u'\n').toStdString();
    // A photo that cannot be restored costs the recipe its picture, not the recipe: all six come
    // back although four have no photo.
    EXPECT_EQ(result.recipesRestored, 6);

    const std::optional<QString> ab = photoOf(u"Recipe 0"_s);
    ASSERT_TRUE(ab);
    EXPECT_EQ(QFileInfo(*ab).absolutePath(), QFileInfo(photoFolder()).canonicalFilePath());
    // The 12 hex digits are a tag for this one restore. The next check needs the same tag on the
    // second photo, and the tag keeps names apart from those of other restores.
    const QRegularExpressionMatch tagged = QRegularExpression(u"^([0-9a-f]{12})_3_recipes_ab_1\\.JPG$"_s).match(QFileInfo(*ab).fileName());
    ASSERT_TRUE(tagged.hasMatch()) << ab->toStdString();
    const QString tag = tagged.captured(1);
    // Of the two underscores before con, one ends the prefix and the other guards the reserved
    // name.
    EXPECT_EQ(QFileInfo(photoOf(u"Recipe 1"_s).value_or(QString())).fileName(), tag + u"_4__con.jpg"_s);
    QFile restored(*ab);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), jpeg + " ab");

    QFile con(photoOf(u"Recipe 1"_s).value_or(QString()));
    ASSERT_TRUE(con.open(QIODevice::ReadOnly));
    EXPECT_EQ(con.readAll(), jpeg + " con") << "the first entry of a name is the photo";
    for (const QString &left : { u"Recipe 2"_s, u"Recipe 3"_s, u"Recipe 4"_s, u"Recipe 5"_s }) {
        EXPECT_EQ(photoOf(left), std::nullopt) << left.toStdString();
    }
    EXPECT_EQ(log.lines().filter(u"[Import] Skipped image images/recipes/crc.jpg: "_s).size(), 1) << log.lines().join(u'\n').toStdString();
    // 99 is the method number zip uses to mark AES-encrypted entries. Such a photo is skipped with
    // a reason, and the restore goes on.
    EXPECT_TRUE(log.lines().contains(u"[Import] Skipped image images/recipes/r2.jpg: Unsupported zip compression method 99"_s))
        << log.lines().join(u'\n').toStdString();

    // Only the photos the rows name are left, beside what was there before, and no journal.
    QStringList expected = namedPhotos();
    expected.append(u"earlier.jpg"_s);
    expected.sort();
    EXPECT_EQ(photoFiles(), expected);
    // Walks the whole test folder and not just the photos, because a path that escaped would have
    // put its file somewhere else.
    QDirIterator everything(folders.base(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (everything.hasNext()) {
        const QString file = QFileInfo(everything.next()).fileName();
        EXPECT_FALSE(file.contains(u"evil"_s) || file.contains(u"passwd"_s) || file.contains(u"abs"_s)) << file.toStdString();
    }
}

TEST_F(RestoreInputTest, TheArchiveOfALargeLibraryWithAFilePerRecipeIsABackupAndRestores)
{
    // The export writes a file per recipe beside each photo, so the archive of a library of 75,000
    // recipes holds more entries than any other program's export; it is still ours to restore.
    QList<RawZipEntry> entries { test::storedEntry("manifest.json", "{\"app\": \"Brindlewick\", \"version\": 2}"),
        test::storedEntry("data.json", backupDocument(u"Large"_s, { u"images/a.jpg"_s })),
        test::storedEntry("images/a.jpg", jpeg) };
    // Two files for each of 75,000 recipes, plus the three entries already in the list.
    entries.reserve(150'003);
    for (int i = 0; i < 150'000; ++i) {
        entries.append(test::storedEntry("recipes/Recipe " + QByteArray::number(i) + ".json", "{}"));
    }
    const QString path = writeFile(u"large.zip"_s, test::zipOf(entries));
    // The importers' recognition and the restore both have to accept this many entries; if only
    // one did, a user's own export would be taken for something else or refused.
    EXPECT_TRUE(fileimport::BackupZip::isBackupFile(path));

    const ImportResult result = QCoro::waitFor(service().importFromZipPath(path, {}));
    ASSERT_TRUE(result.success) << result.message.toStdString();
    EXPECT_TRUE(cookbookNames().contains(u"Large"_s));
    EXPECT_TRUE(photoOf(u"Recipe 0"_s).has_value());
}

TEST_F(RestoreInputTest, BzipPhotosAndFolderArchivesRestoreTheirPhotos)
{
    // The document names images/recipes/r0.jpg without the Backup folder, so photo paths are
    // resolved from the folder that holds data.json. The photo is the third entry but gets number
    // 0, as entries outside images/ are not counted.
    const QByteArray archive = test::bzip2ZipOf({
        { u"Backup/manifest.json"_s, "{\"app\": \"Brindlewick\"}" },
        { u"Backup/data.json"_s, backupDocument(u"Bzip"_s, { u"images/recipes/r0.jpg"_s }) },
        { u"Backup/images/recipes/r0.jpg"_s, jpeg + " bzip2" },
    });
    const ImportResult result = restoreArchive(archive);
    ASSERT_TRUE(result.success) << result.message.toStdString();
    const std::optional<QString> photo = photoOf(u"Recipe 0"_s);
    ASSERT_TRUE(photo);
    EXPECT_TRUE(photo->endsWith(u"_0_recipes_r0.jpg"_s)) << photo->toStdString();
    QFile file(*photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg + " bzip2");
}

TEST_F(RestoreInputTest, AFolderZippedWithItsFolderEntriesRestoresWithItsPhotos)
{
    const QString zip = QStandardPaths::findExecutable(u"zip"_s);
    // The program is not present on every machine, and its absence says nothing about the restore,
    // so the test is skipped instead of failed.
    if (zip.isEmpty()) {
        GTEST_SKIP() << "no zip program";
    }
    writeFile(u"made/MyBackup/manifest.json"_s, "{\"app\": \"Brindlewick\", \"version\": 2}");
    writeFile(u"made/MyBackup/data.json"_s, backupDocument(u"Zipped folder"_s, { u"images/recipes/r0_cover.jpg"_s }));
    writeFile(u"made/MyBackup/images/recipes/r0_cover.jpg"_s, jpeg + " zipped");
    QProcess zipping;
    // Run from the parent folder so that the entry names start with MyBackup/. The -r option also
    // writes entries for the folders themselves, which is the case under test.
    zipping.setWorkingDirectory(folders.path(u"made"_s));
    zipping.start(zip, { u"-r"_s, u"-q"_s, folders.path(u"folder.zip"_s), u"MyBackup"_s });
    ASSERT_TRUE(zipping.waitForFinished(30000));
    ASSERT_EQ(zipping.exitCode(), 0) << zipping.readAllStandardError().toStdString();

    const ImportResult result = QCoro::waitFor(service().importFromZipPath(folders.path(u"folder.zip"_s), {}));
    ASSERT_TRUE(result.success) << log.lines().join(u'\n').toStdString();
    const std::optional<QString> photo = photoOf(u"Recipe 0"_s);
    ASSERT_TRUE(photo);
    // Folder entries are no photos and take no number.
    EXPECT_TRUE(photo->endsWith(u"_0_recipes_r0_cover.jpg"_s)) << photo->toStdString();
    QFile file(*photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg + " zipped");
}

TEST(RestoreLimits, ATenMebibyteArchiveMayUnpackFiftyTimesItsSizeAndSixtyFourMebibytes)
{
    const fileimport::BoundedUnzip budget = ExportImportService::restoreLimits(10'485'760);
    // 50 * 10,485,760 = 524,288,000, and 64 MiB = 67,108,864 on top gives 591,396,864.
    EXPECT_EQ(budget.total(), 591'396'864);
    fileimport::ZipEntry stored;
    // One entry is held to the cap for a single entry even while the whole budget is still
    // unspent.
    EXPECT_EQ(budget.limitFor(stored), fileimport::BoundedUnzip::EntryCap);
    // The fixed part keeps very small archives usable, since fifty times a few hundred bytes would
    // not hold a single photo.
    EXPECT_EQ(ExportImportService::restoreLimits(0).total(), 64 * MiB);
}

TEST_F(RestoreInputTest, AHostileArchiveIsRefusedByItsKindAndChangesNothing)
{
    using test::storedEntry;
    const QByteArray document = backupDocument(u"Hostile"_s, { u"images/a.jpg"_s, u"images/b.jpg"_s });
    const QByteArray withBadMeal = [] {
        Json parsed = *parseJson(backupDocument(u"Hostile"_s, { u"images/a.jpg"_s })).value;
        // The first meal is valid and the second has a number as its date. Nothing that was
        // written before the bad one is reached may stay.
        parsed["mealPlans"] = Json::array({ { { "date", "2025-03-14T00:00:00.000" }, { "mealType", "Lunch" }, { "customMeal", "Soup" } }, { { "date", 5 } } });
        return toJsonBytes(parsed);
    }();
    const QByteArray whole = test::zipOf({ storedEntry("data.json", document), storedEntry("images/a.jpg", jpeg) });
    // 150 MiB of zeros deflate to roughly a thousandth of that, so the archive's budget stays not
    // far above 64 MiB. The claim of 10 bytes passes a check of declared sizes, so the limit has
    // to be counted while inflating.
    RawZipEntry lyingBomb = test::deflatedZeros("images/b.jpg", 150 * MiB);
    lyingBomb.size = 10;
    RawZipEntry dataBomb = test::deflatedZeros("data.json", 100 * MiB);
    dataBomb.size = 100;

    struct Case
    {
        const char *what;
        QByteArray archive;
        ImportFailure failure;
        QString line;
    };
    // The first photo claims one byte more than 200 MiB. In the second case each 40 MiB claim is
    // fine alone, but the two make 80 MiB against a budget of little more than 64 MiB, so the log
    // names b.jpg. Cutting 30 bytes from the end destroys the closing record of 22 bytes through
    // which a zip is read. An empty line means the log is not checked.
    const Case cases[] = {
        { "a photo declaring more than the cap",
            test::zipOf({ storedEntry("data.json", document), storedEntry("images/a.jpg", jpeg), declaring(storedEntry("images/b.jpg", jpeg), 209'715'201) }),
            ImportFailure::TooLarge,
            u"[Import] images/b.jpg unpacks past the limit; restore stopped"_s },
        { "photos declaring more than the budget in all",
            test::zipOf({ storedEntry("data.json", document),
                declaring(storedEntry("images/a.jpg", jpeg), 40 * MiB),
                declaring(storedEntry("images/b.jpg", jpeg), 40 * MiB) }),
            ImportFailure::TooLarge,
            u"[Import] images/b.jpg unpacks past the limit; restore stopped"_s },
        { "a photo declaring 10 bytes that inflates past its room",
            test::zipOf({ storedEntry("data.json", document), storedEntry("images/a.jpg", jpeg), lyingBomb }),
            ImportFailure::TooLarge,
            u"[Import] images/b.jpg unpacks past the limit; restore stopped"_s },
        { "a deflated bomb as data.json",
            test::zipOf({ dataBomb, storedEntry("images/a.jpg", jpeg) }),
            ImportFailure::TooLarge,
            u"[Import] data.json unpacks past the limit; restore stopped"_s },
        { "more entries than a backup of the largest library holds",
            test::zipOf({ storedEntry("data.json", document), storedEntry("images/a.jpg", jpeg) }, 1'000'001),
            ImportFailure::TooLarge,
            {} },
        { "photos beside a data.json that is no JSON",
            test::zipOf({ storedEntry("data.json", "{\"appName\": \"Brindlewick\", "), storedEntry("images/a.jpg", jpeg) }),
            ImportFailure::Unreadable,
            {} },
        { "a cut-off archive", whole.left(whole.size() - 30), ImportFailure::Unreadable, {} },
        { "a meal whose date is a number",
            test::zipOf({ storedEntry("data.json", withBadMeal), storedEntry("images/a.jpg", jpeg) }),
            ImportFailure::RestoreFailed,
            {} },
    };
    ASSERT_TRUE(QDir().mkpath(photoFolder()));
    writeFile(u"documents/images/imported/earlier.jpg"_s, jpeg);
    for (const Case &c : cases) {
        log.clear();
        const QStringList before = state();
        const ImportResult result = restoreArchive(c.archive);
        EXPECT_EQ(result, ImportResult::failed(c.failure)) << c.what;
        // Several archives hold a good a.jpg before the part that fails, so a photo already
        // unpacked has to be removed again, along with the journal.
        EXPECT_EQ(state(), before) << c.what;
        if (!c.line.isEmpty()) {
            EXPECT_TRUE(log.lines().contains(c.line)) << c.what << "\n" << log.lines().join(u'\n').toStdString();
        }
    }
    EXPECT_EQ(ImportResult::failed(ImportFailure::TooLarge).message, u"This backup unpacks to more than the app can handle. Nothing was imported."_s);
}

// A journal that a killed restore left: two photos it unpacked, of which a restored row names one.
class InterruptedRestoreTest : public RestoreInputTest
{
protected:
    // Sets up each kind of file the clearing has to tell apart: a listed photo that a row names, a
    // listed one that no row names, a photo in no journal, and a listed file outside the folder.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(photoFolder()));
        const QString dir = photoFolder();
        for (const char *name : { "0123456789ab_0_kept.jpg", "0123456789ab_1_orphan.jpg", "user_photo.jpg" }) {
            writeFile(u"documents/images/imported/"_s + QString::fromLatin1(name), jpeg);
        }
        writeFile(u"outside/0123456789ab_2_far.jpg"_s, jpeg);
        // The row stores the photo's path built from the same dir as the journal's entries, so the
        // two can be matched.
        QCoro::waitFor(database.run([dir](Executor &executor) {
            executor.execute(u"INSERT INTO cookbooks (id, name, created_at) VALUES ('cb_k', 'Kept', 1740816000)"_s);
            executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, image_path, created_at, updated_at) VALUES "
                             "('r_k', 'cb_k', 'Kept', ?, 1740816000, 1740816000)"_s,
                { SqlValue(dir + u"/0123456789ab_0_kept.jpg"_s) });
        }));
        // The journal object goes away at the end of SetUp while its file stays on disk, which is
        // what a killed restore looks like. A journal whose object still exists counts as running
        // and would not be cleared.
        RestoreJournal journal(dir, u"0123456789ab"_s);
        // The last path was announced but never unpacked, as when the process died in between, so
        // a missing file has to be passed over without an error.
        journal.write({ dir + u"/0123456789ab_0_kept.jpg"_s,
            dir + u"/0123456789ab_1_orphan.jpg"_s,
            folders.path(u"outside/0123456789ab_2_far.jpg"_s),
            dir + u"/0123456789ab_3_never_written.jpg"_s });
        // What a save of a second journal left when the process died while writing it.
        writeFile(u"documents/images/imported/.restore-ba9876543210.Xk2rTq"_s, "half");
    }
};

TEST_F(InterruptedRestoreTest, StartUpDeletesTheListedPhotosNoRowNamesThenTheJournal)
{
    const int deleted = QCoro::waitFor(clearInterruptedRestores(&database, photoFolder()));
    // Only the orphan counts: the kept photo is named, the far one lies outside the folder, the
    // last was never written, and journals are not part of the number.
    EXPECT_EQ(deleted, 1);
    // The list includes hidden files, so it also shows that both the journal and the half-written
    // save are gone.
    EXPECT_EQ(photoFiles(), (QStringList { u"0123456789ab_0_kept.jpg"_s, u"user_photo.jpg"_s }));
    EXPECT_TRUE(QFile::exists(folders.path(u"outside/0123456789ab_2_far.jpg"_s))) << "a journal may only name files of the folder";
}

// A trashed recipe keeps every row until the purge, and with them its photos.
TEST_F(InterruptedRestoreTest, APhotoThatOnlyATrashedRecipeNamesStays)
{
    const QString dir = photoFolder();
    QCoro::waitFor(database.run([dir](Executor &executor) {
        // Trashing only sets deleted_at, so the row goes on naming its photo. If the clearing
        // skipped trashed rows, a recipe taken back from the trash would have lost its pictures.
        executor.execute(u"UPDATE recipes SET deleted_at = 1740900000 WHERE id = 'r_k'"_s);
        // This gives the orphan of SetUp a row that names it, so the count expected below falls
        // from 1 to 0.
        executor.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('s_k', 'r_k', 0, 'Stir', ?)"_s,
            { SqlValue(dir + u"/0123456789ab_1_orphan.jpg"_s) });
    }));
    EXPECT_EQ(QCoro::waitFor(clearInterruptedRestores(&database, photoFolder())), 0);
    EXPECT_TRUE(photoFiles().contains(u"0123456789ab_0_kept.jpg"_s)) << "the trashed recipe's own";
    EXPECT_TRUE(photoFiles().contains(u"0123456789ab_1_orphan.jpg"_s)) << "a step photo of the trashed recipe";
}

TEST_F(InterruptedRestoreTest, TheJournalOfARestoreStillRunningIsLeftAlone)
{
    // Creating the object for the same tag is enough to mark the restore as running; the file on
    // disk is still the one from SetUp. It must stay in scope while the clearing runs.
    const RestoreJournal running(photoFolder(), u"0123456789ab"_s);
    EXPECT_EQ(QCoro::waitFor(clearInterruptedRestores(&database, photoFolder())), 0);
    EXPECT_TRUE(photoFiles().contains(u"0123456789ab_1_orphan.jpg"_s));
    EXPECT_TRUE(photoFiles().contains(u".restore-0123456789ab"_s));

    // Without a library nothing can tell which photos are named, so nothing goes.
    EXPECT_EQ(QCoro::waitFor(clearInterruptedRestores(nullptr, photoFolder())), 0);
}

} // namespace
} // namespace bw::backup
