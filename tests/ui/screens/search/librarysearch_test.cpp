#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/ui/screens/search/librarysearch.h"
#include "app/ui/screens/search/searchcomputation.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/text/textutils.h"
#include "tests/support/libraryfiletest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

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

// A library file with "starter" and a second cookbook, "other", to search in.
class SearchLibraryTest : public LibraryFileTest
{
protected:
    void SetUp() override
    {
        run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"other"_s, .name = u"Other"_s }); });
    }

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
                const bool heading = seed.ingredients.at(position).startsWith(u'#');
                IngredientsCompanion row;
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

    QStringList search(const QString &query, const QString &selected = u"starter"_s)
    {
        const SearchRows rows = run([](Executor &executor) { return readSearchRows(executor); });
        QStringList ids;
        for (const Recipe &recipe : computeSearchResults(rows, query, selected, QDateTime::currentDateTime())) {
            ids.append(recipe.id());
        }
        return ids;
    }
};

TEST(SearchScore, FirstRuleThatHoldsDecides)
{
    struct Case
    {
        QString query;
        QString title;
        QString description;
        bool ingredient;
        int score;
    };
    const Case cases[] = {
        { u"Crème"_s, u"creme brulee"_s, {}, false, 80 },
        { u"CREME"_s, u"creme brulee"_s, {}, false, 80 },
        { u"creme brulee"_s, u"Crème Brûlée"_s, {}, false, 100 },
        { u"  creme brulee "_s, u"Crème Brûlée"_s, {}, false, 100 },
        { u"chicken soup"_s, u"Soup with chicken"_s, {}, false, 0 },
        { u"soup"_s, u"Chicken Soup"_s, {}, true, 60 },
        { u"soup"_s, u"Stew"_s, u"A thick SOUP"_s, true, 30 },
        { u"soup"_s, u"Stew"_s, {}, true, 10 },
        { u"soup"_s, u"Stew"_s, {}, false, 0 },
        { u"strasse"_s, u"Straße"_s, {}, false, 100 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(searchScore(foldAccents(c.title), foldAccents(c.description), c.ingredient, searchText(c.query)), c.score)
            << c.query.toStdString() << " / " << c.title.toStdString();
    }
}

Recipe orderRecipe(const QString &id, const QString &title, const QString &cookbookId, bool favorite, std::optional<qint64> viewed = std::nullopt)
{
    Recipe::Fields fields;
    fields.id = id;
    fields.title = title;
    fields.cookbookId = cookbookId;
    fields.isFavorite = favorite;
    if (viewed) {
        fields.lastViewedAt = QDateTime::fromSecsSinceEpoch(*viewed);
    }
    return Recipe(fields);
}

TEST(SearchOrder, TieBreaksInTheirOrder)
{
    struct Case
    {
        const char *name;
        ScoredRecipe first;
        ScoredRecipe second;
    };
    const Case cases[] = {
        { "higher score", { orderRecipe(u"b"_s, u"B"_s, u"other"_s, false), 80 }, { orderRecipe(u"a"_s, u"A"_s, u"starter"_s, true, 5), 60 } },
        { "favourite of another cookbook before the selected one's",
            { orderRecipe(u"b"_s, u"B"_s, u"other"_s, true), 60 },
            { orderRecipe(u"a"_s, u"A"_s, u"starter"_s, false, 5), 60 } },
        { "selected cookbook", { orderRecipe(u"b"_s, u"B"_s, u"starter"_s, false), 60 }, { orderRecipe(u"a"_s, u"A"_s, u"other"_s, false, 5), 60 } },
        { "more recently viewed", { orderRecipe(u"b"_s, u"B"_s, u"starter"_s, false, 9), 60 }, { orderRecipe(u"a"_s, u"A"_s, u"starter"_s, false, 5), 60 } },
        { "viewed before unviewed", { orderRecipe(u"b"_s, u"B"_s, u"starter"_s, false, 1), 60 }, { orderRecipe(u"a"_s, u"A"_s, u"starter"_s, false), 60 } },
        { "lower-cased title", { orderRecipe(u"b"_s, u"apple"_s, u"starter"_s, false), 60 }, { orderRecipe(u"a"_s, u"Banana"_s, u"starter"_s, false), 60 } },
        { "id at equal titles", { orderRecipe(u"a"_s, u"Pie"_s, u"starter"_s, false), 60 }, { orderRecipe(u"b"_s, u"pie"_s, u"starter"_s, false), 60 } },
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(searchOrderBefore(c.first, c.second, u"starter"_s)) << c.name;
        EXPECT_FALSE(searchOrderBefore(c.second, c.first, u"starter"_s)) << c.name;
    }
}

TEST(SearchOrder, EqualViewTimesAreEqualWhateverTheTitles)
{
    const ScoredRecipe zed { orderRecipe(u"z"_s, u"Zed"_s, u"starter"_s, false, 7), 60 };
    const ScoredRecipe able { orderRecipe(u"a"_s, u"Able"_s, u"starter"_s, false, 7), 60 };
    EXPECT_FALSE(searchOrderBefore(zed, able, u"starter"_s));
    EXPECT_FALSE(searchOrderBefore(able, zed, u"starter"_s));
}

TEST_F(SearchLibraryTest, OddStoredValuesReadAsTheirDefaults)
{
    // What another program or an old import may leave in a row: times stored as text and numbers where
    // texts belong.
    run([](Executor &executor) {
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, servings, is_favorite, is_pinned, last_viewed_at, created_at, updated_at) "
                         u"VALUES ('r1', 'starter', '', 4, 0, 1, '', '', 'yesterday')"_s);
        executor.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('i2', 'r1', 1, 'pepper'), ('i1', 'r1', 0, 'salt')"_s);
    });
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

    EXPECT_EQ(search(u"tofu"_s), (QStringList { u"title"_s, u"described"_s, u"heading"_s, u"ingredient"_s }));
    EXPECT_TRUE(search(u"   "_s).isEmpty());
    EXPECT_TRUE(search(u"scramble"_s).isEmpty());
}

