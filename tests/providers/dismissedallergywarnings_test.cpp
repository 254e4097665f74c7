#include "app/providers/dismissedallergywarnings.h"

#include "tests/support/platform/memorypreferences.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using Entries = QList<DismissedAllergyWarning>;

struct StoredCase
{
    const char *tag;
    QStringList stored;
    Entries entries;
};

class StoredForm : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredForm, ReadsWhatItCanAndDropsTheRest)
{
    EXPECT_EQ(DismissedAllergyWarningsNotifier::parse(GetParam().stored), GetParam().entries);
}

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
        StoredCase { "empty allergen part", { u"recipe_1|"_s }, { { u"recipe_1"_s, { Allergen::Milk } } } },
        StoredCase { "not member names", { u"recipe_1|TreeNuts,tree_nuts,treeNuts"_s }, { { u"recipe_1"_s, { Allergen::Milk, Allergen::TreeNuts } } } },
        StoredCase { "a recipe again",
            { u"recipe_1|milk"_s, u"recipe_2|soy"_s, u"recipe_1|eggs"_s },
            { { u"recipe_1"_s, { Allergen::Eggs } }, { u"recipe_2"_s, { Allergen::Soy } } } }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').toStdString(); });

TEST(DismissedAllergyWarnings, AddsToAnEntryInPlaceAndStoresAtOnce)
{
    MemoryPreferences preferences;
    preferences.setStringList(u"dismissed_allergy_warnings"_s, { u"r1|milk"_s, u"r2|soy"_s });
    DismissedAllergyWarningsNotifier store(preferences);
    QSignalSpy changes(&store, &DismissedAllergyWarningsNotifier::changed);
    store.dismissForRecipe(u"r1"_s, { Allergen::Eggs, Allergen::Milk });
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(store.dismissedFor(u"r1"_s), (QList<Allergen> { Allergen::Milk, Allergen::Eggs }));
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), (QStringList { u"r1|milk,eggs"_s, u"r2|soy"_s }));
    store.dismissForRecipe(u"r3"_s, { Allergen::TreeNuts });
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), (QStringList { u"r1|milk,eggs"_s, u"r2|soy"_s, u"r3|treeNuts"_s }));
}

TEST(DismissedAllergyWarnings, AnIdHoldingABarSurvivesARestart)
{
    MemoryPreferences preferences;
    preferences.setStringList(u"dismissed_allergy_warnings"_s, { u"r1|milk"_s });
    {
        DismissedAllergyWarningsNotifier store(preferences);
        store.dismissForRecipe(u"clip|42"_s, { Allergen::TreeNuts, Allergen::Eggs });
    }
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), (QStringList { u"r1|milk"_s, u"clip|42|treeNuts,eggs"_s }));
    DismissedAllergyWarningsNotifier reopened(preferences);
    EXPECT_EQ(reopened.dismissedFor(u"clip|42"_s), (QList<Allergen> { Allergen::TreeNuts, Allergen::Eggs }));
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
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(store.entries().size(), 2);
    store.restoreForRecipe(u"r1"_s);
    EXPECT_EQ(store.dismissedFor(u"r1"_s), std::nullopt);
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), QStringList { u"r2|soy"_s });
    store.restoreAll();
    EXPECT_EQ(preferences.stringList(u"dismissed_allergy_warnings"_s), QStringList());
}

} // namespace
} // namespace bw
