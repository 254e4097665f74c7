/*
 * Runs the pantry service against real and in-memory preferences under a clock that moves only
 * when a test advances it, so the times in the expected texts are exact. The tests follow items
 * and basics from an operation to the entries read back, the stored values, the local edit hook
 * and the revision. Local edits call the hook, a replacing document does not, and applied
 * documents raise the revision. Further groups cover failed writes, documents that cannot be
 * applied, and two stores exchanging documents. Reopening a store shows what was really saved
 * rather than what was held in memory.
 */
#include "app/services/pantryservice/pantryservice.h"
#include "tests/services/pantryservice/pantrystoretesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/emptypantry.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

Json documentFrom(QStringView text)
{
    return parseJson(text).value.value();
}

QString docText(PantryService &store)
{
    return toJsonText(valueOf(store.toDoc()));
}

// The clock is declared before the pantry because the pantry is built on it and sees its later
// advances; members are made in this order and destroyed in the reverse one.
class PantryStoreFormat : public ::testing::Test
{
protected:
    FakeClock m_clock { june10 };
    PantryOnFile m_pantry { m_clock };
};

TEST_F(PantryStoreFormat, AFirstStartHasNoItemsAndTheThreeDefaultBasics)
{
    EXPECT_EQ(m_pantry.entries(), QStringList());
    EXPECT_EQ(valueOf(m_pantry.store().getBasics()), (QStringList { u"black pepper"_s, u"salt"_s, u"water"_s }));
    EXPECT_EQ(valueOf(m_pantry.store().updatedAt()), 0);
    // Comparing the text rather than the parsed value also fixes the order of the keys and shows
    // that the defaults are written out in the document although nothing was stored.
    EXPECT_EQ(docText(m_pantry.store()), uR"({"items":[],"basics":["black pepper","salt","water"]})"_s);
    EXPECT_FALSE(QFile::exists(m_pantry.filePath())) << "reading writes nothing";
}

TEST_F(PantryStoreFormat, TheFileHoldsSortedItemsAndTheirDetailsInTheOrderTheyCame)
{
    finish(m_pantry.store().addItem(u"milk"_s));
    m_clock.advanceMillis(1000);
    finish(m_pantry.store().addItem(u"frozen peas"_s));
    m_clock.advanceMillis(1000);
    finish(m_pantry.store().setFrozen(u"frozen peas"_s, true));

    // Each operation ended once its batch was saved: the file already holds it.
    const Json file = m_pantry.file();
    EXPECT_EQ(file.value("pantry_items", ""), R"(["frozen peas","milk"])");
    // Details stay in the order of adding, while the item list above is sorted. The peas were
    // added at +1000 ms, but freezing them at +2000 ms moved their time to 1781082002000. An item
    // that is not frozen has no "f" key.
    EXPECT_EQ(file.value("pantry_item_info", ""), R"({"milk":{"a":1781082000000},"frozen peas":{"a":1781082002000,"f":1}})");
    // The basics were never changed from the defaults, so no operation has stored them.
    EXPECT_FALSE(file.contains("pantry_basics"));
    EXPECT_EQ(file.value("pantry_updated_at", 0LL), june10 + 2000);

    m_pantry.reopen();
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"frozen peas 1781082002000 frozen"_s, u"milk 1781082000000"_s }));
    EXPECT_EQ(valueOf(m_pantry.store().updatedAt()), june10 + 2000);
}

// A stored item list without details is completed during the load: the name is trimmed and
// lower-cased, and the item gets the time of the load. As this is no edit by the user, neither the
// update time nor the hook is touched.
TEST_F(PantryStoreFormat, ItemsOfAnOlderVersionGetTheLoadTimeWrittenBackAsNoLocalChange)
{
    m_pantry.preferences().setString(u"pantry_items"_s, uR"(["Milk "])"_s);
    m_pantry.reopen();
    // Advancing after the reopening shows when the load happens: the item gets 1781082005000, the
    // time of the first read, not that of the reopening.
    m_clock.advanceMillis(5000);

    EXPECT_EQ(m_pantry.entries(), QStringList { u"milk 1781082005000"_s });
    const Json file = m_pantry.file();
    EXPECT_EQ(file.value("pantry_items", ""), R"(["milk"])");
    EXPECT_EQ(file.value("pantry_item_info", ""), R"({"milk":{"a":1781082005000}})");
    EXPECT_FALSE(file.contains("pantry_updated_at"));
    EXPECT_EQ(m_pantry.hookCalls(), 0);
}

