// The shopping screen's item, list and selection actions. Each write is a database job the screen does
// not wait for: removals with their undo, moves, aisle changes, checks, and the lists' changes.
#include "app/ui/screens/shopping/shoppingscreenactions.h"

#include "app/database/daos/shoppingdao.h"
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/services/family/familyservice.h"
#include "app/ui/screens/pantry/putaway/pantryputaway.h"
#include "app/ui/screens/shopping/shoppinggrouping.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"
#include "app/utils/guardedjob.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The preference that keeps the id of the list shown; written here when a deletion makes the
// screen fall back to another list.
const QString lastListKey = u"shoppingLastListId"_s;
// The resource type the family service is asked with, together with the list's id, to find the
// list's shares.
const QString shareResourceType = u"shopping_list"_s;

// Keeps the order and length of the items, so an empty list gives no ids; runRemoval treats that
// case on its own.
QStringList idsOf(const QList<ShoppingListItem> &items)
{
    QStringList ids;
    for (const ShoppingListItem &item : items) {
        ids.append(item.id());
    }
    return ids;
}

} // namespace

// The state is held by reference, not owned, so it has to stay alive for as long as these actions
// use it.
ShoppingScreenActions::ShoppingScreenActions(ShoppingScreenState &state) : m_state(state)
{
}

// ---- The one end of every job ----

std::function<void(const std::exception_ptr &)> ShoppingScreenActions::reportFailure(QString failing)
{
    return [this, failing](const std::exception_ptr &failure) {
        diag(u"Shopping", failing % u" failed: " % failureMessage(failure));
        showError();
    };
}

// Joins a job to its three ends: done gets the result, a failure is logged and shown, and finished
// emits actionFinished. Code that calls guardedJob itself, as runDeleteList does, has to emit that
// signal on its own.
template<typename Result>
void ShoppingScreenActions::runJob(QString failing, QCoro::Task<Result> job, std::function<void(const Result &)> done)
{
    guardedJob<Result>(this, std::move(job), GuardedJobEnd<Result> { .done = std::move(done), .failed = reportFailure(std::move(failing)), .finished = [this] {
                                                                        Q_EMIT actionFinished();
                                                                    } });
}

// The same for a job without a result, which is what writing() returns.
void ShoppingScreenActions::runJob(QString failing, QCoro::Task<> job, std::function<void()> done)
{
    guardedJob<void>(this, std::move(job), GuardedJobEnd<void> { .done = std::move(done), .failed = reportFailure(std::move(failing)), .finished = [this] {
                                                                    Q_EMIT actionFinished();
                                                                } });
}

// Wraps a write in one transaction, so a loop over several items inside it takes effect as a whole
// or not at all. It uses the services without a test, so they must be there when it is called.
QCoro::Task<> ShoppingScreenActions::writing(std::function<void(ShoppingDao &)> write) const
{
    // The write is copied into the job, which may run after the caller has returned; for the same
    // reason the callers capture ids and names by value.
    return m_state.m_services->dependencies().databases.shoppingDao().run([write](ShoppingDao &dao) { write(dao); }, JobOptions { .transaction = true });
}

void ShoppingScreenActions::showError()
{
    // A job can fail after the services have gone, and then there is no snackbar left to show the
    // error on.
    if (m_state.m_services) {
        m_state.m_services->dependencies().snackbar.error(m_state.l10n().errorGeneric());
    }
}

// Puts removed items back for both undo ways, the swipe bar and the snackbar's action. It uses
// nothing of the screen, so an undo still works when the screen is gone. The arguments come by
// value because the coroutine outlives the call that started it, and the error text is passed in
// because the state may no longer be there to give it.
QCoro::Task<> ShoppingScreenActions::restoreRemoved(QPointer<ShoppingServices> services, QList<ShoppingListItem> items, QString failedText)
{
    if (!services) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.shoppingDao().run([items](ShoppingDao &dao) { dao.restoreItems(items); });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diag(u"Shopping", u"Bringing items back failed: " % failureMessage(failure));
        // The pointer is tested again because the services may have been destroyed while the job
        // was awaited.
        if (services) {
            services->dependencies().snackbar.error(failedText);
        }
    }
}

