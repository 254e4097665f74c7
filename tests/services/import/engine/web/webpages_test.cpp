#include "app/services/import/engine/web/pagemarkup.h"

#include "app/models/importedrecipejson.h"

#include "tests/support/goldenfiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

// Saved pages and exports, each with the recipes that reading it as an HTML file gives. A file has no
// page address, so relative pictures are dropped.
class WebPages : public ::testing::TestWithParam<test::GoldenCase>
{
};

TEST_P(WebPages, GiveTheirRecipes)
{
    const QString html = QString::fromUtf8(test::readTestFile(GetParam().inputPath));
    Json recipes = Json::array();
    for (const ImportedRecipe &recipe : parseFromHtml(html)) {
        recipes.push_back(importedRecipeToJson(recipe));
    }
    EXPECT_TRUE(test::matchesGolden(toJsonText(recipes, 2) % u'\n', GetParam().expectedPath));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WebPages, ::testing::ValuesIn(test::goldenCases(QString::fromUtf8(BRINDLEWICK_WEB_FIXTURES_DIR), u".html"_s)), test::goldenCaseName);

} // namespace
} // namespace bw::webimport
