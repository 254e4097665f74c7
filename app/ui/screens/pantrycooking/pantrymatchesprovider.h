#pragma once

#include "app/providers/observablestate.h"
#include "app/services/pantry/pantryrecipematch.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <memory>

namespace bw {

class PantryNotifier;
class RecipeLibraryProvider;

// Every recipe of the library snapshot matched against the pantry and ranked, ready ones first: ranked
// again whenever the snapshot or the pantry changes. The ranking runs on the thread pool with a matcher
// of its own, made from the pantry's basics and item names (the pantry state's matcher and its memo stay
// on the UI thread). One ranking runs at a time; one of an older snapshot or pantry is dropped, and the
// latest is ranked after it. An error of the snapshot or of the pantry is this state's error.
class PantryMatchesProvider final : public ObservableState<std::shared_ptr<const QList<pantry::PantryRecipeMatch>>>
{
public:
    // The snapshot and the pantry must outlive the provider.
    PantryMatchesProvider(RecipeLibraryProvider &library, PantryNotifier &pantry, QObject *parent = nullptr);

private:
    struct Inputs
    {
        std::shared_ptr<const pantry::RecipeLibrary> library;
        QStringList basics;
        QStringList names;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    void inputsChanged();
    QCoro::Task<> rank();

    RecipeLibraryProvider &m_library;
    PantryNotifier &m_pantry;
    // What the published matches were ranked from.
    Inputs m_ranked;
    bool m_ranking = false;
};

} // namespace bw
