/*
 * Checks a store that remembers, per recipe, which allergens the user no longer wants to be warned
 * about. It lives in one string list preference, each text being the recipe id, a bar and the
 * allergen names with commas between. A table of cases covers parsing and the way back to text.
 * The other tests change a store and then look at the preference or open a new store over it, in
 * memory or through a file. The preferences are created before the store that refers to them, and
 * so outlive it.
 */
#include "app/providers/dismissedallergywarnings.h"

#include "app/platform/filepreferences.h"
#include "tests/support/platform/memorypreferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using Entries = QList<DismissedAllergyWarning>;

struct StoredCase
{
    // Becomes the test's name with its spaces turned into underscores. It must be unique and hold
    // only letters, digits and spaces, since GoogleTest takes no other characters in a name.
    const char *tag;
    QStringList stored;
    // What parsing must give, in order: the id, the known allergens, and then the names that match
    // no allergen, spelled as stored.
    Entries entries;
};

class StoredForm : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredForm, ReadsWhatItCanAndDropsTheRest)
{
    EXPECT_EQ(DismissedAllergyWarningsNotifier::parse(GetParam().stored), GetParam().entries);
    // The store keeps a list it would write back unchanged as it was read, and only such a list.
    bool verbatim = false;
    // The flag is held against a real round trip. "recipe_1|,eggs,," parses to eggs alone and
    // would be written "recipe_1|eggs", so it must be false there. "recipe_1|milk,eggs,oats" comes
    // back the same, so it must be true.
    const QList<DismissedAllergyWarning> entries = DismissedAllergyWarningsNotifier::parse(GetParam().stored, verbatim);
    EXPECT_EQ(verbatim, DismissedAllergyWarningsNotifier::serialize(entries) == GetParam().stored);
}

// The last bar parts the id from the names, so "a|b|milk" is recipe "a|b" with milk. Names match
// exactly: "TreeNuts" and " soy" with its leading space are unknown, while "treeNuts" is known,
// and a repeated unknown name is kept once. When a recipe occurs twice, the later text replaces
// the allergens but the entry keeps its first place: milk, then eggs for recipe_1 gives eggs
// alone, still ahead of recipe_2.
INSTANTIATE_TEST_SUITE_P(Texts,
    StoredForm,
    testing::Values(StoredCase { "none", {}, {} },
        StoredCase { "two entries in order",
            { u"recipe_1|milk,eggs"_s, u"recipe_2|sesame"_s },
            { { u"recipe_1"_s, { Allergen::Milk, Allergen::Eggs } }, { u"recipe_2"_s, { Allergen::Sesame } } } },
        StoredCase { "no bar", { u"recipe_1"_s, u"recipe_2|soy"_s }, { { u"recipe_2"_s, { Allergen::Soy } } } },
        // An id holding "|" used to be dropped on reading, losing the user's choice.
        StoredCase { "bars in the id",
            { u"a|b|milk"_s, u"|lead|eggs"_s, u"trail||soy"_s },
            { { u"a|b"_s, { Allergen::Milk } }, { u"|lead"_s, { Allergen::Eggs } }, { u"trail|"_s, { Allergen::Soy } } } },
        // An empty or unknown name once read as milk and hid a warning the user never turned off.
        StoredCase { "empty allergen part", { u"recipe_3|"_s }, { { u"recipe_3"_s, {} } } },
        StoredCase { "empty pieces dropped", { u"recipe_1|,eggs,,"_s }, { { u"recipe_1"_s, { Allergen::Eggs } } } },
        StoredCase { "stored key is no member name", { u"recipe_5|tree_nuts"_s }, { { u"recipe_5"_s, {}, { u"tree_nuts"_s } } } },
        StoredCase { "names unknown and known",
            { u"recipe_1|TreeNuts,treeNuts,TreeNuts, soy"_s },
            { { u"recipe_1"_s, { Allergen::TreeNuts }, { u"TreeNuts"_s, u" soy"_s } } } },
        StoredCase { "an unknown name before a known one", { u"recipe_1|oats,milk"_s }, { { u"recipe_1"_s, { Allergen::Milk }, { u"oats"_s } } } },
        StoredCase { "written as it is stored",
            { u"recipe_1|milk,eggs,oats"_s, u"recipe_2|"_s },
            { { u"recipe_1"_s, { Allergen::Milk, Allergen::Eggs }, { u"oats"_s } }, { u"recipe_2"_s, {} } } },
        StoredCase { "bad text among good",
            { u"recipe_1|milk,eggs"_s, u"recipe_2|sesame"_s, u"bad"_s },
            { { u"recipe_1"_s, { Allergen::Milk, Allergen::Eggs } }, { u"recipe_2"_s, { Allergen::Sesame } } } },
        StoredCase { "a recipe again",
            { u"recipe_1|milk"_s, u"recipe_2|soy"_s, u"recipe_1|eggs"_s },
            { { u"recipe_1"_s, { Allergen::Eggs } }, { u"recipe_2"_s, { Allergen::Soy } } } }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').toStdString(); });

// What a later version stored is written back as it was, and hides no warning of this one.
TEST(DismissedAllergyWarnings, UnknownNamesAreKeptAndHideNothing)
{
    MemoryPreferences preferences;
    // The first three texts name no known allergen, each for a different reason: nothing after the
    // bar, the wrong case, and another spelling. The last mixes a known name with an unknown one.
    const QStringList stored { u"recipe_3|"_s, u"recipe_4|TreeNuts"_s, u"recipe_5|tree_nuts"_s, u"recipe_6|milk,oats"_s };
    preferences.setStringList(u"dismissed_allergy_warnings"_s, stored);
    DismissedAllergyWarningsNotifier store(preferences);
    // Entries without a known allergen count as well.
    EXPECT_EQ(store.count(), 4);
    // The entry stays, naming no allergen: the warning hides only the allergens an entry names.
    for (const QString &id : { u"recipe_3"_s, u"recipe_4"_s, u"recipe_5"_s }) {
        // An empty list, not nullopt: the recipe has an entry, though it hides nothing.
        EXPECT_EQ(store.dismissedFor(id), QList<Allergen>()) << id.toStdString();
    }
    // Restoring a recipe that has no entry must leave the stored texts exactly as they were,
    // unknown names included.
    store.restoreForRecipe(u"absent"_s);
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), stored);
    store.dismissForRecipe(u"recipe_6"_s, { Allergen::Soy });
    // The new allergen goes behind the known ones and ahead of the unknown: milk and oats plus soy
    // gives "milk,soy,oats".
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s)->last(), u"recipe_6|milk,soy,oats"_s);
}

