/*
 * Runs the engine's sync on request and by itself, and publishes the outcome as one SyncState.
 * Local changes, a sign-in, going hidden and a repeating wait lead to autoSync(), explicit
 * requests to sync(); both pass the engine's result to applyResult(). Collaborative shopping lists
 * are synced beside that through syncLists(). Account changes must be reported through
 * signInChanged(), as no connection made here follows them. Once dispose() has set m_disposed,
 * publish() drops new states and the callbacks of waits start nothing.
 */
#include "app/ui/shell/syncnotifier.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/platform/applifecycle.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/providers/activeshoppinglist.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/utils/diagnostics.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

bool touchesShoppingLists(const QSet<QString> &tables)
{
    return tables.contains(u"shopping_lists"_s) || tables.contains(u"shopping_list_items"_s);
}

} // namespace

SyncNotifier::SyncNotifier(Dependencies dependencies, QObject *parent) : QObject(parent), m_deps(std::move(dependencies))
{
    // An empty signedIn function counts as signed out.
    m_signedIn = m_deps.signedIn && m_deps.signedIn();
    if (std::optional<QDateTime> last = storedLastSyncAt()) {
        m_state.lastSyncAt = std::move(last);
    }

    sync::SyncService &engine = m_deps.engine;
    m_subscriptions.append(connect(&engine, &sync::SyncService::localChanges, this, &SyncNotifier::handleLocalChanges));
    m_subscriptions.append(connect(&engine, &sync::SyncService::rekeys, this, &SyncNotifier::handleRekey));
    m_subscriptions.append(connect(&engine, &sync::SyncService::healthChanged, this, &SyncNotifier::healthChanged));
    m_subscriptions.append(connect(&m_deps.lifecycle, &AppLifecycle::hidden, this, &SyncNotifier::handleHidden));
    m_subscriptions.append(connect(&m_deps.lifecycle, &AppLifecycle::resumed, this, &SyncNotifier::handleResumed));
    // Each tick schedules the next one, so these two calls keep both chains going until dispose().
    scheduleAutoSyncTick();
    scheduleListTick();
}

SyncNotifier::~SyncNotifier()
{
    dispose();
}

const SyncState &SyncNotifier::state() const
{
    return m_state;
}

sync::SyncHealth SyncNotifier::health() const
{
    return m_deps.engine.health();
}

