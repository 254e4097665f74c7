/*
 * Checks how Cookmate exports are read, both as bare cookbook XML and as .mcb archives that hold
 * such XML. The cases build small documents from literals, pass them to importXml or importFile,
 * and compare the returned recipes and the list of skipped records. A file that cannot be read as
 * a whole throws instead, and problemOf turns that exception into a value to compare. Archives are
 * put together in memory by the zip fixtures. One case feeds very deep, unclosed markup to both
 * entry points through a helper that bounds the reading.
 */
#include "app/services/import/files/readers/cookmateimporter.h"
#include "app/services/import/files/readers/fileimporterror.h"

#include "tests/services/import/files/hostileinput.h"
#include "tests/support/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// The fragment is wrapped in a cookbook root, so a case writes just its recipe elements. A
// fragment may leave a recipe open: the closing cookbook tag then comes before the recipe's own,
// which is how the cut-off cases are made.
FileRecipes readXml(const QString &recipes, const PhotoLookup &photo = {})
{
    return CookmateImporter::importXml(u"<cookbook>"_s + recipes + u"</cookbook>"_s, u"book.xml"_s, photo);
}

// ADD_FAILURE marks the test as failed but does not leave the function, so a value must still be
// returned. Unreadable is a value no case in this file expects, so the caller's comparison fails
// as well.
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
    // The root's name matches in capitals too, and a newline, the XML declaration, a comment and a
    // document type may all stand before it.
    EXPECT_TRUE(CookmateImporter::looksLikeCookbookXml(
        u"\n<?xml version=\"1.0\"?>\n<!-- exported -->\n<!DOCTYPE cookbook SYSTEM \"x.dtd\">\n<COOKBOOK version=\"46\">"_s));
    EXPECT_FALSE(CookmateImporter::looksLikeCookbookXml(u"<list><cookbook>"_s));
    // The search for the root gives up after a bounded run of blanks, and 4,100 are too many.
    // Declarations are treated differently: the next test passes over a document type of some
    // 6,600 characters.
    EXPECT_FALSE(CookmateImporter::looksLikeCookbookXml(QString(4100, u' ') + u"<cookbook>"_s));
}

// A document type declaration's internal subset holds ">" and markup of its own; its entities are
// never expanded.
TEST(Cookmate, RecognisesACookbookAfterADocumentTypeDeclaration)
{
    // The reference sits in an ingredient to show whether entities are replaced: with the first
    // subset an expanding parser would give "1 cup flour", while the expected line keeps "&flour;"
    // as written.
    const QString book = u"<cookbook><recipe><title>Bread</title><ingredient><li>1 cup &flour;</li></ingredient></recipe></cookbook>"_s;
    // Each subset tempts a reader to find the end of the declaration in the wrong place: at the
    // ">" of an inner declaration, at a "]>" inside a comment, or at a ">" inside a quoted value.
    // The third hides a whole recipe in an entity's value, and the last is long, 300 lines of 22
    // characters.
    const QString subsets[] = {
        u"<!ENTITY flour \"flour\"><!ELEMENT recipe ANY>"_s,
        u"<!-- a ]> in a comment --><!ENTITY flour 'a > b'>"_s,
        u"<!ENTITY evil \"<recipe><title>Evil</title><ingredient>x</ingredient></recipe>\">"_s,
        u"<!ELEMENT recipe ANY>\n"_s.repeated(300),
    };
    for (const QString &subset : subsets) {
        const QString text = u"<?xml version=\"1.0\"?>\n<!DOCTYPE cookbook [\n"_s + subset + u"\n]>\n"_s + book;
        EXPECT_TRUE(CookmateImporter::looksLikeCookbookXml(text)) << subset.first(40).toStdString();
        // Both entry points get the same text; importFile receives plain XML bytes under an .mcb
        // name and must read them as a document.
        for (const FileRecipes &read : { CookmateImporter::importXml(text, u"book.xml"_s), CookmateImporter::importFile(text.toUtf8(), u"book.mcb"_s) }) {
            // A count of one also shows that the "Evil" recipe inside the entity's value was not
            // taken for a recipe. ASSERT stops here, because the indexing below needs an element.
            ASSERT_EQ(read.recipes.size(), 1) << subset.first(40).toStdString();
            EXPECT_EQ(read.recipes[0].title(), u"Bread"_s);
            EXPECT_EQ(read.recipes[0].ingredients(), QStringList { u"1 cup &flour;"_s });
        }
    }
}

