/*
 * Checks how pasted text holding one or more recipes is cut apart. Text goes through
 * parseTextMulti, which takes off a code fence, hands JSON to the JSON readers and splits the rest
 * where a new recipe begins; parseMulti is also called on its own. The helpers for fences and
 * title shapes are tested separately, since the splitting depends on such decisions.
 */
#include "app/services/import/engine/files/multipaste.h"
#include "app/services/import/engine/recipeimportengine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::importfiles {
namespace {

QStringList titlesOf(const QList<ImportedRecipe> &recipes)
{
    QStringList titles;
    for (const ImportedRecipe &recipe : recipes)
        titles.append(recipe.title());
    return titles;
}

// Both samples end in a line break, so adding one more "\n" between them makes the blank line that
// separates two recipes.
const QString lemonTart = u"Lemon Tart\n\nIngredients\n2 lemons\n100 g sugar\n\nMethod\nMix the lemon juice with the sugar.\nBake for 20 minutes.\n"_s;
const QString leekSoup = u"Leek Soup\n\nIngredients\n2 leeks\n1 l stock\n\nMethod\nChop the leeks finely.\nSimmer in the stock for 20 minutes.\n"_s;

TEST(MultiRecipePaste, SplitsWhereARecipeBegins)
{
    // The later rows guard against splitting too eagerly: a second "Ingredients" heading starts no
    // new recipe while steps are still to come, nor when a list at the end has no steps after it.
    const struct
    {
        const char *name;
        QString text;
        QStringList titles;
    } cases[] = {
        { "one recipe", lemonTart, { u"Lemon Tart"_s } },
        { "two titled recipes", lemonTart + u"\n"_s + leekSoup, { u"Lemon Tart"_s, u"Leek Soup"_s } },
        { "CRLF and tabs",
            QString(lemonTart + u"\n"_s + leekSoup).replace(u"\n"_s, u"\r\n"_s).replace(u"2 leeks"_s, u"2\tleeks"_s),
            { u"Lemon Tart"_s, u"Leek Soup"_s } },
        { "code fence with a language", u"```markdown\n"_s + lemonTart + u"\n"_s + leekSoup + u"```\n"_s, { u"Lemon Tart"_s, u"Leek Soup"_s } },
        { "group headings start nothing",
            u"Pasta\n\nIngredients\n200 g pasta\n\nIngredients for the sauce\n2 tomatoes\n\nMethod\nBoil the pasta for 10 minutes.\n"_s,
            { u"Pasta"_s } },
        { "two ingredient lists without steps between",
            u"Salad\n\nIngredients\n1 lettuce\n\nIngredients\n2 tomatoes\n\nMethod\nToss everything together well.\n"_s,
            { u"Salad"_s } },
        { "a final list without steps", lemonTart + u"\nIngredients\n1 lemon\n2 eggs\n"_s, { u"Lemon Tart"_s } },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(titlesOf(parseTextMulti(testCase.text)), testCase.titles) << testCase.name;
    }
}

TEST(MultiRecipePaste, TheBlankLineBetweenStaysWithTheFirst)
{
    const QList<ImportedRecipe> recipes = parseMulti(lemonTart + u"\n"_s + leekSoup);
    ASSERT_EQ(recipes.size(), 2);
    // The separating blank line must not turn into a third instruction of the first recipe.
    EXPECT_EQ(recipes[0].instructions().size(), 2);
    EXPECT_EQ(recipes[1].ingredients(), (QStringList { u"2 leeks"_s, u"1 l stock"_s }));
}

TEST(MultiRecipePaste, ALoneNutritionLineStaysWithTheRecipeBefore)
{
    // The line stands between the two recipes and could pass for the start of the second. It must
    // end up in the notes of the first, and the second must keep its own title and ingredients.
    const QList<ImportedRecipe> recipes = parseTextMulti(lemonTart + u"\n520 kcal per serving\n\n"_s + leekSoup);
    ASSERT_EQ(titlesOf(recipes), (QStringList { u"Lemon Tart"_s, u"Leek Soup"_s }));
    EXPECT_EQ(recipes[0].notes(), u"520 kcal per serving"_s);
    EXPECT_EQ(recipes[1].ingredients(), (QStringList { u"2 leeks"_s, u"1 l stock"_s }));
}

TEST(MultiRecipePaste, JsonGoesToTheJsonReaders)
{
    const QList<ImportedRecipe> json
        = parseTextMulti(u"[{\"name\": \"A\", \"recipeIngredient\": [\"1 egg\"]}, {\"name\": \"B\", \"recipeIngredient\": [\"2 eggs\"]}]"_s);
    EXPECT_EQ(titlesOf(json), (QStringList { u"A"_s, u"B"_s }));
    // An opening bracket alone does not make it JSON. Text that fails to parse is read as plain
    // text and still gives one recipe, with a title other than "Imported Recipe".
    const QList<ImportedRecipe> text = parseTextMulti(u"[not json]"_s);
    ASSERT_EQ(text.size(), 1);
    EXPECT_NE(text[0].title(), u"Imported Recipe"_s);
}

TEST(MultiRecipePaste, CodeFences)
{
    // Spaces around the fence are tolerated, and the language word goes with it. A fence on a
    // single line, as in the next check, is left untouched.
    EXPECT_EQ(withoutCodeFence(u"  ```json\n{\"a\": 1}\n```  "_s), u"{\"a\": 1}"_s);
    EXPECT_EQ(withoutCodeFence(u"```one line```"_s), u"```one line```"_s);
    EXPECT_EQ(withoutCodeFence(u"text"_s), u"text"_s);
}

TEST(MultiRecipePaste, TitleShapes)
{
    EXPECT_TRUE(titleShaped(u"Lemon Tart"_s, false));
    EXPECT_FALSE(titleShaped(u"the best tart"_s, false));
    // The same text is tried with both values of the flag: commas speak against a title when it is
    // false and are accepted when it is true.
    EXPECT_FALSE(titleShaped(u"Lemons, sugar, eggs"_s, false));
    EXPECT_TRUE(titleShaped(u"Lemons, sugar, eggs"_s, true));
    EXPECT_FALSE(titleShaped(u"Wow!"_s, false));
    EXPECT_FALSE(titleShaped(u"Recipe 2"_s, false));
    EXPECT_FALSE(titleShaped(u"Serves 4"_s, false));
}

} // namespace
} // namespace bw::importfiles
