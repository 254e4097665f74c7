/*
 * Runs the account's synchronisation and tells the program of local edits and of the health of the
 * side steps. A run first exchanges the account's own data, then, as long as the same user is
 * signed in, goes through pantry, shared push, family pull and covers; a failure in these is
 * logged and does not fail the run. The state lives in Private and can change while a run waits,
 * so the run checks after its waits that the service still exists and asks again who is signed in.
 * A database must be attached and a user signed in before a run does any work.
 */
#include "app/services/sync/syncservice.h"

#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/platform/clock.h"
#include "app/services/account/accountrequests.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/coalescedrun.h"
#include "app/services/sync/pushexchange.h"
#include "app/utils/diagnostics.h"

#include <QTimer>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

// Built once, on the first call, as a set because announceTables intersects with it.
const QSet<QString> &synchronisedTables()
{
    static const QSet<QString> tables(synchronisedTableNames().cbegin(), synchronisedTableNames().cend());
    return tables;
}

void logLine(const QString &message)
{
    diag(u"Sync", message);
}

} // namespace

class SyncService::Private
{
public:
    // The settings lambda binds to the requests object itself, not to the dependencies parameter,
    // which is gone when the lambda is called later. It asks for the user id each time, so a
    // change of account is seen.
    explicit Private(Dependencies dependencies)
        : requests(dependencies.requests)
        , clock(dependencies.clock)
        , collaboration(dependencies.collaboration)
        , startWait(std::move(dependencies.startWait))
        , pantry(dependencies.pantry)
        , steps(dependencies.steps.withStandIns())
        , settings(dependencies.preferences, [&requests = dependencies.requests] { return requests.userId(); })
        , quiet(dependencies.clock)
    {
        exchange = dependencies.exchange;
        // An exchange given by the caller is used as it is; otherwise one is built and owned here.
        // The settings member is declared before ownedExchange and therefore outlives it.
        if (!exchange) {
            ownedExchange = std::make_unique<PushExchange>(PushExchange::Dependencies {
                .requests = dependencies.requests,
                .settings = settings,
                .collaboration = dependencies.collaboration,
                .steps = steps,
                .clock = dependencies.clock,
                .requestTimeout = dependencies.exchangeRequestTimeout.value_or(sync::exchangeRequestTimeout),
            });
            exchange = ownedExchange.get();
        }
    }

    account::AccountRequests &requests;
    const Clock &clock;
    SyncCollaboration &collaboration;
    std::function<void(std::chrono::milliseconds, QObject *, std::function<void()>)> startWait;
    PantryService *pantry;
    SyncSteps steps;
    SyncSettings settings;
    QuietWindow quiet;
    std::unique_ptr<PushExchange> ownedExchange;
    OwnDataExchange *exchange = nullptr;

    QPointer<AppDatabase> database;
    QMetaObject::Connection tableChanges;
    // Empty until the SyncService constructor fills it, since the run function needs that object's
    // this.
    std::optional<CoalescedRun<SyncResult>> runs;

    SyncHealth health;
    // Whether the last successful exchange left photos to upload; a failed exchange does not
    // change it.
    bool photosLeft = false;
    bool photosStuck = false;
    // Makes the next family pull a full one. The run that takes it clears it, and sets it again if
    // that pull throws.
    bool pullSharedPending = false;
    // The photo follow-up's waits cannot be cancelled: each knows the generation it was started in and
    // runs only while that is still the latest.
    quint64 photoGeneration = 0;
};

SyncService::SyncService(Dependencies dependencies, QObject *parent) : QObject(parent), d(std::make_unique<Private>(std::move(dependencies)))
{
    // Not a coroutine lambda: the run's frame must not live in the lambda's captures.
    d->runs.emplace([this](std::monostate) { return syncOnce(); });
}

SyncService::~SyncService() = default;

QCoro::Task<SyncResult> SyncService::sync()
{
    return d->runs->request();
}

bool SyncService::isRunning() const
{
    return d->runs->running();
}

