/*
 * Exercises the sheet that adds common foods to the pantry in packs. Chips are ticked into a
 * selection, and adding stores that selection either as foods always at hand or as foods on hand
 * now. A food the pantry already has shows as a held chip, whichever language it was stored in.
 * The rows follow the catalogue language and the pantry state, so the tests change those and read
 * the rows again.
 */
#include "app/data/ingredientpacks.h"
#include "app/services/pantry/pantryshelflife.h"
#include "app/ui/screens/pantry/commoningredientssheetmodel.h"
#include "tests/ui/screens/pantry/pantryscreentesting.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class CommonIngredientsSheetModelTest : public PantryScreenTest
{
protected:
    CommonIngredientsSheetModelTest()
    {
        // The base class has built the services by now, and the model needs them before its rows
        // are read.
        m_model.setServices(&m_services);
    }

    [[nodiscard]] PackRow pack(const QString &id) const
    {
        // The cast is needed because packs() is not const. The row is returned by copy, so it
        // stays valid when the model rebuilds its rows.
        for (const PackRow &row : const_cast<CommonIngredientsSheetModel &>(m_model).packs()->rows()) {
            if (row.key == id) {
                return row;
            }
        }
        ADD_FAILURE() << "no pack " << id.toStdString();
        // Callers get an empty row after the failure is recorded, so a test that reads only its
        // fields carries on.
        return {};
    }

    // The pack's chips as "text", "text ticked" or "text held".
    [[nodiscard]] QStringList chips(const QString &id) const
    {
        QStringList shown;
        for (const PackChip &chip : pack(id).chips) {
            // Held is tested first, so a chip that is both held and ticked reads as held.
            shown.append(chip.text + (chip.held ? u" held"_s : chip.ticked ? u" ticked"_s : QString()));
        }
        return shown;
    }

    CommonIngredientsSheetModel m_model;
};

TEST(PackLanguageOf, GivesTheCurrentCodeOfTheCatalogueLanguage)
{
    EXPECT_EQ(packLanguageOf(u"de"_s), u"de"_s);
    // "iw" is the old code for Hebrew. The packs are looked up by the current one, so it has to be
    // translated first.
    EXPECT_EQ(packLanguageOf(u"iw"_s), u"he"_s) << "a deprecated code";
    EXPECT_EQ(packLanguageOf(u"sv"_s), u"sv"_s);
}

TEST_F(CommonIngredientsSheetModelTest, ShowsTheNinePacksInTheCatalogueLanguage)
{
    QStringList ids;
    for (const PackRow &row : m_model.packs()->rows()) {
        ids.append(row.key);
    }
    EXPECT_EQ(ids, (QStringList { u"baking"_s, u"spices"_s, u"herbs"_s, u"oils"_s, u"sauces"_s, u"grains"_s, u"canned"_s, u"fridge"_s, u"fresh"_s }));
    EXPECT_EQ(pack(u"baking"_s).title, u"Flour and baking"_s);
    EXPECT_EQ(chips(u"baking"_s).first(), u"all-purpose flour"_s);

    // Only the language changes here. The rows must follow without the services being set again.
    m_catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(chips(u"baking"_s).first(), u"Weizenmehl"_s);
    // The German pack is compared with its own item count, since packs need not be equally long in
    // every language.
    EXPECT_EQ(pack(u"baking"_s).chips.size(), ingredientPackItems(IngredientPackId::Baking, u"de").size());

    m_catalogue.setLanguage(u"sv"_s);
    EXPECT_EQ(chips(u"baking"_s).first(), u"all-purpose flour"_s) << "a language the packs lack shows English";
}

TEST_F(CommonIngredientsSheetModelTest, AGermanPackItemAddedOnHandIsStoredLowerCasedAndNeverDue)
{
    m_catalogue.setLanguage(u"de"_s);
    QSignalSpy closed(&m_model, &CommonIngredientsSheetModel::closeRequested);
    m_model.toggle(u"Weizenmehl"_s);
    // The mode must be chosen before adding, because it decides which of the two lists receives
    // the food.
    m_model.setAlwaysHave(false);
    m_model.add();

    // Adding finishes on the event loop. The close request marks its end, and the stored names are
    // read only after it.
    ASSERT_TRUE(settles([&] { return closed.size() == 1; }));
    EXPECT_EQ(names(), QStringList { u"weizenmehl"_s });
    // No shelf life is known for the German name, so the stored item gets no date from it.
    EXPECT_FALSE(pantry::pantryShelfLifeDays(u"weizenmehl", false).has_value());
}

TEST_F(CommonIngredientsSheetModelTest, AStapleHeldUnderItsNameInAnotherLanguageIsAHeldChip)
{
    m_catalogue.setLanguage(u"de"_s);
    ASSERT_TRUE(basics().contains(u"salt"_s));
    EXPECT_EQ(chips(u"spices"_s).first(), u"Salz held"_s) << "the basic salt";
    // The chip is held through the English "salt", and that must be enough to refuse the tick on
    // the German name.
    m_model.toggle(u"Salz"_s);
    EXPECT_TRUE(m_model.selection().isEmpty());

    // The reverse direction: the food is stored under its German name and then looked for in the
    // English pack.
    run(m_state.add(u"Weizenmehl"_s));
    m_catalogue.setLanguage(u"en"_s);
    EXPECT_EQ(chips(u"baking"_s).first(), u"all-purpose flour held"_s);
}

