/*
 * Seeds a real database in temporary folders, reads recipes back through readRecipeShareContent
 * and compares the shared text and the export file with exact strings or golden files. The
 * fixture's constructor writes the rows; several tests then change a row with plain SQL through
 * run before reading it again through content or text. Those reads go to the database anew, so a
 * change must be made before the call that should see it. The clock stands still, which keeps time
 * stamps the same from run to run. File names are tested apart, without a database.
 */
#include "app/services/recipeshare/recipeshareformats.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/l10n/catalogue.h"
#include "app/models/importedrecipe.h"
#include "app/providers/databaseproviders.h"
#include "app/services/import/engine/recipeimportengine.h"
#include "app/utils/json.h"
#include "tests/support/goldenfiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipeshare {
namespace {

// The macro must expand to a string literal, as QStringLiteral accepts nothing else. Tests append
// a slash and the file name.
const QString fixtures = QStringLiteral(BRINDLEWICK_SHARE_FIXTURES_DIR);

// Keeps null and empty apart: nullopt binds as SQL null, while an empty string is stored as an
// empty string. The servings cases rely on both.
SqlValue sqlOf(const std::optional<QString> &text)
{
    return text ? SqlValue(*text) : SqlValue(nullptr);
}

// A soup with every part filled in, two linked recipes (one without rows) and one in the trash, and a
// bare recipe beside it.
class RecipeShareFormatsTest : public ::testing::Test
{
protected:
    // Runs again for each test, since GoogleTest builds a fresh fixture every time, so rows
    // changed by one test don't reach the next. Rows go in parents first: cookbook, recipes, lines
    // and steps, then links, so an id is there before another row names it.
    RecipeShareFormatsTest()
    {
        run([this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Soups"_s, .createdAt = now });
            recipe(executor,
                { .id = u"soup"_s,
                    .title = u"Soup"_s,
                    .description = u"A warm soup.\nGood in winter."_s,
                    .servings = u"4"_s,
                    .prepTimeMinutes = 15,
                    .cookTimeMinutes = 30,
                    .sourceUrl = u"https://example.com/soup"_s,
                    .courseId = u"main"_s,
                    .categoryId = u"winter,quick"_s,
                    .rating = 4,
                    .notes = u"Keep it hot."_s,
                    .nutritionJson = uR"({"calories":120})"_s });
            recipe(executor, { .id = u"bread"_s, .title = u"Bread"_s });
            recipe(executor, { .id = u"stock"_s, .title = u"Stock"_s });
            recipe(executor, { .id = u"old"_s, .title = u"Old Crackers"_s, .deletedAt = now });
            recipe(executor, { .id = u"bare"_s, .title = u"Soup"_s });
            ingredient(executor, u"soup"_s, 0, u"2"_s, u"cups"_s, u"stock"_s);
            ingredient(executor, u"soup"_s, 1, std::nullopt, std::nullopt, u"salt"_s);
            // An empty amount, where the salt line above has a null one, so the golden files cover
            // both.
            ingredient(executor, u"soup"_s, 2, u""_s, u"pinch"_s, u"pepper"_s);
            ingredient(executor, u"soup"_s, 3, std::nullopt, std::nullopt, u"Topping"_s, u"__header__"_s);
            ingredient(executor, u"soup"_s, 4, u"4"_s, u"slices"_s, u"bread"_s);
            ingredient(executor, u"soup"_s, 5, u"1"_s, std::nullopt, u"crackers"_s);
            ingredient(executor, u"bread"_s, 0, u"500"_s, u"g"_s, u"flour"_s);
            // An absolute path inside this run's own folders, where the next step has a relative
            // one. The export writes null for it, so the changing folder name can't get into the
            // golden files.
            step(executor, u"soup"_s, 0, u"Boil the stock."_s, folders.path(u"images/boil.jpg"_s), 10);
            step(executor, u"soup"_s, 1, u"Serve hot."_s, u"steps/serve.jpg"_s, std::nullopt);
            step(executor, u"bread"_s, 0, u"Bake."_s, std::nullopt, 40);
            // These ids come from the order numbers given to ingredient above: renumbering a line
            // means changing its link too. Bread's link goes in before stock's although its line
            // comes later, and the tests expect Bread first.
            link(executor, u"soup_i4"_s, u"bread"_s);
            link(executor, u"soup_i0"_s, u"stock"_s);
            link(executor, u"soup_i5"_s, u"old"_s);
        });
    }