TEST(Cookmate, ReadsTheFieldsOfARecipe)
{
    // The input overlaps on purpose: directions beside recipetext, source beside url, and a tag
    // that repeats a category in other capitals. The checks below show which one wins.
    const FileRecipes read = readXml(u"<recipe><title>Stew</title><preptime>10 min</preptime><totaltime>45 min</totaltime><rating>3</rating>"
                                     "<ingredient><li>2 carrots</li><li> 1  onion </li></ingredient>"
                                     "<recipetext>Chop.<br/>Simmer.</recipetext><directions>ignored</directions>"
                                     "<url>https://example.org/stew</url><source>Book</source><comments>Good cold.</comments>"
                                     "<category>Main dish, Winter</category><tag>main dish</tag><quantity>4</quantity></recipe>"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    const ImportedRecipe &stew = read.recipes[0];
    // Blanks are trimmed at the ends and runs inside collapse to one, so " 1  onion " becomes "1
    // onion".
    EXPECT_EQ(stew.ingredients(), (QStringList { u"2 carrots"_s, u"1 onion"_s }));
    // A br element splits the text into steps, and directions adds nothing when recipetext is
    // there.
    EXPECT_EQ(stew.instructions(), (QStringList { u"Chop."_s, u"Simmer."_s }));
    EXPECT_EQ(stew.prepTimeMinutes(), 10);
    // No cooking time is given; it is the total less the preparation, 45 - 10 = 35.
    EXPECT_EQ(stew.cookTimeMinutes(), 35);
    EXPECT_EQ(stew.rating(), 3);
    EXPECT_EQ(stew.sourceUrl(), u"https://example.org/stew"_s);
    // The url has taken the place of the source, so the source's name is kept at the end of the
    // notes, after a blank line.
    EXPECT_EQ(stew.notes(), u"Good cold.\n\nSource: Book"_s);
    // The category is split at its comma. The tag "main dish" differs from the first part in
    // capitals alone and is not added again.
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
    // Total and preparation are both 10, and the difference of 0 is reported as no cooking time
    // rather than as zero minutes.
    EXPECT_EQ(read.recipes[0].cookTimeMinutes(), std::nullopt);
    // A rating of 6 is dropped, not lowered to a nearer value; the 0 of the second recipe is
    // dropped likewise.
    EXPECT_EQ(read.recipes[0].rating(), std::nullopt);
    // Without a url the source's name fills its place, and it is then not repeated in the notes.
    EXPECT_EQ(read.recipes[0].sourceUrl(), u"Aunt May"_s);
    EXPECT_EQ(read.recipes[0].notes(), std::nullopt);
    EXPECT_EQ(read.recipes[1].rating(), std::nullopt);
    // The recipe without a title leaves no trace, neither read nor skipped. The one without an end
    // tag is reported under the title it had already given.
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"Cut off"_s, SkipReason::Incomplete } }));
}

TEST(Cookmate, ARecipeNestedInAnotherIsARecipeOfItsOwn)
{
    const FileRecipes read = readXml(u"<recipe><title>Outer</title><ingredient><li>a</li></ingredient>"
                                     "<recipe><title>Inner</title><ingredient><li>b</li></ingredient></recipe><recipetext>Stir.</recipetext></recipe>"
                                     "<recipe><title>Cut</title><ingredient>c</ingredient><recipe><title>Last</title><ingredient>d</ingredient></recipe>"_s);
    // Recipes come in the order of their start tags: Outer is first although Inner ends before it.
    ASSERT_EQ(read.recipes.size(), 3);
    EXPECT_EQ(read.recipes[0].title(), u"Outer"_s);
    EXPECT_EQ(read.recipes[0].ingredients(), QStringList { u"a"_s });
    // This text follows the end of Inner, so it must go to Outer again.
    EXPECT_EQ(read.recipes[0].instructions(), QStringList { u"Stir."_s });
    EXPECT_EQ(read.recipes[1].title(), u"Inner"_s);
    EXPECT_EQ(read.recipes[1].ingredients(), QStringList { u"b"_s });
    EXPECT_EQ(read.recipes[2].title(), u"Last"_s);
    // The one end tag after "Last" closes Last and leaves Cut open. An unfinished outer recipe
    // does not cost the finished one inside it.
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"Cut"_s, SkipReason::Incomplete } }));
}

