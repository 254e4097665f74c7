/*
 * Checks MasterCook reading at two levels. Some tests fill a MasterCookRecipe directly with rows,
 * directions and fields and look at its lines, steps or finished recipe. Others give the importer
 * a whole text export, or an archive of mx2 documents built in memory. An archive that fails as a
 * whole throws, which problemOf turns into a value to compare, while a bad entry beside a good one
 * ends up among the skipped records.
 */
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/mastercookimporter.h"
#include "app/services/import/files/readers/mastercookrecipe.h"

#include "tests/support/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

struct RowInput
{
    QString amount;
    QString measure;
    QString text;
    // Makes the row a heading even when its text has no colon or decoration.
    bool isTitle = false;
};

struct RowsCase
{
    const char *what;
    QList<RowInput> rows;
    QStringList lines;
};

class MasterCookRows : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P(MasterCookRows, BecomeLinesHeadingsAndContinuations)
{
    MasterCookRecipe recipe;
    // The order matters, since a row may be joined to the one before it. The lines are therefore
    // read only after the last row is in, and there can be fewer of them than rows.
    for (const RowInput &row : GetParam().rows)
        recipe.addRow(row.amount, row.measure, row.text, row.isTitle);
    QStringList lines;
    for (const MasterCookRecipe::Row &row : recipe.rows())
        lines.append(row.line());
    EXPECT_EQ(lines, GetParam().lines);
}

// A row without amount or measure joins the row above when that one is unfinished, ending in "and"
// or in an open parenthesis. A row starting with "--" joins it after a comma. Within a row, the
// text after "--" also follows a comma, but a note in parentheses follows a space. Doubled signs
// around a heading are stripped, and rows of only rules or numbers vanish.
INSTANTIATE_TEST_SUITE_P(Cases,
    MasterCookRows,
    ::testing::Values(RowsCase { "colon heading", { { {}, {}, u"For the sauce:"_s } }, { u"For the sauce:"_s } },
        RowsCase { "equals heading", { { {}, {}, u"== SAUCE =="_s } }, { u"SAUCE:"_s } },
        RowsCase { "rules and numbers are ignored", { { {}, {}, u"-----"_s }, { {}, {}, u"** 1 **"_s } }, {} },
        RowsCase { "single dashes are no decoration", { { {}, {}, u"-Sauce-"_s } }, { u"-Sauce-"_s } },
        RowsCase { "an unfinished row goes on",
            { { u"2"_s, {}, u"chicken breasts, boned and"_s }, { {}, {}, u"skinned"_s } },
            { u"2 chicken breasts, boned and skinned"_s } },
        RowsCase { "a dashed row joins the row above", { { u"1"_s, {}, u"onion"_s }, { {}, {}, u"-- chopped"_s } }, { u"1 onion, chopped"_s } },
        RowsCase { "a heading is never continued", { { {}, {}, u"Sauce:"_s }, { {}, {}, u"and more"_s } }, { u"Sauce:"_s, u"and more"_s } },
        RowsCase { "a code S row is a heading", { { {}, {}, u"For the sauce"_s, true } }, { u"For the sauce:"_s } },
        RowsCase { "a parenthesised note", { { u"2"_s, {}, u"salt -- (optional)"_s } }, { u"2 salt (optional)"_s } },
        RowsCase { "a measure and a preparation", { { u"1"_s, u"cup"_s, u"onion -- finely chopped"_s } }, { u"1 cup onion, finely chopped"_s } },
        RowsCase { "an open parenthesis goes on", { { u"1"_s, {}, u"cheese (such as"_s }, { {}, {}, u"Gruyère)"_s } }, { u"1 cheese (such as Gruyère)"_s } }));

TEST(MasterCookRecipe, ARowOf300CharactersTakesNoMore)
{
    MasterCookRecipe recipe;
    recipe.addRow(u"1"_s, {}, QString(300, u'x'));
    recipe.addRow({}, {}, u"and more"_s);
    // Joined, they would be one row; the count of two shows that the long row was left alone.
    EXPECT_EQ(recipe.rows().size(), 2);
}

TEST(MasterCookRecipe, DirectionsBreakAtNumbersAndBlankLines)
{
    MasterCookRecipe recipe;
    recipe.addDirections(u"1. Mix.\n2) Bake 20 min.\nCool\nand serve.\n\n* * *\n"_s);
    // "1." and "2)" each start a step and are removed, while the 20 inside a line is plain text.
    // "Cool" and "and serve." have no number, so they are joined to step two with spaces. The line
    // of asterisks is no step.
    EXPECT_EQ(recipe.steps(), (QStringList { u"Mix."_s, u"Bake 20 min. Cool and serve."_s }));
}

