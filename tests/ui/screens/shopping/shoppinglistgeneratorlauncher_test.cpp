/*
 * Runs the launcher that resolves recipes in the background and then opens a shopping list
 * generator, against a real database in test folders. Each launch takes a caller object and
 * returns while loading is still on; the tests then spin the event loop until loading ends or a
 * signal arrives. From there they check which outcome came: a generator, nothing planned, a
 * failure, or silence because the caller is gone. The fixture's clock, preferences and pantry are
 * fakes, so only the database work is real.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/emptypantry.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The order of the members matters: the databases are built from the folders and the clock, and
// the launcher from the four members before it. Destruction runs the other way, so the launcher
// goes first.
class GeneratorLauncher : public testing::Test
{
protected:
    // 2024-03-10 12:00:00 UTC.
    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    test::EmptyPantry pantry;
    ShoppingListGeneratorLauncher launcher { { databases, preferences, clock, pantry } };

    // The soup is written for 4 servings, the base against which planned servings are scaled. It
    // has no ingredient lines, as these tests look only at recipes and their scales.
    void SetUp() override
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMillis(), Qt::UTC);
        QCoro::waitFor(databases.database().run([now](Executor &executor) {
            RecipesTable::insert(
                executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .servings = u"4"_s, .createdAt = now, .updatedAt = now });
        }));
    }

    // A meal on the local midnight of day: of the recipe, or a custom meal without one.
    void plan(const QString &id, QDate day, const std::optional<QString> &recipeId, std::optional<qint64> servings = std::nullopt)
    {
        const QDateTime date = day.startOfDay();
        QCoro::waitFor(databases.database().run([=](Executor &executor) {
            // Exactly one of customMeal and recipeId is set: a meal without a recipe becomes
            // "Leftovers".
            MealPlansTable::insert(executor,
                { .id = id,
                    .date = date,
                    .customMeal = recipeId ? std::nullopt : std::optional<QString>(u"Leftovers"_s),
                    .recipeId = recipeId,
                    .servings = servings });
        }));
    }

    void waitUntilLoaded()
    {
        // The flag is read again after each signal, and wait() runs the event loop that lets the
        // launch go on. A launch that hangs fails after five seconds instead of blocking the run.
        QSignalSpy loading(&launcher, &ShoppingListGeneratorLauncher::loadingChanged);
        while (launcher.isLoading()) {
            ASSERT_TRUE(loading.wait(5000));
        }
    }
};

TEST_F(GeneratorLauncher, OpensTheGeneratorOnceTheRecipesAreResolved)
{
    QObject caller;
    launcher.launchShoppingListGenerator(u"soup"_s, 1, &caller);
    EXPECT_TRUE(launcher.isLoading());
    waitUntilLoaded();

    ASSERT_NE(launcher.generator(), nullptr);
    EXPECT_EQ(launcher.generator()->result().nodes.size(), 1);
    // The spy's wait() counts only a signal that arrives after it was called, so the generator
    // must be let go later from the event loop, not inside exit().
    QSignalSpy changed(&launcher, &ShoppingListGeneratorLauncher::generatorChanged);
    launcher.generator()->exit();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(launcher.generator(), nullptr);
}

TEST_F(GeneratorLauncher, ACallerGoneMeanwhileOpensNothing)
{
    auto caller = std::make_unique<QObject>();
    QSignalSpy failed(&launcher, &ShoppingListGeneratorLauncher::failed);
    launcher.launchShoppingListGenerator(u"soup"_s, 1, caller.get());
    // Destroyed after the launch has begun but before the event loop has run again, so the result
    // arrives with nobody left to receive it. Loading must still end, and this does not count as a
    // failure.
    caller.reset();
    waitUntilLoaded();

    EXPECT_FALSE(launcher.isLoading()) << "no overlay is left";
    EXPECT_EQ(launcher.generator(), nullptr);
    EXPECT_TRUE(failed.isEmpty());
}

TEST_F(GeneratorLauncher, TheDaysOfThePlannerOpenTheirPlannedRecipes)
{
    // The seven days run from 11 to 17 March: the second meal is on the last day inside, and the
    // custom meal on the 13th has no recipe to resolve.
    const QDate monday(2024, 3, 11);
    plan(u"meal_1"_s, monday, u"soup"_s, 6);
    plan(u"meal_2"_s, monday.addDays(6), u"soup"_s);
    plan(u"meal_3"_s, monday.addDays(2), std::nullopt);
    // The Monday after is not part of the week.
    plan(u"meal_4"_s, monday.addDays(7), u"soup"_s);
    QObject caller;
    launcher.launchShoppingListGeneratorForDays(monday, 7, &caller);
    EXPECT_TRUE(launcher.isLoading());
    waitUntilLoaded();

    ASSERT_NE(launcher.generator(), nullptr);
    EXPECT_FALSE(launcher.generator()->offersMealPlan());
    const RecipeResolutionResult &result = launcher.generator()->result();
    // Both soup meals merge into one node. The scales add up, 6 / 4 + 1 = 2.5, and so do the
    // servings, 6 + 4 = 10; counting the fourth meal would give 3.5 and 14.
    ASSERT_EQ(result.nodes.size(), 1);
    // Planned for 6 of 4, and once as written.
    EXPECT_DOUBLE_EQ(result.nodes.first().scale, 2.5);
    EXPECT_EQ(result.nodes.first().plannedServings, 10);
}

TEST_F(GeneratorLauncher, DaysWithoutAPlannedRecipeOpenNothing)
{
    const QDate monday(2024, 3, 11);
    plan(u"meal_1"_s, monday, std::nullopt);
    // A day with only a custom meal ends in its own signal, so that the screen can tell it from a
    // failed read.
    QSignalSpy nothing(&launcher, &ShoppingListGeneratorLauncher::nothingPlanned);
    QObject caller;
    launcher.launchShoppingListGeneratorForDays(monday, 1, &caller);
    waitUntilLoaded();

    EXPECT_EQ(launcher.generator(), nullptr);
    EXPECT_EQ(nothing.size(), 1);
}

// A library that cannot be read: the banner says so in the language the program shows, and the
// reason (the database's words) goes only to the log.
TEST_F(GeneratorLauncher, AFailedReadShowsTheCatalogueMessageAndLogsTheReason)
{
    Catalogue catalogue(u"de"_s);
    // A second launcher, because the fixture's own one was given no catalogue. The catalogue is
    // declared before it and so outlives it.
    ShoppingListGeneratorLauncher german { { databases, preferences, clock, pantry, nullptr, &catalogue } };
    const QString banner = catalogue.texts().listGenResolveFailed();
    struct Case
    {
        const char *name;
        QString droppedTable;
        std::function<void(QObject *)> launch;
    };
    // The dropped tables stay dropped for the next case. In the second one the ingredients are
    // gone too, yet the log must name meal_plans, so the planned days have to be read first.
    const QList<Case> cases = {
        { "a recipe", u"ingredients"_s, [&german](QObject *caller) { german.launchShoppingListGenerator(u"soup"_s, 1, caller); } },
        { "the planned days", u"meal_plans"_s, [&german](QObject *caller) { german.launchShoppingListGeneratorForDays(QDate(2024, 3, 11), 7, caller); } },
    };
    for (const Case &c : cases) {
        const QString table = c.droppedTable;
        QCoro::waitFor(databases.database().run([table](Executor &executor) { executor.execute(u"DROP TABLE "_s + table); }));
        // The capture and the spy are new for each case, so the single log line and the first
        // signal belong to this launch alone.
        test::DiagnosticCapture log;
        QSignalSpy failed(&german, &ShoppingListGeneratorLauncher::failed);
        QObject caller;
        c.launch(&caller);
        ASSERT_TRUE(failed.wait(5000)) << c.name;

        // The user sees the catalogue's sentence alone; the table name is looked for in the log
        // line below.
        EXPECT_EQ(failed.at(0).at(0).toString(), banner) << c.name;
        EXPECT_EQ(german.generator(), nullptr) << c.name;
        const QStringList lines = log.linesOf(u"IngredientResolver");
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines.first().contains(u"Error resolving ingredients: "_s)) << c.name;
        EXPECT_TRUE(lines.first().contains(table)) << c.name << ": " << lines.first().toStdString();
    }
}

} // namespace
} // namespace bw
