/*
 * Checks how the text in a shopping note turns into a list of sources, and how those sources
 * become display entries. Each table row pairs a note with the full result expected, and a
 * parameterised test runs one row at a time. A note counts only when all of it is one JSON array
 * of objects; otherwise the result is an empty list, not a partial one. A separate test changes a
 * parsed list and parses the same note again, to show that callers cannot disturb later reads.
 */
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

// GoogleTest finds this by argument lookup, so it must stay in the namespace of NoteCase. Without
// it a failing row is printed as raw bytes.
void PrintTo(const NoteCase &given, std::ostream *out)
{
    *out << given.label;
}

// Numbers keep the form they had in JSON: 2 gives "2", while 2.0 gives "2.0". QString compares
// null and empty as equal, so the row for JSON null accepts either.
const NoteCase noteCases[] = {
    { "null", std::nullopt, {} },
    { "empty", u""_s, {} },
    { "free text", u"buy the ripe ones"_s, {} },
    { "an object, not an array", uR"({"recipeId":"r1"})"_s, {} },
    { "invalid JSON", uR"([{"recipeId":"r1"})"_s, {} },
    { "text after the array", uR"([{"recipeId":"r1"}] and more)"_s, {} },
    { "an element that is not an object", uR"([{"recipeId":"r1"},"r2"])"_s, {} },
    { "an empty array", u"[]"_s, {} },
    { "an array of numbers", u"[1,2]"_s, {} },
    { "a second element that is a number drops the whole list", uR"([{"recipeId":"r1"},2])"_s, {} },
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

TEST(ShoppingSourceTrackerCopies, TheCallerMayChangeWhatItIsGiven)
{
    const QString note = uR"([{"recipeId":"r1","extra":"kept"}])"_s;
    QList<ShoppingSource> first = ShoppingSourceTracker::parseSources(note);
    first[0].insert(u"recipeId"_s, u"r9"_s);
    first.append(ShoppingSource());

    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(ShoppingSourceTracker::parseSources(note), (QList<ShoppingSource> { { { u"recipeId"_s, u"r1"_s }, { u"extra"_s, u"kept"_s } } }));
    // Writers keep members they do not know, in their order.
    const QList<Json> objects = ShoppingSourceTracker::parseSourceObjects(note);
    ASSERT_EQ(objects.size(), 1);
    // Sorted keys would put "extra" before "recipeId", so comparing the dumped text also checks
    // the order.
    EXPECT_EQ(objects[0].dump(), R"({"recipeId":"r1","extra":"kept"})");
}

struct BreakdownCase
{
    const char *label;
    QString note;
    QList<SourceBreakdown> entries;
};

void PrintTo(const BreakdownCase &given, std::ostream *out)
{
    *out << given.label;
}

// Amount and unit are joined by a space only when both have text: "2" and "cups" give "2 cups",
// "2" and "" give "2". "Unknown" stands in for an absent recipeName only, not for a null one.
const BreakdownCase breakdownCases[] = {
    { "free text", u"two ripe ones"_s, {} },
    { "no name gives Unknown", uR"([{"recipeId":"r1","amount":"2","unit":"cups"}])"_s, { { u"2 cups"_s, u"r1"_s, u"Unknown"_s } } },
    { "a null name stays empty", uR"([{"recipeId":"r1","recipeName":null}])"_s, { { QString(), u"r1"_s, QString() } } },
    { "amount only", uR"([{"recipeName":"Soup","amount":"2","unit":""}])"_s, { { u"2"_s, QString(), u"Soup"_s } } },
    { "unit only", uR"([{"recipeName":"Soup","amount":"","unit":"pinch"}])"_s, { { u"pinch"_s, QString(), u"Soup"_s } } },
    { "a number amount", uR"([{"recipeName":"Soup","amount":2}])"_s, { { u"2"_s, QString(), u"Soup"_s } } },
    {
        "two entries of one recipe stay two, in order",
        uR"([{"recipeId":"r1","recipeName":"Pasta","amount":"2","unit":"cup"},{"recipeId":"r1","recipeName":"Pasta"}])"_s,
        { { u"2 cup"_s, u"r1"_s, u"Pasta"_s }, { QString(), u"r1"_s, u"Pasta"_s } },
    },
};

class SourceBreakdownTest : public testing::TestWithParam<BreakdownCase>
{
};

TEST_P(SourceBreakdownTest, GivesOneEntryPerSource)
{
    EXPECT_EQ(ShoppingSourceTracker::getSourceBreakdown(GetParam().note), GetParam().entries);
}

// The prefix may repeat the one used above because the suite name differs.
INSTANTIATE_TEST_SUITE_P(ShoppingNotes, SourceBreakdownTest, testing::ValuesIn(breakdownCases));

} // namespace
} // namespace bw::test
