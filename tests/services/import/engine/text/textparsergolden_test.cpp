// Reference texts of the structured text parser: every tests/fixtures/text/<case>.txt is parsed and
// compared with <case>.json, the expected recipe in its JSON form. A case that needs options has them in
// <case>.options.json: {"titleIfNone": "...", "titleKnown": true, "wrapped": true}.

#include "app/models/importedrecipejson.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/utils/json.h"

#include "tests/support/goldenfiles.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace bw::recipetext {
namespace {

using namespace Qt::StringLiterals;

StructuredTextOptions optionsFor(const bw::test::GoldenCase &golden)
{
    StructuredTextOptions options;
    const QString path = QFileInfo(golden.inputPath).path() + u'/' + golden.name + u".options.json"_s;
    if (!QFileInfo::exists(path))
        return options;
    const JsonParseResult parsed = parseJson(QByteArrayView(bw::test::readTestFile(path)));
    if (!parsed.value || !parsed.value->is_object()) {
        ADD_FAILURE() << path.toStdString() << ": " << parsed.error.toStdString();
        return options;
    }
    options.titleIfNone = stringAt(*parsed.value, "titleIfNone");
    options.titleKnown = boolAt(*parsed.value, "titleKnown").value_or(false);
    options.wrapped = boolAt(*parsed.value, "wrapped").value_or(false);
    return options;
}

class TextParserGolden : public ::testing::TestWithParam<bw::test::GoldenCase>
{
};

TEST_P(TextParserGolden, ParsesAsExpected)
{
    const bw::test::GoldenCase &golden = GetParam();
    const QString text = QString::fromUtf8(bw::test::readTestFile(golden.inputPath));
    const ImportedRecipe recipe = parseStructuredText(text, optionsFor(golden));
    EXPECT_TRUE(bw::test::matchesGolden(toJsonText(importedRecipeToJson(recipe), 2), golden.expectedPath));
}

INSTANTIATE_TEST_SUITE_P(Fixtures,
    TextParserGolden,
    ::testing::ValuesIn(bw::test::goldenCases(QString::fromUtf8(BRINDLEWICK_TEXT_FIXTURES_DIR), u".txt"_s)),
    bw::test::goldenCaseName);

} // namespace
} // namespace bw::recipetext