TEST(DismissedAllergyWarnings, CountsItsEntriesForTheBadge)
{
    MemoryPreferences preferences;
    DismissedAllergyWarningsNotifier store(preferences);
    EXPECT_EQ(store.count(), 0);
    // Opening a store writes nothing, so the key is still absent rather than an empty list.
    EXPECT_FALSE(preferences.stringList(u"dismissed_allergy_warnings"_s).has_value());
    store.dismissForRecipe(u"r1"_s, { Allergen::Milk });
    // Dismissing with no allergens still makes an entry.
    store.dismissForRecipe(u"r2"_s, {});
    store.dismissForRecipe(u"r1"_s, { Allergen::Eggs });
    // Three calls but two recipes: the second call for r1 adds to the entry it has.
    EXPECT_EQ(store.count(), 2);
    store.restoreAll();
    EXPECT_EQ(store.count(), 0);
}

// A restart is a new store over the preferences file that the last one's writer saved.
TEST(DismissedAllergyWarnings, EveryChangeSurvivesARestart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"preferences.json"_s);
    // Each call is one run of the program: it opens the file, applies one change and flushes. Both
    // objects are gone when it returns, so only the file carries anything over to the next run.
    const auto restart = [&file](const std::function<void(DismissedAllergyWarningsNotifier &)> &change) {
        FilePreferences preferences(file);
        DismissedAllergyWarningsNotifier store(preferences);
        change(store);
        EXPECT_TRUE(preferences.flush());
    };
    const auto storedAfterRestart = [&file] {
        FilePreferences preferences(file);
        DismissedAllergyWarningsNotifier store(preferences);
        // Gives the entries as the store reads them, next to the raw preference, which tells an
        // empty list from a missing key.
        return std::pair { DismissedAllergyWarningsNotifier::serialize(store.entries()), preferences.stringList(u"dismissed_allergy_warnings"_s) };
    };
    restart([](DismissedAllergyWarningsNotifier &store) {
        store.dismissForRecipe(u"r1"_s, { Allergen::Milk });
        store.dismissForRecipe(u"r2"_s, { Allergen::Soy, Allergen::Gelatin });
        store.dismissForRecipe(u"r1"_s, { Allergen::Eggs });
    });
    // The second call for r1 joined its first entry, so r1 stays ahead of r2 with eggs behind
    // milk.
    EXPECT_EQ(storedAfterRestart().first, (QStringList { u"r1|milk,eggs"_s, u"r2|soy,gelatin"_s }));
    restart([](DismissedAllergyWarningsNotifier &store) { store.restoreForRecipe(u"r1"_s); });
    EXPECT_EQ(storedAfterRestart().first, QStringList { u"r2|soy,gelatin"_s });
    restart([](DismissedAllergyWarningsNotifier &store) { store.restoreAll(); });
    const auto [entries, stored] = storedAfterRestart();
    EXPECT_TRUE(entries.isEmpty());
    // After restoreAll() the key is still there with an empty list. A missing key would be nullopt
    // and fail this comparison.
    EXPECT_EQ(stored, QStringList());
}

