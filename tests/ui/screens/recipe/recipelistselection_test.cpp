/*
 * Checks the rules behind selecting recipes and steering the list by keyboard, without any window
 * or database. The selection object holds the chosen ids, the mode and the anchor of a range;
 * clicks, taps and long presses change it and return whether the recipe should be opened or the
 * gesture was used up. The remaining functions turn counts, row numbers and keys into a step for
 * the caller to carry out, so each test can state its input and result as plain values.
 */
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

// A click over the five visible recipes, the range from the anchor found among them.
Outcome click(RecipeListSelection &selection, const QString &recipeId, bool shift, bool control)
{
    // The range is worked out before the click is handled, so it starts from the anchor of an
    // earlier click and not from this one.
    return selection.desktopClick(recipeId, selection.rangeTo(recipeId, five), shift, control);
}

TEST(RecipeListSelectionTest, ControlThenShiftSelectsTheRangeAndAFurtherShiftAddsWithoutRemoving)
{
    RecipeListSelection selection;
    // A control click outside the mode starts it and makes r2 the anchor.
    EXPECT_EQ(click(selection, u"r2"_s, false, true), Outcome::Done);
    EXPECT_EQ(click(selection, u"r5"_s, true, false), Outcome::Done);
    EXPECT_EQ(selection.ids(), (QStringList { u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s }));
    EXPECT_EQ(selection.anchor(), u"r2"_s);
    EXPECT_EQ(click(selection, u"r1"_s, true, false), Outcome::Done);
    // The anchor is still r2, so the range runs from r1 to r2 and only r1 is new. Ids stay in the
    // order they were added, which puts r1 last and not in list order.
    EXPECT_EQ(selection.ids(), (QStringList { u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s, u"r1"_s }));
}

TEST(RecipeListSelectionTest, ShiftWithoutAnAnchorOrWithAHiddenAnchorIsAPlainClick)
{
    RecipeListSelection selection;
    EXPECT_EQ(click(selection, u"r3"_s, true, false), Outcome::Open);
    EXPECT_FALSE(selection.isActive());
    // The click opens the recipe and selects nothing, yet it leaves an anchor for the next shift
    // click.
    EXPECT_EQ(selection.anchor(), u"r3"_s);

    selection.setAnchor(u"hidden"_s);
    // Entering the mode does not move the anchor. Had it become r1, the range to r4 would have
    // been found and four recipes selected.
    selection.enter(u"r1"_s);
    EXPECT_EQ(selection.rangeTo(u"r4"_s, five), std::nullopt);
    EXPECT_EQ(click(selection, u"r4"_s, true, false), Outcome::Done);
    // With no range, the click toggles r4 alone, as a plain click does while selecting.
    EXPECT_EQ(selection.ids(), (QStringList { u"r1"_s, u"r4"_s }));
}

TEST(RecipeListSelectionTest, LongPressWhileSelectingDoesNothingAndTheLastDeselectionEndsTheMode)
{
    RecipeListSelection selection;
    EXPECT_EQ(selection.tap(u"r1"_s), Outcome::Open);
    EXPECT_TRUE(selection.longPress(u"r1"_s));
    // The press is refused whole: r2 is not added, and the false tells the caller that nothing
    // began.
    EXPECT_FALSE(selection.longPress(u"r2"_s));
    EXPECT_EQ(selection.ids(), (QStringList { u"r1"_s }));
    // While selecting, a tap toggles: r2 joins, r1 leaves, and the mode lasts until r2 leaves as
    // well.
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
    // The five visible ones join the hidden one, 5 + 1, so a recipe filtered out of view stays
    // selected.
    EXPECT_EQ(selection.count(), 6);
    selection.exit();
    EXPECT_FALSE(selection.isActive());
    EXPECT_EQ(selection.count(), 0);
}