// Attaching again must cut every tie to the previous library: the raised generation turns pending
// photo waits into no-ops, the photo flags start afresh, and the old change signal is disconnected
// so that its edits are no longer announced.
void SyncService::setDatabase(AppDatabase &database)
{
    d->database = &database;
    ++d->photoGeneration;
    d->photosLeft = false;
    d->photosStuck = false;
    QObject::disconnect(d->tableChanges);
    if (d->pantry) {
        // A pantry edit is always the user's, told by the pantry itself, which the library does not
        // hold.
        d->pantry->setLocalEditHook([self = QPointer<SyncService>(this)] {
            if (self) {
                Q_EMIT self->localChanges(QSet<QString> { u"pantry"_s });
            }
        });
    }
    d->tableChanges = connect(&database, &AppDatabase::localTablesChanged, this, &SyncService::announceTables);
}

void SyncService::announceTables(const QSet<QString> &tables)
{
    // Only the local changes of a job come here: what the sync writes itself, from the server or for
    // its own books, is told apart by the job that writes it, so a user's edit made while a run goes
    // on, or just after it, is told at once like any other.
    QSet<QString> changed = tables;
    changed.intersect(synchronisedTables());
    if (!changed.isEmpty()) {
        Q_EMIT localChanges(changed);
    }
}

SyncHealth SyncService::health() const
{
    return d->health;
}

bool SyncService::photosStuck() const
{
    return d->photosStuck;
}

void SyncService::setPhotosStuck(bool stuck)
{
    d->photosStuck = stuck;
}

std::optional<QDateTime> SyncService::getLastSyncAt(const std::optional<QString> &userId)
{
    return d->settings.lastSyncAt(userId);
}

// Each part is forgotten as far as it can be reached: without a user id the pantry's state stays,
// and without a library the journal stays. The position goes first, before the only wait.
QCoro::Task<> SyncService::clearLastSyncAt()
{
    d->settings.forgetPosition();
    // The pantry keeps a sync state of its own per account, which its step forgets.
    if (const QString userId = d->requests.userId(); !userId.isEmpty()) {
        d->steps.pantry->forget(userId);
    }
    if (const QPointer<AppDatabase> database = d->database) {
        co_await database->run([](Executor &executor) { SyncJournal::clear(executor); });
    }
}

void SyncService::pushEverythingNextSync()
{
    d->settings.requestPushAll(d->clock.nowLocal());
}

SyncSettings &SyncService::settings()
{
    return d->settings;
}

QuietWindow::Hold SyncService::holdRemoteAction()
{
    return d->quiet.hold();
}

void SyncService::beginRemoteAction()
{
    d->quiet.begin();
}

void SyncService::endRemoteAction()
{
    d->quiet.end();
}

bool SyncService::quiet() const
{
    return d->quiet.quiet();
}

void SyncService::setSteps(const SyncSteps &steps)
{
    d->steps = steps.withStandIns();
    if (d->ownedExchange) {
        d->ownedExchange->setSteps(steps);
    }
}

QCoro::Task<std::optional<QString>> SyncService::rekeyList(QString listId)
{
    if (!d->database || !d->requests.isSignedIn()) {
        co_return std::nullopt;
    }
    co_return co_await d->steps.rekeying->rekeyList(std::move(listId));
}

void SyncService::requestFullSharedPull()
{
    d->pullSharedPending = true;
}

// The flag is set before the run so that its family pull is a full one. A failed run is only
// logged, so the caller cannot tell it from a successful one.
QCoro::Task<> SyncService::pullSharedNow()
{
    if (!d->database || !d->requests.isSignedIn()) {
        co_return;
    }
    d->pullSharedPending = true;
    const SyncResult result = co_await sync();
    if (!result.success()) {
        logLine(u"pullSharedNow failed: "_s + result.error());
    }
}

