/*
 * Tests the lists built on top of the database: the quick access list, joined from today's meal
 * plan, pinned recipes and recently viewed ones, and the recent recipes of the selected cookbook.
 * A test sets up settings and rows, asks for a list, waits for its data and compares recipe ids.
 * Some tests also look at the SQL that ran, to show that a list reads no more than it needs.
 * Because database work goes on beside the test, it is settled before statements are counted or
 * dropped.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/providers/cookbookprovider.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/quickaccessprovider.h"
#include "app/providers/selectedcookbook.h"
#include "app/providers/settingsnotifier.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Status = ObservableStateBase::Status;

// The library's providers over a real database file, in a time zone with a daylight saving change, on
// a fake clock at 2024-03-10 12:00 local time. Every statement the database runs is counted by the
// table it reads.
class LibraryProvidersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousZone = qgetenv("TZ");
        // Comes before any date is made, as a QDateTime without a zone is local time. The clock's
        // 12:00 below is thus 16:00 UTC, the clocks having gone forward that morning.
        qputenv("TZ", "America/New_York");
        tzset();
        m_clock.setDateTime(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        m_providers = std::make_unique<DatabaseProviders>(m_folders.folders(), m_clock);
        // The observer writes into members of this fixture, so it must not run after they are
        // gone.
        m_providers->database().setStatementObserver([this](const QString &sql) {
            // The test body reads the same list while the database may be running statements, so
            // both sides take this lock.
            const QMutexLocker lock(&m_statementsLock);
            m_statements.append(sql);
        });
        // A second cookbook beside "starter", for the tests that tell the two apart.
        QCoro::waitFor(m_providers->cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s }); }));
    }
    void TearDown() override
    {
        // The lists refer to the container, so they go first. The container has to go here rather
        // than with the fixture: the statement list and its lock are declared after it, would be
        // destroyed before it, and its observer uses both.
        m_jumpBackIn.reset();
        m_cookbooks.reset();
        m_providers.reset();
        qputenv("TZ", m_previousZone);
        tzset();
    }

    void insertRecipe(RecipesCompanion recipe)
    {
        // Fills in a title only where the caller left it out, so a test names just the fields it
        // is about.
        if (!recipe.title.isPresent()) {
            recipe.title = u"Recipe"_s;
        }
        QCoro::waitFor(m_providers->database().run([recipe](Executor &executor) { RecipesTable::insert(executor, recipe); }));
    }
    // Plans a recipe or, with no recipe id, a free text meal. The one moment is stored as both
    // date and time.
    void plan(const QString &id, const QDateTime &time, std::optional<QString> recipeId, std::optional<QString> customMeal = std::nullopt)
    {
        QCoro::waitFor(m_providers->database().run([=](Executor &executor) {
            MealPlansTable::insert(executor, { .id = id, .date = time, .time = time, .customMeal = customMeal, .recipeId = recipeId });
        }));
    }
    void settle()
    {
        settleDatabase(m_providers->database());
    }
    // The statements run since the last call that read the table.
    int readsOf(const QString &table)
    {
        // Lets running work finish so that its statements count. This comes before the lock, since
        // the observer needs that lock to finish its own statement and waiting with it held could
        // block for ever.
        settle();
        const QMutexLocker lock(&m_statementsLock);
        const auto reads = std::count_if(m_statements.cbegin(), m_statements.cend(), [&](const QString &sql) {
            // Only reads count, so an insert into the same table is left out. The argument may be
            // any piece of SQL, such as "is_pinned = 1", not just a table name.
            return sql.trimmed().startsWith(u"SELECT"_s, Qt::CaseInsensitive) && sql.contains(table);
        });
        // Clearing makes the next call count from here.
        m_statements.clear();
        return static_cast<int>(reads);
    }
    void forgetStatements()
    {
        // Drops the statements of the set-up, so that a later count covers only what the test does
        // next.
        settle();
        const QMutexLocker lock(&m_statementsLock);
        m_statements.clear();
    }

    JumpBackInFamily &jumpBackIn()
    {
        // Built on first use, so a test can change settings and insert rows before any list
        // exists.
        if (!m_jumpBackIn) {
            m_jumpBackIn = std::make_unique<JumpBackInFamily>(JumpBackInState::Dependencies { *m_providers, m_settings, m_clock });
        }
        return *m_jumpBackIn;
    }
    CookbookRecipeProviders &cookbooks()
    {
        if (!m_cookbooks) {
            m_cookbooks = std::make_unique<CookbookRecipeProviders>(*m_providers, m_selected);
        }
        return *m_cookbooks;
    }

    template<typename T>
    static void waitForData(const ObservableState<T> &state)
    {
        // On failure this shows the state's own error text, but ends only this helper; the test
        // goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.status() == Status::Data; })) << state.errorText().toStdString();
    }
    static QStringList entries(const JumpBackInState &state)
    {
        QStringList entries;
        for (const JumpBackInEntry &entry : state.value().value_or(QList<JumpBackInEntry>())) {
            // Anything that is neither planned nor pinned is written as "recent".
            const char *source = entry.source == QuickAccessSource::MealPlan ? "plan" : entry.source == QuickAccessSource::Pinned ? "pin" : "recent";
            entries.append(entry.recipe.id() + u':' + QString::fromLatin1(source));
        }
        return entries;
    }
    static QStringList ids(const ObservableState<QList<Recipe>> &state)
    {
        QStringList ids;
        for (const Recipe &recipe : state.value().value_or(QList<Recipe>())) {
            ids.append(recipe.id());
        }
        return ids;
    }

    QDateTime today(int hour) const
    {
        // Local time on the day the clock is set to, so these moments count as today.
        return QDateTime(QDate(2024, 3, 10), QTime(hour, 0));
    }

    QByteArray m_previousZone;
    TestFolders m_folders;
    FakeClock m_clock;
    MemoryPreferences m_preferences;
    SettingsNotifier m_settings { m_preferences };
    SelectedCookbook m_selected { u"starter"_s };
    std::unique_ptr<DatabaseProviders> m_providers;
    std::unique_ptr<JumpBackInFamily> m_jumpBackIn;
    std::unique_ptr<CookbookRecipeProviders> m_cookbooks;
    QMutex m_statementsLock;
    QStringList m_statements;
};

TEST_F(LibraryProvidersTest, WithTheThreePartsOffTheListIsEmptyAndReadsNoPlanPinOrHistory)
{
    m_settings.setQuickAccessShowMealPlan(false);
    m_settings.setQuickAccessShowPinned(false);
    m_settings.setQuickAccessShowHistory(false);
    // Planned, pinned and viewed at once, this recipe would be listed if just one part were still
    // on.
    insertRecipe({ .id = u"soup"_s, .cookbookId = u"starter"_s, .isPinned = true, .lastViewedAt = today(9) });
    plan(u"p1"_s, today(18), u"soup"_s);
    forgetStatements();

    const std::shared_ptr<JumpBackInState> list = jumpBackIn().get(u"starter"_s);
    waitForData(*list);

    EXPECT_EQ(entries(*list), QStringList());
    // Each part is known by a piece of its SQL. Zero reads show that a part switched off is not
    // queried at all, rather than read and thrown away.
    EXPECT_EQ(readsOf(u"meal_plans"_s), 0);
    EXPECT_EQ(readsOf(u"is_pinned = 1"_s), 0);
    EXPECT_EQ(readsOf(u"last_viewed_at IS NOT NULL"_s), 0);
}

TEST_F(LibraryProvidersTest, EachRecipeIsListedOnceUnderItsFirstSource)
{
    // Fits all three sources; the plan comes first, so it must appear there and nowhere else.
    insertRecipe({ .id = u"all-three"_s, .cookbookId = u"starter"_s, .isPinned = true, .lastViewedAt = today(9) });
    insertRecipe({ .id = u"pinned"_s, .cookbookId = u"starter"_s, .isPinned = true });
    insertRecipe({ .id = u"viewed"_s, .cookbookId = u"starter"_s, .lastViewedAt = today(8) });
    insertRecipe({ .id = u"other-cookbook"_s, .cookbookId = u"soups"_s });
    insertRecipe({ .id = u"trashed"_s, .cookbookId = u"starter"_s, .deletedAt = today(7) });
    plan(u"p1"_s, today(8), u"other-cookbook"_s);
    plan(u"p2"_s, today(12), u"all-three"_s);
    // A plan for a deleted recipe and a plan without a recipe both leave no entry.
    plan(u"p3"_s, today(13), u"trashed"_s);
    plan(u"p4"_s, today(14), std::nullopt, u"Leftovers"_s);

    const std::shared_ptr<JumpBackInState> starter = jumpBackIn().get(u"starter"_s);
    const std::shared_ptr<JumpBackInState> soups = jumpBackIn().get(u"soups"_s);
    waitForData(*starter);
    waitForData(*soups);

    // Plans come first by their time, 8:00 before 12:00, then the pins, then the viewed recipes.
    EXPECT_EQ(entries(*starter), (QStringList { u"other-cookbook:plan"_s, u"all-three:plan"_s, u"pinned:pin"_s, u"viewed:recent"_s }));
    // Today's plan is the same for every cookbook.
    EXPECT_EQ(entries(*soups), (QStringList { u"other-cookbook:plan"_s, u"all-three:plan"_s }));
}

TEST_F(LibraryProvidersTest, OnlyTheFourQuickAccessSettingsRecomputeTheList)
{
    insertRecipe({ .id = u"pinned"_s, .cookbookId = u"starter"_s, .isPinned = true });
    const std::shared_ptr<JumpBackInState> list = jumpBackIn().get(u"starter"_s);
    waitForData(*list);
    forgetStatements();

    m_settings.setShowSurpriseMe(false);
    m_settings.setWeekStartDay(3);
    EXPECT_EQ(readsOf(u"is_pinned = 1"_s), 0);

    m_settings.setQuickAccessHistoryCount(5);
    // The history count has no bearing on the pins, but a change of it makes the whole list again,
    // so the pins are read exactly once more.
    EXPECT_EQ(readsOf(u"is_pinned = 1"_s), 1);
}

// A change of the recipes makes the list again from its parts, each a short read, never from a read
// of the cookbook's whole list of recipes.
TEST_F(LibraryProvidersTest, AChangeOfTheRecipesRecomputesTheListWithoutReadingTheCookbook)
{
    insertRecipe({ .id = u"pinned"_s, .cookbookId = u"starter"_s, .isPinned = true });
    const std::shared_ptr<JumpBackInState> list = jumpBackIn().get(u"starter"_s);
    waitForData(*list);
    ASSERT_EQ(entries(*list), QStringList { u"pinned:pin"_s });

    insertRecipe({ .id = u"seen"_s, .cookbookId = u"starter"_s, .lastViewedAt = today(9) });

    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(*list) == QStringList { u"pinned:pin"_s, u"seen:recent"_s }; }));
    settle();
    // Nothing was forgotten since the set-up, so this covers the first load as well as the
    // recomputation. Holding the lock keeps the list still while it is walked.
    const QMutexLocker lock(&m_statementsLock);
    for (const QString &sql : std::as_const(m_statements)) {
        // This ordering is the mark of a read of the cookbook's whole list.
        EXPECT_FALSE(sql.contains(u"ORDER BY title"_s)) << sql.toStdString();
    }
}

TEST_F(LibraryProvidersTest, PastLocalMidnightYesterdaysPlanIsGone)
{
    // The night the clocks go forward: this day has 23 hours.
    m_clock.setDateTime(QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59, 800)));
    insertRecipe({ .id = u"sunday"_s, .cookbookId = u"starter"_s });
    insertRecipe({ .id = u"monday"_s, .cookbookId = u"starter"_s });
    plan(u"p1"_s, today(19), u"sunday"_s);
    plan(u"p2"_s, QDateTime(QDate(2024, 3, 11), QTime(8, 0)), u"monday"_s);
    const std::shared_ptr<JumpBackInState> list = jumpBackIn().get(u"starter"_s);
    waitForData(*list);
    ASSERT_EQ(entries(*list), QStringList { u"sunday:plan"_s });

    // From 23:59:59.800 this leads to 00:00:00.200 on Monday. A day taken as 24 hours from its
    // start would last until 01:00 on Monday and keep Sunday's plan too long.
    m_clock.advanceMillis(400);

    EXPECT_TRUE(QTest::qWaitFor([&] { return entries(*list) == QStringList { u"monday:plan"_s }; }, 2000)) << entries(*list).join(u", ").toStdString();
}

TEST_F(LibraryProvidersTest, ACookbooksListIsLetGoWithItsLastHolderAndMadeAfreshAfter)
{
    std::shared_ptr<JumpBackInState> first = jumpBackIn().get(u"starter"_s);
    EXPECT_EQ(jumpBackIn().get(u"starter"_s), first);
    // Watches the object without holding it, so it does not keep the list alive.
    const QPointer<JumpBackInState> watched = first.get();

    first.reset();

    // The family itself holds no share: the list is destroyed with its last holder, at once and
    // without waiting for events.
    EXPECT_TRUE(watched.isNull());
    const std::shared_ptr<JumpBackInState> again = jumpBackIn().get(u"starter"_s);
    waitForData(*again);
}

TEST_F(LibraryProvidersTest, WithoutASelectedCookbookTheRecentRecipesAreStartersOwn)
{
    insertRecipe({ .id = u"viewed"_s, .cookbookId = u"starter"_s, .lastViewedAt = today(9) });
    insertRecipe({ .id = u"elsewhere"_s, .cookbookId = u"soups"_s, .lastViewedAt = today(10) });
    insertRecipe({ .id = u"never-viewed"_s, .cookbookId = u"starter"_s });
    // With nothing selected the list falls back to "starter". The recipe in "soups" was viewed
    // later and would come first if all cookbooks were read.
    m_selected.setId(std::nullopt);

    waitForData(cookbooks().allRecentRecipes());

    EXPECT_EQ(ids(cookbooks().allRecentRecipes()), QStringList { u"viewed"_s });

    m_selected.setId(u"soups"_s);
    // The same provider follows the selection, so the list changes without being asked for anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(cookbooks().allRecentRecipes()) == QStringList { u"elsewhere"_s }; }));
}

TEST_F(LibraryProvidersTest, TheRecentListHoldsAtMostAHundredNewestFirst)
{
    QCoro::waitFor(m_providers->database().run([this](Executor &executor) {
        // Recipe i was viewed i minutes before 12:00, under an id padded to three digits: r000 at
        // 12:00, r099 at 10:21 and r119 at 10:01. With a limit of 100, r100 to r119 drop out.
        for (int i = 0; i < 120; ++i) {
            RecipesTable::insert(executor,
                { .id = u"r%1"_s.arg(i, 3, 10, QChar(u'0')), .cookbookId = u"starter"_s, .title = u"R"_s, .lastViewedAt = today(12).addSecs(-60 * i) });
        }
    }));

    waitForData(cookbooks().allRecentRecipes());

    const QStringList recent = ids(cookbooks().allRecentRecipes());
    // Ends the test if the size is wrong, as first() and last() need a list that is not empty.
    ASSERT_EQ(recent.size(), CookbookRecipeProviders::recentLimit);
    EXPECT_EQ(recent.first(), u"r000"_s);
    EXPECT_EQ(recent.last(), u"r099"_s);
}

} // namespace
} // namespace bw::test
