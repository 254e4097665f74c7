// A restore killed at any moment, while it unpacks the photos, while its transaction writes or after it
// has committed, must leave the library as it was or restored whole once the program starts again.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/folders.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/export_import_service/restorejournal.h"
#include "bench/benchlibrary.h"
#include "tests/support/databasejob.h"
#include "tests/support/killedwriter.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <iostream>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::backup {
namespace {

constexpr int oldRecipes = 40;
constexpr int backupRecipes = 300;
constexpr int rounds = 64;

QString program()
{
    return QStringLiteral(BRINDLEWICK_RESTORE_PROGRAM);
}

void putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Photo bytes that deflate hardly shrinks, as a real photo's.
QByteArray photoBytes(int number, qsizetype size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator noise(quint32(number) + 7);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = char(noise.generate() & 0xFF);
    }
    bytes.replace(0, 4, QByteArray("\xFF\xD8\xFF\xE0", 4));
    return bytes;
}

void copyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString copy = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(copy).absolutePath());
        ASSERT_TRUE(QFile::copy(path, copy)) << path.toStdString();
    }
}

QSet<QString> filesIn(const QString &folder)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    return { names.cbegin(), names.cend() };
}

using test::runJob;

// The library file read with SQLite alone, so that nothing of the program's own opening is trusted.
class RawLibrary
{
public:
    explicit RawLibrary(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(m_connection);
        }
    }
    ~RawLibrary()
    {
        sqlite3_close(m_connection);
    }
    RawLibrary(const RawLibrary &) = delete;
    RawLibrary &operator=(const RawLibrary &) = delete;

    // Every row of the statement, each row's values joined as text.
    [[nodiscard]] QStringList rows(const QString &sql) const
    {
        QStringList found;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_connection, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(m_connection);
            return found;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QByteArray row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const int type = sqlite3_column_type(statement, column);
                row += QByteArray::number(type) + ':';
                if (type != SQLITE_NULL) {
                    const char *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
                    row += QByteArray(bytes, sqlite3_column_bytes(statement, column)).toHex();
                }
                row += '|';
            }
            found.append(QString::fromLatin1(row));
        }
        sqlite3_finalize(statement);
        return found;
    }

    // A digest of every table's rows, in any order.
    [[nodiscard]] QByteArray digest() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString &table : rows(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s)) {
            const QString name = QString::fromUtf8(QByteArray::fromHex(table.section(u':', 1).section(u'|', 0, 0).toLatin1()));
            QStringList content = rows(u"SELECT * FROM \""_s + name + u'"');
            content.sort();
            hash.addData(name.toUtf8());
            hash.addData(content.join(u'\n').toLatin1());
        }
        return hash.result().toHex();
    }

    [[nodiscard]] QString firstText(const QString &sql) const
    {
        const QStringList found = rows(sql);
        return found.isEmpty() ? QString() : QString::fromUtf8(QByteArray::fromHex(found.first().section(u':', 1).section(u'|', 0, 0).toLatin1()));
    }

private:
    sqlite3 *m_connection = nullptr;
};

// Opens the library as the program does at start, clearing what a killed restore left, then closes
// it again.
void startLibrary(const Folders &folders)
{
    AppDatabase database(folders);
    (void)QCoro::waitFor(clearInterruptedRestores(&database, restoredPhotoFolderOf(folders.documents)));
}

class KilledRestoreTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_shared = std::make_unique<Shared>();
        s_shared->make();
    }
    static void TearDownTestSuite()
    {
        s_shared.reset();
    }

    struct Shared
    {
        test::TestFolders folders;
        QString archive;
        QString pristine;
        QByteArray oldDigest;
        QSet<QString> oldPhotos;

        void make()
        {
            // The backup: a library of its own with a photo of 120 KB for each recipe, so that the unpacking takes a good part of the restore.
            const Folders source = Folders::under(folders.path(u"source"_s));
            ASSERT_TRUE(source.ensureExist());
            {
                AppDatabase database(source);
                const QString images = source.documents + u"/images"_s;
                for (int i = 0; i < backupRecipes; ++i) {
                    putFile(images + u"/restored_"_s + QString::number(i) + u".jpg"_s, photoBytes(i, 120 * 1024));
                }
                runJob(database, [images](Executor &executor) {
                    bench::writeLibrary(executor, { .recipeCount = backupRecipes, .ingredientsPerRecipe = 10, .stepsPerRecipe = 5, .seed = 5 });
                    executor.transaction([&](Executor &sql) {
                        for (int i = 0; i < backupRecipes; ++i) {
                            sql.execute(u"UPDATE recipes SET image_path = ? WHERE id = ?"_s,
                                { QString(images + u"/restored_"_s + QString::number(i) + u".jpg"_s), bench::libraryRecipeId(i) });
                        }
                    });
                });
                archive = folders.path(u"backup.zip"_s);
                ExportImportService service({ .database = &database, .documentsFolder = source.documents, .temporaryFolder = source.temporary });
                const test::TaskOutcome<int> saved = test::outcomeOf(service.exportFullZipToPath(archive, {}, ExportOptions {}));
                ASSERT_TRUE(saved.value && *saved.value == 0) << "the archive was not written in full";
            }
            // The library it is restored into: rows of its own, and a photo an earlier restore left,
            // which a row names.
            pristine = folders.path(u"pristine"_s);
            const Folders old = Folders::under(pristine);
            ASSERT_TRUE(old.ensureExist());
            const QString earlier = restoredPhotoFolderOf(old.documents) + u"/0123456789ab_0_earlier.jpg"_s;
            putFile(earlier, photoBytes(9'999, 2048));
            {
                AppDatabase database(old);
                runJob(database, [earlier](Executor &executor) {
                    bench::writeLibrary(executor, { .recipeCount = oldRecipes, .ingredientsPerRecipe = 6, .stepsPerRecipe = 3, .seed = 3 });
                    executor.execute(u"UPDATE recipes SET image_path = ? WHERE id = ?"_s, { earlier, bench::libraryRecipeId(0) });
                });
            }
            startLibrary(old);
            oldDigest = RawLibrary(QDir(old.documents).filePath(AppDatabase::fileName.toString())).digest();
            oldPhotos = filesIn(restoredPhotoFolderOf(old.documents));
        }
    };

    // A fresh copy of the old library, in its own application folder.
    static Folders copyOfOld(const QString &base)
    {
        copyFolder(s_shared->pristine, base);
        return Folders::under(base);
    }

    static std::unique_ptr<Shared> s_shared;
};

std::unique_ptr<KilledRestoreTest::Shared> KilledRestoreTest::s_shared;

// How long the program takes from its first report to its report of the commit, on a copy of the old
// library: the kills are spread over that and half as long after it. Measured again every few rounds,
// the longest counting, since a machine busy with other tests restores slower than at the start.
int restoreMillis(const Folders &folders, const QString &archive)
{
    QProcess writer;
    writer.start(program(), { QFileInfo(folders.documents).absolutePath(), archive });
    if (!writer.waitForStarted() || !writer.waitForReadyRead(30'000)) {
        ADD_FAILURE() << "the restore program did not start: " << writer.readAllStandardError().toStdString();
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray output = writer.readAllStandardOutput();
    while (!output.contains("restored\n") && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(1'000);
        output += writer.readAllStandardOutput();
    }
    const int elapsed = int(timer.elapsed());
    writer.kill();
    writer.waitForFinished();
    EXPECT_TRUE(output.contains("restored\n")) << output.toStdString() << writer.readAllStandardError().toStdString();
    return elapsed;
}

TEST_F(KilledRestoreTest, AKilledRestoreLeavesTheOldLibraryOrTheRestoredOneAfterTheNextStart)
{
    ASSERT_FALSE(HasFailure());
    test::TestFolders work;
    int restoring = 0;
    int latestKill = 0;
    const quint32 seed = QRandomGenerator::global()->generate();
    std::cout << "seed " << seed << "\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    int keptOld = 0;
    int restored = 0;
    int duringTransaction = 0;
    int duringUnpacking = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % 16 == 0) {
            restoring = qMax(restoring, restoreMillis(copyOfOld(work.path(u"timing_"_s + QString::number(round))), s_shared->archive));
            ASSERT_GT(restoring, 0);
            latestKill = restoring * 3 / 2 + 5;
            std::cout << "restore of " << restoring << " ms, kills within " << latestKill << " ms\n";
        }
        const Folders folders = copyOfOld(work.path(u"round_"_s + QString::number(round)));
        const QStringList reports
            = test::reportedLines(test::killWhileWriting(program(), { QFileInfo(folders.documents).absolutePath(), s_shared->archive }, random, latestKill));
        ASSERT_FALSE(HasFailure());
        const bool committed = reports.contains(u"restored"_s);
        duringTransaction += !committed && reports.size() > 1;
        // Before the start: a journal beside only some of the photos means the kill came while they were
        // being unpacked.
        const QSet<QString> left = filesIn(restoredPhotoFolderOf(folders.documents)) - s_shared->oldPhotos;
        const bool journal = std::any_of(left.cbegin(), left.cend(), [](const QString &name) { return name.startsWith(u".restore-"_s); });
        duringUnpacking += !committed && journal && left.size() - 1 < backupRecipes;

        startLibrary(folders);
        const RawLibrary library(QDir(folders.documents).filePath(AppDatabase::fileName.toString()));
        ASSERT_EQ(library.firstText(u"PRAGMA quick_check"_s), u"ok"_s);
        const QString imported = restoredPhotoFolderOf(folders.documents);
        const QSet<QString> photos = filesIn(imported);
        if (!committed && library.digest() == s_shared->oldDigest) {
            ++keptOld;
            EXPECT_EQ(photos, s_shared->oldPhotos) << "a file of the killed restore was left";
            continue;
        }
        // Past the commit: everything restored, every photo a row names in place, and no file that no
        // row names.
        ++restored;
        EXPECT_EQ(library.firstText(u"SELECT count(*) FROM recipes WHERE deleted_at IS NULL"_s).toInt(), oldRecipes + backupRecipes)
            << "killed after " << reports.join(u", "_s).toStdString();
        QSet<QString> named;
        for (const char *table : { "cookbooks", "recipes", "steps" }) {
            for (const QString &row : library.rows(u"SELECT image_path FROM "_s + QLatin1String(table) + u" WHERE image_path LIKE '%/images/imported/%'"_s)) {
                named.insert(QFileInfo(QString::fromUtf8(QByteArray::fromHex(row.section(u':', 1).section(u'|', 0, 0).toLatin1()))).fileName());
            }
        }
        EXPECT_EQ(named.size(), backupRecipes + 1);
        EXPECT_EQ(photos, named) << "the photo folder holds exactly the photos the rows name";
    }
    std::cout << keptOld << " kills left the old library (" << duringUnpacking << " of them while the photos were unpacked, " << duringTransaction
              << " between batches of the transaction), " << restored << " the restored one\n";
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(duringUnpacking, 0) << "no kill landed while the photos were unpacked";
    EXPECT_GT(duringTransaction, 0) << "no kill landed between two batches of the transaction";
    EXPECT_GT(restored, 0);
}

} // namespace
} // namespace bw::backup
