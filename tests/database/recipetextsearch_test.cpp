/*
 * Checks that the recipe list's text search, which goes through an index, gives the same ids,
 * order and count as a plain row-by-row test in SQL. The fixture fills a library with sample
 * titles and descriptions; each search text then runs through both the reference query and the
 * paged list, and the two results are compared. One test reads the query plans of the recorded
 * statements, and another repeats the comparison after inserts, updates, a replace, deletes and a
 * move to the trash.
 */
#include "app/database/recipetextsearch.h"

#include "app/database/connection.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/recipelistpages.h"
#include "app/database/ingredientsearch.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The recipes of "starter" whose title or description contains the text, in title order, tested row by
// row as the list tests them without the index: the reference.
QStringList textPlainMatch(Executor &executor, const QString &text)
{
    // SQLite's LIKE ignores case for ASCII letters alone, so "COCONUT" can go through LIKE while
    // "CRÈME" needs the folding function. In the LIKE form, likeContainsPattern and the ESCAPE
    // clause keep a typed "%" or "_" literal.
    const bool ascii = std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
    const QString test = ascii
        ? u"(title LIKE ?1 ESCAPE '\\' OR description LIKE ?1 ESCAPE '\\')"_s
        : QString(u"("_s % Connection::containsFoldedFunction % u"(title, ?1) OR "_s % Connection::containsFoldedFunction % u"(description, ?1))"_s);
    QStringList ids;
    for (const ResultRow &row :
        executor.select(u"SELECT id FROM recipes WHERE deleted_at IS NULL AND cookbook_id = 'starter' AND "_s % test % u" ORDER BY title COLLATE NOCASE, id"_s,
            { ascii ? likeContainsPattern(text) : text })) {
        ids.append(row.value(u"id").toText());
    }
    return ids;
}

// The ids of the list's pages, a page of 3 at a time, beside its count.
std::pair<QStringList, qint64> textListed(Executor &executor, const QString &text)
{
    RecipeListPages pages(executor);
    const RecipePageQuery query { .cookbookId = u"starter"_s, .text = text };
    QStringList ids;
    std::optional<SqlValues> key;
    for (;;) {
        const QList<ListedRecipe> page = pages.page(query, key, RecipeListPages::Direction::Forward, 3);
        for (const ListedRecipe &listed : page) {
            ids.append(listed.recipe.id());
        }
        // A short page ends the walk: 4 matches come as 3 and 1, while 3 matches need a second,
        // empty page. The key below is therefore taken from a full page, so last() has a row to
        // return.
        if (page.size() < 3) {
            break;
        }
        key = page.last().key;
    }
    return { ids, pages.count(query) };
}

void addTextRecipe(Executor &executor, const QString &id, const QString &title, const QString &description, const QString &cookbook = u"starter"_s)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(testNowMillis);
    RecipesTable::insert(executor, { .id = id, .cookbookId = cookbook, .title = title, .description = description, .createdAt = now, .updatedAt = now });
}

// Each text once as a title and once as a description, and one recipe of another cookbook.
const QStringList textSamples {
    u"Coconut Milk Curry"_s,
    u"coconut cream pie"_s,
    u"Crème brûlée"_s,
    u"CRÈME FRAÎCHE tart"_s,
    u"Jalapeño poppers"_s,
    u"jalapeno salsa"_s,
    u"100% rye"_s,
    u"50_50 bread"_s,
    u"back\\slash"_s,
    u"Say \"cheese\""_s,
    u"🌶️ chili oil"_s,
    u"Straße cake"_s,
    u"\u212Aelvin stew"_s, // KELVIN SIGN: the index folds it to "k", LIKE does not
    u"İstanbul rice"_s,
    u"ﬁg jam"_s,
    u"Quiche"_s,
};

// What a user types: short texts (no trigram), accents and case, LIKE's wildcards, and texts nothing has.
const QStringList textSearches {
    u"c"_s,
    u"co"_s,
    u"coc"_s,
    u"COCONUT"_s,
    u"nut m"_s,
    u"crè"_s,
    u"CRÈME"_s,
    u"creme"_s,
    u"JALAPEÑO"_s,
    u"jalap"_s,
    u"100%"_s,
    u"%"_s,
    u"0_5"_s,
    u"\\sl"_s,
    u"\"che"_s,
    u"🌶️ c"_s,
    u"straß"_s,
    u"kelvin"_s,
    u"\u212Aelvin"_s,
    u"ist"_s,
    u"İst"_s,
    u"fig"_s,
    u"ﬁg"_s,
    u"qui"_s,
    u"qux"_s,
    u"saffron"_s,
    u"co\u0000co"_s,
};

