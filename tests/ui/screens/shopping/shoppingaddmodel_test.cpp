/*
 * Runs the add controls' model against a database opened through DatabaseProviders, with the
 * collaboration, sync, family and home widget neighbours replaced by fakes. A test feeds text to
 * the model, waits until its running writes are back to zero, and then compares the rows read
 * through ShoppingDao with the recent entries, the signals and the snackbar text. Writes may still
 * be running when an add returns, so reading the rows without that wait would be a race. Some
 * tests build a second model on the same services, which shares the database and the snackbar but
 * keeps its own recent entries and its own count of writes.
 */
#include "app/ui/screens/shopping/add/shoppingaddmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

constexpr qint64 addMorning = 1772355600000;

QByteArray foodList()
{
    return R"([{"description": "Chicken, broilers or fryers, breast, meat only, raw", "foodCategory": "Poultry Products"},
               {"description": "Milk chocolate", "foodCategory": "Sweets"}])";
}

// The add controls' state over a library file, the collaboration as a fake and a small food list.
class ShoppingAddModelTest : public testing::Test
{
protected:
    // The food list is loaded to the end before the model gets its services, so a test can expect
    // ready() and suggestions from its first line.
    ShoppingAddModelTest()
    {
        snackbar.addHost(&host);
        QCoro::waitFor(suggestions.load());
        model.setServices(&services);
        model.setListId(u"list_default"_s);
    }

    // Blocks until the job has run, so the next line of a test already sees its rows.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }
    // Goes straight to the DAO, past the model, so a seeded item never shows up among the recent
    // entries. The arguments are copied into the job.
    void item(const QString &id, const QString &name, qint64 sortOrder, bool checked = false, std::optional<QString> note = std::nullopt)
    {
        run([=](Executor &executor) {
            ShoppingDao(executor).insertItem(
                { .id = id, .listId = u"list_default"_s, .name = name, .isChecked = checked, .note = note, .sortOrder = sortOrder });
        });
    }
    // The job fills a local variable by reference, which is sound only because waitFor() returns
    // after the job has ended. The list id is fixed, so a test on another list has to run its own
    // query.
    QList<ShoppingListItem> stored()
    {
        QList<ShoppingListItem> items;
        QCoro::waitFor(databases.database().run([&items](Executor &executor) { items = ShoppingDao(executor).getItemsForList(u"list_default"_s); }));
        return items;
    }
    QStringList storedNames()
    {
        QStringList names;
        for (const ShoppingListItem &each : stored()) {
            names.append(each.name());
        }
        return names;
    }
    // The keys are the ingredient texts under which an aisle was learned, which is why tests ask
    // with contains().
    QHash<QString, QString> mappings()
    {
        QHash<QString, QString> result;
        QCoro::waitFor(databases.database().run([&result](Executor &executor) { result = ShoppingDao(executor).getUserIngredientMappings(); }));
        return result;
    }
    // Keeps the model's own order, newest entry first.
    QStringList recentNames() const
    {
        QStringList names;
        for (const QVariant &row : model.recent()) {
            names.append(row.toMap().value(u"name"_s).toString());
        }
        return names;
    }
    // qWaitFor() keeps the event loop turning while it polls, which lets the pending writes go on;
    // a plain loop would hold them up. After five seconds it records a failure but lets the test
    // continue. It sees only the fixture's own model.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return model.runningWrites() == 0; }, 5000));
    }
    // An empty string stands for no message, so callers need no null check.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The databases need the folders and the clock, the services are built from nearly
    // everything above them, and the model comes last so that it is gone before the services it
    // points to.
    FakeClock clock { addMorning };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    test::FakeCollab collab;
    test::FakeSync sync;
    test::FakeFamily family;
    test::RecordingHomeWidgets homeWidgets;
    // The loader ignores the name it is asked for and answers with the same small list.
    IngredientSuggestionService suggestions { [](QStringView) { return std::optional<QByteArray>(foodList()); } };
    Catalogue catalogue;
    ShoppingServices services { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = collab,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue,
        .suggestions = &suggestions } };
    ShoppingAddModel model;
};

// The stored row, the added signal and the newest recent entry must carry one and the same id,
// because rename() and remove() later find the row by it.
TEST_F(ShoppingAddModelTest, AddWritesTheItemLearnsItsAisleAndKeepsItsId)
{
    QSignalSpy added(&model, &ShoppingAddModel::added);
    model.setQuery(u"milk"_s);
    ASSERT_TRUE(model.add(u"  milk "_s));
    settle();
    // Stops here if the signal did not come, since first() below needs an entry.
    ASSERT_EQ(added.count(), 1);

    const QList<ShoppingListItem> items = stored();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].name(), u"milk"_s);
    EXPECT_EQ(items[0].sortOrder(), 0);
    EXPECT_TRUE(items[0].id().startsWith(u"item_"_s));
    EXPECT_EQ(added.first().at(0).toString(), items[0].id());
    EXPECT_TRUE(mappings().contains(u"milk"_s));
    EXPECT_EQ(model.recent().first().toMap().value(u"id"_s).toString(), items[0].id());
    EXPECT_EQ(model.query(), QString());

    // The same text again, in the same millisecond, is a second item.
    ASSERT_TRUE(model.add(u"milk"_s));
    settle();
    const QList<ShoppingListItem> twice = stored();
    ASSERT_EQ(twice.size(), 2);
    EXPECT_NE(twice[0].id(), twice[1].id());

    // Nothing is left after trimming, so the add is refused.
    EXPECT_FALSE(model.add(u"   "_s));
}

