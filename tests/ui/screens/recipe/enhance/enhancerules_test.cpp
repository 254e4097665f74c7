#include "app/ui/screens/recipe/enhance/enhancerules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::enhance {
namespace {

QList<DiffLine> lines(const QStringList &texts)
{
    QList<DiffLine> result;
    for (const QString &text : texts) {
        // "# " marks a heading in these tables.
        result.append(text.startsWith(u"# "_s) ? DiffLine { text.mid(2), true } : DiffLine { text, false });
    }
    return result;
}

TEST(LineDiffTest, KeepsTheLongestCommonLinesAndRemovesFirstOnATie)
{
    struct Case
    {
        QStringList stored;
        QStringList answer;
        QList<DiffOp> expected;
    };
    const Case cases[] = {
        { { u"A"_s, u"B"_s },
            { u"B"_s, u"A"_s },
            { { u"A"_s, false, DiffKind::Remove }, { u"B"_s, false, DiffKind::Same }, { u"A"_s, false, DiffKind::Add } } },
        { { u"A"_s, u"B"_s, u"C"_s },
            { u"A"_s, u"X"_s, u"C"_s },
            { { u"A"_s, false, DiffKind::Same }, { u"B"_s, false, DiffKind::Remove }, { u"X"_s, false, DiffKind::Add }, { u"C"_s, false, DiffKind::Same } } },
        // Added headings are additions; a heading equal to a stored line is kept, in the answer's form.
        { { u"flour"_s, u"Sauce"_s, u"salt"_s },
            { u"# Dough"_s, u"flour"_s, u"# Sauce"_s, u"salt"_s },
            { { u"Dough"_s, true, DiffKind::Add },
                { u"flour"_s, false, DiffKind::Same },
                { u"Sauce"_s, true, DiffKind::Same },
                { u"salt"_s, false, DiffKind::Same } } },
        // Case matters; what is left over comes last.
        { { u"Salt"_s, u"a"_s },
            { u"salt"_s },
            { { u"Salt"_s, false, DiffKind::Remove }, { u"a"_s, false, DiffKind::Remove }, { u"salt"_s, false, DiffKind::Add } } },
        { {}, { u"x"_s }, { { u"x"_s, false, DiffKind::Add } } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lineDiff(lines(c.stored), lines(c.answer)), c.expected) << c.stored.join(u',').toStdString();
    }
}

TEST(ChangeSummaryTest, ShowsWhatTheAnswerChanges)
{
    const ListCounts stored { .ingredientHeadings = 0, .ingredients = 5, .stepHeadings = 0, .steps = 3 };
    // Two headings added, nothing else.
    ChangeSummary sections = changeSummary(stored, true, true, { 1, 6, 1, 4 }, std::nullopt, std::nullopt);
    EXPECT_EQ(sections.sectionsAdded, 2);
    EXPECT_FALSE(sections.ingredientCount);
    EXPECT_FALSE(sections.formattingRefined);
    // One of five ingredients dropped.
    EXPECT_EQ(changeSummary(stored, true, true, { 0, 4, 0, 3 }, std::nullopt, std::nullopt).ingredientCount, (std::pair { 5, 4 }));
    // The same recipe: only the formatting.
    const ChangeSummary same = changeSummary(stored, false, false, stored, u"  "_s, std::nullopt);
    EXPECT_TRUE(same.formattingRefined);
    EXPECT_FALSE(same.courseAdded);
    // More headings removed than added: no sections chip.
    EXPECT_EQ(changeSummary({ 2, 7, 1, 4 }, true, true, { 1, 6, 0, 3 }, std::nullopt, std::nullopt).sectionsAdded, 0);
    // A recipe with a course never shows the course added.
    EXPECT_FALSE(changeSummary(stored, true, false, stored, u"Dinner"_s, u"Pasta"_s).courseAdded);
    const ChangeSummary taxonomy = changeSummary(stored, false, false, stored, u"Dinner"_s, u"Pasta"_s);
    EXPECT_TRUE(taxonomy.courseAdded);
    EXPECT_TRUE(taxonomy.categoryAdded);
    EXPECT_FALSE(taxonomy.formattingRefined);
    EXPECT_EQ(changeSummary(stored, true, true, { 0, 5, 1, 6 }, std::nullopt, std::nullopt).stepCount, (std::pair { 3, 5 }));
}

} // namespace
} // namespace bw::enhance