class RecipeTextSearchTest : public testing::Test
{
protected:
    RecipeTextSearchTest()
    {
        // Sample n becomes t<n> by its title and d<n> by its description, 33 recipes with the one
        // of the other cookbook. The filler texts "plain" and "Dish <n>" contain none of
        // textSearches, so each match comes from a sample.
        executor().transaction([](Executor &transaction) {
            for (qsizetype at = 0; at < textSamples.size(); ++at) {
                addTextRecipe(transaction, u"t"_s + QString::number(at), textSamples.at(at), u"plain"_s);
                addTextRecipe(transaction, u"d"_s + QString::number(at), u"Dish "_s + QString::number(at), textSamples.at(at));
            }
            addTextRecipe(transaction, u"other"_s, u"Coconut elsewhere"_s, {}, u"other"_s);
        });
    }

    Executor &executor()
    {
        return m_database.executor();
    }

    // Compares against the rows as they are at the call, so a test can repeat it after each round
    // of writes.
    void expectSameAsPlainMatch()
    {
        for (const QString &text : textSearches) {
            SCOPED_TRACE(text.toStdString());
            const QStringList plain = textPlainMatch(executor(), text);
            EXPECT_EQ(textListed(executor(), text), std::pair(plain, qint64(plain.size())));
        }
    }

    PreparedDatabase m_database;
};

// For "coconut", t1 "coconut cream pie" precedes t0 "Coconut Milk Curry" because case is ignored
// in the order, then come "Dish 0" and "Dish 1". The recipe of the other cookbook also contains
// the word and must stay out.
TEST_F(RecipeTextSearchTest, ListsExactlyWhatThePlainTestListsInTheSameOrder)
{
    expectSameAsPlainMatch();
    // The table is no comparison of empty lists.
    EXPECT_EQ(textListed(executor(), u"coconut"_s), std::pair(QStringList({ u"t1"_s, u"t0"_s, u"d0"_s, u"d1"_s }), qint64(4)));
    EXPECT_EQ(textListed(executor(), u"kelvin"_s).second, 0);
}

TEST_F(RecipeTextSearchTest, ARareTextIsReadFromTheIndex)
{
    // Drops what the fixture's inserts recorded, leaving the statements of this one search.
    m_database.clearStatements();
    (void)textListed(executor(), u"quiche"_s);
    const QStringList statements = m_database.statements().filter(u"recipe_text_search"_s);
    ASSERT_FALSE(statements.isEmpty()) << m_database.statements().join(u'\n').toStdString();
    for (const QString &statement : statements) {
        QStringList plan;
        // Every question mark gets a filler value; EXPLAIN QUERY PLAN reports the plan without
        // running the search.
        for (const ResultRow &row : executor().select(u"EXPLAIN QUERY PLAN "_s % statement, SqlValues(statement.count(u'?'), SqlValue(u"x"_s)))) {
            plan.append(row.value(u"detail").toText());
        }
        // "SCAN recipes" would mean walking the recipes themselves. SQLite also reports an FTS5
        // lookup as a scan, but of "recipe_text_search", which this filter does not match.
        EXPECT_EQ(plan.filter(u"SCAN recipes"_s), QStringList()) << statement.toStdString() << '\n' << plan.join(u'\n').toStdString();
    }
}

TEST_F(RecipeTextSearchTest, TheIndexFollowsEveryWriteOfTheRecipes)
{
    // The fixture's own inserts have already marked tables as changed, so the set is emptied
    // before the write under test.
    m_database.context().changedTables.clear();
    addTextRecipe(executor(), u"new"_s, u"Saffron buns"_s, u"with quince"_s);
    expectSameAsPlainMatch();
    EXPECT_EQ(textListed(executor(), u"saffron"_s).first, QStringList({ u"new"_s }));
    EXPECT_EQ(m_database.context().changedTables, QSet<QString>({ u"recipes"_s })) << "the index's own tables are no change of the library";

    // "saffron" leaves the title of "new" and enters the description of t0, so the old entry must
    // go and the new one appear.
    executor().execute(u"UPDATE recipes SET title = 'Quince buns' WHERE id = 'new'"_s);
    executor().execute(u"UPDATE recipes SET description = 'saffron' WHERE id = 't0'"_s);
    // REPLACE deletes the old row and inserts it under a new rowid, and SQLite fires delete
    // triggers for that only with recursive_triggers on. A leftover entry for t1 would show up in
    // the comparison.
    executor().execute(u"INSERT OR REPLACE INTO recipes SELECT * FROM recipes WHERE id = 't1'"_s);
    expectSameAsPlainMatch();
    EXPECT_EQ(textListed(executor(), u"saffron"_s).first, QStringList({ u"t0"_s }));

    executor().execute(u"DELETE FROM recipes WHERE id IN ('t0', 'd1')"_s);
    // The reference skips rows with a deleted_at, so the list must leave out trashed recipes as
    // well as deleted ones.
    RecipeDao(executor()).moveToTrash(u"t2"_s);
    expectSameAsPlainMatch();
    EXPECT_EQ(textListed(executor(), u"saffron"_s).first, QStringList());
}

} // namespace
} // namespace bw::test
