#pragma once

#include "app/services/sync/syncsteps.h"
#include "app/services/sync/synctypes.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
namespace account {
class AccountRequests;
}
} // namespace bw

namespace bw::sync {

class SyncCollaboration;
class SyncService;

// Gives the rows whose ids another account already holds on the server new ids of this account: the
// old id, "~" and the account's suffix. Everything that points at a moved row moves with it, its journal
// entries follow it, and the changes are announced on the service's rekeys once they are committed.
// Rows of content that others share with the account are never re-keyed; their ids are remembered as
// foreign, so that the push never sends them as the account's own again.
class ConflictRekeying final : public Rekeying
{
public:
    struct Dependencies
    {
        // Its quiet window counts the moves of ids as remote actions, its settings keep the foreign
        // ids, and its rekeys carry the events.
        SyncService &service;
        // The attached library; none before one is attached.
        std::function<AppDatabase *()> database;
        // The signed-in account, for rekeyList.
        account::AccountRequests &requests;
        SyncCollaboration &collaboration;
        const Clock &clock;
    };

    explicit ConflictRekeying(Dependencies dependencies);

    // Answers the number of rows re-keyed (the events published). A failure changes nothing, publishes
    // nothing and is passed on.
    [[nodiscard]] QCoro::Task<int> resolve(QString userId, IdsByCollection conflicts) override;

    // Makes one row of a seeded row that the library holds both under its seed id and under the
    // account's re-keyed id (a device that had not yet heard of the re-key, or one whose own seeded row
    // came back): the seed-id row goes into the re-keyed one as a re-key onto an existing id does, and a
    // deletion of the seed id is left for the next push. Answers the seed ids folded by collection,
    // each announced on rekeys once committed.
    [[nodiscard]] QCoro::Task<IdsByCollection> foldSeeded(QString userId) override;

    // Moves the shopping list to the account-unique id of its seed id and leaves a deletion of the old
    // id for the next push, so the server forgets the old list. Answers the new id, the id itself when
    // it is already account-unique, or none without a library or a signed-in account.
    [[nodiscard]] QCoro::Task<std::optional<QString>> rekeyList(QString listId) override;

    // The first ten lower-case hexadecimal digits of the SHA-256 digest of the user id's UTF-8 bytes.
    [[nodiscard]] static QString suffixFor(const QString &userId);

private:
    Dependencies m_dependencies;
};

} // namespace bw::sync
