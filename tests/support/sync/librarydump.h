#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace bw {
class AppDatabase;
class Executor;
} // namespace bw

// The synchronised tables of a library as text, to compare two libraries or one library before and
// after: each table's rows ordered by primary key, one line per row ("column=value, ..."), with the
// columns named in leftOut (their SQL names, such as "updated_at", "image_path", "last_viewed_at")
// left out of every table that has them.
namespace bw::test {

[[nodiscard]] QMap<QString, QStringList> libraryTables(Executor &executor, const QSet<QString> &leftOut = {});
// Every table's lines under a heading of its name.
[[nodiscard]] QString libraryDump(Executor &executor, const QSet<QString> &leftOut = {});
[[nodiscard]] QCoro::Task<QString> libraryDump(AppDatabase &database, QSet<QString> leftOut = {});

} // namespace bw::test
