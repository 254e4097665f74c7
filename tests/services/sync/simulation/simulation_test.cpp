#include "tests/services/sync/simulation/simulation.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace bw::test