TEST_F(PantryStoreFormat, UnreadableDetailsAreDroppedWholeAndTheItemsGetTheLoadTime)
{
    m_pantry.preferences().setString(u"pantry_items"_s, uR"(["eggs","milk"])"_s);
    // The milk's entry is well formed, but the text in the eggs' entry spoils the whole object.
    // Both items therefore get the load time, and the milk's 5 is not kept.
    m_pantry.preferences().setString(u"pantry_item_info"_s, uR"({"milk":{"a":5},"eggs":{"a":"six"}})"_s);
    m_pantry.reopen();
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"eggs 1781082000000"_s, u"milk 1781082000000"_s }));
}

TEST_F(PantryStoreFormat, StoredBasicsThatCannotBeReadGiveTheDefaultsAndAnEmptyListNone)
{
    // An empty list is a valid choice and stays empty, while JSON that is not a list falls back to
    // the three defaults. Names read from a valid list are lower-cased.
    const std::pair<QString, QStringList> cases[] {
        { uR"([])"_s, {} },
        { uR"("salt")"_s, { u"black pepper"_s, u"salt"_s, u"water"_s } },
        { uR"(["Salt","sugar"])"_s, { u"salt"_s, u"sugar"_s } },
    };
    for (const auto &[stored, basics] : cases) {
        SCOPED_TRACE(stored.toStdString());
        m_pantry.preferences().setString(u"pantry_basics"_s, stored);
        m_pantry.reopen();
        EXPECT_EQ(valueOf(m_pantry.store().getBasics()), basics);
    }
}

// A time that is not a number does not cost the item: the rice is still merged in, with 0 as its
// added time.
TEST_F(PantryStoreFormat, AnItemWhoseAddedIsTextReadsAsAddedAtTheEpoch)
{
    finish(m_pantry.store().mergeDoc(documentFrom(uR"({"items":[{"name":"rice","added":"yesterday"}]})"_s)));
    EXPECT_EQ(m_pantry.entries(), QStringList { u"rice 0"_s });
}

class PantryStoreOperations : public ::testing::Test
{
protected:
    FakeClock m_clock { june10 };
    PantryOnFile m_pantry { m_clock };

    PantryService &store()
    {
        return m_pantry.store();
    }
};

// Names are trimmed and lower-cased before they are compared, so " EGGS " and "eggs" are one item,
// and blank names are skipped. One day later both ages restart at 1781082000000 + 86400000 =
// 1781168400000, and the eggs stay frozen.
TEST_F(PantryStoreOperations, AddingAgainRestartsTheAgeAndKeepsTheFrozenFlag)
{
    finish(store().addItem(u" EGGS "_s));
    finish(store().addItems({ u"milk"_s, u""_s, u"  "_s }));
    finish(store().setFrozen(u"eggs"_s, true));
    m_clock.advanceMillis(dayMillis);
    finish(store().addItems({ u"eggs"_s, u"Milk"_s }));
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"eggs 1781168400000 frozen"_s, u"milk 1781168400000"_s }));
    // A batch counts as one edit: addItem, addItems, setFrozen and addItems make four calls,
    // however many names they carry.
    EXPECT_EQ(m_pantry.hookCalls(), 4);
}