TEST(MasterCookRecipe, ValueReaders)
{
    EXPECT_EQ(MasterCookRecipe::quantityText(4), u"4"_s);
    // Decimals become common fractions when close enough: 0.333 gives 1/3 and 2.996 rounds up to
    // 3. 2.4 stays a decimal. Zero and a million give no quantity at all.
    EXPECT_EQ(MasterCookRecipe::quantityText(2.5), u"2 1/2"_s);
    EXPECT_EQ(MasterCookRecipe::quantityText(0.333), u"1/3"_s);
    EXPECT_EQ(MasterCookRecipe::quantityText(2.996), u"3"_s);
    EXPECT_EQ(MasterCookRecipe::quantityText(2.4), u"2.4"_s);
    EXPECT_EQ(MasterCookRecipe::quantityText(0), std::nullopt);
    EXPECT_EQ(MasterCookRecipe::quantityText(1'000'000), std::nullopt);
    EXPECT_EQ(MasterCookRecipe::minutesOf(u"1:30"_s), 90);
    EXPECT_EQ(MasterCookRecipe::minutesOf(u"0:00"_s), std::nullopt);
    // Only hours and minutes are taken; a third part makes the text invalid instead of being
    // ignored.
    EXPECT_EQ(MasterCookRecipe::minutesOf(u"1:30:00"_s), std::nullopt);
    EXPECT_EQ(MasterCookRecipe::servingCount(u" 4.0 "_s), u"4"_s);
}

TEST(MasterCookRecipe, CreditsAndNotes)
{
    MasterCookRecipe recipe;
    recipe.title = u"Soup"_s;
    // This stands for no author, in any mix of case, so the notes must have no line for it.
    recipe.author = u"n/A"_s;
    recipe.yield = u"2 quarts"_s;
    recipe.source = u"Grandma"_s;
    recipe.addRow(u"1"_s, {}, u"leek"_s);
    recipe.setField(u"S(Internet Address)"_s, u"http://example.org/soup"_s);
    recipe.setField(u"S(Formatted)"_s, u"yes"_s);
    const std::optional<ImportedRecipe> imported = recipe.toImported(u"soup.mxp"_s);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->sourceUrl(), u"http://example.org/soup"_s);
    EXPECT_EQ(imported->servings(), u"2 quarts"_s);
    // The address took the source, so "Grandma" moves to the notes. The yield is missing here
    // because it filled the empty servings. A field without a place of its own is kept as a line,
    // its name freed from the S( ) around it.
    EXPECT_EQ(imported->notes(), u"Source: Grandma\nFormatted: yes"_s);

    // A title without ingredients or directions is not a recipe.
    MasterCookRecipe titleOnly;
    titleOnly.title = u"Nothing"_s;
    EXPECT_EQ(titleOnly.toImported(u"x"_s), std::nullopt);
}

TEST(MasterCookMxp, AHeaderLineCarriesServingsAndPreparationTime)
{
    const QString text = uR"(* Exported from MasterCook *

Toast

Serving Size  : 4     Preparation Time :0:30

  Amount  Measure       Ingredient -- Preparation Method
--------  ------------  --------------------------------
   2      slices        bread

Toast the bread.
)"_s;
    const FileRecipes read = MasterCookImporter::importMxp(text, u"toast.mxp"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].servings(), u"4"_s);
    // Two fields share one line, and the second value has a colon of its own: 0:30 must be split
    // off after "Preparation Time :" and read as 30 minutes.
    EXPECT_EQ(read.recipes[0].prepTimeMinutes(), 30);
    EXPECT_EQ(read.recipes[0].ingredients(), QStringList { u"2 slices bread"_s });
    EXPECT_TRUE(MasterCookImporter::looksLikeMxp(text));
    // The export's header line is not enough when the text begins as an mx2 document.
    EXPECT_FALSE(MasterCookImporter::looksLikeMxp(u"<mx2>"_s + text));
}

