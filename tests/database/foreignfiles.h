#pragma once

#include "app/database/executor.h"
#include "app/platform/clock.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

// Files that stand where a library belongs, for the tests of the open, the library's check, its screen
// and the start-up. Header only: each test program links the database already.
namespace bw::test {

// The bytes of the file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another application's SQLite file at the path: a table of its own of that name, holding one row, and
// schema version 0.
inline void writeForeignDatabase(const QString &path, QStringView table = u"notes")
{
    Connection connection(path);
    JobContext context;
    Executor executor(connection, systemClock(), context);
    executor.execute(u"CREATE TABLE \"" % table % u"\" (id INTEGER PRIMARY KEY, body TEXT)");
    executor.execute(u"INSERT INTO \"" % table % u"\" (body) VALUES ('buy flour')");
}

// What SQLite may keep beside a file: the rollback journal, the write-ahead log and its index.
inline constexpr QStringView companionSuffixes[] = { u"-journal", u"-wal", u"-shm" };

// Puts at the path a copy of the file at the source as a program killed while the statements ran
// leaves it: the file with the journal or write-ahead log beside it. Run "PRAGMA cache_size = 2" and
// "BEGIN" first to be caught in the middle of a transaction: SQLite then writes changed pages into the
// file before the commit, so the next connection that may write rolls the journal back.
inline void copyWhileOpen(const QString &source, const QString &path, const QStringList &statements)
{
    {
        Connection connection(source);
        JobContext context;
        Executor executor(connection, systemClock(), context);
        for (const QString &sql : statements) {
            executor.execute(sql);
        }
        QFile::remove(path);
        QFile::copy(source, path);
        for (const QStringView suffix : companionSuffixes) {
            QFile::remove(path + suffix);
            if (suffix != u"-shm" && QFile::exists(source + suffix)) {
                QFile::copy(source + suffix, path + suffix);
            }
        }
    }
    QFile::remove(source);
    for (const QStringView suffix : companionSuffixes) {
        QFile::remove(source + suffix);
    }
}

// Statements that change many pages of a file inside a transaction left open, for copyWhileOpen.
inline QStringList unfinishedChange(const QString &change)
{
    return { QStringLiteral("PRAGMA cache_size = 2"), QStringLiteral("BEGIN"), change };
}

} // namespace bw::test