TEST_F(PantryStoreOperations, SetFrozenMakesTheAddedTimeNowAndOfANameThatIsNoItemDoesNothing)
{
    finish(store().addItem(u"peas"_s));
    m_clock.advanceMillis(7 * dayMillis);
    finish(store().setFrozen(u"peas"_s, true));
    EXPECT_EQ(m_pantry.entries(), QStringList { u"peas 1781686800000 frozen"_s });
    EXPECT_EQ(m_pantry.hookCalls(), 2);

    const QByteArray before = m_pantry.fileBytes();
    // The clock moves on before the call, so even a rewrite of nothing but the update time would
    // change the file's bytes and be noticed.
    m_clock.advanceMillis(1000);
    finish(store().setFrozen(u"corn"_s, true));
    EXPECT_EQ(m_pantry.fileBytes(), before);
    EXPECT_EQ(m_pantry.hookCalls(), 2);
}

TEST_F(PantryStoreOperations, KeepingAndRemovingPassOverNamesThatAreNoItems)
{
    finish(store().addItems({ u"eggs"_s, u"milk"_s, u"peas"_s }));
    finish(store().setFrozen(u"peas"_s, true));
    m_clock.advanceMillis(dayMillis);
    // Keeping restarts the age of the peas and leaves them frozen. The corn is not in the pantry,
    // and keeping it must not add it.
    finish(store().keepItems({ u"Peas"_s, u"corn"_s }));
    finish(store().removeItems({ u"EGGS"_s, u"corn"_s }));
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"milk 1781082000000"_s, u"peas 1781168400000 frozen"_s }));
    finish(store().removeItem(u"milk"_s));
    finish(store().clear());
    EXPECT_EQ(m_pantry.entries(), QStringList());
    EXPECT_EQ(valueOf(store().getBasics()), (QStringList { u"black pepper"_s, u"salt"_s, u"water"_s })) << "clear keeps the basics";
    // Adding, freezing, keeping, the two removals and clearing are one call each. The names that
    // were no items add none and take none away.
    EXPECT_EQ(m_pantry.hookCalls(), 6);
}

// An ingredient made a basic leaves the items, and moving it back removes the basic and adds the
// item with the current time, not the one it had before.
TEST_F(PantryStoreOperations, ABasicIsNoItemAndAnItemMovedFromTheBasicsIsAddedNow)
{
    finish(store().addItem(u"milk"_s));
    finish(store().addBasic(u"Milk"_s));
    EXPECT_EQ(m_pantry.entries(), QStringList());
    EXPECT_EQ(valueOf(store().getBasics()), (QStringList { u"black pepper"_s, u"milk"_s, u"salt"_s, u"water"_s }));
    EXPECT_EQ(m_pantry.hookCalls(), 3) << "the item, then the basics and the items";

    finish(store().addBasics({ u"sugar"_s }));
    EXPECT_EQ(m_pantry.hookCalls(), 4) << "only the basics";
    m_clock.advanceMillis(1000);
    finish(store().moveBasicToPantry(u"milk"_s));
    finish(store().removeBasic(u"water"_s));
    EXPECT_EQ(m_pantry.entries(), QStringList { u"milk 1781082001000"_s });
    EXPECT_EQ(valueOf(store().getBasics()), (QStringList { u"black pepper"_s, u"salt"_s, u"sugar"_s }));
    // Moving the milk changes both the basics and the items and so calls the hook twice; removing
    // the water changes only the basics. That takes the count from 4 to 7.
    EXPECT_EQ(m_pantry.hookCalls(), 7);

    m_pantry.reopen();
    EXPECT_EQ(m_pantry.entries(), QStringList { u"milk 1781082001000"_s });
    EXPECT_EQ(valueOf(store().getBasics()), (QStringList { u"black pepper"_s, u"salt"_s, u"sugar"_s }));
}

// The exclusion works in one direction only: adding a basic takes the item away, but adding an
// item leaves a basic of the same name where it is.
TEST_F(PantryStoreOperations, AnItemAddedDirectlyMayAlsoBeABasic)
{
    finish(store().addItem(u"salt"_s));
    EXPECT_EQ(m_pantry.entries(), QStringList { u"salt 1781082000000"_s });
    EXPECT_EQ(valueOf(store().getBasics()), (QStringList { u"black pepper"_s, u"salt"_s, u"water"_s }));
}