    // Takes the row by value and overwrites its cookbook and both times, so whatever a caller sets
    // there is lost. The other fields, deletedAt among them, pass through.
    void recipe(Executor &executor, RecipesCompanion row)
    {
        row.cookbookId = u"cb"_s;
        row.createdAt = now;
        row.updatedAt = now;
        RecipesTable::insert(executor, row);
    }
    // The id is built from recipe and order: "soup" and 4 give "soup_i4". Links and the SQL in the
    // tests use these ids, and the same pair given twice would repeat an id.
    static void ingredient(Executor &executor,
        const QString &recipeId,
        int order,
        std::optional<QString> amount,
        std::optional<QString> unit,
        const QString &name,
        std::optional<QString> notes = std::nullopt)
    {
        IngredientsTable::insert(executor,
            { .id = QString(recipeId + u"_i"_s + QString::number(order)),
                .recipeId = recipeId,
                .sortOrder = order,
                .amount = amount,
                .unit = unit,
                .name = name,
                .notes = notes });
    }
    // Ids follow the same pattern with "_s", so the first soup step is "soup_s0", the row the
    // photo test updates.
    static void step(Executor &executor, const QString &recipeId, int order, const QString &text, std::optional<QString> image, std::optional<qint64> minutes)
    {
        StepsTable::insert(executor,
            { .id = QString(recipeId + u"_s"_s + QString::number(order)),
                .recipeId = recipeId,
                .sortOrder = order,
                .instruction = text,
                .durationMinutes = minutes,
                .imagePath = image });
    }
    // Takes the source recipe from the ingredient id, as the part before the first underscore:
    // "soup_i4" gives "soup". A recipe id with an underscore of its own would be cut short.
    void link(Executor &executor, const QString &ingredientId, const QString &linked)
    {
        RecipeLinksTable::insert(
            executor, { .sourceRecipeId = ingredientId.section(u'_', 0, 0), .ingredientId = ingredientId, .linkedRecipeId = linked, .createdAt = now });
    }

    // Blocks until the job has finished, so its rows can be read on return and a job may capture
    // the caller's locals by reference. The wrapping lambda drops whatever the job returns.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }

    RecipeShareContent content(const QString &recipeId)
    {
        std::optional<RecipeShareContent> read;
        // The coroutine reaches its captures through the lambda object, a temporary that lasts
        // until this statement ends. Waiting within the same statement keeps it alive; a task
        // stored and awaited later would use a dead lambda.
        QCoro::waitFor([&]() -> QCoro::Task<> { read = co_await readRecipeShareContent(databases.database(), recipeId); }());
        return std::move(*read);
    }

    QString text(const QString &recipeId)
    {
        return recipeShareText(content(recipeId), catalogue.texts());
    }

