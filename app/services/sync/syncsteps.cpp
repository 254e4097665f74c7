/*
 * Supplies neutral behaviour for sync steps that are not set, so that a caller of the filled set
 * needs no null checks. withStandIns puts shared do-nothing objects in place of the empty
 * pointers, and their answers read as success with no work done. The optional methods of Rekeying
 * and PantrySync get default bodies, which a step inherits unless it overrides them.
 */
#include "app/services/sync/syncsteps.h"

namespace bw::sync {

QCoro::Task<std::optional<QString>> Rekeying::rekeyList(QString)
{
    co_return std::nullopt;
}

void PantrySync::forget(const QString &)
{
}

QCoro::Task<IdsByCollection> Rekeying::foldSeeded(QString)
{
    co_return IdsByCollection();
}

namespace {

class NoPhotoBackfill final : public PhotoBackfill
{
public:
    QCoro::Task<bool> run(QString) override
    {
        co_return false;
    }
};

class NoPageApply final : public PageApplier
{
public:
    QCoro::Task<int> apply(Json, QDateTime, IdsByCollection) override
    {
        co_return 0;
    }
};

class NoRemoteDeletions final : public RemoteDeletions
{
public:
    QCoro::Task<> apply(QList<Json>) override
    {
        // The co_return is what makes this empty body a coroutine; without it no task would be
        // returned.
        co_return;
    }
};

class NoRekeying final : public Rekeying
{
public:
    QCoro::Task<int> resolve(QString, IdsByCollection) override
    {
        co_return 0;
    }
};

class NoPantrySync final : public PantrySync
{
public:
    QCoro::Task<bool> run(QString) override
    {
        co_return true;
    }
};

class NoSharedCookbookPush final : public SharedCookbookPush
{
public:
    QCoro::Task<bool> run(QString, QDateTime) override
    {
        co_return true;
    }
};

class NoFamilyPull final : public FamilyPull
{
public:
    QCoro::Task<std::optional<int>> run(QString, bool, QDateTime) override
    {
        // Zero rather than nothing, because nothing means that the pull got no answer.
        co_return 0;
    }
};

class NoCoverDownload final : public CoverDownload
{
public:
    QCoro::Task<> run() override
    {
        co_return;
    }
};

// Stateless, so one of each serves every engine.
template<typename StandIn>
StandIn &standIn()
{
    static StandIn instance;
    return instance;
}

} // namespace

// Returns a filled copy and leaves this object as it was; calling it on a filled set changes
// nothing.
SyncSteps SyncSteps::withStandIns() const
{
    return SyncSteps {
        .photos = photos ? photos : &standIn<NoPhotoBackfill>(),
        .pages = pages ? pages : &standIn<NoPageApply>(),
        .deletions = deletions ? deletions : &standIn<NoRemoteDeletions>(),
        .rekeying = rekeying ? rekeying : &standIn<NoRekeying>(),
        .pantry = pantry ? pantry : &standIn<NoPantrySync>(),
        .sharedPush = sharedPush ? sharedPush : &standIn<NoSharedCookbookPush>(),
        .familyPull = familyPull ? familyPull : &standIn<NoFamilyPull>(),
        .covers = covers ? covers : &standIn<NoCoverDownload>(),
    };
}

} // namespace bw::sync
