/*
 * Checks PlanToEatImporter on its two inputs, a CSV table and a labelled text export. For each
 * there is a recogniser that judges whether text looks like the format and an import that turns it
 * into recipes, and the tests show where the two differ. Two tests use tables with ten million
 * extra cells and run through readWithinBounds, so that reading them has to stay within its bounds
 * as well as give the right answer.
 */
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/plantoeatimporter.h"

#include "tests/services/import/files/hostileinput.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

TEST(PlanToEatCsv, AQuotedCellKeepsCommasQuotesAndLineBreaks)
{
    const QList<QStringList> rows = PlanToEatImporter::parseCsv(u"a,\"one, \"\"two\"\"\r\nthree\",c\r\n\r\n , \n x\"y\"z"_s);
    // The empty line and the line holding just blanks and a comma give no row, so four lines of
    // input leave two rows.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList { u"a"_s, u"one, \"two\"\r\nthree"_s, u"c"_s }));
    // Quotes in the middle of a cell are removed and the text around them is joined, while the
    // leading space is kept.
    EXPECT_EQ(rows[1], (QStringList { u" xyz"_s }));
}

TEST(PlanToEatCsv, RecognisesItsHeader)
{
    EXPECT_TRUE(PlanToEatImporter::looksLikeCsv(u"\n Name , Ingredients, Directions\nSoup,leek,boil"_s));
    EXPECT_FALSE(PlanToEatImporter::looksLikeCsv(u"Name,Directions\nSoup,boil"_s));
    // This header runs to 4118 characters. The recogniser turns it down, yet the import still
    // reads it, so a negative from looksLikeCsv doesn't mean importCsv would fail.
    const QString longHeader = u"Title,Ingredients,"_s + QString(4100, u'x');
    EXPECT_FALSE(PlanToEatImporter::looksLikeCsv(longHeader));
    EXPECT_EQ(PlanToEatImporter::importCsv(longHeader + u"\nSoup,leek"_s, u"a.csv"_s).recipes.size(), 1);
}