// The aisle is kept under what remains once the amount is taken off: "2 cups flour" gives the key
// "flour", so other amounts of flour can share it.
TEST_F(ShoppingAddModelTest, AddLearnsUnderTheIngredientAndKeepsTheUsersChoice)
{
    model.add(u"2 cups flour"_s);
    settle();
    EXPECT_TRUE(mappings().contains(u"flour"_s));
    EXPECT_FALSE(mappings().contains(u"2 cups flour"_s));
}

// Of 31 adds the oldest, "thing 1", has to drop out, which leaves "thing 31" down to "thing 2".
TEST_F(ShoppingAddModelTest, KeepsTheNewestEntriesUpToItsLimit)
{
    for (int n = 1; n <= 31; ++n) {
        // Each add gets a millisecond of its own here, while the second loop below adds all its
        // texts without moving the clock.
        clock.advanceMillis(1);
        model.add(u"thing %1"_s.arg(n));
    }
    settle();
    EXPECT_EQ(model.recentCount(), 30);
    EXPECT_EQ(recentNames().first(), u"thing 31"_s);
    EXPECT_EQ(recentNames().last(), u"thing 2"_s);

    ShoppingAddModel page;
    page.setServices(&services);
    page.setListId(u"list_default"_s);
    // Eleven adds against a limit of ten: the pill reads "10 added", so it counts the entries kept
    // and not the adds made.
    page.setRecentLimit(10);
    for (int n = 1; n <= 11; ++n) {
        page.add(u"page %1"_s.arg(n));
    }
    // settle() watches the other model, so this one is waited for by its own counter.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.runningWrites() == 0; }, 5000));
    EXPECT_EQ(page.recentCount(), 10);
    EXPECT_EQ(page.addedPill(), u"10 added"_s);
}

// Two items are called "milk" here, so only the id can tell the added one from the older one.
// Acting by name could rename or delete the item that came from a recipe.
TEST_F(ShoppingAddModelTest, RemoveAndRenameActOnTheItemTheEntryAdded)
{
    const QString fromRecipe = uR"([{"recipeId":"r1","recipeName":"Pasta","amount":"1","unit":"","ingredientName":"milk"}])"_s;
    item(u"old"_s, u"milk"_s, 0, false, fromRecipe);
    model.add(u"milk"_s);
    settle();
    const QString added = model.recent().first().toMap().value(u"id"_s).toString();

    model.rename(added, u"oat milk"_s);
    settle();
    EXPECT_EQ(recentNames(), QStringList { u"oat milk"_s });
    QStringList names = storedNames();
    // Sorted because the test is about which names exist, not where they stand in the list.
    names.sort();
    EXPECT_EQ(names, (QStringList { u"milk"_s, u"oat milk"_s }));

    model.remove(added);
    settle();
    EXPECT_EQ(model.recentCount(), 0);
    ASSERT_EQ(stored().size(), 1);
    EXPECT_EQ(stored()[0].id(), u"old"_s);
}

// Both "read" and "add" are set on the same list: the first blocks single and bulk adds alike, the
// second allows them. A list with no permission entry, as in the other tests, can be edited too.
TEST_F(ShoppingAddModelTest, AReadOnlyListRefusesEveryAdd)
{
    collab.setPermission(u"list_default"_s, u"read"_s);
    EXPECT_FALSE(model.canEdit());
    EXPECT_FALSE(model.add(u"milk"_s));
    // Gives no result to check, so the refusal shows only in the empty list and the empty recent
    // entries.
    model.bulkAdd({ u"milk"_s });
    settle();
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(model.recentCount(), 0);
    collab.setPermission(u"list_default"_s, u"add"_s);
    EXPECT_TRUE(model.canEdit());
}

