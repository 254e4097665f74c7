/*
 * Checks the list model that shows palette commands, recipes and the search row, and that keeps
 * the selected row. The rows follow the query, the recipes and the language, so the tests change
 * one of these and read the rows back through the model roles. Activating a row hands its action
 * to CommandPalette, whose effect shows in the overlays and the router. A model tester watches the
 * fixture's model throughout.
 */
#include "app/ui/shell/palette/commandpalettemodel.h"

#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/shell/palette/commandpalette.h"
#include "app/ui/shell/palette/shelloverlays.h"
#include "tests/support/fakepaletterecipes.h"
#include "tests/support/platform/fakeplatformbrightness.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class CommandPaletteModelTest : public testing::Test
{
protected:
    CommandPaletteModelTest()
    {
        router.setMounted(true);
        router.go(u"/"_s);
        overlays.openCommandPalette();
        // Every command, as once every part is built.
        model.setOffers([](const palette::Action &) { return true; });
        model.setCatalogue(&catalogue);
        model.setPalette(&palette);
    }

    [[nodiscard]] QString labelAt(int row) const
    {
        return model.data(model.index(row), CommandPaletteModel::LabelRole).toString();
    }

    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    FakePlatformBrightness brightness;
    FakePaletteRecipes recipes;
    Router router;
    ShellOverlays overlays;
    CommandPalette palette { { .overlays = overlays, .router = router, .settings = settings, .brightness = brightness, .recipes = recipes } };
    Catalogue catalogue;
    CommandPaletteModel model;
    // Declared after the model it watches. In fatal mode a broken model rule, such as a wrong
    // row-change notification, aborts the run at once.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(CommandPaletteModelTest, OffersByDefaultOnlyTheCommandsThatLeadSomewhere)
{
    // A separate model without setOffers() shows the default filter. It has as many rows as the
    // unfiltered fixture model, 23, so the default hides none of the present commands.
    CommandPaletteModel offered;
    offered.setCatalogue(&catalogue);
    offered.setPalette(&palette);
    ASSERT_EQ(offered.rowCount(), 23);
    EXPECT_EQ(offered.data(offered.index(0), CommandPaletteModel::LabelRole).toString(), u"Home"_s);
}

// With 23 rows the valid indexes are 0 to 22, so a step back from 0 lands on 22 and a step forward
// from 22 lands on 0.
TEST_F(CommandPaletteModelTest, TheArrowsWrapAroundTheRows)
{
    ASSERT_EQ(model.rowCount(), 23);
    EXPECT_EQ(model.selectedIndex(), 0);
    model.moveSelection(-1);
    EXPECT_EQ(model.selectedIndex(), 22);
    model.moveSelection(1);
    EXPECT_EQ(model.selectedIndex(), 0);
    model.moveSelection(1);
    EXPECT_EQ(model.selectedIndex(), 1);
}

TEST_F(CommandPaletteModelTest, TypingSelectsTheFirstRowAndKeepsTheSelectionOnARow)
{
    model.setSelectedIndex(15);
    model.setQuery(u"set"_s);
    EXPECT_EQ(model.selectedIndex(), 0);
    model.setSelectedIndex(1);
    // A changed query selects the first row again even if the old index would still be valid, so
    // Enter acts on the best match.
    model.setQuery(u"sett"_s);
    EXPECT_EQ(model.selectedIndex(), 0);

    // Rows that go away never leave the selection behind them.
    model.setSelectedIndex(1);
    // The extra recipe makes index 2 a valid row for "sett". Clearing the recipes leaves two rows,
    // so the selection drops to the last one, 1. Unlike typing, a change of recipes does not send
    // it back to 0.
    recipes.setAllRecipes({ { u"r1"_s, u"Settled soup"_s } });
    model.setSelectedIndex(2);
    EXPECT_EQ(model.selectedIndex(), 2);
    recipes.setAllRecipes({});
    EXPECT_EQ(model.selectedIndex(), 1);
}

TEST_F(CommandPaletteModelTest, SectionTitlesStandWhereASectionStarts)
{
    recipes.setRecentRecipes({ { u"r1"_s, u"Soup"_s } });
    const auto header = [&](int row) { return model.data(model.index(row), CommandPaletteModel::SectionHeaderRole).toString(); };
    EXPECT_EQ(header(0), u"RECENT"_s);
    EXPECT_EQ(header(1), u"GO TO"_s);
    EXPECT_EQ(header(2), QString());
    // One recent recipe and nine places to go fill rows 0 to 9, so the actions start at row 10.
    // Rows within a section have an empty header.
    EXPECT_EQ(header(10), u"ACTIONS"_s);

    model.setQuery(u"zzz"_s);
    ASSERT_EQ(model.rowCount(), 1);
    // The search row stands alone without a section title.
    EXPECT_EQ(header(0), QString());
}

// A reset would make an attached view drop its state and rebuild its rows. The reset spy covers
// both queries, so going from no query to "s" must not reset the model either.
TEST_F(CommandPaletteModelTest, NarrowingTheQueryRemovesRowsInsteadOfResetting)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.setQuery(u"s"_s);
    const int before = model.rowCount();
    model.setQuery(u"se"_s);
    EXPECT_LT(model.rowCount(), before);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_GE(removed.size(), 1);
}

TEST_F(CommandPaletteModelTest, EnterOnANonMatchingQuerySearchesForIt)
{
    model.setQuery(u"Quince paste"_s);
    // The one row is the search for the typed text, already selected, so Enter needs no arrow key
    // first.
    ASSERT_EQ(model.rowCount(), 1);
    model.activateSelected();
    EXPECT_FALSE(overlays.isCommandPaletteOpen());
    // The search passes the router's guard, so the location changes a little later. The space
    // arrives as %20.
    EXPECT_TRUE(QTest::qWaitFor([&] { return router.location() == u"/search?q=Quince%20paste"_s; }));
}

TEST_F(CommandPaletteModelTest, FollowsTheRecipesAndTheLanguage)
{
    model.setQuery(u"pasta"_s);
    EXPECT_EQ(model.rowCount(), 1);
    // The query stays "pasta" while the recipes change, so the model has to rebuild its rows by
    // itself. The recipe then stands above the search row.
    recipes.setAllRecipes({ { u"p1"_s, u"Pasta al limone"_s } });
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(labelAt(0), u"Pasta al limone"_s);

    // Clearing the query brings Home back to row 0, where its shortcut shows the new modifier
    // name.
    model.setQuery(QString());
    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(model.data(model.index(0), CommandPaletteModel::ShortcutRole).toString(), u"Strg+1"_s);
    EXPECT_EQ(model.cheatSheetShortcut(), u"Strg+/"_s);
}

} // namespace
} // namespace bw