// The whole table was read into cells before its header was looked at: a header of ten million
// columns held ten million cells and gave no recipe and no message.
TEST(PlanToEatCsv, AHeaderOfMoreThanAThousandColumnsIsNoRecipeTable)
{
    // Two named columns and 998 more make exactly 1000, the widest header accepted; one more
    // column, below, is refused.
    const QString widest = u"Title,Ingredients"_s + u",x"_s.repeated(998);
    EXPECT_TRUE(PlanToEatImporter::looksLikeCsv(widest));
    EXPECT_EQ(PlanToEatImporter::importCsv(widest + u"\nSoup,leek"_s, u"a.csv"_s).recipes.size(), 1);
    EXPECT_FALSE(PlanToEatImporter::looksLikeCsv(widest + u",x"_s));

    const QString wide = u"Title,Ingredients"_s + u",x"_s.repeated(10'000'000) + u"\nSoup,leek"_s;
    // The exception is caught inside the callable and returned as a value, so that
    // readWithinBounds sees an ordinary return and the checks on the failure can follow it.
    const std::optional<FileImportException> failure = test::readWithinBounds("a wide header", [&]() -> std::optional<FileImportException> {
        try {
            (void)PlanToEatImporter::importCsv(wide, u"a.csv"_s);
        } catch (const FileImportException &failure) {
            return failure;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem(), FileImportProblem::NoRecipes);
    EXPECT_EQ(failure->appName(), u"CSV"_s);
}

TEST(PlanToEatCsv, TheCellsOfARowPastItsHeaderAreNotKept)
{
    // The header has two columns, so the ten million cells after "leek" belong to none. The Stew
    // row behind them must still be found.
    const QString text = u"Title,Ingredients\nSoup,leek"_s + u",x"_s.repeated(10'000'000) + u"\nStew,beef\n"_s;
    const FileRecipes read = test::readWithinBounds("a wide row", [&] { return PlanToEatImporter::importCsv(text, u"a.csv"_s); });
    ASSERT_EQ(read.recipes.size(), 2);
    EXPECT_EQ(read.recipes[0].ingredients(), QStringList { u"leek"_s });
    EXPECT_EQ(read.recipes[1].title(), u"Stew"_s);
}

TEST(PlanToEatCsv, ARowNeedsIngredientsOrStepsUnlessTheHeaderIsRecipeLike)
{
    // Soup has neither ingredients nor steps here, but under this header its link is enough to
    // keep it.
    const FileRecipes linked = PlanToEatImporter::importCsv(u"Title,Ingredients,Source URL\nSoup,,https://example.org/soup\n"_s, u"a.csv"_s);
    ASSERT_EQ(linked.recipes.size(), 1);
    EXPECT_EQ(linked.recipes[0].sourceUrl(), u"https://example.org/soup"_s);

    // With Name and Link in place of Title and Source URL the same row is dropped. Stew stays
    // although its row stops short of the last column.
    const FileRecipes plain = PlanToEatImporter::importCsv(u"Name,Ingredients,Link\nSoup,,https://example.org/soup\nStew,beef\n"_s, u"b.csv"_s);
    ASSERT_EQ(plain.recipes.size(), 1);
    EXPECT_EQ(plain.recipes[0].title(), u"Stew"_s);
}

TEST(PlanToEatCsv, TimesAndRatings)
{
    const FileRecipes read
        = PlanToEatImporter::importCsv(u"Title,Ingredients,Prep Time,Total Time,Rating\nA,x,15,45,4.5\nB,x,45,45,7\nC,x,,30,0\n"_s, u"c.csv"_s);
    ASSERT_EQ(read.recipes.size(), 3);
    // Without a cook time it is worked out as total less preparation: 45 - 15 = 30. For B the
    // difference is 0, which counts as unknown, and for C, with no preparation time, the whole
    // total of 30 is used.
    EXPECT_EQ(read.recipes[0].cookTimeMinutes(), 30);
    // A rating of 4.5 rounds up to 5. The 7 and the 0 of the other rows fall outside the scale and
    // give no rating instead of being clamped.
    EXPECT_EQ(read.recipes[0].rating(), 5);
    EXPECT_EQ(read.recipes[1].cookTimeMinutes(), std::nullopt);
    EXPECT_EQ(read.recipes[1].rating(), std::nullopt);
    EXPECT_EQ(read.recipes[2].cookTimeMinutes(), 30);
    EXPECT_EQ(read.recipes[2].rating(), std::nullopt);
}

TEST(PlanToEatText, ASecondTitleStartsANewRecipe)
{
    // No separator stands between the two recipes, so the second title alone has to close the
    // first one and its open section.
    const QString text = u"Title: Soup\nIngredients:\nleek\nDirections:\nBoil.\nTitle: Stew\nIngredients:\nbeef\n"_s;
    EXPECT_TRUE(PlanToEatImporter::looksLikeTextExport(text));
    const FileRecipes read = PlanToEatImporter::importText(text, u"a.txt"_s);
    ASSERT_EQ(read.recipes.size(), 2);
    EXPECT_EQ(read.recipes[0].instructions(), QStringList { u"Boil."_s });
    EXPECT_EQ(read.recipes[1].title(), u"Stew"_s);
    EXPECT_EQ(read.recipes[1].ingredients(), QStringList { u"beef"_s });
}

TEST(PlanToEatText, ADashedLineEndsARecipeAndItsSection)
{
    // The dashes close the Ingredients section, so "loose line" belongs to nothing and is dropped.
    // What came before them had no title or content and gives no recipe, and Tea starts without
    // ingredients.
    const FileRecipes read = PlanToEatImporter::importText(u"Ingredients:\n----------\nloose line\nTitle: Tea\nDirections:\nSteep.\n"_s, u"b.txt"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].ingredients(), QStringList {});
    EXPECT_EQ(read.recipes[0].instructions(), QStringList { u"Steep."_s });
}

} // namespace
} // namespace bw::fileimport