TEST_F(PantryStoreOperations, MergingKeepsLocalDetailsUnlessTheDocumentsAreStrictlyLater)
{
    finish(store().addItems({ u"milk"_s, u"eggs"_s, u"butter"_s }));
    finish(store().addBasic(u"sugar"_s));
    // The set-up has already called the hook, so the count is taken here and the merge is measured
    // against it.
    const int hooks = m_pantry.hookCalls();
    QSignalSpy revisions(&store(), &PantryService::revisionChanged);
    m_clock.advanceMillis(1000);
    // The local items all carry 1781082000000. Milk ties and butter is earlier, so both stay
    // unfrozen. Eggs are later by 1 ms but go, because the document names them as a basic. Sugar
    // is a local basic and does not become an item, and rice is new and keeps its own time of 7.
    finish(store().mergeDoc(documentFrom(uR"({"items":[
        {"name":"milk","added":1781082000000,"frozen":true},
        {"name":"eggs","added":1781082000001,"frozen":true},
        {"name":"butter","added":1781081000000,"frozen":true},
        {"name":"sugar","added":1781090000000},
        {"name":"rice","added":7}
      ], "basics":["Eggs","pepper"]})"_s)));
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"butter 1781082000000"_s, u"milk 1781082000000"_s, u"rice 7"_s }))
        << "a tie keeps the local item, an earlier time too; a local basic is no item; a document basic removes the item";
    // The basics become the union of both sides: nothing is removed because the document lacks it,
    // and "Eggs" is lower-cased like a local name.
    EXPECT_EQ(valueOf(store().getBasics()), (QStringList { u"black pepper"_s, u"eggs"_s, u"pepper"_s, u"salt"_s, u"sugar"_s, u"water"_s }));
    EXPECT_EQ(m_pantry.hookCalls(), hooks + 2);
    EXPECT_EQ(valueOf(store().updatedAt()), june10 + 1000);
    EXPECT_EQ(revisions.size(), 1);
    // The revision stands at 1 although two local edits came before the merge, so local edits do
    // not raise it.
    EXPECT_EQ(store().revision(), 1);

    // This document has no basics, which a merge accepts; replacing refuses a document that lacks
    // either list. One millisecond more than the local time is enough to take over the frozen
    // flag.
    finish(store().mergeDoc(documentFrom(uR"({"items":[{"name":"milk","added":1781082000001,"frozen":true}]})"_s)));
    EXPECT_EQ(m_pantry.entries().at(1), u"milk 1781082000001 frozen"_s) << "a strictly later time takes the document's details";
}

TEST_F(PantryStoreOperations, ReplacingStampsTheGivenTimeWithoutTheHookAndRaisesTheRevision)
{
    finish(store().addItem(u"milk"_s));
    const int hooks = m_pantry.hookCalls();
    QSignalSpy revisions(&store(), &PantryService::revisionChanged);
    // Replacing takes both lists as they come: the default pepper and water disappear, and salt
    // stays an item although it is also a basic, which a merge would not allow. The update time is
    // the caller's 1234, not the clock's.
    finish(store().replaceWithDoc(documentFrom(uR"({"items":[{"name":"salt","added":5,"frozen":true},{"name":"Rice","added":6}],"basics":["salt"]})"_s), 1234));
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"rice 6"_s, u"salt 5 frozen"_s })) << "an item may be a basic too";
    EXPECT_EQ(valueOf(store().getBasics()), QStringList { u"salt"_s });
    EXPECT_EQ(valueOf(store().updatedAt()), 1234);
    EXPECT_EQ(m_pantry.hookCalls(), hooks);
    EXPECT_EQ(revisions.size(), 1);
    EXPECT_EQ(revisions.first().first().toInt(), 1);

    const QByteArray before = m_pantry.fileBytes();
    // These texts parse as JSON but are no objects. Both ways of applying them must leave the file
    // alone, and the 99 would show up in it if the time were stamped regardless.
    for (const QString &notAnObject : { u"[]"_s, u"\"items\""_s, u"null"_s }) {
        finish(store().replaceWithDoc(documentFrom(notAnObject), 99));
        finish(store().mergeDoc(documentFrom(notAnObject)));
    }
    EXPECT_EQ(m_pantry.fileBytes(), before);
    EXPECT_EQ(store().revision(), 1);

    m_pantry.reopen();
    EXPECT_EQ(m_pantry.entries(), (QStringList { u"rice 6"_s, u"salt 5 frozen"_s }));
    EXPECT_EQ(valueOf(store().updatedAt()), 1234);
}

