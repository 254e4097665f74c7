/*
 * Checks the rules for instruction steps as plain functions on lists of rows, without a model.
 * Rows built by two small helpers go through numbering, reordering or the way to text and back,
 * and are compared by id or by field. Text is read against the rows written earlier, which is how
 * ids, photos and durations outlast an edit. The last test feeds a computed drop position into the
 * reordering, as both must count rows alike.
 */
#include "app/ui/widgets/instructions/steprules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::instructions {
namespace {

// The text serves as the id too, so an expected order can be written as a list of texts.
EditorStep step(const QString &text)
{
    return { text, text, std::nullopt, false, std::nullopt };
}

EditorStep heading(const QString &text)
{
    return { text, text, std::nullopt, true, std::nullopt };
}

QStringList idsOf(const QList<EditorStep> &steps)
{
    QStringList ids;
    for (const EditorStep &row : steps) {
        ids.append(row.id);
    }
    return ids;
}

TEST(StepRulesTest, NumbersStepsWithinTheirSections)
{
    const QList<EditorStep> sections = { heading(u"H1"_s), step(u"a"_s), step(u"b"_s), heading(u"H2"_s), step(u"c"_s) };
    // A heading has number 0. Steps count from 1 again after each heading, and the last flag marks
    // the final step of a section: b is 2 in H1, c is 1 in H2.
    EXPECT_EQ(stepPlace(sections, 0), (StepPlace { 0, true, false }));
    EXPECT_EQ(stepPlace(sections, 1), (StepPlace { 1, true, false }));
    EXPECT_EQ(stepPlace(sections, 2), (StepPlace { 2, true, true }));
    EXPECT_EQ(stepPlace(sections, 4), (StepPlace { 1, true, true }));
    EXPECT_EQ(countRows(sections), (StepCounts { 3, 2 }));

    const QList<EditorStep> before = { step(u"a"_s), heading(u"H1"_s), step(u"b"_s) };
    // A step before the first heading is numbered but belongs to no section, and its last flag
    // stays false although a heading follows it.
    EXPECT_EQ(stepPlace(before, 0), (StepPlace { 1, false, false }));
    EXPECT_EQ(stepPlace(before, 2), (StepPlace { 1, true, true }));
}

TEST(StepRulesTest, ReordersStepsAndWholeSections)
{
    struct Case
    {
        const char *name;
        QList<EditorStep> rows;
        int from;
        // An insertion point counted while the moved row is still in the list, so in five rows 5
        // means the end.
        int to;
        QStringList expected;
    };
    const QList<Case> cases = {
        { "heading to the end takes its section",
            { heading(u"H1"_s), step(u"a"_s), step(u"b"_s), heading(u"H2"_s), step(u"c"_s) },
            0,
            5,
            { u"H2"_s, u"c"_s, u"H1"_s, u"a"_s, u"b"_s } },
        { "step across a heading", { heading(u"H1"_s), step(u"a"_s), heading(u"H2"_s), step(u"c"_s) }, 1, 4, { u"H1"_s, u"H2"_s, u"c"_s, u"a"_s } },
        { "step upwards", { step(u"a"_s), step(u"b"_s), step(u"c"_s) }, 2, 0, { u"c"_s, u"a"_s, u"b"_s } },
        { "heading dropped inside its own section",
            { step(u"x"_s), heading(u"H1"_s), step(u"a"_s), step(u"b"_s), heading(u"H2"_s) },
            1,
            3,
            { u"x"_s, u"H1"_s, u"a"_s, u"b"_s, u"H2"_s } },
        { "heading upwards before a step", { step(u"x"_s), heading(u"H1"_s), step(u"a"_s) }, 1, 0, { u"H1"_s, u"a"_s, u"x"_s } },
    };
    for (const Case &c : cases) {
        QList<EditorStep> rows = c.rows;
        reorderSteps(rows, c.from, c.to);
        EXPECT_EQ(idsOf(rows), c.expected) << c.name;
    }
}

TEST(StepRulesTest, WritesStepsAsTextAndReadsThemBack)
{
    QList<EditorStep> rows = { step(u"Mix"_s), heading(u"Sauce"_s), step(u"Stir"_s), step(u"  "_s) };
    rows[0].imagePath = u"p1"_s;
    rows[0].durationMinutes = 12;
    // The blank fourth row leaves no block in the text.
    EXPECT_EQ(stepsAsText(rows), u"Mix\n\n# Sauce\n\nStir"_s);

    const QList<EditorStep> written = writtenRows(rows);
    // A new first block leaves the photo on its own step.
    const QList<EditorStep> withNewFirst = stepsFromText(u"New\n\nMix\n\n# Sauce\n\nStir"_s, written, 77);
    ASSERT_EQ(withNewFirst.size(), 4);
    // No old row fits "New", so it gets a fresh id that carries the 77 passed in.
    EXPECT_EQ(withNewFirst[0].id, u"step_77_0"_s);
    EXPECT_EQ(withNewFirst[0].imagePath, std::nullopt);
    EXPECT_EQ(withNewFirst[1].id, u"Mix"_s);
    EXPECT_EQ(withNewFirst[1].imagePath, u"p1"_s);
    EXPECT_EQ(withNewFirst[1].durationMinutes, 12);
    EXPECT_TRUE(withNewFirst[2].isHeader);
    EXPECT_EQ(withNewFirst[2].text, u"Sauce"_s);

    // An edited step keeps its id and photo.
    const QList<EditorStep> edited = stepsFromText(u"Mix well\n\n# Sauce\n\nStir"_s, written, 77);
    // "Mix well" equals no old text, so the id cannot come from an exact match here; it is taken
    // over from the row that stood in that place.
    EXPECT_EQ(edited[0].id, u"Mix"_s);
    EXPECT_EQ(edited[0].imagePath, u"p1"_s);
}

TEST(StepRulesTest, ReadsBlocksOfText)
{
    struct Case
    {
        QString text;
        QStringList texts;
        QList<bool> headings;
    };
    // A heading needs "#", a space and some text after it; otherwise the block is a step and keeps
    // its "#". Blocks are parted by an empty or blank line, with either kind of line ending, while
    // a single line break stays inside the block, as in "b\nc".
    const QList<Case> cases = {
        { u"#Sauce"_s, { u"#Sauce"_s }, { false } },
        { u"# "_s, { u"#"_s }, { false } },
        { u"#   Sauce  "_s, { u"Sauce"_s }, { true } },
        { u"a\r\n\r\nb"_s, { u"a"_s, u"b"_s }, { false, false } },
        { u"a\n   \nb\nc"_s, { u"a"_s, u"b\nc"_s }, { false, false } },
        { u"\n\n\na\n\n\n"_s, { u"a"_s }, { false } },
    };
    for (const Case &c : cases) {
        const QList<EditorStep> rows = stepsFromText(c.text, {}, 5);
        QStringList texts;
        QList<bool> headings;
        for (const EditorStep &row : rows) {
            texts.append(row.text);
            headings.append(row.isHeader);
        }
        EXPECT_EQ(texts, c.texts) << c.text.toStdString();
        EXPECT_EQ(headings, c.headings) << c.text.toStdString();
    }
    EXPECT_EQ(countTextBlocks(u"# A\n\nb\n\nc"_s), (StepCounts { 2, 1 }));
}

TEST(StepRulesTest, AHeadingNeverTakesAPhoto)
{
    QList<EditorStep> rows = { step(u"Mix"_s) };
    rows[0].imagePath = u"p1"_s;
    // The text still matches the old step, but the block is now a heading, so the photo is not
    // carried over.
    const QList<EditorStep> read = stepsFromText(u"# Mix"_s, writtenRows(rows), 1);
    ASSERT_EQ(read.size(), 1);
    EXPECT_TRUE(read[0].isHeader);
    EXPECT_EQ(read[0].imagePath, std::nullopt);
}

TEST(DropPositionTest, CountsTheRowsBeforeTheDraggedOneIsTakenOut)
{
    // Four rows of 40 pixels: their middles are 20, 60, 100 and 140.
    const QList<double> middles { 20, 60, 100, 140 };
    struct Case
    {
        int from;
        double middle;
        int expected;
    };
    // The expected position is the number of middles at or above the dragged one, its own
    // included. For a middle of 90 these are 20 and 60, giving 2; for 100 the equal middle counts
    // as well, giving 3.
    const Case cases[] = {
        { 0, 25, 1 }, // barely moved: a move to its own place
        { 0, 70, 2 }, // past the second row
        { 0, 150, 4 }, // past the last row: to the end
        { 3, 10, 0 }, // above the first row
        { 3, 90, 2 }, // between the second and the third row
        { 2, 100, 3 }, // where it stands
        { 9, 50, 9 }, // not a row: nothing to place
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dropPosition(middles, c.from, c.middle), c.expected) << c.from << " at " << c.middle;
    }
    QList<EditorStep> rows { step(u"a"_s), step(u"b"_s), step(u"c"_s), step(u"d"_s) };
    // The position is 4, one past the last index, and the reordering takes it as the end.
    reorderSteps(rows, 0, dropPosition(middles, 0, 150));
    EXPECT_EQ(idsOf(rows), (QStringList { u"b"_s, u"c"_s, u"d"_s, u"a"_s }));
}

} // namespace
} // namespace bw::instructions
