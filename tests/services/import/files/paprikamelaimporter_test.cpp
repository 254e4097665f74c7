/*
 * Builds small Paprika and Mela files in memory and checks what the two importers make of them.
 * Each importer unpacks the entries and hands the JSON to a mapper, which stands in here for the
 * real field mapping, so what is tested is the handling of compression, damage, names and
 * pictures. Results arrive as recipes plus a list of skipped records, while a file that can't be
 * used at all is reported by exception, which failureOf catches for inspection.
 */
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/melaimporter.h"
#include "app/services/import/files/readers/paprikaimporter.h"
#include "app/utils/json.h"

#include "tests/support/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// Stands for the field mappers: the title and one ingredient line, and a photo when the object has one.
ImportedRecipe mapped(const Json &object, const char *titleKey)
{
    ImportedRecipeDetails details;
    details.imageData = stringAt(object, "photo_data");
    // Lets a test make the mapper itself fail by putting this key in the JSON. The exception is a
    // plain std::runtime_error, so a test that gets a FileImportException back shows that the
    // importer converted it.
    if (object.contains("throw")) {
        throw std::runtime_error("malformed");
    }
    // A missing title becomes an empty string, which is how the tests produce an object that is
    // valid JSON but no recipe.
    return ImportedRecipe(stringAt(object, titleKey).value_or(QString()), { u"line"_s }, {}, details);
}

// The two formats keep the title under different keys, so an object with the other format's key
// maps to an empty title.
const RecipeObjectMapper paprika = [](const Json &object) { return mapped(object, "name"); };
const RecipeObjectMapper mela = [](const Json &object) { return mapped(object, "title"); };

// Takes the compressed bytes out of a zip entry, which gives a bare deflate stream without the
// gzip header and trailer. The entry name plays no part.
QByteArray rawDeflate(const QByteArray &content)
{
    return test::deflatedEntry("x", content).data;
}

// Only FileImportException is caught; any other type escapes and fails the test. When nothing is
// thrown the failure is recorded, and a placeholder is returned so that the caller's checks still
// have an object to read.
template<typename Read>
FileImportException failureOf(Read read)
{
    try {
        read();
    } catch (const FileImportException &failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure";
    return FileImportException::of(FileImportProblem::Unreadable);
}

TEST(Paprika, EntriesInEveryCompressionAndABrokenOneNamed)
{
    QByteArray brokenGzip = test::gzipOf(R"({"name": "Broken"})");
    // A gzip stream ends in eight bytes, four of checksum and then four of length, so this offset
    // falls inside the checksum. The compressed data stays intact and just the verification fails.
    brokenGzip[brokenGzip.size() - 6] ^= 0x55;
    const QByteArray zip = test::zipOf({ test::storedEntry("Soup.paprikarecipe", test::gzipOf(R"({"name": "Soup"})")),
        test::storedEntry("Broken.paprikarecipe", brokenGzip),
        test::storedEntry("Plain.paprikarecipe", R"({"name": "Plain"})"),
        test::storedEntry("Deflated.paprikarecipe", rawDeflate(R"({"name": "Deflated"})")),
        test::storedEntry("Nameless.paprikarecipe", R"({"name": ""})") });
    EXPECT_TRUE(PaprikaImporter::canHandle(zip));
    const FileRecipes read = PaprikaImporter::importArchive(zip, u"all.paprikarecipes"_s, paprika);
    // Five entries give three recipes and one skipped record. The one with an empty name shows up
    // in neither list, since it is not damaged.
    ASSERT_EQ(read.recipes.size(), 3);
    EXPECT_EQ(read.recipes[0].title(), u"Soup"_s);
    EXPECT_EQ(read.recipes[0].sourceFile(), u"Soup.paprikarecipe"_s);
    EXPECT_EQ(read.recipes[1].title(), u"Plain"_s);
    EXPECT_EQ(read.recipes[2].title(), u"Deflated"_s);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"Broken.paprikarecipe"_s, SkipReason::Damaged } }));
}

TEST(Paprika, ALoneBrokenEntryFailsTheArchive)
{
    // The first two bytes are the gzip signature, so the entry is taken for gzip and then fails to
    // unpack.
    const QByteArray zip = test::zipOf({ test::storedEntry("Only.paprikarecipe", "\x1f\x8b garbage"), test::storedEntry("x.txt", "hello") });
    const FileImportException failure = failureOf([&] { (void)PaprikaImporter::importArchive(zip, u"a.paprikarecipes"_s, paprika); });
    EXPECT_EQ(failure.problem(), FileImportProblem::Damaged);
    EXPECT_EQ(failure.message(), u"This Paprika file is damaged or incomplete. Export it again and retry."_s);
    // An archive with no recipe entry gives an empty result, whereas one whose sole recipe entry
    // is broken throws.
    EXPECT_TRUE(PaprikaImporter::importArchive(test::zipOf({ test::storedEntry("x.txt", "hello") }), u"a"_s, paprika).recipes.isEmpty());
}