// Takes the items put away in the pantry off their list. Like restoreRemoved it needs only the
// services, so it can run after the screen has closed; its error text therefore comes from the
// catalogue, not from the state.
QCoro::Task<> ShoppingScreenActions::removePutAway(QPointer<ShoppingServices> services, QString listId, QStringList itemIds)
{
    if (!services) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.shoppingDao().run(
            [listId, itemIds](ShoppingDao &dao) {
                const QSet<QString> putAway(itemIds.cbegin(), itemIds.cend());
                QStringList stillChecked;
                // The list is read afresh inside the transaction, since items may have changed
                // after they were put away. With A, B and C put away, B unchecked since and C
                // gone, only A is deleted; items checked later are not in the set and stay.
                for (const ShoppingListItem &item : dao.getItemsForList(listId)) {
                    if (item.isChecked() && putAway.contains(item.id())) {
                        stillChecked.append(item.id());
                    }
                }
                dao.deleteItems(stillChecked);
            },
            JobOptions { .transaction = true });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diag(u"Shopping", u"Removing the items put away failed: " % failureMessage(failure));
        if (services) {
            services->dependencies().snackbar.error(services->dependencies().catalogue.texts().errorGeneric());
        }
    }
}

// ---- Lists ----

void ShoppingScreenActions::setDefaultList(const QString &listId)
{
    if (m_state.m_services) {
        runJob(u"Changing the list"_s, writing([listId](ShoppingDao &dao) { dao.setDefaultList(listId); }));
    }
}

// Returns false for a blank name or without services, so nothing is started. True means the write
// was started, not that it succeeded.
bool ShoppingScreenActions::createList(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_state.m_services) {
        return false;
    }
    // The id is made here rather than by the database, so the screen can switch to the new list at
    // once, without waiting for the insert.
    const QString id = newTimeId(u"list_", m_state.m_services->dependencies().clock);
    runJob(u"Changing the list"_s, writing([id, trimmed](ShoppingDao &dao) { dao.insertList({ .id = id, .name = trimmed }); }));
    m_state.setCurrentList(id, trimmed);
    return true;
}

// Follows the rules of createList for the name: "  Party " is stored as "Party", and a name of
// spaces alone is refused.
bool ShoppingScreenActions::renameList(const QString &listId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_state.m_services) {
        return false;
    }
    runJob(u"Changing the list"_s, writing([listId, trimmed](ShoppingDao &dao) { dao.updateListName(listId, trimmed); }));
    // The state keeps its own copy of the current list's name, so it is changed along with the
    // write; other lists have no such copy to change here.
    if (listId == m_state.m_currentListId) {
        m_state.m_currentListName = trimmed;
        Q_EMIT m_state.currentListChanged();
    }
    return true;
}

// Deleting and stopping to share take the same path; the flag says whether the list itself goes
// after its shares. The returned task is not awaited, as a QCoro task starts at once and runs on
// by itself.
void ShoppingScreenActions::deleteList(const QString &listId)
{
    if (m_state.m_services) {
        runDeleteList(listId, true);
    }
}

void ShoppingScreenActions::stopSharing(const QString &listId)
{
    if (m_state.m_services) {
        runDeleteList(listId, false);
    }
}