TEST(RecipeListSelectionTest, TheBarIsBuiltOnlyWhenTheSlotIsEmptyOrTheCountChanged)
{
    int published = 0;
    // The arguments are whether the mode is on, the count, whether the bar's slot is filled, and
    // the count last published. The last is passed by reference and updated by the call, so these
    // steps depend on their order.
    EXPECT_EQ(recipelist::selectionBarStep(true, 2, false, published), BarStep::Publish);
    EXPECT_EQ(published, 2);
    // The slot is filled and 2 is still the published count, so the bar is left alone.
    EXPECT_EQ(recipelist::selectionBarStep(true, 2, true, published), BarStep::Keep);
    EXPECT_EQ(recipelist::selectionBarStep(true, 3, true, published), BarStep::Publish);
    // Emptied by the shell after a change of location: published again.
    EXPECT_EQ(recipelist::selectionBarStep(true, 3, false, published), BarStep::Publish);
    EXPECT_EQ(recipelist::selectionBarStep(false, 0, true, published), BarStep::Withdraw);
    // Set back on withdrawal, so the count of an ended selection is not carried into the next one.
    EXPECT_EQ(published, 0);
    // The slot is already empty, so there is nothing to withdraw.
    EXPECT_EQ(recipelist::selectionBarStep(false, 0, false, published), BarStep::Keep);
}

TEST(RecipeListKeysTest, EachKeyOfTheTableActsOnlyUnderItsCondition)
{
    // Five visible recipes; the cursor's row, -1 for none or a hidden one.
    constexpr qsizetype none = -1;
    struct Case
    {
        const char *name;
        qsizetype count;
        qsizetype cursorRow;
        // Kept apart from the row because a cursor on a hidden recipe has no row: true with -1
        // means hidden, false with -1 means there is none.
        bool hasCursor;
        bool selecting;
        int key;
        Qt::KeyboardModifiers modifiers;
        // In the order handled, action, row, at top. An empty pair of braces is a key the list
        // does not take, while handled with Action::None is a key it takes without doing anything,
        // such as Delete without a cursor.
        ListKeyOutcome expected;
    };
    // Without a visible row the downward keys count from -1: Down gives -1 + 1 = 0 and a page of
    // two gives -1 + 2 = 1. Targets are held within the list, so a page down from row 3 stops at 4
    // and not 5. Shift changes nothing for Down and End, while A acts only with Control.
    const QList<Case> cases {
        { "down without a cursor", 5, none, false, false, Qt::Key_Down, {}, { true, Action::MoveCursor, 0 } },
        { "up without a cursor", 5, none, false, false, Qt::Key_Up, {}, { true, Action::MoveCursor, 0 } },
        { "up on the first", 5, 0, true, false, Qt::Key_Up, {}, { true, Action::MoveCursor, 0 } },
        { "down on the last", 5, 4, true, false, Qt::Key_Down, {}, { true, Action::MoveCursor, 4 } },
        { "shift down", 5, 1, true, false, Qt::Key_Down, Qt::ShiftModifier, { true, Action::MoveCursor, 2 } },
        { "down from a hidden cursor", 5, none, true, false, Qt::Key_Down, {}, { true, Action::MoveCursor, 0 } },
        { "down on an empty list", 0, none, false, false, Qt::Key_Down, {}, { true, Action::None } },
        { "enter with a cursor", 5, 1, true, false, Qt::Key_Return, {}, { true, Action::Open } },
        { "numpad enter", 5, 1, true, false, Qt::Key_Enter, Qt::KeypadModifier, { true, Action::Open } },
        { "enter without a cursor", 5, none, false, false, Qt::Key_Return, {}, {} },
        { "delete without a cursor", 5, none, false, false, Qt::Key_Delete, {}, { true, Action::None } },
        { "control delete", 5, 2, true, true, Qt::Key_Delete, Qt::ControlModifier, { true, Action::Trash } },
        { "escape while selecting", 5, 2, true, true, Qt::Key_Escape, {}, { true, Action::ExitSelection } },
        { "escape with a cursor", 5, 2, true, false, Qt::Key_Escape, {}, { true, Action::ClearCursor } },
        { "escape with nothing", 5, none, false, false, Qt::Key_Escape, {}, {} },
        { "control a", 5, none, false, false, Qt::Key_A, Qt::ControlModifier, { true, Action::SelectAll } },
        { "a alone", 5, none, false, false, Qt::Key_A, {}, {} },
        { "another key", 5, 0, true, false, Qt::Key_B, {}, {} },
        // A page of two recipes; the paging keys bring the cursor's row to the view's top.
        { "page down without a cursor", 5, none, false, false, Qt::Key_PageDown, {}, { true, Action::MoveCursor, 1, true } },
        { "page down", 5, 0, true, false, Qt::Key_PageDown, {}, { true, Action::MoveCursor, 2, true } },
        { "page down past the end", 5, 3, true, true, Qt::Key_PageDown, {}, { true, Action::MoveCursor, 4, true } },
        { "page up", 5, 4, true, false, Qt::Key_PageUp, {}, { true, Action::MoveCursor, 2, true } },
        { "page up past the start", 5, 1, true, false, Qt::Key_PageUp, {}, { true, Action::MoveCursor, 0, true } },
        { "page down from a hidden cursor", 5, none, true, false, Qt::Key_PageDown, {}, { true, Action::MoveCursor, 1, true } },
        { "home", 5, 3, true, false, Qt::Key_Home, {}, { true, Action::MoveCursor, 0, true } },
        { "shift end", 5, 1, true, true, Qt::Key_End, Qt::ShiftModifier, { true, Action::MoveCursor, 4, true } },
        { "end on an empty list", 0, none, false, false, Qt::Key_End, {}, { true, Action::None } },
    };
    for (const Case &c : cases) {
        // The last argument is the page size of two rows on which the paging cases rest.
        const ListKeyOutcome outcome = recipelist::handleListKey(c.count, c.cursorRow, c.hasCursor, c.selecting, c.key, c.modifiers, 2);
        // The name is printed on a failure, and the loop goes on, so one run shows all the rows of
        // the table that are wrong.
        EXPECT_EQ(outcome.handled, c.expected.handled) << c.name;
        EXPECT_EQ(outcome.action, c.expected.action) << c.name;
        EXPECT_EQ(outcome.row, c.expected.row) << c.name;
        EXPECT_EQ(outcome.atTop, c.expected.atTop) << c.name;
    }
}