TEST(DismissedAllergyWarnings, AddsToAnEntryInPlaceAndStoresAtOnce)
{
    MemoryPreferences preferences;
    preferences.setStringList(u"dismissed_allergy_warnings"_s, { u"r1|milk"_s, u"r2|soy"_s });
    DismissedAllergyWarningsNotifier store(preferences);
    QSignalSpy changes(&store, &DismissedAllergyWarningsNotifier::changed);
    // Milk is there already, so only eggs is added, and behind it, although the call names eggs
    // first.
    store.dismissForRecipe(u"r1"_s, { Allergen::Eggs, Allergen::Milk });
    // One call gives one signal, however many allergens it names.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(store.dismissedFor(u"r1"_s), (QList<Allergen> { Allergen::Milk, Allergen::Eggs }));
    // The preference is up to date as soon as the call returns, with r1 still in its old place. A
    // recipe without an entry goes to the end, as r3 does below.
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), (QStringList { u"r1|milk,eggs"_s, u"r2|soy"_s }));
    store.dismissForRecipe(u"r3"_s, { Allergen::TreeNuts });
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), (QStringList { u"r1|milk,eggs"_s, u"r2|soy"_s, u"r3|treeNuts"_s }));
}

TEST(DismissedAllergyWarnings, AnIdHoldingABarSurvivesARestart)
{
    MemoryPreferences preferences;
    preferences.setStringList(u"dismissed_allergy_warnings"_s, { u"r1|milk"_s });
    {
        // This store is gone before the next one opens, so the preference alone links the two.
        DismissedAllergyWarningsNotifier store(preferences);
        store.dismissForRecipe(u"clip|42"_s, { Allergen::TreeNuts, Allergen::Eggs });
    }
    // The id is written as it is, with no escaping. Reading it back works because the names follow
    // the last bar.
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), (QStringList { u"r1|milk"_s, u"clip|42|treeNuts,eggs"_s }));
    DismissedAllergyWarningsNotifier reopened(preferences);
    EXPECT_EQ(reopened.dismissedFor(u"clip|42"_s), (QList<Allergen> { Allergen::TreeNuts, Allergen::Eggs }));
    // An id is matched as a whole, so the part before its first bar finds nothing.
    EXPECT_EQ(reopened.dismissedFor(u"clip"_s), std::nullopt);
    EXPECT_EQ(reopened.dismissedFor(u"r1"_s), QList<Allergen> { Allergen::Milk });
}

TEST(DismissedAllergyWarnings, RestoresOneOrAll)
{
    MemoryPreferences preferences;
    preferences.setStringList(u"dismissed_allergy_warnings"_s, { u"r1|milk"_s, u"r2|soy"_s });
    DismissedAllergyWarningsNotifier store(preferences);
    QSignalSpy changes(&store, &DismissedAllergyWarningsNotifier::changed);
    store.restoreForRecipe(u"absent"_s);
    // Restoring an unknown recipe still signals a change, though both entries stay.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(store.entries().size(), 2);
    store.restoreForRecipe(u"r1"_s);
    // A restored recipe gives nullopt, unlike an entry with an empty list, because the entry
    // itself is gone.
    EXPECT_EQ(store.dismissedFor(u"r1"_s), std::nullopt);
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), QStringList { u"r2|soy"_s });
    store.restoreAll();
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), QStringList());
}

} // namespace
} // namespace bw
