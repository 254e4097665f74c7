/*
 * Exercises a container that gives out data access entries and observable query states, all
 * working on one database in the test's own folders. Jobs are awaited with QCoro::waitFor, while
 * states take their results as Qt events are processed, so a test spins with qWaitFor before it
 * reads one. Two kinds of state are compared: a watched one, which follows committed changes, and
 * a read-once one, which stays as read until refresh() is called. Asking again with the same
 * argument must give the same state object.
 */
#include "app/database/tables/recipes.h"
#include "app/providers/databaseproviders.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Status = ObservableStateBase::Status;
using Mappings = QHash<QString, QString>;

class DatabaseProvidersTest : public testing::Test
{
protected:
    DatabaseProviders &providers()
    {
        return *m_providers;
    }
    void insertRecipe(const QString &id, const QString &cookbookId)
    {
        // Blocks until the job is done, so the row is in the table when this returns. The id
        // doubles as the title, which lets the tests compare lists by title.
        QCoro::waitFor(providers().database().run(
            [id, cookbookId](Executor &executor) { RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = id }); }));
    }
    // Lets every result that is on its way arrive: one more job behind them, and its delivery.
    void settle()
    {
        settleDatabase(providers().database());
    }
    static QStringList titles(const WatchedState<QList<Recipe>> &state)
    {
        QStringList titles;
        // A state without a value gives an empty list here, so calling this before the first load
        // is harmless inside a wait condition.
        for (const Recipe &recipe : state.value().value_or(QList<Recipe>())) {
            titles.append(recipe.title());
        }
        return titles;
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    // Comes after the folders and the clock it is built from, because members are built in this
    // order and destroyed in reverse.
    std::unique_ptr<DatabaseProviders> m_providers = std::make_unique<DatabaseProviders>(m_folders.folders(), m_clock);
};

TEST_F(DatabaseProvidersTest, EveryDataAccessEntryWorksOnTheOneDatabase)
{
    AppDatabase &viaCookbooks = providers().cookbookDao().database();
    AppDatabase &viaRecipes = providers().recipeDao().database();

    // Compares addresses: both entries must refer to the same database object, not to two objects
    // over one file.
    EXPECT_EQ(&viaCookbooks, &viaRecipes);
    EXPECT_EQ(&providers().database(), &viaCookbooks);
    // No test code inserts this cookbook, so a new database must bring it along.
    const auto starter = QCoro::waitFor(providers().cookbookDao().run([](CookbookDao &dao) { return dao.getCookbookById(u"starter"_s); }));
    EXPECT_EQ(starter->name(), u"My Recipes"_s);
}

TEST_F(DatabaseProvidersTest, DestroyingTheContainerClosesTheDatabaseAfterTheJobsSentToIt)
{
    // A QPointer turns null when its object is destroyed, which shows below that the reset took
    // the database with it.
    QPointer<AppDatabase> database = &providers().database();
    (void)providers().userIngredientMappings();
    // Started but not awaited, so the job may still be waiting in line when the container goes.
    auto insert = providers().cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s }); });

    m_providers.reset();

    EXPECT_TRUE(database.isNull());
    // The result can still be collected after the database is gone: a job handed over before the
    // reset runs to its end.
    EXPECT_GT(QCoro::waitFor(insert), 0);
    // A second database over the same folders shows that the row reached the file and not just
    // memory.
    AppDatabase reopened(m_folders.folders(), m_clock);
    EXPECT_TRUE(QCoro::waitFor(reopened.run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"soups"_s); })));
}

TEST_F(DatabaseProvidersTest, AWatchedEntryLoadsAndThenFollowsEveryCommittedChange)
{
    WatchedState<Mappings> &mappings = providers().userIngredientMappings();
    QList<Status> statuses;
    // Connected before any event is processed, so the first load is recorded too.
    QObject::connect(&mappings, &ObservableStateBase::changed, [&] { statuses.append(mappings.status()); });
    EXPECT_EQ(mappings.status(), Status::Loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mappings.status() == Status::Data; }));
    EXPECT_EQ(mappings.value(), Mappings());

    QCoro::waitFor(providers().userIngredientMappingsDao().run([](UserIngredientMappingsDao &dao) { dao.setMapping(u"Basil"_s, u"produce"_s); }));

    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.size() == 2; }));
    // The two entries are the first load and the read after the commit. No Loading comes between
    // them: the old value stands until the new one replaces it.
    EXPECT_EQ(statuses, QList<Status>({ Status::Data, Status::Data }));
    // Set as "Basil" and read back as "basil": the ingredient is stored in lower case.
    EXPECT_EQ(mappings.value(), Mappings({ { u"basil"_s, u"produce"_s } }));
    EXPECT_EQ(&providers().userIngredientMappings(), &mappings);
}

TEST_F(DatabaseProvidersTest, AFamilyKeepsOneIndependentStatePerArgument)
{
    QCoro::waitFor(providers().cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"family"_s, .name = u"Family"_s }); }));
    insertRecipe(u"Pancakes"_s, u"starter"_s);
    insertRecipe(u"Stew"_s, u"family"_s);

    WatchedState<QList<Recipe>> &starter = providers().recipesInCookbook(u"starter"_s);
    WatchedState<QList<Recipe>> &family = providers().recipesInCookbook(u"family"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return starter.status() == Status::Data && family.status() == Status::Data; }));

    EXPECT_NE(&starter, &family);
    EXPECT_EQ(&providers().recipesInCookbook(u"starter"_s), &starter);
    EXPECT_EQ(titles(starter), QStringList({ u"Pancakes"_s }));
    EXPECT_EQ(titles(family), QStringList({ u"Stew"_s }));

    insertRecipe(u"Chili"_s, u"family"_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return titles(family).size() == 2; }));
    // The family's second title has arrived, but an undue change to the starter list might still
    // be on its way, so that is let in before both are compared.
    settle();
    // Chili was inserted after Stew and still comes first, as the list is ordered by title.
    EXPECT_EQ(titles(family), QStringList({ u"Chili"_s, u"Stew"_s }));
    EXPECT_EQ(titles(starter), QStringList({ u"Pancakes"_s }));
}

TEST_F(DatabaseProvidersTest, TheRecipeCountStaysAsReadUntilRefreshed)
{
    insertRecipe(u"Pancakes"_s, u"starter"_s);
    ReadOnceState<qint64> &count = providers().recipeCount(u"starter"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.status() == Status::Data; }));
    EXPECT_EQ(count.value(), 1);

    insertRecipe(u"Waffles"_s, u"starter"_s);
    settle();
    // Two rows are in the table by now, yet the state still shows the 1 it read.
    EXPECT_EQ(count.value(), 1);

    QList<std::pair<Status, qint64>> changes;
    QObject::connect(&count, &ObservableStateBase::changed, [&] { changes.append({ count.status(), *count.value() }); });
    count.refresh();

    ASSERT_TRUE(QTest::qWaitFor([&] { return count.status() == Status::Data; }));
    // The old count stays readable during a refresh, hence Loading with 1 and then Data with 2.
    // The slot above relies on this when it dereferences the value.
    EXPECT_EQ(changes, (QList<std::pair<Status, qint64>>({ { Status::Loading, 1 }, { Status::Data, 2 } })));
    EXPECT_EQ(&providers().recipeCount(u"starter"_s), &count);
}

} // namespace
} // namespace bw::test
