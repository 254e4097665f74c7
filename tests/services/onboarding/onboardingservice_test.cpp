/*
 * Checks how the starter recipes get into a library and how the offer of them is remembered. The
 * seeding tests run OnboardingService::seedDefaultRecipes on a real database in temporary folders,
 * then read the tables back with SQL and the DAOs; several seed twice, because the second run must
 * respect what the first one left. The later tests need no database: they cover the two preference
 * flags, the mapping of category and course words to built-in ids, and the nutrition JSON of a
 * starter.
 */
#include "app/services/onboarding/onboardingservice.h"

#include "app/data/defaultrecipedata.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/services/onboarding/onboardingseeding.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <tuple>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using LinkTriple = std::tuple<QString, QString, QString, double>;

// Gives each test a database of its own with a fixed clock. The helpers wait for their jobs, so
// the statements of a test take effect in the order they are written.
class OnboardingSeeding : public testing::Test
{
protected:
    // 2024-03-10 12:00:00 UTC.
    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    // Built from the clock and the folders, so it must stay declared after both: members are
    // initialised in the order of their declaration and destroyed in reverse.
    AppDatabase database { folders.folders(), clock };

    StarterSeedResult seed()
    {
        return QCoro::waitFor(OnboardingService::seedDefaultRecipes(&database));
    }

    // Runs any job on the database and returns its value once it is done.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    // The query must give at least one row, since the result is dereferenced unchecked, and its
    // first column must be the number. SELECT COUNT(*) meets both.
    qint64 count(const QString &sql, const SqlValues &parameters = {})
    {
        return run([sql, parameters](Executor &executor) { return executor.selectFirst(sql, parameters)->values().first().toInteger(); });
    }

    QList<LinkTriple> links()
    {
        // Copies the fields out of the rows inside the job. The ORDER BY gives the list a fixed
        // order, so it can be compared with allStarterLinks directly.
        return run([](Executor &executor) {
            QList<LinkTriple> triples;
            for (const RecipeLink &link : RecipeLinksTable::select(executor, u"ORDER BY source_recipe_id, ingredient_id"_s)) {
                triples.append({ link.sourceRecipeId(), link.ingredientId(), link.linkedRecipeId(), link.scale() });
            }
            return triples;
        });
    }