TEST(Cookmate, ElementsNestedInTheirOwnKindGiveEachLineOnce)
{
    // An li stands inside an li, an ingredient inside an ingredient and a recipetext inside a
    // recipetext. The text of the outer li ends where the inner one starts, so "2 carrots" and "3
    // eggs" stay separate lines.
    const FileRecipes read
        = readXml(u"<recipe><title>Soup</title><ingredient><li>1 leek</li><li>2 carrots<li>3 eggs</li></li><ingredient><li>salt</li></ingredient>"
                  "</ingredient><recipetext>Chop.<recipetext>Simmer.</recipetext></recipetext></recipe>"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].ingredients(), (QStringList { u"1 leek"_s, u"2 carrots"_s, u"3 eggs"_s, u"salt"_s }));
    EXPECT_EQ(read.recipes[0].instructions(), (QStringList { u"Chop."_s, u"Simmer."_s }));
}

// Every recipe found by a descendant search once yielded every recipe nested in it too, and the lines
// of nested ingredients were read once per enclosing one: quadratic in time and memory.
TEST(Cookmate, NestedUnclosedElementsAreReadInLinearTime)
{
    // No recipe here is ever closed, so each start tag opens one level deeper, down to 100,000.
    const QByteArray recipes
        = "<cookbook>" + QByteArray("<recipe><title>Deep</title><ingredient><li>1 cup flour</li></ingredient><recipetext>Stir.</recipetext>").repeated(100'000);
    // The ingredient and recipetext elements stay open as well, but the end tag of the recipe
    // around them still completes it, so both recipes count as read.
    const QByteArray ingredients = "<cookbook><recipe><title>Deep</title>" + QByteArray("<ingredient><li>1 cup flour</li>").repeated(8'000)
        + "</recipe><recipe><title>Deeper</title>" + QByteArray("<recipetext><li>Stir.</li>").repeated(8'000) + "</recipe></cookbook>";
    for (const QString &name : { u"book.xml"_s, u"book.mcb"_s }) {
        const FileRecipes unclosed = test::readWithinBounds("nested recipes", [&] {
            return name.endsWith(u".xml") ? CookmateImporter::importXml(QString::fromUtf8(recipes), name) : CookmateImporter::importFile(recipes, name);
        });
        EXPECT_TRUE(unclosed.recipes.isEmpty());
        // One record for each start tag, and no more: nested recipes must not be reported again
        // for the ones around them.
        ASSERT_EQ(unclosed.skipped.size(), 100'000);
        EXPECT_EQ(unclosed.skipped.last(), (SkippedRecord { u"Deep"_s, SkipReason::Incomplete }));

        const FileRecipes nested = test::readWithinBounds("nested ingredients", [&] {
            return name.endsWith(u".xml") ? CookmateImporter::importXml(QString::fromUtf8(ingredients), name) : CookmateImporter::importFile(ingredients, name);
        });
        ASSERT_EQ(nested.recipes.size(), 2);
        // One line for each element. Reading the lines anew for each enclosing element would give
        // 8,000 * 8,001 / 2, some 32 million.
        EXPECT_EQ(nested.recipes[0].ingredients().size(), 8'000);
        EXPECT_EQ(nested.recipes[1].instructions().size(), 8'000);
    }
}

TEST(Cookmate, TheReadingEndsAtTheRecipesAskedFor)
{
    // The return type is spelled out because, with Qt's string builder, the sum would be a proxy
    // that refers to temporaries gone by the time the caller reads it.
    const auto book = [](const char *first, const char *second) -> QByteArray {
        return "<cookbook><recipe><title>" + QByteArray(first) + "</title><ingredient>x</ingredient></recipe><recipe><title>" + second
            + "</title><ingredient>x</ingredient></recipe></cookbook>";
    };
    const QByteArray mcb = test::zipOf({ test::storedEntry("a.xml", book("A", "B")), test::storedEntry("b.xml", book("C", "D")) });
    // The limit of 3 runs across the documents of the archive: A and B from the first, C from the
    // second, and D is left out.
    const FileRecipes read = CookmateImporter::importFile(mcb, u"book.mcb"_s, 3);
    ASSERT_EQ(read.recipes.size(), 3);
    EXPECT_EQ(read.recipes[2].title(), u"C"_s);
    EXPECT_EQ(CookmateImporter::importXml(QString::fromUtf8(book("A", "B")), u"book.xml"_s, {}, 1).recipes.size(), 1);
}

TEST(Cookmate, PhotosComeFromTheArchiveElseAWebLinkIsKept)
{
    const QString recipe = u"<recipe><title>Tart</title><ingredient>x</ingredient><imagepath>images/tart.jpg</imagepath>"
                           "<imageurl>https://example.org/tart.jpg</imageurl></recipe>"_s;
    // No photo lookup is passed, so the path cannot be resolved and the web link stays.
    const FileRecipes outside = readXml(recipe);
    EXPECT_EQ(outside.recipes[0].imageUrl(), u"https://example.org/tart.jpg"_s);

    const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, 'p');
    // The recipe names images/tart.jpg and the archive holds pictures/Tart.jpg. The photo is still
    // found, so neither the folder nor the capitals have to agree.
    const QByteArray mcb = test::zipOf(
        { test::storedEntry("cookbook.xml", (u"<cookbook>"_s + recipe + u"</cookbook>"_s).toUtf8()), test::storedEntry("pictures/Tart.jpg", picture) });
    EXPECT_TRUE(CookmateImporter::canHandle(mcb));
    const FileRecipes inside = CookmateImporter::importFile(mcb, u"book.mcb"_s);
    ASSERT_EQ(inside.recipes.size(), 1);
    EXPECT_EQ(inside.recipes[0].imageData(), QString::fromLatin1(picture.toBase64()));
    // Once the photo itself is there, the link is dropped.
    EXPECT_EQ(inside.recipes[0].imageUrl(), std::nullopt);
}

TEST(Cookmate, AnMcbIsAnArchiveOrCookbookXml)
{
    EXPECT_EQ(CookmateImporter::importFile("<cookbook><recipe><title>A</title><ingredient>x</ingredient></recipe></cookbook>", u"a.mcb"_s).recipes.size(), 1);
    EXPECT_EQ(problemOf("just some bytes"), FileImportProblem::Damaged);
    // These bytes begin like a zip entry with nothing usable behind, which is damage and not an
    // attempt at XML.
    EXPECT_EQ(problemOf(QByteArray("PK\x03\x04", 4) + "broken"), FileImportProblem::Damaged);
    // A sound archive without a cookbook is told apart from a damaged one, and canHandle refuses
    // it too: it looks at what the archive holds, not just at its signature.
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
    // Flipping one bit of the stored checksum leaves the content intact, so the mismatch is the
    // only thing wrong with the entry.
    damaged.crc ^= 1;
    // The sound document is still read, and the damaged one is listed under its entry name because
    // no title can be relied on.
    const FileRecipes read = CookmateImporter::importFile(test::zipOf({ test::storedEntry("cookbook.xml", book), damaged }), u"a.mcb"_s);
    EXPECT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"second.xml"_s, SkipReason::Damaged } }));
    EXPECT_EQ(problemOf(test::zipOf({ damaged })), FileImportProblem::Damaged);
}

} // namespace
} // namespace bw::fileimport