// A shared list's grants are withdrawn first; only when every one was found and withdrawn does the
// deletion go on (or is "Sharing stopped" said), so no family member keeps access the user believes gone.
QCoro::Task<> ShoppingScreenActions::runDeleteList(QString listId, bool deleteAfterwards)
{
    // This object may be destroyed during an await. The guard is tested after the awaits before
    // any member is touched again, m_state included, since that is reached through this.
    QPointer<ShoppingScreenActions> guard(this);
    QPointer<ShoppingServices> services = m_state.m_services;
    const int expectedShares = m_state.m_shareCounts.value(listId);
    bool unshared = true;
    // A list with no known shares skips the family service altogether and goes straight on.
    if (expectedShares > 0) {
        family::FamilyService &family = services->dependencies().family;
        QCoro::Task<QList<family::FamilyShareInfo>> lookup = family.getSharesForResource(shareResourceType, listId);
        const QList<family::FamilyShareInfo> shares = co_await std::move(lookup);
        if (!guard) {
            co_return;
        }
        // A failed look-up answers no shares, which for a list known to be shared is not "none".
        unshared = !shares.isEmpty();
        for (const family::FamilyShareInfo &share : shares) {
            QCoro::Task<bool> revoke = family.revokeShare(share.id);
            const bool revoked = co_await std::move(revoke);
            if (!guard) {
                co_return;
            }
            // One refusal does not end the loop: the remaining shares are still withdrawn. With
            // answers true, false, true the result is false, so the list is kept though two grants
            // are gone.
            unshared = unshared && revoked;
        }
        if (!unshared) {
            services->dependencies().snackbar.error(m_state.l10n().shoppingStopSharingFailed());
            // Some shares may have been withdrawn before the failure, so the counts are loaded
            // again rather than corrected by hand.
            QCoro::Task<> reload = m_state.loadShareCounts();
            co_await std::move(reload);
            co_return;
        }
        // The count goes before the lists are rebuilt, so that the rebuilt rows no longer see the
        // list as shared.
        m_state.m_shareCounts.remove(listId);
        m_state.rebuildLists();
    }
    if (!deleteAfterwards) {
        services->dependencies().snackbar.success(m_state.l10n().shoppingSharingStopped());
        Q_EMIT actionFinished();
        co_return;
    }
    // Noted before the deletion is awaited, because the current list may have changed by the time
    // it ends.
    const bool wasCurrent = listId == m_state.m_currentListId;
    bool deleted = false;
    // Awaited here instead of handed to runJob, because the next steps depend on its outcome. The
    // flag lives in the coroutine's frame, which stays alive during the await, so the callback may
    // hold it by reference. After a failure it stays false and the screen keeps its list.
    QCoro::Task<> deleting = guardedJob<void>(this,
        writing([listId](ShoppingDao &dao) { dao.deleteList(listId); }),
        GuardedJobEnd<void> { .done = [&deleted] { deleted = true; }, .failed = reportFailure(u"Deleting a list"_s) });
    co_await std::move(deleting);
    if (!guard) {
        co_return;
    }
    if (deleted && wasCurrent) {
        // A changed generation is the sign that the fallback really switched lists. If it is the
        // same afterwards, the selection, the stored list id and the home widgets are left as they
        // are.
        const quint64 generation = m_state.m_listGeneration;
        QCoro::Task<> fallback = m_state.switchToFallback(listId);
        co_await std::move(fallback);
        if (!guard) {
            co_return;
        }
        if (m_state.m_listGeneration != generation) {
            services->selection()->clear();
            services->dependencies().preferences.setString(lastListKey, m_state.m_currentListId);
            services->dependencies().homeWidgets.scheduleRefresh();
        }
    }
    // Emitted by hand because the deletion was given no finished callback; it comes after a failed
    // deletion too.
    Q_EMIT actionFinished();
}

// ---- Items ----

void ShoppingScreenActions::toggleCheck(const QString &itemId)
{
    const std::optional<ShoppingListItem> item = m_state.itemById(itemId);
    if (!item || !m_state.canCheck()) {
        return;
    }
    // A pending item counts as checked even where the item itself does not say so yet, so a second
    // tap within the grace period takes the check back.
    if (item->isChecked() || m_state.m_pending.contains(itemId)) {
        uncheckItem(itemId);
    } else {
        checkItem(itemId);
    }
}

// What a tap does depends on the state, in this order: while selecting it changes the selection,
// with edit rights it asks for the editor, and with the right to check alone it checks or
// unchecks.
void ShoppingScreenActions::tapItem(const QString &itemId)
{
    if (!m_state.m_services) {
        return;
    }
    if (m_state.selecting()) {
        m_state.m_services->selection()->toggle(itemId);
    } else if (m_state.canEdit()) {
        Q_EMIT editItemRequested(itemId);
    } else if (m_state.canCheck()) {
        toggleCheck(itemId);
    }
}

void ShoppingScreenActions::pressItem(const QString &itemId)
{
    if (m_state.m_services && m_state.canEdit()) {
        // Adds rather than toggles, unlike a tap while selecting, so pressing an item is not meant
        // to take it out of the selection.
        m_state.m_services->selection()->add(itemId);
    }
}

void ShoppingScreenActions::swipeItem(const QString &itemId)
{
    // Swiping is off while a selection is open; the removal would otherwise change the items
    // beneath it.
    if (m_state.m_services && !m_state.selecting() && m_state.canEdit()) {
        runRemoval({ itemId }, SwipeRemoval);
    }
}

void ShoppingScreenActions::undoSwipe()
{
    if (m_state.m_swiped.isEmpty()) {
        return;
    }
    // The swiped items are taken out of the state before the bar is told, so a second undo finds
    // nothing and the bar's timer has nothing left to clear.
    restoreRemoved(m_state.m_services, std::exchange(m_state.m_swiped, {}), m_state.l10n().errorGeneric());
    Q_EMIT m_state.swipeBarChanged();
}