    // Makes every insert of the row with this id fail as a full disk would.
    void failInsertOf(const QString &table, const QString &rowId)
    {
        // The table and the id are put into the text because a trigger's body in SQLite cannot
        // take bound parameters. ABORT makes the insert fail with the given message, and the
        // trigger stays in force until it is dropped.
        run([table, rowId](Executor &executor) {
            executor.execute(
                u"CREATE TRIGGER failing_insert BEFORE INSERT ON %1 WHEN NEW.id = '%2' BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s.arg(table, rowId));
        });
    }
};

// Listed in the order links() reads them, by recipe and then by ingredient id. A new link has to
// be put in its sorted place or the comparisons fail.
const QList<LinkTriple> allStarterLinks = {
    { u"default_lomo_saltado"_s, u"default_lomo_saltado_ing_17"_s, u"default_bearnaise_sauce"_s, 1.0 },
    { u"default_white_pizza"_s, u"default_white_pizza_ing_1"_s, u"default_pizza_dough"_s, 1.0 },
    { u"default_white_pizza"_s, u"default_white_pizza_ing_4"_s, u"default_white_pizza_sauce"_s, 1.0 },
};

TEST_F(OnboardingSeeding, AnEmptyLibraryGetsEveryStarterAndTheirLinks)
{
    const StarterSeedResult result = seed();

    EXPECT_EQ(result.inserted, 13);
    EXPECT_FALSE(result.hasFailed());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE cookbook_id = 'starter' AND deleted_at IS NULL"_s), 13);
    EXPECT_EQ(links(), allStarterLinks);
    // The links name the lines the starters use the other recipes on.
    const QList<Ingredient> pizza = run([](Executor &executor) { return RecipeDao(executor).getIngredientsForRecipe(u"default_white_pizza"_s); });
    // The positions 1 and 4 are the numbers at the end of the linked ids,
    // default_white_pizza_ing_1 and _ing_4. Moving an ingredient in the starter would shift them
    // and leave the link on the wrong line.
    EXPECT_EQ(pizza.at(1).name(), u"pizza dough ball"_s);
    EXPECT_EQ(pizza.at(4).name(), u"White pizza sauce"_s);
}

TEST_F(OnboardingSeeding, SeedingAgainAddsNothingAndIsNoFailure)
{
    seed();
    // Counted before the second run, because starters that are present could keep their recipe
    // rows and still gain their ingredients twice.
    const qint64 ingredientRows = count(u"SELECT COUNT(*) FROM ingredients"_s);

    const StarterSeedResult again = seed();

    EXPECT_EQ(again.inserted, 0);
    // Starters found in place are reported apart from inserted ones, and 0 inserted is not treated
    // as an error.
    EXPECT_EQ(again.alreadyPresent, 13);
    EXPECT_FALSE(again.hasFailed());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ingredients"_s), ingredientRows);
    EXPECT_EQ(links(), allStarterLinks);
}

TEST_F(OnboardingSeeding, ATrashedStarterStaysTrashedAndADeletedOneComesBack)
{
    seed();
    // Two ways of removing a starter: the soft delete keeps the row and sets deleted_at, while the
    // permanent one removes the row. Only a missing row lets the second seeding write the recipe
    // again.
    run([](Executor &executor) {
        RecipeDao recipes(executor);
        recipes.softDeleteRecipe(u"default_carbonara"_s);
        recipes.permanentlyDeleteRecipe(u"default_street_tacos"_s);
    });

    const StarterSeedResult again = seed();

    EXPECT_EQ(again.inserted, 1);
    // The trashed recipe counts as present, so 1 inserted and 12 present make up the 13.
    EXPECT_EQ(again.alreadyPresent, 12);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE id = 'default_carbonara' AND deleted_at IS NOT NULL"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE id = 'default_street_tacos' AND deleted_at IS NULL"_s), 1);
}

TEST_F(OnboardingSeeding, AStarterIsWrittenWithHeadingsCountedInItsRowIds)
{
    seed();
    const DefaultRecipeData &starter = defaultRecipes().first();
    // Pins the first starter, as the course, category and row ids expected below belong to this
    // recipe.
    ASSERT_EQ(starter.id, u"default_korean_beef_bowls"_s);
    // A task's value must be default-constructible, which a row record is not.
    const auto [found, ingredients, steps] = run([id = starter.id](Executor &executor) {
        RecipeDao recipes(executor);
        return std::tuple(recipes.getRecipeById(id), recipes.getIngredientsForRecipe(id), recipes.getStepsForRecipe(id));
    });
    ASSERT_TRUE(found);
    const Recipe &recipe = *found;

    EXPECT_EQ(recipe.cookbookId(), u"starter"_s);
    EXPECT_EQ(recipe.title(), starter.title);
    EXPECT_EQ(recipe.servings(), starter.servings);
    EXPECT_EQ(recipe.prepTimeMinutes(), starter.prepMinutes);
    EXPECT_EQ(recipe.courseId(), u"main"_s);
    EXPECT_EQ(recipe.categoryId(), u"chicken-steak-meat"_s);
    // The clock does not move by itself, so the time can be compared exactly.
    EXPECT_EQ(recipe.lastViewedAt(), clock.nowLocal());
    EXPECT_FALSE(recipe.isFavorite());
    EXPECT_FALSE(recipe.imagePath().has_value());

    // Must hold before the loop, which uses one position for both lists.
    ASSERT_EQ(ingredients.size(), starter.ingredients.size());
    for (qsizetype position = 0; position < ingredients.size(); ++position) {
        const Ingredient &row = ingredients[position];
        const DefaultIngredient &line = starter.ingredients[position];
        // Row ids come from the position in the whole list, headings included. Ids that skipped
        // headings would no longer agree with the ids the links name.
        EXPECT_EQ(row.id(), starter.id + u"_ing_"_s + QString::number(position));
        EXPECT_EQ(row.sortOrder(), position);
        EXPECT_EQ(row.name(), line.name);
        EXPECT_EQ(row.amount(), line.amount);
        EXPECT_EQ(row.unit(), line.unit);
        // A heading is an ordinary ingredient row marked by this text in its notes; other lines
        // have no notes at all.
        EXPECT_EQ(row.notes(), line.isHeading ? std::optional(u"__header__"_s) : std::nullopt) << row.id().toStdString();
    }
    // The first line is the heading "Sauce", so the first measured line is row 1.
    EXPECT_EQ(ingredients[0].notes(), u"__header__"_s);
    EXPECT_EQ(ingredients[1].id(), u"default_korean_beef_bowls_ing_1"_s);

    ASSERT_EQ(steps.size(), starter.steps.size());
    // Steps are numbered from 0, so the last id ends in the size minus 1.
    EXPECT_EQ(steps.last().id(), starter.id + u"_step_"_s + QString::number(starter.steps.size() - 1));
    EXPECT_EQ(steps.last().instruction(), starter.steps.last());
}

