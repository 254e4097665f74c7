/*
 * Ranks the library's recipes against the pantry in a pool job and publishes the list back on the
 * provider's own thread. A change of either input enters at inputsChanged, which passes on an
 * input's error or, once both have values, starts rank. That loops: copy the inputs, await the
 * job, compare the copy with the current inputs, publish or go round again. A change during a job
 * is caught by that comparison, so nothing is queued.
 */
#include "app/ui/screens/pantrycooking/pantrymatchesprovider.h"

#include "app/providers/pantrynotifier.h"
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>
#include <utility>

namespace bw {

PantryMatchesProvider::PantryMatchesProvider(RecipeLibraryProvider &library, PantryNotifier &pantry, QObject *parent)
    : ObservableState(parent), m_library(library), m_pantry(pantry)
{
    connect(&m_library, &ObservableStateBase::changed, this, &PantryMatchesProvider::inputsChanged);
    connect(&m_pantry, &ObservableStateBase::changed, this, &PantryMatchesProvider::inputsChanged);
    // The inputs may hold values already, so the first check does not wait for a signal.
    inputsChanged();
}

void PantryMatchesProvider::inputsChanged()
{
    for (const ObservableStateBase *input : { static_cast<const ObservableStateBase *>(&m_library), static_cast<const ObservableStateBase *>(&m_pantry) }) {
        if (input->status() == Status::Error) {
            setError(std::make_exception_ptr(std::runtime_error(input->errorText().toStdString())));
            return;
        }
    }
    if (m_library.value() && m_pantry.value()) {
        rank();
    }
}

QCoro::Task<> PantryMatchesProvider::rank()
{
    if (m_ranking) {
        co_return;
    }
    m_ranking = true;
    const QPointer<PantryMatchesProvider> guard(this);
    while (m_library.value() && m_pantry.value()) {
        const Inputs inputs { *m_library.value(), m_pantry.value()->basics(), m_pantry.value()->names() };
        // The library is compared by pointer, basics and names by content. After an error the same
        // inputs are ranked again, so that a new value replaces the error.
        if (value() && inputs == m_ranked && status() == Status::Data) {
            break;
        }
        std::shared_ptr<const QList<pantry::PantryRecipeMatch>> matches = co_await resultOf(QtConcurrent::run([inputs] {
            pantry::PantryMatcher matcher(inputs.basics, inputs.names);
            return std::make_shared<const QList<pantry::PantryRecipeMatch>>(pantry::rankRecipesByPantry(*inputs.library, matcher));
        }));
        // The provider may have gone during the wait; no member is touched before this check.
        if (!guard) {
            co_return;
        }
        // Whatever changed meanwhile is ranked on the next turn; these matches are of older inputs.
        if (!m_library.value() || !m_pantry.value() || Inputs { *m_library.value(), m_pantry.value()->basics(), m_pantry.value()->names() } != inputs) {
            releaseOnPool(std::move(matches));
            continue;
        }
        // The snapshot ranked before may be held by nothing else now.
        releaseOnPool(std::exchange(m_ranked, inputs).library);
        // Held past setValue, so that replacing the value does not free the old list here.
        std::shared_ptr<const QList<pantry::PantryRecipeMatch>> previous = value().value_or(nullptr);
        setValue(std::move(matches));
        releaseOnPool(std::move(previous));
    }
    m_ranking = false;
}

} // namespace bw
