#include "app/database/ingredientsearch.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/librarywipes.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// More ingredient rows than the search counts as few, so that a text they share takes the other way.
constexpr int commonRows = 1100;

// The recipes the plain LIKE match finds, which the search must find exactly: the reference.
QStringList plainMatch(Executor &executor, const QString &text)
{
    QStringList ids;
    for (const ResultRow &row : executor.select(u"SELECT id FROM recipes WHERE deleted_at IS NULL AND EXISTS (SELECT 1 FROM ingredients WHERE "
                                                u"ingredients.recipe_id = recipes.id AND ingredients.name LIKE ? ESCAPE '\\') ORDER BY title, id"_s,
             { likeContainsPattern(text) })) {
        ids.append(row.value(u"id").toText());
    }
    return ids;
}

QStringList searched(Executor &executor, const QString &text)
{
    QStringList ids;
    for (const Recipe &recipe : RecipeDao(executor).getRecipeListPage({ .ingredientText = text }, std::nullopt, 100'000)) {
        ids.append(recipe.id());
    }
    return ids;
}

void addRecipe(Executor &executor, const QString &id)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(testNowMillis);
    RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = id, .createdAt = now, .updatedAt = now });
}

void addIngredient(Executor &executor, const QString &recipeId, const QString &id, const QString &name)
{
    IngredientsTable::insert(executor, { .id = id, .recipeId = recipeId, .sortOrder = 0, .name = name });
}

// One recipe per name, "r0", "r1" …, and a share of recipes with "salt" in many rows.
void addLibrary(Executor &executor, const QStringList &names)
{
    executor.transaction([&](Executor &transaction) {
        for (qsizetype index = 0; index < names.size(); ++index) {
            const QString id = u"r"_s + QString::number(index);
            addRecipe(transaction, id);
            addIngredient(transaction, id, id + u"_i"_s, names.at(index));
        }
        for (int row = 0; row < commonRows; ++row) {
            const QString id = u"salted"_s + QString::number(row % 300);
            if (row < 300) {
                addRecipe(transaction, id);
            }
            addIngredient(transaction, id, id + u"_salt_"_s + QString::number(row), row % 2 == 0 ? u"Sea salt"_s : u"salted butter"_s);
        }
    });
}

const QStringList libraryNames {
    u"Coconut Milk"_s,
    u"COCONUT MILK (light)"_s,
    u"coconut cream"_s,
    u"Crème fraîche"_s,
    u"CRÈME FRAÎCHE"_s,
    u"Jalapeño"_s,
    u"jalapeno"_s,
    u"100% cocoa"_s,
    u"50_50 flour"_s,
    u"back\\slash"_s,
    u"Say \"cheese\""_s,
    u"🌶️ chili flakes"_s,
    u"Straße spice"_s,
    u"STRASSE spice"_s,
    u"\u212Aelvin salt"_s, // KELVIN SIGN: Unicode folds it to "k", LIKE does not
    u"İstanbul blend"_s,
    u"ﬁg jam"_s,
    u"  two  spaces  "_s,
};

// The texts a user may type, each searched and compared with the plain match. Whether a text goes
// through the index or recipe by recipe, the recipes found are the same.
const QStringList typedTexts {
    u"c"_s,
    u"co"_s,
    u"coc"_s,
    u"COCONUT"_s,
    u"onut m"_s,
    u" mi"_s,
    u"coconut milk"_s,
    u"crè"_s,
    u"CRÈME"_s,
    u"crème fraîche"_s,
    u"creme"_s, // accents are no match for their plain letters
    u"JALAPEÑO"_s,
    u"jalapeño"_s,
    u"100%"_s,
    u"0% c"_s,
    u"%"_s,
    u"_"_s,
    u"50_5"_s,
    u"0_"_s,
    u"\\"_s,
    u"k\\s"_s,
    u"\"che"_s,
    u"\""_s,
    u"🌶️"_s,
    u"🌶️ c"_s,
    u"straß"_s,
    u"STRASS"_s,
    u"ss"_s,
    u"kelvin"_s,
    u"\u212Aelvin"_s,
    u"İst"_s,
    u"ist"_s,
    u"ﬁg"_s,
    u"fig"_s,
    u"  two"_s,
    u"   "_s,
    u"sal"_s,
    u"salt"_s,
    u"SALTED BUTTER"_s,
    u"sea salt"_s,
    u"saffron"_s,
    u"sa\u0000lt"_s,
};

