/*
 * Follows the recipe library from rows in the database to the snapshot that the provider
 * publishes. A write is noticed by the version, which rises after a settling delay; the provider
 * then reads what it needs, merges identical copies and publishes, unless a newer version has come
 * meanwhile. Many tests compare that snapshot with one built from a whole read, and count SQL
 * statements by their text to see how much was read. The last tests take the parts below it on
 * their own: results from the thread pool and the live recipe rows.
 */
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"

#include "app/ui/screens/pantrycooking/recipelibraryversion.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/taskoutcome.h"
#include "tests/ui/screens/pantrycooking/pantrycookingfixture.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

using pantry::LibraryIngredient;
using pantry::LibraryRecipe;
using pantry::RecipeLibrary;

class RecipeLibraryProviderTest : public PantryCookingTest
{
protected:
    // The provider over what has been written so far, once its first build has published.
    RecipeLibraryProvider &start()
    {
        // Made here and not with the fixture, so that a test can write its recipes, or set a
        // statement observer, before the first build.
        provider = std::make_unique<RecipeLibraryProvider>(database, version);
        settle();
        return *provider;
    }
    const RecipeLibrary &library() const
    {
        // Valid only after start(), once a build has published: the provider, its value and the
        // pointer in it are followed unchecked.
        return **provider->value();
    }
    // The version rises after its settling delay; the build it starts publishes.
    void rebuild()
    {
        // Both steps are needed, in this order: the delay makes the version rise, and settling
        // lets the build it started come in.
        timers.advance(RecipeLibraryVersion::settleDelay);
        settle();
    }
    QStringList titles() const
    {
        QStringList titles;
        for (const std::shared_ptr<const LibraryRecipe> &recipe : library().recipes) {
            titles.append(recipe->recipe.title());
        }
        return titles;
    }

    ManualTimers timers;
    RecipeLibraryVersion version { database, timers };
    std::unique_ptr<RecipeLibraryProvider> provider;
};

TEST_F(RecipeLibraryProviderTest, IdenticalCopiesAreOneRecipeAndAnotherLineOrderIsAnother)
{
    add({
        { u"pan1"_s, u"Pancakes"_s, { u"flour"_s, u"milk"_s } },
        { u"pan2"_s, u" PANCAKES "_s, { u"flour"_s, u"milk"_s }, u"other"_s },
        { u"crepe1"_s, u"Crêpes"_s, { u"Crème fraîche"_s } },
        { u"crepe2"_s, u"Crepes"_s, { u"creme fraiche"_s }, u"other"_s },
        { u"waffle1"_s, u"Waffles"_s, { u"flour"_s, u"milk"_s } },
        { u"waffle2"_s, u"Waffles"_s, { u"milk"_s, u"flour"_s } },
    });
    start();
    ASSERT_EQ(provider->status(), ObservableStateBase::Status::Data);
    // Six rows make four recipes. Case, outer spaces and accents do not count in a title, nor
    // accents and case in a line, so the pancakes merge and so do the crêpes; the waffles differ
    // in the order of their lines and stay two.
    ASSERT_EQ(library().recipes.size(), 4);
    const std::shared_ptr<const LibraryRecipe> pancakes = library().find(u"pan2"_s);
    ASSERT_TRUE(pancakes);
    // Looking up either copy's id gives the very same object, not an equal one.
    EXPECT_EQ(library().find(u"pan1"_s), pancakes);
    EXPECT_EQ(pancakes->copyIds, (QStringList { u"pan1"_s, u"pan2"_s }));
    EXPECT_EQ(pancakes->cookbookIds, (QStringList { u"starter"_s, u"other"_s }));
    EXPECT_EQ(library().find(u"crepe1"_s), library().find(u"crepe2"_s));
    EXPECT_NE(library().find(u"waffle1"_s), library().find(u"waffle2"_s));
}