TEST_F(SearchLibraryTest, ACopyWithTheSameTitleAndIngredientsShowsOnceAsTheSelectedCookbooksCopy)
{
    add({ .id = u"a-other"_s, .title = u"Lentil Soup"_s, .cookbookId = u"other"_s, .ingredients = { u"Lentils"_s, u"Onion"_s } });
    add({ .id = u"b-starter"_s, .title = u"Lentil soup "_s, .ingredients = { u"lentils"_s, u"onion"_s } });
    add({ .id = u"c-starter"_s, .title = u"Lentil Soup"_s, .ingredients = { u"lentils"_s, u"carrot"_s } });

    EXPECT_EQ(search(u"lentil"_s), (QStringList { u"c-starter"_s, u"b-starter"_s })) << "the other cookbook's copy of b-starter is dropped";
    EXPECT_EQ(search(u"lentil"_s, u"other"_s), (QStringList { u"a-other"_s, u"c-starter"_s }));
}

TEST_F(SearchLibraryTest, IngredientNamesJoinInPositionOrderHoweverTheRowsLie)
{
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
        QString a;
        QString b;
    };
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
        execute(u"DELETE FROM ingredients"_s);
        execute(u"DELETE FROM recipes"_s);
        add({ .id = u"a"_s, .title = u"A"_s });
        add({ .id = u"b"_s, .title = u"B"_s });
        add({ .id = u"trashed"_s, .title = u"T"_s, .trashed = true });
        for (qsizetype place = 0; place < c.rows.size(); ++place) {
            const Row &row = c.rows.at(place);
            execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES (?, ?, ?, ?)"_s,
                { QString(u"i"_s + QString::number(place)), row.recipe, row.position, row.name });
        }

        const SearchRows rows = run([](Executor &executor) { return readSearchRows(executor); });

        QHash<QString, QString> names;
        for (const SearchRecipeRow &row : rows.recipes) {
            names.insert(row.id, row.ingredientNames);
        }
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
        execute(u"INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, source_url, image_path, course_id, "
                u"category_id, rating, notes, nutrition_json, image_server_path, is_favorite, is_pinned, last_viewed_at, created_at, updated_at) "
                u"VALUES (?, 'other', ?, 'Für die Crème', '2–3', 15, 'https://example.com/r', 'images/a.jpg', 'main', 'soup,stew', 4, "
                u"'notes', '{}', 'server/a.jpg', 1, 0, ?, ?, ?)"_s,
            { t.id, QString(u"Größte Crème "_s + t.id), t.viewed ? SqlValue(*t.viewed) : SqlValue(), t.created, t.updated });
    }

    const SearchRows rows = run([](Executor &executor) { return readSearchRows(executor); });
    const SearchIndex index(rows, QDateTime::currentDateTime());
    const QList<Recipe> found = searchResults(index, u"creme"_s, u"starter"_s);
    ASSERT_EQ(found.size(), qsizetype(std::size(times)));
    for (const Recipe &result : found) {
        const Recipe stored = recipeRow(result.id()).withNotes(std::nullopt).withNutritionJson(std::nullopt).withImageServerPath(std::nullopt);
        EXPECT_EQ(result, stored) << result.id().toStdString();
        EXPECT_EQ(result.createdAt().timeSpec(), Qt::LocalTime);
        EXPECT_EQ(result.updatedAt().toString(Qt::ISODate), stored.updatedAt().toString(Qt::ISODate)) << result.id().toStdString();
        if (result.lastViewedAt()) {
            EXPECT_EQ(result.lastViewedAt()->toString(Qt::ISODate), stored.lastViewedAt()->toString(Qt::ISODate)) << result.id().toStdString();
        }
    }
    EXPECT_EQ(searchResults(index, u"crème"_s, u"starter"_s), found) << "a second search of the kept library gives the same records";
    const QList<Recipe> narrowed = searchResults(index, u"never-edited"_s, u"starter"_s);
    ASSERT_EQ(narrowed.size(), 1);
    EXPECT_EQ(narrowed.first(), *std::find_if(found.cbegin(), found.cend(), [](const Recipe &recipe) { return recipe.id() == u"never-edited"_s; }));
}

