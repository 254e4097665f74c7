/*
 * Feeds recipe texts held in memory to the import engine under made-up file names and checks which
 * reader the name selects and what comes out. Bulk parsing returns a list, which may be empty,
 * while single parsing returns one recipe and falls back to a placeholder title. The later tests
 * cover titles taken from file names, the choice of picture in Markdown, and text that merely
 * looks like JSON.
 */
#include "app/services/import/engine/files/textfiles.h"
#include "app/services/import/engine/recipeimportengine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::importfiles {
namespace {

const QString threeJsonRecipes = uR"([
  {"name": "One", "recipeIngredient": ["1 egg"]},
  {"name": "Two", "recipeIngredient": ["2 eggs"]},
  {"name": "Three", "recipeIngredient": ["3 eggs"]}
])"_s;

// Builds one complete card. The closing MMMMM line and the blank line after it let cards be joined
// end to end and still be told apart.
QString mealMaster(const QString &title)
{
    return u"MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: "_s + title
        + u"\n Categories: Tests\n\n      1 c  flour\n      2    eggs\n\n  Mix the flour with the eggs.\nMMMMM\n\n"_s;
}

TEST(TextFiles, TheLastExtensionChoosesTheReader)
{
    EXPECT_EQ(RecipeImportEngine::parseFromFileBulk(threeJsonRecipes, u"pie.JSON"_s).size(), 3);
    // The last extension is .txt, so the same three-element array no longer goes through the bulk
    // JSON path and gives its first recipe alone.
    const QList<ImportedRecipe> asText = RecipeImportEngine::parseFromFileBulk(threeJsonRecipes, u"pie.json.txt"_s);
    ASSERT_EQ(asText.size(), 1) << "the JSON-looking text goes to the JSON reader as one recipe";
    EXPECT_EQ(asText[0].title(), u"One"_s);

    const QString three = mealMaster(u"A"_s) + mealMaster(u"B"_s) + mealMaster(u"C"_s);
    EXPECT_EQ(RecipeImportEngine::parseFromFileBulk(three, u"box.txt"_s).size(), 3);
    EXPECT_EQ(RecipeImportEngine::parseFromFileBulk(three, u"box.mmf"_s).size(), 3);
    // The three cards that .txt and .mmf split apart give just the first one under .rec, so
    // splitting depends on the extension and not on the content alone.
    const QList<ImportedRecipe> first = RecipeImportEngine::parseFromFileBulk(three, u"box.rec"_s);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].title(), u"A"_s);
    EXPECT_EQ(RecipeImportEngine::parseFromFile(three, u"box.txt"_s).title(), u"A"_s);
}

// An empty list gives a null string, so a missing recipe fails the title comparison instead of
// reaching front() on an empty list.
QString firstTitle(const QList<ImportedRecipe> &recipes)
{
    return recipes.isEmpty() ? QString() : recipes.front().title();
}

TEST(TextFiles, TitlesFromFileNames)
{
    const struct
    {
        QString name;
        // nullopt means the name tells nothing about the dish, as with camera numbers, dates and
        // numbered default names.
        std::optional<QString> title;
    } cases[] = {
        { u"chocolate-chip_cookies.txt"_s, u"Chocolate Chip Cookies"_s },
        { u"My Pie.txt"_s, u"My Pie"_s },
        { u"/home/me/notes\\Lemon-Tart.md"_s, u"Lemon-Tart"_s },
        { u".hidden"_s, u".hidden"_s },
        { u"IMG_1234.txt"_s, std::nullopt },
        { u"untitled 2.md"_s, std::nullopt },
        { u"recipe (3).txt"_s, std::nullopt },
        { u"2024-01-05.txt"_s, std::nullopt },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(fileTitle(testCase.name), testCase.title) << testCase.name.toStdString();
    }

    // The text has sections but no title line, so the title must come from the file name, or be
    // the placeholder when that name is rejected.
    const QString untitled = u"Ingredients\n2 cups flour\n1 egg\n\nInstructions\nMix the flour and the egg.\n"_s;
    EXPECT_EQ(firstTitle(RecipeImportEngine::parseFromFileBulk(untitled, u"chocolate-chip_cookies.txt"_s)), u"Chocolate Chip Cookies"_s);
    EXPECT_EQ(firstTitle(RecipeImportEngine::parseFromFileBulk(untitled, u"IMG_1234.txt"_s)), u"Untitled Recipe"_s);
    EXPECT_TRUE(RecipeImportEngine::parseFromFileBulk(u"Ingredients\n\n* * *\n"_s, u"note.txt"_s).isEmpty());
}

TEST(TextFiles, MarkdownTakesTheFirstWebPicture)
{
    // The relative images/pie.png comes first but is passed over, and the later https address is
    // taken.
    const QString markdown = u"# Pie\n\n![](images/pie.png)\n\n## Ingredients\n- 2 apples\n\n## Steps\n1. Bake the apples.\n\n"
                             "![](https://example.com/pie.jpg \"Pie\")\n"_s;
    const QList<ImportedRecipe> recipes = RecipeImportEngine::parseFromFileBulk(markdown, u"pie.md"_s);
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0].imageUrl(), u"https://example.com/pie.jpg"_s);

    const ImportedRecipe local = RecipeImportEngine::parseFromFile(u"---\ntitle: Pie\ncover: file:///home/me/pie.jpg\n---\n1 apple\n"_s, u"pie.md"_s);
    EXPECT_EQ(local.title(), u"Pie"_s);
    EXPECT_FALSE(local.imageUrl()) << "a local picture is never handed to the saver";
}

TEST(TextFiles, JsonLookingText)
{
    const ImportedRecipe broken = RecipeImportEngine::parseFromText(u"{Lemon Tart}\nIngredients\n2 lemons\n"_s);
    EXPECT_NE(broken.title(), u"Imported Recipe"_s) << "a text that does not decode reaches the text parser";
    const ImportedRecipe object = RecipeImportEngine::parseFromText(u"{\"colour\": \"red\"}"_s);
    EXPECT_EQ(object.title(), u"Imported Recipe"_s);
    EXPECT_TRUE(object.ingredients().isEmpty());
    // With a .json name, undecodable text yields the placeholder recipe from the single parser.
    // The bulk parser returns an empty list for an object that has a title and nothing else.
    EXPECT_EQ(RecipeImportEngine::parseFromFile(u"not json at all"_s, u"a.json"_s).title(), u"Imported Recipe"_s);
    EXPECT_TRUE(RecipeImportEngine::parseFromFileBulk(u"{\"title\": \"Only\"}"_s, u"a.json"_s).isEmpty());
}

} // namespace
} // namespace bw::importfiles