// With eggs as the item and the default basics, "salt and pepper" is covered because the basic
// black pepper answers for pepper. "flour or eggs" needs just one of its alternatives, while "eggs
// and milk" fails for want of milk. A line without a food is not covered.
TEST_F(PantryStoreOperations, CoveredLinesAreThoseWhoseFoodsAreAllOnHandInSomeAlternative)
{
    finish(store().addItem(u"eggs"_s));
    EXPECT_EQ(valueOf(store().filterPantryMatches({ { u"a"_s, u"2 eggs"_s },
                  { u"b"_s, u"1 cup flour"_s },
                  { u"c"_s, u"salt and pepper"_s },
                  { u"d"_s, u"flour or eggs"_s },
                  { u"e"_s, u"eggs and milk"_s },
                  { u"f"_s, u"a pinch"_s } })),
        (QSet<QString> { u"a"_s, u"c"_s, u"d"_s }));
}

TEST(PantryStoreLines, AnEmptyPantryCoversNothingWithoutKeyingALine)
{
    FakeClock clock;
    MemoryPreferences preferences;
    // The stored empty list turns off the default basics, without which the pantry would not be
    // empty.
    preferences.setString(u"pantry_basics"_s, u"[]"_s);
    int keyed = 0;
    // The function that turns a line into its key is handed in here, so the test can count its
    // calls. With nothing on hand the lines are not keyed; once salt is a basic, both lines are,
    // which makes 2.
    PantryService store(preferences, clock, [&keyed](const QString &line) {
        ++keyed;
        return pantry::ingredientKeyFor(line);
    });
    EXPECT_EQ(valueOf(store.filterPantryMatches({ { u"a"_s, u"2 eggs"_s }, { u"b"_s, u"salt"_s } })), QSet<QString>());
    EXPECT_EQ(keyed, 0);

    finish(store.addBasic(u"salt"_s));
    EXPECT_EQ(valueOf(store.filterPantryMatches({ { u"a"_s, u"2 eggs"_s }, { u"b"_s, u"salt"_s } })), QSet<QString> { u"b"_s });
    EXPECT_EQ(keyed, 2);
}

TEST_F(PantryStoreOperations, OperationsAskedTogetherRunOneAfterAnotherAndAllReachTheFile)
{
    std::vector<QCoro::Task<>> running;
    for (int i = 0; i < 30; ++i) {
        running.push_back(store().addItem(u"item %1"_s.arg(i)));
    }
    running.push_back(store().removeItem(u"item 0"_s));
    running.push_back(store().addBasic(u"item 1"_s));
    // The read is asked for while none of the operations before it has been waited for. Thirty
    // items less "item 0", which is removed, and "item 1", which becomes a basic, leave 28.
    QCoro::Task<QList<pantry::PantryEntry>> read = store().getEntries();
    for (QCoro::Task<> &task : running) {
        finish(std::move(task));
    }
    EXPECT_EQ(valueOf(std::move(read)).size(), 28) << "a read waits for what was asked before it";
    const QStringList held = m_pantry.entries();
    m_pantry.reopen();
    EXPECT_EQ(m_pantry.entries(), held);
    EXPECT_EQ(m_pantry.entries().size(), 28);
}