TEST_F(CommonIngredientsSheetModelTest, APackWhoseItemsAreAllHeldHasNoSelectButtonAndFixedChips)
{
    // Holding the whole pack leaves nothing to select, so the button's label becomes empty.
    run(m_state.addBasics(ingredientPackItems(IngredientPackId::Herbs, u"en")));
    EXPECT_TRUE(pack(u"herbs"_s).selectLabel.isEmpty());
    for (const QString &chip : chips(u"herbs"_s)) {
        EXPECT_TRUE(chip.endsWith(u" held"_s)) << chip.toStdString();
    }

    m_model.toggle(ingredientPackItems(IngredientPackId::Herbs, u"en").first());
    EXPECT_TRUE(m_model.selection().isEmpty()) << "a held chip cannot be changed";
}

TEST_F(CommonIngredientsSheetModelTest, SelectAllTicksOnlyTheOpenItems)
{
    const QStringList baking = ingredientPackItems(IngredientPackId::Baking, u"en");
    // Item 1 is held from here on, so "all" now means the pack without it.
    run(m_state.add(baking[1]));
    EXPECT_EQ(pack(u"baking"_s).selectLabel, u"Select all"_s);

    m_model.toggleAll(u"baking"_s);
    QStringList open = baking;
    // Removing the same index keeps the pack's order, in which selecting all is expected to tick
    // the items.
    open.removeAt(1);
    EXPECT_EQ(m_model.selection(), open);
    EXPECT_EQ(pack(u"baking"_s).selectLabel, u"Select none"_s);

    // Unticking one open item turns the label back, as it says "Select none" only while every open
    // item is ticked.
    m_model.toggle(baking[0]);
    EXPECT_EQ(pack(u"baking"_s).selectLabel, u"Select all"_s);
    // From a partly ticked pack the first call ticks the missing item and the second clears them
    // all. One call would not end with an empty selection.
    m_model.toggleAll(u"baking"_s);
    m_model.toggleAll(u"baking"_s);
    EXPECT_TRUE(m_model.selection().isEmpty()) << "Select none unticks the open items";
}

TEST_F(CommonIngredientsSheetModelTest, SwitchingTheModeKeepsTheTicks)
{
    // The two ticks come from different packs, so the selection is shared by the whole sheet and
    // survives the mode change both ways.
    m_model.toggle(u"honey"_s);
    m_model.toggle(u"rice"_s);
    EXPECT_EQ(m_model.modeHint(), u"Always have: never counted as missing. Best for flour, spices and oils."_s);
    m_model.setAlwaysHave(false);
    EXPECT_EQ(m_model.modeHint(), u"On hand now: counted until you use them up. Best for fresh food."_s);
    m_model.setAlwaysHave(true);
    EXPECT_EQ(m_model.selection(), (QStringList { u"honey"_s, u"rice"_s }));
}

TEST_F(CommonIngredientsSheetModelTest, AddingTellsTheCountForFourSecondsAndCloses)
{
    EXPECT_EQ(m_model.addLabel(), u"Add"_s);
    const QStringList ticked { u"baking powder"_s, u"honey"_s, u"cumin"_s };
    for (const QString &food : ticked) {
        m_model.toggle(food);
    }
    EXPECT_EQ(m_model.selection(), ticked) << "in the order ticked";
    EXPECT_EQ(m_model.addLabel(), u"Add 3 ingredients"_s);

    QSignalSpy closed(&m_model, &CommonIngredientsSheetModel::closeRequested);
    m_model.add();
    ASSERT_TRUE(settles([&] { return closed.size() == 1; }));
    // Three of the six are the ticked foods. Black pepper, salt and water are basics the pantry
    // had already, and the list comes back sorted by name.
    EXPECT_EQ(basics(), (QStringList { u"baking powder"_s, u"black pepper"_s, u"cumin"_s, u"honey"_s, u"salt"_s, u"water"_s }));
    EXPECT_EQ(banner(), u"Added 3 ingredients"_s);
    // At 3.9 seconds the banner must still be up. The further second passes the four-second mark
    // and leaves time for the banner to go.
    m_timers.advance(std::chrono::milliseconds(3900));
    EXPECT_EQ(banner(), u"Added 3 ingredients"_s);
    m_timers.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(banner(), QString());
}

TEST_F(CommonIngredientsSheetModelTest, AnItemAddedElsewhereBecomesAHeldChip)
{
    m_model.toggle(u"honey"_s);
    // Stored with a capital letter, it must still match the pack's "honey".
    run(m_state.add(u"Honey"_s));
    // The chip was ticked before it became held. Only the held state is asserted, as the helper
    // reports that one first.
    EXPECT_TRUE(chips(u"baking"_s).contains(u"honey held"_s));
}

} // namespace
} // namespace bw::test