TEST_F(RecipeLibraryProviderTest, ThePreferredCopyIsTheFavouriteThenTheLastViewedThenTheSmallerId)
{
    // Each pair has a soup title of its own, so only the two copies within a case merge. The rules
    // are tried in order: in the first case the favourite wins although the other copy was viewed,
    // and in the last the smaller id wins although it was written second.
    const struct
    {
        const char *what;
        RecipeSeed first;
        RecipeSeed second;
        QString preferred;
    } cases[] = {
        { "a favourite",
            { u"fav_a"_s, u"Soup 1"_s, { u"leek"_s }, u"starter"_s, false, 2000 },
            { u"fav_b"_s, u"Soup 1"_s, { u"leek"_s }, u"other"_s, true },
            u"fav_b"_s },
        { "the later view",
            { u"view_a"_s, u"Soup 2"_s, { u"leek"_s }, u"starter"_s, false, 100 },
            { u"view_b"_s, u"Soup 2"_s, { u"leek"_s }, u"other"_s, false, 200 },
            u"view_b"_s },
        { "a view at all", { u"never_a"_s, u"Soup 3"_s, { u"leek"_s } }, { u"never_b"_s, u"Soup 3"_s, { u"leek"_s }, u"other"_s, false, 100 }, u"never_b"_s },
        { "the id", { u"id_b"_s, u"Soup 4"_s, { u"leek"_s } }, { u"id_a"_s, u"Soup 4"_s, { u"leek"_s }, u"other"_s }, u"id_a"_s },
    };
    for (const auto &testCase : cases) {
        add({ testCase.first, testCase.second });
    }
    start();
    for (const auto &testCase : cases) {
        // Asks by the first copy's id even where the second is preferred, as each copy's id has to
        // lead to the merged recipe.
        const std::shared_ptr<const LibraryRecipe> recipe = library().find(testCase.first.id);
        ASSERT_TRUE(recipe) << testCase.what;
        EXPECT_EQ(recipe->recipe.id(), testCase.preferred) << testCase.what;
        EXPECT_EQ(recipe->copyIds.first(), testCase.preferred) << testCase.what;
        EXPECT_EQ(recipe->copyIds.size(), 2) << testCase.what;
    }
    // What is said of any copy is gathered from both: fav_b brings the favourite, fav_a the view.
    const std::shared_ptr<const LibraryRecipe> favourite = library().find(u"fav_a"_s);
    EXPECT_TRUE(favourite->anyFavourite);
    // The latest view of any copy, though the preferred copy was never viewed.
    EXPECT_EQ(favourite->lastViewedAt, QDateTime::fromSecsSinceEpoch(2000));
}

TEST_F(RecipeLibraryProviderTest, HeadingsOfGarnishesMakeTheLinesBelowOptionalUntilTheNextHeading)
{
    // Traced through: the garnish heading makes parsley optional, the blank heading ends that
    // section before sugar, the decoration makes sprinkles optional, and the sauce heading ends it
    // again before cream.
    add({ { u"cake"_s,
        u"Cake"_s,
        { u"flour"_s, u"#For the garnish"_s, u"parsley"_s, u"# "_s, u"sugar"_s, u"#Decoration"_s, u"sprinkles"_s, u"#Sauce"_s, u"cream"_s, u"  "_s } } });
    start();
    QStringList optional;
    QStringList names;
    for (const LibraryIngredient &line : library().recipes.first()->ingredients) {
        names.append(line.name);
        if (line.inOptionalSection) {
            optional.append(line.name);
        }
    }
    // Headings and blank lines give no line.
    EXPECT_EQ(names, (QStringList { u"flour"_s, u"parsley"_s, u"sugar"_s, u"sprinkles"_s, u"cream"_s }));
    EXPECT_EQ(optional, (QStringList { u"parsley"_s, u"sprinkles"_s }));
}

TEST_F(RecipeLibraryProviderTest, RecipesInTheTrashAreAbsent)
{
    add({ { u"kept"_s, u"Kept"_s, { u"rice"_s } }, { u"binned"_s, u"Binned"_s, { u"rice"_s }, u"starter"_s, false, std::nullopt, true } });
    start();
    EXPECT_EQ(titles(), QStringList { u"Kept"_s });
    // The recipe is gone from the lookup by id as well as from the list.
    EXPECT_FALSE(library().find(u"binned"_s));
}

TEST_F(RecipeLibraryProviderTest, ABurstOfEditsRaisesTheVersionOnceHalfASecondAfterTheLast)
{
    add({ { u"soup"_s, u"Soup"_s, { u"leek"_s } } });
    // Lets the rise that the added recipe causes pass before the spy listens.
    timers.advance(1s);
    const QSignalSpy raised(&version, &RecipeLibraryVersion::changed);
    for (const QString &title : { u"Soup 1"_s, u"Soup 2"_s, u"Soup 3"_s }) {
        execute(u"UPDATE recipes SET title = ? WHERE id = 'soup'"_s, { title });
        // Each edit starts the delay again. The edits come at 0, 200 and 400 ms, so at 600 ms the
        // first one's half second is long over, yet nothing has risen; 299 ms more make 499 since
        // the last edit, and one more makes the 500.
        timers.advance(200ms);
    }
    EXPECT_EQ(raised.count(), 0);
    timers.advance(299ms);
    EXPECT_EQ(raised.count(), 0);
    timers.advance(1ms);
    EXPECT_EQ(raised.count(), 1);
    // One rise for the recipe added at the start and one for the whole burst.
    EXPECT_EQ(version.value(), 2);
    // A change of another table is none of the library's.
    execute(u"UPDATE shopping_lists SET name = 'Weekend'"_s);
    timers.advance(1s);
    EXPECT_EQ(raised.count(), 1);
}

