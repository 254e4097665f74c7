#include "app/ui/screens/recipe/list/recipelistkeys.h"
#include "app/ui/screens/recipe/list/recipelistselection.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using recipelist::BarStep;
using recipelist::ListKeyOutcome;
using recipelist::RecipeListSelection;
using Action = ListKeyOutcome::Action;
using Outcome = RecipeListSelection::Outcome;

const QStringList five { u"r1"_s, u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s };

TEST(RecipeListSelectionTest, ControlThenShiftSelectsTheRangeAndAFurtherShiftAddsWithoutRemoving)
{
    RecipeListSelection selection;
    EXPECT_EQ(selection.desktopClick(u"r2"_s, five, false, true), Outcome::Done);
    EXPECT_EQ(selection.desktopClick(u"r5"_s, five, true, false), Outcome::Done);
    EXPECT_EQ(selection.ids(), (QStringList { u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s }));
    EXPECT_EQ(selection.anchor(), u"r2"_s);
    EXPECT_EQ(selection.desktopClick(u"r1"_s, five, true, false), Outcome::Done);
    EXPECT_EQ(selection.ids(), (QStringList { u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s, u"r1"_s }));
}

TEST(RecipeListSelectionTest, ShiftWithoutAnAnchorOrWithAHiddenAnchorIsAPlainClick)
{
    RecipeListSelection selection;
    EXPECT_EQ(selection.desktopClick(u"r3"_s, five, true, false), Outcome::Open);
    EXPECT_FALSE(selection.isActive());
    EXPECT_EQ(selection.anchor(), u"r3"_s);

    selection.setAnchor(u"hidden"_s);
    selection.enter(u"r1"_s);
    EXPECT_EQ(selection.desktopClick(u"r4"_s, five, true, false), Outcome::Done);
    EXPECT_EQ(selection.ids(), (QStringList { u"r1"_s, u"r4"_s }));
}

TEST(RecipeListSelectionTest, LongPressWhileSelectingDoesNothingAndTheLastDeselectionEndsTheMode)
{
    RecipeListSelection selection;
    EXPECT_EQ(selection.tap(u"r1"_s), Outcome::Open);
    EXPECT_TRUE(selection.longPress(u"r1"_s));
    EXPECT_FALSE(selection.longPress(u"r2"_s));
    EXPECT_EQ(selection.ids(), (QStringList { u"r1"_s }));
    EXPECT_EQ(selection.tap(u"r2"_s), Outcome::Done);
    EXPECT_EQ(selection.tap(u"r1"_s), Outcome::Done);
    EXPECT_TRUE(selection.isActive());
    EXPECT_EQ(selection.tap(u"r2"_s), Outcome::Done);
    EXPECT_FALSE(selection.isActive());
    EXPECT_EQ(selection.count(), 0);
}

TEST(RecipeListSelectionTest, SelectAllAddsTheVisibleToHiddenOnesAndExitEmpties)
{
    RecipeListSelection selection;
    selection.enter(u"hidden"_s);
    selection.selectAll(five);
    EXPECT_EQ(selection.count(), 6);
    selection.exit();
    EXPECT_FALSE(selection.isActive());
    EXPECT_EQ(selection.count(), 0);
}

TEST(RecipeListSelectionTest, TheBarIsBuiltOnlyWhenTheSlotIsEmptyOrTheCountChanged)
{
    int published = 0;
    EXPECT_EQ(recipelist::selectionBarStep(true, 2, false, published), BarStep::Publish);
    EXPECT_EQ(published, 2);
    EXPECT_EQ(recipelist::selectionBarStep(true, 2, true, published), BarStep::Keep);
    EXPECT_EQ(recipelist::selectionBarStep(true, 3, true, published), BarStep::Publish);
    // Emptied by the shell after a change of location: published again.
    EXPECT_EQ(recipelist::selectionBarStep(true, 3, false, published), BarStep::Publish);
    EXPECT_EQ(recipelist::selectionBarStep(false, 0, true, published), BarStep::Withdraw);
    EXPECT_EQ(published, 0);
    EXPECT_EQ(recipelist::selectionBarStep(false, 0, false, published), BarStep::Keep);
}

