// Reference files of the file readers: every tests/fixtures/files/<format>-<case>.<ext> with a
// <format>-<case>.json beside it is read by the reader its format and extension name, and compared with
// that file, which holds the expected recipes (in their JSON form) and the names of the records the
// reader left out. (What the whole import makes of every fixture is fileimportgolden_test.cpp's.)

#include "app/services/import/files/readers/cooklangimporter.h"
#include "app/services/import/files/readers/cookmateimporter.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/services/import/files/readers/livingcookbookimporter.h"
#include "app/services/import/files/readers/mastercookimporter.h"
#include "app/services/import/files/readers/plantoeatimporter.h"
#include "app/services/import/files/readers/recipekeeperimporter.h"
#include "app/utils/json.h"

#include "tests/services/import/files/fileimportfixtures.h"
#include "tests/support/goldenfiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

QString asJson(const FileRecipes &read)
{
    return toJsonText(test::fileRecipesJson(read), 2);
}

using Reader = std::function<FileRecipes(const QByteArray &bytes, const QString &fileName)>;

// The reader of a fixture by its format prefix and extension.
std::optional<Reader> readerFor(const QString &fileName)
{
    // The part before the first hyphen, so mastercook-two-menus.mxp gives "mastercook". A name
    // without a hyphen comes back whole.
    const QString format = fileName.section(u'-', 0, 0);
    // Only what follows the last dot, in the case the file has it. The comparisons below are
    // case-sensitive, so a .MXP file finds no reader.
    const QString extension = QFileInfo(fileName).suffix();
    // This reader gives one recipe, not a FileRecipes, so it is wrapped in one with nothing
    // skipped. Readers that take text get the bytes through decodeText first; the others get them
    // as they are in the file.
    if (format == u"cooklang")
        return [](const QByteArray &bytes, const QString &name) { return FileRecipes { { CooklangImporter::importRecipe(decodeText(bytes), name) }, {} }; };
    if (format == u"cookmate")
        return [](const QByteArray &bytes, const QString &name) { return CookmateImporter::importFile(bytes, name); };
    if (format == u"livingcookbook")
        return [](const QByteArray &bytes, const QString &name) { return LivingCookbookImporter::importFdxz(bytes, name); };
    if (format == u"recipekeeper")
        return [](const QByteArray &bytes, const QString &name) { return RecipeKeeperImporter::importHtml(decodeText(bytes), name); };
    // From here on the extension decides too, because one format has several entry points. The
    // formats above go by prefix alone.
    if (format == u"mastercook" && extension == u"mxp")
        return [](const QByteArray &bytes, const QString &name) { return MasterCookImporter::importMxp(decodeText(bytes), name); };
    if (format == u"mastercook" && extension == u"mx2")
        return [](const QByteArray &bytes, const QString &name) { return MasterCookImporter::importMx2(decodeText(bytes), name); };
    if (format == u"mastercook" && extension == u"mz2")
        return [](const QByteArray &bytes, const QString &name) { return MasterCookImporter::importMz2(bytes, name); };
    if (format == u"plantoeat" && extension == u"csv")
        return [](const QByteArray &bytes, const QString &name) { return PlanToEatImporter::importCsv(decodeText(bytes), name); };
    if (format == u"plantoeat" && extension == u"txt")
        return [](const QByteArray &bytes, const QString &name) { return PlanToEatImporter::importText(decodeText(bytes), name); };
    // An unknown prefix or extension ends here, and the test then fails with the fixture's name
    // instead of passing it over.
    return std::nullopt;
}

// Takes just the inputs with a .json beside them, unlike fileImportFixtures, which takes every
// input. Inputs that differ only in extension share a reference: x.mxp and x.mx2 are both compared
// with x.json.
std::vector<test::GoldenCase> fixtures()
{
    std::vector<test::GoldenCase> cases;
    const QDir folder(QString::fromUtf8(BRINDLEWICK_FILES_FIXTURES_DIR));
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const QString expected = folder.filePath(file.completeBaseName() + u".json"_s);
        if (file.suffix() != u"json" && QFileInfo::exists(expected))
            cases.push_back({ file.fileName(), file.filePath(), expected });
    }
    return cases;
}

class FileReaderGolden : public ::testing::TestWithParam<test::GoldenCase>
{
};

TEST_P(FileReaderGolden, ReadsAsExpected)
{
    const test::GoldenCase &golden = GetParam();
    const std::optional<Reader> reader = readerFor(golden.name);
    // Must stay an ASSERT: it leaves the test before the empty optional is dereferenced below.
    ASSERT_TRUE(reader) << "no reader for " << golden.name.toStdString();
    // The reader is called directly, without the dispatcher, and nothing here catches an
    // exception. A fixture whose reader throws therefore fails, and refusals cannot be recorded as
    // references in this suite.
    const FileRecipes read = (*reader)(test::readTestFile(golden.inputPath), golden.name);
    EXPECT_TRUE(test::matchesGolden(asJson(read), golden.expectedPath));
}

// The folder is listed when the tests are registered, so a new input with its reference becomes a
// case without a change here, as long as readerFor knows its prefix and extension.
INSTANTIATE_TEST_SUITE_P(Fixtures, FileReaderGolden, ::testing::ValuesIn(fixtures()), test::goldenCaseName);

} // namespace
} // namespace bw::fileimport