TEST_F(RecipeLibraryProviderTest, ARecipesOnlyChangeReusesTheRowsAndAnIngredientChangeReadsItsRecipesRowsAlone)
{
    // Shared with the observer, which stays with the database after this test's locals are gone,
    // and atomic, so that statements may be counted from another thread.
    const auto wholeReads = std::make_shared<std::atomic<int>>(0);
    const auto recipeReads = std::make_shared<std::atomic<int>>(0);
    database.setStatementObserver([wholeReads, recipeReads](const QString &sql) {
        // The reads are told apart by the wording of their SQL, so a query that is reworded has to
        // be reworded here too.
        if (sql.contains(u"FROM ingredients ORDER BY recipe_id, sort_order"_s)) {
            ++*wholeReads;
        } else if (sql.contains(u"FROM ingredients WHERE recipe_id IN"_s)) {
            ++*recipeReads;
        }
    });
    add({ { u"soup"_s, u"Soup"_s, { u"leek"_s } }, { u"stew"_s, u"Stew"_s, { u"beef"_s } } });
    timers.advance(1s);
    start();
    EXPECT_EQ(wholeReads->load(), 1);

    execute(u"UPDATE recipes SET title = 'Leek soup' WHERE id = 'soup'"_s);
    // A new title leaves the ingredients as they are, so the rows from the first read serve again.
    rebuild();
    EXPECT_EQ(wholeReads->load(), 1);
    EXPECT_EQ(recipeReads->load(), 0);
    EXPECT_EQ(library().find(u"soup"_s)->recipe.title(), u"Leek soup"_s);

    execute(u"UPDATE ingredients SET name = 'potato' WHERE recipe_id = 'soup'"_s);
    rebuild();
    EXPECT_EQ(wholeReads->load(), 1);
    // Only the rows of soup are read again; the beef of stew comes from those already kept.
    EXPECT_EQ(recipeReads->load(), 1);
    EXPECT_EQ(library().find(u"soup"_s)->ingredients.first().name, u"potato"_s);
    EXPECT_EQ(library().find(u"stew"_s)->ingredients.first().name, u"beef"_s);
}

