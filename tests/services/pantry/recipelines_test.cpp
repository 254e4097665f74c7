/*
 * Checks that recipe lines built on top of an earlier build equal lines built from nothing, and
 * that recipes whose rows did not change share the earlier build's data. Each case edits a copy of
 * the same seven rows, builds the result both ways and compares them recipe by recipe. The edits
 * cover changed fields, headings, blank lines and rows added or removed, first for recipe a and
 * then for recipe b.
 */
#include "app/services/pantry/recipelibrary.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

IngredientRow row(const QString &recipe,
    const QString &name,
    std::optional<QString> amount = std::nullopt,
    std::optional<QString> unit = std::nullopt,
    std::optional<QString> notes = std::nullopt)
{
    return { recipe, name, std::move(amount), std::move(unit), std::move(notes) };
}

const QString heading = u"__header__"_s;

// Recipe a: two lines, a heading of garnishes, a line below it and a blank line; recipe b: two lines.
QList<IngredientRow> earlierRows()
{
    return { row(u"a"_s, u"eggs"_s, u"2"_s),
        row(u"a"_s, u"flour"_s, u"1"_s, u"cup"_s),
        row(u"a"_s, u"For the garnish"_s, std::nullopt, std::nullopt, heading),
        row(u"a"_s, u"parsley"_s),
        row(u"a"_s, u"  "_s),
        row(u"b"_s, u"rice"_s),
        row(u"b"_s, u"salt"_s) };
}

// A recipe has to be present in both builds or absent from both; the contents are compared only
// when it is there. The assertion leaves just this helper, so the caller goes on with the next
// recipe.
void expectSameEntry(const RecipeLines &actual, const RecipeLines &expected, const QString &id)
{
    SCOPED_TRACE(id.toStdString());
    const RecipeLines::Entry *got = actual.find(id);
    const RecipeLines::Entry *want = expected.find(id);
    ASSERT_EQ(got == nullptr, want == nullptr);
    if (got) {
        EXPECT_EQ(got->lines, want->lines);
        EXPECT_EQ(got->names, want->names);
        EXPECT_EQ(got->namesHash, want->namesHash);
    }
}

TEST(RecipeLinesTest, LinesMadeOverEarlierLinesEqualLinesMadeAfreshAndShareTheUnchangedRecipes)
{
    // The two flags say whether a recipe's lines must still be the earlier build's own data after
    // the edit. Recipe b defaults to kept because most edits touch only recipe a.
    struct Case
    {
        const char *change;
        std::function<void(QList<IngredientRow> &)> edit;
        bool aKept;
        bool bKept = true;
    };
    const std::vector<Case> cases = {
        { "nothing", [](QList<IngredientRow> &) {}, true },
        { "a line's name", [](QList<IngredientRow> &rows) { rows[1].name = u"rye flour"_s; }, false },
        { "a line's amount", [](QList<IngredientRow> &rows) { rows[0].amount = u"3"_s; }, false },
        { "a line's unit", [](QList<IngredientRow> &rows) { rows[1].unit = std::nullopt; }, false },
        { "a line's notes", [](QList<IngredientRow> &rows) { rows[1].notes = u"or rye flour"_s; }, false },
        { "the heading made a line", [](QList<IngredientRow> &rows) { rows[2].notes = std::nullopt; }, false },
        { "a line made a heading", [](QList<IngredientRow> &rows) { rows[3].notes = heading; }, false },
        { "a line added last", [](QList<IngredientRow> &rows) { rows.insert(5, row(u"a"_s, u"butter"_s)); }, false },
        { "the blank line removed", [](QList<IngredientRow> &rows) { rows.removeAt(4); }, false },
        { "the last food removed", [](QList<IngredientRow> &rows) { rows.remove(3, 2); }, false },
        { "a line added first", [](QList<IngredientRow> &rows) { rows.prepend(row(u"a"_s, u"milk"_s)); }, false },
        { "the recipe's rows gone, another's come",
            [](QList<IngredientRow> &rows) {
                // The first five rows are the whole of recipe a. Recipe c then arrives with the
                // same name and amount as a's first row, so a match by content alone would not be
                // enough to tell the recipes apart.
                rows.remove(0, 5);
                rows.append(row(u"c"_s, u"eggs"_s, u"2"_s));
            },
            false },
        // Recipe b has neither headings nor blank lines: its lines stand for its rows.
        { "b's line renamed", [](QList<IngredientRow> &rows) { rows[6].name = u"sea salt"_s; }, true, false },
        { "b's line made a heading", [](QList<IngredientRow> &rows) { rows[6].notes = heading; }, true, false },
        { "a blank line added to b", [](QList<IngredientRow> &rows) { rows.append(row(u"b"_s, u" "_s)); }, true, false },
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.change);
        IngredientKeyCache keys;
        const RecipeLines earlier(earlierRows(), keys);
        QList<IngredientRow> rows = earlierRows();
        testCase.edit(rows);
        IngredientKeyCache freshKeys;
        const RecipeLines expected(rows, freshKeys);
        // This build gets the key cache already filled by the earlier one, while the expected
        // build starts with an empty cache, so a result that depended on leftover keys would
        // differ.
        const RecipeLines actual(rows, keys, &earlier);
        for (const QString &id : { u"a"_s, u"b"_s, u"c"_s }) {
            expectSameEntry(actual, expected, id);
        }
        // Equal data pointers mean that both lists share one buffer, which equal contents alone
        // would not show. Recipe b has rows in each case, so it can be looked up without a check.
        EXPECT_EQ(actual.find(u"b"_s)->lines.constData() == earlier.find(u"b"_s)->lines.constData(), testCase.bKept);
        // Recipe a is missing when its rows were removed, and then there is no data to compare.
        if (const RecipeLines::Entry *a = actual.find(u"a"_s)) {
            EXPECT_EQ(a->lines.constData() == earlier.find(u"a"_s)->lines.constData(), testCase.aKept);
        }
    }
}

} // namespace
} // namespace bw::pantry