// Each starter was its own transaction: a failure in the middle left some of them, and only the log
// told of the others.
TEST_F(OnboardingSeeding, AFailureAnywhereLeavesNoStarterAndIsReported)
{
    // The dough, the twelfth of the thirteen, fails at its second step, after eleven whole starters and
    // its own recipe and ingredient rows were written.
    failInsertOf(u"steps"_s, u"default_pizza_dough_step_1"_s);
    test::DiagnosticCapture log;

    const StarterSeedResult result = seed();

    EXPECT_TRUE(result.hasFailed());
    EXPECT_EQ(result.inserted, 0);
    EXPECT_TRUE(result.error.contains(u"disk is full"_s)) << result.error.toStdString();
    // All four tables must be empty, not just steps: the rollback has to take back the finished
    // starters along with the half-written one.
    for (const QString &table : { u"recipes"_s, u"ingredients"_s, u"steps"_s, u"recipe_links"_s }) {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + table), 0) << table.toStdString();
    }
    // The failure is logged once for the whole run, not once for each starter.
    EXPECT_EQ(log.linesOf(u"Onboarding").size(), 1);

    // Nothing half-written stands in the way of trying again.
    run([](Executor &executor) { executor.execute(u"DROP TRIGGER failing_insert"_s); });
    // With the trigger gone the same call succeeds in full. A leftover recipe row would have been
    // counted as present and made inserted smaller than 13.
    const StarterSeedResult retried = seed();
    EXPECT_EQ(retried.inserted, 13);
    EXPECT_FALSE(retried.hasFailed());
    EXPECT_EQ(links(), allStarterLinks);
}

TEST_F(OnboardingSeeding, AClosedDatabaseAddsNothing)
{
    // Closed before seeding, so the job cannot run. The failure must come back in the result,
    // where the caller can read it.
    database.close();
    test::DiagnosticCapture log;

    const StarterSeedResult result = seed();

    EXPECT_EQ(result.inserted, 0);
    EXPECT_TRUE(result.hasFailed());
}

TEST(OnboardingFlags, EitherChoiceRecordsTheOfferAndTheFinishedIntroduction)
{
    // Each choice gets a new store, so the flags set by one cannot satisfy the checks of the
    // other.
    for (const bool added : { true, false }) {
        MemoryPreferences store;
        OnboardingService service(store);
        EXPECT_FALSE(service.hasOfferedDefaultRecipes());

        if (added) {
            service.completeOnboarding();
        } else {
            service.declineDefaultRecipes();
        }

        EXPECT_TRUE(service.hasOfferedDefaultRecipes()) << (added ? "added" : "declined");
        // Read from the store under their literal keys as well. Renaming a key would make existing
        // installations forget the choice, and the getter alone would not show it.
        EXPECT_EQ(store.boolean(u"default_recipes_offered"_s), true);
        EXPECT_EQ(store.boolean(u"onboarding_complete"_s), true);
    }
}