// After each kind of change the snapshot is the one a whole read of the rows gives, whether the change
// was followed row by row or made the rows be read whole.
TEST_F(RecipeLibraryProviderTest, TheSnapshotAfterEachChangeEqualsAWholeRead)
{
    // Titles and lines repeat after ten, so r10 starts as a copy of r00 and r11 as a copy of r01.
    // Each recipe has the rows _ing_0 for flour, _ing_1 for the heading and _ing_2 for parsley,
    // which the changes below address.
    QList<RecipeSeed> seeds;
    for (int i = 0; i < 12; ++i) {
        seeds.append({ u"r%1"_s.arg(i, 2, 10, QChar(u'0')), u"Dish %1"_s.arg(i % 10), { u"flour"_s, u"#For the garnish"_s, u"parsley %1"_s.arg(i % 10) } });
    }
    add(seeds);
    timers.advance(1s);
    start();
    const auto wholeReads = std::make_shared<std::atomic<int>>(0);
    // Set after start(), so the whole read of the first build is not counted.
    database.setStatementObserver([wholeReads](const QString &sql) {
        if (sql.contains(u"FROM ingredients ORDER BY"_s)) {
            ++*wholeReads;
        }
    });
    QStringList many;
    // Enough rows in one change that they are read whole instead of being followed one by one.
    for (int i = 0; i < 600; ++i) {
        many.append(u"salt"_s);
    }
    // The changes build on one another: each runs on what those before it left, as with the recipe
    // that is trashed and then restored. Moving a case can change what it tests.
    const struct
    {
        const char *what;
        QString sql;
        bool readsWhole;
    } changes[] = {
        { "a line added", u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r00_new', 'r00', 5, 'basil')"_s, false },
        { "a line added between two of equal order",
            u"INSERT INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r01_tie', 'r01', 0, 'butter')"_s,
            false },
        { "a line changed", u"UPDATE ingredients SET name = 'rye flour', amount = '2', unit = 'cups' WHERE id = 'r02_ing_0'"_s, false },
        { "a line removed", u"DELETE FROM ingredients WHERE id = 'r03_ing_2'"_s, false },
        // Its copy r00 merges with it once their lines agree again.
        { "a recipe's lines all removed", u"DELETE FROM ingredients WHERE recipe_id = 'r10'"_s, false },
        { "a line moved to another recipe", u"UPDATE ingredients SET recipe_id = 'r05' WHERE id = 'r04_ing_0'"_s, false },
        { "a heading changed", u"UPDATE ingredients SET name = 'Sauce' WHERE id = 'r06_ing_1'"_s, false },
        { "a heading made a line", u"UPDATE ingredients SET notes = NULL WHERE id = 'r07_ing_1'"_s, false },
        { "a recipe trashed", u"UPDATE recipes SET deleted_at = 1700000000 WHERE id = 'r08'"_s, false },
        { "a recipe restored", u"UPDATE recipes SET deleted_at = NULL WHERE id = 'r08'"_s, false },
        { "a recipe deleted with its lines", u"DELETE FROM ingredients WHERE recipe_id = 'r09'; DELETE FROM recipes WHERE id = 'r09'"_s, false },
        { "a line written again under its id",
            u"INSERT OR REPLACE INTO ingredients (id, recipe_id, sort_order, name) VALUES ('r11_ing_0', 'r05', 9, 'oats')"_s,
            true },
        { "every line changed", u"UPDATE ingredients SET amount = '1'"_s, false },
        { "many lines added", u"INSERT INTO ingredients (id, recipe_id, sort_order, name) SELECT 'bulk' || key, 'r02', 10, 'salt' FROM json_each(?)"_s, true },
    };
    for (const auto &change : changes) {
        // Taken anew for each change, so that whole reads made for the expected library of the
        // case before do not count in this one.
        const int before = wholeReads->load();
        // Splits a case into its statements, which then run in one job, so the provider sees them
        // as one change. A semicolon followed by a space must therefore not occur inside a
        // statement.
        const QStringList statements = change.sql.split(u"; "_s);
        run([&statements, &many](Executor &executor) {
            for (const QString &statement : statements) {
                // Only the bulk insert has a placeholder. It is bound to the 600 names as one JSON
                // array, which json_each turns into rows with the keys 0 to 599, giving the ids
                // bulk0 to bulk599.
                executor.execute(statement,
                    statement.contains(u'?') ? SqlValues { QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(many)).toJson()) } : SqlValues {});
            }
        });
        rebuild();
        EXPECT_EQ(wholeReads->load() > before, change.readsWhole) << change.what;
        // A cache of its own, so that a stale key in the provider's cache would show as a
        // difference.
        pantry::IngredientKeyCache fresh;
        const RecipeLibrary whole = run([&fresh](Executor &executor) {
            LiveRecipeRows recipes;
            recipes.refresh(executor);
            return pantry::buildRecipeLibrary(recipes.recipes(), RecipeDao(executor).getAllIngredientRows(), fresh);
        });
        // Compares the whole library, so a recipe that should have merged or parted, or a line out
        // of order, fails the case as well.
        EXPECT_EQ(library(), whole) << change.what;
    }
}

