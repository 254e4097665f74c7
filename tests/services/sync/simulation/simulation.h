#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace bw {
class Executor;
}

namespace bw::test {

// A fault the harness builds into the engine on purpose, to show that the invariants catch it.
enum class Breakage {
    None,
    // Every device's pending deletions are thrown away before each of its runs, as a push that never
    // sends its tombstones.
    DropPushedTombstones,
    // What the page apply deletes is journalled as the user's own deletion, as it would be if the
    // journal recorded deletions made inside the remote-apply scope: each device's library gets
    // triggers that record every deleted row of a synchronised table in its tombstones.
    JournalAppliedDeletions,
    // The push of edits made in shared cookbooks is left out of every device's run, as an engine that
    // never sends them.
    DropSharedCookbookPush,
};

struct SimulationOptions
{
    quint64 seed = 1;
    Breakage breakage = Breakage::None;
};

// What one seed did: the invariants that failed (empty when it passed), the trace of every step and
// request, and the request log and table dumps that a replay of the seed must give again.
struct SimulationReport
{
    QStringList failures;
    QStringList trace;
    QStringList requestLog;
    QStringList dumps;
    int runs = 0;
    // The quiet phase reached its bound with rows still moving.
    bool unsettled = false;

    [[nodiscard]] bool passed() const
    {
        return failures.isEmpty();
    }
};

// Two to four devices of one or two accounts against one fake backend, every step and every fault
// drawn from the seed; then a quiet phase, then the invariants.
[[nodiscard]] SimulationReport runSimulation(const SimulationOptions &options);

// What the invariants call dangling or duplicated in one device's library (a line for each row), given
// the account's re-key suffix and the ids of the recipes that a user deleted for good.
[[nodiscard]] QStringList brokenReferences(Executor &executor, const QString &suffix, const QStringList &recipesDeletedForGood);

// Whether a trashed recipe of the cookbook may be one that went to the trash with a cookbook a device
// of the account deleted: in that cookbook, or in the account's re-keyed id of it (the suffix), since
// the re-keying moves a cookbook's recipes, trashed ones too, when the cookbook's id collided with
// another account's or the seeded cookbook was made again.
[[nodiscard]] bool trashedWithADeletedCookbook(const QString &cookbookId, const QSet<QString> &deletedCookbooks, const QString &suffix);

// "--seeds=FIRST..LAST" (or one seed) to the range; false when it is not one.
[[nodiscard]] bool parseSeedRange(const QString &text, quint64 &first, quint64 &last);

} // namespace bw::test
