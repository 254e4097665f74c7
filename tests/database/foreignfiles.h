#pragma once

#include "app/database/executor.h"
#include "app/platform/clock.h"

#include <QByteArray>
#include <QFile>
#include <QString>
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

} // namespace bw::test
