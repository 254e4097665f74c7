/*
 * Checks how a stored recipe is sent out for rewriting and how the answer is merged back. The
 * first tests call the static helpers directly: matching photos to steps, splitting steps into
 * words, merging notes and parsing the answer. The fixture then seeds a recipe in a library file,
 * and its tests build the outgoing text or run parsed answers through applyEnhancement and read
 * the rows back. What the seed rows contain decides the expected results, so a change to them
 * affects the tests below.
 */
#include "tests/services/import/assistant/aiimportfixture.h"

#include "app/database/daos/recipedao.h"
#include "app/services/import/assistant/aiimportservice.h"
#include "app/utils/json.h"

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::AiImportTest;

// The failure must not be null, since rethrowing a null pointer is undefined. Callers stream this
// into an assertion, which evaluates it only when there is a failure to describe.
std::string whatOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

AiPhotoStep step(const QString &text, bool photo = false)
{
    // The photo path takes the first three characters of the text: "Whisk eggs" gives
    // "/p/Whi.jpg". Matching reports only positions, so the path itself never shows in an expected
    // result.
    return { text, photo ? std::optional(u"/p/"_s + text.left(3) + u".jpg"_s) : std::nullopt, std::nullopt };
}

struct MatchCase
{
    const char *name;
    QList<AiPhotoStep> oldSteps;
    QStringList newTexts;
    // Maps the index of a new step to the index of the old step whose photo it receives. Old steps
    // without a photo do not appear.
    QMap<qsizetype, qsizetype> expected;
};

TEST(AiStepPhotos, FollowTheirStepsWords)
{
    // With equal counts position wins over wording: the photo of "Whisk eggs" stays at 0 although
    // the same words now stand at 1. With unequal counts the words decide. In the fourth case old
    // steps 1 and 2 both fit new step 1; old 2 matches it exactly and keeps it, so old 1 goes to
    // new step 0, which keeps the photos in order. In the third case the winner already holds step
    // 0, so the loser goes to step 1.
    const QList<MatchCase> cases = {
        { "equal lengths keep positions", { step(u"Whisk eggs"_s, true), step(u"Bake"_s) }, { u"Serve"_s, u"Whisk eggs"_s }, { { 0, 0 } } },
        { "a new step in front",
            { step(u"Whisk the eggs with sugar"_s, true), step(u"Bake in the oven"_s) },
            { u"Preheat the oven to 180"_s, u"Whisk the eggs with the sugar until pale"_s, u"Bake in the oven for 30 minutes"_s },
            { { 1, 0 } } },
        { "two photos want one step: the cheaper keeps it, the other moves on its side",
            { step(u"stir onions slowly"_s, true), step(u"stir onions with garlic"_s, true), step(u"serve warm"_s) },
            { u"stir onions with garlic"_s, u"serve warm plates"_s },
            { { 0, 1 }, { 1, 0 } } },
        { "the loser moves before the winner when it came before it",
            { step(u"chop herbs finely"_s), step(u"stir onions slowly"_s, true), step(u"stir onions with garlic"_s, true), step(u"serve warm"_s) },
            { u"chop herbs"_s, u"stir onions with garlic"_s, u"serve warm plates"_s },
            { { 0, 1 }, { 1, 2 } } },
        { "no shared words still places every photo",
            { step(u"aaa"_s, true), step(u"bbb"_s, true) },
            { u"xxx"_s, u"yyy"_s, u"zzz"_s },
            { { 0, 0 }, { 1, 1 } } },
        { "no photos", { step(u"aaa"_s), step(u"bbb"_s) }, { u"aaa"_s }, {} },
        { "no new steps", { step(u"aaa"_s, true) }, {}, {} },
    };
    for (const MatchCase &c : cases) {
        EXPECT_EQ(AiImportService::matchStepPhotos(c.oldSteps, c.newTexts), c.expected) << c.name;
    }
}

TEST(AiStepPhotos, LongListsGoByPosition)
{
    QList<AiPhotoStep> oldSteps;
    QStringList newTexts;
    for (int i = 0; i < 201; ++i) {
        oldSteps.append(step(u"step %1"_s.arg(i), i == 5));
        newTexts.append(u"other %1"_s.arg(i));
    }
    // Makes the counts differ, 201 against 202, so the equal-length rule cannot account for the
    // photo staying at 5.
    newTexts.append(u"extra"_s);
    EXPECT_EQ(AiImportService::matchStepPhotos(oldSteps, newTexts), (QMap<qsizetype, qsizetype> { { 5, 5 } }));
}