TEST(OnboardingMapping, CooksWordsBecomeBuiltInIdsIgnoringCase)
{
    struct Case
    {
        QString word;
        std::optional<QString> category;
        std::optional<QString> course;
    };
    // A word is looked up as a category and as a course independently, and may be known as both
    // ("Dessert"), as one ("Seafood" is the category fish) or as neither ("Lunch"). "ENTRÉE" shows
    // that ignoring case must work beyond ASCII, and "main " with its trailing space that words
    // are not trimmed.
    const Case cases[] = {
        { u"Seafood"_s, u"fish"_s, std::nullopt },
        { u"SEAFOOD"_s, u"fish"_s, std::nullopt },
        { u"Condiment"_s, u"sauce"_s, std::nullopt },
        { u"Beef"_s, u"chicken-steak-meat"_s, std::nullopt },
        { u"Tacos"_s, u"burrito-taco"_s, std::nullopt },
        { u"Pizza"_s, std::nullopt, std::nullopt },
        { u"Dessert"_s, u"dessert"_s, u"dessert"_s },
        { u"Sauce"_s, u"sauce"_s, u"sauce"_s },
        { u"Side Dish"_s, std::nullopt, u"side"_s },
        { u"Entrée"_s, std::nullopt, u"main"_s },
        { u"ENTRÉE"_s, std::nullopt, u"main"_s },
        // A course that is not built in is left out rather than invented.
        { u"Lunch"_s, std::nullopt, std::nullopt },
        // Whole words only.
        { u"main "_s, std::nullopt, std::nullopt },
        { QString(), std::nullopt, std::nullopt },
    };
    for (const Case &mapping : cases) {
        EXPECT_EQ(onboarding::mapCategory(mapping.word), mapping.category) << mapping.word.toStdString();
        EXPECT_EQ(onboarding::mapCourse(mapping.word), mapping.course) << mapping.word.toStdString();
    }
}

TEST(OnboardingNutrition, RealsKeepTheirPointAndTheKeysTheirOrder)
{
    DefaultRecipeData starter;
    // The values are chosen for their form: 250 is whole but must be written as the real 250.0,
    // while calculatedServings stays the integer 4. Nutrients left unset are written as 0.0 and
    // not omitted.
    starter.nutrition.calories = 250;
    starter.nutrition.protein = 12.5;
    starter.nutrition.water = 0.64;
    starter.nutrition.calculatedServings = 4;
    // Of these three lines one is a heading, so matchedIngredients and totalIngredients are both
    // 2.
    starter.ingredients = { { .name = u"Sauce"_s, .isHeading = true }, { .name = u"salt"_s }, { .name = u"pepper"_s } };

    const QString json = onboarding::starterNutritionJson(starter);

    EXPECT_TRUE(json.startsWith(u"{\"calories\":250.0,\"protein\":12.5,\"fat\":0.0,"_s)) << json.toStdString();
    EXPECT_TRUE(json.endsWith(
        u"\"water\":0.64,\"calculatedServings\":4,\"isEstimated\":true,\"servingSize\":\"1 serving\",\"matchedIngredients\":2,\"totalIngredients\":2}"_s))
        << json.toStdString();
    // Parsed again to read the keys as the JSON holds them; the checks above see just its
    // beginning and end.
    const std::optional<Json> parsed = parseJson(json).value;
    ASSERT_TRUE(parsed);
    QStringList keys;
    for (const auto &member : parsed->items()) {
        keys.append(QString::fromStdString(member.key()));
    }
    // The nutrients come first, in the order of defaultNutrients, followed by the five other keys.
    // A nutrient added to that table is expected here without a change to the test.
    QStringList expected;
    for (const DefaultNutrient &nutrient : defaultNutrients) {
        expected.append(nutrient.key.toString());
    }
    expected << u"calculatedServings"_s << u"isEstimated"_s << u"servingSize"_s << u"matchedIngredients"_s << u"totalIngredients"_s;
    EXPECT_EQ(keys, expected);
}

} // namespace
} // namespace bw
