// Reference files of the engine's file and paste entries: every tests/fixtures/files/engine/<case>.<ext>
// is read and compared with <case>.json, the expected recipes in their JSON form. A JSON input is named
// <case>.in.json and read as the file <case>.json; "paste-" cases are read as a paste
// (parseTextMulti), "scan-" cases as recognised text (parseOcrText); any other file by its own name.

#include "app/models/importedrecipejson.h"
#include "app/services/import/engine/recipeimportengine.h"
#include "app/utils/json.h"

#include "tests/support/goldenfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrentMap>

#include <gtest/gtest.h>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

const QString jsonInput = u".in.json"_s;

std::vector<test::GoldenCase> engineCases()
{
    std::vector<test::GoldenCase> cases;
    const QDir folder(QString::fromUtf8(BRINDLEWICK_ENGINE_FIXTURES_DIR));
    for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const QString name = file.fileName();
        const bool json = name.endsWith(jsonInput);
        if (!json && file.suffix() == u"json")
            continue;
        const QString base = json ? name.chopped(jsonInput.size()) : file.completeBaseName();
        cases.push_back({ name, file.filePath(), folder.filePath(base + u".json"_s) });
    }
    return cases;
}

QList<ImportedRecipe> readCase(const QString &name, const QString &content)
{
    if (name.endsWith(jsonInput))
        return RecipeImportEngine::parseFromFileBulk(content, name.chopped(jsonInput.size()) + u".json"_s);
    if (name.endsWith(u".paprikarecipe") || name.endsWith(u".melarecipe")) {
        const JsonParseResult object = parseJson(content);
        if (!object.value) {
            ADD_FAILURE() << name.toStdString() << ": " << object.error.toStdString();
            return {};
        }
        return { name.endsWith(u".paprikarecipe") ? RecipeImportEngine::parsePaprikaRecipe(*object.value)
                                                  : RecipeImportEngine::parseMelaRecipe(*object.value) };
    }
    if (name.startsWith(u"paste-"))
        return RecipeImportEngine::parseTextMulti(content);
    if (name.startsWith(u"scan-"))
        return { RecipeImportEngine::parseOcrText(content) };
    return RecipeImportEngine::parseFromFileBulk(content, name);
}

class EngineGolden : public ::testing::TestWithParam<test::GoldenCase>
{
};

TEST_P(EngineGolden, ReadsAsExpected)
{
    const test::GoldenCase &golden = GetParam();
    Json recipes = Json::array();
    for (const ImportedRecipe &recipe : readCase(golden.name, QString::fromUtf8(test::readTestFile(golden.inputPath))))
        recipes.push_back(importedRecipeToJson(recipe));
    EXPECT_TRUE(test::matchesGolden(toJsonText(recipes, 2), golden.expectedPath));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EngineGolden, ::testing::ValuesIn(engineCases()), test::goldenCaseName);

// The file import reads on several workers at once: the readers share nothing but their compiled
// patterns, so every case reads the same on many threads as on one.
TEST(EngineReaders, ReadTheSameOnManyThreadsAtOnce)
{
    struct Input
    {
        QString name;
        QString content;
    };
    QList<Input> inputs;
    for (const test::GoldenCase &golden : engineCases()) {
        const Input input { golden.name, QString::fromUtf8(test::readTestFile(golden.inputPath)) };
        for (int copy = 0; copy < 8; ++copy)
            inputs.append(input);
    }
    const auto asJson = [](const Input &input) {
        Json recipes = Json::array();
        for (const ImportedRecipe &recipe : readCase(input.name, input.content))
            recipes.push_back(importedRecipeToJson(recipe));
        return toJsonText(recipes);
    };
    const QList<QString> together = QtConcurrent::blockingMapped(inputs, asJson);
    ASSERT_EQ(together.size(), inputs.size());
    for (qsizetype i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(together[i], asJson(inputs[i])) << inputs[i].name.toStdString();
}

} // namespace
} // namespace bw
