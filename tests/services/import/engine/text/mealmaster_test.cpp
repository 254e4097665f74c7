/*
 * Checks how MealMaster text is recognised and turned into recipes. Hand-built exports go through
 * the parser, and the title, servings, tags, ingredients and steps that come back are compared;
 * the recogniser and the step merger are also called directly. Column positions decide how a row
 * is split, so rows with two ingredients are built by one shared helper. List sizes are asserted
 * before elements are indexed, because reading past the end of a QList is not allowed.
 */
#include "app/services/import/engine/text/mealmaster.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// Column 41 is where MealMaster's second ingredient column starts.
QString twoColumns(const QString &left, const QString &right)
{
    // Pads but does not cut: a left text longer than 41 characters would push the right one out of
    // its column.
    return left.leftJustified(41, u' ') + right;
}

TEST(MealMaster, RecognisesItsBannerAndFields)
{
    EXPECT_TRUE(looksLikeMealMaster(u"intro\nMMMMM----- Recipe via Meal-Master (tm) v8.05\n"_s));
    EXPECT_TRUE(looksLikeMealMaster(u"---------- Recipe via MealMaster"_s));
    // Without a banner, a title line together with a categories line is enough; the next text has
    // no categories line and is refused.
    EXPECT_TRUE(looksLikeMealMaster(u"  Title: Pie\n  Categories: Baking\n"_s));
    EXPECT_FALSE(looksLikeMealMaster(u"Title: Pie\nIngredients\n"_s));
}

TEST(MealMaster, ReadsEachRecipeBetweenItsDelimiters)
{
    const QString text = u"Some text before.\n"
                         "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                         "\n"
                         "      Title: Pasta Bake\n"
                         " Categories: Main, , Pasta\n"
                         "      Yield: 4 servings\n"
                         "\n"_s
        + twoColumns(u"      1 lb pasta"_s, u"  2 c  tomato sauce"_s) + u"\n"_s + twoColumns(u"      1 ts salt"_s, u"  freshly ground pepper"_s)
        + u"\n"
          "  -finely ground\n"
          "MMMMM-----SAUCE-----\n"
          "\n"
          "      2 tb olive oil\n"
          "\n"
          "  Boil the pasta until it is\n"
          "  al dente. Drain.\n"
          "  Mix with the sauce\n"
          "  and bake.\n"
          "  Ok\n"
          "MMMMM\n"
          "\n"
          "MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
          "      Title: Tea\n"
          " Categories: Drinks\n"
          "\n"
          "  Steep the tea.\n"
          "MMMMM\n"
          "Trailing words after the end.\n"_s;
    const QList<ImportedRecipe> recipes = parseMealMaster(text);
    ASSERT_EQ(recipes.size(), 2);
    const ImportedRecipe &pasta = recipes[0];
    EXPECT_EQ(pasta.title(), u"Pasta Bake"_s);
    EXPECT_EQ(pasta.servings(), u"4 servings"_s);
    // The blank category between the two commas is dropped.
    EXPECT_EQ(pasta.tags(), (QStringList { u"Main"_s, u"Pasta"_s }));
    // Five entries: pasta, tomato sauce, the salt row, the SAUCE heading and the olive oil. The
    // right half of the salt row opens without an amount, so that row counts once, and the line
    // starting with "-" is added to its end.
    ASSERT_EQ(pasta.ingredients().size(), 5) << pasta.ingredients().join(u'|').toStdString();
    EXPECT_EQ(pasta.ingredients()[3], u"— SAUCE —"_s);
    EXPECT_TRUE(pasta.ingredients()[2].endsWith(u"finely ground"_s)) << pasta.ingredients()[2].toStdString();
    // A line opening in lower case continues the step before it, and the lone "Ok" yields no step.
    EXPECT_EQ(pasta.instructions(), (QStringList { u"Boil the pasta until it is al dente. Drain."_s, u"Mix with the sauce and bake."_s }));
    EXPECT_FALSE(pasta.suggestedCourse());
    EXPECT_EQ(pasta.sourceApp(), u"mealmaster"_s);
    EXPECT_EQ(recipes[1].title(), u"Tea"_s);
    EXPECT_TRUE(recipes[1].ingredients().isEmpty());
}

