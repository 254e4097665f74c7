/*
 * Checks the models behind the pantry's editing parts: quick add, the items on hand with their
 * freezer, the basics, and the card for items that may have gone off. Each test hands the shared
 * services to a model, acts on it or on the pantry's state, and reads back both the model and the
 * stored names. Actions on a model finish later, so tests wait with settles() for a visible result
 * before checking the rest. Ages come from the test's clock, which is moved by hand.
 */
#include "app/ui/screens/pantry/pantryeditors.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/ui/screens/pantry/pantryscreentesting.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The 64-bit type matters in the products below: 181 days are 15,638,400,000 ms, far beyond a
// 32-bit int, which holds less than 25 days.
constexpr qint64 dayMillis = 24 * 60 * 60 * 1000;

// The rows' names, then their age labels.
QStringList shown(const PantryItemRowsModel &rows)
{
    QStringList names;
    for (const PantryItemRow &row : rows.rows()) {
        // Gives texts such as "rice: Added today", so one comparison covers which rows there are,
        // their order and their ages.
        names.append(row.name + u": "_s + row.ageLabel);
    }
    return names;
}

TEST(QuickAddPieces, SplitsAtCommasSemicolonsAndLineBreaks)
{
    // Empty pieces are dropped, so "\r\n" and a blank line leave nothing behind. Pieces are
    // trimmed but keep their capitals, and a space inside a name such as "olive oil" does not
    // split it.
    const struct
    {
        QString text;
        QStringList pieces;
    } cases[] = {
        { u"milk, eggs; butter"_s, { u"milk"_s, u"eggs"_s, u"butter"_s } },
        { u",; "_s, {} },
        { u"Milk\r\n EGGS \n\n"_s, { u"Milk"_s, u"EGGS"_s } },
        { u"  olive oil  "_s, { u"olive oil"_s } },
    };
    for (const auto &each : cases) {
        EXPECT_EQ(quickAddPieces(each.text), each.pieces) << each.text.toStdString();
    }
}

using PantryQuickAddModelTest = PantryScreenTest;

TEST_F(PantryQuickAddModelTest, ASubmittedTextAddsEveryPieceAndOnlySeparatorsAddNothing)
{
    PantryQuickAddModel model;
    model.setServices(&m_services);
    QSignalSpy submitted(&model, &PantryQuickAddModel::submitted);

    model.submit(u",; "_s);
    // Nothing is left to add, so submitted, the signal of a finished submission, must not come.
    EXPECT_EQ(submitted.size(), 0);

    model.submit(u"milk, eggs; butter"_s);
    // One signal stands for the whole text, not one for each of its three pieces.
    ASSERT_TRUE(settles([&] { return submitted.size() == 1; }));
    EXPECT_EQ(names(), (QStringList { u"butter"_s, u"eggs"_s, u"milk"_s }));
}

TEST_F(PantryQuickAddModelTest, OffersTwelveRecentlyBoughtFoodsThatThePantryDoesNotHold)
{
    run(m_state.add(u"rice"_s));
    const QStringList unheld { u"apples"_s,
        u"bananas"_s,
        u"carrots"_s,
        u"dates"_s,
        u"eggs"_s,
        u"flour"_s,
        u"garlic"_s,
        u"honey"_s,
        u"leeks"_s,
        u"lemons"_s,
        u"mangoes"_s,
        u"noodles"_s,
        u"oats"_s,
        u"pears"_s,
        u"quinoa"_s,
        u"radishes"_s,
        u"spinach"_s,
        u"tofu"_s,
        u"yogurt"_s,
        u"zucchini"_s };
    // Salt is a basic and rice an item: neither is offered.
    m_recentlyBought.set(QStringList { u"Salt"_s, u"rice"_s } + unheld);

    PantryQuickAddModel model;
    model.setServices(&m_services);
    // Twenty-two foods were bought. Without the salt and the rice twenty remain, of which the
    // first twelve, apples to noodles, are offered in the order given. "Salt" with a capital still
    // matches the basic "salt".
    EXPECT_EQ(model.chips(), unheld.first(12));

    model.addAllChips();
    // Only the twelve chips on offer go in, not all twenty foods; with the rice that makes 13.
    ASSERT_TRUE(settles([&] { return names().size() == 13; }));
    // names() comes back sorted, so the expected list is sorted as well.
    QStringList expected = unheld.first(12) << u"rice"_s;
    expected.sort();
    EXPECT_EQ(names(), expected);
    // Foods now held drop out and the next ones move up: the eight left, oats to zucchini, fewer
    // than the limit of twelve.
    EXPECT_EQ(model.chips(), unheld.mid(12, 8));
}