class IngredientSearchTest : public testing::Test
{
protected:
    IngredientSearchTest()
    {
        addLibrary(executor(), libraryNames);
    }

    Executor &executor()
    {
        return m_database.executor();
    }

    void expectSameAsPlainMatch(const QStringList &texts)
    {
        for (const QString &text : texts) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(searched(executor(), text), plainMatch(executor(), text));
        }
    }

    PreparedDatabase m_database;
};

TEST_F(IngredientSearchTest, FindsExactlyWhatThePlainMatchFinds)
{
    expectSameAsPlainMatch(typedTexts);
    // The table is no comparison of empty lists.
    EXPECT_EQ(searched(executor(), u"coconut milk"_s), QStringList({ u"r0"_s, u"r1"_s }));
    EXPECT_EQ(searched(executor(), u"crème"_s), QStringList({ u"r3"_s }));
    EXPECT_EQ(searched(executor(), u"kelvin"_s), QStringList());
    EXPECT_EQ(searched(executor(), u"salt"_s).size(), 301);
}

TEST_F(IngredientSearchTest, ARareTextIsLookedUpWithoutReadingEveryRecipeOrIngredientRow)
{
    m_database.clearStatements();
    EXPECT_EQ(RecipeDao(executor()).getRecipeListPage({ .cookbookId = u"starter"_s, .ingredientText = u"saffron"_s }, std::nullopt, 50), QList<Recipe>());
    const QStringList pages = m_database.statements().filter(u"SELECT recipes.*"_s);
    ASSERT_EQ(pages.size(), 1) << m_database.statements().join(u'\n').toStdString();
    // The plan does not depend on the values, only on the statement.
    QStringList plan;
    for (const ResultRow &row : executor().select(u"EXPLAIN QUERY PLAN "_s % pages.first(), SqlValues(pages.first().count(u'?'), SqlValue(u"x"_s)))) {
        plan.append(row.value(u"detail").toText());
    }
    // Only the index's entries and the candidates found there are read in full; recipes and ingredient
    // rows are looked up by key.
    EXPECT_EQ(plan.filter(u"SCAN"_s), QStringList({ u"SCAN ingredient_search VIRTUAL TABLE INDEX 0:M1"_s, u"SCAN matched"_s }))
        << plan.join(u'\n').toStdString();
}

TEST_F(IngredientSearchTest, TheIndexFollowsEveryWriteOfTheRows)
{
    const QStringList texts { u"saffron"_s, u"threads"_s, u"smoked paprika"_s, u"coconut"_s, u"salt"_s };
    m_database.context().changedTables.clear();
    addIngredient(executor(), u"r2"_s, u"new"_s, u"Saffron threads"_s);
    expectSameAsPlainMatch(texts);
    EXPECT_EQ(searched(executor(), u"saffron"_s), QStringList({ u"r2"_s }));
    EXPECT_EQ(m_database.context().changedTables, QSet<QString>({ u"ingredients"_s })) << "the index's own tables are no change of the library";
    EXPECT_EQ(executor().selectFirst(u"SELECT count(*) AS n FROM ingredient_search_pending"_s)->value(u"n").toInteger(), 0)
        << "the search caught up on the rows noted as changed";

    EXPECT_EQ(executor().execute(u"UPDATE ingredients SET name = 'Smoked paprika' WHERE id = 'new'"_s), 1);
    expectSameAsPlainMatch(texts);
    EXPECT_EQ(searched(executor(), u"saffron"_s), QStringList());

    // A row replaced under its id, and one whose name is no longer coconut.
    executor().execute(u"INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, name) VALUES ('new', 'r5', 0, 'saffron')"_s);
    executor().execute(u"UPDATE ingredients SET sort_order = 3, name = 'water' WHERE id = 'r0_i'"_s);
    expectSameAsPlainMatch(texts);
    EXPECT_EQ(searched(executor(), u"saffron"_s), QStringList({ u"r5"_s }));

    EXPECT_EQ(executor().execute(u"DELETE FROM ingredients WHERE recipe_id IN ('r1', 'r5')"_s), 3) << "only the rows themselves count";
    expectSameAsPlainMatch(texts);
    RecipeDao(executor()).moveToTrash(u"r2"_s);
    expectSameAsPlainMatch(texts);
    EXPECT_EQ(searched(executor(), u"coconut"_s), QStringList());
}