TEST(MealMaster, LinesOfTheIngredientBlock)
{
    const auto ingredientsOf = [](const QString &block) {
        const QList<ImportedRecipe> recipes = parseMealMaster(u"MMMMM----- Recipe via Meal-Master\nTitle: T\nCategories: C\n\n"_s + block + u"\nMMMMM\n"_s);
        // A text that gives no recipe shows up as a size of 0, as front() must not be called on an
        // empty list.
        return recipes.isEmpty() ? QStringList() : recipes.front().ingredients();
    };
    EXPECT_EQ(ingredientsOf(twoColumns(u"      1 lb pasta"_s, u"  2 c  tomato sauce"_s)).size(), 2);
    EXPECT_EQ(ingredientsOf(twoColumns(u"      1 lb pasta"_s, u"  cooked until soft and golden"_s)).size(), 1);
    // A continuation needs an entry to attach to, so one that comes first is dropped.
    EXPECT_EQ(ingredientsOf(u"      -dropped before any ingredient\n      1 lb pasta"_s).size(), 1);
}

TEST(MealMaster, AColonAmountIsAnEmptyAmountAfterAnyNumberOfBlankLines)
{
    const QString text = u"MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                         "\n"
                         "      Title: Green Beans\n"
                         " Categories: Vegetables\n"
                         "      Yield: 4 servings\n"
                         "\n"
                         "\n"
                         "  :          Vegetable cooking spray\n"
                         "      1 lb green beans\n"
                         "  :          -trimmed\n"
                         "  :\n"_s
        + twoColumns(u"      2 tb butter"_s, u"  :          salt to taste"_s)
        + u"\n"
          "\n"
          "  Steam the beans: 5 minutes.\n"
          "MMMMM\n"_s;
    const QList<ImportedRecipe> recipes = parseMealMaster(text);
    ASSERT_EQ(recipes.size(), 1);
    // A colon in the amount column starts an entry without an amount, in either column. Followed
    // by "-" it still continues the beans, and with nothing behind it the row adds no entry.
    EXPECT_EQ(recipes[0].ingredients(), (QStringList { u"Vegetable cooking spray"_s, u"1 lb green beans trimmed"_s, u"2 tbsp butter"_s, u"salt to taste"_s }));
    EXPECT_EQ(recipes[0].instructions(), QStringList { u"Steam the beans: 5 minutes."_s });
}

TEST(MealMaster, ShortPiecesAndUntitledPiecesAreNoRecipes)
{
    // Both lines and the break between them count, 10 + 1 + 8 = 19, but not the breaks beside the
    // delimiters.
    EXPECT_TRUE(parseMealMaster(u"MMMMM\nTitle: Pie\n2 eggs b\nMMMMM"_s).isEmpty()) << "a piece of 19 characters is skipped";
    EXPECT_EQ(parseMealMaster(u"MMMMM\nTitle: Pie\n2 eggs be\nMMMMM"_s).size(), 1) << "a piece of 20 characters is read";
    EXPECT_TRUE(parseMealMaster(u"MMMMM\nCategories: None\n  1 egg\n\n  Whisk it well.\nMMMMM"_s).isEmpty());
}

TEST(MealMaster, DirectionsAreJoinedIntoSteps)
{
    // Lower case alone does not continue a step: "then rest" stands by itself because "flour
    // well." before it already ended with a full stop.
    EXPECT_EQ(mergeMealMasterInstructions({ u"Mix the"_s, u"flour well."_s, u"then rest"_s, u"Bake it"_s, u"until done"_s }),
        (QStringList { u"Mix the flour well."_s, u"then rest"_s, u"Bake it until done"_s }));
}

} // namespace
} // namespace bw::recipetext