TEST(RecipeListKeysTest, EachKeyOfTheTableActsOnlyUnderItsCondition)
{
    struct Case
    {
        const char *name;
        QStringList visible;
        std::optional<QString> cursor;
        bool selecting;
        int key;
        Qt::KeyboardModifiers modifiers;
        ListKeyOutcome expected;
    };
    const QList<Case> cases {
        { "down without a cursor", five, std::nullopt, false, Qt::Key_Down, {}, { true, Action::MoveCursor, u"r1"_s } },
        { "up without a cursor", five, std::nullopt, false, Qt::Key_Up, {}, { true, Action::MoveCursor, u"r1"_s } },
        { "up on the first", five, u"r1"_s, false, Qt::Key_Up, {}, { true, Action::MoveCursor, u"r1"_s } },
        { "down on the last", five, u"r5"_s, false, Qt::Key_Down, {}, { true, Action::MoveCursor, u"r5"_s } },
        { "shift down", five, u"r2"_s, false, Qt::Key_Down, Qt::ShiftModifier, { true, Action::MoveCursor, u"r3"_s } },
        { "down from a hidden cursor", five, u"gone"_s, false, Qt::Key_Down, {}, { true, Action::MoveCursor, u"r1"_s } },
        { "down on an empty list", {}, std::nullopt, false, Qt::Key_Down, {}, { true, Action::None, {} } },
        { "enter with a cursor", five, u"r2"_s, false, Qt::Key_Return, {}, { true, Action::Open, u"r2"_s } },
        { "numpad enter", five, u"r2"_s, false, Qt::Key_Enter, Qt::KeypadModifier, { true, Action::Open, u"r2"_s } },
        { "enter without a cursor", five, std::nullopt, false, Qt::Key_Return, {}, {} },
        { "delete without a cursor", five, std::nullopt, false, Qt::Key_Delete, {}, { true, Action::None, {} } },
        { "control delete", five, u"r3"_s, true, Qt::Key_Delete, Qt::ControlModifier, { true, Action::Trash, u"r3"_s } },
        { "escape while selecting", five, u"r3"_s, true, Qt::Key_Escape, {}, { true, Action::ExitSelection, {} } },
        { "escape with a cursor", five, u"r3"_s, false, Qt::Key_Escape, {}, { true, Action::ClearCursor, {} } },
        { "escape with nothing", five, std::nullopt, false, Qt::Key_Escape, {}, {} },
        { "control a", five, std::nullopt, false, Qt::Key_A, Qt::ControlModifier, { true, Action::SelectAll, {} } },
        { "a alone", five, std::nullopt, false, Qt::Key_A, {}, {} },
        { "another key", five, u"r1"_s, false, Qt::Key_B, {}, {} },
        // A page of two recipes; the paging keys bring the cursor's row to the view's top.
        { "page down without a cursor", five, std::nullopt, false, Qt::Key_PageDown, {}, { true, Action::MoveCursor, u"r2"_s, true } },
        { "page down", five, u"r1"_s, false, Qt::Key_PageDown, {}, { true, Action::MoveCursor, u"r3"_s, true } },
        { "page down past the end", five, u"r4"_s, true, Qt::Key_PageDown, {}, { true, Action::MoveCursor, u"r5"_s, true } },
        { "page up", five, u"r5"_s, false, Qt::Key_PageUp, {}, { true, Action::MoveCursor, u"r3"_s, true } },
        { "page up past the start", five, u"r2"_s, false, Qt::Key_PageUp, {}, { true, Action::MoveCursor, u"r1"_s, true } },
        { "page down from a hidden cursor", five, u"gone"_s, false, Qt::Key_PageDown, {}, { true, Action::MoveCursor, u"r2"_s, true } },
        { "home", five, u"r4"_s, false, Qt::Key_Home, {}, { true, Action::MoveCursor, u"r1"_s, true } },
        { "shift end", five, u"r2"_s, true, Qt::Key_End, Qt::ShiftModifier, { true, Action::MoveCursor, u"r5"_s, true } },
        { "end on an empty list", {}, std::nullopt, false, Qt::Key_End, {}, { true, Action::None, {} } },
    };
    for (const Case &c : cases) {
        const ListKeyOutcome outcome = recipelist::handleListKey(c.visible, c.cursor, c.selecting, c.key, c.modifiers, 2);
        EXPECT_EQ(outcome.handled, c.expected.handled) << c.name;
        EXPECT_EQ(outcome.action, c.expected.action) << c.name;
        EXPECT_EQ(outcome.id, c.expected.id) << c.name;
        EXPECT_EQ(outcome.atTop, c.expected.atTop) << c.name;
    }
}

// A view without a cursor turns its pages from its first row shown.
TEST(RecipeListKeysTest, APagingKeyLeadsFromTheFirstRowShown)
{
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 0, 100, 12), 12);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 95, 100, 12), 99);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageUp, 30, 100, 12), 18);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_End, 30, 100, 12), 99);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_Home, 30, 100, 12), 0);
    // A page never counts less than one row.
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 3, 100, 0), 4);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 0, 0, 12), std::nullopt);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_Down, 0, 100, 12), std::nullopt);
}

TEST(RecipeListKeysTest, TheCursorAfterATrashKeepsItsIndex)
{
    EXPECT_EQ(recipelist::cursorAfterTrash(five, u"r3"_s), u"r4"_s);
    EXPECT_EQ(recipelist::cursorAfterTrash(five, u"r5"_s), u"r4"_s);
    EXPECT_EQ(recipelist::cursorAfterTrash({ u"r1"_s }, u"r1"_s), std::nullopt);
}

} // namespace
} // namespace bw::test