using PantryOnHandModelTest = PantryScreenTest;

TEST_F(PantryOnHandModelTest, OffersASearchFromThirteenItemsAndCountsEveryItemWhileItNarrows)
{
    QStringList twelve;
    for (int item = 1; item <= 12; ++item) {
        twelve.append(u"food "_s + QString::number(item));
    }
    run(m_state.addAll(twelve));
    PantryOnHandModel model;
    model.setSearchable(true);
    model.setServices(&m_services);
    // Twelve items are the last count without a search field; the rice added next makes thirteen.
    EXPECT_FALSE(model.showSearch());

    run(m_state.add(u"rice"_s));
    EXPECT_TRUE(model.showSearch());
    model.setSearchable(false);
    EXPECT_FALSE(model.showSearch()) << "the editor sheet never searches";
    model.setSearchable(true);

    const QAbstractItemModelTester tester(model.items(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy resets(model.items(), &QAbstractItemModel::modelReset);
    // The spaces around the text and its capitals do not matter, and it may match anywhere in a
    // name. Of the thirteen items only "rice" contains "ri", while the header keeps counting them
    // all.
    model.setSearch(u" RI "_s);
    EXPECT_EQ(shown(*model.items()), QStringList { u"rice: Added today"_s });
    EXPECT_EQ(model.header(), u"On hand now (13)"_s);
    EXPECT_EQ(resets.size(), 0) << "the narrowed list goes out as row removals";
}

TEST_F(PantryOnHandModelTest, AFrozenItemOutsideTheSearchShowsNoFreezer)
{
    run(m_state.addAll({ u"peas"_s, u"apples"_s }));
    run(m_state.setFrozen(u"peas"_s, true));
    PantryOnHandModel model;
    model.setServices(&m_services);
    EXPECT_EQ(shown(*model.frozenItems()), QStringList { u"peas: Frozen today"_s });

    model.setSearch(u"app"_s);
    // The search covers both lists. The peas are still frozen, but they do not match "app", so the
    // freezer has no row to show.
    EXPECT_FALSE(model.hasFrozen());
    EXPECT_EQ(shown(*model.items()), QStringList { u"apples: Added today"_s });
}

TEST_F(PantryOnHandModelTest, TheFreezerToggleRestartsTheAge)
{
    run(m_state.add(u"spinach"_s));
    // Twenty-one days are exactly three weeks, which is past the spinach's shelf life, so the row
    // starts out due.
    m_clock.advanceMillis(21 * dayMillis);
    PantryOnHandModel model;
    model.setServices(&m_services);
    ASSERT_EQ(model.items()->rows().size(), 1);
    EXPECT_EQ(model.items()->rows()[0].ageLabel, u"Added 3 weeks ago"_s);
    EXPECT_TRUE(model.items()->rows()[0].due);
    EXPECT_EQ(model.items()->rows()[0].freezerTip, u"Put in the freezer"_s);

    // The item moves from one list to the other and its age starts again. That is why the row is
    // no longer due, although the clock has not moved since.
    model.toggleFrozen(u"spinach"_s);
    ASSERT_TRUE(settles([&] { return model.frozenItems()->count() == 1; }));
    const PantryItemRow row = model.frozenItems()->rows()[0];
    EXPECT_EQ(row.ageLabel, u"Frozen today"_s);
    EXPECT_FALSE(row.due);
    EXPECT_EQ(row.freezerTip, u"Take out of the freezer"_s);
    EXPECT_EQ(model.items()->count(), 0);
}

TEST_F(PantryOnHandModelTest, ThePinMakesTheItemABasicAndSaysSo)
{
    run(m_state.addAll({ u"garlic"_s, u"onion"_s }));
    PantryOnHandModel model;
    model.setServices(&m_services);

    model.moveToBasics(u"garlic"_s);
    // The banner is the last result to wait for: when it shows, the garlic must already be a basic
    // and gone from the items.
    ASSERT_TRUE(settles([&] { return !banner().isEmpty(); }));
    EXPECT_EQ(banner(), u"Moved garlic to Always have"_s);
    EXPECT_EQ(m_snackbar.current()->kind(), SnackbarBanner::Kind::Info);
    EXPECT_TRUE(basics().contains(u"garlic"_s));
    EXPECT_EQ(shown(*model.items()), QStringList { u"onion: Added today"_s });
}

TEST_F(PantryOnHandModelTest, ClearingAsksWithTheCountAndKeepsTheBasics)
{
    run(m_state.addAll({ u"eggs"_s, u"milk"_s, u"peas"_s }));
    PantryOnHandModel model;
    model.setServices(&m_services);
    EXPECT_EQ(model.clearMessage(), u"This removes 3 items. Your Always have list stays."_s);

    model.clearAll();
    ASSERT_TRUE(settles([&] { return model.itemCount() == 0; }));
    EXPECT_EQ(names(), QStringList());
    // No step here adds these three; they are the basics the pantry starts with, and clearing
    // leaves them alone.
    EXPECT_EQ(basics(), (QStringList { u"black pepper"_s, u"salt"_s, u"water"_s }));
}

using PantryBasicsModelTest = PantryScreenTest;

TEST_F(PantryBasicsModelTest, ABasicIsStoredTrimmedAndLowerCasedAndLeavesTheItems)
{
    run(m_state.addAll({ u"salt"_s, u"milk"_s }));
    PantryBasicsModel model;
    model.setServices(&m_services);
    QSignalSpy submitted(&model, &PantryBasicsModel::submitted);

    // Nothing but spaces counts as empty and is not submitted.
    model.submit(u"   "_s);
    EXPECT_EQ(submitted.size(), 0);
    // Salt is already a basic, so the list gains no second entry, yet the submission still
    // succeeds and no item named salt remains.
    model.submit(u" Salt "_s);
    ASSERT_TRUE(settles([&] { return submitted.size() == 1; }));
    EXPECT_EQ(names(), QStringList { u"milk"_s });
    EXPECT_EQ(model.basics(), (QStringList { u"black pepper"_s, u"salt"_s, u"water"_s }));
}

TEST_F(PantryBasicsModelTest, TheMenuMovesABasicToTheItemsAddedNow)
{
    PantryBasicsModel model;
    model.setServices(&m_services);
    const QVariantList entries = model.menuEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].toMap().value(u"label"_s), u"Move to On hand now"_s);

    // Moves the clock off its starting time, so that the equality below proves the item was
    // stamped at the move and not earlier.
    m_clock.advanceMillis(5000);
    model.trigger(entries[0].toMap().value(u"id"_s).toString(), u"water"_s);
    ASSERT_TRUE(settles([&] { return names() == QStringList { u"water"_s }; }));
    EXPECT_EQ(m_state.value()->entries()[0].added, m_clock.nowLocal());
    EXPECT_EQ(model.basics(), (QStringList { u"black pepper"_s, u"salt"_s }));
}