void SyncNotifier::publish(SyncState state)
{
    // An equal state is dropped, so stateChanged is emitted only when something differs.
    if (m_disposed || state == m_state) {
        return;
    }
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

std::optional<QDateTime> SyncNotifier::storedLastSyncAt() const
{
    std::optional<QDateTime> last = m_deps.engine.getLastSyncAt();
    if (last) {
        // The instant stays the same; the conversion matters to readers that take the calendar day
        // from the value.
        return last->toLocalTime();
    }
    return std::nullopt;
}

QCoro::Task<sync::SyncResult> SyncNotifier::sync()
{
    const QPointer<SyncNotifier> self(this);
    if (!m_signedIn) {
        // Starting from a copy keeps the last sync time and the counts beside the error.
        SyncState failed = m_state;
        failed.status = SyncStatus::Error;
        failed.error = m_deps.catalogue.texts().syncSignInToSyncRecipes();
        publish(std::move(failed));
        co_return sync::SyncResult::of(sync::SyncOutcome::NotSignedIn);
    }
    SyncState running = m_state;
    running.status = SyncStatus::Syncing;
    running.error.reset();
    publish(std::move(running));

    sync::SyncResult result = co_await m_deps.engine.sync();
    // The notifier may be destroyed while the engine runs. The result belongs to the coroutine, so
    // it can still be returned, but no member may be touched.
    if (!self) {
        co_return result;
    }
    // Not quiet: someone asked for this sync, so being offline is shown as an error.
    applyResult(result, false);
    syncLists();
    co_return result;
}

QCoro::Task<> SyncNotifier::autoSync()
{
    return autoSync(false);
}

QCoro::Task<> SyncNotifier::autoSync(bool force)
{
    const QPointer<SyncNotifier> self(this);
    if (m_disposed || !m_signedIn) {
        co_return;
    }
    const qint64 now = m_deps.clock.nowMillis();
    // The gap is counted from the start of the last automatic sync, forced ones included; sync()
    // does not move it. The first run has no earlier start and passes.
    if (!force && m_lastAutoStart && now - *m_lastAutoStart < minimumGap.count()) {
        co_return;
    }
    m_lastAutoStart = now;
    SyncState running = m_state;
    running.status = SyncStatus::Syncing;
    running.error.reset();
    publish(std::move(running));

    const sync::SyncResult result = co_await m_deps.engine.sync();
    if (!self) {
        co_return;
    }
    applyResult(result, true);
    if (!result.success()) {
        diag(u"SyncProvider", u"Auto-sync failed: "_s + result.error());
    }
}

// Publishes the end of a sync. Only a success writes the time, the counts and photosStuck, so
// after a failure they still describe what was known before. Quiet is for syncs nobody asked for.
void SyncNotifier::applyResult(const sync::SyncResult &result, bool quiet)
{
    if (m_disposed) {
        return;
    }
    SyncState next = m_state;
    if (result.success()) {
        next.status = SyncStatus::Success;
        // A success that brings no time of its own is dated by the clock.
        next.lastSyncAt = result.syncedAt ? result.syncedAt->toLocalTime() : m_deps.clock.nowLocal();
        next.pushedCount = result.pushedCount;
        next.pulledCount = result.pulledCount;
        next.photosStuck = m_deps.engine.photosStuck();
        next.error.reset();
    } else if (quiet && result.offline()) {
        // An automatic sync that finds no connection goes back to idle, which also takes away the
        // syncing status published at its start.
        next.status = SyncStatus::Idle;
        next.error.reset();
    } else {
        next.status = SyncStatus::Error;
        next.error = result.errorText(m_deps.catalogue.texts());
    }
    publish(std::move(next));
}

void SyncNotifier::startAutoSync(bool force)
{
    reportingFailureAsUncaught(autoSync(force), u"in an automatic sync"_s);
}

void SyncNotifier::signInChanged()
{
    const bool signedIn = m_deps.signedIn && m_deps.signedIn();
    // Only the step from signed out to signed in goes further. A sign-out just clears m_signedIn,
    // which the later automatic and list syncs check.
    const bool signedInNow = signedIn && !m_signedIn;
    m_signedIn = signedIn;
    if (!signedInNow || m_disposed) {
        return;
    }
    // The account that signed in has marks of its own: show when it last synced, not the previous one.
    SyncState next = m_state;
    next.lastSyncAt = storedLastSyncAt();
    publish(std::move(next));
    syncLists();
    // Not forced, so it is skipped when another automatic sync started within minimumGap. A
    // sign-out during the wait is caught by autoSync().
    m_deps.startWait(afterSignIn, this, [this] { startAutoSync(false); });
}

bool SyncNotifier::hasCollaborativeLists() const
{
    return !m_deps.collaboration.collabListIds().isEmpty();
}

void SyncNotifier::syncLists()
{
    if (m_disposed || !m_signedIn || !hasCollaborativeLists()) {
        return;
    }
    m_deps.lists.syncNow(false);
}

void SyncNotifier::handleLocalChanges(const QSet<QString> &tables)
{
    if (m_disposed || !m_signedIn) {
        return;
    }
    if (touchesShoppingLists(tables)) {
        syncLists();
    }
    restartDebounce();
}

// Earlier waits are not cancelled but outdated: each change raises the generation, and a wait acts
// only if its own number is still current. With changes numbered 4 and 5, the wait holding 4
// returns and the one holding 5 syncs, so a burst of changes ends in one sync.
void SyncNotifier::restartDebounce()
{
    const quint64 generation = ++m_debounceGeneration;
    m_debouncePending = true;
    m_deps.startWait(localChangeDebounce, this, [this, generation] {
        if (m_disposed || generation != m_debounceGeneration || !m_debouncePending) {
            return;
        }
        m_debouncePending = false;
        // Forced, as minimumGap could otherwise drop this run and leave the changes to some later
        // trigger.
        startAutoSync(true);
    });
}

// Takes over a pending debounce: raising the generation outdates its wait, so the same changes do
// not start a second sync. With nothing pending, no sync starts.
void SyncNotifier::handleHidden()
{
    m_foreground = false;
    if (m_disposed || !m_debouncePending) {
        return;
    }
    // The changes go out before the user may close the program for good.
    ++m_debounceGeneration;
    m_debouncePending = false;
    startAutoSync(true);
}

void SyncNotifier::handleResumed()
{
    m_foreground = true;
    // Only the lists are synced at once; the full sync follows with the next tick that finds the
    // program in the foreground.
    syncLists();
}

void SyncNotifier::scheduleAutoSyncTick()
{
    m_deps.startWait(autoSyncPeriod, this, [this] {
        if (m_disposed) {
            return;
        }
        // Scheduled before the foreground check, so the chain goes on while the program is hidden
        // and only the sync is left out.
        scheduleAutoSyncTick();
        if (m_foreground) {
            startAutoSync(false);
        }
    });
}

void SyncNotifier::scheduleListTick()
{
    m_deps.startWait(listSyncPeriod, this, [this] {
        if (m_disposed) {
            return;
        }
        scheduleListTick();
        if (m_foreground) {
            syncLists();
        }
    });
}

void SyncNotifier::handleRekey(const sync::SyncRekey &rekey)
{
    if (m_disposed) {
        return;
    }
    if (rekey.entity == u"shoppingLists"_s) {
        try {
            const QString key = lastShoppingListKey.toString();
            // Replaced only while it still holds the old id; a different remembered list stays.
            if (m_deps.preferences.string(key) == rekey.oldId) {
                m_deps.preferences.setString(key, rekey.newId);
            }
        } catch (...) {
            // A failure of the preferences is logged and ends here, so it does not leave the
            // handler as an exception.
            diag(u"Sync", u"Could not follow a moved list: "_s + currentExceptionText());
        }
        return;
    }
    if (rekey.entity == u"cookbooks"_s) {
        // Both are asked before either moves: the selection follows the settings until the user picks
        // a cookbook, so moving the settings may already move the selection.
        const bool selected = m_deps.cookbooks.selectedId() == rekey.oldId;
        const bool current = m_deps.settings.settings().currentCookbookId == rekey.oldId;
        if (current) {
            m_deps.settings.setCurrentCookbook(rekey.newId);
        }
        // Asked again because the settings may just have moved the selection; it then no longer
        // has the old id and needs no select().
        if (selected && m_deps.cookbooks.selectedId() == rekey.oldId) {
            m_deps.cookbooks.select(rekey.newId);
        }
    }
}

// May be called before the destructor, which calls it again; the flag makes the second call return
// at once. Raising the generation outdates a debounce wait that is still running.
void SyncNotifier::dispose()
{
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    ++m_debounceGeneration;
    m_debouncePending = false;
    for (const QMetaObject::Connection &connection : std::as_const(m_subscriptions)) {
        disconnect(connection);
    }
    m_subscriptions.clear();
}

} // namespace bw

#include "moc_syncnotifier.cpp"