// The library search as the screens use it, on timers the test moves on, with every statement of its
// database recorded.
class LibrarySearchTest : public SearchLibraryTest
{
protected:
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
    QStringList resultIds()
    {
        return search.results()->ids();
    }
    bool settled()
    {
        return search.status() != LibrarySearch::Status::Loading;
    }
    // Lets the wait after the last change pass and the computation it starts end.
    [[nodiscard]] bool searchEnds()
    {
        timers.advance(wait);
        return QTest::qWaitFor([&] { return settled(); });
    }

    static constexpr std::chrono::milliseconds wait { LibrarySearch::waitMilliseconds };
    ManualTimers timers;
    QMutex m_lock;
    QStringList m_reads;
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
    search.query()->setText(u"pasta"_s);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(reads().size(), 3) << "a new cookbook changes no recipe: only the insert was added";

    add({ .id = u"pesto"_s, .title = u"Pesto"_s, .ingredients = { u"basil"_s } });
    search.query()->setText(u"basil"_s);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(resultIds(), (QStringList { u"salad"_s, u"pesto"_s })) << "read again after the new recipe";
}

TEST_F(LibrarySearchTest, ABlankQueryReadsNothingAndHasNoResults)
{
    // Emptied while the wait of the letters before still runs: that wait must not search.
    search.query()->setText(u"pasta"_s);
    timers.advance(wait / 2);
    search.query()->setText(u"   "_s);

    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    EXPECT_TRUE(resultIds().isEmpty());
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
    EXPECT_EQ(search.status(), LibrarySearch::Status::Loading);
    ASSERT_TRUE(searchEnds());
    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    search.setDatabase(nullptr);
}

TEST_F(LibrarySearchTest, ARefreshKeepsTheListShownAndAnotherCookbookReorders)
{
    search.query()->setText(u"pasta"_s);
    ASSERT_TRUE(searchEnds());
    run([](Executor &executor) { RecipeDao(executor).toggleFavorite(u"salad"_s, true); });

    search.refresh();

    EXPECT_EQ(search.status(), LibrarySearch::Status::Data);
    EXPECT_EQ(resultIds(), (QStringList { u"pasta"_s, u"salad"_s })) << "a snapshot until the new list is ready";
    timers.advance(wait);
    ASSERT_TRUE(QTest::qWaitFor([&] { return resultIds().first() == u"salad"_s; }));

    search.setSelectedCookbookId(u"other"_s);
    EXPECT_EQ(search.status(), LibrarySearch::Status::Loading);
    ASSERT_TRUE(searchEnds());
}

TEST_F(LibrarySearchTest, AReplacedDatabaseIsSearchedAndTheOldResultDropped)
{
    search.query()->setText(u"pasta"_s);
    TestFolders otherFolders;
    AppDatabase other(otherFolders.folders(), clock);
    QCoro::waitFor(other.run(
        [](Executor &executor) { RecipesTable::insert(executor, { .id = u"elsewhere"_s, .cookbookId = u"starter"_s, .title = u"Pasta e fagioli"_s }); }));

    search.setDatabase(&other);
    ASSERT_TRUE(searchEnds());

    EXPECT_EQ(resultIds(), QStringList { u"elsewhere"_s });
    EXPECT_TRUE(reads().isEmpty());
    search.setDatabase(nullptr);
}

} // namespace
} // namespace bw::test
