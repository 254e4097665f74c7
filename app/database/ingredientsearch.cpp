#include "app/database/ingredientsearch.h"

#include "app/database/executor.h"

#include <QStringBuilder>

#include <cstring>
#include <iterator>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The triggers only note which rows changed, by rowid, in the pending table: writing an FTS5 entry
// from a trigger costs an import about 20 µs per row, noting it about 3. The index catches up on the
// noted rows in one go (catchUpIngredientSearch), which costs about 4 µs a row. A row that goes
// without a trigger firing (one that INSERT OR REPLACE deletes, where recursive triggers are off) leaves
// an entry that matches no row, which the searches pass over and the next row of that rowid replaces.
// The pending table has no key, so no conflict policy of the statement that fires a trigger can make
// the noting fail.
constexpr QStringView triggers[] = {
    u"CREATE TRIGGER ingredient_search_insert AFTER INSERT ON ingredients BEGIN"
    u" INSERT INTO ingredient_search_pending (ingredient_rowid) VALUES (new.rowid); END",
    u"CREATE TRIGGER ingredient_search_delete AFTER DELETE ON ingredients BEGIN"
    u" INSERT INTO ingredient_search_pending (ingredient_rowid) VALUES (old.rowid); END",
    u"CREATE TRIGGER ingredient_search_update AFTER UPDATE ON ingredients WHEN old.name IS NOT new.name OR old.rowid IS NOT new.rowid BEGIN"
    u" INSERT INTO ingredient_search_pending (ingredient_rowid) VALUES (old.rowid), (new.rowid); END",
};

constexpr QStringView triggerNames[] = { u"ingredient_search_insert", u"ingredient_search_delete", u"ingredient_search_update" };

constexpr QStringView pendingTable = u"ingredient_search_pending";

// The names are kept as SQLite's trigram tokenizer folds them (Unicode case, no accents removed):
// a superset of LIKE, which folds only the ASCII letters. The column sizes serve only ranking, which
// no search uses.
constexpr QStringView createTable = u"CREATE VIRTUAL TABLE ingredient_search USING fts5(name, tokenize = 'trigram', columnsize = 0)";

constexpr QStringView createPendingTable = u"CREATE TABLE ingredient_search_pending (ingredient_rowid INTEGER NOT NULL)";

constexpr QStringView fillTable = u"INSERT INTO ingredient_search (rowid, name) SELECT rowid, name FROM ingredients";

// Above this many index entries a text is common: testing recipes one by one in title order finds a
// page of 50 sooner than the candidates' rows are read and sorted. At 100,000 recipes both shapes take
// about 8 ms at this point; 300 candidates take 4 ms through the index and 35 ms recipe by recipe,
// 2,000 take 16 ms and 4 to 8 ms.
constexpr qint64 commonEntryCount = 1000;

// The search index's objects of the file: the two tables and the three triggers.
qint64 presentObjectCount(Executor &executor)
{
    return executor
        .selectFirst(u"SELECT count(*) AS n FROM sqlite_master WHERE name IN (?, ?, ?, ?, ?)"_s,
            { ingredientSearchTable.toString(), pendingTable.toString(), triggerNames[0].toString(), triggerNames[1].toString(), triggerNames[2].toString() })
        ->value(u"n")
        .toInteger();
}

constexpr qint64 objectCount = 2 + std::size(triggerNames);

} // namespace

bool hasFullTextModule(Executor &executor)
{
    return executor.selectFirst(u"SELECT 1 AS present FROM pragma_module_list WHERE name = 'fts5'"_s).has_value();
}

bool catchUpIngredientSearch(Executor &executor)
{
    // Each step may be repeated, so a catching up cut short is done again in full the next time.
    if (presentObjectCount(executor) != objectCount || !executor.selectFirst(u"SELECT 1 AS pending FROM ingredient_search_pending LIMIT 1"_s)) {
        return true;
    }
    if (executor.readOnlyCause()) {
        return false;
    }
    executor.transaction([](Executor &transaction) {
        transaction.execute(u"DELETE FROM ingredient_search WHERE rowid IN (SELECT ingredient_rowid FROM ingredient_search_pending)"_s);
        transaction.execute(u"INSERT INTO ingredient_search (rowid, name) SELECT rowid, name FROM ingredients "
                            u"WHERE rowid IN (SELECT ingredient_rowid FROM ingredient_search_pending)"_s);
        transaction.execute(u"DELETE FROM ingredient_search_pending"_s);
    });
    return true;
}

