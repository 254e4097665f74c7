/*
 * Exercises the allergy screens' two models: one edits a private copy of the chosen allergens
 * until it is saved, the other lists the recipes whose warnings are turned off. The fixture joins
 * both to the same notifiers, preferences, database and snackbar through one services object, so a
 * test can act on a model and check the result in the notifier, in the stored list or in the
 * banner. Recipe titles come from the database after the rows exist, so the tests settle the
 * database before they expect them. The stored choice has to be set before the edit model is
 * opened, because the open model does not follow it.
 */
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/catalogue.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/settings/allergies/allergysettingsmodel.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/screens/settings/allergies/disabledwarningsmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasejob.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Preferences whose writes of one key throw, as a store that cannot save would.
class RefusingPreferences final : public Preferences
{
public:
    // Set by a test only after its starting values are stored, so that the setup succeeds and just
    // the later save throws.
    QString refusedKey;

    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const override
    {
        return m_values.value(key);
    }
    [[nodiscard]] QStringList keys() const override
    {
        return m_values.keys();
    }
    void remove(const QString &key) override
    {
        m_values.remove(key);
    }
    void clear() override
    {
        m_values.clear();
    }

private:
    // The check comes before the write, so a refused key keeps the value it had. Reads and
    // removals do not look at refusedKey and go on working.
    void store(const QString &key, PreferenceValue value) override
    {
        if (key == refusedKey) {
            throw std::runtime_error("the disk is full");
        }
        m_values.setValue(key, std::move(value));
    }

    // Holds the values by delegation, so reading a key back shows what was really stored and not
    // what a failed write tried to store.
    MemoryPreferences m_values;
};

class AllergySettingsTest : public testing::Test
{
protected:
    AllergySettingsTest()
    {
        snackbar.addHost(&host);
        // The settings publish what is stored once the event loop runs.
        QCoreApplication::processEvents();
    }

    // Writes through the notifier, as the app's own setting would be written, so with refusedKey
    // set to the allergens key this would throw here in the setup.
    void storeAllergens(const QStringList &keys)
    {
        settings.setAllergens(keys);
    }

    // Call this after storeAllergens: the model takes the stored choice while it is being opened
    // and keeps its own copy from then on. A second call destroys the model of the first, and
    // references to that one dangle.
    AllergySettingsModel &open()
    {
        model = std::make_unique<AllergySettingsModel>();
        model->setServices(&services);
        return *model;
    }

