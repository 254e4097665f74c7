#include "app/database/appdatabase.h"
#include "app/database/libraryfile.h"
#include "tests/database/databasetesting.h"
#include "tests/database/foreignfiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

void replaceFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

qint64 applicationIdOfFile(const QString &path)
{
    Connection connection(path);
    JobContext context;
    Executor executor(connection, systemClock(), context);
    return executor.selectFirst(u"PRAGMA application_id"_s)->values().at(0).toInteger();
}

// A library file as this program leaves it, with the recipes the tests need to find again.
void createLibrary(const QString &path)
{
    FakeClock clock(testNowMillis);
    AppDatabase database(path, clock);
    QCoro::waitFor(database.run([](Executor &executor) {
        for (int i = 0; i < 200; ++i) {
            executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES (?, 'starter', ?, 0, 0)"_s,
                { u"r%1"_s.arg(i), u"Soup number %1 with a title long enough to fill the pages of the file"_s.arg(i) });
        }
    }));
}

class LibraryFileTest : public testing::Test
{
protected:
    LibraryFileTest() : m_path(QDir(m_folders.folders().documents).filePath(AppDatabase::fileName.toString()))
    {
        EXPECT_TRUE(QDir().mkpath(m_folders.folders().documents));
    }

    // Opens the file as the application does and runs one empty job; gives the failure, or null.
    std::exception_ptr open()
    {
        AppDatabase database(m_path, m_clock);
        return failureOf(database.run([](Executor &) {}));
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    QString m_path;
};

// Statements that fill the file with pages enough for a cache of two to spill.
const QString manyNotes
    = u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO notes (body) SELECT hex(randomblob(300)) FROM n"_s;

// Another application's file, copied to the path with what lies beside it while the statements ran.
void copyForeignWhileOpen(const QString &path, const QStringList &statements)
{
    const QString source = path + u".source"_s;
    writeForeignDatabase(source);
    copyWhileOpen(source, path, statements);
}

struct RefusedFile
{
    const char *name;
    // Puts the file at the library's path.
    void (*make)(const QString &path);
    DatabaseError::Kind kind;
};

const RefusedFile refusedFiles[] {
    { "another application's notes", [](const QString &path) { writeForeignDatabase(path); }, DatabaseError::Kind::ForeignFile },
    // Creating our tables "if not exists" skipped this one, and every later start failed on it.
    { "another application's own recipes table", [](const QString &path) { writeForeignDatabase(path, u"recipes"); }, DatabaseError::Kind::ForeignFile },
    { "another application's versioned file with a recipes table",
        [](const QString &path) {
            writeForeignDatabase(path, u"recipes");
            executeOnFile(path, u"PRAGMA user_version = 13"_s);
        },
        DatabaseError::Kind::ForeignFile },
    { "another application's file in write-ahead mode",
        [](const QString &path) {
            executeOnFile(path, u"PRAGMA journal_mode = WAL"_s);
            writeForeignDatabase(path);
        },
        DatabaseError::Kind::ForeignFile },
    // SQLite's first read through a connection that may write rolled the journal back into the file.
    { "another application's file with the journal of an unfinished transaction",
        [](const QString &path) {
            copyForeignWhileOpen(path, unfinishedChange(manyNotes));
            ASSERT_TRUE(QFile::exists(path + u"-journal"_s));
        },
        DatabaseError::Kind::ForeignFile },
    // Closing a connection that may write folded the log into the file.
    { "another application's file with its write-ahead log",
        [](const QString &path) {
            copyForeignWhileOpen(path, { u"PRAGMA journal_mode = WAL"_s, manyNotes });
            ASSERT_GT(QFileInfo(path + u"-wal"_s).size(), 0);
        },
        DatabaseError::Kind::ForeignFile },
    { "another application's file held in its write-ahead log alone",
        [](const QString &path) {
            copyForeignWhileOpen(path, { u"PRAGMA journal_mode = WAL"_s, manyNotes });
            replaceFile(path, {});
        },
        DatabaseError::Kind::ForeignFile },
    { "a file that carries another application id",
        [](const QString &path) {
            createLibrary(path);
            executeOnFile(path, u"PRAGMA application_id = 1179403647"_s);
        },
        DatabaseError::Kind::ForeignFile },
    { "random bytes",
        [](const QString &path) {
            QByteArray bytes(64 * 1024, Qt::Uninitialized);
            QRandomGenerator generator(17);
            generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / int(sizeof(quint32)));
            replaceFile(path, bytes);
        },
        DatabaseError::Kind::DamagedFile },
    { "a library cut off in the middle",
        [](const QString &path) {
            createLibrary(path);
            const QByteArray whole = fileBytes(path);
            replaceFile(path, whole.first(whole.size() / 2));
        },
        DatabaseError::Kind::DamagedFile },
    { "a library whose pages were overwritten",
        [](const QString &path) {
            createLibrary(path);
            QByteArray bytes = fileBytes(path);
            // Past the first page, which holds the header and the schema.
            for (qsizetype at = 4096; at < bytes.size(); at += 3) {
                bytes[at] = char(0xA5);
            }
            replaceFile(path, bytes);
        },
        DatabaseError::Kind::DamagedFile },
};

class RefusedFileTest : public LibraryFileTest, public testing::WithParamInterface<RefusedFile>
{
};

