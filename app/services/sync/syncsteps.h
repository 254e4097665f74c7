#pragma once

#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The steps of a sync run that other parts of the engine carry out: what the own-data exchange asks
// before and after its requests (the photo backfill, the apply of each pulled page, the deletions made
// elsewhere, the re-keying of colliding ids), and the side steps that follow the exchange (the pantry,
// the push of edits in shared cookbooks, the pull of family-shared content, the cookbook covers). One
// small interface each; the stand-ins below do nothing until the engine's apply and side steps are
// built.
namespace bw::sync {

// Uploads a few pending photos before the rows are collected, so that they already travel as server
// paths. Answers whether photos were left waiting.
class PhotoBackfill
{
public:
    virtual ~PhotoBackfill() = default;
    [[nodiscard]] virtual QCoro::Task<bool> run(QString userId) = 0;
};

// Applies one pulled page in its own transaction, leaving the rows of the skip map alone (rows this
// run pushed and the server did not call stale). Answers the number of rows applied.
class PageApplier
{
public:
    virtual ~PageApplier() = default;
    [[nodiscard]] virtual QCoro::Task<int> apply(Json page, QDateTime runStart, IdsByCollection skip) = 0;
};

// Deletes locally, in one transaction and without journaling, the rows the push answers listed as
// deleted elsewhere (objects with "entity" and "id").
class RemoteDeletions
{
public:
    virtual ~RemoteDeletions() = default;
    [[nodiscard]] virtual QCoro::Task<> apply(QList<Json> entries) = 0;
};

// Gives the rows whose ids the server holds for another account new ids of this account. Answers the
// number of rows re-keyed.
class Rekeying
{
public:
    virtual ~Rekeying() = default;
    [[nodiscard]] virtual QCoro::Task<int> resolve(QString userId, IdsByCollection conflicts) = 0;
    // Gives the shopping list an id of the signed-in account before it is shared. Answers the new id, or
    // none when the list cannot be moved now; a step that moves no lists answers none.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> rekeyList(QString listId);
    // Makes one row of a seeded row held both under its seed id and under the account's re-keyed id.
    // Answers the seed ids folded by collection; a step that moves no rows answers none.
    [[nodiscard]] virtual QCoro::Task<IdsByCollection> foldSeeded(QString userId);
};

// The pantry document's sync; answers whether it succeeded.
class PantrySync
{
public:
    virtual ~PantrySync() = default;
    [[nodiscard]] virtual QCoro::Task<bool> run(QString userId) = 0;
    // Forgets what the account's pantry last agreed with the server, with the sync position; a step
    // that keeps nothing forgets nothing.
    virtual void forget(const QString &userId);
};

// The push of edits made in cookbooks that others share with this account; answers whether it
// succeeded.
class SharedCookbookPush
{
public:
    virtual ~SharedCookbookPush() = default;
    [[nodiscard]] virtual QCoro::Task<bool> run(QString userId, QDateTime stepTime) = 0;
};

// The pull of family-shared content; full ignores the stored cursor. Answers the number of rows
// applied, or nothing when the pull got no answer.
class FamilyPull
{
public:
    virtual ~FamilyPull() = default;
    [[nodiscard]] virtual QCoro::Task<std::optional<int>> run(QString userId, bool full, QDateTime stepTime) = 0;
};

// The download of cookbook covers that only the server holds.
class CoverDownload
{
public:
    virtual ~CoverDownload() = default;
    [[nodiscard]] virtual QCoro::Task<> run() = 0;
};

// The steps of one engine; each points at a stand-in unless set.
struct SyncSteps
{
    PhotoBackfill *photos = nullptr;
    PageApplier *pages = nullptr;
    RemoteDeletions *deletions = nullptr;
    Rekeying *rekeying = nullptr;
    PantrySync *pantry = nullptr;
    SharedCookbookPush *sharedPush = nullptr;
    FamilyPull *familyPull = nullptr;
    CoverDownload *covers = nullptr;

    // Every step unset points at its stand-in, which does nothing: no photo is left, a page applies no
    // row, no row is re-keyed, the side steps succeed with nothing to do.
    [[nodiscard]] SyncSteps withStandIns() const;
};

} // namespace bw::sync
