/*
 * Checks that Markdown cleanup keeps the words of a line and drops pictures, link targets,
 * emphasis marks, code ticks and a leading emoji, in one table of inputs and results.
 */
#include "app/services/import/engine/text/markdowncleanup.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

TEST(CleanMarkdownTest, LeavesPlainText)
{
    struct Case
    {
        QString text;
        QString cleaned;
    };
    // One character over the limit of 2000, so the link around it has to come back untouched.
    const QString longTarget = QString(2001, u'x');
    // A wiki link keeps the part before its bar, and a star between blanks is no emphasis.
    const Case cases[] = {
        { u"**Chicken** _Curry_"_s, u"Chicken Curry"_s },
        { u"![photo](pic.jpg) Pancakes"_s, u"Pancakes"_s },
        { u"![[cover.png]] Pancakes ![alt][ref]"_s, u"Pancakes"_s },
        { u"[[Pizza Dough|dough]]"_s, u"Pizza Dough"_s },
        { u"[[Pizza Dough]]"_s, u"Pizza Dough"_s },
        { u"[Tomato sauce](page.html)"_s, u"Tomato sauce"_s },
        // A target longer than 2000 characters is left alone.
        { u"[Tomato sauce]("_s + longTarget + u")"_s, u"[Tomato sauce]("_s + longTarget + u")"_s },
        { u"Use `olive oil` here"_s, u"Use olive oil here"_s },
        { u"🍝 Spaghetti"_s, u"Spaghetti"_s },
        { u"❤\uFE0F\u200D🔥 Hot wings"_s, u"Hot wings"_s },
        { u"Spaghetti 🍝"_s, u"Spaghetti 🍝"_s },
        // Inner underscores read as italics.
        { u"snake_case_name"_s, u"snakecasename"_s },
        { u"__Bold__ and *it*"_s, u"Bold and it"_s },
        { u"2 * 3"_s, u"2 * 3"_s },
        { u"**bold"_s, u"bold"_s },
        { u"   "_s, QString() },
    };
    for (const Case &c : cases) {
        // Shortened because one row is over 2000 characters long.
        SCOPED_TRACE(c.text.left(60).toStdString());
        EXPECT_EQ(cleanMarkdown(c.text), c.cleaned);
    }
}

} // namespace
} // namespace bw::recipetext
