/*
 * Runs the recipe screen's model against a database file in a test folder, with a fake clock and
 * timers that the tests move by hand. A test writes rows straight into the database, opens a model
 * on them, and lets the event loop run until loading ends or a signal arrives. It then checks the
 * model's state or reads the row back past the model. Signal spies have to exist before the wait
 * that depends on them. The last test needs none of this and checks the layout choice from plain
 * widths.
 */
#include "app/database/appdatabase.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/ui/screens/recipe/recipescreenlayout.h"
#include "app/ui/screens/recipe/recipescreenmodel.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasesettling.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// Models are locals of the test bodies, so they are destroyed before the database and timers that
// were passed to them.
class RecipeScreenModelTest : public testing::Test
{
protected:
    // Overwrites the cookbook id with "starter", whatever the caller set, so cases list just the
    // fields they are about. Blocks until the insert has finished.
    void insertRecipe(const RecipesCompanion &recipe)
    {
        QCoro::waitFor(m_database.run([recipe](Executor &executor) {
            RecipesCompanion row = recipe;
            row.cookbookId = u"starter"_s;
            RecipesTable::insert(executor, row);
        }));
    }
    // Builds ids as recipe id, "_ing_" and position, and uses the position as sort order. The
    // fifth name for "soup" becomes "soup_ing_4", an id the link test relies on.
    void insertIngredients(const QString &recipeId, const QStringList &names)
    {
        QCoro::waitFor(m_database.run([recipeId, names](Executor &executor) {
            for (int i = 0; i < names.size(); ++i) {
                IngredientsTable::insert(
                    executor, { .id = QString(recipeId + u"_ing_"_s + QString::number(i)), .recipeId = recipeId, .sortOrder = i, .name = names.at(i) });
            }
        }));
    }
    // Reads the row directly, so a test can tell what was saved from what a model merely holds in
    // memory.
    std::optional<Recipe> stored(const QString &id)
    {
        return QCoro::waitFor(m_database.run([id](Executor &executor) { return RecipeDao(executor).getRecipeById(id); }));
    }
    // Returns while the reads are still under way. Callers wait with loaded() or attach a spy and
    // wait for its signal.
    std::unique_ptr<RecipeScreenModel> openScreen(RecipeScreenModel::Options options)
    {
        auto model = std::make_unique<RecipeScreenModel>(m_database, m_timers, std::move(options));
        model->open();
        return model;
    }
    // Lets the reads on their way arrive.
    static bool loaded(const RecipeScreenModel &model)
    {
        // Keeps the event loop running while it waits and returns false after five seconds, so
        // callers wrap it in an assertion instead of reading a half-loaded model.
        return QTest::qWaitFor([&model] { return !model.isLoading(); }, 5000);
    }
    void settle()
    {
        settleDatabase(m_database);
    }

    // The order of these members matters: the database is built from the folder's path and the
    // clock, and members are destroyed in reverse, so the database goes before both.
    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    AppDatabase m_database { m_folders.base() + u"/library.sqlite"_s, m_clock };
    ManualTimers m_timers;
};

// The linked ingredient is inserted last, with sort order 4, yet must come first. The other four
// keep their stored order behind it.
TEST_F(RecipeScreenModelTest, ReadsTheRecipeWithItsRowsLinkedOnesFirst)
{
    insertRecipe({ .id = u"soup"_s, .title = u"Soup"_s, .servings = u"4"_s });
    insertRecipe({ .id = u"stock"_s, .title = u"Stock"_s });
    insertIngredients(u"soup"_s, { u"Vegetables"_s, u"onion"_s, u"carrot"_s, u"leek"_s, u"stock"_s });
    // The link is keyed by the ingredient's generated id, so "stock" has to stay at index 4 of the
    // list above.
    QCoro::waitFor(m_database.run([](Executor &executor) {
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"soup_ing_4"_s, .linkedRecipeId = u"stock"_s });
    }));

    const auto model = openScreen({ .recipeId = u"soup"_s });
    ASSERT_TRUE(loaded(*model));

    EXPECT_EQ(model->recipe()->title(), u"Soup"_s);
    EXPECT_EQ(model->ingredients().size(), 5);
    QStringList order;
    for (const Ingredient &ingredient : model->sortedIngredients()) {
        order.append(ingredient.name());
    }
    EXPECT_EQ(order, (QStringList { u"stock"_s, u"Vegetables"_s, u"onion"_s, u"carrot"_s, u"leek"_s }));
}

