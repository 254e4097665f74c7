// The screen's writes, each a database job that the screen does not wait for: removals with their undo,
// moves, aisle changes and checks of several items, and the poll that follows a write.
#include "app/ui/screens/shopping/shoppingscreenstate.h"

#include "app/database/daos/useringredientmappingsdao.h"
#include "app/l10n/applocalizations.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

QCoro::Task<> ShoppingScreenState::restoreRemoved(QPointer<ShoppingServices> services, QList<ShoppingListItem> items, QString failedText)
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
        if (services) {
            services->dependencies().snackbar.error(failedText);
        }
    }
}

// ---- Jobs ----

void ShoppingScreenState::showError()
{
    if (m_services) {
        m_services->dependencies().snackbar.error(l10n().errorGeneric());
    }
}

// A write the screen does not wait for; a failure is written to the log and shown.
QCoro::Task<> ShoppingScreenState::runWrite(std::function<void(ShoppingDao &)> write)
{
    if (!m_services) {
        co_return;
    }
    QPointer<ShoppingScreenState> guard(this);
    QCoro::Task<bool> writing = written(std::move(write), u"Changing the list failed: "_s);
    co_await std::move(writing);
    if (guard) {
        Q_EMIT actionFinished();
    }
}

// Runs the write in one transaction, so a failure changes nothing; the failure is written to the log
// after the given words and shown. Answers whether it was written; the state may be gone by then.
QCoro::Task<bool> ShoppingScreenState::written(std::function<void(ShoppingDao &)> write, QString failedWords)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    if (!services) {
        co_return false;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.shoppingDao().run([write](ShoppingDao &dao) { write(dao); }, JobOptions { .transaction = true });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return false;
    }
    if (failure) {
        diag(u"Shopping", failedWords % failureMessage(failure));
        showError();
        co_return false;
    }
    co_return true;
}

QCoro::Task<> ShoppingScreenState::runRemoval(QStringList ids, RemovalKind kind)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    if (ids.isEmpty()) {
        if (kind == BulkRemoval) {
            clearSelection();
        }
        Q_EMIT actionFinished();
        co_return;
    }
    std::exception_ptr failure;
    QList<ShoppingListItem> removed;
    try {
        QCoro::Task<QList<ShoppingListItem>> job
            = services->dependencies().databases.shoppingDao().run([ids](ShoppingDao &dao) { return dao.deleteItems(ids); });
        removed = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    if (failure) {
        // One transaction: nothing went, and the selection stays for another try.
        diag(u"Shopping", u"Removing items failed: " % failureMessage(failure));
        showError();
        Q_EMIT actionFinished();
        co_return;
    }
    for (const ShoppingListItem &item : std::as_const(removed)) {
        cancelCheckTimer(item.id());
        m_pending.remove(item.id());
    }
    if (kind == BulkRemoval) {
        clearSelection();
    }
    if (!removed.isEmpty()) {
        const QString failedText = l10n().errorGeneric();
        if (kind == SwipeRemoval) {
            m_swiped = removed;
            const quint64 generation = ++m_swipeGeneration;
            Q_EMIT swipeBarChanged();
            services->dependencies().timers.after(swipeBarDuration, this, [this, generation] {
                if (generation == m_swipeGeneration && !m_swiped.isEmpty()) {
                    m_swiped.clear();
                    Q_EMIT swipeBarChanged();
                }
            });
        } else {
            const QString message = kind == BulkRemoval ? l10n().shoppingItemsRemoved(int(removed.size())) : l10n().shoppingItemRemoved();
            services->dependencies().snackbar.successWithAction(
                message, l10n().actionUndo(), [services, removed, failedText] { restoreRemoved(services, removed, failedText); });
        }
    }
    Q_EMIT actionFinished();
}

QCoro::Task<> ShoppingScreenState::runMove(QString itemIds, QString targetListId, bool bulk)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    const QStringList ids = itemIds.split(u'\n', Qt::SkipEmptyParts);
    const QString targetName = listName(targetListId);
    QCoro::Task<bool> moving = written(
        [ids, targetListId](ShoppingDao &dao) {
            for (const QString &id : ids) {
                dao.moveItemToList(id, targetListId);
            }
        },
        u"Moving items failed: "_s);
    const bool moved = co_await std::move(moving);
    if (!guard) {
        co_return;
    }
    if (!moved) {
        Q_EMIT actionFinished();
        co_return;
    }
    if (bulk) {
        clearSelection();
    } else {
        Q_EMIT itemMoved(itemIds);
    }
    services->dependencies().snackbar.success(l10n().shoppingMovedToList(targetName));
    Q_EMIT actionFinished();
}

// Files the items under the aisle and learns it for their ingredients, all in one transaction.
QCoro::Task<> ShoppingScreenState::runCategoryChange(QStringList ids, QString categoryId, bool bulk)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    QList<std::pair<QString, QString>> changes;
    for (const QString &id : std::as_const(ids)) {
        if (const std::optional<ShoppingListItem> item = itemById(id)) {
            changes.append({ id, shopping::aisleLearningKey(item->name()) });
        }
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.database().run(
            [changes, categoryId](Executor &executor) {
                ShoppingDao shopping(executor);
                UserIngredientMappingsDao mappings(executor);
                for (const auto &[id, key] : changes) {
                    shopping.updateItem(id, { .shoppingCategoryId = categoryId });
                    if (!key.isEmpty()) {
                        mappings.setMapping(key, categoryId);
                    }
                }
            },
            JobOptions { .transaction = true });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    if (failure) {
        diag(u"Shopping", u"Changing the aisle failed: " % failureMessage(failure));
        showError();
    } else if (bulk) {
        clearSelection();
    }
    Q_EMIT actionFinished();
}

QCoro::Task<> ShoppingScreenState::runBulkCheck(QStringList ids, bool checked)
{
    QPointer<ShoppingScreenState> guard(this);
    QCoro::Task<bool> checking = written(
        [ids, checked](ShoppingDao &dao) {
            for (const QString &id : ids) {
                dao.toggleItemChecked(id, checked);
            }
        },
        u"Checking items failed: "_s);
    const bool done = co_await std::move(checking);
    if (!guard) {
        co_return;
    }
    if (!done) {
        Q_EMIT actionFinished();
        co_return;
    }
    // Bulk changes skip the grace period.
    for (const QString &id : std::as_const(ids)) {
        cancelCheckTimer(id);
        m_pending.remove(id);
    }
    clearSelection();
    rebuild();
    Q_EMIT actionFinished();
}

void ShoppingScreenState::schedulePoll()
{
    if (!m_services) {
        return;
    }
    m_services->dependencies().timers.after(pollInterval, this, [this] {
        if (m_services) {
            m_services->dependencies().collab.syncNow(false);
            schedulePoll();
        }
    });
}

} // namespace bw