TEST(AiStepPhotos, WordsOfSpacedAndUnspacedScripts)
{
    // Words are lowercased and stripped of punctuation, and "it" and "in" drop out beside longer
    // words. A text made only of such short words keeps them, as "Do it" shows, so it does not end
    // up with an empty set.
    EXPECT_EQ(AiImportService::stepWords(u"Stir it in, then BAKE."_s), (QSet<QString> { u"stir"_s, u"then"_s, u"bake"_s }));
    EXPECT_EQ(AiImportService::stepWords(u"Do it"_s), (QSet<QString> { u"do"_s, u"it"_s }));
    EXPECT_EQ(AiImportService::stepWords(u"煮る"_s), (QSet<QString> { u"煮る"_s }));
    // Text without spaces is cut into overlapping pairs of characters: four characters give three
    // pairs, and the two characters above give one.
    EXPECT_EQ(AiImportService::stepWords(u"卵を焼く"_s), (QSet<QString> { u"卵を"_s, u"を焼"_s, u"焼く"_s }));
}

TEST(AiEnhanceNotes, MergeWithoutRepeating)
{
    // Notes that differ only in whitespace count as equal, and the old spacing is kept. A new note
    // that already contains the old one replaces it; an unrelated one is appended after a blank
    // line. Blank notes on both sides give no value rather than an empty string.
    EXPECT_EQ(AiImportService::mergeNotes(u"Keep  cold.\nServe"_s, u"Keep cold. Serve"_s), u"Keep  cold.\nServe"_s);
    EXPECT_EQ(AiImportService::mergeNotes(u"Keep cold."_s, u"Keep cold. Lasts a week."_s), u"Keep cold. Lasts a week."_s);
    EXPECT_EQ(AiImportService::mergeNotes(u"Keep cold."_s, u"Great with rice."_s), u"Keep cold.\n\nGreat with rice."_s);
    EXPECT_EQ(AiImportService::mergeNotes(u"  "_s, std::nullopt), std::nullopt);
    EXPECT_EQ(AiImportService::mergeNotes(std::nullopt, u" New "_s), u"New"_s);
}

TEST(AiEnhanceAnswer, IsCheckedAndKeepsOnlyBuiltInTaxonomy)
{
    const Json recipe = AiImportService::parseSingleEnhancedRecipe(
        uR"({"title": "Soup", "course": "Brunchy", "category": "Soup, Stuff", "ingredients": [{"name": "w"}], "steps": [{"instruction": "a"}]})"_s);
    // An unknown course becomes null instead of failing the whole answer, while the category
    // string comes through unchanged.
    EXPECT_TRUE(recipe["course"].is_null());
    EXPECT_EQ(recipe["category"], "Soup, Stuff");

    // Returns the message of a format error, or an empty string when parsing succeeds. Other
    // exception types pass through and fail the test.
    const auto failure = [](const QString &text) {
        try {
            (void)AiImportService::parseSingleEnhancedRecipe(text);
        } catch (const fileimport::FormatError &error) {
            return error.message();
        }
        return QString();
    };
    EXPECT_EQ(failure(u"[]"_s), u"That didn't look like valid recipe JSON."_s);
    EXPECT_EQ(failure(uR"({"title": "Soup", "ingredients": [{"name": "w"}]})"_s), u"Missing required field: \"steps\" (must be an array)"_s);
}

// Runs enhancements against a real library file holding one recipe with three ingredients, two
// steps and two links.
class AiEnhancement : public AiImportTest
{
protected:
    const QString recipeId = u"r1"_s;