TEST(Paprika, PicturesMatchByBaseNameAndTheLaterWins)
{
    // The signature is a literal of its own because the f of "first" is a hex digit and would
    // otherwise be read as part of the last escape.
    const QByteArray first = QByteArray("\xFF\xD8\xFF", 3) + "first";
    const QByteArray later = QByteArray("\xFF\xD8\xFF", 3) + "later";
    const QByteArray zip = test::zipOf({ test::storedEntry("Lemon Tart.paprikarecipe", R"({"name": "Lemon Tart"})"),
        test::storedEntry("photos/lemon tart.png", first),
        test::storedEntry("photos/lemon tart.JPG", later),
        test::storedEntry("Inline.paprikarecipe", R"({"name": "Inline", "photo_data": "AAAA"})"),
        test::storedEntry("inline.jpg", first) });
    const FileRecipes read = PaprikaImporter::importArchive(zip, u"a.paprikarecipes"_s, paprika);
    ASSERT_EQ(read.recipes.size(), 2);
    // Folder, extension and letter case don't matter in the match, so both pictures fit "Lemon
    // Tart" and the second in the archive replaces the first.
    EXPECT_EQ(read.recipes[0].imageData(), QString::fromLatin1(later.toBase64()));
    // A photo inside the recipe takes precedence over a picture entry with a matching name.
    EXPECT_EQ(read.recipes[1].imageData(), u"AAAA"_s);
}

TEST(Paprika, SingleFiles)
{
    const FileRecipes gz = PaprikaImporter::importSingle(test::gzipOf(R"({"name": "Stew"})"), u"stew.paprikarecipe"_s, paprika);
    ASSERT_EQ(gz.recipes.size(), 1);
    EXPECT_EQ(gz.recipes[0].sourceFile(), u"stew.paprikarecipe"_s);
    // Valid JSON without a name gives no recipe and no exception; text that isn't JSON, next, does
    // throw.
    EXPECT_TRUE(PaprikaImporter::importSingle(R"({"title": "x"})", u"a"_s, paprika).recipes.isEmpty());
    EXPECT_EQ(failureOf([] { (void)PaprikaImporter::importSingle("not json", u"a"_s, paprika); }).appName(), u"Paprika"_s);
    EXPECT_EQ(failureOf([] { (void)PaprikaImporter::importSingle(R"({"name": "x", "throw": 1})", u"a"_s, paprika); }).problem(), FileImportProblem::Damaged);
}

TEST(Mela, ArchivesAndSingleFiles)
{
    const QByteArray zip = test::zipOf({ test::storedEntry("a.melarecipe", R"({"title": "A"})"),
        test::storedEntry("b.melarecipe", test::gzipOf(R"({"title": "B"})")),
        test::storedEntry("c.melarecipe", "{broken"),
        test::storedEntry("d.melarecipe", R"({"name": "no title"})") });
    EXPECT_TRUE(MelaImporter::canHandleZip(zip));
    const FileRecipes read = MelaImporter::importMulti(zip, u"x.melarecipes"_s, mela);
    // Plain and gzipped entries are both read. The broken one is listed as skipped, and the one
    // without a title is left out silently.
    ASSERT_EQ(read.recipes.size(), 2);
    EXPECT_EQ(read.recipes[1].sourceFile(), u"b.melarecipe"_s);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"c.melarecipe"_s, SkipReason::Damaged } }));
    EXPECT_TRUE(MelaImporter::importMulti(test::zipOf({ test::storedEntry("x.txt", "x") }), u"x"_s, mela).recipes.isEmpty());
    EXPECT_EQ(failureOf([] { (void)MelaImporter::importMulti(test::zipOf({ test::storedEntry("c.melarecipe", "{") }), u"x"_s, mela); }).appName(), u"Mela"_s);

    EXPECT_TRUE(MelaImporter::importSingle(R"({"name": "x"})", u"a.melarecipe"_s, mela).recipes.isEmpty());
    EXPECT_EQ(MelaImporter::importSingle(test::gzipOf(R"({"title": "G"})"), u"g.melarecipe"_s, mela).recipes.size(), 1);
    QByteArray wrongTrailer = test::gzipOf(R"({"title": "G"})");
    // Eight bytes from the end is the first byte of the gzip checksum, so the content would still
    // unpack but no longer matches it.
    wrongTrailer[wrongTrailer.size() - 8] ^= 0x01;
    const FileImportException failure = failureOf([&] { (void)MelaImporter::importSingle(wrongTrailer, u"g.melarecipe"_s, mela); });
    EXPECT_EQ(failure.problem(), FileImportProblem::Damaged);
    EXPECT_EQ(failure.appName(), u"Mela"_s);
}

} // namespace
} // namespace bw::fileimport