// A view without a cursor turns its pages from its first row shown.
TEST(RecipeListKeysTest, APagingKeyLeadsFromTheFirstRowShown)
{
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 0, 100, 12), 12);
    // 95 + 12 would be 107, so the result is held at the last row, 99.
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 95, 100, 12), 99);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageUp, 30, 100, 12), 18);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_End, 30, 100, 12), 99);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_Home, 30, 100, 12), 0);
    // A page never counts less than one row.
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 3, 100, 0), 4);
    // An empty list has no row to lead to, and Down in the next check is not a paging key; both
    // give no index rather than 0.
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_PageDown, 0, 0, 12), std::nullopt);
    EXPECT_EQ(recipelist::pagedIndex(Qt::Key_Down, 0, 100, 12), std::nullopt);
}

TEST(RecipeListKeysTest, TheCursorAfterATrashKeepsItsIndex)
{
    // The row, in the list before the trash, of the recipe that then stands at the cursor's index.
    EXPECT_EQ(recipelist::rowAfterTrash(2, 5), 3);
    // The last row of five is trashed, so index 4 no longer exists and the cursor falls back to
    // row 3. In the case before, row 3 slides up into index 2.
    EXPECT_EQ(recipelist::rowAfterTrash(4, 5), 3);
    // Nothing is left after the only row goes, which -1 reports.
    EXPECT_EQ(recipelist::rowAfterTrash(0, 1), -1);
    // Without a cursor row the first recipe is taken.
    EXPECT_EQ(recipelist::rowAfterTrash(-1, 5), 0);
}

} // namespace
} // namespace bw::test
