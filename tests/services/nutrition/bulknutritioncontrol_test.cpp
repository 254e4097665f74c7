#include "app/services/nutrition/bulknutritioncontrol.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>
#include <QSignalSpy>

#include <optional>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

namespace {

// The account's answers for the cookbooks it names.
struct FakeRights
{
    // FakeRights has no base class: the function under test takes it for its two query methods, so
    // their names and signatures must stay as that function calls them.
    QSet<QString> collab;
    QSet<QString> editable;

    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const
    {
        return collab.contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const
    {
        return editable.contains(cookbookId);
    }
};

struct RightsCase
{
    const char *name;
    // No value and an empty string are separate inputs here, and both must count as having no
    // other owner.
    std::optional<QString> sharedOwner;
    bool collab;
    bool canEdit;
    bool allowed;
};

class CanCalculateNutritionIn : public testing::TestWithParam<RightsCase>
{
};

} // namespace

// Without another owner or a collaboration entry, no edit right is needed. Either of those makes
// the edit right decisive: no owner, collab true and canEdit false gives false.
TEST_P(CanCalculateNutritionIn, FollowsTheOwnerAndTheEditRights)
{
    const RightsCase &c = GetParam();
    FakeRights collaboration;
    // The two sets are filled independently, so a row can describe a collaboration that the
    // account may read but not edit.
    if (c.collab) {
        collaboration.collab.insert(u"soups"_s);
    }
    if (c.canEdit) {
        collaboration.editable.insert(u"soups"_s);
    }
    const Cookbook cookbook(Cookbook::Fields { .id = u"soups"_s, .name = u"Soups"_s, .sharedOwnerId = c.sharedOwner });
    EXPECT_EQ(canCalculateNutritionIn(cookbook, collaboration), c.allowed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cookbooks,
    CanCalculateNutritionIn,
    testing::Values(RightsCase { "own cookbook", std::nullopt, false, false, true },
        // An empty owner, as an older sync wrote it, is no owner.
        RightsCase { "own cookbook, empty owner", u""_s, false, false, true },
        RightsCase { "another owner's with edit rights", u"ana"_s, true, true, true },
        RightsCase { "another owner's without edit rights", u"ana"_s, true, false, false },
        RightsCase { "another owner's, not listed as collaboration", u"ana"_s, false, false, false },
        RightsCase { "collaboration without edit rights", std::nullopt, true, false, false },
        RightsCase { "collaboration with edit rights", std::nullopt, true, true, true }));

// Stopping and ending are separate flags: a stop before the end survives it, while a stop after
// the end changes nothing.
TEST(BulkNutritionControl, StopsOnceAndNotAfterTheRunEnded)
{
    BulkNutritionControl running;
    QSignalSpy stopped(&running, &BulkNutritionControl::stoppedChanged);
    EXPECT_FALSE(running.isStopped());
    running.stop();
    running.stop();
    EXPECT_TRUE(running.isStopped());
    EXPECT_EQ(stopped.count(), 1);
    // A stopped run still ends, and stays stopped.
    running.end();
    EXPECT_TRUE(running.isStopped());
    EXPECT_TRUE(running.hasEnded());

    // Closing the sheet after a run that went to its end stops nothing.
    BulkNutritionControl finished;
    QSignalSpy finishedStopped(&finished, &BulkNutritionControl::stoppedChanged);
    QSignalSpy ended(&finished, &BulkNutritionControl::endedChanged);
    finished.end();
    finished.end();
    finished.stop();
    EXPECT_FALSE(finished.isStopped());
    EXPECT_EQ(finishedStopped.count(), 0);
    // Two calls of end() give one signal, just as two calls of stop() do above.
    EXPECT_EQ(ended.count(), 1);
}

TEST(BulkNutrition, TheYieldLetsQueuedEventsRunFirst)
{
    // An event queued before the pause is handled before it ends, and the pause never ends at once.
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
    bool done = false;
    // The closure needs a name that outlives the task: the coroutine reaches queuedRan and done
    // through it after resuming, and a temporary closure would be gone by then.
    const auto pause = [&]() -> QCoro::Task<> {
        co_await nextEvent();
        EXPECT_TRUE(queuedRan);
        done = true;
    };
    // A QCoro task starts at once, so the body has already run up to its co_await when pause()
    // returns. That makes the check of done below meaningful.
    QCoro::Task<> task = pause();
    EXPECT_FALSE(done);
    // waitFor spins an event loop, which delivers the queued lambda first and then resumes the
    // coroutine.
    QCoro::waitFor(task);
    EXPECT_TRUE(done);
}