// The file and what lies beside it, by suffix; a companion that is missing is absent.
QMap<QString, QByteArray> filesAt(const QString &path)
{
    QMap<QString, QByteArray> files { { QString(), fileBytes(path) } };
    for (const QStringView suffix : companionSuffixes) {
        if (QFile::exists(path + suffix)) {
            files.insert(suffix.toString(), fileBytes(path + suffix));
        }
    }
    return files;
}

TEST_P(RefusedFileTest, IsNeitherAdoptedNorWrittenTo)
{
    GetParam().make(m_path);
    const QMap<QString, QByteArray> before = filesAt(m_path);
    ASSERT_FALSE(before.value({}).isEmpty() && before.size() == 1);

    // Every job fails the same way, and none of them changes a byte.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto error = errorAs<DatabaseError>(open());
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), GetParam().kind) << error->message().toStdString();
        EXPECT_TRUE(error->message().contains(m_path)) << error->message().toStdString();
    }
    const QMap<QString, QByteArray> after = filesAt(m_path);
    EXPECT_EQ(after.keys(), before.keys()) << "nothing appears or goes beside the file";
    for (auto file = before.cbegin(); file != before.cend(); ++file) {
        EXPECT_TRUE(after.value(file.key()) == file.value()) << "changed: " << file.key().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, testing::ValuesIn(refusedFiles), [](const testing::TestParamInfo<RefusedFile> &info) {
    std::string name = info.param.name;
    for (char &c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

TEST_F(LibraryFileTest, AMissingOrEmptyFileBecomesAMarkedLibrary)
{
    for (const bool emptyFileFirst : { false, true }) {
        SCOPED_TRACE(emptyFileFirst);
        QFile::remove(m_path);
        if (emptyFileFirst) {
            replaceFile(m_path, {});
        }
        ASSERT_EQ(open(), nullptr);
        EXPECT_EQ(applicationIdOfFile(m_path), libraryApplicationId);
        EXPECT_EQ(userVersionOfFile(m_path), 13);
    }
}

TEST_F(LibraryFileTest, ALibraryOfAnEarlierReleaseGetsTheIdAndKeepsItsVersionAndRows)
{
    createLibrary(m_path);
    // As the releases before the application id left their files.
    executeOnFile(m_path, u"PRAGMA application_id = 0"_s);

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(applicationIdOfFile(m_path), libraryApplicationId);
    EXPECT_EQ(userVersionOfFile(m_path), 13);
    AppDatabase database(m_path, m_clock);
    EXPECT_EQ(QCoro::waitFor(database.run(
                  [](Executor &executor) { return executor.selectFirst(u"SELECT count(*) FROM recipes WHERE id LIKE 'r%'"_s)->values().at(0).toInteger(); })),
        200);
}

// The rollback is SQLite keeping a library of ours whole, and it still happens.
TEST_F(LibraryFileTest, ALibraryOfOursWithAnUnfinishedTransactionIsRolledBackAndOpens)
{
    const QString source = m_path + u".source"_s;
    createLibrary(source);
    // As on a file system without shared memory, or as releases before the write-ahead log left it.
    executeOnFile(source, u"PRAGMA journal_mode = DELETE"_s);
    const QByteArray committed = fileBytes(source);
    copyWhileOpen(source, m_path, unfinishedChange(u"UPDATE recipes SET title = hex(randomblob(600))"_s));
    ASSERT_TRUE(QFile::exists(m_path + u"-journal"_s));
    ASSERT_NE(fileBytes(m_path), committed) << "the copy holds pages of the unfinished transaction";

    ASSERT_EQ(open(), nullptr);

    EXPECT_FALSE(QFile::exists(m_path + u"-journal"_s));
    AppDatabase database(m_path, m_clock);
    EXPECT_EQ(QCoro::waitFor(database.run([](Executor &executor) {
        return executor.selectFirst(u"SELECT count(*) FROM recipes WHERE title LIKE 'Soup number %'"_s)->values().at(0).toInteger();
    })),
        200);
}

// A library of ours left with commits in its write-ahead log by a program that was killed.
TEST_F(LibraryFileTest, ALibraryOfOursWithCommitsInItsLogOpensWithThem)
{
    const QString source = m_path + u".source"_s;
    createLibrary(source);
    copyWhileOpen(source, m_path, { u"PRAGMA wal_autocheckpoint = 0"_s, u"UPDATE recipes SET title = 'Stew' WHERE id = 'r7'"_s });
    ASSERT_GT(QFileInfo(m_path + u"-wal"_s).size(), 0);

    ASSERT_EQ(open(), nullptr);

    AppDatabase database(m_path, m_clock);
    EXPECT_EQ(QCoro::waitFor(database.run(
                  [](Executor &executor) { return executor.selectFirst(u"SELECT title FROM recipes WHERE id = 'r7'"_s)->values().at(0).toText(); })),
        u"Stew"_s);
}

// A file whose first transaction was cut off holds nothing once rolled back, whoever began it.
TEST_F(LibraryFileTest, AFileWhoseFirstTransactionWasCutOffBecomesANewLibrary)
{
    const QString source = m_path + u".source"_s;
    copyWhileOpen(source, m_path, { u"PRAGMA cache_size = 2"_s, u"BEGIN"_s, u"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"_s, manyNotes });
    ASSERT_GT(QFileInfo(m_path).size(), 0);
    ASSERT_TRUE(QFile::exists(m_path + u"-journal"_s));

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(applicationIdOfFile(m_path), libraryApplicationId);
    EXPECT_EQ(userVersionOfFile(m_path), 13);
    EXPECT_FALSE(tableNamesOfFile(m_path).contains(u"notes"_s));
}

} // namespace
} // namespace bw::test
