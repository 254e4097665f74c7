#include "tests/services/sync/simulation/simulation.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// A seed names one history: its replay sends the same requests and leaves the same libraries, so a
// failing seed can be run again with its trace.
TEST(SyncSimulation, ASeedRunTwiceGivesTheSameRequestsAndTables)
{
    for (const quint64 seed : { 3ULL, 11ULL }) {
        SCOPED_TRACE(seed);
        const SimulationReport first = runSimulation({ .seed = seed });
        const SimulationReport second = runSimulation({ .seed = seed });

        ASSERT_FALSE(first.requestLog.isEmpty());
        ASSERT_FALSE(first.dumps.isEmpty());
        EXPECT_EQ(first.failures, second.failures);
        // Compared line by line, so that a difference names its request instead of printing both logs.
        ASSERT_EQ(first.requestLog.size(), second.requestLog.size());
        for (qsizetype index = 0; index < first.requestLog.size(); ++index) {
            ASSERT_EQ(first.requestLog[index], second.requestLog[index]);
        }
        ASSERT_EQ(first.dumps.size(), second.dumps.size());
        for (qsizetype index = 0; index < first.dumps.size(); ++index) {
            ASSERT_EQ(first.dumps[index], second.dumps[index]);
        }
    }
}

// A fault built in on purpose is caught within a few seeds by the invariant that shows what it does,
// so an invariant that has gone blind (its fault no longer reaching it) is noticed here and not in a
// campaign that passes.
TEST(SyncSimulation, TheFaultsBuiltInOnPurposeAreCaughtByTheirInvariants)
{
    struct Case
    {
        const char *name;
        Breakage breakage;
        QString invariant;
    };
    const Case cases[] = {
        { "pushed tombstones thrown away", Breakage::DropPushedTombstones, u"no deletion comes back"_s },
        { "applied deletions journalled as the user's", Breakage::JournalAppliedDeletions, u"nothing applied is sent back"_s },
        { "shared-cookbook edits never pushed", Breakage::DropSharedCookbookPush, u"edits in a shared cookbook reach the owner"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<quint64> caughtBy;
        for (quint64 seed = 1; seed <= 40 && !caughtBy; ++seed) {
            const SimulationReport report = runSimulation({ .seed = seed, .breakage = c.breakage });
            if (std::ranges::any_of(report.failures, [&](const QString &failure) { return failure.startsWith(c.invariant + u":"_s); })) {
                caughtBy = seed;
            }
        }
        EXPECT_TRUE(caughtBy.has_value()) << "no seed of 1..40 failed with \"" << c.invariant.toStdString() << "\"";
    }
}

TEST(SyncSimulation, ReadsItsSeedRange)
{
    struct Case
    {
        const char *text;
        bool valid;
        quint64 first;
        quint64 last;
    };
    const Case cases[] = {
        { "1..250", true, 1, 250 },
        { "42", true, 42, 42 },
        { "9..3", false, 0, 0 },
        { "1-5", false, 0, 0 },
        { "", false, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        quint64 first = 0;
        quint64 last = 0;
        ASSERT_EQ(parseSeedRange(QString::fromLatin1(c.text), first, last), c.valid);
        if (c.valid) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
}

// Nothing changes a meal plan when its recipe is deleted for good: the plan goes on naming the id and
// shows as a meal without its recipe. Such a plan is what its user left, not a dangling row; a plan of
// a recipe that nobody deleted (one the sync lost or moved away) still is.
TEST(SyncSimulation, AMealPlanMayNameOnlyARecipeDeletedForGood)
{
    struct Case
    {
        const char *plannedRecipe;
        bool recipeDeletedForGood;
        bool dangling;
    };
    const Case cases[] = {
        { "kept", false, false },
        { nullptr, false, false },
        { "gone", true, false },
        { "never_here", false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plannedRecipe ? c.plannedRecipe : "no recipe");
        const TestFolders folders;
        AppDatabase database(folders.path(u"library.sqlite"_s));
        const QStringList broken = QCoro::waitFor(database.run([&c](Executor &executor) {
            const QDateTime now = executor.clock().nowLocal();
            RecipeDao recipes(executor);
            for (const QString &id : { u"kept"_s, u"gone"_s }) {
                recipes.insertRecipe({ .id = id, .cookbookId = u"starter"_s, .title = id, .createdAt = now, .updatedAt = now });
            }
            MealPlanDao(executor).insertMealPlan({ .id = u"plan"_s,
                .date = now,
                .recipeId = c.plannedRecipe ? std::optional(QString::fromLatin1(c.plannedRecipe)) : std::nullopt,
                .createdAt = now,
                .updatedAt = now });
            QStringList deletedForGood;
            if (c.recipeDeletedForGood) {
                recipes.permanentlyDeleteRecipe(QString::fromLatin1(c.plannedRecipe));
                deletedForGood.append(QString::fromLatin1(c.plannedRecipe));
            }
            return brokenReferences(executor, u"0123456789"_s, deletedForGood);
        }));
        EXPECT_EQ(broken, c.dangling ? QStringList { u"meal plan of a missing recipe plan"_s } : QStringList {});
    }
}

// A recipe trashed with its cookbook follows the cookbook's re-keying to the account's id; it does not
// follow any other account's id, nor go from a re-keyed id back to the seed id.
TEST(SyncSimulation, ARecipeTrashedWithItsCookbookMayBeInThatCookbooksReKeyedId)
{
    struct Case
    {
        const char *cookbook;
        QSet<QString> deleted;
        bool kept;
    };
    const QString suffix = u"0123456789"_s;
    const Case cases[] = {
        { "starter", { u"starter"_s }, true },
        { "starter~0123456789", { u"starter"_s }, true },
        { "x5~0123456789", { u"x5"_s }, true },
        { "starter~9876543210", { u"starter"_s }, false },
        { "starter", { u"starter~0123456789"_s }, false },
        { "x5", { u"starter"_s }, false },
        { "starter~0123456789", {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cookbook);
        EXPECT_EQ(trashedWithADeletedCookbook(QString::fromLatin1(c.cookbook), c.deleted, suffix), c.kept);
    }
}

} // namespace
} // namespace bw::test