class PantryStoreMends : public ::testing::Test
{
protected:
    FakeClock m_clock { june10 };
    MemoryPreferences m_preferences;
    PantryService m_store { m_preferences, m_clock };
    int m_hookCalls = 0;

    PantryStoreMends()
    {
        m_store.setLocalEditHook([this] { ++m_hookCalls; });
    }

    // Gives each stored key with its value as text, so that two snapshots differ as soon as a key
    // is added, removed or changed. The value can be dereferenced because the key was just listed.
    QStringList storedKeys() const
    {
        QStringList stored;
        for (const QString &key : m_preferences.keys()) {
            stored.append(key + u'=' + std::visit([](const auto &value) { return QVariant::fromValue(value).toString(); }, *m_preferences.value(key)));
        }
        return stored;
    }
};

TEST_F(PantryStoreMends, AFailedSaveChangesNothingAndReachesTheCaller)
{
    finish(m_store.addItems({ u"eggs"_s }));
    finish(m_store.addBasic(u"sugar"_s));
    // Later than the set-up, so an operation that changed a time before its save failed would show
    // in the entries or the stored values.
    m_clock.advanceMillis(1000);
    const QStringList keysBefore = storedKeys();
    const QList<pantry::PantryEntry> entriesBefore = valueOf(m_store.getEntries());
    const int hooksBefore = m_hookCalls;

    struct Case
    {
        const char *operation;
        std::function<QCoro::Task<>(PantryService &)> run;
    };
    // Each operation has to lead to a write with this set-up, or there would be no failure to
    // report: the eggs are an item, and salt and sugar are basics.
    const Case cases[] {
        { "addItem", [](PantryService &store) { return store.addItem(u"milk"_s); } },
        { "removeItem", [](PantryService &store) { return store.removeItem(u"eggs"_s); } },
        { "keepItems", [](PantryService &store) { return store.keepItems({ u"eggs"_s }); } },
        { "setFrozen", [](PantryService &store) { return store.setFrozen(u"eggs"_s, true); } },
        { "addBasic of an item", [](PantryService &store) { return store.addBasic(u"eggs"_s); } },
        { "removeBasic", [](PantryService &store) { return store.removeBasic(u"salt"_s); } },
        { "moveBasicToPantry", [](PantryService &store) { return store.moveBasicToPantry(u"sugar"_s); } },
        { "clear", [](PantryService &store) { return store.clear(); } },
        { "mergeDoc", [](PantryService &store) { return store.mergeDoc(documentFrom(uR"({"items":[{"name":"rice","added":1}],"basics":["oil"]})"_s)); } },
        { "replaceWithDoc", [](PantryService &store) { return store.replaceWithDoc(documentFrom(uR"({"items":[],"basics":[]})"_s), 5); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation);
        // Only the next write fails, so this has to be set again for each operation, and the reads
        // that follow are not affected.
        m_preferences.setFailingWrites(MemoryPreferences::FailingWrites::Next);
        EXPECT_TRUE(outcomeOf(c.run(m_store)).failureAs<PreferencesWriteFailed>());
        EXPECT_EQ(valueOf(m_store.getEntries()), entriesBefore);
        EXPECT_EQ(valueOf(m_store.getBasics()), (QStringList { u"black pepper"_s, u"salt"_s, u"sugar"_s, u"water"_s }));
        EXPECT_EQ(storedKeys(), keysBefore);
        EXPECT_EQ(m_hookCalls, hooksBefore);
        EXPECT_EQ(m_store.revision(), 0);
    }

    // The store goes on working after the failures: this save succeeds, calls the hook once and
    // gives the milk the advanced time.
    finish(m_store.addItem(u"milk"_s));
    EXPECT_EQ(m_hookCalls, hooksBefore + 1);
    EXPECT_EQ(entryTexts(valueOf(m_store.getEntries())), (QStringList { u"eggs 1781082000000"_s, u"milk 1781082001000"_s }));
}

// Loading items without details includes writing their new times back, so a failed write fails the
// read that started the load. The store must not count itself as loaded then: the second read
// loads again, and its write goes through.
TEST_F(PantryStoreMends, AFailedLoadIsTriedAgainByTheNextOperation)
{
    m_preferences.setString(u"pantry_items"_s, uR"(["milk"])"_s);
    m_preferences.setFailingWrites(MemoryPreferences::FailingWrites::Next);
    EXPECT_TRUE(outcomeOf(m_store.getEntries()).failureAs<PreferencesWriteFailed>()) << "the older version's items could not be written back";
    EXPECT_EQ(entryTexts(valueOf(m_store.getEntries())), QStringList { u"milk 1781082000000"_s });
    EXPECT_EQ(m_preferences.string(u"pantry_item_info"_s), uR"({"milk":{"a":1781082000000}})"_s);
}

TEST_F(PantryStoreMends, ABrokenDocumentFromTheServerChangesNothingAndIsNamedOnce)
{
    finish(m_store.addItem(u"milk"_s));
    const QStringList keysBefore = storedKeys();
    // Replacing needs an object that holds both lists. The cases break this one way at a time:
    // items as text, no basics, no items, basics as text, and a list in place of the object. An
    // accepted document would have replaced the milk or stamped 77.
    const QString cases[] {
        uR"({"items":"x"})"_s,
        uR"({"items":[{"name":"rice","added":1}]})"_s,
        uR"({"basics":["salt"]})"_s,
        uR"({"items":[],"basics":"salt"})"_s,
        uR"([{"name":"rice"}])"_s,
    };
    for (const QString &document : cases) {
        SCOPED_TRACE(document.toStdString());
        const DiagnosticCapture capture;
        finish(m_store.replaceWithDoc(documentFrom(document), 77));
        EXPECT_EQ(capture.linesOf(u"Pantry").size(), 1) << capture.lines().join(u'\n').toStdString();
        EXPECT_EQ(storedKeys(), keysBefore);
        EXPECT_EQ(m_store.revision(), 0);
    }
    EXPECT_EQ(entryTexts(valueOf(m_store.getEntries())), QStringList { u"milk 1781082000000"_s });
}

TEST_F(PantryStoreMends, OversizedDocumentsAreCutOrRefusedWhole)
{
    Json document = Json::object();
    // The name is cut from 300 characters to 200, and the time is lowered to the latest one
    // allowed. It has to be limited before it becomes an integer, since 1e300 fits no 64-bit
    // integer and such a conversion is undefined in C++.
    document["items"] = Json::array({ Json { { "name", jsonString(QString(300, u'x')) }, { "added", 1e300 } } });
    document["basics"] = Json::array({ jsonString(QString(u"B"_s + QString(299, u'y'))) });
    finish(m_store.replaceWithDoc(document, 1));
    const QList<pantry::PantryEntry> entries = valueOf(m_store.getEntries());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().name, QString(200, u'x'));
    EXPECT_TRUE(entries.first().added.isValid());
    EXPECT_EQ(entries.first().added.toMSecsSinceEpoch(), pantry::maxPantryTime) << "the latest time there is";
    EXPECT_EQ(valueOf(m_store.getBasics()), QStringList { u"b"_s + QString(199, u'y') });

    Json tooMany = Json::object();
    tooMany["items"] = Json::array();
    // The loop includes the limit itself and so makes 50001 entries, one too many. The document is
    // then refused as a whole, not cut down to the first 50000.
    for (int i = 0; i <= pantry::maxPantryDocumentEntries; ++i) {
        tooMany["items"].push_back({ { "name", "item " + std::to_string(i) }, { "added", i } });
    }
    tooMany["basics"] = Json::array();
    const QStringList keysBefore = storedKeys();
    for (const bool replacing : { true, false }) {
        const DiagnosticCapture capture;
        finish(replacing ? m_store.replaceWithDoc(tooMany, 2) : m_store.mergeDoc(tooMany));
        EXPECT_EQ(capture.linesOf(u"Pantry"), QStringList { u"[Pantry] Not applying the pantry document: it holds 50001 items, more than 50000"_s });
    }
    EXPECT_EQ(storedKeys(), keysBefore);
    EXPECT_EQ(valueOf(m_store.getEntries()).size(), 1);
}