// A row with a deletion time and an id that was never inserted must behave alike. A full screen
// asks to leave, an embedded pane asks to be closed.
TEST_F(RecipeScreenModelTest, AMissingOrTrashedRecipeLeavesOrClosesThePane)
{
    insertRecipe({ .id = u"gone"_s, .title = u"Gone"_s, .deletedAt = QDateTime::fromMSecsSinceEpoch(1, Qt::UTC) });
    for (const QString &id : { u"gone"_s, u"never"_s }) {
        const auto full = openScreen({ .recipeId = id });
        QSignalSpy left(full.get(), &RecipeScreenModel::leaveRequested);
        EXPECT_TRUE(left.wait(5000)) << id.toStdString();
        // Loading never ends for such a recipe, so loaded() would run into its timeout here. The
        // signal is what to wait for.
        EXPECT_TRUE(full->isLoading());

        const auto pane = openScreen({ .recipeId = id, .embedded = true });
        QSignalSpy closed(pane.get(), &RecipeScreenModel::closeRequested);
        // Attached before the wait below, so a leave request sent alongside the close request
        // would be counted.
        QSignalSpy paneLeft(pane.get(), &RecipeScreenModel::leaveRequested);
        EXPECT_TRUE(closed.wait(5000)) << id.toStdString();
        EXPECT_EQ(paneLeft.size(), 0);
    }
}

// One planned count and servings text, with the scale the screen must open at.
struct PlannedCase
{
    std::optional<int> planned;
    std::optional<QString> servings;
    double scale;
};

// Adds the parameter interface to the database fixture. TestWithParam would bring in a second
// testing::Test base.
class PlannedServings : public RecipeScreenModelTest, public testing::WithParamInterface<PlannedCase>
{
};

// The meal planner's rule stands in here as the plain quotient of the first number.
double quotient(int planned, const std::optional<QString> &servings)
{
    // Takes the text before the first space, so "4 servings" gives 4. Missing, empty or
    // non-numeric text gives 0.
    const double count = servings ? servings->section(u' ', 0, 0).toDouble() : 0;
    // The guard avoids a division by zero and falls back to the unscaled recipe.
    return count > 0 ? planned / count : 1;
}

// The comparison is exact, so the rounding shows: 2 planned of 3 is 0.66666..., and the model must
// hold 0.6667. Six planned of 4 gives 1.5 unchanged.
TEST_P(PlannedServings, OpenAtThePlannedScaleRoundedToFourDecimals)
{
    insertRecipe({ .id = u"r"_s, .title = u"R"_s, .servings = GetParam().servings });
    const auto model = openScreen({ .recipeId = u"r"_s, .plannedServings = GetParam().planned, .plannedServingsScale = quotient });
    ASSERT_TRUE(loaded(*model));
    EXPECT_EQ(model->scale(), GetParam().scale);
}

// The last three cases stay at 1 because there is no planned count, an empty servings text, or no
// servings at all.
INSTANTIATE_TEST_SUITE_P(Servings,
    PlannedServings,
    testing::Values(PlannedCase { 6, u"4 servings"_s, 1.5 },
        PlannedCase { 2, u"3"_s, 0.6667 },
        PlannedCase { std::nullopt, u"4"_s, 1 },
        PlannedCase { 6, u""_s, 1 },
        PlannedCase { 6, std::nullopt, 1 }));

// The screen opens at 6 / 4 = 1.5 in metric, and the user then picks 2 and no conversion. A reload
// that applied the opening options again would bring back 1.5 and metric.
TEST_F(RecipeScreenModelTest, AReloadKeepsTheUsersScaleAndConversion)
{
    insertRecipe({ .id = u"r"_s, .title = u"Before"_s, .servings = u"4"_s });
    const auto model = openScreen({ .recipeId = u"r"_s, .plannedServings = 6, .conversion = UnitConversion::ToMetric, .plannedServingsScale = quotient });
    ASSERT_TRUE(loaded(*model));
    ASSERT_EQ(model->scale(), 1.5);
    model->setScale(2);
    model->setConversion(UnitConversion::None);
    // Changes the title behind the model's back, so the new title can only reach it through the
    // reload.
    QCoro::waitFor(m_database.run([](Executor &executor) { RecipeDao(executor).updateRecipeFields(u"r"_s, { .title = u"After"_s }); }));

    // Created after the setters, so a signal from them cannot satisfy the wait, and before the
    // reload, so its signal is not missed.
    QSignalSpy changed(model.get(), &RecipeScreenModel::recipeChanged);
    model->reload();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(model->recipe()->title(), u"After"_s);
    EXPECT_EQ(model->scale(), 2);
    EXPECT_EQ(model->conversion(), UnitConversion::None);
}