class IngredientSearchOpenTest : public testing::Test
{
protected:
    // Opens the file as the application does, runs the search and the plain match in one job.
    std::pair<QStringList, QStringList> openAndSearch(const QString &text)
    {
        AppDatabase database(m_folders.folders(), m_clock);
        return QCoro::waitFor(database.run([text](Executor &executor) { return std::pair(searched(executor, text), plainMatch(executor, text)); }));
    }

    QString path() const
    {
        return m_folders.folders().documents + u"/brindlewick.sqlite"_s;
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
};

// A file made before the index, or one whose index lost a trigger (so the entries may be out of step
// with the rows), gets the whole index anew at the next open.
TEST_F(IngredientSearchOpenTest, AFileWithoutTheWholeIndexGetsItAnewAtOpen)
{
    {
        AppDatabase database(m_folders.folders(), m_clock);
        QCoro::waitFor(database.run([](Executor &executor) { addLibrary(executor, libraryNames); }));
    }
    executeOnFile(path(), u"DROP TABLE ingredient_search"_s);
    executeOnFile(path(), u"DROP TRIGGER ingredient_search_insert"_s);
    executeOnFile(path(), u"DROP TRIGGER ingredient_search_delete"_s);
    executeOnFile(path(), u"DROP TRIGGER ingredient_search_update"_s);
    EXPECT_EQ(openAndSearch(u"coconut milk"_s).first, QStringList({ u"r0"_s, u"r1"_s }));

    executeOnFile(path(), u"DROP TRIGGER ingredient_search_update"_s);
    executeOnFile(path(), u"UPDATE ingredients SET name = 'saffron' WHERE id = 'r0_i'"_s);
    const auto [found, plain] = openAndSearch(u"saffron"_s);
    EXPECT_EQ(found, QStringList({ u"r0"_s }));
    EXPECT_EQ(found, plain);
}

TEST_F(IngredientSearchOpenTest, AJobThatChangedIngredientRowsLeavesTheIndexCurrent)
{
    AppDatabase database(m_folders.folders(), m_clock);
    QSignalSpy changes(&database, &AppDatabase::tablesChanged);
    const qint64 pending = QCoro::waitFor(database.run([](Executor &executor) {
        addLibrary(executor, libraryNames);
        return executor.selectFirst(u"SELECT count(*) AS n FROM ingredient_search_pending"_s)->value(u"n").toInteger();
    }));
    EXPECT_GT(pending, 0) << "the triggers note the rows";
    EXPECT_EQ(QCoro::waitFor(database.run(
                  [](Executor &executor) { return executor.selectFirst(u"SELECT count(*) AS n FROM ingredient_search_pending"_s)->value(u"n").toInteger(); })),
        0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().value<QSet<QString>>(), QSet<QString>({ u"recipes"_s, u"ingredients"_s }));
}

TEST_F(IngredientSearchOpenTest, TheWipesLeaveTheIndexInStep)
{
    AppDatabase database(m_folders.folders(), m_clock);
    QCoro::waitFor(database.run([](Executor &executor) { addLibrary(executor, libraryNames); }));
    for (const auto wipe : { &deleteLocalRecipeData, &deleteAllUserData }) {
        QCoro::waitFor(wipe(database));
        const auto [found, plain] = QCoro::waitFor(database.run([](Executor &executor) {
            addRecipe(executor, u"after"_s);
            addIngredient(executor, u"after"_s, u"after_i"_s, u"Coconut milk"_s);
            return std::pair(searched(executor, u"coconut"_s), plainMatch(executor, u"coconut"_s));
        }));
        EXPECT_EQ(found, QStringList({ u"after"_s }));
        EXPECT_EQ(found, plain);
    }
}

} // namespace
} // namespace bw::test