TEST(MasterCookMxp, AMeasureThatRunsPastItsColumnStaysWhole)
{
    const QString text = uR"(* Exported from MasterCook *

Stock
--------  ------------  --------------------------------
   1      tablespoonsful salt
)"_s;
    const FileRecipes read = MasterCookImporter::importMxp(text, u"stock.mxp"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    // The line of dashes gives a measure 12 places, and this one has 14 letters. Cutting at the
    // column's end would split the word, with its last letters going to the ingredient.
    EXPECT_EQ(read.recipes[0].ingredients(), QStringList { u"1 tablespoonsful salt"_s });
}

TEST(MasterCookMx2, RecognisesItsStartOnlyNearTheTop)
{
    EXPECT_TRUE(MasterCookImporter::looksLikeMx2(u"<?xml version='1.0'?><mx2 source='x'>"_s));
    // The blanks push the tag beyond the part at the top that is searched.
    EXPECT_FALSE(MasterCookImporter::looksLikeMx2(QString(4100, u' ') + u"<RcpE name='x'>"_s));
}

// The ingredient is needed, since a title alone makes no recipe and the counts below expect one
// from each readable copy.
QByteArray mx2WithRecipe()
{
    return "<mx2><RcpE name=\"Soup\"><IngR name=\"leek\" qty=\"1\"></IngR></RcpE></mx2>";
}

// Runs the call and gives the problem it failed with, or nullopt if it threw nothing, so a missing
// exception cannot pass for an expected problem. An exception of another type is not caught and
// fails the test.
template<typename Call>
std::optional<FileImportProblem> problemOf(Call call)
{
    try {
        call();
    } catch (const FileImportException &failure) {
        EXPECT_EQ(failure.appName(), u"MasterCook"_s);
        return failure.problem();
    }
    return std::nullopt;
}

TEST(MasterCookMz2, FailsAsAMasterCookFile)
{
    const QByteArray noDocument = test::zipOf({ test::storedEntry("readme.txt", "hello") });
    EXPECT_EQ(problemOf([&] { (void)MasterCookImporter::importMz2(noDocument, u"a.mz2"_s); }), FileImportProblem::NoRecipes);

    // The checksum no longer fits the content. As this is the only document, its damage fails the
    // whole import.
    test::RawZipEntry damaged = test::storedEntry("export.mx2", mx2WithRecipe());
    damaged.crc ^= 0xFF;
    EXPECT_EQ(problemOf([&] { (void)MasterCookImporter::importMz2(test::zipOf({ damaged }), u"b.mz2"_s); }), FileImportProblem::Damaged);

    QByteArray broken = test::zipOf({ test::storedEntry("export.mx2", mx2WithRecipe()) });
    // The record that closes a zip is at least 22 bytes long, so ten bytes less cut into it and
    // the archive cannot be opened.
    broken.chop(10);
    EXPECT_EQ(problemOf([&] { (void)MasterCookImporter::importMz2(broken, u"c.mz2"_s); }), FileImportProblem::Damaged);

    // A readable document without recipes is no failure: the result is empty and nothing is
    // thrown, unlike for the archive above that holds no document.
    const FileRecipes empty = MasterCookImporter::importMz2(test::zipOf({ test::storedEntry("export.mx2", "<mx2></mx2>") }), u"d.mz2"_s);
    EXPECT_TRUE(empty.recipes.isEmpty());
    EXPECT_TRUE(empty.skipped.isEmpty());
}

TEST(MasterCookMz2, ADamagedOrUnsafeEntryCostsOnlyItself)
{
    test::RawZipEntry damaged = test::storedEntry("second.mx2", mx2WithRecipe());
    damaged.crc ^= 0xFF;
    // One good document is enough for the import to succeed. The entry with the wrong checksum is
    // skipped as damaged, and the one whose path climbs out of the archive as unreadable although
    // its content is good.
    const QByteArray archive = test::zipOf({ test::storedEntry("first.mx2", mx2WithRecipe()), damaged, test::storedEntry("../../evil.mx2", mx2WithRecipe()) });
    const FileRecipes read = MasterCookImporter::importMz2(archive, u"e.mz2"_s);
    EXPECT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"second.mx2"_s, SkipReason::Damaged }, { u"../../evil.mx2"_s, SkipReason::Unreadable } }));
}

TEST(MasterCookMz2, BytesThatAreNoArchiveAreReadAsMx2Text)
{
    EXPECT_EQ(MasterCookImporter::importMz2(mx2WithRecipe(), u"f.mz2"_s).recipes.size(), 1);
}

} // namespace
} // namespace bw::fileimport
