// The whole road of a picked file, for every fixture under tests/fixtures/files/: importFile reads it on
// the thread pool with a photo folder, and what comes back is compared with
// tests/fixtures/files/imported/<fixture>.json: the recipes, the records left out and the photos
// written, or the failure. tools/update-file-import-golden.sh rewrites them all after a reader changes
// (read the diff before keeping it).

#include "app/services/import/files/fileimportdispatcher.h"
#include "app/utils/json.h"

#include "tests/services/import/files/fileimportfixtures.h"
#include "tests/support/goldenfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

struct ImportOutcome
{
    std::optional<FileImportResult> result;
    std::optional<FileImportException> failure;
    std::optional<std::string> otherFailure;
};

QCoro::Task<ImportOutcome> importOutcome(QString fileName, QString path, QString photoFolder)
{
    const FileImportDispatcher dispatcher;
    // Awaited as a named task: GCC 12 can destroy the temporaries of an awaited expression twice.
    QCoro::Task<FileImportResult> reading = dispatcher.importFile(std::move(fileName), std::move(path), std::move(photoFolder));
    ImportOutcome outcome;
    try {
        outcome.result = co_await std::move(reading);
    } catch (const FileImportException &failure) {
        outcome.failure = failure;
    } catch (const std::exception &failure) {
        outcome.otherFailure = failure.what();
    }
    co_return outcome;
}

// The photos as the folder holds them, and each recipe's path to its photo relative to the folder.
Json writtenPhotos(FileImportResult &result, const QString &photoFolder)
{
    for (ImportedRecipe &recipe : result.recipes) {
        if (recipe.imagePath()) {
            recipe.setImagePath(u"photos/"_s + QDir(photoFolder).relativeFilePath(*recipe.imagePath()));
        }
    }
    Json photos = Json::array();
    for (const QFileInfo &photo : QDir(photoFolder).entryInfoList(QDir::Files, QDir::Name)) {
        const QByteArray bytes = bw::test::readTestFile(photo.filePath());
        photos.push_back(Json { { "file", jsonString(photo.fileName()) },
            { "bytes", bytes.size() },
            { "sha1", QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString() } });
    }
    return photos;
}

class FileImportGolden : public ::testing::TestWithParam<bw::test::GoldenCase>
{
};

TEST_P(FileImportGolden, ImportsAsExpected)
{
    const bw::test::GoldenCase &golden = GetParam();
    const QTemporaryDir scratch;
    const QString photoFolder = scratch.filePath(u"import_photos"_s);
    ImportOutcome outcome = QCoro::waitFor(importOutcome(golden.name, golden.inputPath, photoFolder));
    ASSERT_FALSE(outcome.otherFailure) << "a failure that is no import failure: " << *outcome.otherFailure;
    Json actual;
    if (outcome.failure) {
        actual = bw::test::failureJson(*outcome.failure);
    } else {
        const Json photos = writtenPhotos(*outcome.result, photoFolder);
        actual = bw::test::fileRecipesJson(*outcome.result);
        actual["photos"] = photos;
    }
    EXPECT_TRUE(bw::test::matchesGolden(toJsonText(actual, 2), golden.expectedPath));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FileImportGolden, ::testing::ValuesIn(bw::test::fileImportFixtures()), bw::test::goldenCaseName);

TEST(FileImportGolden, EveryExpectationHasItsFixture)
{
    const QDir fixtures = bw::test::fileFixturesFolder();
    const QDir imported(fixtures.filePath(u"imported"_s));
    for (const QFileInfo &expectation : imported.entryInfoList(QDir::Files, QDir::Name)) {
        EXPECT_TRUE(fixtures.exists(expectation.completeBaseName())) << "no fixture for " << expectation.fileName().toStdString();
    }
}

} // namespace
} // namespace bw::fileimport