TEST_F(PantryScreenTest, AFailedChangeIsToldAndKeepsWhatWasTyped)
{
    PantryQuickAddModel quickAdd;
    quickAdd.setServices(&m_services);
    PantryBasicsModel basicsModel;
    basicsModel.setServices(&m_services);
    QSignalSpy quickAddCleared(&quickAdd, &PantryQuickAddModel::submitted);
    QSignalSpy basicCleared(&basicsModel, &PantryBasicsModel::submitted);
    // From here on every write to the preferences fails, so neither submission can be stored.
    m_preferences.setFailingWrites(MemoryPreferences::FailingWrites::Every);

    // Two lambdas never share a type, so both are wrapped in std::function to fit in one list.
    for (const auto &submit : { std::function<void()>([&] { quickAdd.submit(u"milk"_s); }), std::function<void()>([&] { basicsModel.submit(u"oil"_s); }) }) {
        // A new capture for each pass keeps the first model's line out of the second count, so
        // each failure is reported exactly once.
        DiagnosticCapture diagnostics;
        submit();
        ASSERT_TRUE(settles([&] { return !diagnostics.linesOf(u"Pantry").isEmpty(); }));
        EXPECT_EQ(diagnostics.linesOf(u"Pantry").size(), 1);
        ASSERT_TRUE(m_snackbar.current());
        EXPECT_EQ(m_snackbar.current()->kind(), SnackbarBanner::Kind::Error);
        EXPECT_EQ(banner(), u"Something went wrong"_s);
        // Clears the first error, so the second pass cannot succeed on a banner left over from the
        // first.
        m_snackbar.dismissCurrent();
    }
    // The submitted signal is what tells the field to clear, so its absence keeps the typed text
    // for another try.
    EXPECT_EQ(quickAddCleared.size(), 0);
    EXPECT_EQ(basicCleared.size(), 0);
    EXPECT_EQ(names(), QStringList());
    EXPECT_EQ(basics(), (QStringList { u"black pepper"_s, u"salt"_s, u"water"_s }));
}