TEST_F(RecipeLibraryProviderTest, ThePoolBuildOfUncachedKeysEqualsTheBuildInPlace)
{
    QList<RecipeSeed> seeds;
    // Lines of different shapes, with amounts, alternatives, two foods in one and a garnish, so
    // that their keys take different paths.
    const QStringList foods { u"2 cups flour, sifted"_s, u"salt and pepper"_s, u"butter or margarine"_s, u"fresh basil (for garnish)"_s, u"3 eggs"_s };
    for (int i = 0; i < RecipeLibraryProvider::poolThreshold; ++i) {
        // Every tenth recipe is a copy of the one before.
        const int dish = i % 10 == 9 ? i - 1 : i;
        // The title and all lines come from the dish and not from the index, so recipe 9 equals
        // recipe 8 and merges with it although it lies in the other cookbook.
        seeds.append({ u"r%1"_s.arg(i, 3, 10, QChar(u'0')),
            u"Dish %1"_s.arg(dish),
            { foods.at(dish % foods.size()), u"#Decoration"_s, u"%1 g sugar"_s.arg(dish) },
            i % 2 ? u"other"_s : u"starter"_s,
            i % 7 == 0 });
    }
    add(seeds);
    timers.advance(1s);
    start();
    ASSERT_EQ(provider->status(), ObservableStateBase::Status::Data);

    pantry::IngredientKeyCache fresh;
    const RecipeLibrary inPlace = run([&fresh](Executor &executor) {
        LiveRecipeRows recipes;
        recipes.refresh(executor);
        return pantry::buildRecipeLibrary(recipes.recipes(), RecipeDao(executor).getAllIngredientRows(), fresh);
    });
    // Of 300 seeds every tenth is a copy: 300 - 30 = 270.
    EXPECT_EQ(inPlace.recipes.size(), 270);
    EXPECT_EQ(library(), inPlace);
    // The keys worked out on the pool have to come back into the provider's cache, or the next
    // build would work them out again.
    EXPECT_EQ(provider->cachedKeyCount(), fresh.size());
}

TEST_F(RecipeLibraryProviderTest, ABuildOfAnOlderVersionNeverPublishes)
{
    add({ { u"soup"_s, u"Soup"_s, { u"leek"_s } } });
    timers.advance(1s);
    start();
    // Listens only after the first build, so just the builds that follow the edit are counted.
    const QSignalSpy published(provider.get(), &ObservableStateBase::changed);
    execute(u"UPDATE recipes SET title = 'Leek soup' WHERE id = 'soup'"_s);
    timers.advance(RecipeLibraryVersion::settleDelay);
    // The version rises again before the rebuild's read is back: that build is of an older version.
    Q_EMIT database.tablesChanged({ u"recipes"_s });
    // Two rises have now started two builds, though the title changed once. Only the later build
    // may publish, hence a count of 1 and not 2.
    timers.advance(RecipeLibraryVersion::settleDelay);
    settle();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(titles(), QStringList { u"Leek soup"_s });
}

// Tells the thread that freed it.
class FreedOn
{
public:
    // Keeps a reference, so the atomic has to outlive the object.
    explicit FreedOn(std::atomic<QThread *> &thread) : m_thread(thread)
    {
    }
    // A copy would be freed too and overwrite the thread noted for the object under test, so there
    // are none.
    FreedOn(const FreedOn &) = delete;
    FreedOn &operator=(const FreedOn &) = delete;
    ~FreedOn()
    {
        m_thread = QThread::currentThread();
    }

private:
    std::atomic<QThread *> &m_thread;
};

TEST(ResultOfTest, APoolResultLetGoOfOnThePoolIsFreedThere)
{
    std::atomic<QThread *> freedOn = nullptr;
    // The atomic is a parameter and not a capture, since a coroutine keeps its parameters in its
    // frame but not the captures of its lambda.
    QCoro::waitFor([](std::atomic<QThread *> &freedOn) -> QCoro::Task<> {
        std::shared_ptr<const FreedOn> result = co_await resultOf(QtConcurrent::run([&freedOn] { return std::make_shared<const FreedOn>(freedOn); }));
        // Moved, not copied: a pointer left in this coroutine would be the last one and free the
        // object on the waiting thread.
        releaseOnPool(std::move(result));
    }(freedOn));
    // The release happens later on a pool thread, so the thread it notes is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return freedOn.load() != nullptr; }, 5000));
    EXPECT_NE(freedOn.load(), QThread::currentThread());
}

TEST(ResultOfTest, RethrowsTheFailureOfTheJob)
{
    // The return type is spelled out because a lambda that only throws would be taken to return
    // void, and the outcome here is that of an int.
    const TaskOutcome<int> outcome = outcomeOf(resultOf(QtConcurrent::run([]() -> int { throw std::runtime_error("failed"); })));
    EXPECT_NE(outcome.failure, nullptr);
    EXPECT_FALSE(outcome.value);
}

// Kept live recipes on a library file, whose connection tells which rows each job changed.
class LiveRecipeRowsTest : public PantryCookingTest
{
};