// The check is written at once; only its drawing waits. Until the timer ends, the item is pending
// and the rebuilt rows can show it checked in its old place.
void ShoppingScreenActions::checkItem(const QString &itemId)
{
    if (!m_state.m_services || !m_state.canCheck()) {
        return;
    }
    runJob(u"Changing the list"_s, writing([itemId](ShoppingDao &dao) { dao.toggleItemChecked(itemId, true); }));
    // Each check gets its own number. If an item is checked as 7, unchecked and checked again as
    // 8, the timer of 7 finds 8 stored and does nothing, so the second check keeps its full grace
    // period.
    const quint64 generation = ++m_state.m_timerGeneration;
    m_state.m_checkTimers.insert(itemId, generation);
    m_state.m_pending.insert(itemId);
    m_state.rebuild();
    // The state is the timer's context: once the screen is gone, no pending item moves.
    m_state.m_services->dependencies().timers.after(ShoppingScreenState::checkGrace, &m_state, [state = &m_state, itemId, generation] {
        const auto running = state->m_checkTimers.constFind(itemId);
        if (running == state->m_checkTimers.cend() || *running != generation) {
            return;
        }
        state->m_checkTimers.remove(itemId);
        // The rows are rebuilt only if the item was still pending; otherwise nothing they show has
        // changed.
        if (state->m_pending.remove(itemId)) {
            state->rebuild();
        }
    });
}

void ShoppingScreenActions::uncheckItem(const QString &itemId)
{
    if (!m_state.m_services || !m_state.canCheck()) {
        return;
    }
    // The timer and the pending mark go before the write starts, so the item is drawn unchecked
    // without waiting for the database.
    m_state.cancelCheckTimer(itemId);
    if (m_state.m_pending.remove(itemId)) {
        m_state.rebuild();
    }
    runJob(u"Changing the list"_s, writing([itemId](ShoppingDao &dao) { dao.toggleItemChecked(itemId, false); }));
}

void ShoppingScreenActions::deleteChecked()
{
    if (m_state.m_services && m_state.canEdit()) {
        runJob(u"Changing the list"_s, writing([listId = m_state.m_currentListId](ShoppingDao &dao) { dao.deleteCheckedItems(listId); }));
    }
}

// Needs the pantry and a loaded list, but no edit right: someone who cannot edit can still put
// items away, and the list then keeps them.
void ShoppingScreenActions::putAwayChecked()
{
    if (!m_state.m_services || !m_state.m_services->dependencies().pantry || !m_state.m_items || !m_state.m_items->value()) {
        return;
    }
    const ShoppingServices::Dependencies &deps = m_state.m_services->dependencies();
    // Names and ids come from this one snapshot, so what is offered to the pantry matches what is
    // later taken off the list.
    const QList<ShoppingListItem> checked = shopping::splitItems(*m_state.m_items->value(), m_state.m_pending).checked;
    QStringList names;
    for (const ShoppingListItem &item : checked) {
        names.append(item.name());
    }
    std::function<void()> clear;
    if (m_state.canEdit()) {
        // Captures the services, the list's id and the item ids rather than this, so the removal
        // still concerns the right list if the user has switched or left. Without the edit right
        // the function stays empty.
        clear = [services = m_state.m_services, listId = m_state.m_currentListId, ids = idsOf(checked)] { removePutAway(services, listId, ids); };
    }
    runJob(u"Putting items away"_s,
        putAwayInPantry({ .pantry = *deps.pantry, .snackbar = deps.snackbar, .catalogue = deps.catalogue }, names, &m_state, std::move(clear)));
}

void ShoppingScreenActions::saveItemName(const QString &itemId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_state.m_services || !m_state.canEdit()) {
        return;
    }
    // The update names only this one field, and runCategoryChange likewise sets only the aisle.
    runJob(u"Changing the list"_s, writing([itemId, trimmed](ShoppingDao &dao) { dao.updateItem(itemId, { .name = trimmed }); }));
}

void ShoppingScreenActions::changeItemCategory(const QString &itemId, const QString &categoryId)
{
    // An empty aisle id is ignored, so an item's aisle cannot be cleared this way.
    if (m_state.m_services && m_state.canEdit() && !categoryId.isEmpty()) {
        runCategoryChange({ itemId }, categoryId, false);
    }
}