    void SetUp() override
    {
        // The rows are chosen to tell outcomes apart. The double space in the notes shows whether
        // the old text survived. "Stock" and "stock" differ only in case, and their links carry
        // scales 2 and 3, so the scale reveals which link was kept. Only the first step has a
        // photo.
        run([this](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = recipeId,
                    .cookbookId = u"starter"_s,
                    .title = u"Old Soup"_s,
                    .servings = u"2"_s,
                    .prepTimeMinutes = 10,
                    .courseId = u"dessert"_s,
                    .notes = u"Keep  cold."_s });
            RecipesTable::insert(executor, { .id = u"stock"_s, .cookbookId = u"starter"_s, .title = u"Stock"_s });
            IngredientsTable::insert(executor, { .id = u"i0"_s, .recipeId = recipeId, .sortOrder = 0, .name = u"Stock"_s });
            IngredientsTable::insert(executor, { .id = u"i1"_s, .recipeId = recipeId, .sortOrder = 1, .name = u"stock"_s });
            IngredientsTable::insert(executor, { .id = u"i2"_s, .recipeId = recipeId, .sortOrder = 2, .name = u"Salt"_s });
            StepsTable::insert(executor,
                { .id = u"s0"_s, .recipeId = recipeId, .sortOrder = 0, .instruction = u"Whisk the eggs with sugar"_s, .imagePath = u"/photos/a.jpg"_s });
            StepsTable::insert(executor, { .id = u"s1"_s, .recipeId = recipeId, .sortOrder = 1, .instruction = u"Bake in the oven"_s });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = recipeId, .ingredientId = u"i0"_s, .linkedRecipeId = u"stock"_s, .scale = 2.0 });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = recipeId, .ingredientId = u"i1"_s, .linkedRecipeId = u"stock"_s, .scale = 3.0 });
        });
    }

    // Returns the exception that ended the enhancement, or null when it completed. The answer is
    // parsed before the task starts, so a format error leaves this method directly instead of
    // being returned.
    std::exception_ptr apply(const QString &answer, const QString &id)
    {
        // The lambda captures nothing and takes the recipe and id by value, so the coroutine owns
        // them while it is suspended. It awaits the void task and yields true, giving outcomeOf a
        // task with a result.
        return test::outcomeOf([](AppDatabase &database, Json recipe, QString id) -> QCoro::Task<bool> {
            QCoro::Task<void> task = AiImportService::applyEnhancement(database, std::move(recipe), std::move(id));
            co_await std::move(task);
            co_return true;
        }(database, AiImportService::parseSingleEnhancedRecipe(answer), id))
            .failure;
    }
};

TEST_F(AiEnhancement, TheBlobHoldsTheInstructionsAndTheRecipeInOrder)
{
    const Recipe recipe = recipeRow(recipeId);
    // Skipping two ingredients and one step leaves one of each, which keeps the expected JSON
    // short.
    const QString blob = AiImportService::buildEnhanceBlob(recipe, ingredients(recipeId).mid(2), steps(recipeId).mid(1));
    const qsizetype split = blob.indexOf(u"\n\nHERE IS THE RECIPE TO ENHANCE:\n"_s);
    ASSERT_GE(split, 0);
    const QStringList lines = blob.first(split).split(u'\n');
    ASSERT_EQ(lines.size(), 39);
    EXPECT_TRUE(lines[0].startsWith(u"You are reformatting an EXISTING recipe"_s));
    EXPECT_EQ(lines[14], u"  \"title\": \"Recipe Name\","_s);
    EXPECT_EQ(lines[24], u"    { \"amount\": null, \"unit\": null, \"name\": \"For the sauce\", \"notes\": \"__header__\" },"_s);
    EXPECT_EQ(lines[38], u"- Output valid JSON only — no markdown, no backticks, no commentary."_s);
    // The comparison is exact, so key order and indentation count. The course id "dessert" is
    // written as its display name, a missing description or source URL becomes an empty string,
    // and missing times and category become null.
    EXPECT_EQ(blob.sliced(split + QStringView(u"\n\nHERE IS THE RECIPE TO ENHANCE:\n").size()), uR"({
  "title": "Old Soup",
  "description": "",
  "servings": "2",
  "prepTimeMinutes": 10,
  "cookTimeMinutes": null,
  "course": "Dessert",
  "category": null,
  "sourceUrl": "",
  "notes": "Keep  cold.",
  "ingredients": [
    {
      "amount": null,
      "unit": null,
      "name": "Salt",
      "notes": null
    }
  ],
  "steps": [
    {
      "instruction": "Bake in the oven",
      "durationMinutes": null,
      "notes": null
    }
  ]
})"_s);
}

