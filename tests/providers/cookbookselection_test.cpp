/*
 * Checks how the selected cookbook is kept, repaired when its row disappears, and written to the
 * settings. Three things are compared throughout: the id the selection names, the row it
 * publishes, and the id stored in the preferences. They may differ for a while, because the list
 * of cookbooks is watched asynchronously and a repair is queued, not done at once. Tests therefore
 * change something, call settle, and then look. An ordinary select stores nothing, while a repair
 * or a move to a replacement does.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/recipes.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Status = ObservableStateBase::Status;

QList<Cookbook> cookbooksNamed(const QStringList &ids)
{
    QList<Cookbook> cookbooks;
    for (const QString &id : ids) {
        cookbooks.append(Cookbook({ .id = id, .name = id }));
    }
    return cookbooks;
}

// A rekeyed cookbook has the old id, a "~" and a suffix. The tilde is part of the match: for
// "abc", the id "abc~1a2b3c4d5e" counts and "abcd~1a2b3c4d5e" does not.
TEST(FallbackCookbookIdTest, PrefersTheRekeyedCookbookThenStarterThenTheFirst)
{
    struct Case
    {
        QStringList ids;
        std::optional<QString> preferred;
        QString expected;
    };
    // The wrong candidate stands first in the first two rows, so taking the first entry would
    // fail. The third row has neither a match nor "starter" and falls back to the first entry. The
    // last row shows that the given order is kept, not sorted: "b" wins over "a~x".
    const QList<Case> cases {
        { { u"abcd~1a2b3c4d5e"_s, u"abc~1a2b3c4d5e"_s, u"starter"_s }, u"abc"_s, u"abc~1a2b3c4d5e"_s },
        { { u"abcd~1a2b3c4d5e"_s, u"starter"_s }, u"abc"_s, u"starter"_s },
        { { u"abcd~1a2b3c4d5e"_s, u"zeta"_s }, u"abc"_s, u"abcd~1a2b3c4d5e"_s },
        { { u"abc"_s, u"starter"_s }, std::nullopt, u"starter"_s },
        { { u"b"_s, u"a~x"_s }, std::nullopt, u"b"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fallbackCookbookId(cookbooksNamed(c.ids), c.preferred), c.expected) << c.ids.join(u',').toStdString();
    }
}

// The selection over a real library file with the settings in memory; the library starts with its
// seeded "starter" cookbook ("My Recipes").
class CookbookSelectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_providers = std::make_unique<DatabaseProviders>(m_folders.folders());
    }
    void TearDown() override
    {
        // The selection was built on the providers, so it has to go before them.
        m_selection.reset();
        m_providers.reset();
    }

    // Created on first use, so a test can fill the preferences and the library before the
    // selection exists.
    CookbookSelection &selection()
    {
        if (!m_selection) {
            m_selection = std::make_unique<CookbookSelection>(m_settings, *m_providers);
            // As the screens do: the selected cookbook is watched, and repaired, from its first read.
            (void)m_selection->selectedCookbook();
        }
        return *m_selection;
    }
    void addCookbook(const QString &id, const QString &name)
    {
        // Waits until the row is written, not until the watched list has read it; that takes
        // settle.
        QCoro::waitFor(m_providers->cookbookDao().run([=](CookbookDao &dao) { return dao.insertCookbook({ .id = id, .name = name }); }));
    }
    void removeCookbook(const QString &id)
    {
        // Plain SQL that does not go through the selection, so the row vanishes underneath it as a
        // change from elsewhere would.
        QCoro::waitFor(m_providers->database().run([id](Executor &executor) { executor.execute(u"DELETE FROM cookbooks WHERE id = ?"_s, { id }); }));
    }
    // Lets the watched list and any queued repair step run.
    void settle()
    {
        settleDatabase(m_providers->database());
    }
    [[nodiscard]] std::optional<QString> selectedRowId()
    {
        // The outer optional is empty while no value has arrived, the inner one when there is a
        // value but no cookbook. Both become nullopt here, so a test that has to tell them apart
        // also checks the status.
        const std::optional<std::optional<Cookbook>> &value = selection().selectedCookbook().value();
        if (!value || !*value) {
            return std::nullopt;
        }
        return (*value)->id();
    }
    [[nodiscard]] std::optional<QString> stored() const
    {
        // Reads the preferences directly, so nullopt means that no id was ever written, not that a
        // default applies.
        return m_preferences.string(u"current_cookbook_id"_s);
    }

    TestFolders m_folders;
    MemoryPreferences m_preferences;
    SettingsNotifier m_settings { m_preferences };
    std::unique_ptr<DatabaseProviders> m_providers;
    std::unique_ptr<CookbookSelection> m_selection;
};

TEST_F(CookbookSelectionTest, WithoutAStoredSettingTheSelectionIsStarter)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
    // The id is known at once, while the row still has to come from the database.
    EXPECT_EQ(selection().selectedCookbook().status(), Status::Loading);
    settle();
    EXPECT_EQ(selectedRowId(), u"starter"_s);
    EXPECT_FALSE(stored());
}

TEST_F(CookbookSelectionTest, AVanishedSelectionMovesToItsRekeyedCookbookAndStoresIt)
{
    addCookbook(u"abc"_s, u"Alpha"_s);
    // A near miss that comes before the right cookbook by name, so a match on "abc" without the
    // tilde would pick it.
    addCookbook(u"abcd~1a2b3c4d5e"_s, u"Beta"_s);
    addCookbook(u"abc~1a2b3c4d5e"_s, u"Gamma"_s);
    selection().select(u"abc"_s);
    settle();
    EXPECT_EQ(selectedRowId(), u"abc"_s);
    removeCookbook(u"abc"_s);
    settle();
    EXPECT_EQ(selection().selectedId(), u"abc~1a2b3c4d5e"_s);
    EXPECT_EQ(selectedRowId(), u"abc~1a2b3c4d5e"_s);
    EXPECT_EQ(stored(), u"abc~1a2b3c4d5e"_s);
}

// "Bakes" sorts before the seeded "My Recipes", so the first repair shows that the starter id goes
// ahead of the name order. With starter gone, Bakes wins although Soups was added earlier.
TEST_F(CookbookSelectionTest, WithoutARekeyedCookbookTheRepairTakesStarterElseTheFirstByName)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    addCookbook(u"bakes"_s, u"Bakes"_s);
    selection().select(u"gone"_s);
    settle();
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
    EXPECT_EQ(stored(), u"starter"_s);

    removeCookbook(u"starter"_s);
    settle();
    EXPECT_EQ(selection().selectedId(), u"bakes"_s);
    EXPECT_EQ(selectedRowId(), u"bakes"_s);
    EXPECT_EQ(stored(), u"bakes"_s);
}

// With no cookbook to move to, the repair has no target. The status still becomes Data, so an
// empty library is not taken for one still loading, and the missing id stays selected.
TEST_F(CookbookSelectionTest, AnEmptyListPublishesNothingAndWritesNothing)
{
    removeCookbook(u"starter"_s);
    selection().select(u"gone"_s);
    settle();
    EXPECT_EQ(selection().selectedCookbook().status(), Status::Data);
    EXPECT_FALSE(selectedRowId());
    EXPECT_EQ(selection().selectedId(), u"gone"_s);
    EXPECT_FALSE(stored());
}

TEST_F(CookbookSelectionTest, ACookbookChosenBeforeTheRepairStepStaysChosen)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    (void)selection();
    settle();
    // The selection's id is missing at once: the computation queues its repair, and the user chooses
    // before the loop runs it.
    selection().select(u"gone"_s);
    selection().select(u"soups"_s);
    settle();
    EXPECT_EQ(selection().selectedId(), u"soups"_s);
    EXPECT_EQ(selectedRowId(), u"soups"_s);
    // A repair still acting on "gone" would have moved to starter and stored it. Nothing stored
    // shows that it stood back, and that select by itself does not write.
    EXPECT_FALSE(stored());
}

TEST_F(CookbookSelectionTest, ACookbookChosenBeforeTheListReadsItAgainStaysChosen)
{
    (void)selection();
    settle();
    // Written and chosen at once, as a restore chooses the cookbook it made: the list has not read the
    // table again yet, so the computation misses the cookbook and queues its repair.
    addCookbook(u"restored"_s, u"Restored"_s);
    selection().select(u"restored"_s);
    // The stored value checked at the end comes from this call, and a repair running late would
    // have replaced it with starter.
    m_settings.setCurrentCookbook(u"restored"_s);
    settle();
    EXPECT_EQ(selection().selectedId(), u"restored"_s);
    EXPECT_EQ(selectedRowId(), u"restored"_s);
    EXPECT_EQ(stored(), u"restored"_s);
}

// Until select is called the selection follows the stored setting. After that its own choice
// holds, and a later change of the setting does not move it.
TEST_F(CookbookSelectionTest, TheStoredSettingIsReadUntilAWriterChooses)
{
    m_preferences.setString(u"current_cookbook_id"_s, u"soups"_s);
    addCookbook(u"soups"_s, u"Soups"_s);
    QSignalSpy changes(&selection(), &CookbookSelection::selectedIdChanged);
    settle();
    EXPECT_EQ(selection().selectedId(), u"soups"_s);
    selection().select(u"starter"_s);
    m_settings.setCurrentCookbook(u"soups"_s);
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
}

TEST_F(CookbookSelectionTest, DeletingTheSelectedCookbookTrashesItsRecipesAndStoresTheReplacement)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    addCookbook(u"bakes"_s, u"Bakes"_s);
    QCoro::waitFor(m_providers->database().run(
        [](Executor &executor) { RecipesTable::insert(executor, { .id = u"r1"_s, .cookbookId = u"soups"_s, .title = u"Broth"_s }); }));
    selection().select(u"soups"_s);
    QCoro::waitFor(deleteCookbookAndMoveOn(selection(), u"soups"_s));
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
    EXPECT_EQ(stored(), u"starter"_s);
    // Trashing shows here as getRecipeById no longer returning the recipe.
    const std::optional<Recipe> recipe = QCoro::waitFor(m_providers->recipeDao().run([](RecipeDao &dao) { return dao.getRecipeById(u"r1"_s); }));
    EXPECT_FALSE(recipe);
}

TEST_F(CookbookSelectionTest, DeletingTheLastCookbookSelectsStarterAndAnotherCookbookChangesNothing)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    selection().select(u"starter"_s);
    QCoro::waitFor(deleteCookbookAndMoveOn(selection(), u"soups"_s));
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
    // The deleted cookbook was not the selected one, so nothing may be written.
    EXPECT_FALSE(stored());

    QCoro::waitFor(deleteCookbookAndMoveOn(selection(), u"starter"_s));
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
    // The replacement has the same id as before, yet this time it is stored, because the selected
    // cookbook was the one deleted.
    EXPECT_EQ(stored(), u"starter"_s);
}

// The two sources disagree here: the setting names soups while the selection holds bakes. Moving
// on from soups still replaces both with starter, so the setting cannot go on naming a cookbook
// that was left behind.
TEST_F(CookbookSelectionTest, MovingOnReplacesASelectionThatOnlyTheStoredSettingNamed)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    addCookbook(u"bakes"_s, u"Bakes"_s);
    m_settings.setCurrentCookbook(u"soups"_s);
    selection().select(u"bakes"_s);
    QCoro::waitFor(moveOnFromCookbook(selection(), u"soups"_s));
    EXPECT_EQ(selection().selectedId(), u"starter"_s);
    EXPECT_EQ(stored(), u"starter"_s);
}

} // namespace
} // namespace bw::test