void ShoppingScreenActions::deleteItem(const QString &itemId)
{
    if (m_state.m_services && m_state.canEdit()) {
        runRemoval({ itemId }, EditorRemoval);
    }
}

void ShoppingScreenActions::showNoOtherLists()
{
    if (m_state.m_services) {
        m_state.m_services->dependencies().snackbar.info(m_state.l10n().shoppingNoOtherLists());
    }
}

void ShoppingScreenActions::moveItem(const QString &itemId, const QString &targetListId)
{
    // Both ends need the right to edit: the current list, which loses the item, and the target,
    // which gains it.
    if (m_state.m_services && m_state.canEdit() && m_state.editableList(targetListId)) {
        runMove({ itemId }, targetListId, false);
    }
}

// ---- Selection ----

void ShoppingScreenActions::runSelectionAction(SelectionBarAction action)
{
    // The actions read the selection when tapped, not when the bar was built.
    switch (action) {
    case SelectionBarAction::MarkBought:
        bulkToggleChecked();
        return;
    case SelectionBarAction::MoveToList:
        if (!m_state.canEdit()) {
            return;
        }
        // With no list to move to, the user is told so instead of being given an empty chooser.
        if (m_state.moveTargets().isEmpty()) {
            showNoOtherLists();
        } else {
            Q_EMIT moveTargetsRequested();
        }
        return;
    case SelectionBarAction::SelectCategory:
        if (m_state.canEdit()) {
            Q_EMIT categoryPickerRequested();
        }
        return;
    case SelectionBarAction::Delete:
        bulkDelete();
        return;
    }
}

void ShoppingScreenActions::bulkToggleChecked()
{
    if (!m_state.m_services || !m_state.canCheck()) {
        return;
    }
    const QList<ShoppingListItem> items = m_state.selectedItems();
    // One unchecked item is enough to check them all: two checked of three gives three checked,
    // and only three of three unchecks them. The test for empty is needed because all_of is true
    // for no items.
    const bool allChecked = !items.isEmpty() && std::all_of(items.cbegin(), items.cend(), [](const ShoppingListItem &item) { return item.isChecked(); });
    runBulkCheck(idsOf(items), !allChecked);
}

void ShoppingScreenActions::bulkMove(const QString &targetListId)
{
    if (m_state.m_services && m_state.canEdit() && m_state.editableList(targetListId) && m_state.selecting()) {
        runMove(m_state.m_services->selection()->ids(), targetListId, true);
    }
}

void ShoppingScreenActions::bulkChangeCategory(const QString &categoryId)
{
    if (m_state.m_services && m_state.canEdit() && !categoryId.isEmpty()) {
        runCategoryChange(idsOf(m_state.selectedItems()), categoryId, true);
    }
}

void ShoppingScreenActions::bulkDelete()
{
    if (m_state.m_services && m_state.canEdit()) {
        runRemoval(idsOf(m_state.selectedItems()), BulkRemoval);
    }
}

// ---- The writes ----

void ShoppingScreenActions::runRemoval(const QStringList &ids, RemovalKind kind)
{
    // No job is started for no ids, so the signal that runJob would have brought is emitted here.
    if (ids.isEmpty()) {
        if (kind == BulkRemoval) {
            m_state.clearSelection();
        }
        Q_EMIT actionFinished();
        return;
    }
    // One transaction of the database's own: on a failure nothing went, and the selection stays for
    // another try.
    QCoro::Task<QList<ShoppingListItem>> job
        = m_state.m_services->dependencies().databases.shoppingDao().run([ids](ShoppingDao &dao) { return dao.deleteItems(ids); });
    runJob<QList<ShoppingListItem>>(u"Removing items"_s, std::move(job), [this, kind](const QList<ShoppingListItem> &removed) {
        // The work goes by the items the database returned, which may be fewer than the ids asked
        // for. Their timers and pending marks are dropped so that nothing of a removed item
        // lingers in the state.
        for (const ShoppingListItem &item : removed) {
            m_state.cancelCheckTimer(item.id());
            m_state.m_pending.remove(item.id());
        }
        if (kind == BulkRemoval) {
            m_state.clearSelection();
        }
        if (removed.isEmpty() || !m_state.m_services) {
            return;
        }
        QPointer<ShoppingServices> services = m_state.m_services;
        const AppLocalizations &texts = m_state.l10n();
        if (kind == SwipeRemoval) {
            // A new swipe replaces the items of the one before, so the bar's undo brings back the
            // latest removal only.
            m_state.m_swiped = removed;
            const quint64 generation = ++m_state.m_swipeGeneration;
            Q_EMIT m_state.swipeBarChanged();
            services->dependencies().timers.after(ShoppingScreenState::swipeBarDuration, &m_state, [state = &m_state, generation] {
                // Only the latest swipe's timer may close the bar. If swipe 4 is followed by swipe
                // 5 before its time is up, the timer of 4 sees 5 and leaves the bar open for the
                // newer items.
                if (generation == state->m_swipeGeneration && !state->m_swiped.isEmpty()) {
                    state->m_swiped.clear();
                    Q_EMIT state->swipeBarChanged();
                }
            });
        } else {
            // The bulk message counts what was really removed: three ids of which two were found
            // say two.
            const QString message = kind == BulkRemoval ? texts.shoppingItemsRemoved(int(removed.size())) : texts.shoppingItemRemoved();
            services->dependencies().snackbar.successWithAction(
                message, texts.actionUndo(), [services, removed, failedText = texts.errorGeneric()] { restoreRemoved(services, removed, failedText); });
        }
    });
}