using PantryStillHaveModelTest = PantryScreenTest;

TEST_F(PantryStillHaveModelTest, ListsTheDueItemsWithTheirAge)
{
    run(m_state.addAll({ u"peas"_s, u"rice"_s }));
    run(m_state.setFrozen(u"peas"_s, true));
    PantryStillHaveModel model;
    model.setServices(&m_services);
    EXPECT_FALSE(model.hasDue());

    // 181 days are 25 weeks and 6 days, and the label rounds down to 25. The rice is just as old
    // but is not listed, since how long an item keeps depends on the food and on whether it is
    // frozen.
    m_clock.advanceMillis(181 * dayMillis);
    run(m_state.add(u"flour"_s));
    EXPECT_TRUE(model.hasDue());
    EXPECT_EQ(shown(*model.items()), QStringList { u"peas: Frozen 25 weeks ago"_s });
}

TEST_F(PantryStillHaveModelTest, RemoveTheseRemovesExactlyTheItemsListed)
{
    run(m_state.addAll({ u"chicken"_s, u"spinach"_s, u"rice"_s }));
    // Three days and six hours: the chicken is due, the spinach not yet, and the label counts
    // whole days only.
    m_clock.advanceMillis(3 * dayMillis + dayMillis / 4);
    PantryStillHaveModel model;
    model.setServices(&m_services);
    ASSERT_EQ(shown(*model.items()), QStringList { u"chicken: Added 3 days ago"_s });

    // The spinach goes off too, but the card still lists only the chicken.
    m_clock.advanceMillis(dayMillis);
    model.removeListed();
    ASSERT_TRUE(settles([&] { return !names().contains(u"chicken"_s); }));
    EXPECT_EQ(names(), (QStringList { u"rice"_s, u"spinach"_s }));
    // The removal changes the pantry, so the card is worked out again and now finds the spinach,
    // at 4 days and 6 hours, due as well.
    EXPECT_EQ(shown(*model.items()), QStringList { u"spinach: Added 4 days ago"_s });
}

TEST_F(PantryStillHaveModelTest, KeepRestartsTheAgeAndTakesTheItemOffTheCard)
{
    run(m_state.add(u"spinach"_s));
    m_clock.advanceMillis(5 * dayMillis);
    PantryStillHaveModel model;
    model.setServices(&m_services);
    ASSERT_TRUE(model.hasDue());

    model.keep(u"spinach"_s);
    ASSERT_TRUE(settles([&] { return !model.hasDue(); }));
    // Keeping an item stamps it with the present time; it stays in the pantry and leaves the card
    // only because its age is zero again.
    EXPECT_EQ(m_state.value()->entries()[0].added, m_clock.nowLocal());
    EXPECT_EQ(names(), QStringList { u"spinach"_s });
}

} // namespace
} // namespace bw::test