TEST_F(RecipeScreenModelTest, TogglesTheFavouriteAndReadsAgain)
{
    insertRecipe({ .id = u"r"_s, .title = u"R"_s });
    const auto model = openScreen({ .recipeId = u"r"_s });
    ASSERT_TRUE(loaded(*model));
    QSignalSpy changed(model.get(), &RecipeScreenModel::recipeChanged);
    model->toggleFavorite();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(model->recipe()->isFavorite());
    EXPECT_TRUE(stored(u"r"_s)->isFavorite());
}

// One screen is left after two seconds and must not count as viewed, even when its time would have
// run out later. The other stays past three seconds.
TEST_F(RecipeScreenModelTest, MarksTheRecipeViewedAfterThreeSecondsOnly)
{
    insertRecipe({ .id = u"short"_s, .title = u"Short"_s });
    insertRecipe({ .id = u"long"_s, .title = u"Long"_s });
    const QDateTime updatedBefore = stored(u"long"_s)->updatedAt();
    // Moves the clock on, so that a write that also touched updatedAt would produce a different
    // time and fail the comparison below.
    m_clock.advanceMillis(60000);

    auto brief = openScreen({ .recipeId = u"short"_s });
    m_timers.advance(2s);
    brief->leave();
    brief.reset();
    m_timers.advance(5s);

    const auto stay = openScreen({ .recipeId = u"long"_s });
    m_timers.advance(3s);
    // Going far past the mark shows that nothing is left running, which the pending count at the
    // end confirms.
    m_timers.advance(10s);
    // The view mark is written without a signal the test could wait for, so the database has to
    // settle before the rows are read.
    settle();

    EXPECT_FALSE(stored(u"short"_s)->lastViewedAt().has_value());
    ASSERT_TRUE(stored(u"long"_s)->lastViewedAt().has_value());
    EXPECT_EQ(stored(u"long"_s)->lastViewedAt()->toMSecsSinceEpoch(), m_clock.nowMillis());
    EXPECT_EQ(stored(u"long"_s)->updatedAt(), updatedBefore);
    EXPECT_EQ(m_timers.pending(), 0);
}

// The bad text is valid JSON, but its calories are a string instead of a number. The recipe must
// still load, with one diagnostic line and no nutrition.
TEST_F(RecipeScreenModelTest, AnUnreadableNutritionJsonShowsTheRecipeWithoutNutrition)
{
    insertRecipe({ .id = u"bad"_s, .title = u"Bad"_s, .nutritionJson = u"{\"calories\": \"250\"}"_s });
    insertRecipe({ .id = u"good"_s, .title = u"Good"_s, .nutritionJson = u"{\"calories\": 412.5}"_s });
    // Has to exist before the screen opens, or the message logged during loading would be missed.
    DiagnosticCapture capture;
    const auto bad = openScreen({ .recipeId = u"bad"_s });
    ASSERT_TRUE(loaded(*bad));
    EXPECT_FALSE(bad->nutrition().has_value());
    const QStringList lines = capture.lines();
    // Stops the test on an empty list, because first() must not be called on one.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(u"Failed to parse nutrition JSON: "_s)) << lines.first().toStdString();

    const auto good = openScreen({ .recipeId = u"good"_s });
    ASSERT_TRUE(loaded(*good));
    EXPECT_EQ(good->nutrition()->value(NutritionData::Calories), 412.5);
}

TEST(RecipeScreenLayout, ChoosesColumnsAndTheCookBarByWidth)
{
    using recipescreen::layoutFor;
    // A 1280 window with the expanded sidebar offers its body about a thousand.
    EXPECT_EQ(layoutFor(1280, 1000, false), (recipescreen::Layout { .cookBar = false, .twoColumns = true }));
    // The body is well above 640 here and still gets one column, so the window's width counts as
    // well.
    EXPECT_EQ(layoutFor(850, 850, false), (recipescreen::Layout { .cookBar = true, .twoColumns = false }));
    EXPECT_EQ(layoutFor(1000, 600, true), (recipescreen::Layout { .cookBar = false, .twoColumns = false }));
    // With a 900 window, 640 is the first body width with two columns, and 639 falls back to one.
    EXPECT_EQ(layoutFor(900, 640, false).twoColumns, true);
    EXPECT_EQ(layoutFor(900, 639, false).twoColumns, false);
}

} // namespace
} // namespace bw::test