// Asking this pantry for matches succeeds with an empty set, while adding to it ends in a failure,
// so a caller cannot take the item as saved.
TEST(PantryStandIn, CoversNothingAndKeepsNothing)
{
    EmptyPantry standIn;
    EXPECT_EQ(valueOf(standIn.filterPantryMatches({ { u"a"_s, u"2 eggs"_s } })), QSet<QString>());
    EXPECT_TRUE(outcomeOf(standIn.addItem(u"milk"_s)).failure);
}

// Two stores with files of their own share one clock, so their added times can be compared and
// ties can be made on purpose.
class TwoPantryStores : public ::testing::Test
{
protected:
    FakeClock m_clock { june10 };
    PantryOnFile m_a { m_clock };
    PantryOnFile m_b { m_clock };
};

TEST_F(TwoPantryStores, AReplacedDocumentMakesTheOtherStoreTheSame)
{
    finish(m_a.store().addItems({ u"milk"_s, u"eggs"_s }));
    finish(m_a.store().setFrozen(u"eggs"_s, true));
    finish(m_a.store().addBasics({ u"sugar"_s }));
    finish(m_a.store().removeBasic(u"water"_s));
    finish(m_b.store().addItem(u"rice"_s));

    finish(m_b.store().replaceWithDoc(valueOf(m_a.store().toDoc()), 4242));
    // Reopening makes the comparisons below read what was saved. B's own rice must be gone, since
    // replacing does not merge.
    m_b.reopen();
    EXPECT_EQ(m_b.entries(), m_a.entries());
    EXPECT_EQ(valueOf(m_b.store().getBasics()), valueOf(m_a.store().getBasics()));
    EXPECT_EQ(valueOf(m_b.store().updatedAt()), 4242);
    EXPECT_EQ(docText(m_b.store()), docText(m_a.store()));
}

