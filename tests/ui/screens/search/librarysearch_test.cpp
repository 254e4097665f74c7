/*
 * Checks the library search at three levels: the ranking of an index made in memory, the reading
 * of rows from a real library file, and the search object the screens use, with its wait, its
 * statuses and its background reads. The index tests mostly compare lists of ids, whose order is
 * the ranking. The tests of a kept index hold it against one built from a fresh read after each
 * change, so the fresh read serves as the expected value. The last fixture records the SQL
 * statements run, which shows when the library was read and when a search made do with the rows it
 * had.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/ui/screens/search/librarysearch.h"
#include "app/ui/screens/search/searchcomputation.h"
#include "app/ui/screens/search/searchindex.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/text/textutils.h"
#include "tests/support/libraryfiletest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// A recipe to be written by SearchLibraryTest::add(). An ingredient that starts with '#' becomes a
// heading, the place in the list becomes the position, and the view time is in seconds since the
// epoch.
struct SearchRecipeSeed
{
    QString id;
    QString title;
    QString cookbookId = u"starter"_s;
    std::optional<QString> description;
    bool favorite = false;
    std::optional<qint64> viewedAt;
    bool trashed = false;
    QStringList ingredients;
};

// The result records of every listed row.
QList<Recipe> recordsOf(const SearchResultList &results, const QDateTime &now)
{
    // The time passed in stands for creation and edit times that cannot be read, so two lists are
    // comparable only if both were made with the same one.
    QList<Recipe> records;
    for (qsizetype place = 0; place < results.size(); ++place) {
        records.append(searchRowToRecipe(results.row(place), now));
    }
    return records;
}

// The ids in the order of the results, best match first.
QStringList resultIds(const SearchResultList &results)
{
    QStringList ids;
    for (qsizetype place = 0; place < results.size(); ++place) {
        ids.append(results.row(place).id);
    }
    return ids;
}

// A recipe as a read finds it, for an index made without a database.
struct MemoryRow
{
    QString id;
    QString title;
    std::optional<QString> description;
    QStringList ingredients;
    bool favorite = false;
    std::optional<qint64> viewedAt;
    QString cookbookId = u"starter"_s;
};

// The results of the query over an index of the rows, which get rowids in their order.
QStringList searchRows(const QList<MemoryRow> &rows, const QString &query)
{
    SearchRows read;
    for (const MemoryRow &row : rows) {
        // The rowid is taken from the size before the row is appended, so the first row gets 1 and
        // the numbers follow the order of the list.
        read.recipes.append({ .rowId = read.recipes.size() + 1,
            .id = row.id,
            .cookbookId = row.cookbookId,
            .title = row.title,
            .description = row.description,
            .isFavorite = row.favorite,
            .lastViewedAt = row.viewedAt,
            .ingredientNames = row.ingredients.join(searchNameSeparator) });
    }
    // The index is a temporary that lasts until the end of this statement; the ids are copied out
    // of the results before it goes.
    return resultIds(SearchIndex(std::move(read)).search(query, u"starter"_s));
}

// A library file with "starter" and a second cookbook, "other", to search in.
class SearchLibraryTest : public LibraryFileTest
{
protected:
    void SetUp() override
    {
        run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"other"_s, .name = u"Other"_s }); });
    }

    // Writes the recipe and its ingredients in one job on the database. The seed is captured by
    // value, so the job does not depend on the caller's object.
    void add(const SearchRecipeSeed &seed)
    {
        run([seed](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = seed.id,
                    .cookbookId = seed.cookbookId,
                    .title = seed.title,
                    .description = seed.description,
                    .isFavorite = seed.favorite,
                    .deletedAt = seed.trashed ? std::optional(QDateTime::fromSecsSinceEpoch(1700000000)) : std::nullopt,
                    .lastViewedAt = seed.viewedAt ? std::optional(QDateTime::fromSecsSinceEpoch(*seed.viewedAt)) : std::nullopt });
            for (qsizetype position = 0; position < seed.ingredients.size(); ++position) {
                // A heading is stored without its '#' and marked in the notes: "#For the tofu"
                // becomes the name "For the tofu" with the note "__header__".
                const bool heading = seed.ingredients.at(position).startsWith(u'#');
                IngredientsCompanion row;
                // The ids are predictable, such as "soup_ing_0" for the first ingredient of
                // "soup"; the tests below name rows by them in their SQL.
                row.id = QString(seed.id + u"_ing_"_s + QString::number(position));
                row.recipeId = seed.id;
                row.sortOrder = qint64(position);
                row.name = heading ? seed.ingredients.at(position).mid(1) : seed.ingredients.at(position);
                if (heading) {
                    row.notes = u"__header__"_s;
                }
                IngredientsTable::insert(executor, row);
            }
        });
    }

    // Reads the library anew on each call, so it finds what was written just before. The kept
    // index has its own tests.
    QStringList search(const QString &query, const QString &selected = u"starter"_s)
    {
        return resultIds(SearchIndex(run([](Executor &executor) { return readSearchRows(executor); })).search(query, selected));
    }
};

TEST(SearchScore, FirstRuleThatHoldsDecides)
{
    struct Case
    {
        QString query;
        QString title;
        QString description;
        QStringList ingredients;
        int score;
    };
    const QChar nul = searchNameSeparator;
    // The scores run from 100 for the whole title over 80 for its start, 60 for elsewhere in the
    // title and 30 for the description down to 10 for an ingredient name, with 0 for no match.
    // They do not add up: "soup" in both the title "Chicken Soup" and the ingredient "soup stock"
    // gives 60, not 70. Case, accents and outer blanks do not count, and "ß" matches "ss".
    const Case cases[] = {
        { u"Crème"_s, u"creme brulee"_s, {}, {}, 80 },
        { u"CREME"_s, u"creme brulee"_s, {}, {}, 80 },
        { u"creme brulee"_s, u"Crème Brûlée"_s, {}, {}, 100 },
        { u"  creme brulee "_s, u"Crème Brûlée"_s, {}, {}, 100 },
        { u"chicken soup"_s, u"Soup with chicken"_s, {}, {}, 0 },
        { u"soup"_s, u"Chicken Soup"_s, {}, { u"soup stock"_s }, 60 },
        { u"soup"_s, u"Stew"_s, u"A thick SOUP"_s, { u"soup stock"_s }, 30 },
        { u"soup"_s, u"Stew"_s, {}, { u"soup stock"_s }, 10 },
        { u"soup"_s, u"Stew"_s, {}, { u"stock"_s }, 0 },
        { u"strasse"_s, u"Straße"_s, {}, {}, 100 },
        // Never across the end of a text nor across two names.
        { u"stew a"_s, u"Stew"_s, u"A thick soup"_s, {}, 0 },
        { u"soup salt"_s, u"Stew"_s, u"A thick soup"_s, { u"salt"_s }, 0 },
        { u"salt pepper"_s, u"Stew"_s, {}, { u"salt"_s, u"pepper"_s }, 0 },
        { u"pepper"_s, u"Stew"_s, {}, { u"salt"_s, u"black pepper"_s }, 10 },
        // Empty texts still end where the next starts.
        { u"soup"_s, {}, u"soup"_s, {}, 30 },
        { u"soup"_s, {}, {}, { u"soup"_s }, 10 },
        { u"a s"_s, u"Stew"_s, u""_s, { u"soup"_s }, 0 },
        // Texts beyond Latin-1, in the title or elsewhere in the row.
        { u"суп"_s, u"Суп дня"_s, {}, {}, 80 },
        { u"дня"_s, u"Суп"_s, u"Суп дня"_s, {}, 30 },
        { u"soup"_s, u"Soup"_s, {}, { u"суп"_s }, 100 },
        { u"суп"_s, u"Soup"_s, {}, { u"суп"_s }, 10 },
        { u"¿que"_s, u"¿Qué tal?"_s, {}, {}, 80 },
        // A NUL in the query is in no name, though it may be in a stored title.
        { QString(u"salt"_s + nul + u"pepper"_s), u"Stew"_s, {}, { u"salt"_s, u"pepper"_s }, 0 },
        { QString(u"a"_s + nul + u"b"_s), QString(u"A"_s + nul + u"B"_s), {}, {}, 100 },
        { QString(u"b"_s + nul + u"c"_s), u"Stew"_s, QString(u"ab"_s + nul + u"cd"_s), {}, 30 },
    };
    // A favourite of each score beside the recipe: it comes after those of its score and above, and
    // before those below. A text with a NUL is in no name, so its last one is not found.
    for (const Case &c : cases) {
        const QString text = searchText(c.query);
        // The separator between joined names is this same NUL. An ingredient holding such a text
        // would look like two names, so the probe that matches by ingredient is not expected.
        const QStringList probes
            = text.contains(nul) ? QStringList { u"100"_s, u"80"_s, u"60"_s, u"30"_s } : QStringList { u"100"_s, u"80"_s, u"60"_s, u"30"_s, u"10"_s };
        // The probes are named after the score they must get. Their ingredient "probe" keeps them
        // from having both the title and the ingredients of the scored recipe, since copies of one
        // recipe are shown once. It also comes before the text in the last probe, so that match is
        // not in the first name.
        const QList<MemoryRow> rows {
            { .id = u"scored"_s,
                .title = c.title,
                .description = c.description.isNull() ? std::nullopt : std::optional(c.description),
                .ingredients = c.ingredients },
            { .id = u"100"_s, .title = text, .ingredients = { u"probe"_s }, .favorite = true },
            { .id = u"80"_s, .title = text + u" probe"_s, .ingredients = { u"probe"_s }, .favorite = true },
            { .id = u"60"_s, .title = u"probe "_s + text, .ingredients = { u"probe"_s }, .favorite = true },
            { .id = u"30"_s, .title = u"probe"_s, .description = text, .ingredients = { u"probe"_s }, .favorite = true },
            { .id = u"10"_s, .title = u"probe"_s, .ingredients = { u"probe"_s, text }, .favorite = true },
        };
        // The scored recipe's place is noted and the recipe then taken out, which leaves the
        // probes to be compared among themselves.
        QStringList found = searchRows(rows, c.query);
        const qsizetype place = found.indexOf(u"scored"_s);
        found.removeOne(u"scored"_s);
        EXPECT_EQ(found, probes) << c.query.toStdString();
        // The place equals the number of probes that score at least as much, because a favourite
        // wins a tie. A score of 60 has the probes 100, 80 and 60 before it and so stands at index
        // 3. With a score of 0 the recipe is not listed, and indexOf() gives -1.
        const qsizetype above = std::count_if(probes.cbegin(), probes.cend(), [&c](const QString &probe) { return probe.toInt() >= c.score; });
        EXPECT_EQ(place, c.score == 0 ? -1 : above) << c.query.toStdString() << " / " << c.title.toStdString();
    }
}

TEST(SearchOrder, TieBreaksInTheirOrder)
{
    struct Case
    {
        const char *name;
        // The row that must come first. In all cases but the last it has the id "b" against "a",
        // so it would lose if the rule under test did not decide before the id does.
        MemoryRow first;
        MemoryRow second;
    };
    // Every title holds "pie": at its start scores 80, after it 60.
    const Case cases[] = {
        { "higher score",
            { .id = u"b"_s, .title = u"Pie b"_s, .cookbookId = u"other"_s },
            { .id = u"a"_s, .title = u"A pie"_s, .favorite = true, .viewedAt = 5 } },
        { "favourite of another cookbook before the selected one's",
            { .id = u"b"_s, .title = u"B pie"_s, .favorite = true, .cookbookId = u"other"_s },
            { .id = u"a"_s, .title = u"A pie"_s, .viewedAt = 5 } },
        { "selected cookbook", { .id = u"b"_s, .title = u"B pie"_s }, { .id = u"a"_s, .title = u"A pie"_s, .viewedAt = 5, .cookbookId = u"other"_s } },
        { "more recently viewed", { .id = u"b"_s, .title = u"B pie"_s, .viewedAt = 9 }, { .id = u"a"_s, .title = u"A pie"_s, .viewedAt = 5 } },
        { "viewed before unviewed", { .id = u"b"_s, .title = u"B pie"_s, .viewedAt = 1 }, { .id = u"a"_s, .title = u"A pie"_s } },
        { "viewed long ago before unviewed", { .id = u"b"_s, .title = u"B pie"_s, .viewedAt = -5 }, { .id = u"a"_s, .title = u"A pie"_s } },
        { "lower-cased title", { .id = u"b"_s, .title = u"apple pie"_s }, { .id = u"a"_s, .title = u"Banana pie"_s } },
        { "lower-cased title, not folded", { .id = u"b"_s, .title = u"Ezra pie"_s }, { .id = u"a"_s, .title = u"Éclair pie"_s } },
        { "a title beyond Latin-1", { .id = u"b"_s, .title = u"Zebra pie"_s }, { .id = u"a"_s, .title = u"Юпитер pie"_s } },
        { "id at equal titles",
            { .id = u"a"_s, .title = u"My Pie"_s, .ingredients = { u"flour"_s } },
            { .id = u"b"_s, .title = u"my pie"_s, .ingredients = { u"lard"_s } } },
    };
    // The case that is not folded shows why the title's form matters: lower-cased, "éclair" sorts
    // after "ezra" because "é" lies beyond "z", while without its accent it would come before.
    for (const Case &c : cases) {
        // Read in the other order, so that the order of the read decides nothing.
        EXPECT_EQ(searchRows({ c.second, c.first }, u"pie"_s), (QStringList { c.first.id, c.second.id })) << c.name;
    }
}

// Both titles hold the "e" after their start, so the scores are equal as well. Titles decide
// between recipes that were never viewed, as in the cases above; for two viewed at the same moment
// the order of the rows read decides, here shown by swapping them.
TEST(SearchOrder, EqualViewTimesGoInTheOrderOfTheReadWhateverTheTitles)
{
    const MemoryRow zed { .id = u"z"_s, .title = u"Zed"_s, .viewedAt = 7 };
    const MemoryRow able { .id = u"a"_s, .title = u"Able"_s, .viewedAt = 7 };
    EXPECT_EQ(searchRows({ zed, able }, u"e"_s), (QStringList { u"z"_s, u"a"_s }));
    EXPECT_EQ(searchRows({ able, zed }, u"e"_s), (QStringList { u"a"_s, u"z"_s }));
}

TEST_F(SearchLibraryTest, OddStoredValuesReadAsTheirDefaults)
{
    // What another program or an old import may leave in a row: times stored as text and numbers where
    // texts belong.
    run([](Executor &executor) {
        // The title is empty, the servings are a number, and the three times are two empty texts
        // and a word. An unreadable view time must read as never viewed, the other two as the time
        // passed in.
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, servings, is_favorite, is_pinned, last_viewed_at, created_at, updated_at) "
                         u"VALUES ('r1', 'starter', '', 4, 0, 1, '', '', 'yesterday')"_s);
        // The second ingredient is written first, so the joined names come out right only if the
        // read goes by position and not by the order of the rows.
        executor.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i2', 'r1', 1, 'pepper'), ('i1', 'r1', 0, 'salt')"_s);
    });
    // A fixed moment in the past, so that a result equal to it can only have come from the
    // argument and not from the system clock.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1710000000);

    const SearchRows rows = run([](Executor &executor) { return readSearchRows(executor); });
    ASSERT_EQ(rows.recipes.size(), 1);
    EXPECT_EQ(rows.recipes.first().ingredientNames, QString(u"salt"_s + searchNameSeparator + u"pepper"_s)) << "in position order";
    const Recipe recipe = searchRowToRecipe(rows.recipes.first(), now);

    EXPECT_EQ(recipe.id(), u"r1"_s);
    EXPECT_EQ(recipe.title(), QString());
    EXPECT_EQ(recipe.servings(), std::optional(u"4"_s));
    EXPECT_FALSE(recipe.isFavorite());
    EXPECT_TRUE(recipe.isPinned());
    EXPECT_FALSE(recipe.lastViewedAt().has_value());
    EXPECT_EQ(recipe.createdAt(), now);
    EXPECT_EQ(recipe.updatedAt(), now);
    EXPECT_FALSE(recipe.imageServerPath().has_value());
}

TEST_F(SearchLibraryTest, MatchesByTitleDescriptionIngredientsAndHeadingsButNeverInTheTrash)
{
    add({ .id = u"title"_s, .title = u"Tofu Stir Fry"_s, .ingredients = { u"tofu"_s } });
    add({ .id = u"described"_s, .title = u"Stir fry"_s, .description = u"With smoked TOFU"_s });
    add({ .id = u"ingredient"_s, .title = u"Noodles"_s, .ingredients = { u"rice noodles"_s, u"silken tofu"_s } });
    add({ .id = u"heading"_s, .title = u"Bowl"_s, .ingredients = { u"#For the tofu"_s, u"rice"_s } });
    add({ .id = u"trashed"_s, .title = u"Tofu Scramble"_s, .trashed = true, .ingredients = { u"tofu"_s } });
    add({ .id = u"unrelated"_s, .title = u"Cake"_s, .ingredients = { u"flour"_s } });

    // "Tofu Stir Fry" scores 80 for its start and the description 30. The heading and the
    // ingredient both score 10 and were never viewed, so their titles decide: "bowl" before
    // "noodles".
    EXPECT_EQ(search(u"tofu"_s), (QStringList { u"title"_s, u"described"_s, u"heading"_s, u"ingredient"_s }));
    EXPECT_TRUE(search(u"   "_s).isEmpty());
    // The word occurs in the trashed recipe alone, so an empty list shows that the trash is not
    // searched.
    EXPECT_TRUE(search(u"scramble"_s).isEmpty());
}

TEST_F(SearchLibraryTest, ACopyWithTheSameTitleAndIngredientsShowsOnceAsTheSelectedCookbooksCopy)
{
    add({ .id = u"a-other"_s, .title = u"Lentil Soup"_s, .cookbookId = u"other"_s, .ingredients = { u"Lentils"_s, u"Onion"_s } });
    add({ .id = u"b-starter"_s, .title = u"Lentil soup "_s, .ingredients = { u"lentils"_s, u"onion"_s } });
    add({ .id = u"c-starter"_s, .title = u"Lentil Soup"_s, .ingredients = { u"lentils"_s, u"carrot"_s } });

    // "Lentil soup " with its trailing blank still counts as the same title as "Lentil Soup", and
    // the ingredients differ just in case, so one of the two copies goes. Among those left the
    // blank does count for the order: "lentil soup" sorts before "lentil soup ".
    EXPECT_EQ(search(u"lentil"_s), (QStringList { u"c-starter"_s, u"b-starter"_s })) << "the other cookbook's copy of b-starter is dropped";
    // With the other cookbook selected its own copy is kept and b-starter is dropped. The kept
    // copy also comes first, as a recipe of the selected cookbook.
    EXPECT_EQ(search(u"lentil"_s, u"other"_s), (QStringList { u"a-other"_s, u"c-starter"_s }));
}

TEST_F(SearchLibraryTest, IngredientNamesJoinInPositionOrderHoweverTheRowsLie)
{
    // An ingredient row as written to the table. The recipe may be in the trash, or may be missing
    // altogether, as with "gone".
    struct Row
    {
        QString recipe;
        qint64 position;
        QString name;
    };
    struct Case
    {
        const char *name;
        // In the order the rows are written, which is the order a plain scan finds them in.
        QList<Row> rows;
        // The joined names expected for the recipes "a" and "b"; empty for one without ingredient
        // rows.
        QString a;
        QString b;
    };
    // Joins as the read is expected to. An empty name keeps its place between two separators, so
    // the names after it do not move up.
    const auto joined = [](const QStringList &names) { return names.join(searchNameSeparator); };
    const Case cases[] = {
        { "each recipe's rows together and in order",
            { { u"a"_s, 0, u"salt"_s }, { u"a"_s, 1, u"pepper"_s }, { u"b"_s, 0, u"flour"_s } },
            joined({ u"salt"_s, u"pepper"_s }),
            u"flour"_s },
        { "the recipes' rows interleaved",
            { { u"a"_s, 0, u"salt"_s }, { u"b"_s, 0, u"flour"_s }, { u"a"_s, 1, u"pepper"_s }, { u"b"_s, 1, u"milk"_s } },
            joined({ u"salt"_s, u"pepper"_s }),
            joined({ u"flour"_s, u"milk"_s }) },
        { "out of position order, equal positions as written",
            { { u"a"_s, 2, u"third"_s }, { u"a"_s, 1, u"second"_s }, { u"a"_s, 0, u"first"_s }, { u"a"_s, 1, u"also second"_s } },
            joined({ u"first"_s, u"second"_s, u"also second"_s, u"third"_s }),
            QString() },
        { "a trashed recipe's rows in between",
            { { u"a"_s, 0, u"salt"_s }, { u"trashed"_s, 0, u"sugar"_s }, { u"a"_s, 1, u"pepper"_s }, { u"gone"_s, 0, u"lard"_s } },
            joined({ u"salt"_s, u"pepper"_s }),
            QString() },
        { "accented and empty names",
            { { u"b"_s, 0, u"Crème fraîche"_s }, { u"b"_s, 1, QString() }, { u"b"_s, 2, u"jalapeño"_s } },
            QString(),
            joined({ u"Crème fraîche"_s, QString(), u"jalapeño"_s }) },
    };
    for (const Case &c : cases) {
        // The cases share one library file, so both tables are emptied before the next case writes
        // its rows.
        execute(u"DELETE FROM ingredients"_s);
        execute(u"DELETE FROM recipes"_s);
        add({ .id = u"a"_s, .title = u"A"_s });
        add({ .id = u"b"_s, .title = u"B"_s });
        add({ .id = u"trashed"_s, .title = u"T"_s, .trashed = true });
        for (qsizetype place = 0; place < c.rows.size(); ++place) {
            const Row &row = c.rows.at(place);
            // Written with plain SQL in the order of the list, because add() would give the rows
            // the positions of their places and keep a recipe's rows together.
            execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES (?, ?, ?, ?)"_s,
                { QString(u"i"_s + QString::number(place)), row.recipe, row.position, row.name });
        }

        const SearchRows rows = run([](Executor &executor) { return readSearchRows(executor); });

        QHash<QString, QString> names;
        for (const SearchRecipeRow &row : rows.recipes) {
            names.insert(row.id, row.ingredientNames);
        }
        // Just "a" and "b" may be there. Rows of the trashed recipe, or of a recipe that does not
        // exist, must neither appear themselves nor break up the names of another.
        EXPECT_EQ(names.size(), 2) << c.name;
        EXPECT_EQ(names.value(u"a"_s), c.a) << c.name;
        EXPECT_EQ(names.value(u"b"_s), c.b) << c.name;
    }
}

TEST_F(SearchLibraryTest, AResultIsTheStoredRecipeWithoutNotesServerPhotoAndNutrition)
{
    // Times of every kind of coincidence, since equal stored times are turned into local time once.
    struct Times
    {
        // Doubles as the end of the recipe's title, which lets one query below pick out a single
        // recipe.
        QString id;
        qint64 created;
        qint64 updated;
        std::optional<qint64> viewed;
    };
    const Times times[] = {
        { u"all-apart"_s, 1700000000, 1700003600, 1700007200 },
        { u"never-edited"_s, 1700000000, 1700000000, std::nullopt },
        { u"viewed-when-made"_s, 1700000000, 1700000500, 1700000000 },
        { u"viewed-when-edited"_s, 1700000000, 1700000500, 1700000500 },
        // On either side of the clocks' changes of 2024 in much of Europe.
        { u"summer-time"_s, 1711846800, 1729990800, 1711843200 },
    };
    for (const Times &t : times) {
        // The row gets a value in each of the columns that a result leaves out, such as the notes
        // and the server photo. Had they been left empty, a result that wrongly carried them would
        // look the same.
        execute(u"INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, source_url, image_path, course_id, "
                u"category_id, rating, notes, nutrition_json, image_server_path, is_favorite, is_pinned, last_viewed_at, created_at, updated_at) "
                u"VALUES (?, 'other', ?, 'Für die Crème', '2–3', 15, 'https://example.com/r', 'images/a.jpg', 'main', 'soup,stew', 4, "
                u"'notes', '{}', 'server/a.jpg', 1, 0, ?, ?, ?)"_s,
            { t.id, QString(u"Größte Crème "_s + t.id), t.viewed ? SqlValue(*t.viewed) : SqlValue(), t.created, t.updated });
    }

    const SearchIndex index(run([](Executor &executor) { return readSearchRows(executor); }));
    const QDateTime now = QDateTime::currentDateTime();
    const QList<Recipe> found = recordsOf(index.search(u"creme"_s, u"starter"_s), now);
    // Without this the loop below would pass on an empty list.
    ASSERT_EQ(found.size(), qsizetype(std::size(times)));
    for (const Recipe &result : found) {
        // The stored recipe with the fields a search row does not carry set to nothing, so that
        // all the rest can be compared in one step.
        const Recipe stored = recipeRow(result.id()).withNotes(std::nullopt).withNutritionJson(std::nullopt).withImageServerPath(std::nullopt);
        EXPECT_EQ(result, stored) << result.id().toStdString();
        EXPECT_EQ(result.createdAt().timeSpec(), Qt::LocalTime);
        // Comparing two QDateTime values compares moments. The written form also shows the local
        // hour, and so a time converted with the wrong offset from UTC.
        EXPECT_EQ(result.updatedAt().toString(Qt::ISODate), stored.updatedAt().toString(Qt::ISODate)) << result.id().toStdString();
        if (result.lastViewedAt()) {
            EXPECT_EQ(result.lastViewedAt()->toString(Qt::ISODate), stored.lastViewedAt()->toString(Qt::ISODate)) << result.id().toStdString();
        }
    }
    EXPECT_EQ(recordsOf(index.search(u"crème"_s, u"starter"_s), now), found) << "a second search of the kept library gives the same records";
    const QList<Recipe> narrowed = recordsOf(index.search(u"never-edited"_s, u"starter"_s), now);
    ASSERT_EQ(narrowed.size(), 1);
    // The same recipe found alone must equal the one found among the others, whatever was
    // converted before it in either search.
    EXPECT_EQ(narrowed.first(), *std::find_if(found.cbegin(), found.cend(), [](const Recipe &recipe) { return recipe.id() == u"never-edited"_s; }));
}

TEST_F(SearchLibraryTest, AKeptIndexTakesInEachChangeAsAFreshReadFindsIt)
{
    add({ .id = u"soup"_s, .title = u"Lentil Soup"_s, .ingredients = { u"lentils"_s, u"onion"_s } });
    add({ .id = u"copy"_s, .title = u"Lentil soup"_s, .cookbookId = u"other"_s, .ingredients = { u"lentils"_s, u"onion"_s } });
    add({ .id = u"stew"_s, .title = u"Beef Stew"_s, .description = u"Thick as a soup"_s, .ingredients = { u"beef"_s, u"onion"_s, u"carrot"_s } });
    add({ .id = u"pie"_s, .title = u"Apple Pie"_s, .ingredients = { u"apples"_s, u"flour"_s, u"butter"_s } });
    add({ .id = u"creme"_s, .title = u"Crème Brûlée"_s, .viewedAt = 1700000000, .ingredients = { u"cream"_s, u"sugar"_s } });
    add({ .id = u"tart"_s, .title = u"Onion Tart"_s, .trashed = true, .ingredients = { u"onion"_s } });
    add({ .id = u"cake"_s, .title = u"Cake"_s, .favorite = true, .ingredients = { u"#For the soup"_s } });
    // Guards the list below, which the observer fills from whichever thread runs a statement while
    // the test reads and clears it.
    QMutex lock;
    QStringList statements;
    database.setStatementObserver([&](const QString &sql) {
        const QMutexLocker locked(&lock);
        statements.append(sql);
    });
    // Shared, so that a job that has captured the index by value keeps it alive for as long as the
    // job exists.
    const auto index = std::make_shared<KeptSearchIndex>();
    run([index](Executor &executor) { index->catchUp(executor); });
    // Seven recipes were added and one of them is in the trash, which leaves six in the index.
    // Nothing has been merged at this point: the two copies of the lentil soup both count.
    ASSERT_EQ(index->size(), 6);

    struct Case
    {
        const char *name;
        // Runs as one job, so the index catches up with all of its statements at once.
        std::function<void(Executor &)> change;
        // The connection cannot tell which rows changed: SQLite empties a table without a trigger in one
        // step, past the update hook.
        bool readsWhole = false;
    };
    // The recipe text index's triggers make SQLite delete recipes row by row, each one told to the hook.
    const bool recipesHaveTriggers = run([](Executor &executor) {
        // Whether the table has triggers decides how SQLite deletes all its rows, so the
        // expectation of the last case is taken from the database itself.
        return executor.selectFirst(u"SELECT 1 AS present FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'recipes'"_s).has_value();
    });
    // Makes one change out of several statements. The list is captured by value, because the
    // change runs long after the call that made it.
    const auto sql = [](QStringList statements) {
        return [statements](Executor &executor) {
            for (const QString &statement : statements) {
                executor.execute(statement);
            }
        };
    };
    // The changes build on each other, as the library is not reset in between. The copy must be in
    // the trash before it gets an ingredient there and before it is restored, and the two cases
    // that empty the tables have to stay last.
    const Case cases[] = {
        { "a recipe added",
            sql({ u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('new', 'starter', 'Onion Soup')"_s,
                u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('new_1', 'new', 1, 'stock'), ('new_0', 'new', 0, 'onion')"_s }) },
        { "a title edited", sql({ u"UPDATE recipes SET title = 'Pumpkin Pie' WHERE id = 'pie'"_s }) },
        { "a description edited", sql({ u"UPDATE recipes SET description = 'Smooth as an onion soup' WHERE id = 'creme'"_s }) },
        { "made a favourite", [](Executor &executor) { RecipeDao(executor).toggleFavorite(u"stew"_s, true); } },
        { "viewed", [](Executor &executor) { RecipeDao(executor).updateLastViewed(u"soup"_s); } },
        { "its ingredients saved anew",
            sql({ u"DELETE FROM ingredients WHERE recipe_id = 'pie'"_s,
                u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('pie_0', 'pie', 0, 'pumpkin'), ('pie_1', 'pie', 0, 'onion')"_s }) },
        { "an ingredient row deleted", sql({ u"DELETE FROM ingredients WHERE id = 'stew_ing_1'"_s }) },
        { "an ingredient row moved to another recipe", sql({ u"UPDATE ingredients SET recipe_id = 'cake' WHERE id = 'soup_ing_0'"_s }) },
        { "put in the trash", sql({ u"UPDATE recipes SET deleted_at = 1700000000 WHERE id = 'copy'"_s }) },
        { "a recipe in the trash given an ingredient",
            sql({ u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('copy_9', 'copy', 9, 'soup bones')"_s }) },
        { "restored from the trash", sql({ u"UPDATE recipes SET deleted_at = NULL WHERE id IN ('tart', 'copy')"_s }) },
        { "deleted for good with its ingredients",
            sql({ u"DELETE FROM ingredients WHERE recipe_id = 'creme'"_s, u"DELETE FROM recipes WHERE id = 'creme'"_s }) },
        { "written again under its id", sql({ u"INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES ('stew', 'other', 'Irish Stew')"_s }) },
        { "its id changed",
            sql({ u"UPDATE recipes SET id = 'apple' WHERE id = 'pie'"_s, u"UPDATE ingredients SET recipe_id = 'apple' WHERE recipe_id = 'pie'"_s }) },
        { "a hundred recipes added in one job",
            [](Executor &executor) {
                // The remainders make ties on purpose: seven titles are shared among a hundred
                // recipes, and a third of them have one of two view times. Recipes 0 and 6 have
                // the same time, recipe 3 one a second later. The kept index must settle such ties
                // as a fresh read does.
                for (int recipe = 0; recipe < 100; ++recipe) {
                    const QString id = u"many_"_s + QString::number(recipe);
                    executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, last_viewed_at) VALUES (?, 'starter', ?, ?)"_s,
                        { id,
                            QString(u"Soup no. "_s + QString::number(recipe % 7)),
                            recipe % 3 == 0 ? SqlValue(qint64(1700000000 + recipe % 2)) : SqlValue() });
                    executor.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES (?, ?, 0, 'onion')"_s, { QString(id + u"_0"_s), id });
                }
            } },
        { "every ingredient row deleted", sql({ u"DELETE FROM ingredients"_s }) },
        { "every recipe deleted at once", sql({ u"DELETE FROM recipes"_s }), !recipesHaveTriggers },
    };
    // A mix of words that match titles, descriptions and ingredients, and a single letter that
    // matches much of the library.
    const QString queries[] = { u"soup"_s, u"onion"_s, u"lentil"_s, u"pie"_s, u"creme"_s, u"e"_s };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case &c : cases) {
        run([&c](Executor &executor) { c.change(executor); });
        {
            // Drops the statements of the change itself, so that what is looked at below comes
            // from catching up alone.
            const QMutexLocker locked(&lock);
            statements.clear();
        }
        run([index](Executor &executor) { index->catchUp(executor); });
        {
            const QMutexLocker locked(&lock);
            // A whole read is known by the start of its ingredient statement. The text here must
            // follow that statement if it is reworded, or the check would take a whole read for a
            // partial one.
            const bool readWhole = std::ranges::any_of(statements,
                [](const QString &statement) { return statement.startsWith(u"SELECT rowid, recipe_id, sort_order, name FROM ingredients WHERE rowid >"_s); });
            EXPECT_EQ(readWhole, c.readsWhole) << c.name;
        }
        // Made from a new read of the same library, and so holding the answer the kept index has
        // to give.
        const SearchIndex fresh(run([](Executor &executor) { return readSearchRows(executor); }));
        for (const QString &query : queries) {
            const SearchResultList kept = index->search(query, u"starter"_s);
            const SearchResultList read = fresh.search(query, u"starter"_s);
            // The ids come first and end the test when they differ, since comparing the records of
            // two different lists would say little more.
            ASSERT_EQ(resultIds(kept), resultIds(read)) << c.name << ", " << query.toStdString();
            EXPECT_EQ(recordsOf(kept, now), recordsOf(read, now)) << c.name << ", " << query.toStdString();
        }
    }
    // The observer refers to the lock and the list, which are locals of this test, while the
    // database belongs to the fixture and outlives them.
    database.setStatementObserver({});
}

// A whole library read a piece at a time, in jobs of their own, finds what one read finds; what changes
// between the pieces, before or after the rows read so far, the next read finds.
TEST_F(SearchLibraryTest, AWholeReadInPiecesFindsWhatOneReadFindsAndTheNextReadWhatChangedBetween)
{
    add({ .id = u"soup"_s, .title = u"Lentil Soup"_s, .ingredients = { u"lentils"_s, u"onion"_s } });
    add({ .id = u"stew"_s, .title = u"Beef Stew"_s, .description = u"Thick as a soup"_s, .ingredients = { u"beef"_s, u"onion"_s, u"carrot"_s } });
    add({ .id = u"tart"_s, .title = u"Onion Tart"_s, .trashed = true, .ingredients = { u"onion"_s } });
    add({ .id = u"pie"_s, .title = u"Apple Pie"_s, .ingredients = { u"apples"_s, u"flour"_s, u"butter"_s } });
    add({ .id = u"cake"_s, .title = u"Cake"_s, .favorite = true, .ingredients = { u"#For the soup"_s, u"sugar"_s } });
    const auto sql = [](const QString &statement) { return [statement](Executor &executor) { executor.execute(statement); }; };
    struct Case
    {
        const char *name;
        std::function<void(Executor &)> change;
    };
    // As the library is not reset between the cases, a change made in one is already there at the
    // start of the next. The first case changes nothing and shows the reading in pieces by itself.
    const Case cases[] = {
        { "nothing", [](Executor &) {} },
        { "a recipe added", sql(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('new', 'starter', 'Onion Soup')"_s) },
        { "an ingredient row added to a recipe read",
            sql(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('soup_9', 'soup', 9, 'cumin')"_s) },
        { "the first ingredient row deleted", sql(u"DELETE FROM ingredients WHERE id = 'soup_ing_0'"_s) },
        { "the last ingredient row renamed", sql(u"UPDATE ingredients SET name = 'brown sugar' WHERE id = 'cake_ing_1'"_s) },
        { "a recipe put in the trash", sql(u"UPDATE recipes SET deleted_at = 1700000000 WHERE id = 'stew'"_s) },
        { "a recipe restored", sql(u"UPDATE recipes SET deleted_at = NULL WHERE id = 'tart'"_s) },
    };
    const QString queries[] = { u"soup"_s, u"onion"_s, u"sugar"_s, u"cumin"_s, u"e"_s };
    const QDateTime now = QDateTime::currentDateTime();
    for (const Case &c : cases) {
        // A new feed for each case, so that each begins with a whole read. It keeps its place
        // between the pieces and must be the same object for the read that follows.
        SearchRowFeed feed;
        std::optional<SearchRows> rows;
        int pieces = 0;
        while (!rows) {
            // Gives no rows until the last piece has been read, so the loop ends with the whole
            // library. The job gets a pointer to the feed, because a copy would lose the progress
            // made.
            rows = run([feed = &feed](Executor &executor) { return feed->readPart(executor, 2); });
            // Halfway through the ingredient rows.
            if (++pieces == 5) {
                run([&c](Executor &executor) { c.change(executor); });
            }
        }
        // The change is made after the fifth piece. A read that ended by then would have had
        // nothing change between its pieces, and the case would test nothing.
        EXPECT_GT(pieces, 5) << c.name;
        SearchIndex kept(std::move(*rows));
        // The second read by the same feed brings what changed since the rows were read, whether
        // the pieces had already passed that row or not.
        kept.apply(run([feed = &feed](Executor &executor) { return feed->read(executor); }));
        const SearchIndex fresh(run([](Executor &executor) { return readSearchRows(executor); }));
        for (const QString &query : queries) {
            const SearchResultList found = kept.search(query, u"starter"_s);
            const SearchResultList read = fresh.search(query, u"starter"_s);
            ASSERT_EQ(resultIds(found), resultIds(read)) << c.name << ", " << query.toStdString();
            EXPECT_EQ(recordsOf(found, now), recordsOf(read, now)) << c.name << ", " << query.toStdString();
        }
    }
}

// The library search as the screens use it, on timers the test moves on, with every statement of its
// database recorded.
class LibrarySearchTest : public SearchLibraryTest
{
protected:
    // The observer is set after the two recipes are written, so their statements are not counted
    // and the record starts empty.
    void SetUp() override
    {
        SearchLibraryTest::SetUp();
        add({ .id = u"pasta"_s, .title = u"Pasta al forno"_s, .ingredients = { u"pasta"_s } });
        add({ .id = u"salad"_s, .title = u"Pasta Salad"_s, .ingredients = { u"pasta"_s, u"basil"_s } });
        database.setStatementObserver([this](const QString &sql) {
            const QMutexLocker lock(&m_lock);
            m_reads.append(sql);
        });
        search.setDatabase(&database);
        search.setSelectedCookbookId(u"starter"_s);
    }
    void TearDown() override
    {
        // The observer writes to members of this class, which are destroyed before the database in
        // the base class, so it has to be taken off first.
        database.setStatementObserver({});
    }

    // The statements run so far. A read the search has sent is queued on the database worker before
    // this empty job, so it is counted.
    QStringList reads()
    {
        run([](Executor &) {});
        const QMutexLocker lock(&m_lock);
        return m_reads;
    }
    // Inside this fixture's tests this hides the function of the same name above, and reads the
    // list the search now shows.
    QStringList resultIds()
    {
        return search.results()->ids();
    }
    // True for an error as well as for data, so a test that needs one of them checks the status
    // afterwards.
    bool settled()
    {
        return search.status() != LibrarySearch::Status::Loading;
    }
    // Lets the wait after the last change pass and the computation it starts end.
    [[nodiscard]] bool searchEnds()
    {
        // The wait passes at once, as these timers move when told to. The computation behind it
        // takes real time, which is why the event loop then runs until the status changes.
        timers.advance(wait);
        return QTest::qWaitFor([&] { return settled(); });
    }

    static constexpr std::chrono::milliseconds wait { LibrarySearch::waitMilliseconds };
    ManualTimers timers;
    QMutex m_lock;
    QStringList m_reads;
    // Hides the search() helper of the base class. It is declared after the timers it is
    // constructed with.
    LibrarySearch search { timers };
};

TEST_F(LibrarySearchTest, TypingReadsOnceTheWaitAfterTheLastLetter)
{
    // Each letter within the wait of the one before.
    for (const QString &text : { u"p"_s, u"pa"_s, u"pas"_s, u"past"_s, u"pasta"_s }) {
        search.query()->setText(text);
        EXPECT_EQ(search.status(), LibrarySearch::Status::Loading);
        timers.advance(30ms);
    }

    // The loop has already moved the time on by 30 ms after the last letter, so this stops one
    // millisecond before that letter's wait is over. The waits of the earlier letters would have
    // ended by now, had they not been replaced.
    timers.advance(wait - 30ms - 1ms);
    EXPECT_TRUE(reads().isEmpty()) << "nothing is read before the wait after the last letter is over";
    EXPECT_EQ(search.status(), LibrarySearch::Status::Loading);

    timers.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }));
    EXPECT_EQ(reads().size(), 2) << "the two reads of one job";
    EXPECT_EQ(resultIds(), (QStringList { u"pasta"_s, u"salad"_s }));
}

TEST_F(LibrarySearchTest, TheLibraryIsReadAgainOnlyAfterItsRecipesOrIngredientsChange)
{
    search.query()->setText(u"pasta"_s);
    ASSERT_TRUE(searchEnds());
    ASSERT_EQ(reads().size(), 2);

    search.query()->setText(u"basil"_s);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(resultIds(), QStringList { u"salad"_s });
    EXPECT_EQ(reads().size(), 2) << "the same library, searched again without reading";

    run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"third"_s, .name = u"Third"_s }); });
    // Writing the cookbook is recorded too, so the count is taken again here instead of being
    // compared with two.
    const qsizetype beforeSearch = reads().size();
    search.query()->setText(u"pasta"_s);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(reads().size(), beforeSearch) << "a new cookbook changes no recipe: the library is not read again";

    add({ .id = u"pesto"_s, .title = u"Pesto"_s, .ingredients = { u"basil"_s } });
    search.query()->setText(u"basil"_s);
    ASSERT_TRUE(searchEnds());
    // Both recipes match by an ingredient and score the same, so "pasta salad" comes before
    // "pesto" by title.
    EXPECT_EQ(resultIds(), (QStringList { u"salad"_s, u"pesto"_s })) << "read again after the new recipe";
}

TEST_F(LibrarySearchTest, APreparedLibraryIsReadBeforeTheFirstQueryAndOnlyOnce)
{
    search.prepare();
    search.prepare();
    // The timers are not moved here, so the read does not depend on the wait after typing. Two
    // statements in all show that the second prepare() added none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reads().size() == 2; })) << "the two reads, before anything is typed";
    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);

    search.query()->setText(u"basil"_s);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(resultIds(), QStringList { u"salad"_s });
    EXPECT_EQ(reads().size(), 2) << "the search finds the library read";

    add({ .id = u"pesto"_s, .title = u"Pesto"_s, .ingredients = { u"basil"_s } });
    search.prepare();
    // One letter shorter than the last query, so the text does change and a new search starts.
    search.query()->setText(u"basi"_s);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(resultIds(), (QStringList { u"salad"_s, u"pesto"_s })) << "the change prepared for is found";
}

TEST_F(LibrarySearchTest, ASearchWhileThePreparedReadRunsWaitsForItRatherThanReadingAgain)
{
    // As the program prepares when it opens the library, and the user searches at once.
    search.prepare();
    search.query()->setText(u"basil"_s);
    // The search starts while the prepared read may still be running. Whichever ends first, the
    // status must not leave loading before there are results.
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(resultIds(), QStringList { u"salad"_s });
    EXPECT_EQ(reads().size(), 2) << "the library is read once, by the prepared read";
}

TEST_F(LibrarySearchTest, ABlankQueryReadsNothingAndHasNoResults)
{
    // Emptied while the wait of the letters before still runs: that wait must not search.
    search.query()->setText(u"pasta"_s);
    timers.advance(wait / 2);
    search.query()->setText(u"   "_s);

    // Checked before the timers move: blanks settle the status at once, without a wait.
    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    EXPECT_TRUE(resultIds().isEmpty());
    // Long enough for the wait of the first text to run out, had it not been cancelled.
    timers.advance(wait);
    EXPECT_TRUE(reads().isEmpty());
    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    EXPECT_TRUE(resultIds().isEmpty());
}

TEST_F(LibrarySearchTest, AFailingReadIsAnErrorUntilTheNextQuery)
{
    // A library inside a plain file cannot be opened: every job fails.
    const QString blocker = folders.folders().documents + u"/blocker"_s;
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    AppDatabase broken(blocker + u"/library.sqlite"_s, clock);
    search.setDatabase(&broken);
    search.query()->setText(u"pasta"_s);

    ASSERT_TRUE(searchEnds());

    EXPECT_EQ(search.status(), LibrarySearch::Status::Error);
    EXPECT_FALSE(search.errorText().isEmpty());

    search.setDatabase(&database);
    // The query is still set, so changing the database alone starts a new search and clears the
    // error, without anything being typed.
    EXPECT_EQ(search.status(), LibrarySearch::Status::Loading);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    search.setDatabase(nullptr);
}

TEST_F(LibrarySearchTest, ARefreshKeepsTheListShownAndAnotherCookbookReorders)
{
    search.query()->setText(u"pasta"_s);
    ASSERT_TRUE(searchEnds());
    // Both titles begin with "pasta" and score the same, so becoming a favourite is enough to move
    // the salad to the front.
    run([](Executor &executor) { RecipeDao(executor).toggleFavorite(u"salad"_s, true); });

    search.refresh();

    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    EXPECT_EQ(resultIds(), (QStringList { u"pasta"_s, u"salad"_s })) << "a snapshot until the new list is ready";
    timers.advance(wait);
    // The status stays on data during a refresh, so it cannot tell when the new list is there. The
    // test waits for the order itself to change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultIds().first() == u"salad"_s; }));

    search.setSelectedCookbookId(u"other"_s);
    // Another cookbook changes the ranking, so here the search does go back to loading, unlike
    // after a refresh.
    EXPECT_EQ(search.status(), LibrarySearch::Status::Loading);
    ASSERT_TRUE(searchEnds());
}

TEST_F(LibrarySearchTest, AReplacedDatabaseIsSearchedAndTheOldResultDropped)
{
    // The wait for this query is still running when the database is replaced below, so the search
    // that follows must go to the new one.
    search.query()->setText(u"pasta"_s);
    TestFolders otherFolders;
    AppDatabase other(otherFolders.folders(), clock);
    // Waits until the recipe is written, so that the search cannot come before it.
    QCoro::waitFor(other.run(
        [](Executor &executor) { RecipesTable::insert(executor, { .id = u"elsewhere"_s, .cookbookId = u"starter"_s, .title = u"Pasta e fagioli"_s }); }));

    search.setDatabase(&other);
    ASSERT_TRUE(searchEnds());

    EXPECT_EQ(resultIds(), QStringList { u"elsewhere"_s });
    // The observer sits on the first database, and an empty record shows that the pending query
    // never reached it.
    EXPECT_TRUE(reads().isEmpty());
    // The second database is a local of this test and goes before the fixture's search does, so
    // the search has to let go of it here.
    search.setDatabase(nullptr);
}

} // namespace
} // namespace bw::test
