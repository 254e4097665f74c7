/*
 * Checks how JSON text taken from web pages is mended and then parsed. decodeJsonLd is compared by
 * parsed value, so the spacing a repair leaves behind does not matter there, while repairJson is
 * compared character by character. The last test pins the deepest nesting accepted and the error
 * parseJson gives beyond it.
 */
#include "app/services/import/engine/web/pagejson.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

TEST(DecodeJsonLd, RepairsWhatPageTemplatesBreak)
{
    const struct
    {
        const char16_t *name;
        QString script;
        Json value;
    } cases[] = {
        { u"valid", uR"({"name":"Pie"})"_s, json(R"({"name":"Pie"})") },
        { u"trailing commas", uR"({"name":"Pie","recipeIngredient":["a","b",],})"_s, json(R"({"name":"Pie","recipeIngredient":["a","b"]})") },
        { u"repeated commas", u"[1,,2,]"_s, json("[1,2]") },
        { u"line comment", u"{\"name\":\"Pie\", // the title\n\"serves\":4}"_s, json(R"({"name":"Pie","serves":4})") },
        { u"block comment", uR"({/* generated */"a":1})"_s, json(R"({"a":1})") },
        { u"raw line break in a string", u"{\"text\":\"Mix.\r\nBake.\"}"_s, json(R"({"text":"Mix.\nBake."})") },
        { u"raw tab and control character", u"{\"text\":\"a\tb\u0001c\"}"_s, json(R"({"text":"a\tb c"})") },
        { u"invalid escape", uR"({"path":"C:\dir\"quoted\" \u00e9\/"})"_s, json(R"({"path":"C:dir\"quoted\" é/"})") },
        { u"CDATA wrapper", u"<![CDATA[\n{\"a\":1}\n]]>"_s, json(R"({"a":1})") },
        { u"text around the brackets", u"window.__recipe = {\"a\":[1]};"_s, json(R"({"a":[1]})") },
        { u"comment marks inside strings", uR"({"url":"https://a.example/x", "b":"/* no */",})"_s, json(R"({"url":"https://a.example/x","b":"/* no */"})") },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(QString::fromUtf16(testCase.name).toStdString());
        EXPECT_EQ(decodeJsonLd(testCase.script), testCase.value);
    }
}

TEST(DecodeJsonLd, GivesNothingForWhatCannotBeMended)
{
    // Both unclosed comments swallow the closing brace, so the object never ends. A key without a
    // value is not filled in either.
    for (const QString &script : { QString(), u"  \n "_s, u"not json"_s, u"{\"a\":1 /* unclosed }"_s, u"{\"a\":1 // to the end }"_s, u"{\"a\": }"_s }) {
        EXPECT_FALSE(decodeJsonLd(script).has_value()) << script.toStdString();
    }
}

// A comma waits for the next value; the blanks read meanwhile are copied before it.
TEST(RepairJson, WritesAWaitingCommaBeforeTheNextValue)
{
    // The commas after 2 are still waiting when the bracket closes, so they are dropped along with
    // the text outside the brackets.
    EXPECT_EQ(repairJson(u"x = [1, 2,,] ;"_s), u"[1 ,2]"_s);
    EXPECT_EQ(repairJson(u"[1 ,, 2]"_s), u"[1  ,2]"_s);
    // Without brackets only the CDATA markers go.
    EXPECT_EQ(repairJson(u"<![CDATA[abc]]>"_s), u"abc"_s);
    // The closing bracket comes before the opening one, so there is nothing to cut out and the
    // text stays as it is.
    EXPECT_EQ(repairJson(u"] x ["_s), u"] x ["_s);
}

TEST(DecodeJsonLd, RefusesNestingBeyondTheLimit)
{
    const auto nested = [](int levels) { return QString(u"["_s.repeated(levels) % u"]"_s.repeated(levels)); };
    EXPECT_TRUE(decodeJsonLd(nested(maxJsonNesting)).has_value());
    EXPECT_FALSE(decodeJsonLd(nested(maxJsonNesting + 1)).has_value());
    // A depth far past the limit must end in a refusal too, not in an exhausted stack.
    EXPECT_FALSE(decodeJsonLd(nested(100000)).has_value());
    // Brackets inside strings are no nesting.
    EXPECT_TRUE(decodeJsonLd(u"[\"" % u"[{"_s.repeated(100000) % u"\"]").has_value());

    const JsonParseResult deep = parseJson(nested(100000));
    EXPECT_FALSE(deep.value.has_value());
    // Bracket 513 is the first one too deep, and on a single line it stands at column 513.
    EXPECT_EQ(deep.error, u"line 1, column 513: nesting deeper than 512 levels"_s);
}

} // namespace
} // namespace bw::webimport