TEST_F(TwoPantryStores, MergingEachIntoTheOtherGivesBothTheUnion)
{
    finish(m_a.store().addItems({ u"milk"_s, u"eggs"_s, u"tie"_s }));
    finish(m_b.store().addItems({ u"tie"_s }));
    finish(m_b.store().setFrozen(u"tie"_s, true));
    m_clock.advanceMillis(1000);
    finish(m_b.store().addItems({ u"eggs"_s, u"rice"_s }));
    finish(m_b.store().setFrozen(u"eggs"_s, true));
    finish(m_a.store().addBasic(u"sugar"_s));

    // Both documents are taken before either merge, so each store receives the other's own state
    // and not one that already contains its own items.
    const Json fromA = valueOf(m_a.store().toDoc());
    const Json fromB = valueOf(m_b.store().toDoc());
    finish(m_a.store().mergeDoc(fromB));
    finish(m_b.store().mergeDoc(fromA));
    m_a.reopen();
    m_b.reopen();

    // eggs: B's later time wins on both; tie: equal times keep each store's own frozen flag.
    EXPECT_EQ(m_a.entries(), (QStringList { u"eggs 1781082001000 frozen"_s, u"milk 1781082000000"_s, u"rice 1781082001000"_s, u"tie 1781082000000"_s }));
    EXPECT_EQ(m_b.entries(), (QStringList { u"eggs 1781082001000 frozen"_s, u"milk 1781082000000"_s, u"rice 1781082001000"_s, u"tie 1781082000000 frozen"_s }));
    EXPECT_EQ(valueOf(m_a.store().getBasics()), valueOf(m_b.store().getBasics()));
    // Equal basics alone would also hold if both stores had lost the sugar, so its arrival in B is
    // checked as well.
    EXPECT_TRUE(valueOf(m_b.store().getBasics()).contains(u"sugar"_s));
}

} // namespace
} // namespace bw::test