bool isIngredientSearchTable(const char *table)
{
    constexpr char name[] = "ingredient_search";
    constexpr std::size_t length = sizeof(name) - 1;
    return table != nullptr && std::strncmp(table, name, length) == 0 && (table[length] == '\0' || table[length] == '_');
}

void ensureIngredientSearch(Executor &executor)
{
    if (presentObjectCount(executor) == objectCount) {
        return;
    }
    // Part of it is missing: whatever is left may be out of step with the rows, so all of it is made
    // anew from them.
    if (!hasFullTextModule(executor)) {
        return;
    }
    dropIngredientSearch(executor);
    executor.execute(createTable.toString());
    executor.execute(createPendingTable.toString());
    executor.execute(fillTable.toString());
    for (const QStringView trigger : triggers) {
        executor.execute(trigger.toString());
    }
}

bool dropIngredientSearch(Executor &executor)
{
    const bool present = presentObjectCount(executor) > 0;
    for (const QStringView trigger : triggerNames) {
        executor.execute(u"DROP TRIGGER IF EXISTS "_s % trigger);
    }
    executor.execute(u"DROP TABLE IF EXISTS "_s % ingredientSearchTable);
    executor.execute(u"DROP TABLE IF EXISTS "_s % pendingTable);
    return present;
}

QString likeEscaped(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', u"\\\\"_s);
    escaped.replace(u'%', u"\\%"_s);
    escaped.replace(u'_', u"\\_"_s);
    return escaped;
}

QString likeContainsPattern(const QString &text)
{
    return u'%' % likeEscaped(text) % u'%';
}

bool trigramIndexCanFind(const QString &text)
{
    qsizetype characters = 0;
    for (const QChar unit : text) {
        if (unit.isNull()) {
            // FTS5 reads its query up to the first NUL.
            return false;
        }
        if (!unit.isLowSurrogate()) {
            ++characters;
        }
    }
    return characters >= 3;
}

QString trigramPhrase(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' % quoted % u'"';
}

IngredientMatch matchIngredientContaining(Executor &executor, const QString &text)
{
    const QString pattern = likeContainsPattern(text);
    if (trigramIndexCanFind(text) && presentObjectCount(executor) == objectCount && catchUpIngredientSearch(executor)) {
        const QString phrase = trigramPhrase(text);
        const qint64 entries = executor
                                   .selectFirst(u"SELECT count(*) AS n FROM (SELECT 1 FROM ingredient_search WHERE ingredient_search MATCH ? LIMIT ?)"_s,
                                       { phrase, commonEntryCount })
                                   ->value(u"n")
                                   .toInteger();
        if (entries < commonEntryCount) {
            // The index's entries are candidates; the rows' own names decide, as in the plain match.
            // The joins are CROSS, which SQLite keeps in the order written: without statistics it
            // would rather walk the whole list in title order, testing each recipe against the
            // candidates.
            return { .source = u"(SELECT DISTINCT ingredients.recipe_id AS matched_recipe_id FROM ingredient_search CROSS JOIN ingredients "
                               u"ON ingredients.rowid = ingredient_search.rowid WHERE ingredient_search MATCH ? AND ingredients.name LIKE ? ESCAPE '\\') "
                               u"AS matched CROSS JOIN recipes ON recipes.id = matched.matched_recipe_id"_s,
                .sourceParameters = { phrase, pattern } };
        }
    }
    return { .condition = u"EXISTS (SELECT 1 FROM ingredients WHERE ingredients.recipe_id = recipes.id AND ingredients.name LIKE ? ESCAPE '\\')"_s,
        .conditionParameters = { pattern } };
}

} // namespace bw