void ShoppingScreenActions::runMove(const QStringList &ids, const QString &targetListId, bool bulk)
{
    // Read before the job starts, so the message names the target as the user chose it even if the
    // lists change meanwhile.
    const QString targetName = m_state.listName(targetListId);
    QCoro::Task<> job = writing([ids, targetListId](ShoppingDao &dao) {
        for (const QString &id : ids) {
            dao.moveItemToList(id, targetListId);
        }
    });
    runJob(u"Moving items"_s, std::move(job), [this, ids, targetName, bulk] {
        if (bulk) {
            m_state.clearSelection();
        } else {
            // moveItem passes a single id, so the joined text is that id itself.
            Q_EMIT itemMoved(ids.join(u'\n'));
        }
        if (m_state.m_services) {
            m_state.m_services->dependencies().snackbar.success(m_state.l10n().shoppingMovedToList(targetName));
        }
    });
}

// Files the items under the aisle and learns it for their ingredients, all in one transaction.
void ShoppingScreenActions::runCategoryChange(const QStringList &ids, const QString &categoryId, bool bulk)
{
    QList<std::pair<QString, QString>> changes;
    for (const QString &id : ids) {
        // Ids the state no longer knows are dropped. The learning key is worked out here from the
        // item's name, so the database job needs nothing of the state.
        if (const std::optional<ShoppingListItem> item = m_state.itemById(id)) {
            changes.append({ id, shopping::aisleLearningKey(item->name()) });
        }
    }
    // Runs on the database itself rather than through writing(), because two DAOs have to share
    // one executor and so one transaction. Neither the filing nor the learning can then be kept
    // without the other.
    QCoro::Task<> job = m_state.m_services->dependencies().databases.database().run(
        [changes, categoryId](Executor &executor) {
            ShoppingDao shopping(executor);
            UserIngredientMappingsDao mappings(executor);
            for (const auto &[id, key] : changes) {
                shopping.updateItem(id, { .shoppingCategoryId = categoryId });
                // A name without a learning key still has its item filed; there is just nothing to
                // learn from it.
                if (!key.isEmpty()) {
                    mappings.setMapping(key, categoryId);
                }
            }
        },
        JobOptions { .transaction = true });
    runJob(u"Changing the aisle"_s, std::move(job), [this, bulk] {
        if (bulk) {
            m_state.clearSelection();
        }
    });
}

// Writes the same checked value to all the ids in one transaction. The state is touched only once
// that has succeeded, so after a failure the selection is still there for another try.
void ShoppingScreenActions::runBulkCheck(const QStringList &ids, bool checked)
{
    QCoro::Task<> job = writing([ids, checked](ShoppingDao &dao) {
        for (const QString &id : ids) {
            dao.toggleItemChecked(id, checked);
        }
    });
    runJob(u"Checking items"_s, std::move(job), [this, ids] {
        // Bulk changes skip the grace period.
        for (const QString &id : ids) {
            // An item checked singly a moment ago may still be pending; without this it would stay
            // in its old place until its timer ended, or look checked after a bulk uncheck.
            m_state.cancelCheckTimer(id);
            m_state.m_pending.remove(id);
        }
        m_state.clearSelection();
        // One rebuild after the loop is enough, since the rows need the pending marks in their
        // final state.
        m_state.rebuild();
    });
}

} // namespace bw

#include "moc_shoppingscreenactions.cpp"