    // The tester is attached while the model is still empty, so the filling of the rows by
    // setServices is checked too, and Fatal stops the run at the first broken model rule. Settling
    // the database at the end lets the recipe read finish, so a caller sees titles and not the ids
    // that stand in for them.
    DisabledWarningsModel &openList()
    {
        list = std::make_unique<DisabledWarningsModel>();
        tester = std::make_unique<QAbstractItemModelTester>(list.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        list->setServices(&services);
        test::settleDatabase(database);
        return *list;
    }

    // Every recipe gets the same cookbook, course and category, so a test that checks a row's
    // course and category can expect "main" and "soup". Without an image the path stays unset.
    void addRecipe(const QString &id, const QString &title, const std::optional<QString> &image = std::nullopt)
    {
        test::runJob(database, [id, title, image](Executor &executor) {
            RecipeDao(executor).insertRecipe(
                { .id = id, .cookbookId = u"starter"_s, .title = title, .imagePath = image, .courseId = u"main"_s, .categoryId = u"soup"_s });
        });
    }

    // Empty when no banner is showing, so a test can compare the text without checking for null
    // first.
    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    // The titles in row order, so one comparison checks which rows there are, their order and what
    // each shows.
    [[nodiscard]] QStringList titles() const
    {
        QStringList shown;
        for (const DisabledWarningsModel::Row &row : list->rows()) {
            shown.append(row.title);
        }
        return shown;
    }

    // Declaration order matters from here on: members are built from top to bottom and destroyed
    // from bottom to top. The database needs the folders and the clock, the notifiers need the
    // preferences, and the services refer to nearly all of them, so moving one above what it uses
    // would hand out a reference to an object not yet built.
    FakeClock clock { 1'767'000'000'000 };
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
    RefusingPreferences preferences;
    SettingsNotifier settings { preferences };
    DismissedAllergyWarningsNotifier dismissed { preferences };
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    // Where the banners would show.
    QObject host;
    AppSnackbar snackbar { timers };
    // Holds references to the fixture's own members, so what a test does to settings or dismissed
    // is what the models see. The database is given as a function, which means it is asked for
    // when needed and not when the services are built.
    AllergySettingsServices services { { .settings = settings,
        .dismissed = dismissed,
        .database = [this]() -> AppDatabase & { return database; },
        .catalogue = catalogue,
        .snackbar = snackbar } };
    // The models come after the services they use and so are destroyed before them.
    std::unique_ptr<AllergySettingsModel> model;
    std::unique_ptr<DisabledWarningsModel> list;
    // Last of all, so that on teardown it goes before the list model it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AllergySettingsTest, OpensOnTheStoredChoiceInItsOrderWithoutChanges)
{
    // "no_such" names no allergen and is dropped on opening, so four stored keys give three
    // selected ones. The others keep their stored order, which is not the order of the tiles, and
    // the dropped key alone does not count as a change.
    storeAllergens({ u"sesame"_s, u"tree_nuts"_s, u"no_such"_s, u"milk"_s });
    AllergySettingsModel &choice = open();
    EXPECT_EQ(choice.selectedKeys(), (QStringList { u"sesame"_s, u"tree_nuts"_s, u"milk"_s }));
    EXPECT_EQ(choice.countText(), u"3 allergens selected"_s);
    EXPECT_FALSE(choice.hasChanges());
    // A change of the setting while the screen is open is not followed.
    storeAllergens({ u"soy"_s });
    EXPECT_EQ(choice.selectedKeys(), (QStringList { u"sesame"_s, u"tree_nuts"_s, u"milk"_s }));
}

TEST_F(AllergySettingsTest, TheTilesAreTheNineMajorThenTheOthersInOrder)
{
    AllergySettingsModel &choice = open();
    EXPECT_EQ(choice.countText(), u"0 allergens selected"_s);
    const QVariantList major = choice.majorAllergens();
    const QVariantList others = choice.additionalAllergens();
    // ASSERT and not EXPECT, because first() and last() below must not be called on an empty list.
    ASSERT_EQ(major.size(), 9);
    ASSERT_EQ(others.size(), 27);
    EXPECT_EQ(major.first().toMap().value(u"key"_s), u"milk"_s);
    EXPECT_EQ(major.first().toMap().value(u"name"_s), u"Milk/Dairy"_s);
    EXPECT_FALSE(major.first().toMap().value(u"emoji"_s).toString().isEmpty());
    EXPECT_EQ(major.last().toMap().value(u"key"_s), u"sesame"_s);
    EXPECT_EQ(others.first().toMap().value(u"key"_s), u"mustard"_s);
    EXPECT_EQ(others.last().toMap().value(u"key"_s), u"gelatin"_s);
    // The names are looked up again on the next call, so a change of language reaches a model that
    // is already open.
    catalogue.setLanguage(u"de"_s);
    EXPECT_NE(choice.majorAllergens().first().toMap().value(u"name"_s), u"Milk/Dairy"_s);
}

// One edit of an open model: the setting holds stored before the model opens, edit runs once, and
// saved is the list expected afterwards both in the notifier and in the preferences.
struct EditCase
{
    const char *tag;
    QStringList stored;
    std::function<void(AllergySettingsModel &)> edit;
    QStringList saved;
};

class Edits : public AllergySettingsTest, public testing::WithParamInterface<EditCase>
{
};

TEST_P(Edits, MarkTheChoiceChangedAndSaveInTheSelectionsOrder)
{
    storeAllergens(GetParam().stored);
    AllergySettingsModel &choice = open();
    // Counts the changes of the flag, not the edits: a case with three edits must still give one
    // signal. The count is read before save, so whatever saving does to the flag plays no part.
    QSignalSpy changes(&choice, &AllergySettingsModel::hasChangesChanged);
    GetParam().edit(choice);
    EXPECT_TRUE(choice.hasChanges());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(choice.save());
    EXPECT_EQ(settings.settings().allergens, GetParam().saved);
    EXPECT_EQ(preferences.stringList(u"allergens"_s), GetParam().saved);
}

// The stored keys in the order of allergens::all(), which is the order selectAll is expected to
// give whatever was chosen before.
QStringList everyKey()
{
    QStringList keys;
    for (Allergen allergen : allergens::all()) {
        keys.append(allergens::storedKey(allergen));
    }
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Choices,
    Edits,
    testing::Values(
        // Toggling back and forth still counts as a change, and saving writes what is chosen.
        EditCase { "tick and untick",
            {},
            [](AllergySettingsModel &choice) {
                // The selection ends as it began, empty, and the flag is still expected to be set:
                // it records that something was edited and is not a comparison with the stored
                // list.
                choice.toggle(u"eggs"_s);
                choice.toggle(u"eggs"_s);
            },
            {} },
        EditCase { "a new one goes last",
            { u"soy"_s, u"milk"_s },
            [](AllergySettingsModel &choice) { choice.toggle(u"eggs"_s); },
            { u"soy"_s, u"milk"_s, u"eggs"_s } },
        EditCase { "taken out and back goes last",
            { u"soy"_s, u"milk"_s },
            [](AllergySettingsModel &choice) {
                // The first toggle leaves only milk, the second appends soy, so { soy, milk }
                // becomes { milk, soy }. The saved order is the order of choosing.
                choice.toggle(u"soy"_s);
                choice.toggle(u"soy"_s);
            },
            { u"milk"_s, u"soy"_s } },
        EditCase { "select all in allergen order", { u"gelatin"_s, u"milk"_s }, [](AllergySettingsModel &choice) { choice.selectAll(); }, everyKey() },
        EditCase { "clear all", { u"gelatin"_s, u"milk"_s }, [](AllergySettingsModel &choice) { choice.clearAll(); }, {} },
        EditCase { "select all then untick one",
            {},
            [](AllergySettingsModel &choice) {
                // Milk is the first key after selectAll. The first toggle takes it out and the
                // second puts it back at the end, so the expected list is every key but the first,
                // followed by milk.
                choice.selectAll();
                choice.toggle(u"milk"_s);
                choice.toggle(u"milk"_s);
            },
            everyKey().mid(1) + QStringList { u"milk"_s } }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').toStdString(); });

TEST_F(AllergySettingsTest, AKeyThatNamesNoAllergenChangesNothing)
{
    AllergySettingsModel &choice = open();
    // The stored form is "tree_nuts", and this spelling is not accepted for it. The call must
    // leave the selection alone and must not set the changed flag either.
    choice.toggle(u"treeNuts"_s);
    EXPECT_FALSE(choice.hasChanges());
    EXPECT_TRUE(choice.selectedKeys().isEmpty());
}

// The screen stays open with its edits and the error banner; the setting keeps its value.
TEST_F(AllergySettingsTest, AFailedSaveShowsTheErrorAndKeepsTheSetting)
{
    storeAllergens({ u"milk"_s });
    AllergySettingsModel &choice = open();
    choice.toggle(u"eggs"_s);
    // Refused only now, since storeAllergens above writes the same key.
    preferences.refusedKey = u"allergens"_s;
    // The exception does not leave save: it comes back as false, and its text appears in the
    // banner after the general error words.
    EXPECT_FALSE(choice.save());
    EXPECT_EQ(banner(), u"Something went wrong: the disk is full"_s);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);
    EXPECT_EQ(settings.settings().allergens, QStringList { u"milk"_s });
    EXPECT_EQ(choice.selectedKeys(), (QStringList { u"milk"_s, u"eggs"_s }));
    EXPECT_TRUE(choice.hasChanges());
}

TEST_F(AllergySettingsTest, TheBadgeCountsTheRecipesWithWarningsTurnedOff)
{
    QSignalSpy counts(&services, &AllergySettingsServices::dismissedChanged);
    EXPECT_EQ(services.dismissedCount(), 0);
    // Three calls for two recipes: the second call for r1 does not add another recipe, so the
    // count is 2, but its entry did change, so the signal comes a third time.
    dismissed.dismissForRecipe(u"r1"_s, { Allergen::Milk });
    dismissed.dismissForRecipe(u"r2"_s, { Allergen::Soy });
    dismissed.dismissForRecipe(u"r1"_s, { Allergen::Eggs });
    EXPECT_EQ(services.dismissedCount(), 2);
    EXPECT_EQ(counts.size(), 3);
}

TEST(DismissedStoreBadge, ReadsTwoEntriesOfTheStoredList)
{
    MemoryPreferences preferences;
    // An entry is a recipe id, a bar and allergen keys joined by commas. "bad" has no bar and is
    // not counted, so three stored strings give two.
    preferences.setStringList(u"dismissed_allergy_warnings"_s, { u"recipe_1|milk,eggs"_s, u"recipe_2|sesame"_s, u"bad"_s });
    DismissedAllergyWarningsNotifier dismissed(preferences);
    SettingsNotifier settings(preferences);
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    // The database function throws, so the test also proves that the badge gets its number from
    // the preferences alone.
    AllergySettingsServices services { { .settings = settings,
        .dismissed = dismissed,
        .database = []() -> AppDatabase & { throw std::logic_error("not read"); },
        .catalogue = catalogue,
        .snackbar = snackbar } };
    EXPECT_EQ(services.dismissedCount(), 2);
}

TEST_F(AllergySettingsTest, ListsTheEntriesWithTheirRecipesFromTheLibrary)
{
    addRecipe(u"soup"_s, u"Tomato Soup"_s, u"images/soup.jpg"_s);
    addRecipe(u"trashed"_s, u"Old Stew"_s);
    test::runJob(database, [](Executor &executor) { RecipeDao(executor).moveToTrash(u"trashed"_s); });
    // Three kinds of entry: a recipe in the library with more allergens than a row shows, an id
    // that was never in the library, and a recipe in the trash. The last two count as not found
    // and show their id in place of a title.
    dismissed.dismissForRecipe(u"soup"_s, { Allergen::Milk, Allergen::Eggs, Allergen::Fish, Allergen::Soy, Allergen::Wheat, Allergen::Sesame });
    dismissed.dismissForRecipe(u"gone"_s, { Allergen::Peanuts });
    dismissed.dismissForRecipe(u"trashed"_s, { Allergen::Celery });
    DisabledWarningsModel &rows = openList();
    ASSERT_TRUE(rows.facesRead());
    EXPECT_EQ(titles(), (QStringList { u"Tomato Soup"_s, u"gone"_s, u"trashed"_s }));
    const DisabledWarningsModel::Row &soup = rows.rows().at(0);
    EXPECT_TRUE(soup.found);
    EXPECT_EQ(soup.imagePath, u"images/soup.jpg"_s);
    EXPECT_EQ(soup.courseId, u"main"_s);
    EXPECT_EQ(soup.categoryId, u"soup"_s);
    // Four of the six allergens, in the order they were turned off.
    EXPECT_EQ(soup.allergens, (QList<Allergen> { Allergen::Milk, Allergen::Eggs, Allergen::Fish, Allergen::Soy }));
    const QVariantList chips = rows.data(rows.index(0), DisabledWarningsModel::ChipsRole).toList();
    ASSERT_EQ(chips.size(), 4);
    // The chips are made from the same shortened list, so the last one is the fourth allergen,
    // soy, and wheat and sesame do not appear.
    EXPECT_EQ(chips.at(3).toMap().value(u"name"_s), u"Soy"_s);
    EXPECT_FALSE(rows.rows().at(1).found);
    EXPECT_TRUE(rows.rows().at(1).imagePath.isEmpty());
    EXPECT_FALSE(rows.rows().at(2).found);
}

// The rows follow the library: a recipe restored from the trash or renamed shows at once, one read for
// every listed recipe.
TEST_F(AllergySettingsTest, ReadsTheRecipesAgainWhenTheyChange)
{
    addRecipe(u"a"_s, u"Apple Pie"_s);
    addRecipe(u"b"_s, u"Bread"_s);
    test::runJob(database, [](Executor &executor) { RecipeDao(executor).moveToTrash(u"b"_s); });
    dismissed.dismissForRecipe(u"a"_s, { Allergen::Milk });
    dismissed.dismissForRecipe(u"b"_s, { Allergen::Wheat });
    openList();
    EXPECT_EQ(titles(), (QStringList { u"Apple Pie"_s, u"b"_s }));
    // Created after the list has been filled, so it counts only what the restore causes. No reset
    // is allowed, because a reset makes attached views drop their state, such as the current item.
    QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
    test::runJob(database, [](Executor &executor) { RecipeDao(executor).restoreRecipe(u"b"_s); });
    test::settleDatabase(database);
    EXPECT_EQ(titles(), (QStringList { u"Apple Pie"_s, u"Bread"_s }));
    EXPECT_EQ(resets.size(), 0);
}

TEST_F(AllergySettingsTest, ANewEntryIsReadAndARestoredOneLeaves)
{
    addRecipe(u"a"_s, u"Apple Pie"_s);
    addRecipe(u"b"_s, u"Bread"_s);
    dismissed.dismissForRecipe(u"a"_s, { Allergen::Milk });
    DisabledWarningsModel &rows = openList();
    QSignalSpy counts(&rows, &DisabledWarningsModel::countChanged);
    dismissed.dismissForRecipe(u"b"_s, { Allergen::Wheat });
    // The new row is there at once but still shows its id, because its recipe has not been read
    // yet. After settling it has the title.
    EXPECT_EQ(titles(), (QStringList { u"Apple Pie"_s, u"b"_s }));
    test::settleDatabase(database);
    EXPECT_EQ(titles(), (QStringList { u"Apple Pie"_s, u"Bread"_s }));
    rows.restore(u"a"_s);
    EXPECT_EQ(titles(), QStringList { u"Bread"_s });
    EXPECT_EQ(banner(), u"Warnings restored for recipe"_s);
    // Restoring takes the entry out of the notifier as well, and not only its row out of the list.
    EXPECT_EQ(dismissed.dismissedFor(u"a"_s), std::nullopt);
    rows.restoreAll();
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(banner(), u"All warnings restored"_s);
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), QStringList());
    // One signal for each change since the list was opened: b added (1 to 2), a restored (2 to 1),
    // all restored (1 to 0). The read that brought in the title of b adds none.
    EXPECT_EQ(counts.size(), 3);
}

} // namespace
} // namespace bw
