/*
 * Turns each pantry change into a store call followed by a fresh read of both lists. The mutators
 * pass the store's task to publishAfter(), which waits for it and then runs publish(); the
 * constructor and the store's revisionChanged signal reach the same read through publishQuietly().
 * A read that fails after a mutator's change is reported both in the state and to the awaiting
 * caller.
 */
#include "app/providers/pantrynotifier.h"

#include "app/services/pantryservice/pantryservice.h"

#include <QPointer>

namespace bw {

PantryNotifier::PantryNotifier(PantryService &store, QObject *parent) : ObservableState<pantry::PantryState>(parent), m_store(store)
{
    connect(&m_store, &PantryService::revisionChanged, this, [this] { publishQuietly(); });
    // The status stays Loading until this first read ends; later reads do not set Loading, so the
    // current value stays in place meanwhile.
    publishQuietly();
}

QCoro::Task<> PantryNotifier::add(QString name)
{
    return publishAfter(m_store.addItem(std::move(name)));
}

QCoro::Task<> PantryNotifier::addAll(QStringList names)
{
    return publishAfter(m_store.addItems(std::move(names)));
}

QCoro::Task<> PantryNotifier::remove(QString name)
{
    return publishAfter(m_store.removeItem(std::move(name)));
}

QCoro::Task<> PantryNotifier::removeAll(QStringList names)
{
    return publishAfter(m_store.removeItems(std::move(names)));
}

QCoro::Task<> PantryNotifier::keep(QStringList names)
{
    return publishAfter(m_store.keepItems(std::move(names)));
}

QCoro::Task<> PantryNotifier::setFrozen(QString name, bool frozen)
{
    return publishAfter(m_store.setFrozen(std::move(name), frozen));
}

QCoro::Task<> PantryNotifier::moveToBasics(QString name)
{
    return publishAfter(m_store.addBasic(std::move(name)));
}

QCoro::Task<> PantryNotifier::addBasic(QString name)
{
    return publishAfter(m_store.addBasic(std::move(name)));
}

QCoro::Task<> PantryNotifier::addBasics(QStringList names)
{
    return publishAfter(m_store.addBasics(std::move(names)));
}

QCoro::Task<> PantryNotifier::removeBasic(QString name)
{
    return publishAfter(m_store.removeBasic(std::move(name)));
}

QCoro::Task<> PantryNotifier::moveBasicToPantry(QString name)
{
    return publishAfter(m_store.moveBasicToPantry(std::move(name)));
}

QCoro::Task<> PantryNotifier::clear()
{
    return publishAfter(m_store.clear());
}

QCoro::Task<> PantryNotifier::publishAfter(QCoro::Task<> operation)
{
    const QPointer<PantryNotifier> guard(this);
    // A failed operation throws here, so the read below is skipped and the exception goes to the
    // caller, not into the state.
    co_await std::move(operation);
    if (guard) {
        co_await publish();
    }
}

QCoro::Task<> PantryNotifier::publish()
{
    const QPointer<PantryNotifier> guard(this);
    std::exception_ptr failure;
    try {
        QList<pantry::PantryEntry> entries = co_await m_store.getEntries();
        QStringList basics = co_await m_store.getBasics();
        if (guard) {
            // Set once, after both reads, so listeners get entries and basics in a single
            // changed().
            setValue(pantry::PantryState(std::move(entries), std::move(basics)));
        }
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard) {
        setError(failure);
    }
    // Passes the failure on to whoever awaits the mutator; publishQuietly() catches it for the
    // reads nobody awaits.
    std::rethrow_exception(failure);
}

QCoro::Task<> PantryNotifier::publishQuietly()
{
    try {
        co_await publish();
    } catch (...) {
        // publish() has shown the failure as the state's error; nobody awaits this read.
    }
}

} // namespace bw
