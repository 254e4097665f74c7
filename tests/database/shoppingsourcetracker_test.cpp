#include "app/database/shoppingsourcetracker.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

struct NoteCase
{
    const char *label;
    std::optional<QString> note;
    QList<ShoppingSource> sources;
};

void PrintTo(const NoteCase &given, std::ostream *out)
{
    *out << given.label;
}

const NoteCase noteCases[] = {
    { "null", std::nullopt, {} },
    { "empty", u""_s, {} },
    { "free text", u"buy the ripe ones"_s, {} },
    { "an object, not an array", uR"({"recipeId":"r1"})"_s, {} },
    { "invalid JSON", uR"([{"recipeId":"r1"})"_s, {} },
    { "text after the array", uR"([{"recipeId":"r1"}] and more)"_s, {} },
    { "an element that is not an object", uR"([{"recipeId":"r1"},"r2"])"_s, {} },
    { "an empty array", u"[]"_s, {} },
    {
        "leading blanks, two objects in order",
        u"  \n"
        R"([{"recipeId":"r1","amount":"2"},{"recipeId":"r2","unit":"cup"}])"_s,
        { { { u"recipeId"_s, u"r1"_s }, { u"amount"_s, u"2"_s } }, { { u"recipeId"_s, u"r2"_s }, { u"unit"_s, u"cup"_s } } },
    },
    {
        "values that are not strings become their text",
        uR"([{"whole":2,"real":2.5,"realWhole":2.0,"flag":true,"none":null,"text":"½"}])"_s,
        { {
            { u"whole"_s, u"2"_s },
            { u"real"_s, u"2.5"_s },
            { u"realWhole"_s, u"2.0"_s },
            { u"flag"_s, u"true"_s },
            { u"none"_s, QString() },
            { u"text"_s, u"½"_s },
        } },
    },
};

class ShoppingSourceTrackerTest : public testing::TestWithParam<NoteCase>
{
};

TEST_P(ShoppingSourceTrackerTest, ReadsTheSourceListOfANote)
{
    EXPECT_EQ(ShoppingSourceTracker::parseSources(GetParam().note), GetParam().sources);
}

INSTANTIATE_TEST_SUITE_P(ShoppingNotes, ShoppingSourceTrackerTest, testing::ValuesIn(noteCases));

} // namespace
} // namespace bw::test
