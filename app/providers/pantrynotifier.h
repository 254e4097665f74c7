#pragma once

#include "app/providers/observablestate.h"
#include "app/services/pantry/pantrystate.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace bw {

class PantryService;

// The observable pantry that every pantry screen and control watches, and the only way they change it.
// Each operation runs its store operation, then reads the pantry again and publishes it; its task ends
// once the new state is out. A store operation that fails fails the task and publishes nothing. The
// state is read when the notifier is made and again whenever the store's revision rises (a document
// from sync or a backup). A read that fails makes the state an error. The composition root owns the one
// notifier, over the one store, which must outlive it.
class PantryNotifier final : public ObservableState<pantry::PantryState>
{
public:
    explicit PantryNotifier(PantryService &store, QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<> add(QString name);
    [[nodiscard]] QCoro::Task<> addAll(QStringList names);
    [[nodiscard]] QCoro::Task<> remove(QString name);
    [[nodiscard]] QCoro::Task<> removeAll(QStringList names);
    [[nodiscard]] QCoro::Task<> keep(QStringList names);
    [[nodiscard]] QCoro::Task<> setFrozen(QString name, bool frozen);
    // The item becomes a basic and is no item any more.
    [[nodiscard]] QCoro::Task<> moveToBasics(QString name);
    [[nodiscard]] QCoro::Task<> addBasic(QString name);
    [[nodiscard]] QCoro::Task<> addBasics(QStringList names);
    [[nodiscard]] QCoro::Task<> removeBasic(QString name);
    [[nodiscard]] QCoro::Task<> moveBasicToPantry(QString name);
    [[nodiscard]] QCoro::Task<> clear();

private:
    // Publishes after the store operation, which is already running.
    [[nodiscard]] QCoro::Task<> publishAfter(QCoro::Task<> operation);
    [[nodiscard]] QCoro::Task<> publish();
    QCoro::Task<> publishQuietly();

    PantryService &m_store;
};

} // namespace bw