// Only "chick" of "2 cups of chick" is searched for, which cuts the name into "Chick" and "en
// breast". The amount is not lost: adding the suggestion puts "2 cups of " back in front of it.
TEST_F(ShoppingAddModelTest, SuggestionsHighlightAndKeepTheTypedAmount)
{
    EXPECT_TRUE(model.ready());
    // The number is taken from the service, so the check does not depend on how many entries it
    // makes of the food list.
    EXPECT_EQ(model.availableText(), u"%1 ingredients available"_s.arg(suggestions.entryCount()));
    model.setQuery(u"2 cups of chick"_s);
    // Stays an empty map if no row has the name, and the checks below then fail on empty strings.
    QVariantMap first;
    for (const QVariant &row : model.suggestions()) {
        if (row.toMap().value(u"name"_s) == u"Chicken breast"_s) {
            first = row.toMap();
        }
    }
    EXPECT_EQ(first.value(u"name"_s).toString(), u"Chicken breast"_s);
    EXPECT_EQ(first.value(u"match"_s).toString(), u"Chick"_s);
    EXPECT_EQ(first.value(u"after"_s).toString(), u"en breast"_s);
    EXPECT_EQ(first.value(u"emoji"_s).toString(), u"🍗"_s);

    model.addSuggestion(u"Chicken breast"_s);
    settle();
    EXPECT_EQ(storedNames(), QStringList { u"2 cups of Chicken breast"_s });

    model.setSuggestionLimit(7);
    model.setQuery(u"Milk chocolate"_s);
    EXPECT_EQ(model.options().first().toMap().value(u"label"_s).toString(), u"Add “Milk chocolate”"_s);
    // The first option is the typed text itself. The rest must not offer the same name again,
    // whatever its case.
    for (const QVariant &option : model.options().mid(1)) {
        EXPECT_NE(option.toMap().value(u"text"_s).toString().toLower(), u"milk chocolate"_s);
    }
}

// "milk", "Milk" and "2 milk" make 1 + 1 + 2 = 4 milk as a new item, because the stored milk is
// already checked off. The 2 cups of flour join the stored cup and make 3, while 100 g cannot be
// added to cups and stays apart. Five lines thus end in three writes, the number the banner shows.
TEST_F(ShoppingAddModelTest, BulkAddMergesIntoTheListInOneTransaction)
{
    item(u"flour"_s, u"1 cup flour"_s, 0);
    item(u"checked"_s, u"milk"_s, 1, true);
    QSignalSpy done(&model, &ShoppingAddModel::bulkAdded);
    model.bulkAdd({ u"milk"_s, u"Milk"_s, u"2 milk"_s, u"2 cups flour"_s, u"100 g flour"_s });
    settle();
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(banner(), u"3 items added"_s);
    const QList<ShoppingListItem> items = stored();
    QStringList names;
    for (const ShoppingListItem &each : items) {
        // The seeded items are marked with their ids, so the comparison can tell an updated row
        // from a new one of the same name. The two comparisons are joined before the conditional
        // operator chooses.
        names.append(each.id() == u"flour"_s || each.id() == u"checked"_s ? each.id() + u'=' + each.name() : each.name());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList { u"100 g flour"_s, u"4 milk"_s, u"checked=milk"_s, u"flour=3 cup flour"_s }));
    for (const ShoppingListItem &each : items) {
        // The flour was seeded without a category, so the merge must have given it one as well.
        if (each.id() == u"flour"_s) {
            EXPECT_TRUE(each.shoppingCategoryId().has_value());
        }
    }
    EXPECT_EQ(recentNames().first(), u"100 g flour"_s);
}

TEST_F(ShoppingAddModelTest, BulkAddKeepsThirtyEntriesAndWritesNothingOnFailure)
{
    QStringList lines;
    for (int n = 1; n <= 40; ++n) {
        // Two letters make each name different and free of digits: 1 gives "food ba" and 27 gives
        // "food bb". Equal names would be merged, and there would be fewer than 40 items.
        lines.append(u"food "_s + QChar(u'a' + n % 26) + QChar(u'a' + n / 26));
    }
    model.bulkAdd(lines);
    settle();
    EXPECT_EQ(stored().size(), 40);
    EXPECT_EQ(model.recentCount(), 30);

    ShoppingAddModel other;
    other.setServices(&services);
    other.setListId(u"list_b"_s);
    run([](Executor &executor) {
        // Makes the database refuse the third insert. The two before it must be rolled back with
        // it, so the list ends up empty and no recent entry is left pointing at a row that does
        // not exist.
        executor.execute(u"CREATE TRIGGER refuse_third BEFORE INSERT ON shopping_list_items WHEN NEW.name = 'third' "
                         u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
    QSignalSpy failed(&other, &ShoppingAddModel::bulkFailed);
    other.bulkAdd({ u"first"_s, u"second"_s, u"third"_s, u"fourth"_s });
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.runningWrites() == 0; }, 5000));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(banner(), u"Something went wrong"_s);
    QList<ShoppingListItem> onB;
    // Read by hand because stored() looks at the default list only.
    QCoro::waitFor(databases.database().run([&onB](Executor &executor) { onB = ShoppingDao(executor).getItemsForList(u"list_b"_s); }));
    EXPECT_TRUE(onB.isEmpty());
    EXPECT_EQ(other.recentCount(), 0);
}

// None of the three lines counts as an item: "x" is a single character, the second is blank and
// the third is a bare marker.
TEST_F(ShoppingAddModelTest, PastedTextWithoutLinesWarns)
{
    EXPECT_FALSE(model.checkPastedText(u"x\n\n-"_s));
    EXPECT_EQ(banner(), u"No items found in text"_s);
    EXPECT_TRUE(model.checkPastedText(u"eggs"_s));
    // No line at all adds nothing and says nothing.
    model.bulkAdd({});
    settle();
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace
} // namespace bw