TEST_F(LiveRecipeRowsTest, FollowEachKindOfChangeByReadingTheChangedRowsOnly)
{
    run([](Executor &executor) {
        for (const QString &id : { u"a"_s, u"b"_s, u"c"_s, u"d"_s }) {
            RecipeDao(executor).insertRecipe({ .id = id, .cookbookId = u"starter"_s, .title = id });
        }
    });
    const auto fullReads = std::make_shared<std::atomic<int>>(0);
    database.setStatementObserver([fullReads](const QString &sql) {
        // The wording of a full read of the live recipes. The expected rows below are read with
        // the same words and are counted too.
        if (sql.contains(u"WHERE deleted_at IS NULL ORDER BY rowid"_s)) {
            ++*fullReads;
        }
    });
    // One object for all the refreshes, since following changes only makes sense on rows that are
    // kept from one refresh to the next.
    const auto live = std::make_shared<LiveRecipeRows>();
    const auto refreshed = [this, live] {
        return run([live](Executor &executor) {
            live->refresh(executor);
            QStringList rows;
            for (const Recipe &recipe : live->recipes()) {
                rows.append(recipe.id() + u'=' + recipe.title());
            }
            return rows;
        });
    };
    (void)refreshed();
    // Applied one after the other to the same rows. A recipe back from the trash keeps its rowid
    // and so returns to its place between b and d, while d, written again, gets a new rowid and
    // moves behind e; the kept rows have to follow both.
    const struct
    {
        const char *what;
        QString sql;
    } changes[] = {
        { "an edit", u"UPDATE recipes SET title = 'B!' WHERE id = 'b'"_s },
        { "to the trash", u"UPDATE recipes SET deleted_at = 1700000000 WHERE id = 'c'"_s },
        { "back from the trash", u"UPDATE recipes SET deleted_at = NULL WHERE id = 'c'"_s },
        { "a new recipe", u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('e', 'starter', 'E')"_s },
        { "a deletion", u"DELETE FROM recipes WHERE id = 'a'"_s },
        { "written again under its id", u"INSERT OR REPLACE INTO recipes (id, cookbook_id, title) VALUES ('d', 'starter', 'D again')"_s },
    };
    for (const auto &change : changes) {
        execute(change.sql);
        const QStringList kept = refreshed();
        QStringList expected;
        // Read straight from the table, in the order of the rowids, so the order of the kept rows
        // is checked along with their contents.
        for (const Recipe &recipe : run([](Executor &executor) { return RecipesTable::select(executor, u"WHERE deleted_at IS NULL ORDER BY rowid"_s); })) {
            expected.append(recipe.id() + u'=' + recipe.title());
        }
        EXPECT_EQ(kept, expected) << change.what;
    }
    // The first refresh and the reads of the expected rows; none of the refreshes after the first.
    EXPECT_EQ(fullReads->load(), 1 + int(std::size(changes)));
}

TEST_F(LiveRecipeRowsTest, KeepEveryFieldButTheLongTexts)
{
    // Fills the optional fields with values that differ from an empty recipe, so that one lost on
    // the way shows in the comparison.
    RecipesCompanion full { .id = u"full"_s, .cookbookId = u"starter"_s, .title = u"Full"_s };
    full.description = u"A long story"_s;
    full.servings = u"4"_s;
    full.prepTimeMinutes = 10;
    full.cookTimeMinutes = 20;
    full.sourceUrl = u"https://example.org/full"_s;
    full.imagePath = u"photos/full.jpg"_s;
    full.imageServerPath = u"server/full.jpg"_s;
    full.courseId = u"main"_s;
    full.categoryId = u"cat_side"_s;
    full.rating = 5;
    full.notes = u"Serve warm"_s;
    full.nutritionJson = u"{}"_s;
    full.isFavorite = true;
    full.isPinned = true;
    full.lastViewedAt = QDateTime::currentDateTime().addDays(-1);
    // Both recipes are read back from the database within one job, so any rounding of the viewing
    // time is the same on both sides.
    const auto [kept, stored] = run([&full](Executor &executor) {
        RecipeDao(executor).insertRecipe(full);
        LiveRecipeRows live;
        live.refresh(executor);
        return std::pair(live.recipes(), RecipeDao(executor).getRecipeById(u"full"_s));
    });
    ASSERT_EQ(kept.size(), 1);
    ASSERT_TRUE(stored);
    // Description, source address, server image path, notes and nutrition are the fields that are
    // left out; the expected recipe is the stored one with just these emptied, so a further field
    // dropped from the read fails here.
    EXPECT_EQ(kept.first(),
        stored->withDescription(std::nullopt)
            .withSourceUrl(std::nullopt)
            .withImageServerPath(std::nullopt)
            .withNotes(std::nullopt)
            .withNutritionJson(std::nullopt));
}

} // namespace
} // namespace bw::test