    // Members are built in this order: now reads clock, and databases is given both folders and
    // clock, so those must stay above it. Destruction runs backwards, so the databases go before
    // their folders.
    FakeClock clock { 1772355600000 };
    QDateTime now = clock.nowLocal();
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    Catalogue catalogue { u"en"_s };
};

TEST_F(RecipeShareFormatsTest, ARecipeWithNothingButItsTitleIsThreeLines)
{
    EXPECT_EQ(text(u"bare"_s), u"📖 Soup\n\nShared from Brindlewick\n"_s);
}

TEST_F(RecipeShareFormatsTest, TheFullTextEqualsItsGoldenFile)
{
    EXPECT_TRUE(test::matchesGoldenBytes(text(u"soup"_s).toUtf8(), fixtures + u"/soup_text.txt"_s));
}

// A whole number loses the blanks around it, so " 6 " shows as 6, while "4-6" and "2 people" stay
// as stored. Empty, blank and null all drop the part together with its blank line.
TEST_F(RecipeShareFormatsTest, TheServingsPartShowsAWholeNumberTheTextAsStoredOrNothing)
{
    struct Case
    {
        std::optional<QString> servings;
        QString expected;
    };
    const QList<Case> cases { { u"4"_s, u"📖 Soup\n\nServings: 4\n\nShared from Brindlewick\n"_s },
        { u" 6 "_s, u"📖 Soup\n\nServings: 6\n\nShared from Brindlewick\n"_s },
        { u"4-6"_s, u"📖 Soup\n\nServings: 4-6\n\nShared from Brindlewick\n"_s },
        { u"2 people"_s, u"📖 Soup\n\nServings: 2 people\n\nShared from Brindlewick\n"_s },
        { u""_s, u"📖 Soup\n\nShared from Brindlewick\n"_s },
        { u"   "_s, u"📖 Soup\n\nShared from Brindlewick\n"_s },
        { std::nullopt, u"📖 Soup\n\nShared from Brindlewick\n"_s } };
    for (const Case &c : cases) {
        // Each case overwrites the same column of the same row, so no reset is needed between
        // them.
        run([&c](Executor &executor) { executor.execute(u"UPDATE recipes SET servings = ? WHERE id = 'bare'"_s, { sqlOf(c.servings) }); });
        EXPECT_EQ(text(u"bare"_s), c.expected) << c.servings.value_or(u"(none)"_s).toStdString();
    }
}

// Cook time is the one value set here; with servings and prep time null, the line must start with
// it and carry no separator.
TEST_F(RecipeShareFormatsTest, TimesWithoutServingsShareOneLine)
{
    run([](Executor &executor) { executor.execute(u"UPDATE recipes SET cook_time_minutes = 30 WHERE id = 'bare'"_s); });
    EXPECT_EQ(text(u"bare"_s), u"📖 Soup\n\nCook: 30 min\n\nShared from Brindlewick\n"_s);
}

TEST_F(RecipeShareFormatsTest, ALinkedRecipeInTheTrashIsNeitherReadNorNamed)
{
    const RecipeShareContent read = content(u"soup"_s);
    ASSERT_EQ(read.linkedRecipes.size(), 2);
    EXPECT_EQ(read.linkedRecipes.at(0).recipe.title(), u"Bread"_s);
    EXPECT_EQ(read.linkedRecipes.at(1).recipe.title(), u"Stock"_s);
    // The search is case-sensitive, so the soup's own "crackers" line, which stays in the text,
    // doesn't match.
    EXPECT_FALSE(text(u"soup"_s).contains(u"Old Crackers"_s));
}

// The flag picks the format: false gives the file without linked recipes, true the one that
// carries them. The comparison is by bytes, so key order and spacing count as well.
TEST_F(RecipeShareFormatsTest, BothExportVersionsEqualTheirGoldenFiles)
{
    EXPECT_TRUE(test::matchesGoldenBytes(recipeExportFile(content(u"soup"_s), false, clock.nowMicros()), fixtures + u"/soup_export_2.json"_s));
    EXPECT_TRUE(test::matchesGoldenBytes(recipeExportFile(content(u"soup"_s), true, clock.nowMicros()), fixtures + u"/soup_export_3.json"_s));
}

// A relative path and an https address are written as stored. Absolute paths, file addresses and
// plain http become null, just like a step without a photo.
TEST_F(RecipeShareFormatsTest, AStepPhotoLeavesOnlyAsAReferenceAnotherDeviceCanReach)
{
    struct Case
    {
        std::optional<QString> stored;
        Json written;
    };
    const QList<Case> cases { { folders.path(u"images/boil.jpg"_s), nullptr },
        { u"/etc/passwd"_s, nullptr },
        { u"file:///home/me/boil.jpg"_s, nullptr },
        { u"http://example.com/boil.jpg"_s, nullptr },
        { u"steps/boil.jpg"_s, "steps/boil.jpg" },
        { u"https://example.com/boil.jpg"_s, "https://example.com/boil.jpg" },
        { std::nullopt, nullptr } };
    for (const Case &c : cases) {
        run([&c](Executor &executor) { executor.execute(u"UPDATE steps SET image_path = ? WHERE id = 'soup_s0'"_s, { sqlOf(c.stored) }); });
        // The view points into the temporary byte array, which lives until this statement ends, so
        // parsing has to happen here and not on a view kept for later.
        const Json file = parseJson(QByteArrayView(recipeExportFile(content(u"soup"_s), false, 0))).value.value_or(Json());
        EXPECT_EQ(file["instructions"][0]["imagePath"], c.written) << c.stored.value_or(u"(none)"_s).toStdString();
    }
}

// The flag alone decides the version, so it stays 3.0 without links. The top-level links are then
// an empty object, whereas the recipe lacks its key altogether, and the soup is the one recipe
// left.
TEST_F(RecipeShareFormatsTest, WithNoLinkLeftTheLinksAreEmptyAndTheRecipeCarriesNone)
{
    run([](Executor &executor) { executor.execute(u"DELETE FROM recipe_links"_s); });
    const Json file = parseJson(QByteArrayView(recipeExportFile(content(u"soup"_s), true, 0))).value.value_or(Json());
    EXPECT_EQ(file["version"], "3.0");
    EXPECT_EQ(file["links"], Json::object());
    EXPECT_FALSE(file["recipes"][0].contains("ingredientLinks"));
    EXPECT_EQ(file["recipes"].size(), 1U);
}

// Links are keyed by ingredient name, so two "stock" lines compete for one key. Line soup_i4 has
// Bread and Stock, soup_i0 has Stock; the result is Stock alone, so the lists are replaced, not
// merged. Later refers to the linking, as soup_i0 is the earlier line.
TEST_F(RecipeShareFormatsTest, OfTwoIngredientsWithOneNameTheLatersLinksWin)
{
    // The bread line, linked first, becomes a second "stock" line with two links; the first stock line,
    // linked later, keeps its one.
    run([this](Executor &executor) {
        executor.execute(u"UPDATE ingredients SET name = 'stock' WHERE id = 'soup_i4'"_s);
        link(executor, u"soup_i4"_s, u"stock"_s);
    });
    const Json file = parseJson(QByteArrayView(recipeExportFile(content(u"soup"_s), true, 0))).value.value_or(Json());
    EXPECT_EQ(file["links"], (Json { { "stock", Json { "Stock" } } }));
    EXPECT_EQ(file["recipes"][0]["ingredientLinks"], file["links"]);
}

TEST_F(RecipeShareFormatsTest, TheExportImportsAgainAsTheSameRecipes)
{
    // The import skips a recipe without any line, so the stock gets one here.
    run([](Executor &executor) { step(executor, u"stock"_s, 0, u"Simmer bones."_s, std::nullopt, std::nullopt); });
    const QByteArray file = recipeExportFile(content(u"soup"_s), true, clock.nowMicros());
    const QList<ImportedRecipe> imported = RecipeImportEngine::parseFromFileBulk(QString::fromUtf8(file), recipeFileName(u"Soup", u".json"));
    // An assertion that ends the test, because the at calls below need three entries. The order is
    // the shared recipe first, then its linked ones.
    ASSERT_EQ(imported.size(), 3);
    EXPECT_EQ(imported.at(0).title(), u"Soup"_s);
    EXPECT_EQ(imported.at(1).title(), u"Bread"_s);
    EXPECT_EQ(imported.at(2).title(), u"Stock"_s);
    const ImportedRecipe &soup = imported.at(0);
    // The import reads a description as one paragraph.
    EXPECT_EQ(soup.description(), u"A warm soup. Good in winter."_s);
    EXPECT_EQ(soup.servings(), u"4"_s);
    EXPECT_EQ(soup.prepTimeMinutes(), 15);
    EXPECT_EQ(soup.cookTimeMinutes(), 30);
    EXPECT_EQ(soup.sourceUrl(), u"https://example.com/soup"_s);
    EXPECT_EQ(soup.rating(), 4);
    EXPECT_EQ(soup.notes(), u"Keep it hot."_s);
    // Six counts the "Topping" heading as a line, and the crackers line too, although its linked
    // recipe is in the trash and isn't exported.
    EXPECT_EQ(soup.ingredients().size(), 6) << soup.ingredients().join(u" / "_s).toStdString();
    EXPECT_EQ(soup.instructions(), (QStringList { u"Boil the stock."_s, u"Serve hot."_s }));
    EXPECT_EQ(imported.at(1).instructions(), QStringList { u"Bake."_s });
    EXPECT_EQ(imported.at(2).instructions(), QStringList { u"Simmer bones."_s });
}

TEST(RecipeFileNameTest, KeepsOnlyPlainLettersDigitsAndSeparators)
{
    // Letters become lower case, and blanks and tabs turn into underscores. Other characters are
    // dropped, not replaced by a near letter: "Größe_XL" loses ö and ß and gives "gre_xl". Dots
    // and slashes go as well, so "../../etc" leaves "etc", and a title with nothing to keep leaves
    // the bare extension.
    const QList<std::pair<QString, QString>> cases { { u"Crème Brûlée: Best!"_s, u"crme_brle_best.json"_s },
        { u"Soup"_s, u"soup.json"_s },
        { u"Mom's Chili-Beans 2"_s, u"moms_chili-beans_2.json"_s },
        { u"a\tb"_s, u"a_b.json"_s },
        { u"Größe_XL"_s, u"gre_xl.json"_s },
        { u"🍲!!"_s, u".json"_s },
        { u"../../etc"_s, u"etc.json"_s } };
    for (const auto &[title, expected] : cases) {
        EXPECT_EQ(recipeFileName(title, u".json"), expected) << title.toStdString();
    }
    // The extension is added as given, dot included, and doesn't go through the filter that strips
    // dots from titles.
    EXPECT_EQ(recipeFileName(u"Soup", u".pdf"), u"soup.pdf"_s);
}

} // namespace
} // namespace bw::recipeshare
