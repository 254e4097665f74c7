#include "app/database/recipetextsearch.h"

#include "app/database/executor.h"
#include "app/database/ingredientsearch.h"

#include <QStringBuilder>

#include <cstring>
#include <iterator>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The entries are written by the triggers themselves. The table keeps its own copy of the texts, so an
// entry goes by its rowid alone, made of what was written whatever the row holds now: a row and its
// entry out of step (a row that INSERT OR REPLACE deletes goes without its trigger where recursive
// triggers are off) leave a candidate that no recipe's own test passes, never a damaged index. A later
// row of that rowid replaces the entry.
constexpr QStringView textTriggers[] = {
    u"CREATE TRIGGER recipe_text_search_insert AFTER INSERT ON recipes BEGIN"
    u" INSERT OR REPLACE INTO recipe_text_search (rowid, title, description) VALUES (new.rowid, new.title, new.description); END",
    u"CREATE TRIGGER recipe_text_search_delete AFTER DELETE ON recipes BEGIN"
    u" DELETE FROM recipe_text_search WHERE rowid = old.rowid; END",
    u"CREATE TRIGGER recipe_text_search_update AFTER UPDATE ON recipes"
    u" WHEN old.title IS NOT new.title OR old.description IS NOT new.description OR old.rowid IS NOT new.rowid BEGIN"
    u" DELETE FROM recipe_text_search WHERE rowid = old.rowid;"
    u" INSERT OR REPLACE INTO recipe_text_search (rowid, title, description) VALUES (new.rowid, new.title, new.description); END",
};

constexpr QStringView textTriggerNames[] = { u"recipe_text_search_insert", u"recipe_text_search_delete", u"recipe_text_search_update" };

// Folded as SQLite's trigram tokenizer folds (Unicode case, no accents removed): a superset of LIKE's
// folding of the ASCII letters. The column sizes serve only ranking, which no list uses.
constexpr QStringView createTextTable = u"CREATE VIRTUAL TABLE recipe_text_search USING fts5(title, description, tokenize = 'trigram', columnsize = 0)";

constexpr QStringView fillTextTable = u"INSERT INTO recipe_text_search (rowid, title, description) SELECT rowid, title, description FROM recipes";

// From this many entries on a text is common: handing over that many candidates costs more than the
// list's title order takes to find a page, and the count looks up most recipes by rowid, so the recipes
// are tested one by one as without the index. At 10,000 recipes a text that every one of them has took
// 10 to 15 ms a page through the index and 5 to 6 ms without it; at 100,000 a text that 6,000 have
// (the keystrokes of bench/recipelist_bench) is far cheaper through it.
constexpr qint64 commonTextEntries = 10'000;

constexpr qint64 textObjectCount = 1 + std::size(textTriggerNames);

qint64 presentTextObjects(Executor &executor)
{
    return executor
        .selectFirst(u"SELECT count(*) AS n FROM sqlite_master WHERE name IN (?, ?, ?, ?)"_s,
            { recipeTextSearchTable.toString(), textTriggerNames[0].toString(), textTriggerNames[1].toString(), textTriggerNames[2].toString() })
        ->value(u"n")
        .toInteger();
}

} // namespace

bool isRecipeTextSearchTable(const char *table)
{
    constexpr char name[] = "recipe_text_search";
    constexpr std::size_t length = sizeof(name) - 1;
    return table != nullptr && std::strncmp(table, name, length) == 0 && (table[length] == '\0' || table[length] == '_');
}

void ensureRecipeTextSearch(Executor &executor)
{
    if (presentTextObjects(executor) == textObjectCount) {
        return;
    }
    if (!hasFullTextModule(executor)) {
        return;
    }
    // Part of it is missing: what is left may be out of step with the rows, so all of it is made anew.
    dropRecipeTextSearch(executor);
    executor.execute(createTextTable.toString());
    executor.execute(fillTextTable.toString());
    for (const QStringView trigger : textTriggers) {
        executor.execute(trigger.toString());
    }
}

bool dropRecipeTextSearch(Executor &executor)
{
    const bool present = presentTextObjects(executor) > 0;
    for (const QStringView trigger : textTriggerNames) {
        executor.execute(u"DROP TRIGGER IF EXISTS "_s % trigger);
    }
    executor.execute(u"DROP TABLE IF EXISTS "_s % recipeTextSearchTable);
    return present;
}

std::optional<QString> recipeTextSearchPhrase(Executor &executor, const QString &text)
{
    if (!trigramIndexCanFind(text) || presentTextObjects(executor) != textObjectCount) {
        return std::nullopt;
    }
    QString phrase = trigramPhrase(text);
    const qint64 entries = executor
                               .selectFirst(u"SELECT count(*) AS n FROM (SELECT 1 FROM recipe_text_search WHERE recipe_text_search MATCH ? LIMIT ?)"_s,
                                   { phrase, commonTextEntries })
                               ->value(u"n")
                               .toInteger();
    if (entries >= commonTextEntries) {
        return std::nullopt;
    }
    return phrase;
}

} // namespace bw