// Joins three sources, as a cookbook may be known to just one of them: the stored foreign ids, the
// collaboration state, and the library rows that name an owner. Signed out, the stored ids are
// left out but the other two still count.
QCoro::Task<SyncService::SharedContent> SyncService::sharedWithMe(AppDatabase &database)
{
    SharedContent shared;
    if (const QString userId = d->requests.userId(); d->requests.isSignedIn() && !userId.isEmpty()) {
        const IdsByCollection foreign = d->settings.foreignIds(userId);
        shared.cookbooks = foreign.value(u"cookbooks"_s);
        shared.lists = foreign.value(u"shoppingLists"_s);
    }
    shared.cookbooks |= d->collaboration.collabCookbookIds();
    for (const QString &listId : d->collaboration.collabListIds()) {
        // A list with "check" is added, one with "full" is not. A list without a permission is
        // added too, because an empty optional differs from any text.
        if (d->collaboration.permissionFor(listId) != u"full"_s) {
            shared.lists.insert(listId);
        }
    }
    const QStringList withOwner = co_await database.run([](Executor &executor) {
        QStringList ids;
        for (const ResultRow &row : executor.select(u"SELECT id FROM cookbooks WHERE shared_owner_id IS NOT NULL"_s)) {
            ids.append(row.values().at(0).toText());
        }
        return ids;
    });
    shared.cookbooks |= QSet<QString>(withOwner.cbegin(), withOwner.cend());
    co_return shared;
}

AppDatabase *SyncService::attachedDatabase() const
{
    return d->database.data();
}

QCoro::Task<SyncResult> SyncService::syncOnce()
{
    // The service can be destroyed during any co_await below. This copy lives in the coroutine
    // frame, so it can still be asked afterwards, whereas touching d without asking would read
    // freed memory.
    const QPointer<SyncService> self(this);
    const QPointer<AppDatabase> database = d->database;
    if (!database) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    const QString userId = d->requests.userId();
    if (!d->requests.isSignedIn() || userId.isEmpty() || !d->requests.token()) {
        co_return SyncResult::of(SyncOutcome::NotSignedIn);
    }
    SyncResult result;
    bool photosLeft = false;
    try {
        ExchangeOutcome exchanged = co_await d->exchange->run(database, userId);
        result = std::move(exchanged.result);
        photosLeft = exchanged.photosLeft;
    } catch (...) {
        // failureFrom is a member, so with the service gone the plain exception text has to do.
        if (!self) {
            co_return SyncResult::failed(exceptionText(std::current_exception()));
        }
        result = failureFrom(std::current_exception());
    }
    if (!self) {
        co_return result;
    }
    if (result.success()) {
        d->photosLeft = photosLeft;
    }

    // The flags are collected in a copy and published once at the end; a step that does not run
    // keeps its previous flag.
    SyncHealth health = d->health;
    // The user may sign out or change during a wait, and the later steps must not run for the
    // account the run began with. It reads d, so call it only after self has been checked.
    const auto stillSameUser = [this, &userId] { return d->requests.isSignedIn() && d->requests.userId() == userId; };

    if (result.success() && stillSameUser()) {
        bool pantrySynced = false;
        try {
            pantrySynced = co_await d->steps.pantry->run(userId);
        } catch (...) {
            logLine(u"Pantry sync failed (non-fatal): "_s + exceptionText(std::current_exception()));
        }
        if (!self) {
            co_return result;
        }
        health.pantryFailed = !pantrySynced;
    }

    int familyCount = 0;
    // Unlike the pantry, these steps also run after a failed exchange. Push and pull get the same
    // stepTime, and the push goes first.
    if (stillSameUser()) {
        const QDateTime stepTime = d->clock.nowLocal();
        bool sharedPushed = false;
        try {
            sharedPushed = co_await d->steps.sharedPush->run(userId, stepTime);
        } catch (...) {
            logLine(u"Cookbook collab push failed (non-fatal): "_s + exceptionText(std::current_exception()));
        }
        if (!self) {
            co_return result;
        }

        // Cleared before the wait, not after it, so that a full pull requested while this one is
        // under way stays pending for the next run.
        const bool fullPull = std::exchange(d->pullSharedPending, false);
        std::optional<int> pulled;
        try {
            pulled = co_await d->steps.familyPull->run(userId, fullPull, stepTime);
        } catch (...) {
            if (self && fullPull) {
                d->pullSharedPending = true;
            }
            logLine(u"Family pull failed (non-fatal): "_s + exceptionText(std::current_exception()));
        }
        if (!self) {
            co_return result;
        }
        familyCount = pulled.value_or(0);

        // Without a connection the shared steps could not have succeeded: their flags keep telling of
        // the last run that could try.
        if (!result.offline()) {
            health.sharedPushFailed = !sharedPushed;
            health.sharedPullFailed = !pulled.has_value();
        }

        try {
            co_await d->steps.covers->run();
        } catch (...) {
            logLine(u"Cover download failed (non-fatal): "_s + exceptionText(std::current_exception()));
        }
        if (!self) {
            co_return result;
        }
    }

    publishHealth(health);

    // Reads the member rather than the local value: setDatabase may have reset it while the steps
    // waited, and then no photo run is due for the new library.
    if (result.success() && d->photosLeft) {
        schedulePhotoRun();
    }

    if (!result.success()) {
        co_return result;
    }
    // The family rows are added to the exchange's own count: 12 pulled and 3 from the family give
    // 15. A failed run returns above without them.
    co_return SyncResult::succeeded(result.pushedCount, result.pulledCount + familyCount, result.syncedAt);
}

