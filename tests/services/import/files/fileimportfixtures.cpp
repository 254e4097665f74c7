/*
 * Pairs each input in the fixtures folder with the reference file its import is compared with, and
 * turns what a reader or an import answers into the JSON those references hold. An answer is
 * either the recipes with the records left out, or a failure; the two share no top-level key, so
 * one cannot pass for the other. Enum values are written as fixed names, so renumbering an enum
 * leaves the references valid.
 */
#include "tests/services/import/files/fileimportfixtures.h"

#include "app/models/importedrecipejson.h"
#include "app/utils/json.h"

#include <QFile>
#include <QFileInfo>

namespace bw::test {

using fileimport::FileImportException;
using fileimport::FileImportProblem;
using fileimport::FileRecipes;
using fileimport::SkippedRecord;
using fileimport::SkipReason;

using namespace Qt::StringLiterals;

QDir fileFixturesFolder()
{
    return QDir(QString::fromUtf8(BRINDLEWICK_FILES_FIXTURES_DIR));
}

std::vector<GoldenCase> fileImportFixtures()
{
    const QDir folder = fileFixturesFolder();
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    // Gathered in a pass of its own, since in name order a .json can come before the input it
    // belongs to.
    QStringList inputBases;
    for (const QFileInfo &file : files) {
        if (file.suffix() != u"json") {
            inputBases.append(file.completeBaseName());
        }
    }
    std::vector<GoldenCase> cases;
    for (const QFileInfo &file : files) {
        // With a.zip in the folder, a.json is a reader's reference and is passed over; a b.json
        // with no such neighbour is itself an input.
        if (file.suffix() == u"json" && inputBases.contains(file.completeBaseName())) {
            continue;
        }
        // The whole file name is kept, so a.mxp and a.mx2 get separate references, and b.json
        // expects imported/b.json.json.
        cases.push_back({ file.fileName(), file.filePath(), folder.filePath(u"imported/"_s + file.fileName() + u".json"_s) });
    }
    return cases;
}

const char *skipReasonName(SkipReason reason)
{
    switch (reason) {
    case SkipReason::Unreadable:
        return "unreadable";
    case SkipReason::Damaged:
        return "damaged";
    case SkipReason::Incomplete:
        return "incomplete";
    case SkipReason::Unparsable:
        return "unparsable";
    case SkipReason::Backup:
        return "backup";
    }
    // Reached only by a value that no case lists.
    return "?";
}

const char *problemName(FileImportProblem problem)
{
    switch (problem) {
    case FileImportProblem::Unreadable:
        return "unreadable";
    case FileImportProblem::Empty:
        return "empty";
    case FileImportProblem::Unsupported:
        return "unsupported";
    case FileImportProblem::NotText:
        return "notText";
    case FileImportProblem::RichText:
        return "richText";
    case FileImportProblem::UnknownXml:
        return "unknownXml";
    case FileImportProblem::DamagedZip:
        return "damagedZip";
    case FileImportProblem::OwnBackup:
        return "ownBackup";
    case FileImportProblem::Damaged:
        return "damaged";
    case FileImportProblem::NoRecipes:
        return "noRecipes";
    case FileImportProblem::TooLarge:
        return "tooLarge";
    case FileImportProblem::TooLargeToRead:
        return "tooLargeToRead";
    }
    return "?";
}

Json fileRecipesJson(const FileRecipes &read)
{
    Json recipes = Json::array();
    for (const ImportedRecipe &recipe : read.recipes) {
        recipes.push_back(importedRecipeToJson(recipe));
    }
    Json skipped = Json::array();
    for (const SkippedRecord &record : read.skipped) {
        skipped.push_back(Json { { "name", jsonString(record.name) }, { "reason", skipReasonName(record.reason) } });
    }
    return Json { { "recipes", recipes }, { "skipped", skipped } };
}

Json failureJson(const FileImportException &failure)
{
    Json described { { "problem", problemName(failure.problem()) } };
    // Without an app name the key is left out, not written as null.
    if (failure.appName()) {
        described["app"] = jsonString(*failure.appName());
    }
    described["message"] = jsonString(failure.message());
    return Json { { "failure", described } };
}

} // namespace bw::test
