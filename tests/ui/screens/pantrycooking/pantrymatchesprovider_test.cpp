/*
 * Ranks a small library against the pantry and checks the order of the recipes. A change of the
 * pantry starts a ranking on the thread pool, whose result is published later, so tests read the
 * order through ranked(), which settles first. A ranking that a newer change has overtaken must
 * not be published.
 */
#include "app/ui/screens/pantrycooking/pantrymatchesprovider.h"

#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"
#include "app/ui/screens/pantrycooking/recipelibraryversion.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/ui/screens/pantrycooking/pantrycookingfixture.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class PantryMatchesProviderTest : public PantryCookingTest
{
protected:
    PantryMatchesProviderTest()
    {
        add({ { u"rice"_s, u"Plain rice"_s, { u"rice"_s, u"salt"_s } },
            { u"omelette"_s, u"Omelette"_s, { u"2 eggs"_s, u"butter or margarine"_s } },
            { u"cake"_s, u"Cake"_s, { u"flour"_s, u"sugar"_s, u"eggs"_s } } });
        // The version already watches the database when the recipes are written, and it rises only
        // once this delay has passed.
        timers.advance(RecipeLibraryVersion::settleDelay);
    }

    // The ids in ranked order, once the ranking under way has published.
    QStringList ranked()
    {
        settle();
        QStringList ids;
        // Needs a published ranking, since both the optional and the pointer in it are followed
        // unchecked.
        for (const pantry::PantryRecipeMatch &match : **matches.value()) {
            ids.append(match.libraryRecipe->recipe.id());
        }
        return ids;
    }

    MemoryPreferences preferences;
    PantryService store { preferences, clock };
    PantryNotifier pantryState { store };
    ManualTimers timers;
    RecipeLibraryVersion version { database, timers };
    RecipeLibraryProvider library { database, version };
    PantryMatchesProvider matches { library, pantryState };
};

TEST_F(PantryMatchesProviderTest, RanksTheLibraryAndRanksAgainWhenThePantryChanges)
{
    QCoro::waitFor(pantryState.addAll({ u"rice"_s, u"margarine"_s }));
    // Rice is ready although nobody put salt in the pantry; omelette has its margarine but lacks
    // eggs; cake lacks all three foods.
    EXPECT_EQ(ranked(), (QStringList { u"rice"_s, u"omelette"_s, u"cake"_s }));
    EXPECT_TRUE((*matches.value())->first().readyNow());

    QCoro::waitFor(pantryState.addAll({ u"eggs"_s }));
    EXPECT_EQ(ranked(), (QStringList { u"omelette"_s, u"rice"_s, u"cake"_s }));
}

TEST_F(PantryMatchesProviderTest, ARankingOfAnOlderPantryIsDropped)
{
    // Lets the first ranking publish before the spy listens, so that it is not counted.
    ranked();
    const QSignalSpy published(&matches, &ObservableStateBase::changed);
    // The pool's one thread is held, so the ranking of the first change is still to run when the
    // second change comes.
    QThreadPool &pool = *QThreadPool::globalInstance();
    // The pool is shared by the whole process, so its size is put back at the end.
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    QSemaphore held;
    pool.start([&held] { held.acquire(); });
    QCoro::waitFor(pantryState.addAll({ u"rice"_s, u"margarine"_s }));
    QCoro::waitFor(pantryState.addAll({ u"eggs"_s }));
    // Must come before ranked(), as the rankings cannot run while the only thread is held.
    held.release();
    EXPECT_EQ(ranked(), (QStringList { u"omelette"_s, u"rice"_s, u"cake"_s }));
    pool.setMaxThreadCount(threads);
    EXPECT_EQ(published.count(), 1);
}

} // namespace
} // namespace bw::test
