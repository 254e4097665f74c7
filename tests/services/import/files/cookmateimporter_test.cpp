#include "app/services/import/files/readers/cookmateimporter.h"
#include "app/services/import/files/readers/fileimporterror.h"

#include "tests/services/import/files/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

FileRecipes readXml(const QString &recipes, const PhotoLookup &photo = {})
{
    return CookmateImporter::importXml(u"<cookbook>"_s + recipes + u"</cookbook>"_s, u"book.xml"_s, photo);
}

FileImportProblem problemOf(const QByteArray &bytes)
{
    try {
        (void)CookmateImporter::importFile(bytes, u"book.mcb"_s);
    } catch (const FileImportException &failure) {
        return failure.problem();
    }
    ADD_FAILURE() << "no failure";
    return FileImportProblem::Unreadable;
}

TEST(Cookmate, RecognisesACookbookAfterItsPrologueOnly)
{
    EXPECT_TRUE(CookmateImporter::looksLikeCookbookXml(
        u"\n<?xml version=\"1.0\"?>\n<!-- exported -->\n<!DOCTYPE cookbook SYSTEM \"x.dtd\">\n<COOKBOOK version=\"46\">"_s));
    EXPECT_FALSE(CookmateImporter::looksLikeCookbookXml(u"<list><cookbook>"_s));
    EXPECT_FALSE(CookmateImporter::looksLikeCookbookXml(QString(4100, u' ') + u"<cookbook>"_s));
}

TEST(Cookmate, ReadsTheFieldsOfARecipe)
{
    const FileRecipes read = readXml(u"<recipe><title>Stew</title><preptime>10 min</preptime><totaltime>45 min</totaltime><rating>3</rating>"
                                     "<ingredient><li>2 carrots</li><li> 1  onion </li></ingredient>"
                                     "<recipetext>Chop.<br/>Simmer.</recipetext><directions>ignored</directions>"
                                     "<url>https://example.org/stew</url><source>Book</source><comments>Good cold.</comments>"
                                     "<category>Main dish, Winter</category><tag>main dish</tag><quantity>4</quantity></recipe>"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    const ImportedRecipe &stew = read.recipes[0];
    EXPECT_EQ(stew.ingredients(), (QStringList { u"2 carrots"_s, u"1 onion"_s }));
    EXPECT_EQ(stew.instructions(), (QStringList { u"Chop."_s, u"Simmer."_s }));
    EXPECT_EQ(stew.prepTimeMinutes(), 10);
    EXPECT_EQ(stew.cookTimeMinutes(), 35);
    EXPECT_EQ(stew.rating(), 3);
    EXPECT_EQ(stew.sourceUrl(), u"https://example.org/stew"_s);
    EXPECT_EQ(stew.notes(), u"Good cold.\n\nSource: Book"_s);
    EXPECT_EQ(stew.tags(), (QStringList { u"Main dish"_s, u"Winter"_s }));
    EXPECT_EQ(stew.suggestedCourse(), u"main"_s);
    EXPECT_EQ(stew.servings(), u"4"_s);
    EXPECT_EQ(stew.sourceApp(), u"cookmate"_s);
}

TEST(Cookmate, EdgesOfTimesRatingsSourcesAndTitles)
{
    const FileRecipes read = readXml(u"<recipe><title>A</title><preptime>10</preptime><totaltime>10</totaltime><rating>6</rating>"
                                     "<source>Aunt May</source><ingredient>x</ingredient></recipe>"
                                     "<recipe><title>B</title><rating>0</rating><ingredient>y</ingredient></recipe>"
                                     "<recipe><ingredient>no title</ingredient></recipe>"
                                     "<recipe><title>Cut off</title><ingredient>z</ingredient>"_s);
    ASSERT_EQ(read.recipes.size(), 2);
    EXPECT_EQ(read.recipes[0].cookTimeMinutes(), std::nullopt);
    EXPECT_EQ(read.recipes[0].rating(), std::nullopt);
    EXPECT_EQ(read.recipes[0].sourceUrl(), u"Aunt May"_s);
    EXPECT_EQ(read.recipes[0].notes(), std::nullopt);
    EXPECT_EQ(read.recipes[1].rating(), std::nullopt);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"Cut off"_s, SkipReason::Incomplete } }));
}

TEST(Cookmate, PhotosComeFromTheArchiveElseAWebLinkIsKept)
{
    const QString recipe = u"<recipe><title>Tart</title><ingredient>x</ingredient><imagepath>images/tart.jpg</imagepath>"
                           "<imageurl>https://example.org/tart.jpg</imageurl></recipe>"_s;
    const FileRecipes outside = readXml(recipe);
    EXPECT_EQ(outside.recipes[0].imageUrl(), u"https://example.org/tart.jpg"_s);

    const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, 'p');
    const QByteArray mcb = test::zipOf(
        { test::storedEntry("cookbook.xml", (u"<cookbook>"_s + recipe + u"</cookbook>"_s).toUtf8()), test::storedEntry("pictures/Tart.jpg", picture) });
    EXPECT_TRUE(CookmateImporter::canHandle(mcb));
    const FileRecipes inside = CookmateImporter::importFile(mcb, u"book.mcb"_s);
    ASSERT_EQ(inside.recipes.size(), 1);
    EXPECT_EQ(inside.recipes[0].imageData(), QString::fromLatin1(picture.toBase64()));
    EXPECT_EQ(inside.recipes[0].imageUrl(), std::nullopt);
}

TEST(Cookmate, AnMcbIsAnArchiveOrCookbookXml)
{
    EXPECT_EQ(CookmateImporter::importFile("<cookbook><recipe><title>A</title><ingredient>x</ingredient></recipe></cookbook>", u"a.mcb"_s).recipes.size(), 1);
    EXPECT_EQ(problemOf("just some bytes"), FileImportProblem::Damaged);
    EXPECT_EQ(problemOf(QByteArray("PK\x03\x04", 4) + "broken"), FileImportProblem::Damaged);
    const QByteArray withoutCookbook = test::zipOf({ test::storedEntry("notes.xml", "<notes/>") });
    EXPECT_EQ(problemOf(withoutCookbook), FileImportProblem::NoRecipes);
    EXPECT_FALSE(CookmateImporter::canHandle(withoutCookbook));
}

// Regression: a cookbook document whose bytes failed their checksum was passed over without a word,
// and an archive of only such documents was reported as holding no cookbook.
TEST(Cookmate, ADamagedCookbookDocumentIsNamed)
{
    const QByteArray book = "<cookbook><recipe><title>A</title><ingredient>x</ingredient></recipe></cookbook>";
    test::RawZipEntry damaged = test::storedEntry("second.xml", book);
    damaged.crc ^= 1;
    const FileRecipes read = CookmateImporter::importFile(test::zipOf({ test::storedEntry("cookbook.xml", book), damaged }), u"a.mcb"_s);
    EXPECT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"second.xml"_s, SkipReason::Damaged } }));
    EXPECT_EQ(problemOf(test::zipOf({ damaged })), FileImportProblem::Damaged);
}

} // namespace
} // namespace bw::fileimport
