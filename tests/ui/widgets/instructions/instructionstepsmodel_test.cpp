/*
 * Drives the instruction steps model through its public calls and checks the rows that result. The
 * fixture replaces both clocks, so ids made from the time are predictable, and flattens the rows
 * to short strings for comparison. The tests cover the making and converting of rows, selection,
 * and the text mode, in which an edited text is read back into rows.
 */
#include "app/ui/widgets/instructions/instructionstepsmodel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using instructions::EditorStep;

class InstructionStepsModelTest : public testing::Test
{
protected:
    InstructionStepsModelTest()
    {
        // The first clock gives 1000 and the second 1000 * 1000 + 7 = 1000007, so an id shows
        // which of the two it was made from.
        m_model.setClocks([this] { return m_ms; }, [this] { return m_ms * 1000 + 7; });
    }
    QStringList texts() const
    {
        QStringList texts;
        for (const EditorStep &row : m_model.rows()) {
            texts.append((row.isHeader ? u"#"_s : QString()) + row.text);
        }
        return texts;
    }

    qint64 m_ms = 1000;
    InstructionStepsModel m_model;
};

TEST_F(InstructionStepsModelTest, AddsDuplicatesAndConvertsRows)
{
    m_model.addStep();
    m_model.addSection();
    EXPECT_EQ(m_model.rows()[0].id, u"step_1000"_s);
    EXPECT_EQ(m_model.rows()[1].id, u"shdr_1000"_s);
    EXPECT_EQ(m_model.focusRequest(), u"shdr_1000"_s);
    m_model.duplicateRow(1);
    // A copied heading gets a "step_" id from the second clock, so the id's prefix does not tell a
    // heading from a step; isHeader does.
    EXPECT_EQ(m_model.rows()[2].id, u"step_1000007"_s);
    EXPECT_TRUE(m_model.rows()[2].isHeader);

    m_model.setRowImage(0, u"/photos/p.jpg"_s);
    m_model.convertToHeader(0);
    m_model.convertToStep(0);
    // Becoming a heading drops the photo, and turning back does not restore it.
    EXPECT_EQ(m_model.rows()[0].imagePath, std::nullopt);
}

TEST_F(InstructionStepsModelTest, SelectsAndRemovesRows)
{
    m_model.replaceRows({ { u"a"_s, u"a"_s, {}, false, {} }, { u"b"_s, u"b"_s, {}, false, {} }, { u"c"_s, u"c"_s, {}, false, {} } });
    m_model.longPress(u"a"_s);
    m_model.longPress(u"b"_s);
    // Once a selection has begun, a further long press adds nothing; toggleSelection does.
    EXPECT_EQ(m_model.selectedIds(), QStringList { u"a"_s });
    m_model.toggleSelection(u"c"_s);
    EXPECT_EQ(m_model.selectedCount(), 2);
    // Drags are ignored while selecting.
    m_model.reorder(0, 3);
    EXPECT_EQ(texts(), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    m_model.removeRows(m_model.selectedIds());
    EXPECT_EQ(texts(), QStringList { u"b"_s });
    EXPECT_FALSE(m_model.isSelectionMode());
}

TEST_F(InstructionStepsModelTest, TextModeReadsEveryChange)
{
    m_model.replaceRows({ { u"m"_s, u"Mix"_s, u"p1"_s, false, {} }, { u"s"_s, u"Sauce"_s, {}, true, {} }, { u"t"_s, u"Stir"_s, {}, false, {} } });
    // Created after replaceRows, so it counts just what entering text mode emits.
    QSignalSpy changes(&m_model, &InstructionStepsModel::rowsChanged);
    m_model.enterTextMode();
    EXPECT_EQ(m_model.text(), u"Mix\n\n# Sauce\n\nStir"_s);
    EXPECT_EQ(changes.count(), 0);
    m_model.setText(u"First\n\nMix\n\n# Sauce\n\nStir\n\n# Two"_s);
    EXPECT_EQ(m_model.stepCount(), 3);
    EXPECT_EQ(m_model.sectionCount(), 2);
    // "Mix" has moved from row 0 to row 1 and its photo has followed the text, not the position.
    EXPECT_EQ(m_model.rows()[1].imagePath, u"p1"_s);
    m_model.exitTextMode();
    EXPECT_EQ(texts(), (QStringList { u"First"_s, u"Mix"_s, u"#Sauce"_s, u"Stir"_s, u"#Two"_s }));
}

} // namespace
} // namespace bw