// Rethrows the failure to sort it by type, so it must not be null. Lost connections and timeouts
// become Offline without a log line; other transport errors leave the handler and are treated like
// any other exception below.
SyncResult SyncService::failureFrom(const std::exception_ptr &failure) const
{
    const QString text = exceptionText(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const SyncTransportError &error) {
        if (error.networkError() == QNetworkReply::SslHandshakeFailedError) {
            // A server whose certificate is not trusted is there, so this is no missing connection;
            // the user still reads it as one.
            logLine(u"Error: "_s + text);
            return SyncResult::failed(SyncResult::of(SyncOutcome::Offline).error());
        }
        // Filled with just the two error fields, to let the response's own isConnectionError
        // decide.
        http::Response response;
        response.failure = error.failure();
        response.networkError = error.networkError();
        if (response.isConnectionError() || error.failure() == http::Failure::Timeout) {
            return SyncResult::of(SyncOutcome::Offline);
        }
    } catch (...) {
    }
    logLine(u"Error: "_s + text);
    QString reason = text;
    // Drops the first such marker for the user, after the full text was logged: "Exception: no
    // answer" becomes "no answer". The sizeof counts the closing zero, hence 12 - 1 = 11
    // characters.
    if (const qsizetype cut = reason.indexOf(u"Exception: "_s); cut >= 0) {
        reason.remove(cut, qsizetype(sizeof("Exception: ") - 1));
    }
    return SyncResult::failed(reason);
}

// Stored before the signal goes out, so a slot that calls health() reads the new state; an
// unchanged state sends no signal.
void SyncService::publishHealth(const SyncHealth &health)
{
    if (health == d->health) {
        return;
    }
    d->health = health;
    Q_EMIT healthChanged(health);
}

// Raising the generation makes earlier waits stale: if waits 4 and 5 are both pending, 4 returns
// at once and only 5 starts a run.
void SyncService::schedulePhotoRun()
{
    const quint64 generation = ++d->photoGeneration;
    auto then = [self = QPointer<SyncService>(this), generation] {
        if (!self || self->d->photoGeneration != generation) {
            return;
        }
        // Dropping the task does not stop the run: a QCoro task starts at once and carries on
        // without its handle.
        QCoro::Task<SyncResult> run = self->sync();
        Q_UNUSED(run);
    };
    if (d->startWait) {
        d->startWait(photoRunGap, this, std::move(then));
    } else {
        QTimer::singleShot(photoRunGap, this, std::move(then));
    }
}

} // namespace bw::sync
