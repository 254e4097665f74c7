/*
 * Turns the synchronised tables into comparable text in three layers: rows become lines per table,
 * the tables become one text, and the last overload does this inside the database's run() for
 * callers that hold no executor. Fixed row order and full column names make equal contents give
 * equal text.
 */
#include "tests/support/sync/librarydump.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

struct SyncedTable
{
    QStringView name;
    QStringView orderBy;
};

// The tables the sync writes, with their primary keys.
constexpr SyncedTable syncedTables[] = {
    { u"cookbooks", u"id" },
    { u"categories", u"id" },
    { u"custom_categories", u"id" },
    { u"custom_courses", u"id" },
    { u"tags", u"id" },
    { u"shopping_categories", u"id" },
    { u"recipes", u"id" },
    { u"ingredients", u"id" },
    { u"steps", u"id" },
    { u"recipe_tags", u"recipe_id, tag_id" },
    { u"recipe_links", u"source_recipe_id, ingredient_id, linked_recipe_id" },
    { u"meal_plans", u"id" },
    { u"shopping_lists", u"id" },
    { u"shopping_list_items", u"id" },
};

} // namespace

QMap<QString, QStringList> libraryTables(Executor &executor, const QSet<QString> &leftOut)
{
    QMap<QString, QStringList> tables;
    for (const SyncedTable &table : syncedTables) {
        // Made before the rows are read, so an empty table still has its entry and later its
        // heading.
        QStringList &lines = tables[table.name.toString()];
        for (const ResultRow &row : executor.select(u"SELECT * FROM \"" % table.name % u"\" ORDER BY " % table.orderBy)) {
            QStringList cells;
            for (qsizetype column = 0; column < row.columnNames().size(); ++column) {
                const QString &name = row.columnNames().at(column);
                // With "updated_at" left out, a row of id 7 and name Soup gives "id=7, name=Soup".
                if (!leftOut.contains(name)) {
                    cells.append(name % u'=' % row.values().at(column).toDisplayString());
                }
            }
            lines.append(cells.join(u", "));
        }
    }
    return tables;
}

QString libraryDump(Executor &executor, const QSet<QString> &leftOut)
{
    QString text;
    const QMap<QString, QStringList> tables = libraryTables(executor, leftOut);
    // QMap goes by key, so the headings come in alphabetical order, not in that of syncedTables.
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        text += u"# " % table.key() % u'\n';
        for (const QString &line : table.value()) {
            text += line % u'\n';
        }
    }
    return text;
}

QCoro::Task<QString> libraryDump(AppDatabase &database, QSet<QString> leftOut)
{
    // The lambda owns its set of names; the database is held by reference and must outlive the
    // task.
    co_return co_await database.run([leftOut = std::move(leftOut)](Executor &executor) { return libraryDump(executor, leftOut); });
}

} // namespace bw::test