TEST_F(AiEnhancement, RewritesTheRecipeKeepingPhotosAndLinks)
{
    // Each field tries one merge rule: blank servings and a zero time must not overwrite stored
    // values, a stored course outlives the answer's, and the empty cook time and category are
    // filled in.
    const QString answer = uR"({"title": "New Soup", "servings": " ", "prepTimeMinutes": 0, "cookTimeMinutes": 40, "course": "Main Dish", "category": "Soup",
        "notes": "Keep cold.",
        "ingredients": [{"name": "For the soup", "notes": "header"}, {"amount": "1", "unit": "l", "name": "STOCK"}, {"name": "salt", "notes": " "}],
        "steps": [{"instruction": "The base", "notes": "__header__"}, {"instruction": "Preheat the oven to 180", "durationMinutes": 0},
                  {"instruction": "Whisk the eggs with the sugar until pale"}, {"instruction": "Bake in the oven for 30 minutes", "durationMinutes": 30}]})"_s;
    const std::exception_ptr failure = apply(answer, recipeId);
    ASSERT_FALSE(failure) << whatOf(failure);

    const Recipe recipe = recipeRow(recipeId);
    EXPECT_EQ(recipe.title(), u"New Soup"_s);
    EXPECT_EQ(recipe.servings(), u"2"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), 10);
    EXPECT_EQ(recipe.cookTimeMinutes(), 40);
    EXPECT_EQ(recipe.courseId(), u"dessert"_s);
    EXPECT_EQ(recipe.categoryId(), u"soup"_s);
    EXPECT_EQ(recipe.notes(), u"Keep  cold."_s);

    const QList<Ingredient> rows = ingredients(recipeId);
    ASSERT_EQ(rows.size(), 3);
    // The answer marked this row with "header"; it is stored in the same form as "__header__".
    EXPECT_EQ(rows[0].notes(), u"__header__"_s);
    // New ids come from the position in the answer, with header rows counted, so the line after
    // the header gets "r1_ing_1".
    EXPECT_EQ(rows[1].id(), recipeId + u"_ing_1"_s);
    EXPECT_EQ(rows[2].notes(), std::nullopt);
    // Links follow ingredient names without regard to case. Two old lines match the single
    // "STOCK", and the first one's link wins, hence scale 2.
    const QList<RecipeLink> kept = links(recipeId);
    ASSERT_EQ(kept.size(), 1) << "only the first of two same-named ingredients has a match";
    EXPECT_EQ(kept[0].ingredientId(), recipeId + u"_ing_1"_s);
    EXPECT_EQ(kept[0].scale(), 2.0);

    const QList<Step> stepRows = steps(recipeId);
    ASSERT_EQ(stepRows.size(), 4);
    EXPECT_EQ(stepRows[0].notes(), u"__header__"_s);
    EXPECT_EQ(stepRows[0].imagePath(), std::nullopt);
    EXPECT_EQ(stepRows[1].imagePath(), std::nullopt);
    EXPECT_EQ(stepRows[1].durationMinutes(), std::nullopt);
    EXPECT_EQ(stepRows[2].id(), recipeId + u"_step_2"_s);
    // Two old steps against four new ones means matching by words, so the photo moves from old
    // step 0 to new step 2, past the header and the added preheating step.
    EXPECT_EQ(stepRows[2].imagePath(), u"/photos/a.jpg"_s);
    EXPECT_EQ(stepRows[3].durationMinutes(), 30);
}

TEST_F(AiEnhancement, ARecipeWithoutACourseTakesTheAnswers)
{
    // Clears the seeded course, which would otherwise be kept over the answer's.
    execute(u"UPDATE recipes SET course_id = NULL WHERE id = ?"_s, { recipeId });
    ASSERT_FALSE(apply(uR"({"title": "x", "course": "Main Dish", "ingredients": [{"name": "w"}], "steps": [{"instruction": "a"}]})"_s, recipeId));
    EXPECT_EQ(recipeRow(recipeId).courseId(), u"main"_s);
}

TEST_F(AiEnhancement, AnUnknownRecipeIsReportedAndNothingChanges)
{
    const std::exception_ptr failure = apply(uR"({"title": "x", "ingredients": [{"name": "w"}], "steps": [{"instruction": "a"}]})"_s, u"missing"_s);
    EXPECT_TRUE(test::exceptionAs<RecipeNotFoundError>(failure).has_value());
    // The failed call must leave no ingredient rows under the unknown id, and the seeded recipe
    // must keep its title.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ingredients WHERE recipe_id = 'missing'"_s), 0);
    EXPECT_EQ(recipeRow(recipeId).title(), u"Old Soup"_s);
}

} // namespace
} // namespace bw
